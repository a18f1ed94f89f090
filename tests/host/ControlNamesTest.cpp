// The names files of palettes and dialogs.
#include "ControlNames.h"
#include "HostCommand.h"

#include <gtest/gtest.h>

namespace {

// Reads the real names folder, so renaming or renumbering these entries there breaks this test.
TEST(ControlNamesTest, TheShippedNamesFilesRead)
{
    ControlNames names;
    std::string error;
    ASSERT_TRUE(names.LoadFolder(DefaultNamesFolder(), &error)) << error;
    const DialogNames* main = names.Find(DialogNames::Kind::Palette, "メイン");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->resId, 32400);
    EXPECT_EQ(main->Item("計算ツリー"), 12);
    EXPECT_EQ(main->NameOf(17), "建物面積表を含める");
    // The resource number written as text finds the very same object as the name does. The kind
    // has to match as well: the palette's name gives null when a dialog is asked for.
    EXPECT_EQ(names.Find(DialogNames::Kind::Palette, "32400"), main);
    EXPECT_EQ(names.Find(DialogNames::Kind::Dialog, "メイン"), nullptr);
}

TEST(ControlNamesTest, ItemsGroupsAndRowKeys)
{
    ControlNames names;
    std::string error;
    // A # starts a comment at the beginning of a line or after blanks, yet the one inside {#3}
    // must survive as part of the row key.
    ASSERT_TRUE(names.LoadText("# 計算ツリー\n"
                               "palette 32409 計算ツリー   # the tree palette\n"
                               "item 1 戻る\n"
                               "group 表示 9 自動分割区画リスト 10 面積リスト 11 詳細リスト\n"
                               "rows 35 {名前}({#3})  # name and floor\n",
                               "32409.names", &error))
        << error;
    const DialogNames* tree = names.ByResource(32409);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->kind, DialogNames::Kind::Palette);
    ASSERT_NE(tree->Group("表示"), nullptr);
    EXPECT_EQ(tree->GroupOf(10), tree->Group("表示"));
    // Members keep the order of the line and pair a name with its item number, so index 2 is the
    // third pair, 11 and 詳細リスト.
    EXPECT_EQ(tree->Group("表示")->members[2], (std::pair<std::string, short>("詳細リスト", 11)));
    EXPECT_EQ(tree->rowKeys.at(35), "{名前}({#3})");
    EXPECT_EQ(names.Names(DialogNames::Kind::Palette), std::vector<std::string>{"計算ツリー"});
}

// An item declared as last has no number in the file. It is stored under the marker LastItem, both
// as an item and as a row key.
TEST(ControlNamesTest, TheLastItemIsTheOneAppendedLast)
{
    ControlNames names;
    std::string error;
    ASSERT_TRUE(names.LoadText("dialog 32534 出力\nitem 4 CSV\nitem last 出力リスト\nrows last {名前}\n", "o.names",
                               &error))
        << error;
    const DialogNames* output = names.ByResource(32534);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->Item("出力リスト"), DialogNames::LastItem);
    // Named by whatever number it has when the dialog shows.
    EXPECT_EQ(output->NameOf(12, 12), "出力リスト");
    // The second argument is the number the last item has at the moment. With 12, item 12 takes
    // the name declared as last, while 11 has none and gives an empty text.
    EXPECT_EQ(output->NameOf(11, 12), "");
    EXPECT_EQ(output->NameOf(4, 12), "CSV");
    EXPECT_EQ(output->rowKeys.at(DialogNames::LastItem), "{名前}");
    EXPECT_FALSE(names.LoadText("dialog 32535 x\nitem later y\n", "x.names", &error));
    EXPECT_EQ(error, "x.names:2: expected `item NUMBER|last NAME`");
}

struct NamesError {
    const char* text;
    const char* error;
};

TEST(ControlNamesTest, FaultsAreRefusedWithTheirLine)
{
    // Each text holds one fault, and the message must name the line it stands on. Names and
    // numbers must both be unique within a dialog, and a group's members share the numbers of the
    // plain items, as the case with item 5 shows.
    const NamesError cases[] = {
        {"item 1 OK\n", "x.names:1: expected `palette|dialog|page RESID NAME` first"},
        {"dialog 0 名前\n", "x.names:1: expected `palette|dialog|page RESID NAME` first"},
        {"window 32506 名前\n", "x.names:1: expected `palette|dialog|page RESID NAME` first"},
        {"dialog 32506 名前\nitem 1 OK\nitem 2 OK\n", "x.names:3: the name OK is given twice"},
        {"dialog 32506 名前\nitem 1 OK\nitem 1 キャンセル\n", "x.names:3: item 1 is named twice"},
        {"dialog 32506 名前\ngroup 種類 5\n", "x.names:2: expected `group NAME ITEM MEMBER …`"},
        {"dialog 32506 名前\nitem 5 a\ngroup 種類 5 b 6 c\n", "x.names:3: item 5 is named twice"},
        {"dialog 32506 名前\nrows 4 名前\n", "x.names:2: the key names no column; expected {HEADER}"},
        {"dialog 32506 名前\nlist 4 名前\n", "x.names:2: unknown line \"list\"; expected item, group or rows"},
        {"# nothing\n", "x.names:1: the file names no palette, dialog or page"},
    };
    for (const NamesError& c : cases) {
        // A fresh object for each case, because resources and names read earlier would count as
        // already taken.
        ControlNames names;
        std::string error;
        EXPECT_FALSE(names.LoadText(c.text, "x.names", &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    ControlNames names;
    std::string error;
    ASSERT_TRUE(names.LoadText("dialog 32506 名前\n", "a.names", &error));
    // Resource numbers are shared by all kinds, so a page cannot reuse the number of a dialog,
    // even under another name.
    EXPECT_FALSE(names.LoadText("page 32506 別名\n", "b.names", &error));
    EXPECT_EQ(error, "b.names:1: resource 32506 is named in a.names too");
    // Here the number 32507 is free, but the name already belongs to a dialog. Both messages quote
    // the file that came first.
    EXPECT_FALSE(names.LoadText("dialog 32507 名前\n", "c.names", &error));
    EXPECT_EQ(error, "c.names:1: the name 名前 is given in a.names too");
}

}  // namespace
