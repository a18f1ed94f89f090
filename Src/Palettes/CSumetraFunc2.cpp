// The calculation-tree palette's frame: its controls at opening, enabling, the dispatch of clicks, changes and
// drags, its layout, the plan selection shown in the lists, the colour cell of the area list and the update hints.
#include "CSumetraFunc2.h"

#include <unordered_set>

#include "ACAPI.hpp"
#include "CAreaTree.h"
#include "CDGDlgCore.h"
#include "CSumetraFunc2Ids.h"
#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "DialogPopUps.h"
#include "GSWriteReport.h"

using namespace TreePaletteItem;

namespace {

// The splitter is not dragged left of this place: the tree keeps its buttons' width.
constexpr int kSplitterMin = 255;
// What the tree and the area list show while something is dragged over them (the host's values).
constexpr short kDropEffect = 7;
constexpr short kInsertFeedback = 0x100;

// Appends the rows of a code table that pass the test, each with its text and its code as the value.
template <class Table, class Test>
void FillFromTable(short dialId, short item, const Table& table, Test offered)
{
    // Rows keep the table's order. The code travels as the row's value, so a pop-up that leaves
    // some rows out still gives the right code for a chosen row, whatever its position.
    for (const auto& row : table) {
        if (offered(row)) CDGDlgCore::PopUpInsert(dialId, item, row.text, static_cast<long long>(row.code));
    }
}

template <class Table>
void FillFromTable(short dialId, short item, const Table& table)
{
    FillFromTable(dialId, item, table, [](const auto&) { return true; });
}

// A colour channel of 0 to 1 in eight bits, truncated.
unsigned char Channel(double value)
{
    // Examples: 0.5 gives 127.5 and so 127, 1.0 gives 255, and 1.2 is held at 255.
    const double scaled = value * 255.0;
    // The negated comparison also catches a value that is not a number. Every comparison with NaN
    // is false, so it ends here as 0 and never reaches the cast, which is undefined for it.
    if (!(scaled > 0.0)) return 0;
    return scaled >= 255.0 ? 255 : static_cast<unsigned char>(scaled);
}

// The rows of a list that hold one of the values as their user data, ascending.
template <class Holds>
std::vector<short> RowsWhere(short dialId, short list, Holds holds)
{
    std::vector<short> rows;
    const short count = DGListGetItemCount(dialId, list);
    // List rows count from 1, so the last row is the count itself.
    for (short row = 1; row <= count; ++row) {
        const DGUserData data = DGListGetItemUserData(dialId, list, row);
        // The callers' tests read the user data as an address and dereference it, so a row without
        // data has to be dropped before the test runs.
        if (data != 0 && holds(data)) rows.push_back(row);
    }
    return rows;
}

// The selected rows in the order the dialog manager gives them; an empty vector when nothing is
// selected.
std::vector<short> SelectedRows(short dialId, short list)
{
    const short count = DGListGetSelCount(dialId, list);
    // A negative count would turn into a huge size in the cast, so it is taken as zero.
    std::vector<short> rows(static_cast<std::size_t>(count > 0 ? count : 0));
    // Cut to the number of rows really delivered, so that no leftover zeros take part in the
    // comparison in SelectRows.
    rows.resize(static_cast<std::size_t>(DGListGetSelItems(dialId, list, rows.data(), count)));
    return rows;
}

// The list's selection made exactly the rows, when it is not already, with the cell editors following it.
void SelectRows(short dialId, short list, const CSumetraFunc2::ColumnSet& columns, const std::vector<short>& rows)
{
    // The vectors are compared element by element, so the rows must come in ascending order, as
    // RowsWhere builds them. Stopping here on an equal selection spares the list the deselecting
    // and the redraw.
    if (SelectedRows(dialId, list) == rows) return;
    // The editors lie over the row selected until now, so they come off before the selection moves
    // and are laid again by SetList at the end.
    columns.HideItem();
    // Row 0 clears the old selection; the loop below only adds rows, so without this step earlier
    // ones would stay selected.
    DGListSelectItem(dialId, list, 0);
    for (const short row : rows) DGListSelectItem(dialId, list, row);
    columns.SetList();
}

// A busy flag for palettes made without a main palette.
bool noMainPaletteBusy = false;

}  // namespace

// ---- Column sets -------------------------------------------------------------------------------------------------

void CSumetraFunc2::ColumnSet::SetList() const
{
    if (array != nullptr) array->SetList(false);
}

void CSumetraFunc2::ColumnSet::HideItem() const
{
    if (array != nullptr) array->HideItem();
}

void CSumetraFunc2::ColumnSet::Release(short resId)
{
    // Nothing is stored for a list whose columns were never built, for instance when the palette
    // opened without project data. A second call does nothing either.
    if (array == nullptr) return;
    // The widths are read from the set, so they are stored before it is destroyed. The set then
    // goes before the columns, so it never outlives the ones it holds.
    array->SaveHeaderPosition(resId);
    array.reset();
    columns.clear();
}

// ---- Construction and opening ------------------------------------------------------------------------------------

bool& CSumetraFunc2::Busy() { return m_busy != nullptr ? *m_busy : noMainPaletteBusy; }

CSumetraFunc2::CSumetraFunc2(CDGPaletteCore* parent) : CSumetraSubPalette(SumetraIds::CalculationTreePalette, parent)
{
}

CSumetraFunc2::~CSumetraFunc2() = default;

// Needs the project data: the code tables are read through m_param without a check, which
// DoMsgInit makes beforehand.
void CSumetraFunc2::FillPopUps(short dialId)
{
    // Makes a row test that refuses a single operator code. The code is captured by value because
    // the test outlives this call's argument.
    const auto notOperator = [](COperatorTable::OPERATOR code) {
        return [code](const COperatorTable& row) { return row.code != code; };
    };
    FillFromTable(dialId, AreaMark, m_param->m_marks);
    FillFromTable(dialId, AreaStyle, m_param->m_styles);
    // The three operator pop-ups differ on purpose: the area list leaves out the undefined
    // operator, the detail list offers the whole table, and the automatic-area list leaves out
    // minus.
    FillFromTable(dialId, AreaOperator, m_param->m_operators, notOperator(COperatorTable::OPERATOR_UNDEFINED));
    FillFromTable(dialId, DetailOperator, m_param->m_operators);
    FillFromTable(dialId, AutoAreaOperator, m_param->m_operators, notOperator(COperatorTable::OPERATOR_MINUS));
    for (const short item : {AreaRoundType, DetailRoundType}) FillFromTable(dialId, item, m_param->m_roundTypes);
    FillFromTable(dialId, AreaListType, m_param->m_listTypes);
    FillFromTable(dialId, AreaAutoCr, m_param->m_autoCrModes);
    for (const short item : {AreaTotalType, AreaFloorType}) FillFromTable(dialId, item, m_param->m_roundTypes);
    for (const short item : {AreaTotalDigits, AreaFloorDigits}) {
        PopUpInsertDigits(dialId, item, CSumetraParam::GetDigitMin(), CSumetraParam::GetDigitMax());
    }
    // The modes are listed by hand, which fixes their order in the pop-up; a new mode must be
    // added here to be offered.
    for (const CArea2ObjectFloor::MODE mode : {CArea2ObjectFloor::MODE_AREA1, CArea2ObjectFloor::MODE_AUTO,
                                               CArea2ObjectFloor::MODE_AUTOAREA1, CArea2ObjectFloor::MODE_MANUAL}) {
        CDGDlgCore::PopUpInsert(dialId, AreaMode, CArea2ObjectFloor::GetAreaTypeName(mode), mode);
    }
    for (const CShowTotalTable& row : m_showTotal) {
        CDGDlgCore::PopUpInsert(dialId, AreaShowTotal, row.m_text, row.m_code);
    }
}

void CSumetraFunc2::DoMsgInit(short dialId)
{
    // Without project data the column sets stay unbuilt, which SetList, HideItem and Release each
    // allow for.
    if (m_param == nullptr) return;
    // The pop-ups and the columns come before the rows: filling a list needs its columns, and the
    // cell editors need their choices.
    FillPopUps(dialId);
    CDGDlgCore::SetUserControlPenWithNull(dialId, AreaColor);
    SetAreaListHeader(dialId);
    SetDetailListHeader(dialId);
    SetAutoAreaListHeader(dialId);
    UpdateData(dialId, false);
    // The stored list type sets the radios, at most one of them on. A type that matches none
    // leaves them all off, and DoChangeListType then shows no list.
    const short type = m_param->m_treeListType;
    DGSetItemValLong(dialId, ShowAutoAreas, type == TreePaletteList::AutoAreas ? 1 : 0);
    DGSetItemValLong(dialId, ShowAreas, type == TreePaletteList::Areas ? 1 : 0);
    DGSetItemValLong(dialId, ShowDetails, type == TreePaletteList::Details ? 1 : 0);
    DoChangeListType(dialId);
    // The tree is filled before the lists, since the detail rows depend on the calculation element
    // selected in it.
    SetTreeItem(dialId);
    SetAreaListItem(dialId);
    SetDetailListItem(dialId);
    SetAutoAreaListItem(dialId);
    // The enabling done by UpdateData above ran before the tree had its items. It is repeated now
    // that the selection can be read.
    EnableItem(dialId);
    for (const ColumnSet* columns : {&m_areaColumns, &m_detailColumns, &m_autoAreaColumns}) columns->SetList();
    DGDisableMessage(dialId, DG_ALL_ITEMS, DG_MSG_DRAGDROP, 0);
    // The new-item dialog's remembered input lasts only while the palette is open: each opening
    // starts with no name, no kind and undefined rounding rules.
    m_newName = GS::UniString();
    m_newKind = -1;
    m_newTotalRule = CRoundTypeItem(CRoundTypeTable::ROUND_UNDEFINED, 0);
    m_newFloorRule = CRoundTypeItem(CRoundTypeTable::ROUND_UNDEFINED, 0);
    UpdateData(dialId, false);
    EnableItem(dialId);
}

bool CSumetraFunc2::UpdateData(short dialId, bool save)
{
    // Only loading has an effect. With save true nothing is written, as the editors' changes are
    // applied when their own messages arrive.
    if (!save) EnableItem(dialId);
    return true;
}

short CSumetraFunc2::DoMsgClose(short, short item)
{
    for (ColumnSet* columns : {&m_areaColumns, &m_detailColumns, &m_autoAreaColumns}) columns->Release(m_resId);
    return item;
}

void CSumetraFunc2::DoChangeListType(short dialId)
{
    // Everything that belongs to one list type is hidden first, so each case below names only what
    // it shows, and an unknown type leaves the area empty.
    for (const short item : {AreaList, DefaultRounding, DetailList, AutoAreaList, Columns}) DGHideItem(dialId, item);
    switch (m_param->m_treeListType) {
    case TreePaletteList::AutoAreas: DGShowItem(dialId, AutoAreaList); break;
    case TreePaletteList::Areas:
        DGShowItem(dialId, AreaList);
        DGShowItem(dialId, Columns);
        break;
    case TreePaletteList::Details:
        DGShowItem(dialId, DefaultRounding);
        DGShowItem(dialId, DetailList);
        break;
    default: break;
    }
}

// ---- Enabling ----------------------------------------------------------------------------------------------------

void CSumetraFunc2::EnableItem(short dialId)
{
    // Relies on the item numbers from DefaultRounding to Splitter being contiguous; a control
    // numbered outside that range must be added to the list below.
    for (short item = DefaultRounding; item <= Splitter; ++item) DGEnableItem(dialId, item);
    for (const short item : {Back, Display, ShowAutoAreas, ShowAreas, ShowDetails, Columns}) DGEnableItem(dialId, item);
    if (m_param == nullptr) return;

    const CSelectList selection = GetSelTree(dialId);
    const bool one = selection.size() == 1;
    // With several items selected there is no node, so folder, belowTop and formulaElement are all
    // false. Only Edit, and Undo if there is a snapshot, then stay available of the six commands
    // set below.
    const CAreaTree* node = one ? NodeOf(dialId, selection.front()) : nullptr;
    // The sign of the code tells the kinds apart: positive is a folder, negative refers to an
    // object that may be a calculation element.
    const bool folder = node != nullptr && node->m_code > 0;
    // The top item has no parent; it can be neither copied nor deleted, but new items can be
    // inserted under it if it is a folder.
    const bool belowTop = one && DGTreeViewGetItem(dialId, Tree, selection.front(), DG_TVG_PARENT) != DG_TVI_NONE;
    // The cast gives null for an object of another class, so line breaks stay off for it.
    const auto* element =
        node != nullptr && node->m_code < 0 ? dynamic_cast<const CArea2Object*>(m_param->GetAreaObject(node->m_code))
                                            : nullptr;
    const bool formulaElement = element != nullptr && element->m_listType == CArea2ListTypeTable::LISTTYPE_FORMULA;

    CDGDlgCore::EnableItem(dialId, Insert, folder);
    CDGDlgCore::EnableItem(dialId, Copy, folder && belowTop);
    CDGDlgCore::EnableItem(dialId, Delete, belowTop);
    CDGDlgCore::EnableItem(dialId, Edit, !selection.empty());
    CDGDlgCore::EnableItem(dialId, Undo, !m_param->m_undo.empty());
    CDGDlgCore::EnableItem(dialId, LineBreaks, folder || formulaElement);
}

// ---- Clicks and changes ------------------------------------------------------------------------------------------

short CSumetraFunc2::DoMsgClick(short dialId, short item, long long)
{
    // Handled before the check for project data, so that the palette can still be left when there
    // is none.
    if (item == Back || item == DG_CLOSEBOX) return BackToMainPalette(item);
    if (m_param == nullptr) return 0;
    int result = NoError;
    switch (item) {
    case Insert: result = DoItemInsert(dialId); break;
    case Copy: result = DoItemCopy(dialId); break;
    case Delete: result = DoItemDelete(dialId); break;
    case Edit: result = DoItemEdit(dialId); break;
    case Undo: result = DoUndo(dialId); break;
    case LineBreaks: result = DoEditCr(dialId); break;
    case Display:
        result = DoTreeEdit(dialId);
        // The snapshots hold the texts' settings of before: they are not taken back.
        m_param->ClearUndo2();
        break;
    case Columns: DoEditAreaListItem(dialId); break;
    case AutoAreaTargets: DoMsgClickAutoAreaTarget(dialId); break;
    default: break;
    }
    // A command may have changed the selection or the undo stack, on which the buttons depend.
    EnableItem(dialId);
    GSWriteReport(result);
    if (m_main != nullptr) m_main->SetTreeItem();
    return 0;
}

void CSumetraFunc2::DoMsgChange(short dialId, short item, long long msgData)
{
    if (m_param == nullptr) return;
    switch (item) {
    case ShowAutoAreas:
    case ShowAreas:
    case ShowDetails:
        // Relies on the three radios and the three list types being numbered consecutively in the
        // same order: ShowAutoAreas gives offset 0, ShowAreas 1 and ShowDetails 2.
        m_param->m_treeListType = static_cast<short>(TreePaletteList::AutoAreas + (item - ShowAutoAreas));
        DoChangeListType(dialId);
        break;
    // For the tree the message data is the address of the event record, which tells an opened or
    // closed item from a changed selection.
    case Tree: DoMsgChangeTree(dialId, reinterpret_cast<const DG::TreeViewChangeEventArg*>(msgData)); break;
    // A change message of these items alters nothing by itself; the enabling and the refresh after
    // the switch still run.
    case Columns:
    case DefaultRounding:
    case AutoAreaTargets: break;
    default:
        // Two ranges of item numbers: the cell editors and the three lists. A new editor numbered
        // outside them would have its changes ignored.
        if ((item >= DetailRoundType && item <= AutoAreaOperator) || (item >= AreaList && item <= AutoAreaList)) {
            DoMsgChangeListItem(dialId, item);
        }
        break;
    }
    EnableItem(dialId);
    if (m_main != nullptr) m_main->SetTreeItem();
}

void CSumetraFunc2::DoMsgTrack(short dialId, short item, long long)
{
    if (item == AreaColor && m_param != nullptr) DoMsgChangeListItem(dialId, AreaColor);
}

// ---- The colour cell -------------------------------------------------------------------------------------------

void CSumetraFunc2::DoMsgUpdate(short dialId, short item, long long msgData)
{
    if (item != AreaList || msgData == 0 || m_param == nullptr) return;
    DrawColorCell(dialId, *reinterpret_cast<const DG::ListBoxItemUpdateEventArg*>(msgData));
}

void CSumetraFunc2::DrawColorCell(short dialId, const DG::ListBoxItemUpdateEventArg& cell)
{
    const auto* node = reinterpret_cast<const CAreaTree*>(DGListGetItemUserData(dialId, AreaList, cell.listItem));
    // The row holds a bare address that may have outlived its node, so it is looked up in the
    // current tree before it is dereferenced.
    if (node == nullptr || !IsNodeOfCurrentTree(node)) return;
    const CAreaObject* object = m_param->GetAreaObject(node->m_code);
    // A colour of 0 or less names no pen, and the cell is left blank.
    if (object == nullptr || object->m_color <= 0) return;
    API_Attribute pen = {};
    // The host finds the attribute by its type and index, so both are set before the call.
    pen.header.typeID = API_PenID;
    pen.header.index = object->m_color;
    if (ACAPI_Attribute_Get(&pen) != NoError) return;
    const DGRGBA color{Channel(pen.pen.rgb.f_red), Channel(pen.pen.rgb.f_green), Channel(pen.pen.rgb.f_blue), 255};
    const short w = cell.width;
    const short h = cell.height;
    // A pen sample in three parts: a frame, an upright line at x = 7 and a filled block from x =
    // 15. In a cell 60 wide and 20 high the frame runs from (1, 2) to (57, 18) and the block from
    // (15, 5) to (54, 15).
    DGDrawFrameRect(cell.drawContext, 1, 2, static_cast<short>(w - 3), static_cast<short>(h - 2), color);
    DGDrawLine(cell.drawContext, 7, 5, 7, static_cast<short>(h - 5), color);
    short left = 15, top = 5, right = static_cast<short>(w - 6), bottom = static_cast<short>(h - 5);
    // In a very low cell the bottom edge would lie above the top one, so the two are exchanged. A
    // height of 8 gives h - 5 = 3, hence top 3 and bottom 5.
    if (h - 5 <= 4) {
        top = static_cast<short>(h - 5);
        bottom = 5;
    }
    // The same exchange for a narrow cell: a width of 18 gives w - 6 = 12, hence left 12 and right
    // 15.
    if (w - 6 <= 14) {
        left = static_cast<short>(w - 6);
        right = 15;
    }
    DGDrawFillRect(cell.drawContext, left, top, right, bottom, color);
}

// ---- Layout ------------------------------------------------------------------------------------------------------

void CSumetraFunc2::DoMsgResize(short dialId, DG::ResizeEventArg* event)
{
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) return;
    const short dx = event->hGrow;
    const short dy = event->vGrow;
    DGBeginMoveGrowItems(dialId);
    DGGrowItem(dialId, Tree, 0, dy);
    // The hidden lists grow as well, so that switching the list type later shows a list that
    // already fits the palette.
    for (const short list : {AreaList, DetailList, AutoAreaList}) DGGrowItem(dialId, list, dx, dy);
    DGGrowItem(dialId, Splitter, 0, dy);
    DGGrowItem(dialId, DefaultRounding, dx, 0);
    DGEndMoveGrowItems(dialId);
}

void CSumetraFunc2::DoMsgSplitterDrag(short dialId, short item, DG::SplitterDragEventArg* event)
{
    if (event == nullptr) return;
    if (event->subMessage == DG_SPLITTER_BEGIN) {
        // The end of the drag reports only where the splitter stopped, so its start is kept to
        // work out the distance.
        m_splitterPos = event->position;
        return;
    }
    if (event->subMessage != DG_SPLITTER_END) return;
    if (item == Splitter && event->position >= kSplitterMin) {
        // Positive to the right. A drag from 300 to 340 gives 40: the tree widens by 40, and the
        // lists move right by 40 and lose 40 of width, so their right edge stays in place.
        const auto d = static_cast<short>(event->position - m_splitterPos);
        DGBeginMoveGrowItems(dialId);
        DGGrowItem(dialId, Tree, d, 0);
        DGMoveItem(dialId, Splitter, d, 0);
        for (const short list : {AreaList, DetailList, AutoAreaList}) {
            DGMoveGrowItem(dialId, list, d, 0, static_cast<short>(-d), 0);
        }
        for (const short moved : {ShowAutoAreas, ShowAreas, ShowDetails, Columns, DefaultRounding}) {
            DGMoveItem(dialId, moved, d, 0);
        }
        DGEndMoveGrowItems(dialId);
    }
    m_splitterPos = event->position;
}

short CSumetraFunc2::DoMsgListHeaderResize(short, short item, DG::ListBoxHeaderEventArg* event)
{
    const ColumnSet* columns = nullptr;
    if (item == AreaList) columns = &m_areaColumns;
    if (item == DetailList) columns = &m_detailColumns;
    if (item == AutoAreaList) columns = &m_autoAreaColumns;
    // Covers items other than the three lists, and a list whose columns do not exist yet.
    if (columns == nullptr || !columns->IsBuilt()) return 0;
    return columns->array->DoMsgListHeaderResize(event);
}

// ---- Drag and drop -----------------------------------------------------------------------------------------------

short CSumetraFunc2::DoMsgDragDrop(short dialId, short item, DG::DragDropEventArg* event)
{
    if (event == nullptr) return 0;
    switch (event->subMessage) {
    case DG_DRAG_STARTING: return 1;
    case DG_DRAG_START:
        // The drop handling below chooses its action by the source, so it is remembered from the
        // start of the drag.
        m_dragSource = item;
        event->delayedData = false;
        break;
    case DG_DRAG_END:
        // The tree and the automatic-area list are redrawn whether the drag began or ended in
        // them, whatever the drop did.
        if (item == Tree || m_dragSource == Tree) DGRedrawItem(dialId, Tree);
        if (item == AutoAreaList || m_dragSource == AutoAreaList) DGRedrawItem(dialId, AutoAreaList);
        break;
    case DG_DRAG_ENTER:
        if (item == AreaList) {
            event->effect = kDropEffect;
            event->feedback = kInsertFeedback;
        } else if (item == Tree) {
            event->effect = kDropEffect;
        }
        break;
    case DG_DRAG_OVER:
        if (item == AreaList) event->feedback = kInsertFeedback;
        if (item == Tree) event->feedback = 0;
        break;
    case DG_DRAG_DROP:
        if (m_param == nullptr) break;
        // The area list takes only its own rows, to reorder them; rows of the other lists and tree
        // items dropped on it are ignored.
        if (item == AreaList && m_dragSource == AreaList) {
            DoMsgDragDropAreaList(dialId, event);
        } else if (item == Tree) {
            // One source is remembered, so at most one of the three branches runs. Only the move
            // within the tree gives a result to report; after the other two it stays NoError.
            int result = NoError;
            if (m_dragSource == Tree) result = DoMsgDragDropTree(dialId, event);
            if (m_dragSource == DetailList) DoDragDropDetailListToTree(dialId, event);
            if (m_dragSource == AutoAreaList) DoDragDropAutoAreaListToTree(dialId, event);
            GSWriteReport(result);
        }
        break;
    default: break;
    }
    return 0;
}

// ---- The plan's selection ----------------------------------------------------------------------------------------

GSErrCode CSumetraFunc2::SelectionChangeHandler(const API_Neig*)
{
    // The element passed in is not used: the whole selection is read again, so the lists come out
    // right whichever element changed.
    if (IsOn() && m_param != nullptr) ElementSelectionChange(m_dialId);
    return NoError;
}

void CSumetraFunc2::ElementSelectionChange(short dialId)
{
    API_SelectionInfo info = {};
    GS::Array<API_Neig> neigs;
    // A selection that cannot be read counts as none.
    if (ACAPI_Selection_Get(&info, &neigs, false, true) != NoError) neigs.Clear();
    std::unordered_set<API_Guid> selected;
    for (GS::UIndex i = 0; i < neigs.GetSize(); ++i) {
        API_ElemTypeID type = API_ZombieElemID;
        // An element whose type the host cannot give ends the collecting; those gathered before it
        // still count.
        if (ACAPI_Goodies(APIAny_NeigIDToElemTypeID, &neigs[i].neigID, &type) != NoError) break;
        selected.insert(neigs[i].guid);
    }
    // Both lists are matched by the element's identifier: the detail rows by that of the figure's
    // plan object, the automatic-area rows by that of their source element.
    const std::vector<short> figures = RowsWhere(dialId, DetailList, [&selected](DGUserData data) {
        return selected.count(reinterpret_cast<const CArea1Object*>(data)->m_object.head.guid) != 0;
    });
    const std::vector<short> sources = RowsWhere(dialId, AutoAreaList, [&selected](DGUserData data) {
        return selected.count(reinterpret_cast<const CAutoAreaParam*>(data)->m_head.guid) != 0;
    });
    SelectRows(dialId, DetailList, m_detailColumns, figures);
    SelectRows(dialId, AutoAreaList, m_autoAreaColumns, sources);
}

// ---- Update hints ------------------------------------------------------------------------------------------------

void CSumetraFunc2::OnUpdate(HINT hint)
{
    // The hints can arrive while the palette is closed, when there are no controls to refresh.
    if (!IsOn() || m_param == nullptr) return;
    const short dialId = m_dialId;
    switch (hint) {
    case HINT_STORY:
        // The tree shows the current story's areas and modes.
        UpdateTreeItem(dialId);
        SetDetailListItem(dialId);
        SetAutoAreaListItem(dialId);
        SetAreaListItem(dialId);
        break;
    case HINT_ROUNDING:
        // A rounding change leaves the tree view alone and refreshes only the two lists.
        SetDetailListItem(dialId);
        SetAreaListItem(dialId);
        break;
    case HINT_FLOORS:
        SetTreeItem(dialId);
        SetAreaListItem(dialId);
        break;
    case HINT_SETTINGS:
    case HINT_TREE_INSERTED:
        SetTreeItem(dialId);
        SetDetailListItem(dialId);
        SetAutoAreaListItem(dialId);
        SetAreaListItem(dialId);
        break;
    case HINT_ELEMENTS:
        SetDetailListItem(dialId);
        SetTreeItem(dialId);
        SetAutoAreaListItem(dialId);
        SetAreaListItem(dialId);
        break;
    case HINT_TREE_DELETED: {
        // Nodes have gone, so the tree is rebuilt first; the steps below read its selection and
        // must not meet the removed items.
        SetTreeItem(dialId);
        {
            // The flag shared with the main palette is held just for this block, in which the
            // selections of the tree, the lists and the plan are brought into line. It is released
            // before the detail list's editors are laid out.
            const CSumetraBusyGuard busy(Busy());
            TreeChangeSelection(dialId);
            SetAreaListItem(dialId);
            SetDetailListItem(dialId);
            SetAutoAreaListItem(dialId);
            SetArea1Selection(dialId);
        }
        m_detailColumns.SetList();
        break;
    }
    case HINT_TREE_EDITED:
        // An edit keeps the tree's shape, so its items are refreshed in place, which keeps the
        // expansion and selection that a rebuild would have to set up anew.
        UpdateTreeItem(dialId);
        SetAreaListItem(dialId);
        break;
    default: break;
    }
}
