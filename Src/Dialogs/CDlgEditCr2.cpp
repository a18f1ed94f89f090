#include "CDlgEditCr2.h"

#include "CGSUtil.h"
#include "CSumetraParam.h"

namespace {

// The term column's width.
constexpr short kTermWidth = 50;

} // namespace

CDlgEditCr2::CDlgEditCr2(CSumetraParam* param, const CArea2Object& element)
    : CDlgEditCrCore(ResId, param, kTermWidth, ItemList, ItemCheck, ItemPreview, ItemSplitter),
      m_autoCr(element.m_autoCr)
{
    const short story = CGSUtil::GetActStory();
    // The terms of the entries, whatever the floor's mode: a manual formula has no breaks to set here. A copy
    // is asked, so that the element itself is not touched before OK.
    CArea2Object copy = element;
    CArea2ObjectFloor* record = copy.m_floors.SearchFloor(story);
    const CArea2ObjectFloor::MODE mode = record->m_mode;
    record->m_mode = CArea2ObjectFloor::MODE_AREA1;
    m_terms = CCrMarkArray::GetEquationList(copy.GetEquation(param, story, true, 0));
    m_floor = *copy.m_floors.SearchFloor(story);
    m_floor.m_mode = mode;
    m_order = CArea2Object::GetList(&m_floor);
}

CCrMark* CDlgEditCr2::MarkOfTerm(std::size_t k) { return k < m_order.size() ? &m_order[k]->m_crMark : nullptr; }

bool CDlgEditCr2::UpdateData(short dialId, bool save)
{
    if (!save) {
        DGSetItemValLong(dialId, ItemAutomatic, m_autoCr ? 1 : 0);
        DGSetItemValLong(dialId, ItemManual, m_autoCr ? 0 : 1);
        EnableItem(dialId);
    }
    return true;
}

void CDlgEditCr2::EnableItem(short dialId)
{
    for (const short item : {ItemPreview, ItemList, ItemSplitter}) DGShowItem(dialId, item);
    CDGDlgCore::EnableItem(dialId, ItemAutomatic, true);
    CDGDlgCore::EnableItem(dialId, ItemManual, true);
}

void CDlgEditCr2::DoMsgChange(short dialId, short item, long long)
{
    switch (item) {
    case ItemAutomatic:
        m_autoCr = true;
        EnableItem(dialId);
        m_floor.SetAutoCr(m_param);
        ShowEquation(dialId);
        FillList(dialId);
        SetList();
        break;
    case ItemManual:
        // The breaks keep their values: the automatic ones are where the manual editing starts.
        m_autoCr = false;
        EnableItem(dialId);
        ShowEquation(dialId);
        FillList(dialId);
        SetList();
        break;
    case ItemCheck: ToggleSelected(dialId); break;
    case ItemList: SetList(); break;
    default: break;
    }
}
