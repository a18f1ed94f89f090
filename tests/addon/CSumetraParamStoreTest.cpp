// The project record "SUMETRA": its bytes at version 1047, the writer's failures, and the load when the main
// palette opens, with every way a stored record can be refused.
#include "CArchiveOld.h"
#include "CAreaCircle.h"
#include "FigureFixture.h"
#include "FileBytes.h"
#include "FuzzSeeds.h"
#include "GSWriteReport.h"
#include "MemoryArchive.h"
#include "ProjectRecordBytes.h"
#include "Truncations.h"

namespace {

using namespace project_record;
using GS::UniString;

const char16_t* const kModule = u"SUMETRA";
const char16_t* const kUnreadable = u"このプロジェクトの求積データを読み込めませんでした。開くことができません";
const char16_t* const kPath = u"C:/設定/スメトラ　設定ファイル Pelko.dat";

class CSumetraParamStoreTest : public FigureFixture {
protected:
    void SetUp() override
    {
        FigureFixture::SetUp();
        param.m_env.m_outputLayer = 1;
        param.m_envLoaded = param.m_env;
        param.m_envLoaded.m_tsubo = 0.5;
    }

    // A circle object on the story whose record carries the code; the figure is in no floor.
    std::shared_ptr<CAreaCircle> PlaceCircle(short story, int code, int itemNo = 0)
    {
        auto circle = std::make_shared<CAreaCircle>(&param, code, CItemType1Table::MARK_CIRCLE,
                                                    CItemType2Table::STYLE_NUMBER, itemNo);
        EXPECT_EQ(circle->CreateObject(&param, story, 1, CKivCoord2D(2.0 * code, 0.0), 0.5), NoError);
        return circle;
    }

    // A calculation element of the code with the figures as its entries on the story.
    CArea2Object& AddElement(CSumetraParam& p, int code, const char16_t* name, short story,
                             const std::vector<CArea1ObjectPtr>& figures)
    {
        CArea2Object& element = p.m_area2.emplace_back(&p, CAreaNameArray(name), code,
                                                       CArea2ListTypeTable::LISTTYPE_FORMULA,
                                                       CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_CIRCLE,
                                                       CItemType2Table::STYLE_NUMBER, 0, 0);
        CArea2ObjectFloor* floor = element.m_floors.SearchFloor(story);
        floor->m_mode = CArea2ObjectFloor::MODE_AREA1;
        for (const CArea1ObjectPtr& figure : figures) floor->m_list.emplace_back(figure, COperatorTable::OPERATOR_PLUS);
        return element;
    }
    static CArea4Object& AddFolder(CSumetraParam& p, int code, const char16_t* name, int sortIndex)
    {
        return p.m_area4.emplace_back(&p, CAreaNameArray(name), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                      CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, sortIndex);
    }

    // The small project: two floors, one figure (code 5 on story 0), one calculation element (code 2) holding it,
    // one subtotal folder (code 1) as the tree node of the one calculation tree, and every other member away from
    // its value after Clear.
    void BuildSmallProject()
    {
        circle = PlaceCircle(0, 5);
        param.m_area1Counter = 12;
        param.m_itemCounter = 3;
        param.m_newCutType = {CAutoCutType::CUT_REFERENCE, false, true, false};
        param.m_envPath = UniString(kPath);
        Figures(0).push_back(circle);
        Figures(0).SetSortIndex();
        param.m_floors[0].m_notCalc.Add(3);
        param.m_floors[1].m_calc = false;
        param.m_floors.m_perFloor = false;
        param.m_currentTree = 1;
        AddElement(param, 2, u"居室", 0, {circle});
        AddFolder(param, 1, u"建物", 1);
        param.m_mainTree.Insert2(0, 1, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2),
                                 CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
        param.m_mainTree.Insert2(1, -2, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2),
                                 CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
        param.m_refTree = param.m_mainTree;
        param.m_outputLayout = 2;
        param.m_noTableTrees.Add(1);
        param.m_tsuboRow = true;
        param.m_outputKind = 3;
        param.m_areaListColumns.Initialize();
        param.m_areaListColumns.Search(3)->m_shown = true;
        param.m_excelFormat = 0;
        param.m_outputAutoArea = false;
    }

    // The settings record as its own writer gives it at the version; its layout is shown by its own tests.
    static Bytes SettingsBytes(const CEnvParam& env, int version)
    {
        MemoryArchive writer(version);
        CEnvParam copy(env);
        copy.Serialize(writer, false);
        return writer.Bytes();
    }

    // The small project's record at version 1047, from the layout.
    Bytes SmallProjectBytes()
    {
        const int v = 1047;
        FixtureBytes b;
        b.I32(12).I32(3).I32(4).U8(0).U8(1).U8(0).Str(Narrow(kPath));
        b.Append(SettingsBytes(param.m_env, v)).Append(SettingsBytes(param.m_envLoaded, v));
        AppendFloors(b, {{0, true, {3}, {{8, 5, 0, 0}}, {}}, {1, false, {}, {}, {}}}, false, v);
        b.I32(1);
        // The calculation element: its fields, one floor record (mode 1, story 0, no manual area or formula, the
        // entry list of floor 0 with one entry: type 4, operator 1, -1, no break, figure 5; no automatic areas),
        // the total display.
        b.I32(1);
        AppendAreaObject(b, 1, 1, u"居室", 0, 0, 2, 1, v);
        b.I32(1).I32(1).I16(0).I64(0).Str("").I16(0).I32(1).I32(4).I32(1).I32(-1).U8(0).I32(5).I32(0);
        b.I32(1);
        // The subtotal folder with no manual formulas.
        b.I32(1);
        AppendAreaObject(b, 7, 3, u"建物", 1, -1, 1, 1, v);
        b.I32(0);
        const Node tree(0, 0, {Node(1, 0, {Node(-2)})});
        AppendNode(b, tree, v);
        AppendNode(b, tree, v);
        b.I32(2);
        AppendCodes(b, {1});
        b.U8(1).I32(3);
        AppendColumns(b, 3);
        b.I32(0).U8(0);
        return b.Bytes();
    }

    static std::optional<ModulDataStore::Record> Stored() { return ModulDataStore::Find(UniString(kModule)); }
    static void Put(int version, const Bytes& bytes)
    {
        NoteFuzzSeed("project", version, bytes);
        ModulDataStore::Put(UniString(kModule), version, std::vector<char>(bytes.begin(), bytes.end()));
    }
    static Bytes StoredBytes()
    {
        const auto record = Stored();
        return record ? Bytes(record->bytes.begin(), record->bytes.end()) : Bytes();
    }

    // Reads the stored record with Serialize, as the load does, inside the load's undoable command.
    bool ReadStored(CSumetraParam& into)
    {
        return ACAPI_CallUndoableCommand(UniString(u"求積読込"), [&]() -> GSErrCode {
                   CArchiveOld ar("SUMETRA");
                   if (ar.Open() != NoError) return APIERR_GENERAL;
                   return into.Serialize(ar) ? NoError : APIERR_GENERAL;
               }) == NoError;
    }

    static std::vector<int> Codes(const CArea1ObjectArray& figures)
    {
        std::vector<int> codes;
        for (const CArea1ObjectPtr& figure : figures) codes.push_back(figure->m_code);
        return codes;
    }
    // The figure codes of the element's entries on the story.
    static std::vector<int> Entries(CArea2Object& element, short story)
    {
        std::vector<int> codes;
        for (const CArea2List& entry : element.m_floors.SearchFloor(story)->m_list) {
            codes.push_back(entry.m_figure ? entry.m_figure->m_code : 0);
        }
        return codes;
    }

    std::shared_ptr<CAreaCircle> circle;
};

TEST_F(CSumetraParamStoreTest, TheRecordAtVersion1047ByteForByteAndBack)
{
    BuildSmallProject();
    EXPECT_EQ(param.SaveData(), NoError);
    const auto record = Stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->version, 1047);
    EXPECT_EQ(record->platformSign, 0x5757);
    EXPECT_EQ(StoredBytes(), SmallProjectBytes());

    CSumetraParam read;
    read.m_env = param.m_env;  // the rounding set of the figure texts
    read.m_areaListColumns.Initialize();  // the stored flags go over the defaults, as the load has them
    ASSERT_TRUE(ReadStored(read));
    ASSERT_EQ(read.m_floors.size(), 2u);
    EXPECT_EQ(read.m_floors[0].m_story, 0);
    EXPECT_EQ(read.m_floors[0].m_notCalc, param.m_floors[0].m_notCalc);
    EXPECT_FALSE(read.m_floors[1].m_calc);
    EXPECT_FALSE(read.m_floors.m_perFloor);
    ASSERT_EQ(Codes(read.m_floors[0].m_figures), std::vector<int>{5});
    const CArea1ObjectPtr figure = read.m_floors[0].m_figures[0];
    EXPECT_EQ(figure->m_object.head.guid, circle->m_object.head.guid);
    EXPECT_NE(std::dynamic_pointer_cast<CAreaCircle>(figure), nullptr);
    ASSERT_EQ(read.m_area2.size(), 1u);
    // The entry found the figure read with it.
    ASSERT_EQ(read.m_area2.front().m_floors.size(), 1u);
    ASSERT_EQ(read.m_area2.front().m_floors[0].m_list.size(), 1u);
    EXPECT_EQ(read.m_area2.front().m_floors[0].m_list[0].m_figure, figure);
    EXPECT_EQ(read.m_area2.front().m_floors[0].m_mode, CArea2ObjectFloor::MODE_AREA1);
    // Entries compare their figures by identity: with the figure read in place of the one written, every member
    // that the project data compares is equal.
    CSumetraParam expected(param);
    expected.m_area2.front().m_floors[0].m_list[0].m_figure = figure;
    EXPECT_TRUE(read == expected);
    EXPECT_EQ(read.m_newCutType, param.m_newCutType);
    EXPECT_EQ(read.m_outputLayout, 2);
    EXPECT_TRUE(read.m_tsuboRow);
    EXPECT_EQ(read.m_outputKind, 3);
    EXPECT_EQ(read.m_excelFormat, 0);
    EXPECT_FALSE(read.m_outputAutoArea);
    ASSERT_EQ(read.m_areaListColumns.size(), 18u);
    for (const CAreaListItem& column : read.m_areaListColumns) {
        EXPECT_EQ(column.m_shown, param.m_areaListColumns.Search(column.m_id)->m_shown) << column.m_id;
    }

    // Written again, the record read gives the same bytes.
    ModulDataStore::Clear();
    EXPECT_EQ(read.SaveData(), NoError);
    EXPECT_EQ(StoredBytes(), SmallProjectBytes());
}

TEST_F(CSumetraParamStoreTest, AFailedStoreStoresNothingAndReportsARealError)
{
    BuildSmallProject();
    const Bytes before = FixtureBytes().I32(1).Bytes();
    Put(1047, before);

    ModulDataStore::FailNextStore(APIERR_MEMFULL);
    const int err = param.SaveData();
    EXPECT_EQ(err, APIERR_MEMFULL);
    EXPECT_EQ(StoredBytes(), before);
    DGTest::ExpectAlert(GSErrorText(APIERR_MEMFULL));
    GSWriteReport(err);

    // A value that cannot be written (a text too long for its length field): nothing is stored either.
    param.m_envPath = UniString(std::u16string(40000, u'a'));
    const int refused = param.SaveData();
    EXPECT_NE(refused, NoError);
    EXPECT_NE(refused, APIERR_CANCEL);
    EXPECT_EQ(StoredBytes(), before);
}

class LoadTest : public CSumetraParamStoreTest {
protected:
    int Load() { return param.LoadData2(false); }

    // The load refused the record: the alert was shown (when expected), nothing of the project data is left, the
    // record is as it was and the next save keeps it.
    void ExpectRefused(const Bytes& bytes, int version, int result)
    {
        EXPECT_EQ(result, CSumetraParam::LoadNotRead);
        EXPECT_TRUE(param.m_floors.empty());
        EXPECT_TRUE(param.m_area2.empty());
        EXPECT_TRUE(param.m_area4.empty());
        EXPECT_TRUE(param.m_mainTree.m_children.empty());
        EXPECT_EQ(param.m_area1Counter, 0);
        const int stores = ModulDataStore::StoreCount();
        EXPECT_EQ(param.SaveData(), APIERR_CANCEL);
        EXPECT_EQ(ModulDataStore::StoreCount(), stores);
        EXPECT_EQ(Stored()->version, version);
        EXPECT_EQ(StoredBytes(), bytes);
    }
};

TEST_F(LoadTest, ASavedProjectIsLoadedInsideTheUndoableCommand)
{
    BuildSmallProject();
    // A copy of the figure's object, whose code the load renews and writes back.
    PlaceCircle(1, 5);
    ASSERT_EQ(param.SaveData(), NoError);
    const std::size_t changes = HostEvents::Changes().size();
    EXPECT_EQ(Load(), 1);
    EXPECT_GT(HostEvents::Changes().size(), changes);
    EXPECT_TRUE(ChangesOutsideUndoableCommandsSince(changes).empty());
    ASSERT_FALSE(HostEvents::UndoCommands().empty());
    EXPECT_EQ(HostEvents::UndoCommands().back().title, UniString(u"求積読込"));
    ASSERT_EQ(param.m_floors.size(), 2u);
    EXPECT_EQ(param.m_floors[0].m_name, UniString(u"1F"));
    EXPECT_EQ(param.m_floors[1].m_name, UniString(u"2F"));
    EXPECT_EQ(Codes(param.m_floors[0].m_figures), std::vector<int>{5});
    EXPECT_EQ(Codes(param.m_floors[1].m_figures), std::vector<int>{13});
    EXPECT_EQ(Entries(param.m_area2.front(), 0), std::vector<int>{5});
    EXPECT_EQ(param.m_currentTree, 1);
    EXPECT_EQ(param.m_envPath, UniString(kPath));
}

TEST_F(LoadTest, FiguresWhoseObjectsAreGoneAreDroppedAndObjectsWithoutFiguresAdopted)
{
    BuildSmallProject();
    const auto gone = PlaceCircle(0, 6);
    Figures(0).push_back(gone);
    param.m_area2.front().m_floors.SearchFloor(0)->m_list.emplace_back(gone, COperatorTable::OPERATOR_MINUS);
    ASSERT_EQ(param.SaveData(), NoError);
    GS::Array<API_Guid> doomed;
    doomed.Push(gone->m_object.head.guid);
    ASSERT_EQ(ACAPI_CallUndoableCommand(UniString(u"削除"), [&]() -> GSErrCode { return ACAPI_Element_Delete(doomed); }),
              NoError);
    PlaceCircle(1, 9);

    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(Codes(param.m_floors[0].m_figures), std::vector<int>{5});
    EXPECT_EQ(Codes(param.m_floors[1].m_figures), std::vector<int>{9});
    EXPECT_EQ(Entries(param.m_area2.front(), 0), std::vector<int>{5});
}

// A story added while the palette was closed has no floor in the record: its objects are adopted all the same.
TEST_F(LoadTest, AnObjectWhoseRecordCannotBeReadIsLeftAloneAndReported)
{
    BuildSmallProject();
    ASSERT_EQ(param.SaveData(), NoError);
    const API_Guid damaged = PlaceCircle(1, 9)->m_object.head.guid;
    HostElements::SetUserData(damaged, CArea1Object::UserDataVersion, {'\xbc', '\x02', 0, 0, 1});
    const std::vector<char> bytes = HostElements::UserDataBytes(damaged);

    DGTest::ExpectAlert(UniString(
        u"求積データを読み込めないオブジェクトが 1 個あります。これらのオブジェクトは取り込まず、そのまま残します"));
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(Codes(param.m_floors[0].m_figures), std::vector<int>{5});
    EXPECT_TRUE(param.m_floors[1].m_figures.empty());
    ASSERT_EQ(param.SaveData(), NoError);
    EXPECT_EQ(HostElements::UserDataBytes(damaged), bytes);
}

TEST_F(LoadTest, ObjectsOnAStoryWithoutAFloorInTheRecordAreAdopted)
{
    BuildSmallProject();
    param.m_floors.pop_back();
    ASSERT_EQ(param.SaveData(), NoError);
    PlaceCircle(1, 20);
    EXPECT_EQ(Load(), 1);
    ASSERT_EQ(param.m_floors.size(), 2u);
    EXPECT_EQ(Codes(param.m_floors[1].m_figures), std::vector<int>{20});
    EXPECT_EQ(param.m_area1Counter, 20);
}

TEST_F(LoadTest, ATruncatedRecordIsRefusedWithNothingChanged)
{
    BuildSmallProject();
    // A copy of the figure's object, whose code a load that went ahead would renew and write back.
    const API_Guid object = PlaceCircle(1, 5)->m_object.head.guid;
    const std::vector<char> userData = HostElements::UserDataBytes(object);
    const Bytes whole = SmallProjectBytes();
    const std::size_t undoCommands = HostEvents::UndoCommands().size();
    for (const Bytes& cut : Truncations(whole)) {
        SCOPED_TRACE(std::to_string(cut.size()) + " bytes");
        Put(1047, cut);
        DGTest::ExpectAlert(UniString(kUnreadable));
        ExpectRefused(cut, 1047, Load());
        EXPECT_EQ(HostElements::UserDataBytes(object), userData);
        if (HasFailure()) break;
    }
    // Only the load commands ran: nothing else changed the plan.
    EXPECT_EQ(HostEvents::UndoCommands().size(), undoCommands + Truncations(whole).size());
    // The whole record is taken, and the copy's code renewed on its object.
    Put(1047, whole);
    EXPECT_EQ(Load(), 1);
    EXPECT_NE(HostElements::UserDataBytes(object), userData);
    EXPECT_EQ(param.m_floors[1].m_figures.size(), 1u);
    EXPECT_EQ(param.m_floors[1].m_figures[0]->m_code, 13);
}

TEST_F(LoadTest, CorruptCountsAndTextsAreRefused)
{
    // The counters, cut type and flags, then a settings path whose length runs past the end.
    const Bytes longText = FixtureBytes().I32(1).I32(1).I32(1).U8(1).U8(0).U8(1).I16(30000).Chars("abc").Bytes();
    // A negative length of the settings path.
    const Bytes negativeText = FixtureBytes().I32(1).I32(1).I32(1).U8(1).U8(0).U8(1).I16(-2).Bytes();
    // Version 1013 (no settings records): the switches, the current tree, two switches, rounding sets with a
    // count far beyond the record.
    const Bytes hugeCount = FixtureBytes().I32(1).I32(1).I32(1).U8(0).U8(0).U8(0).U8(0).I32(0).U8(0).U8(0)
                                .I32(0x7FFFFFFF).Bytes();
    // Version 1013 with a negative figure count in the old figure list, after empty rounding sets and records.
    struct Case {
        int version;
        Bytes bytes;
    };
    for (const Case& c : {Case{1047, longText}, Case{1047, negativeText}, Case{1013, hugeCount}}) {
        SCOPED_TRACE(c.version);
        Put(c.version, c.bytes);
        DGTest::ExpectAlert(UniString(kUnreadable));
        ExpectRefused(c.bytes, c.version, Load());
    }
}

TEST_F(LoadTest, ARecordThatCannotBeOpenedIsRefused)
{
    const Bytes bytes = FixtureBytes().I32(1).Bytes();
    Put(1047, bytes);
    ModulDataStore::FailNextGet(APIERR_MEMFULL);
    DGTest::ExpectAlert(UniString(kUnreadable));
    ExpectRefused(bytes, 1047, Load());

    // A later load that can read the record takes it over, and saving writes again.
    ASSERT_EQ(ACAPI_ModulData_Delete(UniString(kModule)), NoError);
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(param.SaveData(), NoError);
    EXPECT_TRUE(Stored());
}

TEST_F(LoadTest, ANewerRecordIsRefusedAndKeptAfterTheProjectIsSaved)
{
    const Bytes bytes = FixtureBytes().I32(77).Bytes();
    Put(1048, bytes);
    EXPECT_EQ(Load(), CSumetraParam::LoadNewerRecord);
    EXPECT_EQ(param.SaveData(), APIERR_CANCEL);
    EXPECT_EQ(Stored()->version, 1048);
    EXPECT_EQ(StoredBytes(), bytes);
}

TEST_F(LoadTest, ARecordOlderThan1003IsPassedOver)
{
    Put(1002, FixtureBytes().I32(77).Bytes());
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(param.m_area1Counter, 0);
    EXPECT_EQ(param.m_floors.size(), 2u);
    EXPECT_EQ(param.SaveData(), NoError);
    EXPECT_EQ(Stored()->version, 1047);
}

// Without a record to read, the project starts empty but for the figures of the plan: a new figure then never
// takes a code that an object already carries.
TEST_F(LoadTest, AProjectWithoutARecordStartsWithTheFiguresOfThePlan)
{
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(param.m_area1Counter, 0);
    ASSERT_EQ(param.m_floors.size(), 2u);
    EXPECT_TRUE(param.m_floors[0].m_figures.empty());
    EXPECT_EQ(param.m_areaListColumns.size(), 18u);

    PlaceCircle(1, 4);
    PlaceCircle(1, 4);
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(Codes(param.m_floors[1].m_figures), (std::vector<int>{4, 5}));
    EXPECT_EQ(param.m_area1Counter, 5);
    EXPECT_FALSE(Stored());
    Put(1002, FixtureBytes().I32(77).Bytes());
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(Codes(param.m_floors[1].m_figures), (std::vector<int>{4, 5}));
}

// Without any calculation tree the load makes the trees of the pattern file beside the add-on.
TEST_F(LoadTest, TheDefaultTreesComeFromThePatternFile)
{
    const auto cp932 = [](const char16_t* text) { return UniString(text).ToCStr(CC_ShiftJIS).ToString(); };
    const std::string text = cp932(u"標準") + "\t1\t2\t2\t2\t2\n" + cp932(u"建物") + "\t2\t1\t2\t2\t2\t2\t2\n" +
                             cp932(u"居室") + "\t3\t2\t1\t2\t2\t2\t2\n";
    WriteFileBytes(AddOnFolder() / UniString(u"スメトラ\u3000計算パターン.txt").ToCStr(CC_UTF8).ToString(),
                   Bytes(text.begin(), text.end()));
    EXPECT_EQ(Load(), 1);
    ASSERT_EQ(param.m_mainTree.m_children.size(), 1u);
    const CAreaTree& tree = param.m_mainTree.m_children[0];
    ASSERT_EQ(tree.m_children.size(), 1u);
    ASSERT_EQ(tree.m_children[0].m_children.size(), 1u);
    EXPECT_EQ(param.GetAreaObject(tree.m_code)->m_names.m_name, UniString(u"標準"));
    EXPECT_EQ(param.GetAreaObject(tree.m_children[0].m_code)->m_names.m_name, UniString(u"建物"));
    EXPECT_EQ(param.GetAreaObject(tree.m_children[0].m_children[0].m_code)->m_names.m_name, UniString(u"居室"));
    EXPECT_LT(tree.m_children[0].m_children[0].m_code, 0);
    EXPECT_EQ(param.m_currentTree, tree.m_code);
    EXPECT_TRUE(param.m_refTree == param.m_mainTree);
}

// A pattern whose tree holds two root items gives a tree of the first one alone, and the tree is not shown as
// changed against its reference tree.
TEST_F(LoadTest, APatternWithTwoRootItemsKeepsTheFirstAndIsNotMarkedChanged)
{
    const auto cp932 = [](const char16_t* text) { return UniString(text).ToCStr(CC_ShiftJIS).ToString(); };
    const std::string text = cp932(u"面積計算") + "\t1\t2\t2\t2\t2\n" + cp932(u"建築面積") + "\t2\t1\t0\t2\t2\t2\t2\n" +
                             cp932(u"延床面積") + "\t3\t1\t2\t2\t2\t2\t2\n" + cp932(u"1階") + "\t4\t3\t0\t2\t2\t2\t2\n";
    WriteFileBytes(AddOnFolder() / UniString(u"スメトラ\u3000計算パターン.txt").ToCStr(CC_UTF8).ToString(),
                   Bytes(text.begin(), text.end()));
    EXPECT_EQ(Load(), 1);
    ASSERT_EQ(param.m_mainTree.m_children.size(), 1u);
    const CAreaTree& tree = param.m_mainTree.m_children[0];
    ASSERT_EQ(tree.m_children.size(), 1u);
    EXPECT_EQ(param.GetAreaObject(tree.m_children[0].m_code)->m_names.m_name, UniString(u"建築面積"));
    ASSERT_EQ(param.m_refTree.m_children.size(), 1u);
    EXPECT_FALSE(tree.ChangeCheck(param.m_refTree.m_children[0]));
}

// Without a pattern file the tree is a folder "未定義" holding a folder "未定義", both new items.
TEST_F(LoadTest, WithoutPatternsTheTreeIsTwoUndefinedFolders)
{
    EXPECT_EQ(Load(), 1);
    ASSERT_EQ(param.m_mainTree.m_children.size(), 1u);
    const CAreaTree& tree = param.m_mainTree.m_children[0];
    EXPECT_EQ(tree.m_code, 1);
    ASSERT_EQ(tree.m_children.size(), 1u);
    EXPECT_EQ(tree.m_children[0].m_code, 2);
    EXPECT_TRUE(tree.m_children[0].m_children.empty());
    EXPECT_EQ(param.m_itemCounter, 2);
    for (int code : {1, 2}) {
        const CArea4Object* folder = param.m_area4.Search(code);
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->m_names.m_name, UniString(u"未定義"));
        EXPECT_EQ(folder->m_mark, CItemType1Table::MARK_NONE);
        EXPECT_EQ(folder->m_style, CItemType2Table::STYLE_ROMAN);
        EXPECT_EQ(folder->m_listType, CArea2ListTypeTable::LISTTYPE_FORMULA);
    }
    EXPECT_EQ(tree.m_totalRule, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
    EXPECT_EQ(tree.m_children[0].m_floorRule, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
    EXPECT_EQ(param.m_currentTree, 1);
    EXPECT_TRUE(param.m_refTree == param.m_mainTree);
    // The items below the tree node are numbered.
    EXPECT_EQ(param.m_area4.Search(2)->m_sortIndex, 0);
    EXPECT_EQ(param.m_area4.Search(2)->m_itemNo, 0);
}

// A damaged record whose tree container names an item and whose item-code counter lies below its items' codes:
// the container is taken as the container, and new items get codes that no item has.
TEST_F(LoadTest, TheTreeContainerAndTheItemCounterOfADamagedRecordAreMended)
{
    BuildSmallProject();
    param.m_mainTree.m_code = 7;
    param.m_itemCounter = 0;
    ASSERT_EQ(param.SaveData(), NoError);
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(param.m_mainTree.m_code, 0);
    EXPECT_EQ(param.m_itemCounter, 2);
    EXPECT_EQ(param.m_currentTree, 1);

    // Without a tree, the default one hangs under the container, its folders after the stored items.
    param.m_mainTree.m_children.clear();
    param.m_mainTree.m_code = 7;
    param.m_itemCounter = 0;
    ASSERT_EQ(param.SaveData(), NoError);
    EXPECT_EQ(Load(), 1);
    ASSERT_EQ(param.m_mainTree.m_children.size(), 1u);
    EXPECT_EQ(param.m_mainTree.m_children[0].m_code, 3);
    EXPECT_EQ(param.m_mainTree.m_children[0].m_children[0].m_code, 4);
    EXPECT_EQ(param.m_area4.Search(3)->m_names.m_name, UniString(u"未定義"));
}

// Only the read mends them: saving never changes the project in memory, whatever it holds.
TEST_F(LoadTest, SavingLeavesTheProjectInMemoryAsItWas)
{
    BuildSmallProject();
    param.m_mainTree.m_code = 7;
    param.m_refTree.m_code = 8;
    param.m_itemCounter = 0;
    const CSumetraParam before = param;
    ASSERT_EQ(param.SaveData(), NoError);
    EXPECT_EQ(param.m_mainTree.m_code, 7);
    EXPECT_EQ(param.m_refTree.m_code, 8);
    EXPECT_EQ(param.m_itemCounter, 0);
    EXPECT_TRUE(param == before);
}

TEST_F(LoadTest, ACancelledRefreshLoadsNothingAndKeepsTheRecord)
{
    BuildSmallProject();
    PlaceCircle(1, 7);
    ASSERT_EQ(param.SaveData(), NoError);
    const Bytes bytes = StoredBytes();
    ProcessWindow::CancelAt(1);
    ExpectRefused(bytes, 1047, Load());
}

TEST_F(LoadTest, AMissingFigurePartIsShownAndLoadsNothing)
{
    BuildSmallProject();
    ASSERT_EQ(param.SaveData(), NoError);
    const Bytes bytes = StoredBytes();
    // The load's check reads the record without the plan; the refresh then misses the area-schedule part.
    HostFaults::FailNext(HostOp::LibPartSearch, APIERR_BADNAME, 8);
    DGTest::ExpectAlert(UniString(u"必要なオブジェクトが見つかりません"));
    DGTest::ExpectAlert(UniString(kUnreadable));
    ExpectRefused(bytes, 1047, Load());
}

TEST_F(LoadTest, WithoutStorySettingsTheFloorsStayAsRead)
{
    BuildSmallProject();
    param.m_floors.emplace_back().m_story = 7;
    ASSERT_EQ(param.SaveData(), NoError);
    // Neither the refresh (which gives every story its floor first) nor the rebuild gets the stories.
    HostFaults::FailNextRequest(APIEnv_GetStorySettingsID, APIERR_GENERAL);
    HostFaults::FailNextRequest(APIEnv_GetStorySettingsID, APIERR_GENERAL);
    EXPECT_EQ(Load(), 0);
    ASSERT_EQ(param.m_floors.size(), 3u);
    EXPECT_EQ(param.m_floors[2].m_story, 7);
    EXPECT_TRUE(param.m_floors[0].m_name.IsEmpty());

    // With the stories, a floor outside them is dropped and every story has its floor in story order.
    HostProject::SetStories(-1, {-3.0, 0.0, 3.0}, {u"B1", u"1F", u"2F"});
    EXPECT_EQ(Load(), 1);
    ASSERT_EQ(param.m_floors.size(), 3u);
    EXPECT_EQ(param.m_floors[0].m_story, -1);
    EXPECT_EQ(param.m_floors[0].m_name, UniString(u"B1"));
    EXPECT_TRUE(param.m_floors[0].m_calc);
    EXPECT_EQ(param.m_floors[1].m_story, 0);
    EXPECT_EQ(Codes(param.m_floors[1].m_figures), std::vector<int>{5});
    EXPECT_EQ(param.m_floors[2].m_story, 1);
    EXPECT_FALSE(param.m_floors[2].m_calc);
    EXPECT_FALSE(param.m_floors.m_perFloor);
}

TEST_F(LoadTest, TreesAreTrimmedNumberedAndTheirRoundingSetsRepaired)
{
    BuildSmallProject();
    // A second calculation tree (folder 4) with two root items (folders 5 and 6), folder 7 below folder 5 and
    // the sort indices 0, 0 in it, naming a rounding set the settings lack; the first tree names one too; the
    // current tree names no calculation tree.
    AddFolder(param, 4, u"別棟", 0);
    AddFolder(param, 5, u"上", 0);
    AddFolder(param, 6, u"下", 0);
    AddFolder(param, 7, u"中", 0);
    const CRoundTypeItem rule(CRoundTypeTable::ROUND_DOWN, 2);
    param.m_mainTree.Insert2(0, 4, rule, rule);
    param.m_mainTree.Insert2(4, 5, rule, rule);
    param.m_mainTree.Insert2(4, 6, rule, rule);
    param.m_mainTree.Insert2(5, 7, rule, rule);
    param.m_mainTree.m_children[0].m_roundSetCode = 9;
    param.m_mainTree.m_children[1].m_roundSetCode = 8;
    param.m_currentTree = 77;
    ASSERT_EQ(param.SaveData(), NoError);

    const UniString first = param.m_env.m_roundSets.front().name;
    DGTest::ExpectAlert(UniString(u"建物 の端数処理が見つかりません。\n") + first + u" に再設定しました\n\n" +
                        u"別棟 の端数処理が見つかりません。\n" + first + u" に再設定しました\n\n");
    EXPECT_EQ(Load(), 1);
    ASSERT_EQ(param.m_mainTree.m_children.size(), 2u);
    const CAreaTree& second = param.m_mainTree.m_children[1];
    ASSERT_EQ(second.m_children.size(), 1u);
    EXPECT_EQ(second.m_children[0].m_code, 5);
    EXPECT_EQ(param.m_mainTree.m_children[0].m_roundSetCode, param.m_env.m_roundSets.front().code);
    EXPECT_EQ(second.m_roundSetCode, param.m_env.m_roundSets.front().code);
    EXPECT_EQ(param.m_currentTree, 1);
    // The objects below each root item in post-order: folder 7, then folder 5.
    EXPECT_EQ(param.m_area4.Search(7)->m_sortIndex, 0);
    EXPECT_EQ(param.m_area4.Search(5)->m_sortIndex, 1);
    EXPECT_EQ(param.m_area2.front().m_sortIndex, 0);
}

TEST_F(LoadTest, StaleFigureTextsAreRewrittenUnderTheProgressWindow)
{
    BuildSmallProject();
    const auto second = PlaceCircle(0, 6);
    Figures(0).push_back(second);
    ASSERT_EQ(param.SaveData(), NoError);
    EditText(circle->m_object.head.guid, "radius_S", UniString(u"999"));
    EditText(second->m_object.head.guid, "radius_S", UniString(u"999"));
    const UniString right = CadText(Mm(0.5));

    ProcessWindow::CancelAt(3);  // two refresh steps, then the first figure of the check
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(Text(circle->m_object.head.guid, "radius_S"), right);
    EXPECT_EQ(Text(second->m_object.head.guid, "radius_S"), UniString(u"999"));

    ProcessWindow::CancelAt(0);
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(Text(second->m_object.head.guid, "radius_S"), right);
}

TEST_F(LoadTest, RewrittenFigureTextsTakeThePenOfTheElementThatHoldsThem)
{
    BuildSmallProject();
    const auto loose = PlaceCircle(0, 6);
    Figures(0).push_back(loose);
    param.m_area2.Search(2)->m_color = 7;
    ASSERT_EQ(param.SaveData(), NoError);
    EditText(circle->m_object.head.guid, "radius_S", UniString(u"999"));
    EditText(loose->m_object.head.guid, "radius_S", UniString(u"999"));
    const short settingsPen = param.m_env.m_common.Search(loose->m_mark, loose->m_style)->contPen;
    ASSERT_NE(settingsPen, 7);

    EXPECT_EQ(Load(), 1);
    double pen = 0.0;
    ASSERT_EQ(CGSUtil::GetObjectParameter(circle->m_object.head.guid, "area_cont_pen", &pen), NoError);
    EXPECT_EQ(pen, 7.0);
    ASSERT_EQ(CGSUtil::GetObjectParameter(loose->m_object.head.guid, "area_cont_pen", &pen), NoError);
    EXPECT_EQ(pen, static_cast<double>(settingsPen));
}

} // namespace
