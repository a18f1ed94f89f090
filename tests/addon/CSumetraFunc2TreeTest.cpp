// The calculation-tree palette's item commands as a user runs them: a tree built through the dialogs, edits,
// copies, deletions, moves by drag and drop, undo, line breaks and the modes of a calculation element's floor;
// the totals per floor and for the building are computed here on their own and compared after each step.
#include "TreePaletteFixture.h"

#include <cmath>

#include "CDlgProgress.h"

namespace {

using GS::UniString;
using namespace TreePaletteItem;
using Lines = std::vector<UniString>;
using RT = CRoundTypeTable;
using Mode = CArea2ObjectFloor;
using OP = COperatorTable;

// ---- Sums computed on their own: areas in 1e-6 m², positive ----------------------------------------------------

long long Step(int digits) { return static_cast<long long>(std::llround(std::pow(10.0, 6 - digits))); }
long long Down(long long v, int digits) { return v / Step(digits) * Step(digits); }
long long HalfUp(long long v, int digits) { return (v + Step(digits) / 2) / Step(digits) * Step(digits); }
// A figure's entry: the figure cut to 1e-6 m² (figure rule), then to the list rule's two decimals.
long long Entry(long long area8) { return Down(area8 / 100, 2); }
// An area text as the tree shows it: the digits given, blanks and a lone point cut.
std::string AreaText(long long v, int digits)
{
    std::string text = std::to_string(v / 1000000);
    if (digits > 0) {
        const std::string decimals = std::to_string(1000000 + v % 1000000).substr(1);
        text += "." + decimals.substr(0, static_cast<std::size_t>(digits));
    }
    return text;
}
// The total in 坪 as a text: the factor 0.3025 applied exactly, truncated, shown with the digits.
std::string Tsubo(long long total, int digits) { return AreaText(total * 3025 / 10000, digits); }

class CSumetraFunc2TreeTest : public TreePaletteFixture {
protected:
    void SetUp() override
    {
        TreePaletteFixture::SetUp();
        StoreProject([](CSumetraParam& p) {
            p.m_currentTree = AddTree(p, u"本館");
            p.m_refTree = p.m_mainTree;
        });
        id = OpenTree();
        ASSERT_NE(id, 0);
    }

    // Item 2 under the folder: a calculation element (kind 5) or a subtotal folder (6) of the name, whose rules
    // cut (切り捨て) with the digits last chosen.
    void InsertItem(const char16_t* under, short kind, const char16_t* name)
    {
        Insert(under, [kind, name](short d) {
            DGTest::Click(d, kind);
            DGTest::Type(d, 8, name);
            DGTest::SetValue(d, 11, 3);
            DGTest::SetValue(d, 14, 3);
            DGTest::Click(d, DG_OK);
        });
    }

    // Item 2 under the selected folder with the dialog script.
    void Insert(const char16_t* under, DGTest::ModalScript script)
    {
        Select(id, {under});
        DGTest::ExpectModal(32526, std::move(script));
        DGTest::Click(id, Insert_);
    }
    static constexpr short Insert_ = TreePaletteItem::Insert;

    // The values the model gives for a tree item: its rounded areas on both floors, its total and the total's
    // texts in m² and 坪.
    struct Sums {
        long long floor0 = 0;
        long long floor1 = 0;
        long long total = 0;
        std::string totalText;
        std::string tsuboText;
        bool operator==(const Sums&) const = default;
    };
    Sums SumsOf(const char16_t* name)
    {
        CSumetraParam& p = Param();
        CAreaTree* node = NodeNamed(name);
        EXPECT_NE(node, nullptr);
        if (node == nullptr) return {};
        CAreaObject* item = p.GetAreaObject(node->m_code);
        CDlgProgress progress;
        Sums sums;
        sums.floor0 = item->GetRoundArea(&p, node, 0);
        sums.floor1 = item->GetRoundArea(&p, node, 1);
        sums.total = node->GetAllFloorTotalArea(&p, progress);
        sums.totalText = CSumetraParam::TrimRight(node->GetTextTotal(&p, progress)).ToCStr(CC_UTF8).ToString();
        sums.tsuboText = CSumetraParam::TrimRight(node->GetTextTotalTubo(&p, progress)).ToCStr(CC_UTF8).ToString();
        return sums;
    }
    static Sums Expected(long long floor0, long long floor1, long long total, int digits)
    {
        return {floor0, floor1, total, AreaText(total, digits), Tsubo(total, digits)};
    }

    // The stored project as a new load reads it.
    static CSumetraParam Stored()
    {
        CSumetraParam stored;
        EXPECT_EQ(stored.LoadData2(false), 1);
        return stored;
    }

    short id = 0;
};

// Script helpers of the new-item dialog (pop-up entries: types 未定義, 四捨五入, 切り捨て, 切り上げ; digits 0 to 6).
constexpr short kElement = 5, kFolder = 6, kName = 8, kTotalType = 11, kTotalDigits = 12, kFloorType = 14,
                kFloorDigits = 15;

TEST_F(CSumetraFunc2TreeTest, ATreeIsBuiltEditedCopiedPrunedMovedAndUndoneWithItsSums)
{
    // ---- A folder: each refusal of the dialog in its order ----
    Insert(u"建物", [](short d) {
        EXPECT_EQ(DGGetItemValLong(d, kElement) + DGGetItemValLong(d, kFolder), 0);
        DGTest::ExpectAlert(u"タイプを選択してください");
        DGTest::Click(d, DG_OK);
        DGTest::Click(d, kFolder);
        DGTest::ExpectAlert(u"端数処理を選択してください");
        DGTest::Click(d, DG_OK);
        DGTest::SetValue(d, kTotalType, 2); // 四捨五入
        DGTest::SetValue(d, kTotalDigits, 3);
        DGTest::ExpectAlert(u"端数処理を選択してください");
        DGTest::Click(d, DG_OK);
        DGTest::SetValue(d, kFloorType, 3); // 切り捨て
        DGTest::SetValue(d, kFloorDigits, 3);
        DGTest::ExpectAlert(u"名前を入力してください");
        DGTest::Click(d, DG_OK);
        DGTest::Type(d, kName, u"住宅");
        DGTest::Click(d, DG_OK);
    });
    EXPECT_EQ(Param().m_undo.size(), 1u);
    // ---- Two elements in it; the dialog opens with what was entered last ----
    Insert(u"住宅", [](short d) {
        EXPECT_EQ(DGGetItemText(d, kName), UniString(u"住宅"));
        EXPECT_EQ(DGPopUpGetSelected(d, kTotalType), 2);
        EXPECT_EQ(DGPopUpGetSelected(d, kFloorType), 3);
        EXPECT_EQ(DGGetItemValLong(d, kElement) + DGGetItemValLong(d, kFolder), 0);
        DGTest::Click(d, kElement);
        DGTest::Type(d, kName, u"住戸A");
        DGTest::SetValue(d, kFloorDigits, 2); // 小数点第1位
        DGTest::Click(d, DG_OK);
    });
    Insert(u"住宅", [](short d) {
        DGTest::Click(d, kElement);
        DGTest::Type(d, kName, u"住戸B");
        DGTest::Click(d, DG_OK);
    });
    EXPECT_EQ(Param().m_undo.size(), 3u);
    const CAreaObject* unitA = Param().GetAreaObject(NodeNamed(u"住戸A")->m_code);
    EXPECT_EQ(unitA->m_mark, CItemType1Table::MARK_SQUARE);
    EXPECT_EQ(unitA->m_style, CItemType2Table::STYLE_NUMBER);
    EXPECT_EQ(unitA->m_listType, CArea2ListTypeTable::LISTTYPE_FORMULA);
    EXPECT_EQ(static_cast<const CArea2Object*>(unitA)->m_showTotal, CArea2Object::SHOWTOTAL_MARK);
    EXPECT_TRUE(unitA->m_autoCr);
    EXPECT_EQ(Param().GetAreaObject(NodeNamed(u"住宅")->m_code)->m_mark, CItemType1Table::MARK_NONE);
    EXPECT_EQ(NodeNamed(u"住戸A")->m_floorRule, CRoundTypeItem(RT::ROUND_DOWN, 1));
    EXPECT_EQ(NodeNamed(u"住戸A")->m_totalRule, CRoundTypeItem(RT::ROUND_HALFUP, 2));
    EXPECT_EQ(NodeNamed(u"住宅")->m_floorRule, CRoundTypeItem(RT::ROUND_DOWN, 2));

    // ---- Figures: 住戸A 12.3456789 + 3.3333333 m² on 1階 and 10.05 m² on 2階; 住戸B 5.55 and 7.777777 m² ----
    AddEntryFigure(u"住戸A", 0, 1234567890, 0);
    AddEntryFigure(u"住戸A", 0, 333333330, 1);
    AddEntryFigure(u"住戸A", 1, 1005000000, 2);
    AddEntryFigure(u"住戸B", 0, 555000000, 3);
    AddEntryFigure(u"住戸B", 1, 777777700, 4);
    palette.SendUpdateMessage(HINT_ELEMENTS);

    long long a0 = Down(Entry(1234567890) + Entry(333333330), 1); // 15.6
    long long a1 = Down(Entry(1005000000), 1);                     // 10.0
    const long long b0 = Down(Entry(555000000), 1);                // 5.5
    const long long b1 = Down(Entry(777777700), 1);                // 7.7
    long long h0 = Down(a0 + b0, 2), h1 = Down(a1 + b1, 2);
    EXPECT_EQ(SumsOf(u"住戸A"), Expected(a0, a1, HalfUp(a0 + a1, 2), 2));
    EXPECT_EQ(SumsOf(u"住戸B"), Expected(b0, b1, HalfUp(b0 + b1, 2), 2));
    EXPECT_EQ(SumsOf(u"住宅"), Expected(h0, h1, HalfUp(h0 + h1, 2), 2));
    EXPECT_EQ(SumsOf(u"建物"), Expected(h0, h1, Down(h0 + h1, 2), 2));
    EXPECT_EQ(SumsOf(u"建物").tsuboText, "11.73");
    // 建物 keeps its number of the stored project; new items are numbered after it.
    const Lines built = {u"建物[21.10/38.80] 無I", u"  住宅[21.10/38.80] 無II", u"    住戸A[15.6/25.60] □1",
                         u"    住戸B[5.5/13.20] □2"};
    EXPECT_EQ(TreeLines(id), built);

    // ---- Edit 住戸A: a new name, its per-floor rule rounds half up to two decimals ----
    Select(id, {u"住戸A"});
    DGTest::ExpectModal(32522, [](short d) {
        EXPECT_FALSE(DGIsItemEnabled(d, 5)); // not the top item: no tree name
        DGTest::Type(d, 7, u"住戸A1");
        DGTest::SetValue(d, 13, 2); // 四捨五入 among the three real types
        DGTest::SetValue(d, 14, 3); // 小数点第2位
        DGTest::Click(d, DG_OK);
    });
    DGTest::Click(id, Edit);
    a0 = HalfUp(Entry(1234567890) + Entry(333333330), 2); // 15.67
    a1 = HalfUp(Entry(1005000000), 2);                     // 10.05
    h0 = Down(a0 + b0, 2);
    h1 = Down(a1 + b1, 2);
    EXPECT_EQ(SumsOf(u"住戸A1"), Expected(a0, a1, HalfUp(a0 + a1, 2), 2));
    EXPECT_EQ(SumsOf(u"建物"), Expected(h0, h1, Down(h0 + h1, 2), 2));
    const Lines edited = {u"建物[21.17/38.92] 無I", u"  住宅[21.17/38.92] 無II", u"    住戸A1[15.67/25.72] □1",
                          u"    住戸B[5.5/13.20] □2"};
    EXPECT_EQ(TreeLines(id), edited);

    // ---- 住戸B on 1階 typed by hand: 6.789 m² ----
    Select(id, {u"住戸B"});
    DGTest::ExpectModal(32522, [](short d) {
        DGTest::Click(d, 19);
        DGTest::Type(d, 21, u"1.5×4.526");
        DGTest::Type(d, 23, u"6.789");
        DGTest::Click(d, DG_OK);
    });
    DGTest::Click(id, Edit);
    const long long m0 = Down(6789000, 1); // 6.7
    h0 = Down(a0 + m0, 2);
    EXPECT_EQ(SumsOf(u"住戸B"), Expected(m0, b1, HalfUp(m0 + b1, 2), 2));
    EXPECT_EQ(SumsOf(u"建物"), Expected(h0, h1, Down(h0 + h1, 2), 2));
    EXPECT_EQ(SumsOf(u"建物").tsuboText, Tsubo(Down(h0 + h1, 2), 2));
    EXPECT_EQ(DGTreeViewGetItemIcon(id, Tree, Item(id, u"住戸B"), DG_TVIT_NORMAL), 32425);
    const CArea2ObjectFloor* manual =
        static_cast<CArea2Object*>(Param().GetAreaObject(NodeNamed(u"住戸B")->m_code))->m_floors.SearchFloor(0);
    EXPECT_EQ(manual->m_manualEquation, UniString(u"1.5×4.526"));
    EXPECT_EQ(manual->m_manualArea, 6789000);
    const Lines typed = {u"建物[22.37/40.12] 無I", u"  住宅[22.37/40.12] 無II", u"    住戸A1[15.67/25.72] □1",
                         u"    住戸B[6.7/14.40] □2"};
    EXPECT_EQ(TreeLines(id), typed);
    EXPECT_EQ(Param().m_undo.size(), 5u);

    // ---- Copy 住宅: the copy follows it with new, empty items; then renamed ----
    // The n-th child item (from 0) of a tree item.
    const auto child = [this](Int32 item, int n) {
        Int32 found = DGTreeViewGetItem(id, Tree, item, DG_TVG_CHILD);
        while (n-- > 0) found = DGTreeViewGetItem(id, Tree, found, DG_TVG_NEXT);
        return found;
    };
    Select(id, {u"住宅"});
    DGTest::Click(id, Copy);
    const CAreaTree& top = *NodeNamed(u"建物");
    ASSERT_EQ(top.m_children.size(), 2u);
    EXPECT_NE(top.m_children[1].m_code, top.m_children[0].m_code);
    EXPECT_NE(top.m_children[1].m_children[0].m_code, top.m_children[0].m_children[0].m_code);
    DGTest::SelectTreeItems(id, Tree, {child(Item(id, u"建物"), 1)});
    DGTest::ExpectModal(32532, [](short d) {
        EXPECT_EQ(DGGetItemText(d, 7), UniString(u"住宅"));
        DGTest::Type(d, 7, u"住宅2");
        DGTest::Click(d, DG_OK);
    });
    DGTest::Click(id, Edit);
    // The copies' floor records keep their modes only: no entries, no typed area.
    const Lines withCopy = {u"建物[22.37/40.12] 無I",  u"  住宅[22.37/40.12] 無II",  u"    住戸A1[15.67/25.72] □1",
                            u"    住戸B[6.7/14.40] □2",  u"  住宅2[0.00/0.00] 無III", u"    住戸A1[0.00/0.00] □3",
                            u"    住戸B[0.0/0.00] □4"};
    EXPECT_EQ(TreeLines(id), withCopy);
    EXPECT_EQ(Param().m_undo.size(), 7u);

    // ---- Delete 住戸B of 住宅: asked first; いいえ keeps it ----
    const Int32 unitB = child(child(Item(id, u"建物"), 0), 1);
    const int unitBCode = TreePalette()->NodeOf(id, unitB)->m_code;
    DGTest::SelectTreeItems(id, Tree, {unitB});
    DGTest::ExpectAlert(u"選択された 1 個の項目を削除します。\nよろしいですか？", 2);
    DGTest::Click(id, Delete);
    EXPECT_EQ(TreeLines(id), withCopy);
    EXPECT_EQ(Param().m_undo.size(), 7u);
    DGTest::SelectTreeItems(id, Tree, {unitB});
    DGTest::ExpectAlert(u"選択された 1 個の項目を削除します。\nよろしいですか？", 1);
    DGTest::Click(id, Delete);
    h0 = a0;
    h1 = a1;
    // Renumbered: the copy's elements follow 住戸A1.
    const Lines pruned = {u"建物[15.67/25.72] 無I", u"  住宅[15.67/25.72] 無II", u"    住戸A1[15.67/25.72] □1",
                          u"  住宅2[0.00/0.00] 無III", u"    住戸A1[0.00/0.00] □2", u"    住戸B[0.0/0.00] □3"};
    EXPECT_EQ(TreeLines(id), pruned);
    EXPECT_EQ(SumsOf(u"建物"), Expected(h0, h1, Down(h0 + h1, 2), 2));
    // Its element stays in the project data.
    EXPECT_NE(Param().GetAreaObject(unitBCode), nullptr);

    // ---- Moves: 住宅 below 住宅2, then above it again, 住宅2 into 住宅 ----
    const auto drag = [this](const Int32 source, const Int32 target, short where) {
        DGTest::SelectTreeItems(id, Tree, {source});
        DGTest::DragDrop(id, Tree, Tree, target, where);
    };
    drag(Item(id, u"住宅"), Item(id, u"住宅2"), DG_DRAG_INSERT_UNDER);
    EXPECT_EQ(NameOf(id, child(Item(id, u"建物"), 1)), UniString(u"住宅"));
    drag(Item(id, u"住宅"), Item(id, u"住宅2"), DG_DRAG_INSERT_ABOVE);
    EXPECT_EQ(TreeLines(id), pruned);
    drag(Item(id, u"住宅2"), Item(id, u"住宅"), DG_DRAG_INSERT_ON);
    // A move keeps the numbers.
    const Lines moved = {u"建物[15.67/25.72] 無I", u"  住宅[15.67/25.72] 無II", u"    住戸A1[15.67/25.72] □1",
                         u"    住宅2[0.00/0.00] 無III", u"      住戸A1[0.00/0.00] □2", u"      住戸B[0.0/0.00] □3"};
    EXPECT_EQ(TreeLines(id), moved);
    EXPECT_EQ(SumsOf(u"建物"), Expected(h0, h1, Down(h0 + h1, 2), 2));
    // Refused: 住宅 into its own 住宅2, 住宅2 onto an element. The tree stays; each drop still took a snapshot.
    const std::size_t snapshots = Param().m_undo.size();
    DGTest::ExpectAlert(u"この項目に移動することはできません");
    drag(Item(id, u"住宅"), Item(id, u"住宅2"), DG_DRAG_INSERT_ON);
    DGTest::ExpectAlert(u"この項目に移動することはできません");
    drag(Item(id, u"住宅2"), child(Item(id, u"住宅"), 0), DG_DRAG_INSERT_ON);
    EXPECT_EQ(TreeLines(id), moved);
    EXPECT_EQ(Param().m_undo.size(), snapshots + 2);
    EXPECT_FALSE(NodeNamed(u"住宅")->m_deleteMark);

    // ---- Undo back: the refused drops, then every edit in turn ----
    for (int i = 0; i < 2; ++i) DGTest::Click(id, Undo);
    EXPECT_EQ(TreeLines(id), moved);
    DGTest::Click(id, Undo);
    EXPECT_EQ(TreeLines(id), pruned);
    for (int i = 0; i < 2; ++i) DGTest::Click(id, Undo);
    EXPECT_EQ(TreeLines(id), pruned);
    DGTest::Click(id, Undo);
    EXPECT_EQ(TreeLines(id), withCopy);
    for (int i = 0; i < 2; ++i) DGTest::Click(id, Undo);
    EXPECT_EQ(TreeLines(id), typed);
    DGTest::Click(id, Undo);
    EXPECT_EQ(TreeLines(id), edited);
    DGTest::Click(id, Undo);
    EXPECT_EQ(TreeLines(id), built);
    EXPECT_EQ(Param().m_undo.size(), 3u);
    // The stored project is the one shown.
    const CSumetraParam stored = Stored();
    EXPECT_EQ(stored.m_area2.size(), Param().m_area2.size());
    EXPECT_EQ(TreeText(stored.m_mainTree), TreeText(Param().m_mainTree));
    while (!Param().m_undo.empty()) DGTest::Click(id, Undo);
    EXPECT_EQ(TreeLines(id), (Lines{u"建物[0.00/0.00] 無I"}));
    EXPECT_FALSE(DGIsItemEnabled(id, Undo));
}

TEST_F(CSumetraFunc2TreeTest, TheTopItemsEditRenamesTheCalculationTree)
{
    Select(id, {u"建物"});
    DGTest::ExpectModal(32532, [](short d) {
        EXPECT_TRUE(DGIsItemEnabled(d, 5));
        EXPECT_EQ(DGGetItemText(d, 5), UniString(u"本館"));
        DGTest::Type(d, 5, u"本館棟");
        DGTest::Type(d, 7, u"建物全体");
        DGTest::Click(d, DG_OK);
    });
    DGTest::Click(id, Edit);
    EXPECT_EQ(TreeLines(id), (Lines{u"建物全体[0.00/0.00] 無I"}));
    EXPECT_EQ(Selected(palette.GetDialId(), MainPaletteItem::Trees), UniString(u"本館棟"));
    EXPECT_EQ(Stored().GetAreaObject(Param().m_currentTree)->m_names.m_name, UniString(u"本館棟"));
}

TEST_F(CSumetraFunc2TreeTest, SeveralItemsTakeTheRulesThatWereSetAndACancelChangesNothing)
{
    for (const char16_t* name : {u"甲", u"乙"}) {
        InsertItem(u"建物", kElement, name);
    }
    NodeNamed(u"甲")->m_totalRule = CRoundTypeItem(RT::ROUND_UNDEFINED, -1);
    NodeNamed(u"乙")->m_floorRule = CRoundTypeItem(RT::ROUND_UP, 4);
    const std::size_t snapshots = Param().m_undo.size();
    Select(id, {u"甲", u"乙"});
    DGTest::ExpectModal(32532, [](short d) { DGTest::Click(d, DG_CANCEL); });
    DGTest::Click(id, Edit);
    EXPECT_EQ(Param().m_undo.size(), snapshots);

    // The first item's total rule is 0 with no digits: left alone it changes nothing, but a snapshot is taken.
    DGTest::ExpectModal(32532, [](short d) {
        EXPECT_FALSE(DGIsItemEnabled(d, 7));
        EXPECT_EQ(DGPopUpGetSelected(d, 10), 1); // 未定義
        EXPECT_EQ(DGPopUpGetSelected(d, 11), 0); // no digit count
        DGTest::SetValue(d, 13, 3); // the per-floor rule: 切り上げ (of 四捨五入, 切り捨て, 切り上げ)
        DGTest::Click(d, DG_OK);
    });
    DGTest::Click(id, Edit);
    EXPECT_EQ(Param().m_undo.size(), snapshots + 1);
    EXPECT_EQ(NodeNamed(u"甲")->m_totalRule, CRoundTypeItem(RT::ROUND_UNDEFINED, -1));
    EXPECT_EQ(NodeNamed(u"乙")->m_totalRule, CRoundTypeItem(RT::ROUND_DOWN, 0));
    EXPECT_EQ(NodeNamed(u"甲")->m_floorRule, CRoundTypeItem(RT::ROUND_UP, 0));
    EXPECT_EQ(NodeNamed(u"乙")->m_floorRule, CRoundTypeItem(RT::ROUND_UP, 0));
}

TEST_F(CSumetraFunc2TreeTest, DropsOnTheItemItselfOrOnTheTopItemMoveNothing)
{
    InsertItem(u"建物", kFolder, u"A");
    const Lines before = TreeLines(id);
    const std::size_t snapshots = Param().m_undo.size();
    const auto drop = [this](const char16_t* target, short where) {
        DGTest::SelectTreeItems(id, Tree, {Item(id, u"A")});
        DGTest::DragDrop(id, Tree, Tree, Item(id, target), where);
    };
    drop(u"A", DG_DRAG_INSERT_ON);
    EXPECT_EQ(Param().m_undo.size(), snapshots); // no snapshot for a drop on itself
    drop(u"A", DG_DRAG_INSERT_UNDER);
    drop(u"建物", DG_DRAG_INSERT_ON);
    drop(u"建物", DG_DRAG_INSERT_ABOVE);
    EXPECT_EQ(TreeLines(id), before);
    EXPECT_EQ(Param().m_undo.size(), snapshots + 3);
}

TEST_F(CSumetraFunc2TreeTest, AMoveIntoAnItemThatIsNoFolderIsRefused)
{
    InsertItem(u"建物", kElement, u"E");
    InsertItem(u"建物", kFolder, u"F");
    // A node below a calculation element, as a damaged tree may hold one.
    NodeNamed(u"E")->m_children.push_back(*NodeNamed(u"F"));
    NodeNamed(u"建物")->m_children.pop_back();
    palette.SendUpdateMessage(HINT_FLOORS);
    const Lines before = TreeLines(id);
    DGTest::SelectTreeItems(id, Tree, {Item(id, u"E")});
    DGTest::ExpectAlert(u"小計項目以外の項目に移動することはできません");
    DGTest::DragDrop(id, Tree, Tree, Item(id, u"F"), DG_DRAG_INSERT_UNDER);
    EXPECT_EQ(TreeLines(id), before);
}

TEST_F(CSumetraFunc2TreeTest, LineBreaksOfAnElementNeedTwoEntriesAndAFolderMayTakeAFormulaByHand)
{
    for (const char16_t* name : {u"E1", u"E2"}) {
        InsertItem(u"建物", kElement, name);
    }
    AddEntryFigure(u"E1", 0, 100000000, 0);
    const std::size_t snapshots = Param().m_undo.size();
    // One entry: nothing opens.
    Select(id, {u"E1"});
    DGTest::Click(id, LineBreaks);
    EXPECT_EQ(Param().m_undo.size(), snapshots);

    AddEntryFigure(u"E1", 0, 100000000, 1);
    AddEntryFigure(u"E1", 0, 100000000, 2, OP::OPERATOR_MINUS);
    Select(id, {u"E1"});
    DGTest::ExpectModal(32503, [](short d) {
        EXPECT_EQ(DGGetItemValLong(d, 3), 1);
        DGTest::Click(d, 4);
        DGTest::SelectListRows(d, 7, {2});
        DGTest::Click(d, 5);
        EXPECT_EQ(DGGetItemText(d, 6), UniString(u"○1+○2\n-○3"));
        DGTest::Click(d, DG_OK);
    });
    DGTest::Click(id, LineBreaks);
    auto* element = static_cast<CArea2Object*>(Param().GetAreaObject(NodeNamed(u"E1")->m_code));
    EXPECT_FALSE(element->m_autoCr);
    EXPECT_EQ(element->GetEquation(&Param(), 0, false, 0), UniString(u"○1+○2#-○3"));
    EXPECT_EQ(Param().m_undo.size(), snapshots + 1);

    // The folder: a formula typed for 1階 only, then manual breaks in its place.
    auto* folder = static_cast<CArea4Object*>(Param().GetAreaObject(NodeNamed(u"建物")->m_code));
    folder->m_manualEquations.Add(1, UniString(u"2階の式"));
    Select(id, {u"建物"});
    DGTest::ExpectModal(32536, [](short d) {
        DGTest::Click(d, 5);
        DGTest::Type(d, 6, u"□1+□2+α");
        DGTest::Click(d, DG_OK);
    });
    DGTest::Click(id, LineBreaks);
    EXPECT_EQ(folder->GetEquation(&Param(), 0, false, 0), UniString(u"□1+□2+α"));
    DGTest::ExpectModal(32536, [](short d) {
        EXPECT_EQ(DGGetItemValLong(d, 5), 1);
        DGTest::Click(d, 4);
        DGTest::SelectListRows(d, 9, {1});
        DGTest::Click(d, 8);
        DGTest::Click(d, DG_OK);
    });
    DGTest::Click(id, LineBreaks);
    EXPECT_EQ(folder->GetEquation(&Param(), 0, false, 0), UniString(u"□1#+□2"));
    EXPECT_EQ(folder->GetEquation(&Param(), 1, false, 0), UniString(u"2階の式"));
    EXPECT_FALSE(folder->m_autoCr);
    EXPECT_TRUE(NodeNamed(u"E1")->m_crMark.cr);
    EXPECT_EQ(Param().m_undo.size(), snapshots + 3);
}

TEST_F(CSumetraFunc2TreeTest, NewItemsAreNumberedAndTheListsSelectionIsCleared)
{
    InsertItem(u"建物", kElement, u"E");
    const CAreaObject* element = Param().GetAreaObject(NodeNamed(u"E")->m_code);
    EXPECT_EQ(element->m_itemNo, 0);
    EXPECT_EQ(element->m_sortIndex, 1); // after 建物, which keeps its place
    EXPECT_EQ(NodeNamed(u"E")->m_code, -Param().m_itemCounter);
    // Cancelled: nothing is made, nothing remembered.
    const int counter = Param().m_itemCounter;
    Insert(u"建物", [](short d) {
        DGTest::Type(d, kName, u"X");
        DGTest::Click(d, DG_CANCEL);
    });
    EXPECT_EQ(Param().m_itemCounter, counter);
    EXPECT_EQ(TreePalette()->NewItemName(), UniString(u"E"));
    EXPECT_EQ(TreePalette()->NewItemKind(), 0);
}

// ---- Modes of a floor record -----------------------------------------------------------------------------------

class ChangeAreaTypeTest : public AreaModelTest {};

TEST_F(ChangeAreaTypeTest, AutomaticModesTakeTheAutomaticAreasOfTheEntriesSources)
{
    const GS::Guid first = GS::Guid::CreateNew(), second = GS::Guid::CreateNew();
    CFloorParam& floor = FloorOf(param, 0);
    const auto fromFirst = [&](int code, OP::OPERATOR op) {
        auto figure = AddFigure(param, 0, code, 100000000);
        figure->m_autoArea.m_guid = first;
        figure->m_autoArea.m_operator = op;
        return figure;
    };
    const auto a = fromFirst(1, OP::OPERATOR_PLUS);
    const auto b = fromFirst(2, OP::OPERATOR_MINUS);
    const auto plain = AddFigure(param, 0, 3, 100000000);
    const auto lone = AddFigure(param, 0, 4, 100000000);
    lone->m_autoArea.m_guid = second;
    API_Elem_Head source = {};
    source.guid = GSGuid2APIGuid(first);
    source.floorInd = 0;
    floor.m_autoAreas.Add(CAutoAreaParam(&source));

    CArea2ObjectFloor record;
    record.m_list.emplace_back(a, OP::OPERATOR_PLUS);
    record.m_list.emplace_back(plain, OP::OPERATOR_PLUS);
    record.m_list.emplace_back(lone, OP::OPERATOR_PLUS);
    record.m_manualArea = 5;
    record.m_manualEquation = u"x";
    CSumetraFunc2::ChangeAreaType(&param, record, &floor, Mode::MODE_AUTOAREA1);
    EXPECT_EQ(record.m_mode, Mode::MODE_AUTOAREA1);
    EXPECT_EQ(record.m_manualArea, 0);
    EXPECT_TRUE(record.m_manualEquation.IsEmpty());
    EXPECT_EQ(std::vector<GS::Guid>(record.m_autoAreas.begin(), record.m_autoAreas.end()),
              (std::vector<GS::Guid>{first, second}));
    // The entries are the first source's figures with their own operators; the second source has no record.
    ASSERT_EQ(record.m_list.size(), 2u);
    EXPECT_EQ(record.m_list[0].m_figure, a);
    EXPECT_EQ(record.m_list[1].m_figure, b);
    EXPECT_EQ(record.m_list[1].m_operator, OP::OPERATOR_MINUS);

    record.m_manualEquation = u"y";
    CSumetraFunc2::ChangeAreaType(&param, record, &floor, Mode::MODE_MANUAL);
    EXPECT_TRUE(record.m_autoAreas.empty());
    EXPECT_EQ(record.m_list.size(), 2u);
    EXPECT_EQ(record.m_manualEquation, UniString(u"y"));
    record.m_autoAreas.push_back(second);
    CSumetraFunc2::ChangeAreaType(&param, record, &floor, Mode::MODE_AREA1);
    EXPECT_TRUE(record.m_autoAreas.empty());
    EXPECT_TRUE(record.m_manualEquation.IsEmpty());
    EXPECT_EQ(record.m_list.size(), 2u);
    record.m_autoAreas.push_back(second);
    CSumetraFunc2::ChangeAreaType(&param, record, nullptr, static_cast<Mode::MODE>(9));
    EXPECT_EQ(record.m_mode, 9);
    EXPECT_EQ(record.m_autoAreas.size(), 1u);
}

} // namespace
