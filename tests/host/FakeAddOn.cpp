/*
 * Plays the add-on's part behind the function pointers that FakeAddOn() fills in, with one static
 * FakeState shared by the menu commands, palettes and project events. MenuCommand sends each menu
 * item to its action, and the dialog callbacks answer the host's messages by reading and writing
 * dialog items. Rooms live in the palette object's vector: they are read from module data when the
 * palette opens and written back before a save while it is still open. atLoad has to run before
 * the other entry points' handlers, since it creates the palette object that MenuCommand and
 * ProjectEvent dereference at once.
 */
#include "FakeAddOn.h"

#include "DemoPalette.h"
#include "HostModel.hpp"
#include "ModulData.hpp"
#include "PlatformState.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr short MenuId = 31990;
constexpr short TreePaletteId = 31960;
constexpr short SettingsId = 31970;
// Item numbers inside the tree palette, passed beside the dialog id in the DG calls and compared
// with the item of a drag.
enum TreeItems : short { TreeView = 1, RoomList = 2, Status = 3 };

// What lives between two callbacks. rooms is null until atLoad fills it, treeDialog is 0 while the
// tree palette is closed, and triangles is the number given to the last figure.
struct FakeState {
    std::unique_ptr<CDemoPalette> rooms;
    short treeDialog = 0;
    int triangles = 0;
};

FakeState& State()
{
    // Built at the first call, so it doesn't depend on the order in which static objects of other
    // sources are initialized.
    static FakeState state;
    return state;
}

GS::UniString U(const char* utf8) { return GS::UniString(utf8, CC_UTF8); }

// The rooms as the module data "DEMO" keeps them: one line per room, name, count and kind between tabs.
void StoreRooms()
{
    std::string text;
    for (const DemoRoom& room : State().rooms->rooms) {
        // A room named A with count 2 and kind 1 becomes "A\t2\t1\n". LoadRooms takes everything
        // up to the first tab as the name, so a name must hold no tab itself.
        text += std::string(room.name.ToCStr(CC_UTF8).Get()) + "\t" + std::to_string(room.count) + "\t" +
                std::to_string(room.kind) + "\n";
    }
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(text.size()), 0, 0);
    std::copy(text.begin(), text.end(), *handle);
    API_ModulData data{1, 0x5757, handle};
    ACAPI_ModulData_Store(&data, u"DEMO");
    // The handle was allocated here, so it is released here once the store call has returned.
    BMKillHandle(&handle);
}

void LoadRooms()
{
    std::vector<DemoRoom>& rooms = State().rooms->rooms;
    // Emptied before the lookup, so a project without "DEMO" data ends with no rooms and not with
    // those of the list's last use.
    rooms.clear();
    API_ModulData data{};
    if (ACAPI_ModulData_Get(&data, u"DEMO") != NoError) return;
    // The handle's size gives the length, because the stored text has no terminating zero. The
    // string is a copy, which lets the handle go before parsing.
    std::istringstream in(std::string(*data.dataHdl, static_cast<std::size_t>(BMGetHandleSize(data.dataHdl))));
    BMKillHandle(&data.dataHdl);
    std::string name;
    int count = 0;
    int kind = 0;
    // getline takes the name and eats its tab; the two extractions skip the tab between the
    // numbers. The loop ends at the end of the text or at the first line whose numbers can't be
    // read.
    while (std::getline(in, name, '\t') && in >> count >> kind) {
        // The extraction of kind stops before the line's newline. Without this skip the second
        // room's name would begin with "\n".
        in.ignore();
        rooms.push_back(DemoRoom{U(name.c_str()), count, kind});
    }
}

// ---- The tree palette: a tree of floors and a list of rooms, which may be dropped on a floor or moved. ----

void SetStatus(short dialId, const std::string& text) { DGSetItemText(dialId, Status, U(text.c_str())); }

// Gives the palette fixed contents at DG_MSG_INIT: a building with two floors below it, and three
// list rows. The scenarios name these texts, so a change here changes their expected transcripts.
void FillTreePalette(short dialId)
{
    const Int32 building = DGTreeViewInsertItem(dialId, TreeView, DG_TVI_ROOT, DG_TVI_BOTTOM);
    DGTreeViewSetItemText(dialId, TreeView, building, U("建物 [18.00]"));
    for (const char* floor : {"1階 [10.00]", "2階 [8.00]"}) {
        const Int32 node = DGTreeViewInsertItem(dialId, TreeView, building, DG_TVI_BOTTOM);
        DGTreeViewSetItemText(dialId, TreeView, node, U(floor));
    }
    // Field ranges as begin and end: 0 to 70 and 70 to 120 are visible columns, while 120 to 120
    // has no width. The third field gets no header text either, yet its x, y and z are still set.
    const DGListTabData tabs[3] = {{0, 70, DG_IS_LEFT, 0, false, false},
                                   {70, 120, DG_IS_RIGHT, 0, false, false},
                                   {120, 120, DG_IS_LEFT, 0, false, false}};
    DGListSetTabFieldCount(dialId, RoomList, 3);
    DGListSetTabData(dialId, RoomList, 3, tabs);
    DGListSetHeaderItemCount(dialId, RoomList, 3);
    DGListSetHeaderItemText(dialId, RoomList, 1, U("名前"));
    DGListSetHeaderItemText(dialId, RoomList, 2, U("面積"));
    const char* rows[][3] = {{"A", "4.00", "x"}, {"B", "6.00", "y"}, {"C", "8.00", "z"}};
    for (const auto& row : rows) {
        DGListInsertItem(dialId, RoomList, DG_LIST_BOTTOM);
        // The row was added at the bottom and rows count from 1, so the new count is the new row's
        // index.
        const short at = DGListGetItemCount(dialId, RoomList);
        // Tab fields count from 1 and the array from 0, hence tab - 1.
        for (short tab = 1; tab <= 3; ++tab) DGListSetTabItemText(dialId, RoomList, at, tab, U(row[tab - 1]));
    }
}

std::vector<short> SelectedRows(short dialId)
{
    // Sized from the selection count first, because the next call fills a buffer that the caller
    // provides.
    std::vector<short> rows(static_cast<std::size_t>(DGListGetSelCount(dialId, RoomList)));
    DGListGetSelItems(dialId, RoomList, rows.data(), static_cast<short>(rows.size()));
    return rows;
}

// Handles a finished drop; item is the target and event.sourceItem the source. A drag from the
// tree only writes the status line, rows dropped on the tree become a new child there, and rows
// dropped on the list again only write the status. Because floors don't really move, later drags
// still find them in their old places.
short Drop(short dialId, short item, const DG::DragDropEventArg& event)
{
    if (event.sourceItem == TreeView) {
        // A floor moved within the tree: only told.
        const auto text = [dialId](Int32 node) {
            return std::string(DGTreeViewGetItemText(dialId, TreeView, node).ToCStr(CC_UTF8).Get());
        };
        // The mark tells whether the drop fell above, below or into the target, as in "2階 [8.00] →
        // 1階 [10.00] の上".
        const char* where = event.relativePos == DG_DRAG_INSERT_ABOVE   ? " の上"
                            : event.relativePos == DG_DRAG_INSERT_UNDER ? " の下"
                                                                        : " の中";
        // The dragged item is read from the tree's selection, the target from event.insertPos.
        SetStatus(dialId, text(DGTreeViewGetSelected(dialId, TreeView, DG_TVI_ROOT)) + " → " +
                              text(event.insertPos) + where);
        return 1;
    }
    std::string moved;
    // Joins the first column of the selected rows with commas: rows A and B give "A,B", a single
    // row has no comma.
    for (short row : SelectedRows(dialId)) moved += (moved.empty() ? "" : ",") + std::string(DGListGetTabItemText(dialId, RoomList, row, 1).ToCStr(CC_UTF8).Get());
    if (item == TreeView) {
        // With the tree as target insertPos is a tree item, and it becomes the parent of the new
        // one.
        const Int32 child = DGTreeViewInsertItem(dialId, TreeView, event.insertPos, DG_TVI_BOTTOM);
        DGTreeViewSetItemText(dialId, TreeView, child, U(moved.c_str()));
        SetStatus(dialId, moved + " → " + DGTreeViewGetItemText(dialId, TreeView, event.insertPos).ToCStr(CC_UTF8).Get());
        return 1;
    }
    // With the list as target insertPos is a row number. There is no "into" for a row, so
    // everything but above counts as below.
    const char* where = event.relativePos == DG_DRAG_INSERT_ABOVE ? " の上" : " の下";
    SetStatus(dialId, moved + " → " + std::string(DGListGetTabItemText(dialId, RoomList, static_cast<short>(event.insertPos), 1).ToCStr(CC_UTF8).Get()) + where);
    return 1;
}

short TreeCallback(short message, short dialId, short item, DGUserData, DGMessageData msgData)
{
    switch (message) {
    case DG_MSG_INIT: FillTreePalette(dialId); return 0;
    case DG_MSG_DRAGDROP: {
        // For this message msgData carries the event's address as an integer.
        auto* event = reinterpret_cast<DG::DragDropEventArg*>(msgData);
        // Only the list and the tree may start a drag; 0 refuses it for other items.
        if (event->subMessage == DG_DRAG_STARTING) return item == RoomList || item == TreeView ? 1 : 0;
        if (event->subMessage == DG_DRAG_DROP) return Drop(dialId, item, *event);
        return 0;
    }
    // Forgets the id when the palette is closed, so the next ToggleTreePalette opens it again
    // instead of closing a dialog that is gone.
    case DG_MSG_CLOSE: State().treeDialog = 0; return 0;
    default: return 0;
    }
}

// Opens the palette when treeDialog is 0 and closes it otherwise. ProjectEvent uses it just for
// closing and therefore tests treeDialog first.
void ToggleTreePalette()
{
    FakeState& state = State();
    if (state.treeDialog != 0) {
        DGModelessClose(state.treeDialog);
        state.treeDialog = 0;
        return;
    }
    state.treeDialog = DGModelessInit(ACAPI_GetOwnResModule(), TreePaletteId, ACAPI_GetOwnResModule(), &TreeCallback, 0, 0);
    // DGModelessInit gives 0 when it fails; then nothing is shown and the next toggle tries again.
    if (state.treeDialog != 0) DGShowModelessDialog(state.treeDialog, 0);
}

// ---- The settings dialog: two tab pages; OK writes the settings into the user's folder. ----

short PageOf(short index) { return DGTabControlGetTabPageId(SettingsId, 3, index); }

// Runs the modal settings dialog. The return value decides what happens to it: 0 keeps it open, 1
// or 2 ends it as OK or cancel.
short SettingsCallback(short message, short dialId, short item, DGUserData, DGMessageData)
{
    if (message == DG_MSG_INIT) {
        // Each entry goes to the bottom, so the first becomes entry 1 and the second entry 2, the
        // indexes the text calls use.
        DGPopUpInsertItem(PageOf(2), 1, DG_POPUP_BOTTOM);
        DGPopUpSetItemText(PageOf(2), 1, 1, U("標準"));
        DGPopUpInsertItem(PageOf(2), 1, DG_POPUP_BOTTOM);
        DGPopUpSetItemText(PageOf(2), 1, 2, U("詳細"));
        DGPopUpSelectItem(PageOf(2), 1, 1);
        DGSetItemValLong(PageOf(1), 2, 1);
        return 0;
    }
    // The tab pages have dialog ids of their own, so item 1 or 2 of a page isn't taken for the
    // dialog's OK or cancel button.
    if (message != DG_MSG_CLICK || dialId != SettingsId) return 0;
    if (item == 2) return 2;
    if (item != 1) return 0;
    const GS::UniString memo = DGGetItemText(PageOf(2), 3);
    // Refuses OK without a memo: the alert shows, nothing is written and 0 leaves the dialog open
    // for another try.
    if (memo.IsEmpty()) {
        DGAlert(DG_ALERT_NOTE, U("デモ"), U("メモを入力してください"), GS::UniString(), U("Ok"));
        return 0;
    }
    IO::Location root;
    PlatformGetSpecialLocation(13, &root);
    std::ofstream out(root.ToSystemPath() + "/デモ設定.txt", std::ios::binary);
    // Reads the items of both pages, whichever one is in front. The item of 位置 is a radio button,
    // so any nonzero value writes 左 and zero writes 右.
    out << "表示=" << DGGetItemValLong(PageOf(1), 1) << "\n"
        << "位置=" << (DGGetItemValLong(PageOf(1), 2) != 0 ? "左" : "右") << "\n"
        << "倍率=" << DGGetItemValDouble(PageOf(1), 4) << "\n"
        << "種別=" << DGPopUpGetItemText(PageOf(2), 1, DGPopUpGetSelected(PageOf(2), 1)).ToCStr(CC_UTF8).Get() << "\n"
        << "回数=" << DGGetItemValLong(PageOf(2), 2) << "\n"
        << "メモ=" << memo.ToCStr(CC_UTF8).Get() << "\n";
    return 1;
}

// ---- Triangles drawn by three points, as area figures of the built-in library. ----

Int32 PartIndex(const char* name)
{
    // Library parts count from 1, which leaves 0 free to mean that no part has the name.
    for (Int32 index = 1; index <= HostLibrary::Count(); ++index) {
        if (HostLibrary::Part(index)->name == U(name)) return index;
    }
    return 0;
}

// Replaces the values of every parameter called name with a single one: text if it is given,
// otherwise number, which is ignored beside a text. A name that no parameter has changes nothing.
void SetParam(std::vector<HostLibParam>& params, const char* name, double number, const char* text = nullptr)
{
    for (HostLibParam& param : params) {
        if (param.name != name) continue;
        if (text != nullptr) {
            param.texts.assign(1, U(text));
        } else {
            param.numbers.assign(1, number);
        }
    }
}

// Turns three points into a placed library object: the first point is its position, the line to
// the second its direction and base, the third its apex. For (6,0), (6,4), (0,4) the angle is 90
// degrees, the base 4, dx 4 and the height 6.
void PlaceTriangle(const API_Coord3D (&p)[3])
{
    const double angle = std::atan2(p[1].y - p[0].y, p[1].x - p[0].x);
    const double base = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
    const double ax = p[2].x - p[0].x;
    const double ay = p[2].y - p[0].y;
    // Rotates the apex by -angle into the base's own axes: dx runs along the base, height across
    // it. Height is negative when the apex lies to the right of the direction from the first to
    // the second point.
    const double dx = ax * std::cos(angle) + ay * std::sin(angle);
    const double height = -ax * std::sin(angle) + ay * std::cos(angle);
    API_Element element = {};
    element.header.typeID = API_ObjectID;
    element.header.layer = 1;
    element.header.floorInd = HostProject::CurrentStory();
    element.object.libInd = PartIndex("OrvekSoftwareAreaTriangle");
    element.object.pos = {p[0].x, p[0].y};
    element.object.angle = angle;
    element.object.xRatio = base;
    element.object.yRatio = height;
    HostMemo memo;
    memo.hasParams = true;
    // Starts from a copy of the part's own parameters, so those not set below keep the library's
    // values.
    memo.params = HostLibrary::Part(element.object.libInd)->params;
    // Counted up before use, so the first figure after a load is 1. Scenarios address figures by
    // mark and number, such as ○2.
    const std::string number = std::to_string(++State().triangles);
    SetParam(memo.params, "dx", dx);
    SetParam(memo.params, "area_symbol_fig", 0, "○");
    SetParam(memo.params, "area_symbol_str", 0, number.c_str());
    HostElements::Add(element, memo);
}

// Asks for points, three for each triangle, until an input is ended. A triangle with fewer than
// three points by then is dropped, and ending the input counts as success.
GSErrCode DrawTriangles()
{
    for (;;) {
        API_Coord3D p[3] = {};
        for (API_Coord3D& point : p) {
            API_GetPointType input = {};
            std::strcpy(input.prompt, "点を指定してください");
            if (ACAPI_Interface(APIIo_GetPointID, &input) != NoError) return NoError;
            point = input.pos;
        }
        // One command for each triangle, so every triangle is an undo step of its own.
        ACAPI_CallUndoableCommand(U("デモ[三角形]"), [&] {
            PlaceTriangle(p);
            return NoError;
        });
    }
}

void WriteRooms()
{
    DG::FileDialog dialog(DG::FileDialog::Save);
    dialog.SetTitle(U("書き出し"));
    // A cancelled dialog returns before the stream is opened, so no file is made.
    if (!dialog.Invoke()) return;
    std::ofstream out(dialog.GetSelectedFile(0).ToSystemPath(), std::ios::binary);
    out << "名前,数\n";
    for (const DemoRoom& room : State().rooms->rooms) out << room.name.ToCStr(CC_UTF8).Get() << "," << room.count << "\n";
}

void DeleteAll()
{
    const short answer = DGAlert(DG_ALERT_NOTE, U("デモ"), U("部屋をすべて削除しますか？"), GS::UniString(), U("はい"), U("いいえ"));
    // The first button, はい, is 1; every other answer keeps the rooms.
    if (answer != 1) return;
    State().rooms->rooms.clear();
    // The vector is the data and the list control only its display, which exists while the palette
    // is on.
    if (State().rooms->IsOn()) State().rooms->FillList(State().rooms->GetDialId());
}

GSErrCode MenuCommand(const API_MenuParams* params)
{
    CDemoPalette& rooms = *State().rooms;
    switch (params->menuItemRef.itemIndex) {
    case 1:
        if (rooms.IsOn()) {
            rooms.ClosePalette();
        } else {
            // Comes before OpenPalette, so the palette opens on the rooms stored in the project.
            LoadRooms();
            rooms.OpenPalette();
        }
        return NoError;
    case 2: return DrawTriangles();
    case 3: WriteRooms(); return NoError;
    case 4: DeleteAll(); return NoError;
    case 5: ToggleTreePalette(); return NoError;
    case 6: DGModalDialog(ACAPI_GetOwnResModule(), SettingsId, ACAPI_GetOwnResModule(), &SettingsCallback, 0); return NoError;
    case 7: DGSetItemText(TreePaletteId, Status, U("閉じたパレット")); return NoError;  // a fault: no such dialog is open
    default: return APIERR_BADPARS;
    }
}

// Stores the rooms before a save if their palette is open. When a project is opened, closed or
// newly made, it closes both palettes and empties the rooms, so one project's rooms don't show in
// the next.
GSErrCode ProjectEvent(API_NotifyEventID event, Int32)
{
    CDemoPalette& rooms = *State().rooms;
    if (event == APINotify_PreSave && rooms.IsOn()) StoreRooms();
    if (event == APINotify_New || event == APINotify_Open || event == APINotify_Close) {
        if (rooms.IsOn()) rooms.ClosePalette();
        // The test is needed because the toggle would open a closed palette.
        if (State().treeDialog != 0) ToggleTreePalette();
        rooms.rooms.clear();
    }
    return NoError;
}

}  // namespace

std::filesystem::path FakeAddOnFolder() { return std::filesystem::path(SUMETRA_SOURCE_DIR) / "tests" / "host"; }

// Builds the table of entry points. The lambdas capture nothing; what they share sits in State(),
// so a caller can replace one entry, as a test does with initialize, and keep the others.
AddOnEntryPoints FakeAddOn()
{
    AddOnEntryPoints addOn;
    const std::filesystem::path source(SUMETRA_SOURCE_DIR);
    addOn.resourceFolders = {source / "Src" / "Resources", source / "tests" / "gscommon", FakeAddOnFolder() / "resources"};
    addOn.atLoad = [] {
        // Several runs take place in one process, and the static state outlives each of them.
        // Without this reset the second run's first triangle would not be number 1.
        State() = FakeState();
        State().rooms = std::make_unique<CDemoPalette>();
        // These are static members of the dialog classes, so replacing the palette object doesn't
        // reset them.
        CDGDlgCore::FontName.clear();
        CDGPaletteCore::hiddenByUser = false;
        CDGPaletteCore::hiddenByAC = false;
    };
    addOn.checkEnvironment = [](API_EnvirParams* envir) {
        envir->addOnInfo.name = U("デモ");
        return 1;
    };
    addOn.registerInterface = [] {
        ACAPI_Register_Menu(MenuId, 0, 5, 0);
        HostMenus::SetItemFlags(MenuId, 8, API_MenuItemDisabled);
        return ACAPI_Register_BuiltInLibrary();
    };
    addOn.initialize = [] {
        const GSErrCode err = ACAPI_Install_MenuHandler(MenuId, &MenuCommand);
        // Reports the first failure and doesn't go on to the project events.
        if (err != NoError) return err;
        return ACAPI_Notify_CatchProjectEvent(0x180FFF, &ProjectEvent);
    };
    addOn.freeData = [] {
        // A null handler under the same event mask as in initialize ends the subscription.
        ACAPI_Notify_CatchProjectEvent(0x180FFF, nullptr);
        return NoError;
    };
    return addOn;
}
