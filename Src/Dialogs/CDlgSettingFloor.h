#pragma once

#include "CDlgCheckList.h"
#include "CFloorParam.h"

class CSumetraParam;
class CDlgSettingFloor;

// The mark column of the floor settings: the floor takes part in the current tree's calculation.
class CDlgSettingFloorCheck : public CDlgCheckListMark {
public:
    CDlgSettingFloorCheck(CDlgSettingFloor* dialog, short dialId, short listItem);
};

// 階設定: which floors take part in the calculation, either once for every calculation tree (the floor option
// on: each floor's own switch) or for the current calculation tree alone (the option off: the floors whose
// lists do not name the tree). Works on a copy of the project's floors and option; after OK the caller takes
// them back with GetFloors.
class CDlgSettingFloor : public CDlgCheckList {
public:
    enum {
        ResId = 32525,
        ItemPerFloor = 3,   // check box: one setting for every calculation tree
        ItemCheck = 4,      // check box laid over the mark cell
        ItemList = 5,       // the floors, the highest story first
    };

    explicit CDlgSettingFloor(CSumetraParam* param);

    const CFloorParamArray& GetFloors() const { return m_floors; }

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;

    bool IsMarked(DGUserData record) const override;
    void SetMarked(DGUserData record, bool marked) override;
    GS::UniString GetName(DGUserData record) const override;

protected:
    void SetHeaderList(short dialId) override;
    // One row per floor, the last floor of the list (the highest story) first; user data the floor's index.
    std::vector<DGUserData> GetRows() const override;

private:
    const CFloorParam* FloorOf(DGUserData record) const;

    CFloorParamArray m_floors;
    // The code of the current calculation tree; 0 when there is none, and then a setting for the tree alone
    // has nothing to name and leaves the floors as they are.
    int m_treeCode = 0;
};
