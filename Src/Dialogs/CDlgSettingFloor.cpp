/*
 * Shows the floors as a list with a mark column and edits a copy of them. The list holds indices
 * into m_floors as records, and IsMarked, SetMarked and GetName turn them back into floors, with
 * FloorOf checking the range. m_perFloor decides whether a mark stands for the floor's own m_calc
 * or for the absence of the current tree's code in m_notCalc.
 */
#include "CDlgSettingFloor.h"

#include "CSumetraParam.h"

namespace {

constexpr short kMarkWidth = 30;
constexpr short kNameWidth = 50;

} // namespace

CDlgSettingFloorCheck::CDlgSettingFloorCheck(CDlgSettingFloor* dialog, short dialId, short listItem)
    : CDlgCheckListMark(dialog, dialId, listItem, kMarkWidth, DG_IS_CENTER, CDlgSettingFloor::ItemCheck)
{
}

CDlgSettingFloor::CDlgSettingFloor(CSumetraParam* param)
    : CDlgCheckList(ResId, ItemList, ItemCheck), m_floors(param->m_floors)
{
    if (const CAreaTree* tree = param->GetTree()) {
        m_treeCode = tree->m_code;
    }
}

bool CDlgSettingFloor::UpdateData(short dialId, bool save)
{
    if (!save) {
        DGSetItemValLong(dialId, ItemPerFloor, m_floors.m_perFloor ? 1 : 0);
    }
    // The option and the marks are taken as the user changes them.
    return true;
}

void CDlgSettingFloor::DoMsgChange(short dialId, short item, long long msgData)
{
    if (item != ItemPerFloor) {
        CDlgCheckList::DoMsgChange(dialId, item, msgData);
        return;
    }
    // The marks now show the other kind of setting.
    m_floors.m_perFloor = DGGetItemValLong(dialId, ItemPerFloor) != 0;
    // Built again from the floors, because the same floor can be marked under one setting and
    // unmarked under the other.
    SetListItem(dialId);
    SetList();
}

void CDlgSettingFloor::SetHeaderList(short dialId)
{
    SetMarkAndNameColumns(dialId, std::make_unique<CDlgSettingFloorCheck>(this, dialId, ItemList), kNameWidth,
                          DG_IS_RIGHT);
}

std::vector<DGUserData> CDlgSettingFloor::GetRows() const
{
    std::vector<DGUserData> rows;
    for (std::size_t index = m_floors.size(); index > 0; --index) {
        rows.push_back(static_cast<DGUserData>(index - 1));
    }
    return rows;
}

const CFloorParam* CDlgSettingFloor::FloorOf(DGUserData record) const
{
    return record >= 0 && static_cast<std::size_t>(record) < m_floors.size()
               ? &m_floors[static_cast<std::size_t>(record)]
               : nullptr;
}

bool CDlgSettingFloor::IsMarked(DGUserData record) const
{
    const CFloorParam* floor = FloorOf(record);
    return floor != nullptr && floor->IsCalc(&m_floors, m_treeCode);
}

void CDlgSettingFloor::SetMarked(DGUserData record, bool marked)
{
    if (FloorOf(record) == nullptr) {
        return;
    }
    CFloorParam& floor = m_floors[static_cast<std::size_t>(record)];
    if (m_floors.m_perFloor) {
        // Only the switch changes; m_notCalc keeps the settings of the trees for when the option
        // is turned off again.
        floor.m_calc = marked;
    } else if (m_treeCode == 0) {
        return;
    } else if (marked) {
        // The list names the trees that leave the floor out, so marking removes the code and
        // unmarking adds it.
        floor.m_notCalc.Erase(m_treeCode);
    } else {
        floor.m_notCalc.Add(m_treeCode);
    }
}

GS::UniString CDlgSettingFloor::GetName(DGUserData record) const
{
    const CFloorParam* floor = FloorOf(record);
    return floor != nullptr ? floor->m_name : GS::UniString();
}
