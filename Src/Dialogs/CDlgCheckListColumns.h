// The mark columns of the check-box lists whose state lies in the rows' records: the list-column dialog, the
// zone-assignment dialog and the output dialog. Each reads and sets its records itself, so that its dialog only
// lists the records and names the rows.
#pragma once

#include "CAreaListItemArray.h"
#include "CDlgCheckList.h"

class CArea2Object;
class CFloorParamArray;
class CTreeCodeArray;

// A row of the zone-assignment dialog: a calculation element of the current calculation tree, whether it is
// ticked now, and whether it took in the automatic area when the dialog opened.
struct CDlgEditArea2TargetWork {
    CArea2Object* element = nullptr;
    bool checked = false;
    bool assigned = false;
};

// A mark column whose state is one bool of the row's record (a Record* as user data); rows without a record
// have no mark.
template <class Record, bool Record::*Flag>
class CDlgCheckListFlagMark : public CDlgCheckListMark {
public:
    static constexpr short Width = 30;

    CDlgCheckListFlagMark(short dialId, short listItem, short editItem)
        : CDlgCheckListMark(nullptr, dialId, listItem, Width, DG_IS_CENTER, editItem)
    {
    }
    bool HasMark(DGUserData record) const override { return record != 0; }
    bool IsMarked(DGUserData record) const override { return record != 0 && RecordOf(record)->*Flag; }
    void SetMarked(DGUserData record, bool marked) override
    {
        if (record != 0) RecordOf(record)->*Flag = marked;
    }

    static Record* RecordOf(DGUserData record) { return reinterpret_cast<Record*>(record); }
};

// The mark column of the list-column dialog (32537): the area-list column of the row (a CAreaListItem* as user
// data) is shown.
class CDlgEditAreaListItemCheck : public CDlgCheckListFlagMark<CAreaListItem, &CAreaListItem::m_shown> {
public:
    using CDlgCheckListFlagMark::CDlgCheckListFlagMark;
};

// The mark column of the zone-assignment dialog (32539): the calculation element of the row (a
// CDlgEditArea2TargetWork* as user data) is ticked to take in the automatic area.
class CDlgEditArea2TargetCheck
    : public CDlgCheckListFlagMark<CDlgEditArea2TargetWork, &CDlgEditArea2TargetWork::checked> {
public:
    using CDlgCheckListFlagMark::CDlgCheckListFlagMark;
};

// The check column of one calculation tree in the output dialog (32534), over the dialog's working floors and
// its working list of trees without a building-area table. A floor row (its CFloorParam* as user data) is
// marked when the tree's area-drawing worksheet is made for the floor, and has no mark at all where the tree
// is not calculated on the floor; the last row, "建物面積表" (null user data), is marked when the tree's
// building-area table is made. Setting a row sets it on any floor, calculated or not.
class CDlgOutputToWorksheetCheck : public CDlgCheckListMark {
public:
    static constexpr short Width = 20;

    // header: the tree's name; treeCode: the code of the tree's root item.
    CDlgOutputToWorksheetCheck(short dialId, short listItem, const GS::UniString& header, short editItem, int treeCode,
                               const CFloorParamArray* floors, CTreeCodeArray* noTable);
    bool HasMark(DGUserData record) const override;
    bool IsMarked(DGUserData record) const override;
    void SetMarked(DGUserData record, bool marked) override;

    int GetTreeCode() const { return m_treeCode; }

private:
    int m_treeCode;
    const CFloorParamArray* m_floors;
    CTreeCodeArray* m_noTable;
};
