#include "CDlgOutputToWorksheet.h"

#include "ACAPI.hpp"
#include "CSumetraParam.h"

namespace {

constexpr short kNameWidth = 50;
constexpr short kTreeWidth = 20;
// The list and the check boxes made at run time.
constexpr short kListType = 0x72;
constexpr short kListFrame = 21;
constexpr short kListTop = 100;
constexpr short kListWidth = 290;
constexpr short kListHeight = 50;
constexpr short kRowHeight = 21;
constexpr short kListFont = 4;
constexpr short kCheckType = 1;
constexpr short kCheckHeight = 18;

const char16_t* const kTableRow = u"建物面積表";

} // namespace

CDlgOutputToWorksheetCheck::CDlgOutputToWorksheetCheck(CDlgOutputToWorksheet* dialog, short dialId, short listItem,
                                                       const GS::UniString& header, short editItem)
    : CDGListItemParamCore(dialId, listItem, kTreeWidth, nullptr, DG_IS_CENTER, editItem, 0), m_dialog(dialog)
{
    m_header = header;
}

void CDlgOutputToWorksheetCheck::Func(short row, short column, bool update)
{
    const int tree = m_dialog->TreeCode(static_cast<std::size_t>(column >= 2 ? column - 2 : 0));
    const short rows = DGListGetItemCount(m_dialId, m_listItem);
    const auto* floor = row >= 1 && row < rows
                            ? reinterpret_cast<const CFloorParam*>(DGListGetItemUserData(m_dialId, m_listItem, row))
                            : nullptr;
    if (row < 1 || row > rows || (floor != nullptr && !m_dialog->IsCalc(*floor, tree))) {
        // No row, or a floor that does not calculate the tree: an empty cell without a check box.
        if (update && row >= 1 && row <= rows) {
            DGListSetTabItemText(m_dialId, m_listItem, row, column, GS::UniString());
        } else if (!update) {
            DGListSetDialItemOnTabField(m_dialId, m_listItem, column, 0);
        }
        return;
    }
    DrawCheckCell(*this, row, column, update, m_dialog->IsOutput(floor, tree));
}

CDlgOutputToWorksheet::CDlgOutputToWorksheet(CSumetraParam* param)
    : CDlgCheckList(ResId, 0, 0),
      m_floors(param->m_floors),
      m_noTableTrees(param->m_noTableTrees),
      m_tsuboRow(param->m_tsuboRow),
      m_outputLayout(param->m_outputLayout),
      m_outputKind(param->m_outputKind),
      m_param(param),
      m_outputAutoArea(param->m_outputAutoArea),
      m_excelFormat(param->m_excelFormat)
{
    m_nameColumn = 1;
    for (const CAreaTree& tree : param->m_mainTree.m_children) m_trees.push_back(tree.m_code);
}

int CDlgOutputToWorksheet::TreeCode(std::size_t position) const
{
    return position < m_trees.size() ? m_trees[position] : 0;
}

bool CDlgOutputToWorksheet::IsOutput(const CFloorParam* floor, int tree) const
{
    return floor != nullptr ? floor->IsOutputWorksheet(tree) : !m_noTableTrees.IsExisted2(tree);
}

bool CDlgOutputToWorksheet::UpdateData(short dialId, bool save)
{
    if (!save) {
        DGSetItemValLong(dialId, ItemExcel, m_outputKind == KindExcel ? 1 : 0);
        DGSetItemValLong(dialId, ItemCsv, m_outputKind == KindCsv ? 1 : 0);
        DGSetItemValLong(dialId, ItemWorksheet, m_outputKind == KindWorksheet ? 1 : 0);
        DGSetItemValLong(dialId, ItemAutoArea, m_outputAutoArea ? 1 : 0);
    }
    // Every value is taken as it changes.
    return true;
}

void CDlgOutputToWorksheet::EnableKindItems(short dialId)
{
    CDGDlgCore::EnableItem(dialId, ItemLayout, m_outputKind == KindWorksheet);
    CDGDlgCore::EnableItem(dialId, ItemExcelFormat, m_outputKind == KindExcel);
}

void CDlgOutputToWorksheet::DoMsgInit(short dialId)
{
    API_ProjectInfo info = {};
    if (ACAPI_Environment(APIEnv_ProjectID, &info) == NoError && (info.untitled || info.teamwork)) {
        DGHideItem(dialId, ItemExcelFormat);
    }
    PopUpInsert(dialId, ItemExcelFormat, GS::UniString(u"xls"), 0);
    PopUpInsert(dialId, ItemExcelFormat, GS::UniString(u"xlsx"), 1);
    PopUpSelectItemUserData(dialId, ItemExcelFormat, m_excelFormat);
    PopUpInsert(dialId, ItemLayout, GS::UniString(u"横に並べて出力"), 1);
    PopUpInsert(dialId, ItemLayout, GS::UniString(u"縦に並べて出力(位置指定)"), 2);
    PopUpInsert(dialId, ItemLayout, GS::UniString(u"縦に並べて出力(表間指定)"), 3);
    PopUpSelectItemUserData(dialId, ItemLayout, m_outputLayout);
    DGSetItemValLong(dialId, ItemTsubo, m_tsuboRow ? 1 : 0);

    m_checks.clear();
    for (const int tree : m_trees) {
        m_checks.push_back(m_param->GetAreaObject(tree) != nullptr
                               ? DGAppendDialogItem(dialId, DG_ITM_CHECKBOX, kCheckType, 0, 0, 0, 0, kCheckHeight)
                               : short(0));
    }
    const short list =
        DGAppendDialogItem(dialId, DG_ITM_LISTBOX, kListType, kListFrame, 0, kListTop, kListWidth, kListHeight);
    SetListItemId(list);
    DGListSetItemHeight(dialId, list, kRowHeight);
    DGSetItemFont(dialId, list, kListFont);
    DGShowItem(dialId, list);

    UpdateData(dialId, false);
    EnableKindItems(dialId);
    MakeColumnSet(dialId);
    SetHeaderList(dialId);
    SetListItem(dialId);
    SetList();
    CDGDlgCore::EnableItem(dialId, ItemExcel, false);
}

void CDlgOutputToWorksheet::SetHeaderList(short dialId)
{
    const short list = GetListItem();
    AddColumn(std::make_unique<CDGListItemParamCore>(dialId, list, kNameWidth, ColumnHeader(u"名前"), DG_IS_RIGHT,
                                                     0, 0));
    for (std::size_t i = 0; i < m_trees.size(); ++i) {
        if (m_checks[i] != 0) {
            AddColumn(std::make_unique<CDlgOutputToWorksheetCheck>(
                this, dialId, list, m_param->GetAreaObject(m_trees[i])->m_names.m_name, m_checks[i]));
        } else {
            AddColumn(std::make_unique<CDGListItemParamCore>(dialId, list, kTreeWidth, ColumnHeader(u""),
                                                             DG_IS_CENTER, 0, 0));
        }
    }
    AddColumn(std::make_unique<CDGListItemParamCore>(dialId, list, 0, ColumnHeader(u""), DG_IS_RIGHT, 0, 0));
    FinishHeaderList(dialId);
}

std::vector<DGUserData> CDlgOutputToWorksheet::GetRows() const
{
    std::vector<DGUserData> rows;
    for (std::size_t index = m_floors.size(); index > 0; --index) {
        rows.push_back(reinterpret_cast<DGUserData>(&m_floors[index - 1]));
    }
    rows.push_back(0);
    return rows;
}

void CDlgOutputToWorksheet::DoMsgChange(short dialId, short item, long long)
{
    switch (item) {
    case ItemExcel:
    case ItemCsv:
    case ItemWorksheet:
        if (DGGetItemValLong(dialId, ItemExcel) != 0) m_outputKind = KindExcel;
        if (DGGetItemValLong(dialId, ItemCsv) != 0) m_outputKind = KindCsv;
        if (DGGetItemValLong(dialId, ItemWorksheet) != 0) m_outputKind = KindWorksheet;
        EnableKindItems(dialId);
        return;
    case ItemExcelFormat: m_excelFormat = static_cast<int>(PopUpSelectedUserData(dialId, ItemExcelFormat)); return;
    case ItemLayout: m_outputLayout = static_cast<int>(PopUpSelectedUserData(dialId, ItemLayout)); return;
    case ItemTsubo: m_tsuboRow = DGGetItemValLong(dialId, ItemTsubo) != 0; return;
    case ItemAutoArea: m_outputAutoArea = DGGetItemValLong(dialId, ItemAutoArea) != 0; return;
    default: break;
    }
    if (item == GetListItem()) {
        SetList();
        return;
    }
    if (const short column = ColumnOfEditItem(item)) {
        DoMsgChangeCheck(dialId, item, column);
    }
}

bool CDlgOutputToWorksheet::IsMarked(DGUserData) const
{
    // The marks are per tree column (CDlgOutputToWorksheetCheck).
    return false;
}

void CDlgOutputToWorksheet::SetMarked(DGUserData, bool)
{
    // Each tree column sets its own property (SetMarkedInColumn).
}

void CDlgOutputToWorksheet::SetMarkedInColumn(DGUserData record, short column, bool marked)
{
    const int tree = TreeCode(static_cast<std::size_t>(column >= 2 ? column - 2 : m_trees.size()));
    if (tree == 0) return;
    // The record points into the working copy of the floors; the last row has none.
    CTreeCodeArray& excluded = record != 0 ? reinterpret_cast<CFloorParam*>(record)->m_notOutput : m_noTableTrees;
    if (marked) {
        excluded.Erase(tree);
    } else {
        excluded.Add(tree);
    }
}

void CDlgOutputToWorksheet::CopyChoicesTo(CSumetraParam& param) const
{
    param.m_floors = m_floors;
    param.m_outputLayout = m_outputLayout;
    param.m_outputKind = m_outputKind;
    param.m_noTableTrees = m_noTableTrees;
    param.m_tsuboRow = m_tsuboRow;
    param.m_outputAutoArea = m_outputAutoArea;
    param.m_excelFormat = m_excelFormat;
}

GS::UniString CDlgOutputToWorksheet::GetName(DGUserData record) const
{
    return record != 0 ? reinterpret_cast<const CFloorParam*>(record)->m_name : GS::UniString(kTableRow);
}
