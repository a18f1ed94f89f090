// The calculation-pattern page of the settings dialog: whole patterns added, copied, deleted, exported and
// imported, and the items of a pattern inserted, copied, deleted, edited and moved by drag and drop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CDlgCreateTreeItem.h"
#include "CDlgEditArea4.h"
#include "CDlgEditName.h"
#include "CDlgEnvironmentTabTree.h"
#include "FileBytes.h"
#include "SettingsDialogFixture.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;
using Tab = CDlgEnvironmentTabTree;

// ShowPage counts pages from 1, whereas dialog->Page counts from 0: the same page is Page(2)
// further down.
constexpr short kTab = 3;

// Creates the folder object only. It has no place in the tree until Insert2 is called with the
// same code. Mark and style are those the page gives to a folder it creates itself.
void AddFolder(CSumetraParam& pattern, int code, const UniString& name)
{
    CAreaNameArray names;
    names.m_name = name;
    pattern.m_area4.push_back(CArea4Object(&pattern, names, code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                           CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1));
}

// Elements are kept in m_area2 and folders in m_area4, but both draw their codes from one
// sequence, so a code must not be used in both lists.
void AddElement(CSumetraParam& pattern, int code, const UniString& name)
{
    CAreaNameArray names;
    names.m_name = name;
    pattern.m_area2.push_back(CArea2Object(&pattern, names, code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                           CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                                           CItemType2Table::STYLE_NUMBER, -1, -1));
}

// A pattern as the settings keep one: root folder 1 and top folder 2 named after it; under the top the
// element 3 住戸 (total rule 四捨五入 3, floor rule 切り上げ 1) and the folder 4 共用部 holding the element 5 廊下.
CSumetraParam MakePattern(const UniString& name)
{
    CSumetraParam pattern;
    AddFolder(pattern, 1, name);
    AddFolder(pattern, 2, name);
    AddElement(pattern, 3, u"住戸");
    AddFolder(pattern, 4, u"共用部");
    AddElement(pattern, 5, u"廊下");
    // The counter holds the highest code in use. With 5 here, the next item made on the page gets
    // 6; a lower value would hand out a code that is already taken.
    pattern.m_itemCounter = 5;
    const CRoundTypeItem rule(RT::ROUND_DOWN, 2);
    // Insert2 takes the parent's code, the item's code, the total rule and the floor rule. Code 0
    // stands for the main tree itself, and an element is entered with its code negated, so -3
    // refers to element 3 in m_area2. Parents are inserted before their children.
    pattern.m_mainTree.Insert2(0, 1, rule, rule);
    pattern.m_mainTree.Insert2(1, 2, rule, rule);
    pattern.m_mainTree.Insert2(2, -3, CRoundTypeItem(RT::ROUND_HALFUP, 3), CRoundTypeItem(RT::ROUND_UP, 1));
    pattern.m_mainTree.Insert2(2, 4, rule, rule);
    pattern.m_mainTree.Insert2(4, -5, rule, rule);
    return pattern;
}

// The same pattern as its text file holds it, built by hand from the file's layout: per line the name (Shift_JIS),
// the item code, the parent's item code and the kind (1 an element of list type 1, 2 a folder; not on the root
// line), then the total rule's type and digits and the floor rule's type and digits.
std::vector<unsigned char> PatternText(const UniString& name)
{
    // The expected bytes are compared with the file as a whole, so the names have to be in the
    // file's encoding, not in UTF-8.
    const std::string n = name.ToCStr(CC_ShiftJIS).ToString();
    const auto sjis = [](const char16_t* text) { return UniString(text).ToCStr(CC_ShiftJIS).ToString(); };
    // Rule types appear as 1 for 四捨五入, 2 for 切り捨て and 3 for 切り上げ. The line of 住戸 thus reads: code
    // 3, parent 2, element 1, total rule 1 with 3 digits, floor rule 3 with 1 digit. Elements have
    // positive codes here, as the kind column tells them from folders.
    const std::string text = n + "\t1\t2\t2\t2\t2\n" + n + "\t2\t1\t2\t2\t2\t2\t2\n" + sjis(u"住戸") +
                             "\t3\t2\t1\t1\t3\t3\t1\n" + sjis(u"共用部") + "\t4\t2\t2\t2\t2\t2\t2\n" + sjis(u"廊下") +
                             "\t5\t4\t1\t2\t2\t2\t2\n";
    return std::vector<unsigned char>(text.begin(), text.end());
}

// The tests start with one pattern in the settings and work through the page. TreeLines shows what
// the user sees, while Pattern and PatternNames read the stored patterns, during the run or after
// it. ItemOf and Select find tree items by name, so a test does not depend on item numbers.
class CDlgEnvironmentTabTreeTest : public SettingsDialogTest {
protected:
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        param.m_env.m_patterns.push_back(MakePattern(u"共同住宅"));
        // The loaded copy is taken after the pattern is added. Otherwise the settings would differ
        // from it from the start, and カスタム would not prove that an edit was noticed.
        param.m_envLoaded = param.m_env;
    }

    // The tree view's items, indented two blanks per level.
    static std::vector<UniString> TreeLines(short page)
    {
        // The walk starts at the first child of the view's root, which is the pattern's top item
        // at depth 0. 廊下, two levels down, gets four blanks.
        std::vector<UniString> lines;
        Walk(page, DGTreeViewGetItem(page, Tab::ItemTree, DG_TVI_ROOT, DG_TVG_CHILD), 0,
             [&](Int32 item, int depth) {
                 lines.push_back(UniString(std::u16string(static_cast<std::size_t>(2 * depth), u' ')) +
                                 DGTreeViewGetItemText(page, Tab::ItemTree, item));
             });
        return lines;
    }

    // The tree item whose text begins with the name and "  [".
    static Int32 ItemOf(short page, const UniString& name)
    {
        // The two blanks and the bracket keep 共同住宅 from matching 共同住宅B. The walk does not stop at
        // a match, so among items of the same name the last one is returned. If there is none, the
        // expectation fails and DG_TVI_NONE is returned.
        Int32 found = DG_TVI_NONE;
        Walk(page, DGTreeViewGetItem(page, Tab::ItemTree, DG_TVI_ROOT, DG_TVG_CHILD), 0, [&](Int32 item, int) {
            if (DGTreeViewGetItemText(page, Tab::ItemTree, item).BeginsWith(name + UniString(u"  ["))) found = item;
        });
        EXPECT_NE(found, DG_TVI_NONE) << name.ToCStr(CC_UTF8).ToString();
        return found;
    }

    static void Select(short page, const std::vector<UniString>& names)
    {
        // All names are looked up first and then selected in one call, as several items must be
        // selected together.
        std::vector<Int32> items;
        for (const UniString& name : names) items.push_back(ItemOf(page, name));
        DGTest::SelectTreeItems(page, Tab::ItemTree, items);
    }

    // Visits an item before its children and the children before the next sibling, which is the
    // order on the screen. DG_TVI_NONE ends a row of siblings and also stands for a missing child,
    // so a leaf needs no special case. The visitor must not change the tree, since the child and
    // the sibling are fetched after it returns.
    template <class Visit>
    static void Walk(short page, Int32 item, int depth, const Visit& visit)
    {
        for (; item != DG_TVI_NONE; item = DGTreeViewGetItem(page, Tab::ItemTree, item, DG_TVG_NEXT)) {
            visit(item, depth);
            Walk(page, DGTreeViewGetItem(page, Tab::ItemTree, item, DG_TVG_CHILD), depth + 1, visit);
        }
    }

    static void AnswerName(const UniString& expectedShown, const UniString& typed)
    {
        // The handler runs at a later click, when the strings behind the reference parameters may
        // be gone. Capturing by value copies them.
        DGTest::ExpectModal(CDlgEditName::ResId, [=](short name) {
            EXPECT_EQ(DGGetItemText(name, CDlgEditName::ItemName), expectedShown);
            DGTest::Type(name, CDlgEditName::ItemName, typed);
            DGTest::Click(name, DG_OK);
        });
    }

    // A pattern's name is that of its root folder, which the tree view does not show. The top item
    // below it has a name of its own, so this list and the first line of TreeLines can differ.
    std::vector<UniString> PatternNames() const
    {
        std::vector<UniString> names;
        for (CSumetraParam& pattern : dialog->m_env.m_patterns) {
            // A pattern with an empty main tree has no first child to read, so it is reported as
            // (none), as is one whose root has no object.
            const CAreaObject* folder = pattern.m_mainTree.m_children.empty()
                                            ? nullptr
                                            : pattern.GetAreaObject(pattern.m_mainTree.m_children[0].m_code);
            names.push_back(folder != nullptr ? folder->m_names.m_name : UniString(u"(none)"));
        }
        return names;
    }

    // The index counts from 0, so the entry shown second in the pop-up is Pattern(1).
    CSumetraParam& Pattern(std::size_t index) { return dialog->m_env.m_patterns[index]; }

    std::filesystem::path TempFile() const
    {
        // Copying a pattern writes this file and reads it back. The tests look at its bytes or
        // block it by putting a folder in its place.
        return SettingsRoot() / "ORVEK Software" / "ArchiCAD25" / "スメトラ" / "temptree";
    }
};

// The brackets hold the floor rule first, then the total rule. Each starts with the decimal place
// that is rounded, one more than the digits kept: 2上1 rounds up at the second place and leaves 1
// digit, 4入3 rounds half up at the fourth and leaves 3. The root folder is not listed.
const std::vector<UniString> kShownTree = {u"共同住宅  [3捨2/3捨2]", u"  住戸  [2上1/4入3]",
                                           u"  共用部  [3捨2/3捨2]", u"    廊下  [3捨2/3捨2]"};

TEST_F(CDlgEnvironmentTabTreeTest, ShowsTheChosenPatternFromItsTopItem)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        EXPECT_EQ(Texts(page, Tab::ItemPattern), std::vector<UniString>{u"共同住宅"});
        EXPECT_EQ(TreeLines(page), kShownTree);
        // The icon tells the two kinds of item apart: one number for folders, another for
        // elements.
        EXPECT_EQ(DGTreeViewGetItemIcon(page, Tab::ItemTree, ItemOf(page, u"共用部"), DG_TVIT_NORMAL), 32422);
        EXPECT_EQ(DGTreeViewGetItemIcon(page, Tab::ItemTree, ItemOf(page, u"住戸"), DG_TVIT_NORMAL), 32420);
        // One pattern: it cannot be deleted, not even by a direct call.
        EXPECT_FALSE(DGIsItemEnabled(page, Tab::ItemTreeDelete));
        // The method itself has to refuse, returning 0, because a disabled button does not stop a
        // call from code.
        EXPECT_EQ(dynamic_cast<Tab*>(dialog->Page(2))->DoTreeDelete(), 0);
        EXPECT_EQ(dialog->m_env.m_patterns.size(), 1u);
        // Drops are asked for on every item of the page.
        bool dragDrop = false;
        // The messages are listed as pairs of item and message. The pair has to be registered for
        // DG_ALL_ITEMS, not for the tree view alone.
        for (const auto& [item, message] : DGTest::EnabledMessages(page)) {
            dragDrop = dragDrop || (item == DG_ALL_ITEMS && message == DG_MSG_DRAGDROP);
        }
        EXPECT_TRUE(dragDrop);
        DGTest::Click(dialId, DG_CANCEL);
    });
}

TEST_F(CDlgEnvironmentTabTreeTest, EnableRulesFollowTheListAndTheSelection)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        // Gives one character per button, 1 for enabled, in the order of the heading below. A
        // failed comparison then shows the whole state at once.
        const auto enabled = [page] {
            std::string state;
            for (const short item : {Tab::ItemTreeAdd, Tab::ItemTreeCopy, Tab::ItemTreeDelete, Tab::ItemSave,
                                     Tab::ItemLoad, Tab::ItemInsert, Tab::ItemCopy, Tab::ItemDelete, Tab::ItemEdit}) {
                state += DGIsItemEnabled(page, item) ? '1' : '0';
            }
            return state;
        };
        //                     add copy del save load ins icopy idel edit
        EXPECT_EQ(enabled(), "110110000");
        Select(page, {u"共同住宅"}); // the top item: a folder, but neither copied nor deleted
        EXPECT_EQ(enabled(), "110111001");
        Select(page, {u"共用部"});
        EXPECT_EQ(enabled(), "110111111");
        Select(page, {u"住戸"}); // an element takes no items
        EXPECT_EQ(enabled(), "110110011");
        Select(page, {u"住戸", u"廊下"});
        // With two items selected only editing is left: inserting, copying and deleting work on a
        // single item.
        EXPECT_EQ(enabled(), "110110001");
        AnswerName(UniString(), u"事務所");
        DGTest::Click(page, Tab::ItemTreeAdd);
        // The second pattern makes deleting possible. The new pattern is now shown with no item
        // selected, so the item buttons are off again.
        EXPECT_EQ(enabled(), "111110000");
        DGTest::Click(dialId, DG_CANCEL);
    });
}

TEST_F(CDlgEnvironmentTabTreeTest, AddingAPatternMakesItsRootAndTopFoldersAndChoosesIt)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        DGTest::ExpectModal(CDlgEditName::ResId, [](short name) {
            DGTest::Type(name, CDlgEditName::ItemName, u"共同住宅");
            // The name is taken, so the first OK brings an alert and leaves the dialog open. The
            // same handler then enters a free name.
            DGTest::ExpectAlert(u"この名前は既に使用されています。");
            DGTest::Click(name, DG_OK);
            DGTest::Type(name, CDlgEditName::ItemName, u"事務所");
            DGTest::Click(name, DG_OK);
        });
        DGTest::Click(page, Tab::ItemTreeAdd);
        EXPECT_EQ(Texts(page, Tab::ItemPattern), (std::vector<UniString>{u"共同住宅", u"事務所"}));
        EXPECT_EQ(Chosen(page, Tab::ItemPattern), UniString(u"事務所"));
        EXPECT_EQ(TreeLines(page), std::vector<UniString>{u"事務所  [3捨2/3捨2]"});
        EXPECT_EQ(Custom(dialId), UniString(u"カスタム"));
        DGTest::Click(dialId, DG_OK);
    });
    CSumetraParam& added = Pattern(1);
    // The root and the top folder used up codes 1 and 2, so the first item inserted by the user
    // will get 3.
    EXPECT_EQ(added.m_itemCounter, 2);
    ASSERT_EQ(added.m_mainTree.m_children.size(), 1u);
    // The main tree holds the root, and the root holds the top item. The two levels are needed
    // because the root carries the pattern's name and the top item is what the view shows.
    const CAreaTree& root = added.m_mainTree.m_children[0];
    EXPECT_EQ(root.m_code, 1);
    ASSERT_EQ(root.m_children.size(), 1u);
    EXPECT_EQ(root.m_children[0].m_code, 2);
    EXPECT_EQ(root.m_children[0].m_totalRule, CRoundTypeItem(RT::ROUND_DOWN, 2));
    EXPECT_EQ(root.m_children[0].m_floorRule, CRoundTypeItem(RT::ROUND_DOWN, 2));
    // Both folders start with the name typed in the dialog. They can drift apart later, when the
    // top item is edited.
    for (const CArea4Object& folder : added.m_area4) {
        EXPECT_EQ(folder.m_names.m_name, UniString(u"事務所"));
        EXPECT_EQ(folder.m_mark, CItemType1Table::MARK_NONE);
        EXPECT_EQ(folder.m_style, CItemType2Table::STYLE_ROMAN);
        EXPECT_EQ(folder.m_listType, CArea2ListTypeTable::LISTTYPE_FORMULA);
    }
    // The comparison is with the patterns as they were when the dialog opened, so one pattern more
    // counts as a change.
    EXPECT_TRUE(dialog->m_env.m_patterns.IsTreeChanged(dialog->m_patternsAtOpening));
}

TEST_F(CDlgEnvironmentTabTreeTest, CopyingAPatternGoesThroughThePatternFileAndTakesANewName)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        // The dialog proposes the name of the source, which has to be changed because it is
        // already in the list.
        AnswerName(u"共同住宅", u"共同住宅B");
        DGTest::Click(page, Tab::ItemTreeCopy);
        EXPECT_EQ(Texts(page, Tab::ItemPattern), (std::vector<UniString>{u"共同住宅", u"共同住宅B"}));
        EXPECT_EQ(Chosen(page, Tab::ItemPattern), UniString(u"共同住宅B"));
        std::vector<UniString> copied = kShownTree;
        copied[0] = u"共同住宅  [3捨2/3捨2]"; // the top item keeps its own name
        EXPECT_EQ(TreeLines(page), copied);
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_EQ(PatternNames(), (std::vector<UniString>{u"共同住宅", u"共同住宅B"}));
    // The file still holds the old name on the root line, so the new name is given after the text
    // has been read back. The file also stays on disk once the copy is made.
    EXPECT_EQ(ReadFileBytes(TempFile()), PatternText(u"共同住宅"));
    const CAreaTree& source = Pattern(0).m_mainTree;
    const CAreaTree& copy = Pattern(1).m_mainTree;
    // ChangeCheck returns false for equal trees. Codes, nesting and rules have thus come through
    // the text file intact.
    EXPECT_FALSE(source.ChangeCheck(copy));
}

TEST_F(CDlgEnvironmentTabTreeTest, ACopyThatCannotBeWrittenAddsNothing)
{
    // A folder where the temporary file should be: the file cannot be written, and an older copy of it must not be
    // read instead.
    std::filesystem::create_directories(TempFile());
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        AnswerName(u"共同住宅", u"共同住宅B");
        // The message begins with the full path of the file, which depends on the test's folder.
        // The alert is therefore answered by button number alone, and its ending is checked
        // afterwards.
        DGTest::ExpectAlert(1);
        DGTest::Click(page, Tab::ItemTreeCopy);
        EXPECT_TRUE(DGTest::Alerts().back().largeText.EndsWith(u"temptreeが保存できません"));
        EXPECT_EQ(Texts(page, Tab::ItemPattern), std::vector<UniString>{u"共同住宅"});
        DGTest::Click(dialId, DG_CANCEL);
    });
}

TEST_F(CDlgEnvironmentTabTreeTest, DeletingAPatternAsksFirst)
{
    param.m_env.m_patterns.push_back(MakePattern(u"事務所"));
    param.m_env.m_patterns.push_back(MakePattern(u"店舗"));
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        DGTest::SetValue(page, Tab::ItemPattern, 2);
        const UniString question(u"現在選択されている計算パターンを削除します。\nよろしいですか？");
        // The second argument is the button pressed: 2 is いいえ and 1 is はい, as the recorded button
        // texts below confirm.
        DGTest::ExpectAlert(question, 2);
        DGTest::Click(page, Tab::ItemTreeDelete);
        EXPECT_EQ(dialog->m_env.m_patterns.size(), 3u);
        EXPECT_EQ(DGTest::Alerts().back().button1, UniString(u"はい"));
        EXPECT_EQ(DGTest::Alerts().back().button2, UniString(u"いいえ"));
        DGTest::ExpectAlert(question, 1);
        DGTest::Click(page, Tab::ItemTreeDelete);
        EXPECT_EQ(Texts(page, Tab::ItemPattern), (std::vector<UniString>{u"共同住宅", u"店舗"}));
        // The second of three was deleted, and the one that moved up into its place is chosen.
        EXPECT_EQ(Chosen(page, Tab::ItemPattern), UniString(u"店舗"));
        // The last one deleted: the new last is chosen.
        DGTest::ExpectAlert(question, 1);
        DGTest::Click(page, Tab::ItemTreeDelete);
        EXPECT_EQ(Chosen(page, Tab::ItemPattern), UniString(u"共同住宅"));
        EXPECT_EQ(TreeLines(page), kShownTree);
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_EQ(PatternNames(), std::vector<UniString>{u"共同住宅"});
}

TEST_F(CDlgEnvironmentTabTreeTest, ExportWritesThePatternTextFileProposingThePatternsName)
{
    const std::filesystem::path file = TempFolder() / "共同住宅.dattree";
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        // Export writes as soon as the file is picked, so leaving the dialog with cancel does not
        // undo it.
        DGTest::ExpectFileDialog(LocationOf(file));
        DGTest::Click(page, Tab::ItemSave);
        DGTest::Click(dialId, DG_CANCEL);
    });
    EXPECT_EQ(ReadFileBytes(file), PatternText(u"共同住宅"));
    ASSERT_EQ(DGTest::FileDialogs().size(), 1u);
    const DGTest::FileDialogRecord& shown = DGTest::FileDialogs()[0];
    EXPECT_EQ(shown.type, 4);
    ASSERT_EQ(shown.filters.size(), 1u);
    EXPECT_EQ(shown.filters[0].extension, UniString(u"datTree"));
    EXPECT_EQ(shown.filters[0].text, UniString(u"スメトラ 計算パターン ﾌｧｲﾙ (*.dattree)"));
    ASSERT_TRUE(shown.preselected.has_value());
    // Only the pattern's name is proposed, with no folder and no extension.
    EXPECT_EQ(*shown.preselected, IO::Location(UniString(u"共同住宅")));
}

TEST_F(CDlgEnvironmentTabTreeTest, ImportNumbersANameByTheCutNamesInTheList)
{
    const std::filesystem::path file = TempFolder() / "import.dattree";
    WriteFileBytes(file, PatternText(u"共同住宅"));
    // The imported name is 共同住宅 throughout. Each listed name is cut before its blank and bracketed
    // number, and the names equal to the import are counted. None leaves the name alone, one gives
    // (2) and two give (3). A bracket without a blank before it is not cut, so 共同住宅(2) does not
    // count.
    struct Case {
        std::vector<const char16_t*> present;
        const char16_t* imported;
    };
    const std::vector<Case> cases = {
        {{u"事務所"}, u"共同住宅"},
        {{u"共同住宅"}, u"共同住宅 (2)"},
        {{u"共同住宅", u"共同住宅 (2)"}, u"共同住宅 (3)"},
        {{u"共同住宅 (2)"}, u"共同住宅 (2)"}, // only cut names count: two patterns then share the name
        {{u"共同住宅(2)"}, u"共同住宅"},
    };
    for (const Case& c : cases) {
        // Each case opens a new dialog on a list of its own, and the loaded copy follows it, so
        // nothing is left over from the case before.
        param.m_env.m_patterns.clear();
        for (const char16_t* name : c.present) param.m_env.m_patterns.push_back(MakePattern(name));
        param.m_envLoaded = param.m_env;
        Run([&](short dialId) {
            const short page = ShowPage(dialId, kTab);
            // The last entry is chosen before the import. In the case with two patterns this shows
            // that the choice moves back to entry 1, and does not simply stay where it was.
            DGTest::SetValue(page, Tab::ItemPattern, static_cast<long>(c.present.size()));
            DGTest::ExpectFileDialog(LocationOf(file));
            DGTest::Click(page, Tab::ItemLoad);
            EXPECT_EQ(Chosen(page, Tab::ItemPattern), UniString(c.present.front())); // entry 1, not the import
            DGTest::Click(dialId, DG_OK);
        });
        EXPECT_EQ(PatternNames().back(), UniString(c.imported));
        // The import is appended, so its index equals the number of patterns that were there
        // before. Names are not part of the comparison, which is why a pattern named x will do.
        EXPECT_FALSE(Pattern(c.present.size()).m_mainTree.ChangeCheck(MakePattern(u"x").m_mainTree));
    }
    ASSERT_FALSE(DGTest::FileDialogs().empty());
    EXPECT_EQ(DGTest::FileDialogs().back().type, 0);
}

TEST_F(CDlgEnvironmentTabTreeTest, AFileThatIsNoPatternIsRefusedOnImport)
{
    const std::filesystem::path damaged = TempFolder() / "damaged.dattree";
    const std::string text = "no pattern here\n";
    WriteFileBytes(damaged, std::vector<unsigned char>(text.begin(), text.end()));
    const std::filesystem::path missing = TempFolder() / "missing.dattree";
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        // A file with the wrong content and a file that does not exist end in the same message
        // with the path in front.
        for (const std::filesystem::path& file : {damaged, missing}) {
            DGTest::ExpectFileDialog(LocationOf(file));
            DGTest::ExpectAlert(PathText(file) + UniString(u"が読み込めません"));
            DGTest::Click(page, Tab::ItemLoad);
        }
        // A cancelled file dialog does nothing.
        DGTest::ExpectFileDialogCancel();
        DGTest::Click(page, Tab::ItemLoad);
        DGTest::Click(dialId, DG_OK);
    });
    // Neither refused file has left a partly read pattern in the list.
    EXPECT_EQ(PatternNames(), std::vector<UniString>{u"共同住宅"});
}

TEST_F(CDlgEnvironmentTabTreeTest, InsertedItemsTakeCodesFromThePatternsCounter)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        Select(page, {u"共用部"});
        DGTest::ExpectModal(CDlgCreateTreeItem::ResId, [](short item) {
            // The type pop-ups of this dialog have an entry before 四捨五入, so the position is the
            // type plus one: 2 is 四捨五入, 3 is 切り捨て and 4 is 切り上げ. Digits are also one less than
            // their position, so entry 2 is one digit.
            DGTest::SetValue(item, CDlgCreateTreeItem::ItemElement, 1);
            DGTest::Type(item, CDlgCreateTreeItem::ItemName, u"階段");
            DGTest::SetValue(item, CDlgCreateTreeItem::ItemTotalType, 2);  // 四捨五入
            DGTest::SetValue(item, CDlgCreateTreeItem::ItemFloorType, 4);  // 切り上げ
            DGTest::SetValue(item, CDlgCreateTreeItem::ItemFloorDigits, 2); // 小数点第1位
            DGTest::Click(item, DG_OK);
        });
        DGTest::Click(page, Tab::ItemInsert);
        Select(page, {u"共同住宅"});
        DGTest::ExpectModal(CDlgCreateTreeItem::ResId, [](short item) {
            DGTest::SetValue(item, CDlgCreateTreeItem::ItemFolder, 1);
            DGTest::Type(item, CDlgCreateTreeItem::ItemName, u"駐車場");
            DGTest::SetValue(item, CDlgCreateTreeItem::ItemTotalType, 3);
            DGTest::SetValue(item, CDlgCreateTreeItem::ItemFloorType, 3);
            DGTest::Click(item, DG_OK);
        });
        DGTest::Click(page, Tab::ItemInsert);
        // This insertion is cancelled. It must neither add a line to the tree nor use up a code,
        // which the counter below confirms.
        DGTest::ExpectModal(CDlgCreateTreeItem::ResId, [](short item) { DGTest::Click(item, DG_CANCEL); });
        Select(page, {u"共同住宅"});
        DGTest::Click(page, Tab::ItemInsert);
        // 階段 shows 2上1 for its floor rule and 1入0 for its total rule, whose digits were left at
        // the dialog's 0. Each new item becomes the last child of the selected folder.
        EXPECT_EQ(TreeLines(page),
                  (std::vector<UniString>{u"共同住宅  [3捨2/3捨2]", u"  住戸  [2上1/4入3]", u"  共用部  [3捨2/3捨2]",
                                          u"    廊下  [3捨2/3捨2]", u"    階段  [2上1/1入0]",
                                          u"  駐車場  [1捨0/1捨0]"}));
        DGTest::Click(dialId, DG_OK);
    });
    CSumetraParam& pattern = Pattern(0);
    // The counter started at 5 and two items were made: the element took 6 and the folder 7.
    EXPECT_EQ(pattern.m_itemCounter, 7);
    const CArea2Object* element = pattern.m_area2.Search(6);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->m_names.m_name, UniString(u"階段"));
    EXPECT_EQ(element->m_mark, CItemType1Table::MARK_SQUARE);
    EXPECT_EQ(element->m_style, CItemType2Table::STYLE_NUMBER);
    // The same element is found under 6 in m_area2 and under -6 in the tree.
    EXPECT_NE(pattern.m_mainTree.Search(-6), nullptr);
    const CArea4Object* folder = pattern.m_area4.Search(7);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->m_mark, CItemType1Table::MARK_NONE);
    EXPECT_EQ(pattern.m_mainTree.GetParent(pattern.m_mainTree.Search(7))->m_code, 2);
}

TEST_F(CDlgEnvironmentTabTreeTest, ACopiedItemGetsNewItemsJustAfterItself)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        Select(page, {u"共用部"});
        DGTest::Click(page, Tab::ItemCopy);
        EXPECT_EQ(TreeLines(page),
                  (std::vector<UniString>{u"共同住宅  [3捨2/3捨2]", u"  住戸  [2上1/4入3]", u"  共用部  [3捨2/3捨2]",
                                          u"    廊下  [3捨2/3捨2]", u"  共用部  [3捨2/3捨2]",
                                          u"    廊下  [3捨2/3捨2]"}));
        DGTest::Click(dialId, DG_OK);
    });
    CSumetraParam& pattern = Pattern(0);
    const CAreaTree& top = pattern.m_mainTree.m_children[0].m_children[0];
    ASSERT_EQ(top.m_children.size(), 3u);
    // The copied folder is numbered before its content: 6 for the folder, then 7 for the element
    // inside, entered as -7. The source keeps 4 and 5.
    EXPECT_EQ(top.m_children[2].m_code, 6);
    ASSERT_EQ(top.m_children[2].m_children.size(), 1u);
    EXPECT_EQ(top.m_children[2].m_children[0].m_code, -7);
    // The copy has objects of its own. If it shared those of the source, renaming one would rename
    // both.
    EXPECT_NE(pattern.m_area4.Search(6), nullptr);
    EXPECT_NE(pattern.m_area2.Search(7), nullptr);
}

TEST_F(CDlgEnvironmentTabTreeTest, DeletingAnItemAsksWithItsNameAndKeepsItsItems)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        Select(page, {u"共用部"});
        // Button 2 declines, so the tree must still be complete before the second attempt.
        DGTest::ExpectAlert(u"共用部　を削除します。\nよろしいですか？", 2);
        DGTest::Click(page, Tab::ItemDelete);
        EXPECT_EQ(TreeLines(page), kShownTree);
        DGTest::ExpectAlert(u"共用部　を削除します。\nよろしいですか？", 1);
        DGTest::Click(page, Tab::ItemDelete);
        EXPECT_EQ(TreeLines(page), (std::vector<UniString>{u"共同住宅  [3捨2/3捨2]", u"  住戸  [2上1/4入3]"}));
        DGTest::Click(dialId, DG_OK);
    });
    // Deleting takes the folder and everything below it out of the tree, while the objects stay in
    // their lists. Code that walks m_area4 or m_area2 can therefore meet items that have no place
    // in the tree.
    EXPECT_NE(Pattern(0).m_area4.Search(4), nullptr);
    EXPECT_NE(Pattern(0).m_area2.Search(5), nullptr);
}

TEST_F(CDlgEnvironmentTabTreeTest, EditingTheTopItemRenamesThePattern)
{
    param.m_env.m_patterns.push_back(MakePattern(u"事務所"));
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        Select(page, {u"共同住宅"});
        // The top item has two names in this dialog: ItemTreeName is the pattern's name, kept by
        // the root folder, and ItemName is the top item's own. They are given different texts
        // here, so a mix-up would be seen.
        DGTest::ExpectModal(CDlgEditArea4::ResId, [](short edit) {
            EXPECT_EQ(DGGetItemText(edit, CDlgEditArea4::ItemTreeName), UniString(u"共同住宅"));
            EXPECT_EQ(DGGetItemText(edit, CDlgEditArea4::ItemName), UniString(u"共同住宅"));
            EXPECT_TRUE(DGIsItemEnabled(edit, CDlgEditArea4::ItemTreeName));
            DGTest::Type(edit, CDlgEditArea4::ItemTreeName, u"集合住宅");
            DGTest::Type(edit, CDlgEditArea4::ItemName, u"住宅全体");
            // Entry 4 means 3 digits, so the total rule changes from 3捨2 to 4捨3 while the floor
            // rule stays as it was.
            DGTest::SetValue(edit, CDlgEditArea4::ItemTotalDigits, 4);
            DGTest::Click(edit, DG_OK);
        });
        DGTest::Click(page, Tab::ItemEdit);
        EXPECT_EQ(Texts(page, Tab::ItemPattern), (std::vector<UniString>{u"集合住宅", u"事務所"}));
        EXPECT_EQ(Chosen(page, Tab::ItemPattern), UniString(u"集合住宅"));
        EXPECT_EQ(TreeLines(page)[0], UniString(u"住宅全体  [3捨2/4捨3]"));

        // An item below the top: its own name only.
        Select(page, {u"住戸"});
        DGTest::ExpectModal(CDlgEditArea4::ResId, [](short edit) {
            EXPECT_FALSE(DGIsItemEnabled(edit, CDlgEditArea4::ItemTreeName));
            EXPECT_FALSE(DGIsItemVisible(edit, CDlgEditArea4::ItemLayer));
            DGTest::Type(edit, CDlgEditArea4::ItemName, u"専有部");
            DGTest::Click(edit, DG_OK);
        });
        DGTest::Click(page, Tab::ItemEdit);
        EXPECT_EQ(TreeLines(page)[1], UniString(u"  専有部  [2上1/4入3]"));
        DGTest::Click(dialId, DG_OK);
    });
    // The pattern is listed under 集合住宅 and not under 住宅全体, the name typed for the top item.
    EXPECT_EQ(PatternNames(), (std::vector<UniString>{u"集合住宅", u"事務所"}));
}

TEST_F(CDlgEnvironmentTabTreeTest, EditingSeveralItemsChangesOnlyWhatTheUserSet)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        // The first selected item (住戸) has real types: both its types go to every item, with the digits set.
        Select(page, {u"住戸", u"廊下"});
        DGTest::ExpectModal(CDlgEditArea4::ResId, [](short edit) {
            // Only the floor digits are touched, but 廊下 ends up with both rules of 住戸: it goes
            // from 3捨2/3捨2 to 6上5/4入3. Entry 6 is 5 digits, hence 6上5.
            DGTest::SetValue(edit, CDlgEditArea4::ItemFloorDigits, 6); // 小数点第5位
            DGTest::Click(edit, DG_OK);
        });
        DGTest::Click(page, Tab::ItemEdit);
        EXPECT_EQ(TreeLines(page)[1], UniString(u"  住戸  [6上5/4入3]"));
        EXPECT_EQ(TreeLines(page)[3], UniString(u"    廊下  [6上5/4入3]"));
        DGTest::Click(dialId, DG_OK);
    });
}

TEST_F(CDlgEnvironmentTabTreeTest, TypeZeroAndANegativeCountLeaveEachItemsRule)
{
    CAreaTree* element = param.m_env.m_patterns[0].m_mainTree.Search(-3);
    // An undefined type and negative digits mean that no rule is set. Since 住戸 is the first item
    // selected, these are the values the edit dialog starts from.
    element->m_totalRule = CRoundTypeItem(RT::ROUND_UNDEFINED, -1);
    param.m_envLoaded = param.m_env;
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        Select(page, {u"住戸", u"共用部"});
        // OK is pressed without any change, so the folder receives only what the first item
        // supplies.
        DGTest::ExpectModal(CDlgEditArea4::ResId, [](short edit) { DGTest::Click(edit, DG_OK); });
        DGTest::Click(page, Tab::ItemEdit);
        DGTest::Click(dialId, DG_OK);
    });
    const CAreaTree* folder = Pattern(0).m_mainTree.Search(4);
    // The undefined total rule was not passed on, and the folder keeps its own. The floor rule of
    // 住戸 was a real one and replaced the folder's ROUND_DOWN with 2 digits.
    EXPECT_EQ(folder->m_totalRule, CRoundTypeItem(RT::ROUND_DOWN, 2));
    EXPECT_EQ(folder->m_floorRule, CRoundTypeItem(RT::ROUND_UP, 1)); // the first item's floor rule
}

TEST_F(CDlgEnvironmentTabTreeTest, DragAndDropMovesItemsOnlyIntoFolders)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        // Into another folder, as its last child: codes, subtree and rules move along.
        Select(page, {u"住戸"});
        // DG_DRAG_INSERT_ON drops into the target, while ABOVE and UNDER place the item beside it
        // under the same parent.
        DGTest::DragResult result =
            DGTest::DragDrop(page, Tab::ItemTree, Tab::ItemTree, ItemOf(page, u"共用部"), DG_DRAG_INSERT_ON);
        EXPECT_TRUE(result.started);
        EXPECT_FALSE(result.delayedData);
        EXPECT_EQ(result.effect, 7);
        EXPECT_EQ(TreeLines(page), (std::vector<UniString>{u"共同住宅  [3捨2/3捨2]", u"  共用部  [3捨2/3捨2]",
                                                          u"    廊下  [3捨2/3捨2]", u"    住戸  [2上1/4入3]"}));
        // Above its sibling.
        Select(page, {u"住戸"});
        DGTest::DragDrop(page, Tab::ItemTree, Tab::ItemTree, ItemOf(page, u"廊下"), DG_DRAG_INSERT_ABOVE);
        EXPECT_EQ(TreeLines(page)[2], UniString(u"    住戸  [2上1/4入3]"));
        // Above or below itself: nothing changes.
        const std::vector<UniString> before = TreeLines(page);
        // Dropping an item beside itself is accepted silently, with no alert prepared. Dropping it
        // onto itself is refused, as the list below shows.
        for (const short relation : {DG_DRAG_INSERT_ABOVE, DG_DRAG_INSERT_UNDER}) {
            Select(page, {u"住戸"});
            DGTest::DragDrop(page, Tab::ItemTree, Tab::ItemTree, ItemOf(page, u"住戸"), relation);
            EXPECT_EQ(TreeLines(page), before);
        }
        // Refused moves leave the tree as it was, with no mark left.
        struct Refusal {
            const char16_t* moved;
            const char16_t* target;
            short relation;
            const char16_t* message;
        };
        // The first message covers targets inside the moved item and targets that are elements.
        // The second is for the top item, which takes no drop on it or below it, although the
        // insert button does add items to it.
        const std::vector<Refusal> refusals = {
            {u"共用部", u"廊下", DG_DRAG_INSERT_ON, u"この項目に移動することはできません"},     // its own child
            {u"共用部", u"廊下", DG_DRAG_INSERT_UNDER, u"この項目に移動することはできません"},  // below itself
            {u"廊下", u"住戸", DG_DRAG_INSERT_ON, u"この項目に移動することはできません"},       // into an element
            {u"共用部", u"共用部", DG_DRAG_INSERT_ON, u"この項目に移動することはできません"},   // into itself
            {u"廊下", u"共同住宅", DG_DRAG_INSERT_UNDER, u"小計項目以外の項目に移動することはできません"},
            {u"廊下", u"共同住宅", DG_DRAG_INSERT_ON, u"小計項目以外の項目に移動することはできません"},
        };
        for (const Refusal& refusal : refusals) {
            Select(page, {refusal.moved});
            DGTest::ExpectAlert(UniString(refusal.message));
            DGTest::DragDrop(page, Tab::ItemTree, Tab::ItemTree, ItemOf(page, refusal.target), refusal.relation);
            EXPECT_EQ(TreeLines(page), before);
        }
        DGTest::Click(dialId, DG_OK);
    });
    CSumetraParam& pattern = Pattern(0);
    // 住戸 keeps its code and its rules through the moves; only its parent has changed, from 2 to 4.
    const CAreaTree* moved = pattern.m_mainTree.Search(-3);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->m_totalRule, CRoundTypeItem(RT::ROUND_HALFUP, 3));
    EXPECT_EQ(pattern.m_mainTree.GetParent(moved)->m_code, 4);
    // The lambda receives itself as an argument because it cannot refer to its own name while
    // being defined. It checks the marks of the whole stored tree, as the tree view's text does
    // not show them.
    const auto noMarks = [](const CAreaTree& node, const auto& self) -> bool {
        if (node.m_deleteMark) return false;
        for (const CAreaTree& child : node.m_children) {
            if (!self(child, self)) return false;
        }
        return true;
    };
    EXPECT_TRUE(noMarks(pattern.m_mainTree, noMarks));
}

TEST_F(CDlgEnvironmentTabTreeTest, TheTreeViewGrowsWithThePage)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        short right = 0, bottom = 0;
        DGGetItemRect(page, Tab::ItemTree, nullptr, nullptr, &right, &bottom);
        // The start of a resize carries the same numbers as its end, so the view must look at the
        // kind of event and not only at the amounts.
        DG::ResizeEventArg other{DG_RESIZE_BEGIN, 30, 40};
        DGTest::Send(page, DG_MSG_RESIZE, 0, reinterpret_cast<DGMessageData>(&other));
        short r = 0, b = 0;
        DGGetItemRect(page, Tab::ItemTree, nullptr, nullptr, &r, &b);
        EXPECT_EQ(r, right);
        DG::ResizeEventArg done{DG_RESIZE_DONE, 30, 40};
        // The event is passed as a pointer inside the message data, so it has to live until Send
        // returns.
        DGTest::Send(page, DG_MSG_RESIZE, 0, reinterpret_cast<DGMessageData>(&done));
        DGGetItemRect(page, Tab::ItemTree, nullptr, nullptr, &r, &b);
        // The view grows by exactly what the page grew, 30 to the right and 40 downwards. Its left
        // and top edges are not asked for.
        EXPECT_EQ(r, right + 30);
        EXPECT_EQ(b, bottom + 40);
        DGTest::Click(dialId, DG_CANCEL);
    });
}

} // namespace
