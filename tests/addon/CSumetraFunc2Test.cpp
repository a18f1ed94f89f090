// The calculation-tree palette's frame: opening from the main palette, the list shown, enabling, layout and
// splitter, drags, the colour cell of the area list, the plan selection in the lists and the update hints.
#include "TreePaletteFixture.h"

#include "HostAttributes.hpp"

namespace {

using GS::UniString;
using namespace TreePaletteItem;
using Entries = std::vector<std::pair<UniString, long long>>;
using Lines = std::vector<UniString>;
using RT = CRoundTypeTable;

class CSumetraFunc2Test : public TreePaletteFixture {
protected:
    // The tree 本館: 建物 over the folder 専有部 (holding the elements 住戸A and 住戸B, the second a list) and the
    // element 共用部.
    void SetUp() override
    {
        TreePaletteFixture::SetUp();
        StoreProject([](CSumetraParam& p) {
            const int tree = AddTree(p, u"本館");
            p.m_currentTree = tree;
            const int top = p.m_mainTree.Search(tree)->m_children.front().m_code;
            const CRoundTypeItem rule(RT::ROUND_DOWN, 2);
            const int folder = AddFolder(p, u"専有部");
            p.m_mainTree.Insert2(top, folder, rule, rule);
            for (const char16_t* name : {u"住戸A", u"住戸B", u"共用部"}) {
                const int code = ++p.m_itemCounter;
                const auto type = name == std::u16string_view(u"住戸B") ? CArea2ListTypeTable::LISTTYPE_LIST
                                                                        : CArea2ListTypeTable::LISTTYPE_FORMULA;
                p.m_area2.emplace_back(&p, CAreaNameArray(name), code, type, CArea2Object::SHOWTOTAL_MARK,
                                       CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, -1, -1);
                p.m_mainTree.Insert2(name == std::u16string_view(u"共用部") ? top : folder, -code, rule, rule);
            }
            p.m_mainTree.Search(tree)->SetItemNo(&p);
            p.m_refTree = p.m_mainTree;
        });
    }

    static Entries PopUpOf(short id, short item) { return PopUp(id, item); }
    static std::vector<short> Rect(short id, short item)
    {
        short l = 0, t = 0, r = 0, b = 0;
        DGGetItemRect(id, item, &l, &t, &r, &b);
        return {l, t, r, b};
    }
};

TEST_F(CSumetraFunc2Test, ItOpensInPlaceOfTheMainPaletteWithTheDetailListAndTheTree)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    EXPECT_FALSE(DGIsModelessDialogVisible(palette.GetDialId()));
    EXPECT_EQ(Param().m_treeListType, 3);
    EXPECT_EQ(DGGetItemValLong(id, ShowDetails), 1);
    for (const short item : {DetailList, DefaultRounding}) EXPECT_TRUE(DGIsItemVisible(id, item)) << item;
    for (const short item : {AreaList, Columns, AutoAreaList}) EXPECT_FALSE(DGIsItemVisible(id, item)) << item;
    EXPECT_EQ(DGGetItemText(id, DefaultRounding), UniString(u"端数処理デフォルト：第3位切り捨て第2位"));
    // Numbered in post-order: the folder 専有部 before 建物. A folder's mark is "無".
    EXPECT_EQ(TreeLines(id), (Lines{u"建物[0.00/0.00] 無II", u"  専有部[0.00/0.00] 無I", u"    住戸A[0.00/0.00] □1",
                                   u"    住戸B[0.00/0.00] □2", u"  共用部[0.00/0.00] □3"}));
    // The items' nodes are their user data; elements and folders show their icons.
    const Int32 item = Item(id, u"住戸A");
    EXPECT_EQ(TreePalette()->NodeOf(id, item), NodeNamed(u"住戸A"));
    EXPECT_EQ(DGTreeViewGetItemIcon(id, Tree, item, DG_TVIT_NORMAL), 32426); // 自動分割区画, the mode of a new record
    EXPECT_EQ(DGTreeViewGetItemIcon(id, Tree, Item(id, u"専有部"), DG_TVIT_NORMAL), 32422);

    // The cell editors' pop-ups.
    EXPECT_EQ(PopUpOf(id, AreaMode), (Entries{{u"求積区画", 1}, {u"自動分割区画", 3}, {u"自動+求積", 4}, {u"手動入力", 2}}));
    EXPECT_EQ(PopUpOf(id, AreaOperator), (Entries{{u"+", 1}, {u"-", 2}}));
    EXPECT_EQ(PopUpOf(id, AutoAreaOperator), (Entries{{u"未定義", 0}, {u"+", 1}}));
    EXPECT_EQ(PopUpOf(id, DetailOperator).size(), 3u);
    EXPECT_EQ(PopUpOf(id, AreaShowTotal), (Entries{{u"表示しない", 0}, {u"表示(記号有)", 1}, {u"表示(記号無)", 2}}));
    EXPECT_EQ(PopUpOf(id, AreaFloorDigits).size(), 7u);
    EXPECT_EQ(PopUpOf(id, AreaFloorDigits).front(), (std::pair<UniString, long long>{u"小数点第0位", 0}));
    for (const short item : {AreaRoundType, DetailRoundType, AreaTotalType, AreaFloorType}) {
        EXPECT_EQ(PopUpOf(id, item).size(), 5u) << item;
    }
    EXPECT_EQ(PopUpOf(id, AreaMark).size(), 8u);
    EXPECT_EQ(PopUpOf(id, AreaStyle).size(), 9u);
    EXPECT_EQ(PopUpOf(id, AreaListType).size(), 2u);
    EXPECT_EQ(PopUpOf(id, AreaAutoCr).size(), 2u);
    EXPECT_EQ(DGTest::UserControlType(id, AreaColor), APIUserControlType_PenWithNull);
    EXPECT_EQ(DGTest::DisabledMessages(id), (std::vector<std::pair<short, short>>{{DG_ALL_ITEMS, DG_MSG_DRAGDROP}}));
}

TEST_F(CSumetraFunc2Test, TheRadiosChooseTheListWhichStaysChosenAcrossOpenings)
{
    short id = OpenTree();
    ASSERT_NE(id, 0);
    DGTest::Click(id, ShowAutoAreas);
    EXPECT_TRUE(DGIsItemVisible(id, AutoAreaList));
    for (const short item : {AreaList, Columns, DetailList, DefaultRounding}) EXPECT_FALSE(DGIsItemVisible(id, item));
    DGTest::Click(id, ShowAreas);
    EXPECT_EQ(Param().m_treeListType, 2);
    for (const short item : {AreaList, Columns}) EXPECT_TRUE(DGIsItemVisible(id, item)) << item;
    for (const short item : {AutoAreaList, DetailList, DefaultRounding}) EXPECT_FALSE(DGIsItemVisible(id, item));

    // Back to the main palette, and again: the area list is still chosen.
    DGTest::Click(id, Back);
    EXPECT_FALSE(TreePalette()->IsOn());
    EXPECT_TRUE(DGIsModelessDialogVisible(palette.GetDialId()));
    DGTest::Click(palette.GetDialId(), MainPaletteItem::CalculationTree);
    id = TreePalette()->GetDialId();
    EXPECT_EQ(DGGetItemValLong(id, ShowAreas), 1);
    EXPECT_TRUE(DGIsItemVisible(id, AreaList));
    // The close box also leads back.
    DGTest::Click(id, DG_CLOSEBOX);
    EXPECT_FALSE(TreePalette()->IsOn());
    EXPECT_TRUE(DGIsModelessDialogVisible(palette.GetDialId()));
}

TEST_F(CSumetraFunc2Test, ItemsAreEnabledByTheTreesSelectionAndTheUndoStack)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    struct Case {
        std::vector<const char16_t*> selected;
        bool insert, copy, remove, edit, lineBreaks;
    };
    const std::vector<Case> cases = {
        {{}, false, false, false, false, false},
        {{u"建物"}, true, false, false, true, true},           // the top item, a folder
        {{u"専有部"}, true, true, true, true, true},           // a folder below the top
        {{u"住戸A"}, false, false, true, true, true},           // an element of list type 計算式集計
        {{u"住戸B"}, false, false, true, true, false},          // an element of list type 一覧表集計
        {{u"専有部", u"共用部"}, false, false, false, true, false}, // two items
    };
    for (const Case& c : cases) {
        Select(id, c.selected);
        SCOPED_TRACE(c.selected.size());
        EXPECT_EQ(DGIsItemEnabled(id, Insert), c.insert);
        EXPECT_EQ(DGIsItemEnabled(id, Copy), c.copy);
        EXPECT_EQ(DGIsItemEnabled(id, Delete), c.remove);
        EXPECT_EQ(DGIsItemEnabled(id, Edit), c.edit);
        EXPECT_EQ(DGIsItemEnabled(id, LineBreaks), c.lineBreaks);
        EXPECT_FALSE(DGIsItemEnabled(id, Undo));
        for (const short item : {Back, Display, ShowAutoAreas, ShowAreas, ShowDetails, Columns, Tree, DetailList}) {
            EXPECT_TRUE(DGIsItemEnabled(id, item)) << item;
        }
    }
    // Undo follows the project data's snapshots.
    Param().SetUndo2();
    Select(id, {u"建物"});
    EXPECT_TRUE(DGIsItemEnabled(id, Undo));
}

TEST_F(CSumetraFunc2Test, TheDisplayCommandEmptiesTheUndoStackEvenWhenCancelled)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    Param().SetUndo2();
    Select(id, {u"建物"});
    ASSERT_TRUE(DGIsItemEnabled(id, Undo));
    DGTest::ExpectModal(32533, [](short dialog) { DGTest::Click(dialog, DG_CANCEL); });
    DGTest::Click(id, Display);
    EXPECT_TRUE(Param().m_undo.empty());
    EXPECT_FALSE(DGIsItemEnabled(id, Undo));
    EXPECT_EQ(Param().m_env.m_treeShow, CTreeShowItem());

    // Accepted: the texts show only the names and marks, and the data is written.
    DGTest::ExpectModal(32533, [](short dialog) {
        DGTest::Click(dialog, 4);
        DGTest::Click(dialog, 5);
        DGTest::Click(dialog, DG_OK);
    });
    DGTest::Click(id, Display);
    // Without an area part no blank stands between the name and the mark.
    EXPECT_EQ(TreeLines(id), (Lines{u"建物無II", u"  専有部無I", u"    住戸A□1", u"    住戸B□2", u"  共用部□3"}));
    CSumetraParam stored;
    ASSERT_TRUE(stored.LoadData2(false) == 1);
    EXPECT_EQ(stored.m_env.m_treeShow, (CTreeShowItem{false, false, true}));
}

TEST_F(CSumetraFunc2Test, TheTreeAndTheListsFollowThePalettesSize)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    const std::vector<short> tree = Rect(id, Tree), list = Rect(id, DetailList), splitter = Rect(id, Splitter),
                             text = Rect(id, DefaultRounding), back = Rect(id, Back);
    DGTest::Resize(id, 40, 30);
    EXPECT_EQ(Rect(id, Tree), (std::vector<short>{tree[0], tree[1], tree[2], static_cast<short>(tree[3] + 30)}));
    for (const short item : {AreaList, DetailList, AutoAreaList}) {
        EXPECT_EQ(Rect(id, item), (std::vector<short>{list[0], list[1], static_cast<short>(list[2] + 40),
                                                      static_cast<short>(list[3] + 30)}));
    }
    EXPECT_EQ(Rect(id, Splitter),
              (std::vector<short>{splitter[0], splitter[1], splitter[2], static_cast<short>(splitter[3] + 30)}));
    EXPECT_EQ(Rect(id, DefaultRounding), (std::vector<short>{text[0], text[1], static_cast<short>(text[2] + 40), text[3]}));
    EXPECT_EQ(Rect(id, Back), back);
    EXPECT_FALSE(DGTest::InMoveGrowBatch(id));
}

TEST_F(CSumetraFunc2Test, TheSplitterMovesTheBorderButNotLeftOf255)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    const std::vector<short> tree = Rect(id, Tree), list = Rect(id, AreaList), radio = Rect(id, ShowAutoAreas);
    DGTest::DragSplitter(id, Splitter, 300);  // from 256
    EXPECT_EQ(Rect(id, Tree)[2], tree[2] + 44);
    EXPECT_EQ(Rect(id, Splitter)[0], 300);
    for (const short item : {AreaList, DetailList, AutoAreaList}) {
        EXPECT_EQ(Rect(id, item), (std::vector<short>{static_cast<short>(list[0] + 44), list[1], list[2], list[3]}));
    }
    for (const short item : {ShowAutoAreas, ShowAreas, ShowDetails, Columns, DefaultRounding}) {
        EXPECT_EQ(Rect(id, item)[1], item == ShowAutoAreas ? radio[1] : Rect(id, item)[1]);
    }
    EXPECT_EQ(Rect(id, ShowAutoAreas)[0], radio[0] + 44);
    // Ending at 254 moves nothing but is where the next move counts from.
    DGTest::DragSplitter(id, Splitter, 254);
    EXPECT_EQ(Rect(id, Splitter)[0], 300);
    DG::SplitterDragEventArg end;
    end.subMessage = DG_SPLITTER_END;
    end.position = 264;
    DGTest::Send(id, DG_MSG_SPLITTERDRAG, Splitter, reinterpret_cast<DGMessageData>(&end));
    EXPECT_EQ(Rect(id, Splitter)[0], 310);
    EXPECT_EQ(Rect(id, Tree)[2], tree[2] + 54);
}

TEST_F(CSumetraFunc2Test, DragsStartAnywhereAndOnlyTheTreeAndTheAreaListTakeDrops)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    const Int32 unit = Item(id, u"住戸A");
    Select(id, {u"住戸A"});
    const int redraws = DGTest::RedrawCount(id, Tree);
    DGTest::DragResult onTree = DGTest::DragDrop(id, Tree, Tree, Item(id, u"共用部"), DG_DRAG_INSERT_UNDER);
    EXPECT_TRUE(onTree.started);
    EXPECT_FALSE(onTree.delayedData);
    EXPECT_EQ(onTree.effect, 7);
    EXPECT_EQ(onTree.feedback, 0);
    EXPECT_EQ(DGTest::RedrawCount(id, Tree), redraws + 1);
    EXPECT_NE(unit, Item(id, u"住戸A")); // the tree was rebuilt after the move
    EXPECT_EQ(TreeLines(id), (Lines{u"建物[0.00/0.00] 無II", u"  専有部[0.00/0.00] 無I", u"    住戸B[0.00/0.00] □2",
                                   u"  共用部[0.00/0.00] □3", u"  住戸A[0.00/0.00] □1"}));

    DGTest::Click(id, ShowAreas);
    DGTest::DragResult onList = DGTest::DragDrop(id, Tree, AreaList, 0, DG_DRAG_INSERT_ON);
    EXPECT_EQ(onList.effect, 7);
    EXPECT_EQ(onList.feedback, 0x100);
    // A drop of a tree item on the area list changes nothing.
    EXPECT_EQ(TreeLines(id).size(), 5u);
    EXPECT_EQ(Param().m_undo.size(), 1u);
}

// ---- The colour cell ---------------------------------------------------------------------------------------

class ColourCellTest : public CSumetraFunc2Test {
protected:
    // The tests lay tab fields of their own over the area list: the list's own count comes back before the
    // palette stores its columns' widths at closing.
    void TearDown() override
    {
        if (const CSumetraFunc2* tree = TreePalette(); tree != nullptr && tree->IsOn()) {
            const short id = tree->GetDialId();
            short columns = 1;  // the closing column
            for (const CAreaListItem& column : Param().m_areaListColumns) columns += column.m_shown ? 1 : 0;
            DGListSetTabFieldCount(id, AreaList, columns);
        }
        CSumetraFunc2Test::TearDown();
    }
    // Rows of the area list for the nodes (null: a row without user data), the second tab field owner-drawn and
    // of the width; the area list shown.
    void Rows(short id, const std::vector<const CAreaTree*>& nodes, short width, short height)
    {
        DGTest::Click(id, ShowAreas);
        DGListSetTabFieldCount(id, AreaList, 2);
        const DGListTabData tabs[2] = {{0, 50, DG_IS_LEFT, 0, false, false},
                                       {50, static_cast<short>(50 + width), DG_IS_LEFT, 0, false, false}};
        DGListSetTabData(id, AreaList, 2, tabs);
        DGListSetItemHeight(id, AreaList, height);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            DGListInsertItem(id, AreaList, DG_LIST_BOTTOM);
            const auto row = static_cast<short>(k + 1);
            DGListSetItemUserData(id, AreaList, row, reinterpret_cast<DGUserData>(nodes[k]));
            DGListSetTabItemOwnerDrawFlag(id, AreaList, row, 2, true);
        }
    }
    static short AddPen(double r, double g, double b)
    {
        API_Attribute pen = {};
        pen.header.typeID = API_PenID;
        pen.pen.rgb = {r, g, b};
        return HostAttributes::Add(pen, u"pen");
    }
    void Colour(const char16_t* item, short pen) { Param().GetAreaObject(NodeNamed(item)->m_code)->m_color = pen; }
};

TEST_F(ColourCellTest, TheRowsItemIsDrawnInItsPensColour)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    const short pen = AddPen(1.0, 0.5, 0.2);
    Colour(u"住戸A", pen);
    Colour(u"専有部", AddPen(0.0, 0.0, 0.0));
    Rows(id, {NodeNamed(u"住戸A"), NodeNamed(u"住戸B"), nullptr, NodeNamed(u"専有部")}, 80, 18);
    using Op = DGTest::DrawOp;
    const DGRGBA orange{255, 127, 51, 255};
    EXPECT_EQ(DGTest::PaintListCell(id, AreaList, 1, 2),
              (std::vector<Op>{{Op::Kind::Frame, 1, 2, 77, 16, orange}, {Op::Kind::Line, 7, 5, 7, 13, orange},
                               {Op::Kind::Fill, 15, 5, 74, 13, orange}}));
    // No colour, no node: nothing drawn. A black pen is drawn black.
    EXPECT_TRUE(DGTest::PaintListCell(id, AreaList, 2, 2).empty());
    EXPECT_TRUE(DGTest::PaintListCell(id, AreaList, 3, 2).empty());
    EXPECT_EQ(DGTest::PaintListCell(id, AreaList, 4, 2).size(), 3u);
    EXPECT_EQ(DGTest::PaintListCell(id, AreaList, 4, 2).front().color, (DGRGBA{0, 0, 0, 255}));
}

TEST_F(ColourCellTest, ATinyCellTurnsTheFilledRectangle)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    Colour(u"共用部", AddPen(0.0, 1.0, 0.0));
    Rows(id, {NodeNamed(u"共用部")}, 20, 9);
    const std::vector<DGTest::DrawOp> ops = DGTest::PaintListCell(id, AreaList, 1, 2);
    ASSERT_EQ(ops.size(), 3u);
    // h - 5 = 4 and w - 6 = 14: top and bottom, left and right change places.
    EXPECT_EQ(ops[2], (DGTest::DrawOp{DGTest::DrawOp::Kind::Fill, 14, 4, 15, 5, {0, 255, 0, 255}}));
}

TEST_F(ColourCellTest, ARowOfANodeNoLongerInTheTreeIsNotDrawn)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    Colour(u"共用部", 1);
    const CAreaTree stale = *NodeNamed(u"共用部");
    Rows(id, {&stale}, 60, 18);
    EXPECT_TRUE(DGTest::PaintListCell(id, AreaList, 1, 2).empty());
}

// ---- Plan selection and hints -----------------------------------------------------------------------------------

TEST_F(CSumetraFunc2Test, ThePlanSelectionSelectsTheDetailRowsOfItsFigures)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    const auto a = AddEntryFigure(u"住戸A", 0, 100000000, 0);
    const auto b = AddEntryFigure(u"住戸A", 0, 100000000, 1);
    const auto c = AddEntryFigure(u"住戸A", 0, 100000000, 2);
    // The detail list's rows as the list fills them: one per figure of the story.
    for (const auto& figure : {a, b, c}) {
        DGListInsertItem(id, DetailList, DG_LIST_BOTTOM);
        DGListSetItemUserData(id, DetailList, DGListGetItemCount(id, DetailList),
                              reinterpret_cast<DGUserData>(figure.get()));
    }
    DGListInsertItem(id, DetailList, DG_LIST_BOTTOM); // a row without figure
    const auto selectOnPlan = [](const std::vector<API_Guid>& guids) {
        ACAPI_Element_DeselectAll();
        GS::Array<API_Neig> neigs;
        for (const API_Guid& guid : guids) {
            API_Neig neig = {};
            neig.guid = guid;
            neigs.Push(neig);
        }
        if (!guids.empty()) ACAPI_Element_Select(neigs, true);
    };
    const auto selectedRows = [id] {
        std::vector<short> rows(8);
        rows.resize(static_cast<std::size_t>(DGListGetSelItems(id, DetailList, rows.data(), 8)));
        return rows;
    };
    const API_Guid other = AddLine(5.0, 5.0, 6.0, 6.0);
    selectOnPlan({c->m_object.head.guid, a->m_object.head.guid, other});
    EXPECT_EQ(TreePalette()->SelectionChangeHandler(nullptr), NoError);
    EXPECT_EQ(selectedRows(), (std::vector<short>{1, 3}));
    // Elements that are no figures of the list deselect every row.
    selectOnPlan({other});
    TreePalette()->SelectionChangeHandler(nullptr);
    EXPECT_TRUE(selectedRows().empty());
    selectOnPlan({b->m_object.head.guid});
    TreePalette()->SelectionChangeHandler(nullptr);
    EXPECT_EQ(selectedRows(), std::vector<short>{2});
    selectOnPlan({});
    TreePalette()->SelectionChangeHandler(nullptr);
    EXPECT_TRUE(selectedRows().empty());
}

TEST_F(CSumetraFunc2Test, SelectingATreeItemSelectsItsFiguresOnThePlan)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    const auto a = AddEntryFigure(u"住戸A", 0, 100000000, 0);
    const auto b = AddEntryFigure(u"住戸B", 0, 100000000, 1);
    const auto c = AddEntryFigure(u"共用部", 0, 100000000, 2);
    const auto upstairs = AddEntryFigure(u"住戸A", 1, 100000000, 3);
    // The plan's own selection events are not the user's while the palette selects.
    TakeLog();
    Select(id, {u"住戸A"});
    EXPECT_EQ(PlanSelection(), std::vector<API_Guid>{a->m_object.head.guid});
    Select(id, {u"建物"});
    EXPECT_EQ(PlanSelection(), (std::vector<API_Guid>{a->m_object.head.guid, b->m_object.head.guid,
                                                      c->m_object.head.guid}));
    Select(id, {u"住戸A", u"住戸B"});
    EXPECT_TRUE(PlanSelection().empty());
    EXPECT_FALSE(palette.IsBusy());
    (void)upstairs;
}

TEST_F(CSumetraFunc2Test, HintsRefreshTheTreeAndAHintOutsideTheTableChangesNothing)
{
    const short id = OpenTree();
    ASSERT_NE(id, 0);
    AddEntryFigure(u"住戸A", 0, 1234567890, 0);  // 12.3456789 m²
    AddEntryFigure(u"住戸A", 1, 100000000, 1);   // 1 m² upstairs
    TreePalette()->OnUpdate(static_cast<HINT>(99));
    EXPECT_EQ(TreeLines(id)[2], UniString(u"    住戸A[0.00/0.00] □1"));
    // Hint 13 rebuilds the tree: the figures count now.
    palette.SendUpdateMessage(HINT_ELEMENTS);
    EXPECT_EQ(TreeLines(id)[2], UniString(u"    住戸A[12.34/13.34] □1"));
    // Another story: its area is shown at once.
    DGTest::ExpandTreeItem(id, Tree, Item(id, u"専有部"), false);
    HostProject::SetStories(1, {0.0, 3.0}, {u"1階", u"2階"});
    palette.ProjectionNotification(APINotify_ChangeFloor);
    EXPECT_EQ(TreeLines(id)[2], UniString(u"    住戸A[1.00/13.34] □1"));
    EXPECT_EQ(DGTreeViewGetItemIcon(id, Tree, Item(id, u"住戸A"), DG_TVIT_NORMAL), 32420);
    // The closed folder stays closed through a rebuild: its node keeps the state.
    EXPECT_FALSE(NodeNamed(u"専有部")->m_expanded);
    palette.SendUpdateMessage(HINT_FLOORS);
    EXPECT_FALSE(DGTreeViewIsItemExpanded(id, Tree, Item(id, u"専有部")));
    DGTest::ExpandTreeItem(id, Tree, Item(id, u"専有部"), true);
    EXPECT_TRUE(NodeNamed(u"専有部")->m_expanded);
}

} // namespace
