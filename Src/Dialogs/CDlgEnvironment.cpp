/*
 * Runs the settings dialog over m_env, whose members are handed by address to the tab pages when
 * the dialog is constructed. Messages arrive with a dialog id, which PageOf matches to a page;
 * what no page owns is handled by the dialog itself. After clicks and changes the "カスタム" mark is
 * worked out anew by comparing m_env with m_envLoaded. An import replaces the contents of m_env in
 * place, so the pages must then be told to show their values again.
 */
#include "CDlgEnvironment.h"

#include "CDlgEnvironmentTab1.h"
#include "CDlgEnvironmentTab12.h"
#include "CDlgEnvironmentTab2.h"
#include "CDlgEnvironmentTab3.h"
#include "CDlgEnvironmentTab5.h"
#include "CDlgEnvironmentTab8.h"
#include "CDlgEnvironmentTab9.h"
#include "CDlgEnvironmentTabTree.h"
#include "CFileArchive.h"
#include "DialogFileBrowse.h"
#include "GSWriteReport.h"

namespace {

const CFileBrowseKind kSettingsFile = {u"スメトラ設定　ｲﾝﾎﾟｰﾄ", u"スメトラ設定　ｴｸｽﾎﾟｰﾄ", "dat",
                                       u"スメトラ設定ﾌｧｲﾙ (*.dat)"};

// Whether the file is a settings file of a version the reader refuses, which the reader reports itself.
bool HasRefusedVersion(const GS::UniString& path)
{
    // The file is opened a second time just to look at its version. One that cannot be opened
    // gives false, which leaves the report of that failure to DoImport.
    CFileArchive ar(path);
    if (ar.Open() != CFileArchive::ERROR_NONE || ar.GetError() != CFileArchive::ERROR_NONE) return false;
    return ar.GetVersion() < CEnvParam::OldestFileVersion || ar.GetVersion() > CEnvParam::FileVersion;
}

} // namespace

CDlgEnvironment::CDlgEnvironment(CSumetraParam* param) : CDGDlgCore(ResId), m_param(param)
{
    // The order of these calls must match the order of the tabs, because DoMsgInit pairs pages and
    // tabs by position. The addresses stay good for the pages' whole life: m_env is declared
    // before m_pages, so it is built earlier and destroyed later.
    m_pages.push_back(std::make_unique<CDlgEnvironmentTab1>(CDlgEnvironmentTab1::ResId, param, &m_env.m_roundSets));
    m_pages.push_back(std::make_unique<CDlgEnvironmentTab2>(CDlgEnvironmentTab2::ResId, param, &m_env));
    m_pages.push_back(
        std::make_unique<CDlgEnvironmentTabTree>(CDlgEnvironmentTabTree::ResId, param, &m_env.m_patterns));
    m_pages.push_back(
        std::make_unique<CDlgEnvironmentTab8>(CDlgEnvironmentTab8::ResId, param, &m_env.m_common, &m_env));
    m_pages.push_back(std::make_unique<CDlgEnvironmentTab9>(CDlgEnvironmentTab9::ResId, &m_env.m_figureList,
                                                            &m_env.m_elementList, &m_env.m_subtotalList,
                                                            &m_env.m_floorSheetList));
    m_pages.push_back(std::make_unique<CDlgEnvironmentTab12>(CDlgEnvironmentTab12::ResId, &m_env.m_totalArea));
    m_pages.push_back(std::make_unique<CDlgEnvironmentTab3>(CDlgEnvironmentTab3::ResId, &m_env.m_triangle,
                                                            &m_env.m_rect, &m_env.m_trapezoid));
    m_pages.push_back(std::make_unique<CDlgEnvironmentTab5>(CDlgEnvironmentTab5::ResId, &m_env.m_arc,
                                                            &m_env.m_circle, &m_env.m_ellipse));
}

CDlgEnvironment::~CDlgEnvironment() = default;

CDGDlgTabCore* CDlgEnvironment::PageOf(short dialId) const
{
    for (const auto& page : m_pages) {
        // A page whose id is still 0 matches nothing, not even a dialId of 0.
        if (page->GetDialId() != 0 && page->GetDialId() == dialId) return page.get();
    }
    return nullptr;
}

void CDlgEnvironment::DoMsgInit(short dialId)
{
    m_dialId = dialId;
    short index = 0;
    for (const auto& page : m_pages) {
        // Tab positions count from 1, hence the increment before use: the first page gets tab 1
        // and the last tab 8. The id must be set before the page's DoMsgInit, which receives none
        // as an argument.
        page->SetDialId(DGTabControlGetTabPageId(dialId, ItemTabs, ++index));
        page->DoMsgInit();
    }
    UpdateData(dialId, false);
    ShowPathname();
}

void CDlgEnvironment::ShowPathname()
{
    // Uses the stored m_dialId, since callers may be handling a message that carries a page's id
    // instead of the dialog's.
    SetItemText(m_dialId, ItemPath, m_path);
    SetItemText(m_dialId, ItemCustom, m_env != m_envLoaded ? GS::UniString(u"カスタム") : GS::UniString());
}

short CDlgEnvironment::DoMsgClick(short dialId, short item, long long msgData)
{
    // Pages are tried first because item numbers are only meaningful within one dialog id: a page
    // item with the same number as DG_OK must not reach the switch below. Returning 0 keeps the
    // dialog open.
    if (CDGDlgTabCore* page = PageOf(dialId)) {
        page->DoMsgClick(item, msgData);
        ShowPathname();
        return 0;
    }
    switch (item) {
    case DG_OK:
        // Every page has written its changes already; a page that refuses keeps the dialog open.
        for (const auto& page : m_pages) {
            if (!page->UpdateData(true)) return 0;
        }
        return DG_OK;
    case DG_CANCEL: return DG_CANCEL;
    case ItemImport:
        DoImport();
        // Runs after a cancelled file choice too, where it merely shows the unchanged values
        // again.
        for (const auto& page : m_pages) page->UpdateData(false);
        ShowPathname();
        return 0;
    case ItemExport: DoExport(); return 0;
    default: return 0;
    }
}

void CDlgEnvironment::DoMsgChange(short dialId, short item, long long msgData)
{
    if (CDGDlgTabCore* page = PageOf(dialId)) page->DoMsgChange(item, msgData);
    ShowPathname();
}

void CDlgEnvironment::DoMsgTrack(short dialId, short item, long long msgData)
{
    if (CDGDlgTabCore* page = PageOf(dialId)) page->DoMsgTrack(item, msgData);
}

short CDlgEnvironment::DoMsgDragDrop(short dialId, short item, DG::DragDropEventArg* event)
{
    CDGDlgTabCore* page = PageOf(dialId);
    return page != nullptr ? page->DoMsgDragDrop(item, event) : 0;
}

void CDlgEnvironment::DoMsgResize(short dialId, DG::ResizeEventArg* event)
{
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) return;
    if (CDGDlgTabCore* page = PageOf(dialId)) {
        page->DoMsgResize(event);
        return;
    }
    // For a growth of 40 by 25, OK and Cancel move by 40 and 25, the tab control grows by as much,
    // the path moves down 25 and widens by 40, and the remaining items only move down 25.
    const short h = event->hGrow;
    const short v = event->vGrow;
    DGBeginMoveGrowItems(dialId);
    DGMoveItem(dialId, DG_OK, h, v);
    DGMoveItem(dialId, DG_CANCEL, h, v);
    DGGrowItem(dialId, ItemTabs, h, v);
    DGMoveGrowItem(dialId, ItemPath, 0, v, h, 0);
    for (const short item : {ItemCustom, ItemImport, ItemExport}) DGMoveItem(dialId, item, 0, v);
    DGEndMoveGrowItems(dialId);
}

bool CDlgEnvironment::DoBrowse(bool open, GS::UniString& path) { return DoBrowseFile(kSettingsFile, open, path); }

void CDlgEnvironment::DoImport()
{
    GS::UniString path;
    if (!DoBrowse(true, path)) return;
    if (m_env.LoadData(path)) {
        m_path = path;
        // With both copies equal again, the ShowPathname call below clears the mark.
        m_envLoaded = m_env;
    } else if (!HasRefusedVersion(path)) {
        // The reader tells of a refused version itself; any other failure is told here. The working copy, the
        // loaded copy and the path stay as they were.
        GSWriteReport(path + GS::UniString(u"が読み込めません"));
    }
    ShowPathname();
}

void CDlgEnvironment::DoExport()
{
    // An export changes neither m_path nor m_envLoaded, so a modified working copy keeps its mark
    // after being written.
    GS::UniString path;
    if (!DoBrowse(false, path)) return;
    // SaveData tells the user of a file it could not write; the settings in the dialog stay as they are.
    static_cast<void>(m_env.SaveData(path));
}
