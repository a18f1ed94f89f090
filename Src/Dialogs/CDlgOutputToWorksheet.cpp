/*
 * Lets the user choose how the schedules are output, working on copies that the constructor takes
 * from the project data. DoMsgInit fills the pop-ups, makes the check boxes and the list at run
 * time, then builds the columns with SetHeaderList and the rows from GetRows. DoMsgChange stores
 * the options in members as they change and leaves the list's messages to the base class. The
 * project data stays as it was until the caller runs CopyChoicesTo. m_trees and m_checks share one
 * index, which ties a calculation tree to its check box and column.
 */
#include "CDlgOutputToWorksheet.h"

#include "ACAPI.hpp"
#include "CSumetraParam.h"

namespace {

constexpr short kNameWidth = 50;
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

// The base class gets 0 for the list and its check box, as neither exists before DoMsgInit makes
// them.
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

bool CDlgOutputToWorksheet::UpdateData(short dialId, bool save)
{
    // Loads only the radio buttons and the automatic-area box. DoMsgInit sets the other options
    // itself, the pop-ups once their entries exist.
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
    // Selected by value, not by position: xls carries 0 and xlsx 1, so m_excelFormat 1 selects
    // xlsx.
    PopUpSelectItemUserData(dialId, ItemExcelFormat, m_excelFormat);
    PopUpInsert(dialId, ItemLayout, GS::UniString(u"横に並べて出力"), 1);
    PopUpInsert(dialId, ItemLayout, GS::UniString(u"縦に並べて出力(位置指定)"), 2);
    PopUpInsert(dialId, ItemLayout, GS::UniString(u"縦に並べて出力(表間指定)"), 3);
    PopUpSelectItemUserData(dialId, ItemLayout, m_outputLayout);
    DGSetItemValLong(dialId, ItemTsubo, m_tsuboRow ? 1 : 0);

    m_checks.clear();
    for (const int tree : m_trees) {
        // A tree without an area object gets 0 in place of an item number, so that m_checks[i]
        // still belongs to m_trees[i]; SetHeaderList tests for this 0.
        m_checks.push_back(m_param->GetAreaObject(tree) != nullptr
                               ? DGAppendDialogItem(dialId, DG_ITM_CHECKBOX, kCheckType, 0, 0, 0, 0, kCheckHeight)
                               : short(0));
    }
    const short list =
        DGAppendDialogItem(dialId, DG_ITM_LISTBOX, kListType, kListFrame, 0, kListTop, kListWidth, kListHeight);
    // SetHeaderList asks GetListItem for the list, so its run-time number has to be stored before
    // the columns are built.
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
                dialId, list, m_param->GetAreaObject(m_trees[i])->m_names.m_name, m_checks[i], m_trees[i], &m_floors,
                &m_noTableTrees));
        } else {
            // An empty column of the same width holds the place of a tree without a check box, so
            // later trees keep their column positions.
            AddColumn(std::make_unique<CDGListItemParamCore>(dialId, list, CDlgOutputToWorksheetCheck::Width,
                                                             ColumnHeader(u""), DG_IS_CENTER, 0, 0));
        }
    }
    AddFillerColumn(dialId);
    FinishHeaderList(dialId);
}

std::vector<DGUserData> CDlgOutputToWorksheet::GetRows() const
{
    std::vector<DGUserData> rows;
    // Counts down from the size to 1, so the unsigned index never falls below 0: three floors give
    // the rows 2, 1, 0. The records are addresses in m_floors, which must therefore not grow or
    // shrink while the list shows them.
    for (std::size_t index = m_floors.size(); index > 0; --index) {
        rows.push_back(reinterpret_cast<DGUserData>(&m_floors[index - 1]));
    }
    rows.push_back(0);
    return rows;
}

void CDlgOutputToWorksheet::DoMsgChange(short dialId, short item, long long msgData)
{
    switch (item) {
    case ItemExcel:
    case ItemCsv:
    case ItemWorksheet:
        // The three buttons are read whichever of them sent the message; if none is set, the kind
        // stays as it was.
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
    CDlgCheckList::DoMsgChange(dialId, item, msgData);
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
