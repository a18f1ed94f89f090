// The area-figure palette itself: its opening and closing, the figure list, the selection in both directions,
// the start number of new figures and the update hints.
#include "CSumetraFunc1.h"

#include <unordered_map>

#include "ACAPI.hpp"
#include "APIGuid.hpp"
#include "CDGDlgCore.h"
#include "CGSUtil.h"
#include "CSumetraFunc1Columns.h"
#include "CSumetraFunc1Ids.h"
#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"

using namespace Func1Item;

namespace {

// The host's header font of the columns without a cell editor.
constexpr short kHeaderFont = 32;
// Rows of figures on the layer of new figures, and of figures on any other layer.
constexpr DGColor kOnLayer{0, 0, 0};
constexpr DGColor kOtherLayer{50000, 50000, 50000};

// Only the pointer type changes, nothing is copied; the headers passed in are string literals, so
// they outlive the columns.
const unsigned short* Header(const char16_t* text) { return reinterpret_cast<const unsigned short*>(text); }

}  // namespace

const GS::uchar_t* const CSumetraFunc1::CreateCommand = u"スメトラ[求積図形作成]";
const GS::uchar_t* const CSumetraFunc1::DeleteCommand = u"スメトラ[求積図形削除]";
const GS::uchar_t* const CSumetraFunc1::RenumberCommand = u"スメトラ[ﾘﾅﾝﾊﾞﾘﾝｸﾞ]";
const GS::uchar_t* const CSumetraFunc1::RotateCommand = u"スメトラ[底辺回転]";
const GS::uchar_t* const CSumetraFunc1::LineBreakCommand = u"スメトラ[改行]";
const GS::uchar_t* const CSumetraFunc1::RoundTypeCommand = u"スメトラ[端数処理]";
const GS::uchar_t* const CSumetraFunc1::MarkCommand = u"スメトラ[記号変更]";
const GS::uchar_t* const CSumetraFunc1::StyleCommand = u"スメトラ[番号変更]";
const GS::uchar_t* const CSumetraFunc1::ListOrderCommand = u"スメトラ[求積図形リスト]";
const GS::uchar_t* const CSumetraFunc1::RenumberQuestion = u"リナンバリングします。よろしいですか？";
const GS::uchar_t* const CSumetraFunc1::RenumberOverlap = u"番号が重なります。処理を中止します";

CSumetraFunc1::CSumetraFunc1(CDGPaletteCore* parent) : CSumetraSubPalette(SumetraIds::AreaFigurePalette, parent) {}

CSumetraFunc1::~CSumetraFunc1() = default;

// Returned by reference so that a CSumetraBusyGuard sets the flag itself: the shared one when
// m_busy points to it, otherwise the palette's own.
bool& CSumetraFunc1::Busy() { return m_busy != nullptr ? *m_busy : m_ownBusy; }

// Null also while there is no project data, so callers need a single test for both cases.
CFloorParam* CSumetraFunc1::CurrentFloor() const
{
    return m_param != nullptr ? m_param->m_floors.Search(CGSUtil::GetActStory()) : nullptr;
}

// ---- Opening and closing -------------------------------------------------------------------------------------------

void CSumetraFunc1::DoMsgInit(short dialId)
{
    for (const CRoundTypeTable& row : m_param->m_roundTypes) {
        CDGDlgCore::PopUpInsert(dialId, RoundTypeEditor, row.text, row.code);
    }
    for (const CItemType1Table& row : m_param->m_marks) {
        CDGDlgCore::PopUpInsert(dialId, MarkEditor, row.text, row.code);
        // The undefined mark can be shown in a cell but not chosen for new figures; the numbering
        // styles below follow the same rule.
        if (row.code != CItemType1Table::MARK_UNDEFINED) CDGDlgCore::PopUpInsert(dialId, NewMark, row.text, row.code);
    }
    for (const CItemType2Table& row : m_param->m_styles) {
        CDGDlgCore::PopUpInsert(dialId, StyleEditor, row.text, row.code);
        if (row.code != CItemType2Table::STYLE_UNDEFINED) {
            CDGDlgCore::PopUpInsert(dialId, NewStyle, row.text, row.code);
        }
    }
    for (const CAutoCrTable& row : m_param->m_autoCrModes) {
        // The boolean mode is stored as user data 1 or 0, because pop-up items carry a number.
        CDGDlgCore::PopUpInsert(dialId, AutoCrEditor, row.text, row.code ? 1 : 0);
    }
    // The pop-ups must be filled by now: the stored mark and style are turned into an item index
    // by searching the inserted rows.
    DGPopUpSelectItem(dialId, NewMark, CDGDlgCore::PopUpSearchIndex(dialId, NewMark, m_param->m_newMark));
    DGPopUpSelectItem(dialId, NewStyle, CDGDlgCore::PopUpSearchIndex(dialId, NewStyle, m_param->m_newStyle));
    // Has to precede SetListItem, which returns at once while m_columns is null.
    SetListHeader(dialId);
    SetListItem(dialId);
    // The cell editors stay hidden until a selected row gives them a cell to lie over.
    for (const short editor : {RoundTypeEditor, MarkEditor, StyleEditor, AutoCrEditor}) DGHideItem(dialId, editor);
    DGEnableMessage(dialId, DG_ALL_ITEMS, DG_MSG_DRAGDROP, 0);
    UpdateData(dialId, false);
    ShowNo(dialId);
    EnableItem(dialId);
}

short CSumetraFunc1::DoMsgClose(short, short)
{
    // The header positions are saved while the column array still exists. The array goes before
    // m_columnObjects because it was given raw pointers to those objects.
    if (m_columns != nullptr) m_columns->SaveHeaderPosition(GetResId());
    m_columns.reset();
    m_columnObjects.clear();
    // Drops the palette's hold on the listed figures; from here on FigureOfRow finds none.
    m_rowFigures.clear();
    return 0;
}

bool CSumetraFunc1::UpdateData(short dialId, bool save)
{
    if (!save) {
        RefreshBusy(dialId);
        EnableItem(dialId);
    }
    return true;
}

// Two ranges, because the item between NewStyle and StartNo is left out.
void CSumetraFunc1::EnableItem(short dialId)
{
    for (short item = Back; item <= NewStyle; ++item) DGEnableItem(dialId, item);
    for (short item = StartNo; item <= List; ++item) DGEnableItem(dialId, item);
}

void CSumetraFunc1::DoMsgResize(short dialId, DG::ResizeEventArg* event)
{
    // Only the final message of a resize moves anything, so the list grows once by the whole
    // difference.
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) return;
    DGBeginMoveGrowItems(dialId);
    DGGrowItem(dialId, List, event->hGrow, event->vGrow);
    DGEndMoveGrowItems(dialId);
}

short CSumetraFunc1::DoMsgListHeaderResize(short, short item, DG::ListBoxHeaderEventArg* event)
{
    return item == List && m_columns != nullptr ? m_columns->DoMsgListHeaderResize(event) : 0;
}

// ---- Clicks, changes and hints ----------------------------------------------------------------------------------

short CSumetraFunc1::DoMsgClick(short dialId, short item, long long)
{
    // Done before the command runs, so that at most the clicked creation button stays pressed
    // during its point input.
    ClearPushButton(dialId, item);
    int err = NoError;
    switch (item) {
    case Back:
    // Leaves at once, passing by the report and the item states below, since the palette is being
    // left.
    case DG_CLOSEBOX: return BackToMainPalette(item);
    case Triangle: err = DoCreateTriangle(dialId); break;
    case Rect: err = DoCreateRect(dialId); break;
    case RectSlant: err = DoCreateRectSlant(dialId); break;
    case Trapezoid: err = DoCreateTrapezoid(dialId); break;
    case Circle: err = DoCreateCircle(dialId); break;
    case Ellipse: err = DoCreateEllipse(dialId); break;
    case Arc: err = DoCreateArc(dialId); break;
    case Arc3Point: err = DoCreateArc3Point(dialId); break;
    case ArcCenter: err = DoCreateArcCenter(dialId); break;
    case Rotate: err = DoRotate(dialId); break;
    case LineBreaks: err = DoEditCr(dialId); break;
    case Renumber: err = DoRenumber(dialId); break;
    case Delete: err = DoDelete(dialId); break;
    default: break;
    }
    GSWriteReport(err);
    EnableItem(dialId);
    return 0;
}

void CSumetraFunc1::DoMsgChange(short dialId, short item, long long)
{
    ClearPushButton(dialId, item);
    int err = NoError;
    switch (item) {
    case RoundTypeEditor: err = ChangeRoundType(dialId, CDGDlgCore::PopUpSelectedUserData(dialId, item)); break;
    case MarkEditor:
    case StyleEditor: err = ChangeMarkOrStyle(dialId, item, CDGDlgCore::PopUpSelectedUserData(dialId, item)); break;
    case AutoCrEditor: err = ChangeAutoCr(dialId); break;
    case NewMark:
        m_param->m_newMark = static_cast<CItemType1Table::ITEMTYPE>(CDGDlgCore::PopUpSelectedUserData(dialId, item));
        // Numbers are counted separately for each mark and style, so changing either one gives
        // another start number.
        SetStartNo(dialId);
        break;
    case NewStyle:
        m_param->m_newStyle = static_cast<CItemType2Table::ITEMTYPE>(CDGDlgCore::PopUpSelectedUserData(dialId, item));
        SetStartNo(dialId);
        break;
    case StartNo: ShowNo(dialId); break;
    case List:
        // A selection the palette makes itself is not the user's.
        if (!Busy()) {
            // While the guard lives, a further change message for the list finds Busy() set and
            // does nothing.
            const CSumetraBusyGuard busy(Busy());
            ListChangeSelection(dialId);
            SetList();
        }
        break;
    default: break;
    }
    // Only the cell editors report an error here. The test compares item numbers, so the four
    // editors must keep consecutive IDs from RoundTypeEditor to AutoCrEditor.
    if (item >= RoundTypeEditor && item <= AutoCrEditor) {
        GSWriteReport(err);
        EnableItem(dialId);
    }
}

void CSumetraFunc1::OnUpdate(HINT hint)
{
    const short dialId = GetDialId();
    // Hints can arrive while the palette has no dialog; there is nothing to refresh then.
    if (dialId == 0) return;
    switch (hint) {
    case HINT_STORY:
    case HINT_SETTINGS:
        // Another story or other settings can change the largest number in use, so the start
        // number is worked out anew; the hints below refresh the rows only.
        SetStartNo(dialId);
        SetListItem(dialId);
        break;
    case HINT_ROUNDING:
    case HINT_ELEMENTS:
    case HINT_TREE_INSERTED: SetListItem(dialId); break;
    default: break;
    }
}

// ---- The list ---------------------------------------------------------------------------------------------------

void CSumetraFunc1::SetListHeader(short dialId)
{
    // The old array is replaced before its column objects are destroyed, so it never holds
    // pointers to deleted columns.
    m_columns = std::make_unique<CDGListItemParamArray>(dialId, List);
    m_columnObjects.clear();
    const auto plain = [&](short width, const char16_t* header, short justification) {
        m_columnObjects.push_back(
            std::make_unique<CDGListItemParamCore>(dialId, List, width, Header(header), justification, 0, 0));
    };
    // The order of these insertions fixes the column numbers, counted from 1: the formula, fourth
    // in, is column 4. The Func1Column numbers used by SetListItem have to agree with it.
    m_columnObjects.push_back(std::make_unique<CSumetraFunc1ItemType1>(this, m_param, dialId, List));
    m_columnObjects.push_back(std::make_unique<CSumetraFunc1ItemType2>(this, m_param, dialId, List));
    plain(50, u"記号番号", DG_IS_LEFT);
    plain(200, u"計算式", DG_IS_LEFT);
    plain(80, u"面積", DG_IS_RIGHT);
    m_columnObjects.push_back(std::make_unique<CSumetraFunc1RoundType>(this, m_param, dialId, List));
    plain(80, u"端数処理後面積", DG_IS_RIGHT);
    plain(40, u"自動区画", DG_IS_CENTER);
    m_columnObjects.push_back(std::make_unique<CSumetraFunc1AutoCr>(this, m_param, dialId, List));
    plain(0, u"", DG_IS_RIGHT);
    for (const auto& column : m_columnObjects) m_columns->Add(column.get());
    // Needs all columns added; the stored positions are applied before the list is initialized
    // with them.
    m_columns->LoadHeaderPosition(GetResId());
    m_columns->InitializeList(false);
    bool sizable = false;
    bool pushable = false;
    bool draggable = false;
    // The flags are read first so that only pushable changes, which header clicks for sorting
    // need; sizable and draggable are written back as found.
    DGListGetHeaderFlags(dialId, List, &sizable, &pushable, &draggable);
    DGListSetHeaderFlags(dialId, List, sizable, true, draggable);
    for (std::size_t k = 0; k < m_columnObjects.size(); ++k) {
        if (m_columnObjects[k]->m_editItem <= 0) {
            DGListSetHeaderItemFont(dialId, List, static_cast<short>(k + 1), kHeaderFont);
        }
    }
}

void CSumetraFunc1::SetListItem(short dialId)
{
    if (m_columns == nullptr) return;
    const CFloorParam* floor = CurrentFloor();
    // A copy, so the loops below run over a fixed set of figures even if the floor's own list
    // changes meanwhile.
    const CArea1ObjectArray figures = floor != nullptr ? floor->m_figures : CArea1ObjectArray();
    const auto count = static_cast<short>(figures.size());
    m_columns->SetItemCount(count);
    // A row that no sort index names stays without a figure.
    for (short row = 1; row <= count; ++row) DGListSetItemUserData(dialId, List, row, 0);
    // Cleared only after the rows' user data is zeroed, so no row keeps a key of the previous
    // listing.
    m_rowFigures.clear();
    for (const CArea1ObjectPtr& figure : figures) {
        const int row = figure->m_sortIndex + 1;
        // With three figures, sort indices 0 to 2 give rows 1 to 3; an index of -1 or 3 falls
        // outside and is passed over. If two figures share an index, the later one takes the row.
        if (row < 1 || row > count) continue;
        const auto data = reinterpret_cast<DGUserData>(figure.get());
        DGListSetItemUserData(dialId, List, static_cast<short>(row), data);
        m_rowFigures[data] = figure;
    }
    // A second pass, because the column objects are told only the row number, not the figure:
    // every row must have its user data and map entry before cells are written.
    for (const CArea1ObjectPtr& figure : figures) {
        const int row = figure->m_sortIndex + 1;
        if (row >= 1 && row <= count) SetListItem(dialId, static_cast<short>(row), figure.get());
    }
    // Row 0 stands for all rows here.
    DGListSelectItem(dialId, List, 0);
    ShowDefaultRoundType(dialId);
}

void CSumetraFunc1::SetListItem(short dialId, short row, CArea1Object* figure)
{
    if (figure == nullptr || row < 1 || row > DGListGetItemCount(dialId, List)) return;
    DGListSetItemColor(dialId, List, row, figure->m_object.head.layer == m_param->GetLayer() ? kOnLayer : kOtherLayer);
    // Columns with a cell editor write their own cell through Func; the remaining cells are
    // written as text below.
    for (std::size_t k = 0; k < m_columnObjects.size(); ++k) {
        if (m_columnObjects[k]->m_editItem > 0) m_columnObjects[k]->Func(row, static_cast<short>(k + 1), true);
    }
    const auto text = [&](short column, const GS::UniString& cell) { DGListSetTabItemText(dialId, List, row, column, cell); };
    text(Func1Column::MarkNo, figure->GetMarkStr(m_param) + figure->GetItemNoStr(m_param));
    text(Func1Column::Formula, figure->GetEquation(m_param, false, m_param->m_env.m_figureList.colW2));
    text(Func1Column::Area, figure->GetOrgAreaStr(m_param));
    text(Func1Column::RoundArea, figure->GetRoundAreaStr(m_param));
    // Stays empty when the story has no floor or no automatic area record carries the figure's
    // source GUID.
    GS::UniString autoArea;
    if (CFloorParam* floor = CurrentFloor()) {
        const API_Guid source = GSGuid2APIGuid(figure->m_autoArea.m_guid);
        if (const CAutoAreaParam* record = floor->m_autoAreas.Search(&source)) autoArea = record->GetName();
    }
    text(Func1Column::AutoArea, autoArea);
}

CArea1ObjectPtr CSumetraFunc1::FigureOfRow(short dialId, short row) const
{
    if (row < 1 || row > DGListGetItemCount(dialId, List)) return nullptr;
    // The user data serves only as a key and is never dereferenced as a pointer. A row without a
    // figure holds 0, which is never a key, so it yields null.
    const auto found = m_rowFigures.find(DGListGetItemUserData(dialId, List, row));
    return found != m_rowFigures.end() ? found->second : nullptr;
}

void CSumetraFunc1::RefreshBusy(short dialId)
{
    // Refilling the list deselects its rows. Under the busy flag a change message caused by that
    // is ignored, so the plan's selection is not cleared along with it.
    const CSumetraBusyGuard busy(Busy());
    SetListItem(dialId);
}

void CSumetraFunc1::SetList()
{
    if (m_columns != nullptr) m_columns->SetList(false);
}

CSelectList CSumetraFunc1::GetSelList(short dialId) const
{
    CSelectList selected;
    const short count = DGListGetSelCount(dialId, List);
    if (count <= 0) return selected;
    std::vector<short> rows(static_cast<std::size_t>(count));
    const short got = DGListGetSelItems(dialId, List, rows.data(), count);
    // Only the rows the host actually returned are taken, which may be fewer than the count asked
    // for.
    for (short i = 0; i < got; ++i) selected.push_back(rows[static_cast<std::size_t>(i)]);
    return selected;
}

CArea1ObjectPtrArray CSumetraFunc1::GetSelection(short dialId) const
{
    CArea1ObjectPtrArray figures;
    for (const int row : GetSelList(dialId)) {
        if (CArea1ObjectPtr figure = FigureOfRow(dialId, static_cast<short>(row))) figures.push_back(figure);
    }
    return figures;
}

CArea1ObjectPtrArray CSumetraFunc1::RowFigures(short dialId) const
{
    CArea1ObjectPtrArray figures;
    const short rows = DGListGetItemCount(dialId, List);
    for (short row = 1; row <= rows; ++row) {
        if (CArea1ObjectPtr figure = FigureOfRow(dialId, row)) figures.push_back(figure);
    }
    return figures;
}

GS::Array<API_Guid> CSumetraFunc1::ObjectsOf(const CArea1ObjectPtrArray& figures)
{
    GS::Array<API_Guid> guids;
    for (const CArea1ObjectPtr& figure : figures) {
        // A figure without a placed object has the null GUID, which names no element for the host
        // to work on.
        if (figure->m_object.head.guid != APINULLGuid) guids.Push(figure->m_object.head.guid);
    }
    return guids;
}

// ---- Start number and texts ---------------------------------------------------------------------------------------

void CSumetraFunc1::ShowNo(short dialId)
{
    // The item shows numbers from 1 while figures count from 0: an entry of 5 is formatted as
    // number 4.
    const auto number = static_cast<int>(DGGetItemValLong(dialId, StartNo) - 1);
    DGSetItemText(dialId, StartNoText,
                  GS::UniString(u"( ") + CItemType2TableArray::GetItemNoStr(m_param->m_newStyle, number) +
                      GS::UniString(u" )"));
}

void CSumetraFunc1::ShowDefaultRoundType(short dialId)
{
    const CRoundTypeItem* rule = m_param->GetArea1DefaultRoundType();
    DGSetItemText(dialId, DefaultRound, rule != nullptr ? m_param->GetDefaultStr(*rule) : GS::UniString());
}

void CSumetraFunc1::SetStartNo(short dialId)
{
    const CFloorParam* floor = CurrentFloor();
    const int largest = floor != nullptr ? floor->m_figures.GetMaxItemNo(m_param, m_param->m_newMark, m_param->m_newStyle)
                                         : -1;
    // The largest number counts from 0 and the item from 1, so one step converts and one moves on:
    // largest 4 gives 6. Without a floor, -1 gives 1.
    DGSetItemValLong(dialId, StartNo, largest + 2);
    ShowNo(dialId);
}

// ---- Selection in both directions -----------------------------------------------------------------------------------

int CSumetraFunc1::ListChangeSelection(short dialId)
{
    // The old selection goes first, so the plan ends up with the selected rows' objects only; with
    // no row selected it stays empty.
    if (const GSErrCode err = ACAPI_Element_DeselectAll()) return err;
    const CArea1ObjectPtrArray figures = GetSelection(dialId);
    if (GetSelList(dialId).empty()) return NoError;
    GS::Array<API_Neig> neigs;
    for (const CArea1ObjectPtr& figure : figures) {
        API_Neig neig = {};
        // The GUID alone identifies the element; the other fields stay zero.
        neig.guid = figure->m_object.head.guid;
        neigs.Push(neig);
    }
    return ACAPI_Element_Select(neigs, true);
}

GSErrCode CSumetraFunc1::SelectionChangeHandler(const API_Neig*)
{
    if (GetDialId() != 0) ElementSelectionChange(GetDialId());
    return NoError;
}

void CSumetraFunc1::ElementSelectionChange(short dialId)
{
    // The editors lie over the row selected so far, so they are hidden before the selection
    // changes; SetList at the end places them again.
    if (m_columns != nullptr) m_columns->HideItem();
    API_SelectionInfo info = {};
    GS::Array<API_Neig> neigs;
    const GSErrCode err = ACAPI_Selection_Get(&info, &neigs, false, true, 0);
    std::vector<short> rows;
    // On an error, as when nothing is selected in the plan, rows stays empty and the list ends up
    // with no row selected.
    if (err == NoError) {
        // Indexes the rows by object once, instead of searching the whole list for every selected
        // element. A multimap, so that rows sharing one GUID are all selected.
        std::unordered_multimap<API_Guid, short> rowsOfObject;
        const short count = DGListGetItemCount(dialId, List);
        rowsOfObject.reserve(static_cast<std::size_t>(count));
        for (short row = 1; row <= count; ++row) {
            if (const CArea1ObjectPtr figure = FigureOfRow(dialId, row)) {
                rowsOfObject.emplace(figure->m_object.head.guid, row);
            }
        }
        for (const API_Neig& neig : neigs) {
            API_ElemTypeID type = API_ZombieElemID;
            API_NeigID neigId = neig.neigID;
            // An element whose neig ID the host cannot convert ends the search; rows found before
            // it are still selected.
            if (ACAPI_Goodies(APIAny_NeigIDToElemTypeID, &neigId, &type) != NoError) break;
            const auto [first, last] = rowsOfObject.equal_range(neig.guid);
            for (auto found = first; found != last; ++found) rows.push_back(found->second);
        }
    }
    // Cleared first, because each call below adds a row to the selection instead of replacing it.
    DGListSelectItem(dialId, List, 0);
    for (const short row : rows) DGListSelectItem(dialId, List, row);
    SetList();
}
