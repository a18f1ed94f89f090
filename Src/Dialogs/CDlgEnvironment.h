#pragma once

#include <memory>
#include <vector>

#include "CDGDlgCore.h"
#include "CDGDlgTabCore.h"
#include "CEnvParam.h"
#include "CSumetraParamArray.h"

class CSumetraParam;

// Dialog 32500, the settings (環境設定): eight tab pages over one working copy of the user's settings, the path
// of the settings file they came from, the mark "カスタム" while the working copy differs from the settings as
// loaded from that file, and the import and export of whole settings files.
//
// The caller sets the working copy, the loaded copy, the path and the patterns at opening before DoModal; after
// OK it takes the loaded copy and the path back and compares the working copy (and its patterns) with what it
// handed in. The pages write every change into the working copy as it is made.
class CDlgEnvironment : public CDGDlgCore {
public:
    enum { ResId = 32500, ItemImport = 3, ItemExport = 4, ItemPath = 5, ItemCustom = 6, ItemTabs = 7 };
    static constexpr int PageCount = 8;

    explicit CDlgEnvironment(CSumetraParam* param);
    ~CDlgEnvironment() override;

    bool UpdateData(short, bool) override { return true; }
    short DoMsgClick(short dialId, short item, long long msgData) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    void DoMsgTrack(short dialId, short item, long long msgData) override;
    void DoMsgInit(short dialId) override;
    short DoMsgClose(short, short item) override { return item; }
    void DoMsgResize(short dialId, DG::ResizeEventArg* event) override;
    short DoMsgDragDrop(short dialId, short item, DG::DragDropEventArg* event) override;

    // Shows the path and, while the working copy differs from the loaded copy, "カスタム".
    void ShowPathname();
    // Reads a settings file chosen by the user into the working copy; a file that cannot be read whole is
    // refused and changes nothing.
    void DoImport();
    // Writes the working copy to a settings file chosen by the user.
    void DoExport();
    // The file dialog of settings files; true when the user chose a file, whose path is then in the path.
    static bool DoBrowse(bool open, GS::UniString& path);

    // The page that owns the dialog id; null for the dialog's own items.
    CDGDlgTabCore* PageOf(short dialId) const;
    CDGDlgTabCore* Page(int index) const { return m_pages[static_cast<std::size_t>(index)].get(); }

    CEnvParam m_env;
    CEnvParam m_envLoaded;
    GS::UniString m_path;
    CSumetraParamArray m_patternsAtOpening;

private:
    std::vector<std::unique_ptr<CDGDlgTabCore>> m_pages;
    [[maybe_unused]] CSumetraParam* m_param;
};
