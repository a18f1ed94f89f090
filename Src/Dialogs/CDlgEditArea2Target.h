// 割当先 (resource 32539): which calculation elements of the current calculation tree take in one automatic
// area. The caller appends one work record per element before DoModal; each row's check is the record's checked
// flag, and the flag that the element took the area in when the dialog opened stays as it was. The caller reads
// the records after OK.
#pragma once

#include <vector>

#include "CDlgCheckList.h"
#include "CDlgCheckListColumns.h"

class CDlgEditArea2Target : public CDlgCheckList {
public:
    enum {
        ResId = 32539,
        ItemCheck = 3,   // check box laid over the mark cell
        ItemList = 4,    // the calculation elements, in the tree's order
    };

    CDlgEditArea2Target();

    std::vector<CDlgEditArea2TargetWork>& GetWork() { return m_work; }
    const std::vector<CDlgEditArea2TargetWork>& GetWork() const { return m_work; }

    // The flags are taken as the user ticks the rows; always true.
    bool UpdateData(short, bool) override { return true; }
    // The element's common name.
    GS::UniString GetName(DGUserData record) const override;

protected:
    void SetHeaderList(short dialId) override;
    std::vector<DGUserData> GetRows() const override;

private:
    std::vector<CDlgEditArea2TargetWork> m_work;
};
