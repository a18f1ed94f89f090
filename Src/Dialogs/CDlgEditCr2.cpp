#include "CDlgEditCr2.h"

#include "CGSUtil.h"
#include "CSumetraParam.h"

CDlgEditCr2::CDlgEditCr2(CSumetraParam* param, const CArea2Object& element)
    : CDlgEditCrList(ResId, param, Items{ItemCheck, ItemPreview, ItemList, ItemSplitter}, TermWidth,
                     element.m_autoCr)
{
    const short story = CGSUtil::GetActStory();
    // The terms of the entries, whatever the floor's mode: a manual formula has no breaks to set here. A copy is
    // asked, so that the element itself is not touched before OK.
    CArea2Object copy = element;
    CArea2ObjectFloor* record = copy.m_floors.SearchFloor(story);
    const CArea2ObjectFloor::MODE mode = record->m_mode;
    record->m_mode = CArea2ObjectFloor::MODE_AREA1;
    m_terms = CCrMarkArray::GetEquationList(copy.GetEquation(param, story, true, 0));
    m_floor = *copy.m_floors.SearchFloor(story);
    m_floor.m_mode = mode;
    m_order = CArea2Object::GetList(&m_floor);
}

DGUserData CDlgEditCr2::RowRecord(std::size_t term) const
{
    return term < m_order.size() ? reinterpret_cast<DGUserData>(&m_order[term]->m_crMark) : 0;
}

std::unique_ptr<CDlgEditCrCheckBox> CDlgEditCr2::MakeCheckBox(short dialId)
{
    return std::make_unique<CDlgEditCr2CheckBox>(&m_autoCr, dialId, ItemList, ItemCheck);
}

bool CDlgEditCr2::UpdateData(short dialId, bool save)
{
    if (!save) {
        ShowAutoCr(dialId, ItemAuto, ItemManual);
        EnableItem(dialId);
    }
    return true;
}

void CDlgEditCr2::EnableItem(short dialId) { ShowTermList(dialId, ItemAuto, ItemManual); }

void CDlgEditCr2::ShowEquation(short dialId)
{
    std::vector<const CCrMark*> marks;
    for (const CArea2List* entry : m_order) marks.push_back(&entry->m_crMark);
    DGSetItemText(dialId, ItemPreview, PreviewText(m_terms, marks));
}

void CDlgEditCr2::DoMsgChange(short dialId, short item, long long)
{
    switch (item) {
    case ItemAuto:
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
    default: DoMsgChangeTermList(dialId, item); break;
    }
}
