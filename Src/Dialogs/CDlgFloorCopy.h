#pragma once

#include <vector>

#include "CDlgCheckList.h"

class CDlgFloorCopy;
class CFloorParamArray;
class CSumetraParam;

// The mark column of the floor copy: the floor is a copy target.
class CDlgFloorCopyCheck : public CDlgCheckListMark {
public:
    CDlgFloorCopyCheck(CDlgFloorCopy* dialog, short dialId, short listItem);
};

// 基準階コピー: the floors onto which the active story's floor is copied. The source is the active story, shown
// and not changeable; the targets are the other floors that take part in the current tree's calculation. Keeps
// one target flag per floor of the project's floor list, in its order, all off at the start.
class CDlgFloorCopy : public CDlgCheckList {
public:
    enum {
        ResId = 32523,
        ItemSource = 4,   // pop-up: the source floor, always disabled
        ItemCheck = 6,    // check box laid over the mark cell
        ItemList = 7,     // the target floors, the highest story first
    };

    explicit CDlgFloorCopy(CSumetraParam* param);

    short GetSourceStory() const { return m_source; }
    // One flag per floor of the project's floor list.
    const std::vector<bool>& GetTargets() const { return m_targets; }

    bool UpdateData(short dialId, bool save) override;
    void DoMsgInit(short dialId) override;

    bool IsMarked(DGUserData record) const override;
    void SetMarked(DGUserData record, bool marked) override;
    GS::UniString GetName(DGUserData record) const override;

protected:
    void SetHeaderList(short dialId) override;
    // Walking the floor list from its last floor to its first, every floor that takes part in the current
    // tree's calculation, except the source floor; user data the floor's index in the floor list.
    std::vector<DGUserData> GetRows() const override;

private:
    bool IsListed(std::size_t index) const;

    const CFloorParamArray* m_floors;
    short m_source;
    std::vector<bool> m_targets;
    // The code of the current calculation tree; 0 when there is none.
    int m_treeCode = 0;
};
