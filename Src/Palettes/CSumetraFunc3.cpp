// The automatic-division palette: its frame, the zone list with its columns, sorting and selection in both
// directions, and the update hints.
#include "CSumetraFunc3.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

#include "ACAPI.hpp"
#include "CDGDlgCore.h"
#include "CGSUtil.h"
#include "CSumetraFunc3Ids.h"
#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"

using namespace AutoDivisionItem;

namespace {

// The host's header font of the columns without a cell editor.
constexpr short kHeaderFont = 32;
// A colour channel of 1.0 in the list's 16-bit channels.
constexpr double kChannel = 65535.0;
const DGColor kRed{65535, 0, 0};
const DGColor kBlack{0, 0, 0};
const GS::uchar_t* const kChanged = u"有";
const GS::uchar_t* const kUnchanged = u"無";

struct ColumnLayout {
    const char16_t* header;
    short width;
    short justification;
};

// The zone list's columns; the last closes the row and has no title.
constexpr ColumnLayout kColumns[AutoDivisionColumn::Count] = {
    {u"ｿﾞｰﾝ名", 60, DG_IS_LEFT}, {u"記号", 50, DG_IS_LEFT}, {u"番号", 50, DG_IS_LEFT},
    {u"変更", 50, DG_IS_LEFT},   {u"", 0, DG_IS_RIGHT},
};

DGColor ListColor(const API_RGBColor& rgb)
{
    // The cast drops the fraction: 0.5 gives 32767 and 1.0 the full 65535. A channel must lie
    // between 0 and 1, or the product does not fit the unsigned short.
    const auto channel = [](double value) { return static_cast<unsigned short>(value * kChannel); };
    return DGColor{channel(rgb.f_red), channel(rgb.f_green), channel(rgb.f_blue)};
}

// The key by which the column sorts the record; empty for a column that does not sort.
GS::UniString SortKey(CSumetraParam& param, const CAutoAreaParam& record, short column)
{
    // Mark and style turn their stored codes into text, so these columns sort by what their cells
    // show. A style code missing from the table gives the empty key.
    switch (column) {
    case AutoDivisionColumn::Name: return record.GetName();
    case AutoDivisionColumn::Mark: return param.m_marks.GetMarkStr(record.m_mark);
    case AutoDivisionColumn::Style: {
        const CItemType2Table* row = param.m_styles.SearchFromCode(record.m_style);
        return row != nullptr ? row->text : GS::UniString();
    }
    case AutoDivisionColumn::Changed: return record.m_changed ? kChanged : kUnchanged;
    default: return GS::UniString();
    }
}

// The range test relies on the sortable columns having consecutive numbers from Name to Changed.
// The closing column lies outside it.
bool SortsBy(short column) { return column >= AutoDivisionColumn::Name && column <= AutoDivisionColumn::Changed; }

}  // namespace

CSumetraFunc3::CSumetraFunc3(CDGPaletteCore* parent) : CSumetraSubPalette(SumetraIds::AutoDivisionPalette, parent) {}

CSumetraFunc3::~CSumetraFunc3() = default;

CFloorParam* CSumetraFunc3::CurrentFloor() const
{
    // Null without project data as well as for a story without a floor. A non-null floor therefore
    // proves m_param is set, which the filling of the rows relies on when it dereferences it.
    return m_param != nullptr ? m_param->m_floors.Search(CGSUtil::GetActStory()) : nullptr;
}

// The pointer leads into the floor's own list, so it must not be kept across a sort or a release.
// The callers that change the list first copy the record or its guid.
CAutoAreaParam* CSumetraFunc3::RecordOfRow(short dialId, short row) const
{
    CFloorParam* floor = CurrentFloor();
    if (floor == nullptr || row < 1 || row > DGListGetItemCount(dialId, List)) return nullptr;
    // A row holds the index of its area in the floor's list, which the list follows row by row.
    const DGUserData index = DGListGetItemUserData(dialId, List, row);
    // The stored index dates from the last filling. If the floor's list has become shorter since,
    // the row has no record until it is filled again.
    if (index < 0 || index >= static_cast<DGUserData>(floor->m_autoAreas.size())) return nullptr;
    return &floor->m_autoAreas[static_cast<std::size_t>(index)];
}

// ---- Frame -------------------------------------------------------------------------------------------------------

void CSumetraFunc3::DoMsgInit(short dialId)
{
    ReleaseColumns();
    m_columnSet = std::make_unique<CDGListItemParamArray>(dialId, List);
    SetListHeader(dialId);
    UpdateData(dialId, false);
    SetAreaListItem(dialId);
    EnableItem(dialId);
    m_columnSet->SetList(false);
    DGDisableMessage(dialId, DG_ALL_ITEMS, DG_MSG_DRAGDROP, 0);
    UpdateData(dialId, false);
    EnableItem(dialId);
}

short CSumetraFunc3::DoMsgClose(short, short item)
{
    // The positions are stored while the column set still exists; the release on the next line
    // destroys it.
    if (m_columnSet != nullptr) m_columnSet->SaveHeaderPosition(SumetraIds::AutoDivisionPalette);
    ReleaseColumns();
    return item;
}

void CSumetraFunc3::ReleaseColumns()
{
    // The set was given raw pointers to the columns that m_columns owns, so it goes before they
    // do.
    m_columnSet.reset();
    m_columns.clear();
}

bool CSumetraFunc3::UpdateData(short dialId, bool save)
{
    if (!save) EnableItem(dialId);
    return true;
}

void CSumetraFunc3::EnableItem(short dialId)
{
    const bool selected = DGListGetSelCount(dialId, List) > 0;
    // The call names its base class because the one-argument EnableItem of this class hides the
    // base's three-argument one.
    CDGDlgCore::EnableItem(dialId, Back, true);
    CDGDlgCore::EnableItem(dialId, Delete, selected);
    CDGDlgCore::EnableItem(dialId, Update, selected);
}

short CSumetraFunc3::DoMsgClick(short dialId, short item, long long)
{
    int result = NoError;
    switch (item) {
    case Back:
    // Leaves at once, without the enabling and the report that follow the commands.
    case DG_CLOSEBOX: return BackToMainPalette(item);
    case Create: result = DoCreate(dialId); break;
    case Delete: result = DoDelete(dialId); break;
    case Check: result = DoCheck(dialId); break;
    case Update: result = DoUpdate(dialId); break;
    default: break;
    }
    // A command can change the list's selection, so the buttons are set again after each one, also
    // after a cancelled dialog or an error.
    EnableItem(dialId);
    GSWriteReport(result);
    return 0;
}

void CSumetraFunc3::DoMsgChange(short dialId, short item, long long)
{
    if (item == List) ListChangeSelection(dialId);
    EnableItem(dialId);
}

void CSumetraFunc3::DoMsgResize(short dialId, DG::ResizeEventArg* event)
{
    // Only the finished resize counts: the list then grows once by the event's growth.
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) return;
    DGBeginMoveGrowItems(dialId);
    DGGrowItem(dialId, List, event->hGrow, event->vGrow);
    DGEndMoveGrowItems(dialId);
}

void CSumetraFunc3::DoMsgSplitterDrag(short, short, DG::SplitterDragEventArg* event)
{
    // The positions in between are passed over; the member keeps the one from the start or the end
    // of the drag.
    if (event != nullptr && (event->subMessage == DG_SPLITTER_BEGIN || event->subMessage == DG_SPLITTER_END)) {
        m_splitterPosition = event->position;
    }
}

short CSumetraFunc3::DoMsgListHeaderResize(short, short item, DG::ListBoxHeaderEventArg* event)
{
    if (item != List || m_columnSet == nullptr) return 0;
    return m_columnSet->DoMsgListHeaderResize(event);
}

// ---- Zone list ---------------------------------------------------------------------------------------------------

void CSumetraFunc3::SetListHeader(short dialId)
{
    if (m_columnSet == nullptr) return;
    // Both lists are emptied, pointers before their owners, so that a repeated call does not
    // append a second set of columns.
    m_columnSet->columns.clear();
    m_columns.clear();
    for (const ColumnLayout& layout : kColumns) {
        // Each column is a separate heap object, so its address, which the set receives below,
        // stays valid while the vector grows.
        m_columns.push_back(std::make_unique<CDGListItemParamCore>(
            dialId, List, layout.width, reinterpret_cast<const unsigned short*>(layout.header), layout.justification, 0, 0));
        m_columnSet->Add(m_columns.back().get());
    }
    m_columnSet->LoadHeaderPosition(SumetraIds::AutoDivisionPalette);
    m_columnSet->InitializeList(false);
    bool sizable = false;
    bool pushable = false;
    bool draggable = false;
    // The flags are set all three together, so the present ones are read first and only pushable
    // is changed. The header must be pushable for its clicks to reach the sorting.
    DGListGetHeaderFlags(dialId, List, &sizable, &pushable, &draggable);
    DGListSetHeaderFlags(dialId, List, sizable, true, draggable);
    for (short k = 1; k <= AutoDivisionColumn::Count; ++k) DGListSetHeaderItemFont(dialId, List, k, kHeaderFont);
}

void CSumetraFunc3::SetAreaListItem(short dialId)
{
    CFloorParam* floor = CurrentFloor();
    // Rows are added and deleted only at the bottom and the others are rewritten in place: with 5
    // rows and 3 areas, two rows go and rows 1 to 3 get new contents. Without a floor the count is
    // 0, so the list is emptied and the loop below never follows the null pointer.
    const auto count = static_cast<short>(floor != nullptr ? std::min<std::size_t>(floor->m_autoAreas.size(), 32767) : 0);
    while (DGListGetItemCount(dialId, List) > count) DGListDeleteItem(dialId, List, DG_LIST_BOTTOM);
    while (DGListGetItemCount(dialId, List) < count) DGListInsertItem(dialId, List, DG_LIST_BOTTOM);
    for (short row = 1; row <= count; ++row) {
        // Rows count from 1 and areas from 0: row 1 holds index 0. RecordOfRow reads this value
        // back, so it must be renewed with every filling.
        DGListSetItemUserData(dialId, List, row, row - 1);
        SetAreaListItem(dialId, row, floor->m_autoAreas[static_cast<std::size_t>(row - 1)]);
    }
    if (m_columnSet != nullptr) m_columnSet->SetList(false);
}

void CSumetraFunc3::SetAreaListItem(short dialId, short row, const CAutoAreaParam& record)
{
    const DGColor background = ListColor(record.GetColor());
    for (short column = 1; column <= AutoDivisionColumn::Count; ++column) {
        DGListSetTabItemBackgroundColor(dialId, List, row, column, background);
    }
    DGListSetTabItemText(dialId, List, row, AutoDivisionColumn::Name, record.GetName());
    // The texts come from the same function as the sort keys, so the order after a sort agrees
    // with what the cells show.
    DGListSetTabItemText(dialId, List, row, AutoDivisionColumn::Mark, SortKey(*m_param, record, AutoDivisionColumn::Mark));
    DGListSetTabItemText(dialId, List, row, AutoDivisionColumn::Style, SortKey(*m_param, record, AutoDivisionColumn::Style));
    DGListSetTabItemText(dialId, List, row, AutoDivisionColumn::Changed, record.m_changed ? kChanged : kUnchanged);
    DGListSetTabItemColor(dialId, List, row, AutoDivisionColumn::Changed, record.m_changed ? kRed : kBlack);
}

CSelectList CSumetraFunc3::GetSelList(short dialId) const
{
    CSelectList rows;
    const short count = DGListGetSelCount(dialId, List);
    if (count <= 0) return rows;
    std::vector<short> selected(static_cast<std::size_t>(count));
    const short got = DGListGetSelItems(dialId, List, selected.data(), count);
    // Only the rows the host really delivered are taken; the rest of the buffer holds zeros, which
    // are no rows.
    rows.assign(selected.begin(), selected.begin() + got);
    return rows;
}

// The plan's selection is replaced, not extended: everything is deselected first, so a list
// without selected rows leaves nothing selected on the plan.
void CSumetraFunc3::ListChangeSelection(short dialId)
{
    // With a main palette its flag is used, so the palettes share one state; the palette's own
    // flag serves only without it.
    bool& busy = m_busy != nullptr ? *m_busy : m_ownBusy;
    if (busy) return;
    // The flag stays set until the method returns, so a call that arrives in the meantime ends at
    // the check above.
    const CSumetraBusyGuard guard(busy);
    ACAPI_Element_DeselectAll();
    GS::Array<API_Neig> sources;
    for (const int row : GetSelList(dialId)) {
        if (const CAutoAreaParam* record = RecordOfRow(dialId, static_cast<short>(row))) {
            API_Neig neig = {};
            neig.neigID = API_FirstNeigIDOfType(record->m_head.typeID);
            neig.guid = record->m_head.guid;
            sources.Push(neig);
        }
    }
    if (!sources.IsEmpty()) ACAPI_Element_Select(sources, true);
    if (m_columnSet != nullptr) m_columnSet->SetList(false);
}

// Maps each source's guid to its rows, looks up the selected elements there and replaces the
// list's selection only if the rows found differ from it. Selected elements that are no source of
// a listed area are ignored.
void CSumetraFunc3::ElementSelectionChange(short dialId)
{
    API_SelectionInfo info = {};
    GS::Array<API_Neig> neigs;
    // A selection that cannot be read counts as none.
    if (ACAPI_Selection_Get(&info, &neigs, false, true) != NoError) neigs.Clear();
    // A multimap, so that a source shown by more than one row selects all of them.
    std::unordered_multimap<API_Guid, short> rowsOfSource;
    const short rows = DGListGetItemCount(dialId, List);
    for (short row = 1; row <= rows; ++row) {
        if (const CAutoAreaParam* record = RecordOfRow(dialId, row)) rowsOfSource.emplace(record->m_head.guid, row);
    }
    // The set puts the rows in ascending order and drops repeats: sources found on rows 5, 2 and 5
    // give 2, 5. GetSelList is ascending too, so the two can be compared directly.
    std::set<short> rowsFound;
    for (const API_Neig& neig : neigs) {
        API_ElemTypeID type = API_ZombieElemID;
        API_NeigID neigId = neig.neigID;
        if (ACAPI_Goodies(APIAny_NeigIDToElemTypeID, &neigId, &type) != NoError) break;
        const auto [first, last] = rowsOfSource.equal_range(neig.guid);
        for (auto it = first; it != last; ++it) rowsFound.insert(it->second);
    }
    CSelectList collected;
    collected.assign(rowsFound.begin(), rowsFound.end());
    // When the list itself caused the plan's selection, the rows already agree and the exchange
    // between list and plan ends here.
    if (collected == GetSelList(dialId)) return;
    if (m_columnSet != nullptr) m_columnSet->HideItem();
    // Row 0 stands for all rows and deselects them; the loop then adds the found rows one by one.
    DGListSelectItem(dialId, List, 0);
    for (const int row : collected) DGListSelectItem(dialId, List, static_cast<short>(row));
    if (m_columnSet != nullptr) m_columnSet->SetList(false);
    EnableItem(dialId);
}

GSErrCode CSumetraFunc3::SelectionChangeHandler(const API_Neig*)
{
    if (IsOn()) ElementSelectionChange(m_dialId);
    return NoError;
}

bool CSumetraFunc3::DoMsgListHeaderClick(short dialId, short item, DG::ListBoxHeaderEventArg* event)
{
    if (item != List || event == nullptr) return true;
    CheckSortAutoAreaList(dialId, event->itemIndex);
    return true;
}

// Sorts the floor's records themselves, not just the rows, so the order holds for later fillings
// and is saved. The selection is taken down before the sort and restored after the refill.
void CSumetraFunc3::CheckSortAutoAreaList(short dialId, short column)
{
    CFloorParam* floor = CurrentFloor();
    // The selection is remembered by source guid, because the sort gives the row numbers and
    // indices to other records.
    std::vector<API_Guid> selected;
    for (const int row : GetSelList(dialId)) {
        if (const CAutoAreaParam* record = RecordOfRow(dialId, static_cast<short>(row))) {
            selected.push_back(record->m_head.guid);
        }
    }
    if (m_columnSet != nullptr) m_columnSet->HideItem();
    DGListSelectItem(dialId, List, 0);

    const short headers = DGListGetHeaderItemCount(dialId, List);
    const short before = DGListGetHeaderItemArrowType(dialId, List, column);
    // Arrow 1 is ascending and 2 descending. A column without an arrow starts with 1, and further
    // clicks alternate 2, 1, 2. Any other value stays and sorts nothing.
    const short arrow = before == 0 || before == 2 ? 1 : before == 1 ? 2 : before;
    // The other headers lose their arrows, so a column clicked after another one starts ascending
    // again.
    for (short k = 1; k <= headers; ++k) DGListSetHeaderItemArrowType(dialId, List, k, k == column ? arrow : 0);

    if (floor != nullptr && SortsBy(column) && (arrow == 1 || arrow == 2)) {
        // The keys are read once; the exchange sort then moves each record with its key.
        std::vector<std::pair<GS::UniString, CAutoAreaParam>> rows;
        for (const CAutoAreaParam& record : floor->m_autoAreas) rows.emplace_back(SortKey(*m_param, record, column), record);
        // Each position in turn receives the smallest, or for arrow 2 the largest, remaining key.
        // Equal keys may change places: B1, B2, A becomes A, B2, B1, because A is exchanged with
        // the first record.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                const bool exchange = arrow == 1 ? rows[i].first > rows[j].first : rows[i].first < rows[j].first;
                if (exchange) std::swap(rows[i], rows[j]);
            }
        }
        for (std::size_t i = 0; i < rows.size(); ++i) floor->m_autoAreas[i] = std::move(rows[i].second);
    }

    // The rows still show the old order, so they are refilled before the remembered guids are
    // looked up through them.
    SetAreaListItem(dialId);
    const short count = DGListGetItemCount(dialId, List);
    for (short row = 1; row <= count; ++row) {
        const CAutoAreaParam* record = RecordOfRow(dialId, row);
        if (record != nullptr && std::find(selected.begin(), selected.end(), record->m_head.guid) != selected.end()) {
            DGListSelectItem(dialId, List, row);
        }
    }
    EnableItem(dialId);
    if (m_param != nullptr) GSWriteReport(m_param->SaveData());
}

void CSumetraFunc3::RefillWhileBusy(short dialId)
{
    bool& busy = m_busy != nullptr ? *m_busy : m_ownBusy;
    // The guard has to stand before the refill, since it is the refill's own selection messages
    // that must meet the set flag.
    const CSumetraBusyGuard guard(busy);
    SetAreaListItem(dialId);
}

void CSumetraFunc3::ResetList(short dialId)
{
    // The refill reuses rows by position, so a selection left standing would pass to another area:
    // once area 2 is released, row 2 shows the former area 3.
    DGListSelectItem(dialId, List, 0);
    SetAreaListItem(dialId);
    ListChangeSelection(dialId);
}

// ---- Update hints ------------------------------------------------------------------------------------------------

void CSumetraFunc3::OnUpdate(HINT hint)
{
    if (!IsOn()) return;
    switch (hint) {
    case HINT_STORY:
    case HINT_ROUNDING:
    case HINT_FLOORS:
    case HINT_SETTINGS: SetAreaListItem(m_dialId); break;
    case HINT_ELEMENTS: {
        if (CFloorParam* floor = CurrentFloor()) {
            // Copies: a release takes its record out of the floor's list.
            std::vector<CAutoAreaParam> gone;
            for (CAutoAreaParam& record : floor->m_autoAreas) {
                // A deleted source still hands back its data to the host's reader: it counts as having none.
                API_Elem_Head head = record.m_head;
                const bool live = ACAPI_Element_GetHeader(&head) == NoError;
                // The order matters: a source that no longer exists is sorted out before its data
                // is asked for.
                if (!live || !record.IsHaveData(m_param)) gone.push_back(record);
            }
            // The figures are deleted along with the record. Errors are not reported here; a
            // record whose reservation or deletion fails stays in the list, and the next element
            // change tests it again.
            for (const CAutoAreaParam& record : gone) ReleaseArea(record, true);
        }
        // The releases shift the indices of the remaining areas, so the list is refilled only
        // after the last of them.
        SetAreaListItem(m_dialId);
        break;
    }
    default: break;
    }
}
