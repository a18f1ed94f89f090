// Tab pages: a dialog with a tab control drives its CDGDlgTabCore pages as the settings dialog does
// (page ids set before DoMsgInit, messages routed by the page's dialog id, OK asks every page in order).
#include "CDGDlgCore.h"
#include "CDGDlgTabCore.h"
#include "DGFixture.h"

#include <memory>

namespace {

// Both pages use the item numbers 3 and 4, so an item number alone does not tell where a message
// comes from; only the page's dialog id does. The order in pages= fixes which page is number 1 and
// which is number 2.
const char* const dialogs = R"(
dialog 31510 modal 300 200
  item 1 button 200 170 80 22 "OK"
  item 2 button 110 170 80 22 "キャンセル"
  item 7 tab 0 0 300 160 pages=31511,31512
end
dialog 31511 page 300 140
  item 3 check 10 10 100 18 "一"
  item 4 intedit 10 40 60 20 value=1
end
dialog 31512 page 300 140
  item 3 check 10 10 100 18 "二"
  item 4 edit 10 40 100 20 ""
end
)";

class Page : public CDGDlgTabCore {
public:
    explicit Page(short resId) : CDGDlgTabCore(resId) {}

    bool accept = true;
    bool value = false;
    std::vector<std::string> calls;

    // The check box state is copied into value, but item 4 is not enabled or disabled here. That
    // waits until somebody calls SetEnableItem, which the test does by hand.
    void DoMsgChange(short item, long long) override
    {
        calls.push_back("Change " + std::to_string(item));
        if (item == 3) value = DGGetItemValLong(m_dialId, 3) != 0;
    }
    void SetEnableItem() override { EnableItem(4, value); }
    // Saving is only logged, since value already follows the check box through DoMsgChange.
    // Showing writes value into the check box of the page, so the page needs its dialog id by
    // then.
    bool UpdateData(bool save) override
    {
        calls.push_back(save ? "Save" : "Show");
        if (!save) DGSetItemValLong(m_dialId, 3, value ? 1 : 0);
        return accept;
    }
    void DoMsgInit() override
    {
        calls.push_back("Init");
        UpdateData(false);
        SetEnableItem();
    }
    void DoMsgClick(short item, long long) override { calls.push_back("Click " + std::to_string(item)); }
    void DoMsgTrack(short, long long) override {}
    void DoMsgClose() override { calls.push_back("Close"); }
};

// Owns the pages and routes to them by the page's dialog id.
class TabDialog : public CDGDlgCore {
public:
    // The pages are made in the order of the tab control, because DoMsgInit pairs the page at
    // index k with tab page k + 1.
    TabDialog() : CDGDlgCore(31510)
    {
        pages.push_back(std::make_unique<Page>(31511));
        pages.push_back(std::make_unique<Page>(31512));
    }

    std::vector<std::unique_ptr<Page>> pages;

    void DoMsgInit(short dialId) override
    {
        for (std::size_t k = 0; k < pages.size(); ++k) {
            // The id has to be set before the page's DoMsgInit, which writes to its controls
            // through m_dialId. Tab pages count from 1 and the vector from 0, hence k + 1.
            pages[k]->SetDialId(DGTabControlGetTabPageId(dialId, 7, static_cast<short>(k + 1)));
            pages[k]->DoMsgInit();
        }
        UpdateData(dialId, false);
    }
    void DoMsgChange(short dialId, short item, long long data) override
    {
        // A change in the outer dialog, such as switching the tab in item 7, has no owner and is
        // dropped.
        if (Page* page = Owner(dialId)) page->DoMsgChange(item, data);
    }
    short DoMsgClick(short dialId, short item, long long data) override
    {
        // A click inside a page answers 0 whatever its item number, so a page item numbered 1 or 2
        // could not close the whole dialog.
        if (Page* page = Owner(dialId)) {
            page->DoMsgClick(item, data);
            return 0;
        }
        if (item == DG_OK) {
            // The first page that refuses ends the loop, and the answer 0 keeps the dialog open.
            // Pages before it have already been told to save, those after it have not.
            for (const auto& page : pages) {
                if (!page->UpdateData(true)) return 0;
            }
            return DG_OK;
        }
        return item == DG_CANCEL ? DG_CANCEL : 0;
    }
    short DoMsgClose(short, short item) override
    {
        for (const auto& page : pages) page->DoMsgClose();
        return item;
    }

private:
    // Returns null for the outer dialog's own id, which is how the handlers tell their own items
    // from those of a page.
    Page* Owner(short dialId)
    {
        for (const auto& page : pages) {
            if (page->GetDialId() == dialId) return page.get();
        }
        return nullptr;
    }
};

class CDGDlgTabCoreTest : public DGFixture {
protected:
    void SetUp() override
    {
        DGFixture::SetUp();
        ASSERT_TRUE(AddDialogs(dialogs));
    }
};

TEST_F(CDGDlgTabCoreTest, PagesGetTheirIdsAndTheirOwnMessages)
{
    TabDialog dialog;
    // Until the dialog's init hands out the ids a page has none, while its resource id is known
    // from construction.
    EXPECT_EQ(dialog.pages[0]->GetDialId(), 0);
    EXPECT_EQ(dialog.pages[0]->GetResId(), 31511);
    DGTest::ExpectModal(31510, [&](short dialId) {
        Page& first = *dialog.pages[0];
        Page& second = *dialog.pages[1];
        EXPECT_NE(first.GetDialId(), 0);
        EXPECT_NE(first.GetDialId(), second.GetDialId());
        EXPECT_FALSE(DGIsItemEnabled(first.GetDialId(), 4));  // SetEnableItem at init
        DGTest::Click(first.GetDialId(), 3);
        EXPECT_TRUE(first.value);
        // The click set value, but item 4 stays disabled until this call turns value into an
        // enabled state.
        first.SetEnableItem();
        EXPECT_TRUE(DGIsItemEnabled(first.GetDialId(), 4));
        DGTest::SetValue(dialId, 7, 2);  // show the second page
        DGTest::Click(second.GetDialId(), 3);
        EXPECT_TRUE(second.value);
        first.accept = false;
        EXPECT_EQ(DGTest::Click(dialId, DG_OK), 0);  // the first page refuses: the second is not asked
        first.accept = true;
        EXPECT_EQ(DGTest::Click(dialId, DG_OK), DG_OK);
    });
    EXPECT_EQ(dialog.DoModal(), DG_OK);
    // The two Save entries are the refused and the accepted OK. The click on the check box arrives
    // as a change and leaves no Click entry.
    EXPECT_EQ(dialog.pages[0]->calls,
              (std::vector<std::string>{"Init", "Show", "Change 3", "Save", "Save", "Close"}));
    // A single Save here against two on the first page shows that the refused OK did not get this
    // far.
    EXPECT_EQ(dialog.pages[1]->calls, (std::vector<std::string>{"Init", "Show", "Change 3", "Save", "Close"}));
}

}  // namespace
