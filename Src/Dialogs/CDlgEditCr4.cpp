#include "CDlgEditCr4.h"

#include "CGSUtil.h"
#include "CSumetraParam.h"

namespace {

// The term column's width.
constexpr short kTermWidth = 50;

} // namespace

CDlgEditCr4::CDlgEditCr4(CSumetraParam* param, const CArea4Object& folder, const std::vector<CAreaTree>& children)
    : CDlgEditCrCore(ResId, param, kTermWidth, ItemList, ItemCheck, ItemPreview, ItemSplitter),
      m_folder(param, folder.m_names, folder.m_code, folder.m_listType, folder.m_mark, folder.m_style,
               folder.m_itemNo, folder.m_sortIndex)
{
    const short story = CGSUtil::GetActStory();
    m_folder.m_autoCr = folder.m_autoCr;
    m_terms = CCrMarkArray::GetEquationList(m_folder.GetEquation(param, story, true, 0));
    m_children = children;
    if (const GS::UniString* manual = folder.m_manualEquations.Search(story)) {
        m_manual = true;
        m_manualEquation = *manual;
    }
}

CCrMark* CDlgEditCr4::MarkOfTerm(std::size_t k) { return k < m_children.size() ? &m_children[k].m_crMark : nullptr; }

bool CDlgEditCr4::UpdateData(short dialId, bool save)
{
    if (!save) {
        if (m_manual) SetItemText(dialId, ItemFormula, m_manualEquation);
        DGSetItemValLong(dialId, ItemAutomatic, !m_manual && m_folder.m_autoCr ? 1 : 0);
        DGSetItemValLong(dialId, ItemManual, !m_manual && !m_folder.m_autoCr ? 1 : 0);
        DGSetItemValLong(dialId, ItemHandTyped, m_manual ? 1 : 0);
        EnableItem(dialId);
    }
    return true;
}

void CDlgEditCr4::EnableItem(short dialId)
{
    const bool handTyped =
        DGGetItemValLong(dialId, ItemAutomatic) == 0 && DGGetItemValLong(dialId, ItemManual) == 0;
    if (handTyped) {
        DGShowItem(dialId, ItemFormula);
        for (const short item : {ItemPreview, ItemList, ItemSplitter}) DGHideItem(dialId, item);
    } else {
        DGHideItem(dialId, ItemFormula);
        for (const short item : {ItemPreview, ItemList, ItemSplitter}) DGShowItem(dialId, item);
    }
    for (const short item : {short(ItemAutomatic), short(ItemManual), short(ItemFormula)}) {
        CDGDlgCore::EnableItem(dialId, item, true);
    }
}

void CDlgEditCr4::DoMsgChange(short dialId, short item, long long)
{
    switch (item) {
    case ItemAutomatic:
        m_manual = false;
        m_folder.m_autoCr = true;
        EnableItem(dialId);
        CArea4Object::SetAutoCr(m_param, m_children, false);
        ShowEquation(dialId);
        FillList(dialId);
        SetList();
        break;
    case ItemManual:
        m_manual = false;
        m_folder.m_autoCr = false;
        EnableItem(dialId);
        ShowEquation(dialId);
        SetList();
        break;
    case ItemHandTyped:
        m_manual = true;
        EnableItem(dialId);
        break;
    case ItemFormula: m_manualEquation = GetItemText(dialId, ItemFormula); break;
    case ItemCheck: ToggleSelected(dialId); break;
    case ItemList: SetList(); break;
    default: break;
    }
}

void CDlgEditCr4::GrowWithDialog(short dialId, short hGrow) { DGGrowItem(dialId, ItemFormula, hGrow, 0); }
