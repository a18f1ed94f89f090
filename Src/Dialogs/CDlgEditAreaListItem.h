// 表示項目 (resource 32537): which of the area list's columns are shown. Works on a copy of the project's
// columns; only their shown flags change, never their order, ids or titles. The caller takes the copy after OK.
#pragma once

#include "CAreaListItemArray.h"
#include "CDlgCheckList.h"

class CDlgEditAreaListItem : public CDlgCheckList {
public:
    enum {
        ResId = 32537,
        ItemCheck = 3,   // check box laid over the mark cell
        ItemList = 4,    // the columns, in the list's order
    };

    explicit CDlgEditAreaListItem(const CAreaListItemArray* columns);

    const CAreaListItemArray& GetColumns() const { return m_columns; }

    // The flags are taken as the user ticks the rows; always true.
    bool UpdateData(short, bool) override { return true; }
    GS::UniString GetName(DGUserData record) const override;

protected:
    void SetHeaderList(short dialId) override;
    std::vector<DGUserData> GetRows() const override;

private:
    CAreaListItemArray m_columns;
};
