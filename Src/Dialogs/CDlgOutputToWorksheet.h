#pragma once

#include <vector>

#include "CDlgCheckList.h"
#include "CDlgCheckListColumns.h"
#include "CFloorParam.h"

class CSumetraParam;

// 出力: the output command's choices. The kind (Excel, which cannot be chosen, CSV or worksheets), the Excel
// format, the layout of the area-drawing worksheets, the 坪 totals and the automatic areas' schedules, and a list
// with a row per floor (the highest story first) and a last row "建物面積表", with a check column per calculation
// tree. Works on copies of the project's output settings and floors; after OK the caller takes them back.
class CDlgOutputToWorksheet : public CDlgCheckList {
public:
    enum {
        ResId = 32534,
        ItemExcel = 3,       // radio: Excel (kind 1), always disabled
        ItemCsv = 4,         // radio: CSV (kind 3)
        ItemWorksheet = 5,   // radio: worksheets (kind 2)
        ItemExcelFormat = 6, // pop-up: "xls" 0, "xlsx" 1; hidden for an untitled or teamwork project
        ItemLayout = 7,      // pop-up: the worksheets' layout 1 to 3
        ItemTsubo = 8,       // check box: the totals also in 坪
        ItemAutoArea = 9,    // check box: the automatic areas' schedules
    };
    // Output kinds.
    enum { KindExcel = 1, KindWorksheet = 2, KindCsv = 3 };

    explicit CDlgOutputToWorksheet(CSumetraParam* param);

    // The choices into the project data, for the caller after OK: the floors with their floor-list mode, layout,
    // kind, the trees without building-area table, the 坪 and automatic-area switches and the Excel format.
    void CopyChoicesTo(CSumetraParam& param) const;

    bool UpdateData(short dialId, bool save) override;
    void DoMsgInit(short dialId) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;

    // The rows' records: a floor of the working copy, or null for the row "建物面積表".
    GS::UniString GetName(DGUserData record) const override;

protected:
    void SetHeaderList(short dialId) override;
    std::vector<DGUserData> GetRows() const override;

private:
    // Items 6 and 7 follow the kind.
    void EnableKindItems(short dialId);

    CFloorParamArray m_floors;
    CTreeCodeArray m_noTableTrees;
    bool m_tsuboRow;
    int m_outputLayout;
    int m_outputKind;
    CSumetraParam* m_param;
    bool m_outputAutoArea;
    int m_excelFormat;
    // The calculation trees in order, and the check box of each one's column (0: a tree without root item).
    std::vector<int> m_trees;
    std::vector<short> m_checks;
};
