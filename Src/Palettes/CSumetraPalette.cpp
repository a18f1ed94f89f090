// The main palette: opening with the load of the project data, its display (pop-ups, story name, enabling,
// layout), closing, and the host handlers it installs while it is open.
#include "CSumetraPalette.h"

#include <algorithm>
#include <vector>

#include "ACAPI.hpp"
#include "CDGDlgCore.h"
#include "CGSUtil.h"
#include "CSumetraPaletteIds.h"
#include "HostCallback.h"
#include "GSWriteReport.h"

namespace {

using namespace MainPaletteItem;

// The add-on's layer, chosen or made when the palette opens.
const GS::uchar_t* const kLayerName = u"スメトラ";
const GS::uchar_t* const kNewerRecordText =
    u"このスメトラより新しいバージョンで保存されています。開くことができません";
// The extra height of the palette for the teamwork items.
constexpr short kTeamworkHeight = 28;
// The gap between the two pop-ups, and between the second and the palette's right edge.
constexpr short kPopUpGap = 5;

// The palette whose handlers are installed: the handlers reach it only while it is open.
CSumetraPalette* handlerOwner = nullptr;

CSumetraPalette* OpenHandlerOwner()
{
    return handlerOwner != nullptr && handlerOwner->IsOn() ? handlerOwner : nullptr;
}

}  // namespace

// The host's entry points for the handlers installed while the palette is open.
static GSErrCode ElementEventHandlerProc(const API_NotifyElementType* event)
{
    GuardedCallback("ElementEventHandlerProc", [event]() {
        if (CSumetraPalette* palette = OpenHandlerOwner()) palette->ElementEventHandlerProc(event);
    });
    return NoError;
}

static GSErrCode SelectionChangeHandler(const API_Neig* neig)
{
    GuardedCallback("SelectionChangeHandler", [neig]() {
        if (CSumetraPalette* palette = OpenHandlerOwner()) palette->SelectionChangeHandler(neig);
    });
    return NoError;
}

// The element tables the host passes are not looked at: the floor's state is worked out anew.
static GSErrCode ElementReservationChangeHandler(const GS::HashTable<API_Guid, short>&,
                                                 const GS::HashSet<API_Guid>&, const GS::HashSet<API_Guid>&)
{
    GuardedCallback("ElementReservationChangeHandler", []() {
        if (CSumetraPalette* palette = OpenHandlerOwner()) palette->ElementReservationChangeHandler();
    });
    return NoError;
}

CSumetraPalette::CSumetraPalette() : CDGPaletteCore(SumetraIds::MainPalette) {}

CSumetraPalette::~CSumetraPalette()
{
    if (handlerOwner == this) handlerOwner = nullptr;
}

// ---- Opening and closing ---------------------------------------------------------------------------------------

void CSumetraPalette::OpenPalette()
{
    if (IsOn()) return;
    CEnvParam& env = m_param.m_env;
    env.m_layer = CGSUtil::GSSelectLayer(kLayerName, 0);
    env.m_outputLayer = CGSUtil::GSSelectLayer(kLayerName, 0);
    // A layer left hidden or locked is shown and unlocked again by each placement, which reports what fails.
    static_cast<void>(CGSUtil::ShowAndUnlockLayer(m_param.GetLayer()));

    const int loaded = m_param.LoadData2(false);
    if (loaded < 0) {
        // An unreadable record was reported by the load itself; either way the record stays untouched.
        if (loaded == CSumetraParam::LoadNewerRecord) GSWriteReport(GS::UniString(kNewerRecordText));
        return;
    }
    CmdOpenPalette();
    if (!IsOn()) return;
    SetDialogSize(m_dialId);
    CGSUtil::SetPaletteMenuTexts(SumetraIds::Menu, SumetraIds::MenuItem, SumetraIds::MenuTexts,
                                 SumetraIds::MenuTextOpen);
    InstallHandlers();
    EnableItem(m_dialId);
}

void CSumetraPalette::ClosePalette()
{
    DoPaletteClose();
    m_changes.clear();
    m_changes.Entries().Clear();
    m_param.Clear();
}

void CSumetraPalette::CloseFromMenu()
{
    // The cancel code means there was nothing that may be written (a record the load refused is kept).
    const int err = m_param.SaveData();
    if (err != NoError && err != APIERR_CANCEL) {
        GSWriteReport(err);
        return;
    }
    ClosePalette();
}

void CSumetraPalette::DoMsgInit(short dialId)
{
    short user = 0;
    CGSUtil::IsTeamworkProject(&user);
    m_param.m_teamworkUser = user;
    DGGetItemRect(dialId, Trees, &m_treeLeft, nullptr, &m_treeRight, nullptr);
    SetRoundTypeItem(dialId);
    SetTreeItem(dialId, m_param.m_currentTree);
    SetLayerStatus();
    ShowCurFloor(dialId);
    if (ACAPI_TeamworkControl_HasConnection()) {
        // The check box shows the flag the project data keeps from an earlier opening.
        DGSetItemValLong(dialId, IncludeTable, m_param.m_tableInTeamwork ? 1 : 0);
        RefreshTeamworkState(dialId);
    } else {
        for (const short item : {Reserve, TeamworkText, IncludeTable, TeamworkIcon}) DGHideItem(dialId, item);
    }
}

short CSumetraPalette::DoMsgClose(short, short)
{
    for (const auto& sub : m_subPalettes) {
        if (sub != nullptr && sub->IsOn()) sub->ClosePalette();
    }
    RemoveHandlers();
    CGSUtil::SetPaletteMenuTexts(SumetraIds::Menu, SumetraIds::MenuItem, SumetraIds::MenuTexts,
                                 SumetraIds::MenuTextClosed);
    return 0;
}

void CSumetraPalette::InstallHandlers()
{
    handlerOwner = this;
    // Errors are not reported: a handler that could not be installed never fires.
    if (ACAPI_Notify_CatchNewElement(nullptr, ::ElementEventHandlerProc) == NoError &&
        ACAPI_Notify_InstallElementObserver(::ElementEventHandlerProc) == NoError) {
        ACAPI_Notify_CatchSelectionChange(::SelectionChangeHandler);
    }
    ACAPI_Notify_CatchElementReservationChange(::ElementReservationChangeHandler);
}

void CSumetraPalette::RemoveHandlers()
{
    ACAPI_Notify_CatchNewElement(nullptr, nullptr);
    ACAPI_Notify_InstallElementObserver(nullptr);
    ACAPI_Notify_CatchSelectionChange(nullptr);
    ACAPI_Notify_CatchElementReservationChange(nullptr);
    if (handlerOwner == this) handlerOwner = nullptr;
}

// ---- Display ---------------------------------------------------------------------------------------------------

void CSumetraPalette::SetTreeItem(short dialId, int code)
{
    DGPopUpDeleteItem(dialId, Trees, DG_ALL_ITEMS);
    const std::vector<CAreaTree>& trees = m_param.m_mainTree.m_children;
    const std::vector<CAreaTree>& references = m_param.m_refTree.m_children;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const CAreaObject* root = m_param.GetAreaObject(trees[i].m_code);
        if (root == nullptr) continue;
        // A tree without its reference cannot be shown unchanged.
        const bool changed = i >= references.size() || trees[i].ChangeCheck(references[i]);
        const GS::UniString& name = root->m_names.m_name;
        CDGDlgCore::PopUpInsert(dialId, Trees, changed ? u"*" + name : name, trees[i].m_code);
    }
    DGPopUpSelectItem(dialId, Trees, CDGDlgCore::PopUpSearchIndex(dialId, Trees, code));
}

void CSumetraPalette::SetTreeItem()
{
    if (IsOn()) SetTreeItem(m_dialId, m_param.m_currentTree);
}

void CSumetraPalette::SetRoundTypeItem(short dialId)
{
    const CAreaTree* tree = m_param.GetTree();
    if (tree == nullptr) return;
    DGEnableItem(dialId, RoundSets);
    DGPopUpDeleteItem(dialId, RoundSets, DG_ALL_ITEMS);
    for (const CRoundTypeParam& set : m_param.m_env.m_roundSets) {
        CDGDlgCore::PopUpInsert(dialId, RoundSets, set.name, set.code);
    }
    DGPopUpSelectItem(dialId, RoundSets, CDGDlgCore::PopUpSearchIndex(dialId, RoundSets, tree->m_roundSetCode));
    EnableItem(dialId);
}

void CSumetraPalette::SetLayerStatus()
{
    const short current = m_param.GetLayer();
    std::vector<short> others;
    for (const CAreaTree& tree : m_param.m_mainTree.m_children) {
        const short layer = tree.m_layer != 0 ? tree.m_layer : m_param.m_env.m_layer;
        if (layer != current && std::find(others.begin(), others.end(), layer) == others.end()) {
            others.push_back(layer);
        }
    }
    // Showing the current tree's layer alone is a view: a layer the host does not change keeps its state, and
    // each placement shows and unlocks its layer again and reports what fails.
    for (const short layer : others) static_cast<void>(CGSUtil::SetLayerVisibleStatusNew(layer, false));
    static_cast<void>(CGSUtil::ShowAndUnlockLayer(current));
}

void CSumetraPalette::ShowCurFloor(short dialId)
{
    DGSetItemText(dialId, CurrentStory, CGSUtil::GetFlrName(CGSUtil::GetActStory()));
}

void CSumetraPalette::SetDialogSize(short dialId)
{
    CDGPaletteCore::SetDialogSize(dialId, 0, ACAPI_TeamworkControl_HasConnection() ? kTeamworkHeight : 0);
}

void CSumetraPalette::EnableItem(short dialId)
{
    for (const short item : {Floors, FloorCopy, Output, Settings, TreeCopy, Trees, RoundSets, AutoDivision,
                             AreaFigures, CalculationTree}) {
        DGEnableItem(dialId, item);
    }
    CDGDlgCore::EnableItem(dialId, TreeInsert, !m_param.m_env.m_patterns.empty());
    // The last tree cannot be deleted.
    CDGDlgCore::EnableItem(dialId, TreeDelete, DGPopUpGetItemCount(dialId, Trees) >= 2);
    const bool teamwork = ACAPI_TeamworkControl_HasConnection();
    for (const short item : {TeamworkIcon, TeamworkText, Reserve, IncludeTable}) {
        CDGDlgCore::EnableItem(dialId, item, teamwork);
    }
}

void CSumetraPalette::DoMsgResize(short dialId, DG::ResizeEventArg* event)
{
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) return;
    const GSResModule own = ACAPI_GetOwnResModule();
    short width = 0, height = 0, resourceWidth = 0, resourceHeight = 0;
    DGGetDialogClientSize(own, dialId, DG_CLIENT_CURRENT, &width, &height);
    DGGetDialogClientSize(own, dialId, DG_CLIENT_RESOURCE, &resourceWidth, &resourceHeight);
    short treeLeft = 0, treeRight = 0, setLeft = 0, setRight = 0;
    DGGetItemRect(dialId, Trees, &treeLeft, nullptr, &treeRight, nullptr);
    DGGetItemRect(dialId, RoundSets, &setLeft, nullptr, &setRight, nullptr);
    // Integer division toward zero: the tree pop-up takes half of the widening.
    const auto right = static_cast<short>(m_treeRight + (width - resourceWidth) / 2);
    const auto setBegin = static_cast<short>(right + kPopUpGap);
    const auto setEnd = static_cast<short>(width - kPopUpGap);

    DGBeginMoveGrowItems(dialId);
    DGMoveGrowItem(dialId, Trees, static_cast<short>(m_treeLeft - treeLeft), 0,
                   static_cast<short>((right - m_treeLeft) - (treeRight - treeLeft)), 0);
    DGMoveGrowItem(dialId, RoundSets, static_cast<short>(setBegin - setLeft), 0,
                   static_cast<short>((setEnd - setBegin) - (setRight - setLeft)), 0);
    DGGrowItem(dialId, CurrentStory, event->hGrow, 0);
    DGEndMoveGrowItems(dialId);
}
