// Test fixture of the settings dialog: the project data, fonts of the host, and the dialog run over the
// project's settings as the main palette hands them in. Scripts play the user's part on the pages.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "CDlgEnvironment.h"
#include "CSumetraParam.h"
#include "DGFixture.h"
#include "HostAttributes.hpp"
#include "UniStringPrint.h"

class SettingsDialogTest : public DGFixture {
protected:
    void SetUp() override
    {
        DGFixture::SetUp();
        gothic = HostAttributes::Add(API_FontID, u"ＭＳ ゴシック 日本語");
        mincho = HostAttributes::Add(API_FontID, u"ＭＳ 明朝");
    }

    // Makes the dialog over the project's settings in use, its stored copy and path, and runs it with the
    // script, which gets the dialog's id; the dialog's end code.
    short Run(const std::function<void(short dialId)>& script)
    {
        dialog = std::make_unique<CDlgEnvironment>(&param);
        dialog->m_env = param.m_env;
        dialog->m_envLoaded = param.m_envLoaded;
        dialog->m_path = param.m_envPath;
        dialog->m_patternsAtOpening = param.m_env.m_patterns;
        DGTest::ExpectModal(CDlgEnvironment::ResId, script);
        return dialog->DoModal();
    }

    // Shows tab page n (from 1) as the user picks its tab; the page's dialog id.
    static short ShowPage(short dialId, short tab)
    {
        DGTest::SetValue(dialId, CDlgEnvironment::ItemTabs, tab);
        return DGTabControlGetTabPageId(dialId, CDlgEnvironment::ItemTabs, tab);
    }

    // The text of the pop-up's chosen entry; empty when none is chosen.
    static GS::UniString Chosen(short dialId, short item)
    {
        const short entry = DGPopUpGetSelected(dialId, item);
        return entry < 1 ? GS::UniString() : DGPopUpGetItemText(dialId, item, entry);
    }

    // Chooses the entry with the text as the user does; a missing entry fails the test.
    static void Choose(short dialId, short item, const GS::UniString& text)
    {
        for (short entry = 1; entry <= DGPopUpGetItemCount(dialId, item); ++entry) {
            if (DGPopUpGetItemText(dialId, item, entry) == text) {
                DGTest::SetValue(dialId, item, entry);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.ToCStr(CC_UTF8).ToString() << " in item " << item;
    }

    static std::vector<GS::UniString> Texts(short dialId, short item)
    {
        std::vector<GS::UniString> texts;
        for (short entry = 1; entry <= DGPopUpGetItemCount(dialId, item); ++entry) {
            texts.push_back(DGPopUpGetItemText(dialId, item, entry));
        }
        return texts;
    }

    static GS::UniString Custom(short dialId) { return DGGetItemText(dialId, CDlgEnvironment::ItemCustom); }

    CSumetraParam param;
    std::unique_ptr<CDlgEnvironment> dialog;
    short gothic = 0;
    short mincho = 0;
};
