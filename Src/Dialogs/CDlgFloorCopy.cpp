#include "CDlgFloorCopy.h"

#include "CGSUtil.h"
#include "CSumetraParam.h"

namespace {

constexpr short kMarkWidth = 30;
constexpr short kNameWidth = 200;

} // namespace

CDlgFloorCopyCheck::CDlgFloorCopyCheck(CDlgFloorCopy* dialog, short dialId, short listItem)
    : CDlgCheckListMark(dialog, dialId, listItem, kMarkWidth, DG_IS_CENTER, CDlgFloorCopy::ItemCheck)
{
}

CDlgFloorCopy::CDlgFloorCopy(CSumetraParam* param)
    : CDlgCheckList(ResId, ItemList, ItemCheck),
      m_floors(&param->m_floors),
      m_source(CGSUtil::GetActStory()),
      m_targets(param->m_floors.size(), false)
{
    if (const CAreaTree* tree = param->GetTree()) {
        m_treeCode = tree->m_code;
    }
}

bool CDlgFloorCopy::IsListed(std::size_t index) const
{
    const CFloorParam& floor = (*m_floors)[index];
    return floor.IsCalc(m_floors, m_treeCode);
}

void CDlgFloorCopy::DoMsgInit(short dialId)
{
    // The source pop-up lists the floors that take part in the current tree's calculation, and the source floor
    // itself in its place even when it does not, so that it always shows the source.
    for (std::size_t index = 0; index < m_floors->size(); ++index) {
        const CFloorParam& floor = (*m_floors)[index];
        if (IsListed(index) || floor.m_story == m_source) {
            PopUpInsert(dialId, ItemSource, floor.m_name, floor.m_story);
        }
    }
    MakeColumnSet(dialId);
    SetHeaderList(dialId);
    SetList();
    UpdateData(dialId, false);
    SetListItem(dialId);
    DGHideItem(dialId, ItemCheck);
}

bool CDlgFloorCopy::UpdateData(short dialId, bool save)
{
    if (!save) {
        PopUpSelectItemUserData(dialId, ItemSource, m_source);
        EnableItem(dialId, ItemSource, false);
    }
    // The flags are taken as the user ticks the rows.
    return true;
}

void CDlgFloorCopy::SetHeaderList(short dialId)
{
    SetMarkAndNameColumns(dialId, std::make_unique<CDlgFloorCopyCheck>(this, dialId, ItemList), kNameWidth, DG_IS_LEFT);
}

std::vector<DGUserData> CDlgFloorCopy::GetRows() const
{
    // A row names its floor by the floor's place in the floor list, which the target flags follow; the story
    // number less the first floor's would name another floor wherever a story has no floor.
    std::vector<DGUserData> rows;
    for (std::size_t index = m_floors->size(); index > 0; --index) {
        const std::size_t floor = index - 1;
        if (IsListed(floor) && (*m_floors)[floor].m_story != m_source) {
            rows.push_back(static_cast<DGUserData>(floor));
        }
    }
    return rows;
}

bool CDlgFloorCopy::IsMarked(DGUserData record) const
{
    return record >= 0 && static_cast<std::size_t>(record) < m_targets.size() &&
           m_targets[static_cast<std::size_t>(record)];
}

void CDlgFloorCopy::SetMarked(DGUserData record, bool marked)
{
    if (record >= 0 && static_cast<std::size_t>(record) < m_targets.size()) {
        m_targets[static_cast<std::size_t>(record)] = marked;
    }
}

GS::UniString CDlgFloorCopy::GetName(DGUserData record) const
{
    return record >= 0 && static_cast<std::size_t>(record) < m_floors->size()
               ? (*m_floors)[static_cast<std::size_t>(record)].m_name
               : GS::UniString();
}
