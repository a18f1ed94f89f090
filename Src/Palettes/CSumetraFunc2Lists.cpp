// The three lists beside the calculation tree: the dispatch of their cell editors' and selections' changes, the
// sorting by header clicks of all three, and the reordering of the area list's rows by dragging.
#include <algorithm>
#include <optional>
#include <unordered_set>

#include "ACAPI.hpp"
#include "CArea2Object.h"
#include "CAreaTree.h"
#include "CDlgProgress.h"
#include "CFloorParam.h"
#include "CGSUtil.h"
#include "CSumetraFunc2.h"
#include "CSumetraFunc2Ids.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"
#include "ListExchangeSort.h"

using namespace TreePaletteItem;

namespace {

// Undo name shared by the detail list's sort and the area list's dragging. The sorts of the other
// two lists run no undoable command.
const GS::uchar_t* const kOrderCommand = u"スメトラ[求積図形リスト]";

// A sort key of one row: a number, a text, or the row's item for a comparison of marks and numbers; absent
// where the row lacks what the column needs (such a row is never exchanged).
struct RowKey {
    // Stays false in a default-made key, which CompareKeys then treats as equal to any other key.
    bool present = false;
    // Chooses between text and number. CompareKeys reads it from the first key alone, so the two
    // keys compared must come from the same column.
    bool isText = false;
    long long number = 0;
    GS::UniString text;
    // Set on top of Number(0), which makes the key present. When both keys carry an item,
    // CompareASCII decides and the number is ignored; figure works the same way.
    CAreaObject* object = nullptr;
    CArea1Object* figure = nullptr;
};

RowKey Number(long long value)
{
    RowKey key;
    key.present = true;
    key.number = value;
    return key;
}

RowKey Text(GS::UniString value)
{
    RowKey key;
    key.present = true;
    key.isText = true;
    key.text = std::move(value);
    return key;
}

// Built from operator< alone, tried in both directions: "a" against "b" gives -1, "b" against "a"
// gives 1, equal texts give 0.
int CompareText(const GS::UniString& a, const GS::UniString& b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Negative, 0 or positive; 0 when either key is absent.
int CompareKeys(CSumetraParam* param, const RowKey& a, const RowKey& b)
{
    // The order of these tests matters. Absent keys drop out first, then item and figure keys are
    // caught before their placeholder number 0 could make them all look equal.
    if (!a.present || !b.present) return 0;
    if (a.object != nullptr && b.object != nullptr) return param->CompareASCII(a.object, b.object);
    if (a.figure != nullptr && b.figure != nullptr) return param->CompareASCII(a.figure, b.figure);
    if (a.isText) return CompareText(a.text, b.text);
    // Compares instead of subtracting, so that values far apart cannot overflow: 3 against 5 gives
    // -1, 5 against 5 gives 0.
    return ListSort::Sign(a.number < b.number ? -1 : (a.number > b.number ? 1 : 0));
}

// The selected rows of a list, in the list's order.
std::vector<short> SelectedRows(short dialId, short list)
{
    std::vector<short> rows;
    // The dialog functions take rows as short, while SelectedRowsOf yields int, hence the
    // narrowing.
    for (const int row : CSumetraFunc2::SelectedRowsOf(dialId, list)) rows.push_back(static_cast<short>(row));
    return rows;
}

}  // namespace

GS::UniString CSumetraFunc2::JoinNames(const std::vector<GS::UniString>& names)
{
    GS::UniString text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The comma goes before each name but the first, so two names "A" and "B" give "A,B", one
        // name gives no comma and an empty list gives an empty text.
        if (k > 0) text += u",";
        text += names[k];
    }
    return text;
}

// ---- Dispatch ----------------------------------------------------------------------------------------------------

void CSumetraFunc2::DoMsgChangeListItem(short dialId, short item)
{
    // The item is either a cell editor, whose value was changed, or one of the lists itself, whose
    // selection was changed. An item without a case, such as AutoAreaTargets, is passed over.
    switch (item) {
    case DetailRoundType: DoMsgChangeDetailRoundType(dialId); break;
    case DetailOperator: DoMsgChangeDetailOperator(dialId); break;
    case AreaMark: DoMsgChangeAreaItemType1(dialId); break;
    case AreaStyle: DoMsgChangeAreaItemType2(dialId); break;
    case AreaRoundType: DoMsgChangeAreaRoundType(dialId); break;
    case AreaOperator: DoMsgChangeAreaOperator(dialId); break;
    case AreaName: DoMsgChangeAreaName(dialId); break;
    case AreaShowTotal: DoMsgChangeAreaShowTotal(dialId); break;
    case AreaListType: DoMsgChangeAreaListType(dialId); break;
    case AreaAutoCr: DoMsgChangeAreaAutoCr(dialId); break;
    // The Total items go to the handlers named Bld and the Floor items to those named Flr.
    case AreaTotalType: DoMsgChangeAreaBldType(dialId); break;
    case AreaTotalDigits: DoMsgChangeAreaBldDigit(dialId); break;
    case AreaFloorType: DoMsgChangeAreaFlrType(dialId); break;
    case AreaFloorDigits: DoMsgChangeAreaFlrDigit(dialId); break;
    case AreaMode: DoMsgChangeAreaType(dialId); break;
    case AreaFormula: DoMsgChangeAreaEquation(dialId); break;
    case AreaManualArea: DoMsgChangeAreaOrgArea(dialId); break;
    case AreaColor: DoMsgChangeAreaColor(dialId); break;
    case AutoAreaOperator: DoMsgChangeAutoAreaOperator(dialId); break;
    case AreaList: DoMsgChangeAreaList(dialId); break;
    case DetailList: DoMsgChangeDetailList(dialId); break;
    case AutoAreaList: DoMsgChangeAutoAreaList(dialId); break;
    default: break;
    }
}

// ---- Header sorting ----------------------------------------------------------------------------------------------

bool CSumetraFunc2::DoMsgListHeaderClick(short dialId, short item, DG::ListBoxHeaderEventArg* event)
{
    // Without an event there is no column to sort by, and without parameters there is no data; the
    // click still counts as handled.
    if (event == nullptr || m_param == nullptr) return true;
    switch (item) {
    case AreaList: SortAreaList(dialId, event->itemIndex); break;
    // SortDetailList returns its error and it is reported here; the other two sorts report the
    // result of SaveData themselves.
    case DetailList: GSWriteReport(SortDetailList(dialId, event->itemIndex)); break;
    case AutoAreaList: SortAutoAreaList(dialId, event->itemIndex); break;
    default: break;
    }
    return true;
}

namespace {

// The area-list key of a row's node and item by the column id.
RowKey AreaKey(CSumetraParam* param, CSumetraFunc2& palette, CAreaTree& node, CAreaObject& object, int id, short story)
{
    // Null when the node is not a calculation element; cases 6, 11, 12 and 17 then fall back to
    // other values.
    CArea2Object* element = palette.ElementOf(&node);
    switch (id) {
    case 1: return Number(object.m_mark);
    case 2: return Number(object.m_style);
    case 3: {
        // The number is a mere placeholder that makes the key present; the item pointer sends the
        // comparison to CompareASCII.
        RowKey key = Number(0);
        key.object = &object;
        return key;
    }
    case 4: return Number(node.m_operator);
    case 5: return Text(object.m_names.m_name);
    // Items that are not calculation elements get -1 as their key instead of their own list type.
    case 6: return Number(element != nullptr ? object.m_listType : -1);
    case 7: return Text(object.GetEquation(param, story, false, 0));
    case 8: return Number(object.GetOrgArea(param, story));
    case 9: return Number(object.m_roundType);
    case 10: return Number(object.GetRoundArea(param, &node, story));
    case 11: return Number(element != nullptr ? element->m_showTotal : 0);
    case 12: {
        const auto* folder = element == nullptr ? dynamic_cast<const CArea4Object*>(&object) : nullptr;
        // A folder with a manual equation for this story gets -1, a third value apart from 0 and 1
        // for the line-break setting, so such folders are grouped together.
        if (folder != nullptr && folder->m_manualEquations.Search(story) != nullptr) return Number(-1);
        return Number(object.m_autoCr ? 1 : 0);
    }
    case 13: return Text(param->m_roundTypes.GetRoundTypeStr(node.m_totalRule.type));
    case 14: return Number(node.m_totalRule.digits);
    case 15: return Text(param->m_roundTypes.GetRoundTypeStr(node.m_floorRule.type));
    case 16: return Number(node.m_floorRule.digits);
    case 17: {
        const CArea2ObjectFloor* record = element != nullptr ? palette.CurrentFloorRecord(*element) : nullptr;
        return Number(record != nullptr ? record->m_mode : 0);
    }
    case 18: return Number(object.m_color);
    default: return RowKey();
    }
}

}  // namespace

// Tells whether two rows stand in the wrong order for the column and arrow. It builds its keys
// with AreaKey as SortAreaList does, so both must go on using the same column ids.
bool CSumetraFunc2::CheckSortAreaList(short dialId, short column, int rowA, int rowB, short arrow)
{
    CAreaTree* a = AreaRowNode(dialId, static_cast<short>(rowA));
    CAreaTree* b = AreaRowNode(dialId, static_cast<short>(rowB));
    CAreaObject* objectA = a != nullptr ? m_param->GetAreaObject(a->m_code) : nullptr;
    CAreaObject* objectB = b != nullptr ? m_param->GetAreaObject(b->m_code) : nullptr;
    // The clicked column counts from 1 and the search index from 0. The column settings then give
    // the id that AreaKey switches on, because a position alone does not say what a column shows.
    const CAreaListItem* item = m_param->m_areaListColumns.SearchActIndex(column - 1);
    // A missing row, item or column answers false, as if the rows were in order.
    if (objectA == nullptr || objectB == nullptr || item == nullptr) return false;
    const short story = CGSUtil::GetActStory();
    return ListSort::OutOfOrder(CompareKeys(m_param, AreaKey(m_param, *this, *a, *objectA, item->m_id, story),
                                            AreaKey(m_param, *this, *b, *objectB, item->m_id, story)),
                                arrow);
}

void CSumetraFunc2::SortAreaList(short dialId, short column)
{
    // The selection is remembered by tree node, since row numbers no longer point at the same
    // nodes after the sort.
    std::unordered_set<const CAreaTree*> selected;
    for (const short row : SelectedRows(dialId, AreaList)) selected.insert(AreaRowNode(dialId, row));
    // The cell editors are taken off before the selection and rows change; SetList at the end puts
    // the columns back to work.
    m_areaColumns.HideItem();
    DGListSelectItem(dialId, AreaList, 0);
    const short arrow = ListSort::ToggleArrows(dialId, AreaList, column);
    const CAreaListItem* item = m_param->m_areaListColumns.SearchActIndex(column - 1);
    // Id 0 has no case in AreaKey, so an unknown column gives absent keys and each comparison
    // yields 0.
    const int id = item != nullptr ? item->m_id : 0;
    const short story = CGSUtil::GetActStory();
    std::vector<CAreaTree*> nodes;
    std::vector<RowKey> keys;
    {
        // The pass object lives as long as this block, so it covers the item lookups of the row
        // loop and those in the sort's callback, and ends before the list is filled again.
        const CSumetraParam::ItemCodePass codes(*m_param);
        const short rows = DGListGetItemCount(dialId, AreaList);
        for (short row = 1; row <= rows; ++row) {
            CAreaTree* node = AreaRowNode(dialId, row);
            CAreaObject* object = node != nullptr ? m_param->GetAreaObject(node->m_code) : nullptr;
            // Nodes and keys are pushed in pairs, also for a row without a node or item, so that
            // index i means the same row in both.
            nodes.push_back(node);
            keys.push_back(object != nullptr ? AreaKey(m_param, *this, *node, *object, id, story) : RowKey());
        }
        ListSort::ExchangeSort(nodes, keys, arrow,
                               [&](const RowKey& a, const RowKey& b) { return CompareKeys(m_param, a, b); },
                               [&](std::size_t i, CAreaTree* node) {
                                   if (CAreaObject* object = node != nullptr ? m_param->GetAreaObject(node->m_code)
                                                                             : nullptr) {
                                       // The order is stored in the item, not in the tree node,
                                       // counted from 0. It is what the refilled list is ordered
                                       // by.
                                       object->m_sortIndex = static_cast<int>(i);
                                   }
                                   return true;
                               });
    }
    SetAreaListItem(dialId);
    m_areaColumns.HideItem();
    // The rows are counted and looked up again, because SetAreaListItem has filled the list in
    // between.
    const short rows = DGListGetItemCount(dialId, AreaList);
    for (short row = 1; row <= rows; ++row) {
        if (selected.count(AreaRowNode(dialId, row)) != 0) DGListSelectItem(dialId, AreaList, row);
    }
    m_areaColumns.SetList();
    GSWriteReport(m_param->SaveData());
}

namespace {

// The detail-list key of a figure with its entry in the selected element (null: none) by the column.
RowKey DetailKey(CSumetraParam* param, CSumetraFunc2& palette, short dialId, CArea1Object* figure,
                 const CArea2List* entry, CFloorParam* floor, short column)
{
    // A row without a figure has no key in any column.
    if (figure == nullptr) return RowKey();
    switch (column) {
    case 1: {
        RowKey key = Number(0);
        key.figure = figure;
        return key;
    }
    // Columns 2 to 5 describe the figure's entry in the selected element, so a figure without an
    // entry has no key there. Columns 1, 6 and 7 need just the figure.
    case 2: return entry != nullptr ? Text(entry->GetOperatorStr(param)) : RowKey();
    case 3: return entry != nullptr ? Text(entry->GetOrgAreaStr(param)) : RowKey();
    case 4: return entry != nullptr ? Text(entry->GetRoundTypeStr(param)) : RowKey();
    case 5: return entry != nullptr ? Text(entry->GetRoundAreaStr(param)) : RowKey();
    case 6: {
        const API_Guid source = GSGuid2APIGuid(figure->m_autoArea.m_guid);
        const CAutoAreaParam* record = floor != nullptr ? floor->m_autoAreas.Search(&source) : nullptr;
        // An unknown source area gives an empty text, not an absent key, so these figures do take
        // part in the sort and are grouped together.
        return Text(record != nullptr ? record->GetName() : GS::UniString());
    }
    case 7: return Text(palette.GetArea1Target(dialId, figure));
    default: return RowKey();
    }
}

}  // namespace

// The detail list's counterpart of CheckSortAreaList. The columns here are fixed, so the column
// number goes straight to DetailKey without a search in the column settings.
bool CSumetraFunc2::CheckSortDetailList(short dialId, short column, int rowA, int rowB, short arrow)
{
    CArea1Object* a = DetailRowFigure(dialId, static_cast<short>(rowA));
    CArea1Object* b = DetailRowFigure(dialId, static_cast<short>(rowB));
    CArea2Object* element = GetSelectedElement(dialId);
    CArea2ObjectFloor* record = element != nullptr ? CurrentFloorRecord(*element) : nullptr;
    CFloorParam* floor = m_param->m_floors.Search(CGSUtil::GetActStory());
    const auto entryOf = [&](CArea1Object* figure) { return record != nullptr ? record->m_list.Search(figure) : nullptr; };
    return ListSort::OutOfOrder(CompareKeys(m_param, DetailKey(m_param, *this, dialId, a, entryOf(a), floor, column),
                                            DetailKey(m_param, *this, dialId, b, entryOf(b), floor, column)),
                                arrow);
}

int CSumetraFunc2::SortDetailList(short dialId, short column)
{
    // Figures are remembered, not rows, so that the selection can be found again in the new order.
    std::vector<CArea1Object*> selected;
    for (const short row : SelectedRows(dialId, DetailList)) selected.push_back(DetailRowFigure(dialId, row));
    // Figures are saved during the sort, so the whole of it runs in one undoable command and is
    // taken back in one step.
    const int err = ACAPI_CallUndoableCommand(GS::UniString(kOrderCommand), [&]() -> GSErrCode {
        DGListSelectItem(dialId, DetailList, 0);
        const short arrow = ListSort::ToggleArrows(dialId, DetailList, column);
        CArea2Object* element = GetSelectedElement(dialId);
        CArea2ObjectFloor* record = element != nullptr ? CurrentFloorRecord(*element) : nullptr;
        CFloorParam* floor = m_param->m_floors.Search(CGSUtil::GetActStory());
        std::vector<CArea1Object*> figures;
        std::vector<RowKey> keys;
        const short rows = DGListGetItemCount(dialId, DetailList);
        for (short row = 1; row <= rows; ++row) {
            CArea1Object* figure = DetailRowFigure(dialId, row);
            const CArea2List* entry = record != nullptr && figure != nullptr ? record->m_list.Search(figure) : nullptr;
            figures.push_back(figure);
            keys.push_back(DetailKey(m_param, *this, dialId, figure, entry, floor, column));
        }
        // Declared outside the callback, which captures it by reference, so that an error from
        // Save reaches the command's return value and then the caller.
        GSErrCode result = NoError;
        ListSort::ExchangeSort(figures, keys, arrow,
                               [&](const RowKey& a, const RowKey& b) { return CompareKeys(m_param, a, b); },
                               [&](std::size_t i, CArea1Object* figure) {
                                   // A figure already holding its index is not saved again. If
                                   // three figures hold 0, 1, 2 and the last two change places,
                                   // only those two are written.
                                   if (figure == nullptr || figure->m_sortIndex == static_cast<int>(i)) return true;
                                   figure->m_sortIndex = static_cast<int>(i);
                                   result = figure->Save();
                                   // False tells the sort that the save failed, while result keeps
                                   // the error code.
                                   return result == NoError;
                               });
        return result;
    });
    // The list is filled again and reselected even after an error, so it shows the order the
    // figures now hold.
    SetDetailListItem(dialId);
    const short rows = DGListGetItemCount(dialId, DetailList);
    for (short row = 1; row <= rows; ++row) {
        if (std::find(selected.begin(), selected.end(), DetailRowFigure(dialId, row)) != selected.end()) {
            DGListSelectItem(dialId, DetailList, row);
        }
    }
    m_detailColumns.SetList();
    return err;
}

namespace {

// All five columns compare as text; a missing record or an unknown column gives an absent key.
RowKey AutoAreaKey(CSumetraFunc2& palette, CAutoAreaParam* record, short column)
{
    if (record == nullptr) return RowKey();
    switch (column) {
    case 1: return Text(record->GetName());
    case 2: return Text(record->GetZoneCategory());
    case 3: return Text(CSumetraFunc2::GetLayerName(record->m_head.layer));
    case 4: return Text(record->GetRoomName());
    case 5: return Text(palette.GetAutoAreaTarget(record));
    default: return RowKey();
    }
}

}  // namespace

bool CSumetraFunc2::CheckSortAutoAreaList(short dialId, short column, int rowA, int rowB, short arrow)
{
    return ListSort::OutOfOrder(CompareKeys(m_param, AutoAreaKey(*this, AutoAreaRowRecord(dialId, static_cast<short>(rowA)), column),
                                            AutoAreaKey(*this, AutoAreaRowRecord(dialId, static_cast<short>(rowB)), column)),
                                arrow);
}

void CSumetraFunc2::SortAutoAreaList(short dialId, short column)
{
    // Guids are kept instead of pointers, because the sort moves the records to other places in
    // the array and a pointer would no longer name the same one.
    std::vector<API_Guid> selected;
    for (const short row : SelectedRows(dialId, AutoAreaList)) {
        if (const CAutoAreaParam* record = AutoAreaRowRecord(dialId, row)) selected.push_back(record->m_head.guid);
    }
    m_autoAreaColumns.HideItem();
    DGListSelectItem(dialId, AutoAreaList, 0);
    const short arrow = ListSort::ToggleArrows(dialId, AutoAreaList, column);
    CFloorParam* floor = m_param->m_floors.Search(CGSUtil::GetActStory());
    // Without a floor for the current story nothing is reordered, but the arrow has been toggled
    // and the list is still filled again and saved.
    if (floor != nullptr) {
        // The records' order is the floor's: they are exchanged in place, with their keys.
        CAutoAreaParamArray& records = floor->m_autoAreas;
        // Positions are sorted in place of the records. With names c, a, b at 0, 1, 2, an
        // ascending sort leaves 1, 2, 0 here, and the loop below then builds a, b, c.
        std::vector<std::size_t> order(records.size());
        std::vector<RowKey> keys;
        for (std::size_t k = 0; k < records.size(); ++k) {
            order[k] = k;
            keys.push_back(AutoAreaKey(*this, &records[k], column));
        }
        ListSort::ExchangeSort(order, keys, arrow,
                               [&](const RowKey& a, const RowKey& b) { return CompareKeys(m_param, a, b); },
                               [](std::size_t, std::size_t) { return true; });
        CAutoAreaParamArray sorted;
        for (const std::size_t k : order) sorted.push_back(records[k]);
        records.swap(sorted);
    }
    SetAutoAreaListItem(dialId);
    const short rows = DGListGetItemCount(dialId, AutoAreaList);
    for (short row = 1; row <= rows; ++row) {
        const CAutoAreaParam* record = AutoAreaRowRecord(dialId, row);
        if (record != nullptr && std::find(selected.begin(), selected.end(), record->m_head.guid) != selected.end()) {
            DGListSelectItem(dialId, AutoAreaList, row);
        }
    }
    m_autoAreaColumns.SetList();
    GSWriteReport(m_param->SaveData());
}

// ---- Dragging rows of the area list ------------------------------------------------------------------------------

short CSumetraFunc2::DoMsgDragDropAreaList(short dialId, DG::DragDropEventArg* event)
{
    if (event == nullptr) return 0;
    // A drop onto a row names no gap between rows, so the order stays and the list is just filled
    // again.
    if (event->relativePos == DG_DRAG_INSERT_ON) {
        SetAreaListItem(dialId);
        return 0;
    }
    if (event->relativePos != DG_DRAG_INSERT_UNDER && event->relativePos != DG_DRAG_INSERT_ABOVE) return 0;
    ACAPI_CallUndoableCommand(GS::UniString(kOrderCommand), [&]() -> GSErrCode {
        // Must come before the first change of m_sortIndex, so that the snapshot holds the old
        // order.
        m_param->SetUndo2();
        const std::vector<short> dragged = SelectedRows(dialId, AreaList);
        const std::unordered_set<short> isDragged(dragged.begin(), dragged.end());
        // The stand-in's dialog manager names the row a drop lies just before or just after; the dragged rows
        // follow the row above the drop.
        const auto target = static_cast<short>(event->relativePos == DG_DRAG_INSERT_ABOVE ? event->insertPos - 1
                                                                                          : event->insertPos);
        const short rows = DGListGetItemCount(dialId, AreaList);
        std::vector<CAreaTree*> order;
        // Three passes build the new order: the rows up to the target that stay, the dragged rows
        // in list order, then the rest. Of five rows with 2 and 4 dragged under 3, they give 1, 3,
        // then 2, 4, then 5.
        for (short row = 1; row <= rows && row <= target; ++row) {
            if (isDragged.count(row) == 0) order.push_back(AreaRowNode(dialId, row));
        }
        for (short row = 1; row <= rows; ++row) {
            if (isDragged.count(row) != 0) order.push_back(AreaRowNode(dialId, row));
        }
        // The max keeps the start at row 1 or later even when the target is below 0.
        for (short row = static_cast<short>(std::max<short>(target, 0) + 1); row <= rows; ++row) {
            if (isDragged.count(row) == 0) order.push_back(AreaRowNode(dialId, row));
        }
        // Rows without a node are dropped here, as the loop below reads m_code from each entry
        // unchecked; it also keeps the indexes free of gaps.
        order.erase(std::remove(order.begin(), order.end(), nullptr), order.end());
        CDlgProgress progress;
        progress.OpenProgress("", false);
        progress.SetRange(static_cast<int>(order.size()), "");
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (CAreaObject* object = m_param->GetAreaObject(order[k]->m_code)) object->m_sortIndex = static_cast<int>(k);
            progress.StepIt();
        }
        progress.Close();
        return NoError;
    });
    // The numbers are set after the new order is stored and before the list is filled, so that the
    // rows are listed with the tree already renumbered.
    if (CAreaTree* tree = m_param->GetTree()) tree->SetItemNo(m_param);
    SetAreaListItem(dialId);
    GSWriteReport(m_param->SaveData());
    // The snapshot can be taken back.
    EnableItem(dialId);
    return 0;
}
