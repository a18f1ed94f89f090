// Dialog resource files: the layout text format, its refusals and lifetime.
#include "DGFixture.h"
#include "DGResources.hpp"

#include <fstream>

namespace {

class DGResourcesTest : public DGFixture {};

// The raw string passes backslashes through unchanged, so the parser receives \" and \n as two
// characters each and has to decode them, as the check of item 7 shows. Dialog 30001 names the
// pages 30002 and 30003 before either is defined, so a page reference may point forward in the
// text.
const char* const goodText = R"(# a comment
dialog 30001 modal 300 120 grow=3 min=200,100 title="名前の編集"
  item 1 button 200 90 80 22 "OK"
  item 2 button 110 90 80 22 "キャンセル" disabled
  item 3 radio 10 10 100 18 "A" group=1 value=1
  item 4 intedit 10 40 60 20 value=5 min=0 max=10 font=2
  item 5 list 10 60 200 100 rowheight=21 header=20 multi
  item 6 tab 0 0 300 80 pages=30002,30003
  item 7 text 5 5 50 14 "say \"hi\"\n" hidden
end

dialog 30002 page 280 60
  item 1 check 5 5 80 18 "x"
end
dialog 30003 page 280 60
end
)";

TEST_F(DGResourcesTest, ReadsDialogsItemsAndOptions)
{
    ASSERT_TRUE(AddDialogs(goodText));
    const DGResources::DialogResource* dialog = DGResources::Find(30001);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->kind, DGResources::DialogKind::Modal);
    EXPECT_EQ(dialog->width, 300);
    EXPECT_EQ(dialog->height, 120);
    EXPECT_EQ(dialog->growType, 3);
    EXPECT_EQ(dialog->minWidth, 200);
    EXPECT_EQ(dialog->minHeight, 100);
    EXPECT_EQ(dialog->title, GS::UniString(u"名前の編集"));
    // Asserted rather than expected, because the lookups below go up to items[6] and would run
    // past a shorter list. Items keep the order of the text, so here item n sits at index n - 1.
    ASSERT_EQ(dialog->items.size(), 7u);
    const auto& cancel = dialog->items[1];
    EXPECT_EQ(cancel.kind, DG_ITM_BUTTON);
    EXPECT_EQ(cancel.text, GS::UniString(u"キャンセル"));
    EXPECT_TRUE(cancel.disabled);
    const auto& edit = dialog->items[3];
    EXPECT_EQ(edit.kind, DG_ITM_INTEDIT);
    EXPECT_EQ(edit.value, 5.0);
    EXPECT_TRUE(edit.hasMin && edit.hasMax);
    EXPECT_EQ(edit.maxValue, 10.0);
    EXPECT_EQ(edit.font, 2);
    const auto& list = dialog->items[4];
    EXPECT_EQ(list.kind, DG_ITM_LISTBOX);
    EXPECT_EQ(list.rowHeight, 21);
    EXPECT_EQ(list.headerHeight, 20);
    EXPECT_TRUE(list.multiSelect);
    EXPECT_EQ(dialog->items[5].pages, (std::vector<short>{30002, 30003}));
    EXPECT_EQ(dialog->items[6].text, GS::UniString(u"say \"hi\"\n"));
    EXPECT_TRUE(dialog->items[6].hidden);
    EXPECT_EQ(DGResources::Find(30002)->kind, DGResources::DialogKind::Page);
}

// The reason is a fragment that the fault must contain, not its full wording, so the rest of the
// message can change without touching the cases.
struct BadText {
    const char* text;
    const char* reason;
};

class DGResourcesRefusalTest : public DGFixture, public ::testing::WithParamInterface<BadText> {};

// One bad line has to spoil the complete text. In the last case the first dialog 30010 is already
// closed by its own end when the second appears, and still 30010 must not exist afterwards.
// Exactly one fault is reported, holding the name given to AddResources followed by a colon, and
// the reason.
TEST_P(DGResourcesRefusalTest, RefusesTheWholeTextWithTheLine)
{
    EXPECT_FALSE(DGTest::AddResources(GetParam().text, "bad.dialogs"));
    EXPECT_FALSE(DGTest::HasResource(30010));
    const auto faults = DGTest::TakeFaults();
    // The checks below read faults[0], so an empty list has to end the test here.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("bad.dialogs:"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find(GetParam().reason), std::string::npos) << faults[0];
}

// The cases can share the id 30010 because a refused text defines nothing; a text wrongly accepted
// would show up in the HasResource check.
INSTANTIATE_TEST_SUITE_P(
    Cases, DGResourcesRefusalTest,
    ::testing::Values(BadText{"dialog 30010 modal 10 10\nitem 1 knob 0 0 1 1\nend\n", "unknown item kind"},
                      BadText{"dialog 30010 modal 10 10\nitem 1 button 0 0 1 1\nitem 1 button 0 0 1 1\nend\n",
                              "given twice"},
                      BadText{"dialog 30010 modal 10 10\nitem 1 button 0 0 1 1\n", "has no end"},
                      BadText{"item 1 button 0 0 1 1\n", "item outside a dialog"},
                      BadText{"dialog 30010 modal 10 10\nitem 0 button 0 0 1 1\nend\n", "bad item number"},
                      BadText{"dialog 30010 modal 10 10\nitem 1 button 0 0 1 1 \"open\nend\n", "unterminated"},
                      BadText{"dialog 30010 modal 10 10\nitem 1 button 0 0 1 1 color=3\nend\n", "unknown item option"},
                      BadText{"dialog 30010 modal 10 10\nitem 1 tab 0 0 1 1\nend\n", "pages="},
                      BadText{"dialog 30010 window 10 10\nend\n", "dialog kind"},
                      BadText{"dialog 30010 modal 99999 10\nend\n", "bad dialog size"},
                      BadText{"dialog 30010 modal 10 10\nitem 1 button 0 0 1 1 \"a\" \"b\"\nend\n", "two texts"},
                      BadText{"dialog 30010 modal 10 10\ndialog 30011 modal 1 1\nend\nend\n", "dialog inside"},
                      BadText{"dialog 30010 modal 10 10\nend\ndialog 30010 modal 10 10\nend\n", "given twice"}));

// The text has one icon before the dialog and one after it, so icon lines may stand on either side
// of a dialog block. Inside a block they are refused, which one of the bad texts further down
// covers.
TEST_F(DGResourcesTest, IconsAreNamedOnceAndIconItemsShowOnlyThoseThatExist)
{
    ASSERT_TRUE(AddDialogs("icon 30030 \"開\"\ndialog 30031 palette 50 50\n  item 1 icon 0 0 20 20 icon=30030\n"
                           "  item 2 button 0 20 20 20 \"x\"\nend\nicon 30032 \"閉\"\n"));
    EXPECT_EQ(DGResources::IconName(30032), GS::UniString(u"閉"));
    EXPECT_FALSE(DGResources::IconName(30033).has_value());
    const short id = DGModelessInit(0, 30031, 0, nullptr, 0, 0);
    ASSERT_NE(id, 0);
    EXPECT_EQ(DGGetItemIcon(id, 1), 30030);
    DGSetItemIcon(id, 1, 30032);
    EXPECT_EQ(DGGetItemIcon(id, 1), 30032);
    // Two different refusals, one fault each: 30033 names no icon, and item 2 is a button rather
    // than an icon item. Item 1 must keep 30032 from the last valid call.
    DGSetItemIcon(id, 1, 30033);
    DGSetItemIcon(id, 2, 30030);
    EXPECT_EQ(DGTest::TakeFaults().size(), 2u);
    EXPECT_EQ(DGGetItemIcon(id, 1), 30032);
    DGModelessClose(id);

    // Taking the faults empties the list, so each round expects exactly one. Most texts reuse
    // 30034, which works because a refused text leaves no icon behind, even when its first line
    // was good. The last text clashes with 30030, added at the start of the test.
    for (const char* bad : {"icon 30034 \"a\"\nicon 30034 \"b\"\n", "icon 30034\n", "icon 30034 \"\"\n",
                            "icon x \"a\"\n", "dialog 30035 modal 10 10\nicon 30034 \"a\"\nend\n",
                            "icon 30030 \"again\"\n"}) {
        EXPECT_FALSE(DGTest::AddResources(bad)) << bad;
        EXPECT_EQ(DGTest::TakeFaults().size(), 1u) << bad;
    }
    EXPECT_FALSE(DGResources::IconName(30034).has_value());
    // The icons a test adds end with the reset.
    PlatformReset();
    EXPECT_FALSE(DGResources::IconName(30030).has_value());
}

TEST_F(DGResourcesTest, AResourceIdIsDefinedOnce)
{
    ASSERT_TRUE(AddDialogs("dialog 30010 modal 10 10\nend\n"));
    EXPECT_FALSE(DGTest::AddResources("dialog 30010 modal 20 20\nend\n"));
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
    // Width 10 shows that the refused second definition did not overwrite the first, which had
    // asked for 10 where the second asks for 20.
    EXPECT_EQ(DGResources::Find(30010)->width, 10);
}

TEST_F(DGResourcesTest, TestResourcesEndWithTheResetFolderResourcesStay)
{
    const auto folder = TempFolder() / "res";
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the folder is read. Dialog 30020 outlives PlatformReset, so other tests in the
    // same process should not define that id.
    std::ofstream(folder / "a.dialogs") << "dialog 30020 palette 100 50\nitem 1 button 0 0 10 10 \"x\"\nend\n";
    std::ofstream(folder / "ignored.txt") << "not a resource";
    ASSERT_TRUE(DGTest::LoadResourceFolder(folder));
    ASSERT_TRUE(DGTest::LoadResourceFolder(folder));  // a file is read once
    ASSERT_TRUE(AddDialogs("dialog 30021 modal 10 10\nend\n"));
    PlatformReset();
    EXPECT_TRUE(DGTest::HasResource(30020));
    EXPECT_FALSE(DGTest::HasResource(30021));
}

}  // namespace
