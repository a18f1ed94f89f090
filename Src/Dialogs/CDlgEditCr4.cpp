/*
 * Edits a subtotal formula in one of three modes: automatic breaks, breaks set by hand, or a text
 * typed by hand. The terms come from a working copy of the folder and the breaks from copied
 * children, paired by index. The radios decide what is visible, so they have to be set before
 * EnableItem runs.
 */
#include "CDlgEditCr4.h"

#include "CGSUtil.h"
#include "CSumetraParam.h"

CDlgEditCr4::CDlgEditCr4(CSumetraParam* param, const CArea4Object& folder, const std::vector<CAreaTree>& children)
    : CDlgEditCrList(ResId, param, Items{ItemCheck, ItemPreview, ItemList, ItemSplitter}, TermWidth, folder.m_autoCr),
      m_folder(param, folder.m_names, folder.m_code, folder.m_listType, folder.m_mark, folder.m_style,
               folder.m_itemNo, folder.m_sortIndex)
{
    const short story = CGSUtil::GetActStory();
    m_folder.m_autoCr = folder.m_autoCr;
    m_terms = CCrMarkArray::GetEquationList(m_folder.GetEquation(param, story, true, 0));
    // Has to follow GetEquation: a copy taken earlier would lack the automatic breaks placed by
    // that call.
    m_children = children;
    if (const GS::UniString* manual = folder.m_manualEquations.Search(story)) {
        m_manual = true;
        m_manualEquation = *manual;
    }
}

DGUserData CDlgEditCr4::RowRecord(std::size_t term) const
{
    // The record is the child itself, not its mark; CDlgEditCr4CheckBox::MarkOf goes on from it to
    // m_crMark.
    return term < m_children.size() ? reinterpret_cast<DGUserData>(&m_children[term]) : 0;
}

std::unique_ptr<CDlgEditCrCheckBox> CDlgEditCr4::MakeCheckBox(short dialId)
{
    return std::make_unique<CDlgEditCr4CheckBox>(&m_autoCr, dialId, ItemList, ItemCheck);
}

bool CDlgEditCr4::UpdateData(short dialId, bool save)
{
    if (!save) {
        if (m_manual) SetItemText(dialId, ItemFormula, m_manualEquation);
        // A hand-typed formula overrides the automatic flag: with both set the radios become 0, 0
        // and 1.
        DGSetItemValLong(dialId, ItemAuto, !m_manual && m_autoCr ? 1 : 0);
        DGSetItemValLong(dialId, ItemManual, !m_manual && !m_autoCr ? 1 : 0);
        DGSetItemValLong(dialId, ItemHandTyped, m_manual ? 1 : 0);
        EnableItem(dialId);
    }
    return true;
}

void CDlgEditCr4::EnableItem(short dialId)
{
    // The mode is read from the radios and not from m_manual; the hand-typed one is recognised by
    // the other two being off.
    const bool handTyped = DGGetItemValLong(dialId, ItemAuto) == 0 && DGGetItemValLong(dialId, ItemManual) == 0;
    if (handTyped) {
        DGShowItem(dialId, ItemFormula);
        for (const short item : {ItemPreview, ItemList, ItemSplitter}) DGHideItem(dialId, item);
    } else {
        DGHideItem(dialId, ItemFormula);
        for (const short item : {ItemPreview, ItemList, ItemSplitter}) DGShowItem(dialId, item);
    }
    for (const short item : {ItemAuto, ItemManual, ItemFormula}) DGEnableItem(dialId, item);
}

void CDlgEditCr4::ShowEquation(short dialId)
{
    std::vector<const CCrMark*> marks;
    for (const CAreaTree& child : m_children) marks.push_back(&child.m_crMark);
    DGSetItemText(dialId, ItemPreview, PreviewText(m_terms, marks));
}

void CDlgEditCr4::DoMsgChange(short dialId, short item, long long)
{
    switch (item) {
    case ItemAuto:
        m_manual = false;
        m_autoCr = true;
        EnableItem(dialId);
        CArea4Object::SetAutoCr(m_param, m_children, false);
        ShowEquation(dialId);
        FillList(dialId);
        SetList();
        break;
    case ItemManual:
        m_manual = false;
        m_autoCr = false;
        EnableItem(dialId);
        ShowEquation(dialId);
        SetList();
        break;
    case ItemHandTyped:
        // m_autoCr keeps its value here, as m_manual alone marks this mode.
        m_manual = true;
        EnableItem(dialId);
        break;
    case ItemFormula: m_manualEquation = GetItemText(dialId, ItemFormula); break;
    default: DoMsgChangeTermList(dialId, item); break;
    }
}
