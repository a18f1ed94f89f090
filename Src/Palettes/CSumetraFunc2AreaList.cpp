// The calculation-tree palette's area list: its columns from the project's shown columns, one row per tree item
// in the order of the items' list indexes, the column command, the changes that the cell editors make to every
// selected row, and the selection links to the tree and the plan.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "ACAPI.hpp"
#include "CArea4Object.h"
#include "CAreaTree.h"
#include "CDGDlgCore.h"
#include "CDlgEditAreaListItem.h"
#include "CDlgProgress.h"
#include "CFloorParam.h"
#include "CGSUtil.h"
#include "CSumetraFunc2.h"
#include "CSumetraFunc2AreaColumns.h"
#include "CSumetraFunc2Ids.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"

using namespace TreePaletteItem;

namespace {

// Header font of the columns without a cell editor.
constexpr short kPlainHeaderFont = 0x20;
// The colour column, whose cells the palette paints.
constexpr int kColorColumnId = 18;

// Reported by the handlers that write data for the active story when the project has no floor for
// it; they return before any row is changed.
const GS::uchar_t* const kNoFloor = u"現在階の階データがありません。階設定を確認してください";
const GS::uchar_t* const kAreaOutOfRange = u"面積が入力できる範囲を超えています";

// The leading number of a typed area, as the C library's atof reads it (blanks, a sign, digits with a point, an
// exponent; reading stops at the first other character): the text of that number, empty when none leads.
std::string LeadingNumber(const GS::UniString& text)
{
    // strtod serves only to find where the number ends; its value is dropped so that the digits
    // can be converted elsewhere without passing through a double. "12.50 m2" gives "12.50", and
    // "abc" gives an empty string.
    const std::string narrow = text.ToCStr(CC_UTF8).ToString();
    const char* begin = narrow.c_str();
    char* end = nullptr;
    std::strtod(begin, &end);
    return end != nullptr && end != begin ? std::string(begin, static_cast<std::size_t>(end - begin)) : std::string();
}

}  // namespace

// ---- Rows and their nodes ---------------------------------------------------------------------------------------

CSelectList CSumetraFunc2::SelectedRowsOf(short dialId, short list)
{
    const short count = DGListGetSelCount(dialId, list);
    // A negative count is treated as 0, since the cast to an unsigned size would otherwise ask for
    // a huge buffer.
    std::vector<short> rows(static_cast<std::size_t>(count > 0 ? count : 0));
    // Shrinks the buffer to the number of rows actually delivered, so no unfilled zeros are taken
    // for rows.
    rows.resize(static_cast<std::size_t>(DGListGetSelItems(dialId, list, rows.data(), count)));
    CSelectList selection;
    for (const short row : rows) selection.push_back(row);
    return selection;
}

int CSumetraFunc2::SelectOnPlan(const std::vector<API_Guid>& guids)
{
    // Deselecting first makes the given elements replace the plan's selection; an empty list
    // therefore just clears it and returns NoError.
    ACAPI_Element_DeselectAll();
    GS::Array<API_Neig> neigs;
    for (const API_Guid& guid : guids) {
        API_Neig neig = {};
        neig.guid = guid;
        neigs.Push(neig);
    }
    return neigs.GetSize() == 0 ? NoError : ACAPI_Element_Select(neigs, true);
}

CSelectList CSumetraFunc2::GetSelAreaList(short dialId) const { return SelectedRowsOf(dialId, AreaList); }

// Turns a row back into its node, or null. The cell editors and the change handlers reach nodes
// through this lookup.
CAreaTree* CSumetraFunc2::AreaRowNode(short dialId, short row) const
{
    if (row < 1 || row > DGListGetItemCount(dialId, AreaList)) return nullptr;
    auto* node = reinterpret_cast<CAreaTree*>(DGListGetItemUserData(dialId, AreaList, row));
    // The stored pointer is only compared with the registered rows, not dereferenced, so one left
    // over from an earlier fill yields null.
    return m_areaRows.count(node) != 0 ? node : nullptr;
}

// Elements have negative codes. Folders and code 0 give null, which is how the element-only
// columns and changes pass them over.
CArea2Object* CSumetraFunc2::ElementOf(const CAreaTree* node)
{
    if (node == nullptr || node->m_code >= 0) return nullptr;
    return dynamic_cast<CArea2Object*>(m_param->GetAreaObject(node->m_code));
}

// Two conditions must hold: the project has a floor for the active story, and the element has a
// record for it. Callers have to handle null.
CArea2ObjectFloor* CSumetraFunc2::CurrentFloorRecord(CArea2Object& element)
{
    const short story = CGSUtil::GetActStory();
    return m_param->m_floors.Search(story) != nullptr ? element.m_floors.SearchFloor(story) : nullptr;
}

// ---- Columns -----------------------------------------------------------------------------------------------------

void CSumetraFunc2::MakeColumnSet(short dialId, short list, ColumnSet& set)
{
    // On a rebuild the old layout is undone first. A tab field may get another column afterwards,
    // and would otherwise keep the old edit item or owner-draw flag.
    if (set.IsBuilt()) {
        const short rows = DGListGetItemCount(dialId, list);
        for (std::size_t k = 0; k < set.columns.size(); ++k) {
            // Columns are stored from 0 but tab fields count from 1, so columns[0] is tab field 1.
            const auto tab = static_cast<short>(k + 1);
            DGListSetDialItemOnTabField(dialId, list, tab, 0);
            for (short row = 1; row <= rows; ++row) DGListSetTabItemOwnerDrawFlag(dialId, list, row, tab, false);
        }
    }
    // The old array is released first, while the columns it holds by pointer still exist; clearing
    // the columns before it would leave it with dangling pointers.
    set.array = std::make_unique<CDGListItemParamArray>(dialId, list);
    set.columns.clear();
}

// The array gets a plain pointer and the set keeps ownership. Both are filled in the same order,
// which keeps a column's index and its tab field in step.
void CSumetraFunc2::AddColumn(ColumnSet& set, std::unique_ptr<CDGListItemParamCore> column)
{
    set.array->Add(column.get());
    set.columns.push_back(std::move(column));
}

// Must run after the last AddColumn, because the header is initialised from the columns present in
// the array.
void CSumetraFunc2::FinishListHeader(short dialId, short list, ColumnSet& set)
{
    set.array->LoadHeaderPosition(m_resId);
    set.array->InitializeList(false);
    bool sizable = false, pushable = false, draggable = false;
    // The current flags are read back so that only pushable is forced on and the other two keep
    // their setting.
    DGListGetHeaderFlags(dialId, list, &sizable, &pushable, &draggable);
    DGListSetHeaderFlags(dialId, list, sizable, true, draggable);
    for (std::size_t k = 0; k < set.columns.size(); ++k) {
        if (set.columns[k]->m_editItem <= 0) DGListSetHeaderItemFont(dialId, list, static_cast<short>(k + 1), kPlainHeaderFont);
    }
}

// Rebuilds the columns from the project's settings. Rows are not filled here, so callers follow
// with SetAreaListItem.
void CSumetraFunc2::SetAreaListHeader(short dialId)
{
    MakeColumnSet(dialId, AreaList, m_areaColumns);
    for (CAreaListItem& item : m_param->m_areaListColumns) {
        // The previous pointer referred to a column that MakeColumnSet has just destroyed.
        item.m_column = nullptr;
        std::unique_ptr<CDGListItemParamCore> column = MakeAreaListColumn(this, m_param, dialId, item);
        if (column == nullptr) continue;
        if (!item.m_shown) {
            // A column that is not shown has no tab field to carry its edit item, so the control
            // is hidden; the column object itself ends with this pass.
            if (column->m_editItem > 0) DGHideItem(dialId, column->m_editItem);
            continue;
        }
        // This pointer does not own the column; it is valid until the set is built again.
        item.m_column = column.get();
        AddColumn(m_areaColumns, std::move(column));
    }
    // A last column of width 0, with id 0 and no edit item, closes the set.
    AddColumn(m_areaColumns, std::make_unique<CDGListItemParamCore>(dialId, AreaList, 0, nullptr, DG_IS_RIGHT, 0, 0));
    FinishListHeader(dialId, AreaList, m_areaColumns);
}

// ---- Rows --------------------------------------------------------------------------------------------------------

void CSumetraFunc2::SetAreaListItem(short dialId)
{
    CSelectList items;
    // Collects the tree's items from the root down; their number sets the row count below, even if
    // some of them have no node.
    SetTreeID(dialId, DG_TVI_ROOT, items);
    const NodeSet nodes = CurrentNodes();
    // From here on AreaRowNode rejects the nodes of the previous fill until they are registered
    // again.
    m_areaRows.clear();
    std::vector<CAreaTree*> rowNodes;
    for (const int item : items) {
        if (CAreaTree* node = NodeOf(dialId, item, nodes)) rowNodes.push_back(node);
    }
    if (m_areaColumns.IsBuilt()) {
        m_areaColumns.array->SetItemCount(static_cast<short>(items.size()));
    }
    {
        // The pass object lives only for the filling loop; the braces end it before the tree's
        // texts are updated.
        const CSumetraParam::ItemCodePass codes(*m_param);
        for (CAreaTree* node : rowNodes) m_areaRows.insert(node);
        const short rows = DGListGetItemCount(dialId, AreaList);
        for (CAreaTree* node : rowNodes) {
            const CAreaObject* object = m_param->GetAreaObject(node->m_code);
            if (object == nullptr) continue;
            // The row comes from the object's zero-based sort index, not from the loop order:
            // index 0 goes to row 1, index 4 to row 5. An index outside the list is skipped.
            const int row = object->m_sortIndex + 1;
            if (row >= 1 && row <= rows) SetAreaListItem(dialId, static_cast<short>(row), node);
        }
    }
    UpdateTreeItem(dialId);
    ShowDefaultRoundType(dialId);
    m_areaColumns.SetList();
}

void CSumetraFunc2::SetAreaListItem(short dialId, short row, CAreaTree* node)
{
    // The node must be attached and registered before the columns are filled, because Func looks
    // it up again through AreaRowNode.
    DGListSetItemUserData(dialId, AreaList, row, reinterpret_cast<DGUserData>(node));
    if (node != nullptr) m_areaRows.insert(node);
    CAreaObject* object = node != nullptr ? m_param->GetAreaObject(node->m_code) : nullptr;
    // Without built columns the row still keeps its link to the node; only the texts are left out.
    if (!m_areaColumns.IsBuilt()) return;
    const short story = CGSUtil::GetActStory();
    for (std::size_t k = 0; k < m_areaColumns.columns.size(); ++k) {
        CDGListItemParamCore& column = *m_areaColumns.columns[k];
        const auto tab = static_cast<short>(k + 1);
        if (column.m_columnId == kColorColumnId) DGListSetTabItemOwnerDrawFlag(dialId, AreaList, row, tab, true);
        if (column.m_editItem > 0) {
            // Columns with an edit item write their own text. The others fall through to the code
            // below.
            column.Func(row, tab, true);
            continue;
        }
        GS::UniString text;
        if (object != nullptr) {
            // A plain column is identified by its position among the shown columns. If no setting
            // matches that position, the id is 0 and the text stays empty.
            const CAreaListItem* item = m_param->m_areaListColumns.SearchActIndex(static_cast<int>(k));
            const int id = item != nullptr ? item->m_id : 0;
            if (id == 3) text = object->GetMarkStr(m_param) + object->GetItemNoStr(m_param);
            // The rounded area depends on both the node and the active story, not on the object
            // alone.
            if (id == 10) text = object->GetRoundAreaStr(m_param, node, story);
        }
        DGListSetTabItemText(dialId, AreaList, row, tab, text);
    }
}

// ---- The column command ------------------------------------------------------------------------------------------

int CSumetraFunc2::DoEditAreaListItem(short dialId)
{
    CDlgEditAreaListItem dialog(&m_param->m_areaListColumns);
    // Leaving the dialog other than by OK keeps the settings, the header and the rows as they are.
    if (dialog.DoModal() != DG_OK) return NoError;
    m_param->m_areaListColumns = dialog.GetColumns();
    GSWriteReport(m_param->SaveData());
    // The header has to be rebuilt before the rows are filled, since the row texts follow the new
    // column set.
    SetAreaListHeader(dialId);
    SetAreaListItem(dialId);
    m_areaColumns.SetList();
    return NoError;
}

// ---- Changes of the selected rows --------------------------------------------------------------------------------

namespace {

// Runs the change over every selected row with a node, refilling each row, under the progress window.
template <class Change>
void ForSelectedRows(CSumetraFunc2& palette, short dialId, Change change)
{
    // The selected rows are read once before the first change, so refilling rows cannot alter the
    // set being worked on.
    const CSelectList rows = palette.GetSelAreaList(dialId);
    CDlgProgress progress;
    progress.OpenProgress("", false);
    progress.SetRange(static_cast<int>(rows.size()), "");
    for (const int row : rows) {
        if (CAreaTree* node = palette.AreaRowNode(dialId, static_cast<short>(row))) {
            change(*node);
            palette.SetAreaListItem(dialId, static_cast<short>(row), node);
        }
        // Rows without a node also count as a step, because the range was set from all selected
        // rows.
        progress.StepIt();
    }
    progress.Close();
}

long long PopUpValue(short dialId, short item) { return CDGDlgCore::PopUpSelectedUserData(dialId, item); }

}  // namespace

namespace {

// Sets a field of the item of every selected row from the pop-up's value; false, and nothing changed, for a
// refused value 0.
template <class Field>
bool ChangeObjects(CSumetraFunc2& palette, CSumetraParam* param, short dialId, short item, Field set)
{
    const long long value = PopUpValue(dialId, item);
    if (value == 0) return false;
    // The result true means the value was accepted, not that a row changed: with nothing selected
    // the caller still refills and saves.
    ForSelectedRows(palette, dialId, [&](CAreaTree& node) {
        if (CAreaObject* object = param->GetAreaObject(node.m_code)) set(*object, value);
    });
    return true;
}

}  // namespace

void CSumetraFunc2::RenumberAfterChange(short dialId, bool changed)
{
    // A refused value ends here, with nothing renumbered, refilled or saved.
    if (!changed) return m_areaColumns.SetList();
    // Numbering comes before the refill because column 3 shows the item number next to the mark.
    if (CAreaTree* tree = m_param->GetTree()) tree->SetItemNo(m_param);
    // The numbers of other rows may have changed too: every row is filled again (with the tree's texts).
    SetAreaListItem(dialId);
    GSWriteReport(m_param->SaveData());
}

void CSumetraFunc2::DoMsgChangeAreaItemType1(short dialId)
{
    // ChangeObjects is an argument, so the marks are already stored when RenumberAfterChange
    // starts.
    RenumberAfterChange(dialId, ChangeObjects(*this, m_param, dialId, AreaMark, [](CAreaObject& object, long long value) {
                            object.m_mark = static_cast<CItemType1Table::ITEMTYPE>(value);
                        }));
}

void CSumetraFunc2::DoMsgChangeAreaItemType2(short dialId)
{
    RenumberAfterChange(dialId, ChangeObjects(*this, m_param, dialId, AreaStyle, [](CAreaObject& object, long long value) {
                            object.m_style = static_cast<CItemType2Table::ITEMTYPE>(value);
                        }));
}

void CSumetraFunc2::DoMsgChangeAreaRoundType(short dialId)
{
    // Value 0 is refused here too, but an accepted type needs no renumbering, only new sums.
    if (!ChangeObjects(*this, m_param, dialId, AreaRoundType, [](CAreaObject& object, long long value) {
            object.m_roundType = static_cast<CRoundTypeTable::ROUNDTYPE>(value);
        })) {
        return m_areaColumns.SetList();
    }
    // The folders above show the sums that change with it.
    SetAreaListItem(dialId);
    GSWriteReport(m_param->SaveData());
}

void CSumetraFunc2::DoMsgChangeAreaOperator(short dialId)
{
    const long long value = PopUpValue(dialId, AreaOperator);
    ForSelectedRows(*this, dialId, [&](CAreaTree& node) {
        // The operator belongs to the tree node, yet it is set only when the node's code has an
        // object. Unlike the mark and the style, value 0 is not refused.
        if (m_param->GetAreaObject(node.m_code) != nullptr) node.m_operator = static_cast<COperatorTable::OPERATOR>(value);
    });
    // The folders above show the sums that change with it (and the tree its texts).
    SetAreaListItem(dialId);
    GSWriteReport(m_param->SaveData());
}

void CSumetraFunc2::DoMsgChangeAreaName(short dialId)
{
    const short story = CGSUtil::GetActStory();
    // Names are stored per story, so the change is refused when the active story has no floor.
    if (m_param->m_floors.Search(story) == nullptr) {
        GSWriteReport(GS::UniString(kNoFloor));
        return m_areaColumns.SetList();
    }
    // Read once, so that all selected rows receive the same text.
    const GS::UniString name = DGGetItemText(dialId, AreaName);
    ForSelectedRows(*this, dialId, [&](CAreaTree& node) {
        if (CAreaObject* object = m_param->GetAreaObject(node.m_code)) object->m_names.SetName2(story, name);
    });
    m_areaColumns.SetList();
    UpdateTreeItem(dialId);
    GSWriteReport(m_param->SaveData());
}

void CSumetraFunc2::DoMsgChangeAreaShowTotal(short dialId)
{
    const long long value = PopUpValue(dialId, AreaShowTotal);
    ForSelectedRows(*this, dialId, [&](CAreaTree& node) {
        // Folder rows in the selection are left unchanged, as only elements have this setting.
        if (CArea2Object* element = ElementOf(&node)) element->m_showTotal = static_cast<CArea2Object::SHOWTOTAL>(value);
    });
    m_areaColumns.SetList();
    GSWriteReport(m_param->SaveData());
}

void CSumetraFunc2::DoMsgChangeAreaListType(short dialId)
{
    const long long value = PopUpValue(dialId, AreaListType);
    ForSelectedRows(*this, dialId, [&](CAreaTree& node) {
        // The list type is held by the object, so folders and elements in one selection both take
        // it.
        if (CAreaObject* object = m_param->GetAreaObject(node.m_code)) {
            object->m_listType = static_cast<CArea2ListTypeTable::LISTTYPE>(value);
        }
    });
    m_areaColumns.SetList();
    GSWriteReport(m_param->SaveData());
}

void CSumetraFunc2::DoMsgChangeAreaAutoCr(short dialId)
{
    const bool on = PopUpValue(dialId, AreaAutoCr) != 0;
    const short story = CGSUtil::GetActStory();
    ForSelectedRows(*this, dialId, [&](CAreaTree& node) {
        CAreaObject* object = m_param->GetAreaObject(node.m_code);
        if (object == nullptr) return;
        // Positive codes must pass the folder test below, while elements go straight to the
        // assignment.
        if (node.m_code > 0) {
            // A folder's formula typed for this story keeps its own breaks.
            auto* folder = dynamic_cast<CArea4Object*>(object);
            // Leaves only the change for this row; ForSelectedRows still refills it and goes on to
            // the next.
            if (folder == nullptr || folder->m_manualEquations.Search(story) != nullptr) return;
        }
        object->m_autoCr = on;
    });
    // The setting is shared with the other list, so both are refreshed, and then the tree's texts.
    m_autoAreaColumns.SetList();
    m_areaColumns.SetList();
    UpdateTreeItem(dialId);
}

namespace {

// The rounding rules of a node that the area list edits: the all-floor total's and the per-floor one.
CRoundTypeItem& RuleOf(CAreaTree& node, bool total) { return total ? node.m_totalRule : node.m_floorRule; }

}  // namespace

// The two flags choose the field: total false with digits true, as sent for AreaFloorDigits,
// writes m_floorRule.digits, while total true with digits false writes m_totalRule.type.
void CSumetraFunc2::ChangeAreaRule(short dialId, short item, bool total, bool digits)
{
    const long long value = PopUpValue(dialId, item);
    // No type, and the default type, are no rule of a tree item.
    if (!digits && (value == CRoundTypeTable::ROUND_UNDEFINED || value == CRoundTypeTable::ROUND_DEFAULT)) {
        return m_areaColumns.SetList();
    }
    ForSelectedRows(*this, dialId, [&](CAreaTree& node) {
        CRoundTypeItem& rule = RuleOf(node, total);
        if (digits) {
            // Digits are taken as they come, 0 included; the refusal above applies to types alone.
            rule.digits = static_cast<int>(value);
        } else {
            rule.type = static_cast<CRoundTypeTable::ROUNDTYPE>(value);
        }
    });
    // Only the digits of the per-floor rule also need the tree set again, and that happens before
    // the list, which takes its rows from the tree's items.
    if (digits && !total) SetTreeItem(dialId);
    // The folders above show the sums that change with it (and the tree its texts).
    SetAreaListItem(dialId);
    GSWriteReport(m_param->SaveData());
    // Passes the list's selected rows on to the tree again after the refill.
    ListChangeSelection(dialId);
}

void CSumetraFunc2::DoMsgChangeAreaBldType(short dialId) { ChangeAreaRule(dialId, AreaTotalType, true, false); }
void CSumetraFunc2::DoMsgChangeAreaBldDigit(short dialId) { ChangeAreaRule(dialId, AreaTotalDigits, true, true); }
void CSumetraFunc2::DoMsgChangeAreaFlrType(short dialId) { ChangeAreaRule(dialId, AreaFloorType, false, false); }
void CSumetraFunc2::DoMsgChangeAreaFlrDigit(short dialId) { ChangeAreaRule(dialId, AreaFloorDigits, false, true); }

void CSumetraFunc2::DoMsgChangeAreaType(short dialId)
{
    const auto mode = static_cast<CArea2ObjectFloor::MODE>(PopUpValue(dialId, AreaMode));
    // The floor is fetched once and passed to every change, since all of them concern the active
    // story.
    CFloorParam* floor = m_param->m_floors.Search(CGSUtil::GetActStory());
    if (floor == nullptr) {
        GSWriteReport(GS::UniString(kNoFloor));
        return m_areaColumns.SetList();
    }
    ForSelectedRows(*this, dialId, [&](CAreaTree& node) {
        CArea2Object* element = ElementOf(&node);
        // Folders, and elements without a record for this story, are passed over; the rest of the
        // selection still changes.
        if (CArea2ObjectFloor* record = element != nullptr ? CurrentFloorRecord(*element) : nullptr) {
            ChangeAreaType(m_param, *record, floor, mode);
        }
    });
    // The tree is set before the area list because the list's rows are derived from the tree's
    // items.
    SetTreeItem(dialId);
    SetAutoAreaListItem(dialId);
    // The folders above show the sums that change with it.
    SetAreaListItem(dialId);
    GSWriteReport(m_param->SaveData());
}

void CSumetraFunc2::DoMsgChangeAreaEquation(short dialId)
{
    if (m_param->m_floors.Search(CGSUtil::GetActStory()) == nullptr) {
        GSWriteReport(GS::UniString(kNoFloor));
        return m_areaColumns.SetList();
    }
    const GS::UniString text = DGGetItemText(dialId, AreaFormula);
    ForSelectedRows(*this, dialId, [&](CAreaTree& node) {
        CArea2Object* element = ElementOf(&node);
        if (CArea2ObjectFloor* record = element != nullptr ? CurrentFloorRecord(*element) : nullptr) {
            // The text is stored whatever the record's mode is, but the formula column shows it
            // only in manual mode.
            record->m_manualEquation = text;
        }
    });
    SetTreeItem(dialId);
    m_areaColumns.SetList();
    GSWriteReport(m_param->SaveData());
}

void CSumetraFunc2::DoMsgChangeAreaOrgArea(short dialId)
{
    if (m_param->m_floors.Search(CGSUtil::GetActStory()) == nullptr) {
        GSWriteReport(GS::UniString(kNoFloor));
        return m_areaColumns.SetList();
    }
    // The leading number of the text, read exactly; no number is 0, a number beyond the stored range is refused.
    const std::string number = LeadingNumber(DGGetItemText(dialId, AreaManualArea));
    long long area = 0;
    if (!number.empty() && !CSumetraParam::ReadAreaStr(GS::UniString(number, CC_UTF8), area)) {
        GSWriteReport(GS::UniString(kAreaOutOfRange));
        return m_areaColumns.SetList();
    }
    ForSelectedRows(*this, dialId, [&](CAreaTree& node) {
        CArea2Object* element = ElementOf(&node);
        if (CArea2ObjectFloor* record = element != nullptr ? CurrentFloorRecord(*element) : nullptr) {
            record->m_manualArea = area;
        }
    });
    SetTreeItem(dialId);
    // The folders above show the sums that change with it.
    SetAreaListItem(dialId);
    GSWriteReport(m_param->SaveData());
}

void CSumetraFunc2::DoMsgChangeAreaColor(short dialId)
{
    const auto pen = static_cast<short>(DGGetItemValLong(dialId, AreaColor));
    const CSelectList rows = GetSelAreaList(dialId);
    CDlgProgress progress;
    progress.OpenProgress("", false);
    progress.SetRange(static_cast<int>(rows.size()), "");
    // The whole loop runs inside one undoable command, so the plan objects of all selected rows
    // are changed as a single undo step.
    ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[]"), [&]() -> GSErrCode {
        for (const int row : rows) {
            CAreaTree* node = AreaRowNode(dialId, static_cast<short>(row));
            if (CAreaObject* object = node != nullptr ? m_param->GetAreaObject(node->m_code) : nullptr) {
                // The colour is stored before the element's figures are rewritten, and folders,
                // which have no figures here, get the colour alone.
                object->m_color = pen;
                // The command's result is not read: the colour is stored whether or not every figure could
                // rewrite its plan object, and a figure that could not keeps its record for the next rewrite.
                if (CArea2Object* element = ElementOf(node)) static_cast<void>(ChangeAreaColor(*element));
            }
            progress.StepIt();
            if (node != nullptr) SetAreaListItem(dialId, static_cast<short>(row), node);
        }
        // Success is reported even if a figure failed, so the command is not given up halfway
        // through the selection.
        return NoError;
    });
    progress.Close();
    SetTreeItem(dialId);
    SetAutoAreaListItem(dialId);
    m_areaColumns.SetList();
    GSWriteReport(m_param->SaveData());
}

// Goes through the records of all stories, not just the active one. A failure does not stop the
// loop, and the first error is the one returned: NoError, A, B gives A.
int CSumetraFunc2::ChangeAreaColor(CArea2Object& element)
{
    int result = NoError;
    for (CArea2ObjectFloor& record : element.m_floors) {
        for (CArea2List& entry : record.m_list) {
            // An entry without a figure has nothing to rewrite on the plan.
            if (entry.m_figure == nullptr) continue;
            const int err = entry.m_figure->ChangeParam(m_param, false);
            if (result == NoError) result = err;
        }
    }
    return result;
}

// ---- Selections --------------------------------------------------------------------------------------------------

void CSumetraFunc2::DoMsgChangeAreaList(short dialId)
{
    // A selection change that arrives while the palette is already busy is ignored, so the updates
    // made below do not start this handler again.
    if (Busy()) return;
    // The guard lasts until the handler returns and so covers both calls.
    const CSumetraBusyGuard busy(Busy());
    ListChangeSelection(dialId);
    m_areaColumns.SetList();
}

// Carries the list's selection to the tree. The plan's selection is cleared first, even when no
// row is selected, and in that case the result of clearing it is returned.
int CSumetraFunc2::ListChangeSelection(short dialId)
{
    const GSErrCode err = ACAPI_Element_DeselectAll();
    const CSelectList rows = GetSelAreaList(dialId);
    if (rows.empty()) return err;
    // The tree's old selection is dropped before the loop, so that the items of several selected
    // rows can add up.
    DGTreeViewSelectItem(dialId, Tree, DG_TVI_NONE);
    // The search for each node starts from the first item under the root.
    const Int32 top = DGTreeViewGetItem(dialId, Tree, DG_TVI_ROOT, DG_TVG_CHILD);
    for (const int row : rows) {
        if (const CAreaTree* node = AreaRowNode(dialId, static_cast<short>(row))) SelectTreeItem(dialId, top, node);
    }
    return NoError;
}
