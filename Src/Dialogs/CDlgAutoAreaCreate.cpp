/*
 * Runs the settings dialog for dividing areas into figures. Opening it fills the pop-ups, copies
 * the fields into the items and draws the preview. After that most items update their field as
 * soon as they change, while the cut type and the openings switch are read only when UpdateData
 * saves. A new mark or style also proposes a new start number.
 */
#include "CDlgAutoAreaCreate.h"

#include "CGSUtil.h"
#include "CSumetraParam.h"

namespace {

// The order carries meaning: the radio at index k stands for cut type k + 1, so index 2 is type 3.
constexpr short kCutRadios[] = {CDlgAutoAreaCreate::ItemTriangles, CDlgAutoAreaCreate::ItemXStrips,
                                CDlgAutoAreaCreate::ItemYStrips, CDlgAutoAreaCreate::ItemReference};

}  // namespace

void CDlgAutoAreaCreate::DoMsgInit(short dialId)
{
    SetDialogSize(dialId, 0, 0);
    if (m_param != nullptr) {
        // The pop-ups must be filled before UpdateData runs, because it selects their entries by
        // code.
        for (const CItemType1Table& row : m_param->m_marks) {
            if (row.code != CItemType1Table::MARK_UNDEFINED) PopUpInsert(dialId, ItemMark, row.text, row.code);
        }
        for (const CItemType2Table& row : m_param->m_styles) {
            if (row.code != CItemType2Table::STYLE_UNDEFINED) PopUpInsert(dialId, ItemStyle, row.text, row.code);
        }
    }
    UpdateData(dialId, false);
    ShowNo(dialId);
    EnableItem(dialId);
}

bool CDlgAutoAreaCreate::UpdateData(short dialId, bool save)
{
    if (save) {
        for (short k = 0; k < 4; ++k) {
            // If none of the radios is on, the cut type keeps its earlier value.
            if (DGGetItemValLong(dialId, kCutRadios[k]) != 0) {
                m_cutType.m_type = static_cast<CAutoCutType::AUTOCUTTYPE>(k + 1);
            }
        }
        m_cutType.m_openings = DGGetItemValLong(dialId, ItemOpenings) != 0;
        return true;
    }
    for (short k = 0; k < 4; ++k) DGSetItemValLong(dialId, kCutRadios[k], m_cutType.m_type == k + 1 ? 1 : 0);
    DGSetItemValLong(dialId, ItemOpenings, m_cutType.m_openings ? 1 : 0);
    DGSetItemValLong(dialId, ItemStart, m_start + 1);
    DGSetItemValLong(dialId, ItemAlong, m_cutType.m_crossCut ? 0 : 1);
    DGSetItemValLong(dialId, ItemAcross, m_cutType.m_crossCut ? 1 : 0);
    DGSetItemValLong(dialId, ItemDominant, m_cutType.m_dominantDirection ? 1 : 0);
    DGPopUpSelectItem(dialId, ItemMark, PopUpSearchIndex(dialId, ItemMark, m_mark));
    DGPopUpSelectItem(dialId, ItemStyle, PopUpSearchIndex(dialId, ItemStyle, m_style));
    EnableItem(dialId);
    return true;
}

void CDlgAutoAreaCreate::DoMsgChange(short dialId, short item, long long)
{
    switch (item) {
    // The direction settings are taken here at once, since UpdateData does not read them back.
    case ItemAlong: m_cutType.m_crossCut = false; break;
    case ItemAcross: m_cutType.m_crossCut = true; break;
    case ItemDominant: m_cutType.m_dominantDirection = DGGetItemValLong(dialId, ItemDominant) != 0; break;
    case ItemMark:
    case ItemStyle:
        if (item == ItemMark) {
            m_mark = static_cast<CItemType1Table::ITEMTYPE>(PopUpSelectedUserData(dialId, ItemMark));
        } else {
            m_style = static_cast<CItemType2Table::ITEMTYPE>(PopUpSelectedUserData(dialId, ItemStyle));
        }
        // Another group numbers on from its own highest number: a number typed before is replaced.
        m_start = ProposedStart();
        DGSetItemValLong(dialId, ItemStart, m_start + 1);
        ShowNo(dialId);
        break;
    case ItemStart:
        // A typed 5 is held as 4, the 0-based number that the preview turns into text.
        m_start = static_cast<int>(DGGetItemValLong(dialId, ItemStart)) - 1;
        ShowNo(dialId);
        break;
    default: break;
    }
    // The cut type radios have no case above, but a click on one must still switch the direction
    // controls on or off.
    EnableItem(dialId);
}

void CDlgAutoAreaCreate::ShowNo(short dialId)
{
    SetItemText(dialId, ItemPreview, u"( " + CItemType2TableArray::GetItemNoStr(m_style, m_start) + u" )");
}

void CDlgAutoAreaCreate::EnableItem(short dialId)
{
    // The base class has to be named: this class's own EnableItem with one parameter hides the
    // base's version with three.
    for (const short item : kCutRadios) CDGDlgCore::EnableItem(dialId, item, true);
    CDGDlgCore::EnableItem(dialId, ItemOpenings, true);
    // Asks the radio and not m_cutType, whose type is stale until the dialog is saved.
    const bool reference = DGGetItemValLong(dialId, ItemReference) != 0;
    for (const short item : {ItemAlong, ItemAcross, ItemDominant}) CDGDlgCore::EnableItem(dialId, item, reference);
}

int CDlgAutoAreaCreate::ProposedStart() const
{
    if (m_param == nullptr) return 0;
    const CFloorParam* floor = m_param->m_floors.Search(CGSUtil::GetActStory());
    // With numbers up to 4 in use, the result is 5, which the dialog shows as 6.
    return floor != nullptr ? floor->m_figures.GetMaxItemNo(m_param, m_mark, m_style) + 1 : 0;
}
