// Project records of every version from 1003 to 1047, written by a test writer that follows the layout's
// version gates, and hand-built records of the versions where the layout changed most, each loaded as the main
// palette loads it.
#include "CAreaCircle.h"
#include "FigureFixture.h"
#include "FuzzSeeds.h"
#include "MemoryArchive.h"
#include "ProjectRecordBytes.h"

namespace {

using namespace project_record;
using GS::UniString;

const char16_t* const kPath = u"D:/設定/古い設定.dat";

// The stored values of the sample project, away from what Clear and the defaults give.
constexpr int kCounter = 40;
constexpr int kItemCounter = 7;
constexpr int kCutType = 3;
constexpr int kDroppedInt = 0x12345678;

class CSumetraParamLegacyTest : public FigureFixture {
protected:
    void SetUp() override
    {
        FigureFixture::SetUp();
        // The plan: the figure of the record's code 12 on story 0, one of code 8 on story 1 that the record does
        // not know; the record's figure of code 30 has no object.
        Place(0, 12);
        Place(1, 8);
        // A hotlinked element, whose record the old hotlink module data keeps.
        hotlinked = AddLine(0, 0, 1, 0);
        API_Guid node = APINULLGuid;
        node.time_low = 99;
        HostElements::SetHotlink(hotlinked, node);
        ModulDataStore::Put(UniString(u"SUMETRA_HOTLINK"), 2001, Chars(HotLinkBytes()));

        // The settings that the record holds from 1014 (their own writer gives the bytes), and those that older
        // records keep in the project record itself.
        stored = param.m_env;
        stored.m_areaComma = true;
        stored.m_outputLayer = 1;
        stored.m_roundSets.emplace_back(3, UniString(u"旧設定"), CRoundTypeItem(CRoundTypeTable::ROUND_UP, 3),
                                        CRoundTypeItem(), CRoundTypeItem(), CRoundTypeItem(), 2);
        stored.m_subtotalList.colW2 = 33;
        initial = param.m_env;
    }

    void Place(short story, int code)
    {
        CAreaCircle circle(&param, code, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, 0);
        EXPECT_EQ(circle.CreateObject(&param, story, 1, CKivCoord2D(code, 0.0), 0.5), NoError);
    }

    static std::vector<char> Chars(const Bytes& bytes) { return std::vector<char>(bytes.begin(), bytes.end()); }

    Bytes HotLinkBytes() const
    {
        return FixtureBytes().I32(1).Str(APIGuid2GSGuid(hotlinked).ToUniString().ToCStr().ToString())
            .I32(2).U8(1).U8(0).U8(1).I32(3).I32(2).Bytes();
    }

    // A nested record as its own writer gives it at the version.
    template <class Write>
    static Bytes Nested(int version, Write write)
    {
        MemoryArchive writer(version);
        write(writer);
        return writer.Bytes();
    }

    static std::vector<Figure> RecordFigures() { return {{8, 12, 0, 0}, {8, 30, 1, 1}}; }

    // The sample project's record at the version, following the gates of its layout. Elements and folders are
    // given by the caller in their layout of the version (none by default).
    Bytes Record(int v, const Bytes& elements = FixtureBytes().I32(0).Bytes(),
                 const Bytes& folders = FixtureBytes().I32(0).Bytes(), const Bytes* figureList = nullptr)
    {
        FixtureBytes b;
        b.I32(kCounter).I32(kItemCounter).I32(kCutType);
        if (v >= 1017) b.U8(0);
        if (v >= 1039) b.U8(1).U8(0);
        if (v >= 1014) {
            b.Str(Narrow(kPath));
            const Bytes env = Nested(v, [&](CArchive& ar) { CEnvParam(stored).Serialize(ar, false); });
            b.Append(env).Append(env);
            AppendFloors(b, {{0, true, {5}, RecordFigures(), {6}}, {1, false, {}, {}, {}}}, false, v);
        } else {
            b.U8(1).U8(0);
            if (v >= 1012) b.U8(0);
        }
        if (v <= 1007) b.I32(kDroppedInt);
        if (v < 1014) b.U8(1);
        b.I32(2);  // the current tree: a root item
        if (v < 1014) {
            b.U8(1).U8(1);
            if (v >= 1006) {
                b.Append(Nested(v, [&](CArchive& ar) {
                    CEnvParam env(stored);
                    env.SerializeFigureRecords(ar);
                    env.m_figureList.Serialize(ar);
                    env.m_subtotalList.Serialize(ar);
                }));
            }
            if (v >= 1007) b.Append(Nested(v, [&](CArchive& ar) { CEnvParam(stored).m_totalArea.Serialize(ar); }));
        }
        if (v <= 1028) {
            if (figureList != nullptr) {
                b.Append(*figureList);
            } else {
                AppendFigures(b, RecordFigures(), v);
            }
        }
        b.Append(elements).Append(folders);
        // One calculation tree (folder 1, naming a rounding set the settings lack) with two root items; the
        // first (folder 2) has a child (folder 3) that names rounding set 3.
        AppendNode(b, Node(0, 0, {Node(1, 9, {Node(2, 0, {Node(3, 3)}), Node(4)})}), v);
        AppendNode(b, Node(0), v);
        if (v >= 1006 && v < 1014) b.I32(0);  // no calculation patterns
        if (v >= 1032) b.I32(3);
        if (v >= 1033) {
            AppendCodes(b, {1});
            b.U8(1);
        }
        if (v >= 1034) b.I32(3);
        if (v >= 1041) AppendColumns(b, 3);
        if (v >= 1044) b.I32(1).U8(0);
        return b.Bytes();
    }

    // Loads the record as the main palette does, from the settings in use and the per-floor switch as the
    // fixture set them.
    int Load(int version, const Bytes& bytes)
    {
        param.m_env = initial;
        param.m_floors.m_perFloor = true;
        NoteFuzzSeed("project", version, bytes);
        ModulDataStore::Put(UniString(u"SUMETRA"), version, Chars(bytes));
        return param.LoadData2(false);
    }

    static std::vector<int> Codes(const CArea1ObjectArray& figures)
    {
        std::vector<int> codes;
        for (const CArea1ObjectPtr& figure : figures) codes.push_back(figure->m_code);
        return codes;
    }

    // What every version gives of the sample.
    void ExpectSample(int v)
    {
        SCOPED_TRACE("version " + std::to_string(v));
        EXPECT_EQ(param.m_area1Counter, kCounter);
        EXPECT_EQ(param.m_itemCounter, kItemCounter);
        EXPECT_EQ(param.m_newCutType.m_type, kCutType);
        EXPECT_EQ(param.m_newCutType.m_openings, v < 1017);
        EXPECT_EQ(param.m_newCutType.m_crossCut, v >= 1039);
        EXPECT_EQ(param.m_newCutType.m_dominantDirection, v < 1039);
        EXPECT_EQ(param.m_envPath, v >= 1014 ? UniString(kPath) : UniString());

        // Settings: from the settings records, or from the switches and records older versions kept here.
        EXPECT_TRUE(param.m_env.m_areaComma);
        EXPECT_EQ(param.m_env.m_roundSets.Search(3) != nullptr, v >= 1006);
        EXPECT_EQ(param.m_env.m_subtotalList.colW2, v >= 1006 ? 33 : 45);
        if (v < 1014) {
            EXPECT_TRUE(param.m_env.m_triangle.baseSwitch);
            EXPECT_FALSE(param.m_env.m_blankDecimals);
            EXPECT_EQ(param.m_env.m_dropZeroDecimal, v < 1012);
            EXPECT_TRUE(param.m_env.m_fillGaps);
            EXPECT_TRUE(param.m_env.m_lengthComma);
            EXPECT_EQ(param.m_env.m_elementList, param.m_env.m_subtotalList);
        }

        // Floors: one per story; their switches and codes by the version that brought them.
        ASSERT_EQ(param.m_floors.size(), 2u);
        EXPECT_EQ(param.m_floors[0].m_notCalc, v >= 1028 ? CTreeCodeArray{std::vector<int>{5}} : CTreeCodeArray());
        EXPECT_EQ(param.m_floors[0].m_notOutput, v >= 1031 ? CTreeCodeArray{std::vector<int>{6}} : CTreeCodeArray());
        EXPECT_EQ(param.m_floors[1].m_calc, v < 1014);
        EXPECT_EQ(param.m_floors.m_perFloor, v < 1028);
        // The record's figure of code 30 has no object; the object of code 8 is adopted.
        EXPECT_EQ(Codes(param.m_floors[0].m_figures), std::vector<int>{12});
        EXPECT_EQ(Codes(param.m_floors[1].m_figures), std::vector<int>{8});
        // The old hotlink module data only up to 1028.
        ASSERT_EQ(param.m_floors[0].m_hotLinks.size(), v <= 1028 ? 1u : 0u);
        if (v <= 1028) {
            EXPECT_EQ(param.m_floors[0].m_hotLinks[0].m_head.guid, hotlinked);
            EXPECT_EQ(param.m_floors[0].m_hotLinks[0].m_mark, 3);
        }

        // The tree: the first root item alone; up to 1012 the root item's rounding set lay on its first child,
        // and the current tree named the root item; up to 1005 a missing rounding set became the first.
        ASSERT_EQ(param.m_mainTree.m_children.size(), 1u);
        const CAreaTree& tree = param.m_mainTree.m_children[0];
        EXPECT_EQ(tree.m_roundSetCode, v <= 1005 ? 0 : 9);
        ASSERT_EQ(tree.m_children.size(), 1u);
        EXPECT_EQ(tree.m_children[0].m_code, 2);
        EXPECT_EQ(tree.m_children[0].m_roundSetCode, v <= 1012 ? 3 : 0);
        EXPECT_EQ(tree.m_children[0].m_children[0].m_roundSetCode, v <= 1012 ? 0 : 3);
        EXPECT_EQ(param.m_currentTree, v <= 1012 ? 1 : 2);

        // The output choices by the versions that brought them.
        EXPECT_EQ(param.m_outputLayout, v >= 1032 ? 3 : 1);
        EXPECT_EQ(param.m_noTableTrees, v >= 1033 ? CTreeCodeArray{std::vector<int>{1}} : CTreeCodeArray());
        EXPECT_EQ(param.m_tsuboRow, v >= 1033);
        EXPECT_EQ(param.m_outputKind, v >= 1034 ? 3 : 2);
        EXPECT_EQ(param.m_areaListColumns.Search(3)->m_shown, v >= 1041);
        EXPECT_EQ(param.m_excelFormat, v >= 1044 ? 1 : 0);
        EXPECT_EQ(param.m_outputAutoArea, v < 1044);
    }

    CEnvParam initial;
    CEnvParam stored;
    API_Guid hotlinked = APINULLGuid;
};

TEST_F(CSumetraParamLegacyTest, EveryVersionIsReadByItsGates)
{
    for (int v = CSumetraParam::OldestArchiveVersion; v <= CSumetraParam::ArchiveVersion; ++v) {
        ASSERT_EQ(Load(v, Record(v)), 1) << v;
        ExpectSample(v);
        if (HasFailure()) break;
    }
}

// A damaged count in the old figure list or in the folder list (the rest of the record as it should be): the
// record is refused whole and kept, the plan's objects untouched.
TEST_F(CSumetraParamLegacyTest, ADamagedCountInTheFigureOrFolderListRefusesTheRecord)
{
    const Bytes negative = FixtureBytes().I32(-1).Bytes();
    const Bytes beyond = FixtureBytes().I32(1000000).Bytes();
    struct Case {
        const char* what;
        int version;
        Bytes bytes;
    };
    const Bytes none = FixtureBytes().I32(0).Bytes();
    const std::vector<Case> cases = {
        {"figure list of 1013", 1013, Record(1013, none, none, &negative)},
        {"figure list of 1028", 1028, Record(1028, none, none, &negative)},
        {"figure list beyond the record", 1028, Record(1028, none, none, &beyond)},
        {"folder list of 1028", 1028, Record(1028, none, negative)},
        {"folder list of 1047", 1047, Record(1047, none, negative)},
        {"element list of 1047", 1047, Record(1047, negative)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DGTest::ExpectAlert(UniString(u"このプロジェクトの求積データを読み込めませんでした。開くことができません"));
        EXPECT_EQ(Load(c.version, c.bytes), CSumetraParam::LoadNotRead);
        EXPECT_TRUE(param.m_area2.empty());
        EXPECT_TRUE(param.m_area4.empty());
        EXPECT_TRUE(param.m_mainTree.m_children.empty());
        EXPECT_EQ(param.m_area1Counter, 0);
        EXPECT_EQ(param.SaveData(), APIERR_CANCEL);
        const auto stored = ModulDataStore::Find(UniString(u"SUMETRA"));
        ASSERT_TRUE(stored);
        EXPECT_EQ(Bytes(stored->bytes.begin(), stored->bytes.end()), c.bytes);
    }
}

// Version 1013: the settings' switches, rounding sets and display records in the project record, no floors, the
// old figure list.
TEST_F(CSumetraParamLegacyTest, AHandBuiltRecordOf1013)
{
    FixtureBytes b;
    b.I32(kCounter).I32(kItemCounter).I32(kCutType);
    b.U8(1).U8(0).U8(0);  // triangle base, blank decimals, drop zero decimal
    b.U8(1);              // fill numbering gaps
    b.I32(2);             // current tree
    b.U8(1).U8(1);        // length and area commas
    b.Append(Nested(1013, [&](CArchive& ar) {
        CEnvParam env(stored);
        env.SerializeFigureRecords(ar);
        env.m_figureList.Serialize(ar);
        env.m_subtotalList.Serialize(ar);
        env.m_totalArea.Serialize(ar);
    }));
    AppendFigures(b, RecordFigures(), 1013);
    b.I32(0).I32(0);
    AppendNode(b, Node(0, 0, {Node(1, 9, {Node(2, 0, {Node(3, 3)}), Node(4)})}), 1013);
    AppendNode(b, Node(0), 1013);
    b.I32(0);  // calculation patterns
    EXPECT_EQ(b.Bytes(), Record(1013));
    ASSERT_EQ(Load(1013, b.Bytes()), 1);
    ExpectSample(1013);
}

// Version 1028: the old figure list, hotlinks from their own module data, a calculation element whose entries of
// all floors form one list with the figures' codes, and its total display as a bool.
TEST_F(CSumetraParamLegacyTest, AHandBuiltRecordOf1028WithAnElementOfFlatEntries)
{
    FixtureBytes element;
    element.I32(1);
    // Area-object fields: mark, style, narrow name with no per-floor names, rounding type, sort index, item
    // number, code, automatic line break.
    element.I32(1).I32(1).Str(Narrow(u"居室")).I32(0).I32(4).I32(0).I32(0).I32(2).U8(1);
    // Entries: figure 12 (story 0) added, figure 30 (no object) subtracted, figure 8 (story 1) added.
    element.I32(3);
    element.I32(4).I32(1).I32(-1).U8(0).I32(12);
    element.I32(4).I32(2).I32(-1).U8(1).I32(30);
    element.I32(4).I32(1).I32(-1).U8(0).I32(8);
    element.U8(0).I32(1);  // total display off, list type 1
    element.I32(0).I32(0); // no manual values, no automatic areas
    ASSERT_EQ(Load(1028, Record(1028, element.Bytes())), 1);
    ExpectSample(1028);
    ASSERT_EQ(param.m_area2.size(), 1u);
    CArea2Object& read = param.m_area2.front();
    EXPECT_EQ(read.m_names.m_name, UniString(u"居室"));
    EXPECT_EQ(read.m_showTotal, CArea2Object::SHOWTOTAL_NONE);
    // Each entry found its refreshed figure on that figure's floor; the one without an object was dropped.
    ASSERT_EQ(read.m_floors.size(), 2u);
    ASSERT_EQ(read.m_floors.SearchFloor(0)->m_list.size(), 1u);
    EXPECT_EQ(read.m_floors.SearchFloor(0)->m_list[0].m_figure, param.m_floors[0].m_figures[0]);
    EXPECT_EQ(read.m_floors.SearchFloor(0)->m_mode, CArea2ObjectFloor::MODE_AREA1);
    ASSERT_EQ(read.m_floors.SearchFloor(1)->m_list.size(), 1u);
    EXPECT_EQ(read.m_floors.SearchFloor(1)->m_list[0].m_figure, param.m_floors[1].m_figures[0]);
}

// Version 1029: no figures in the record at all (the old list ended with 1028, the floors' lists begin with
// 1030), no hotlinks; an element with a manual value of story 1.
TEST_F(CSumetraParamLegacyTest, AHandBuiltRecordOf1029)
{
    FixtureBytes element;
    element.I32(1);
    element.I32(1).I32(1).Str(Narrow(u"手入力")).I32(0).I32(4).I32(0).I32(0).I32(2).U8(1);
    element.I32(0);               // no entries
    element.U8(1).I32(0);         // total display on, list type 0
    element.I32(1).I16(1).I64(2500000).Str(Narrow(u"1.5×1.5")); // manual value of story 1
    element.I32(0);
    FixtureBytes b;
    b.I32(kCounter).I32(kItemCounter).I32(kCutType).U8(0).Str(Narrow(kPath));
    const Bytes env = Nested(1029, [&](CArchive& ar) { CEnvParam(stored).Serialize(ar, false); });
    b.Append(env).Append(env);
    // Floors of 1029: story, switch and not-calculated codes; the per-floor switch.
    b.I32(2).I16(0).U8(1).I32(1).I32(5).I16(1).U8(0).I32(0).U8(0);
    b.I32(2).Append(element.Bytes()).I32(0);
    AppendNode(b, Node(0, 0, {Node(1, 9, {Node(2, 0, {Node(3, 3)}), Node(4)})}), 1029);
    AppendNode(b, Node(0), 1029);
    EXPECT_EQ(b.Bytes(), Record(1029, element.Bytes()));
    ASSERT_EQ(Load(1029, b.Bytes()), 1);
    ExpectSample(1029);
    ASSERT_EQ(param.m_area2.size(), 1u);
    const CArea2ObjectFloor* manual = param.m_area2.front().m_floors.SearchFloor(1);
    EXPECT_EQ(manual->m_mode, CArea2ObjectFloor::MODE_MANUAL);
    EXPECT_EQ(manual->m_manualArea, 2500000);
    EXPECT_EQ(manual->m_manualEquation, UniString(u"1.5×1.5"));
}

// Version 1040: the settings path as a narrow text, the floors with their figures, the output choices up to the
// output kind; no area-list columns and no Excel format (which becomes 0).
TEST_F(CSumetraParamLegacyTest, AHandBuiltRecordOf1040)
{
    FixtureBytes b;
    b.I32(kCounter).I32(kItemCounter).I32(kCutType).U8(0).U8(1).U8(0).Str(Narrow(kPath));
    const Bytes env = Nested(1040, [&](CArchive& ar) { CEnvParam(stored).Serialize(ar, false); });
    b.Append(env).Append(env);
    b.I32(2);
    b.I16(0).U8(1).I32(1).I32(5);                                    // story 0, not calculated: 5
    b.I32(2).I32(8).I32(12).I32(0).I32(0).I32(8).I32(30).I32(1).I32(1); // figures 12 and 30
    b.I32(0).I32(1).I32(6);                                          // no hotlinks, not output: 6
    b.I16(1).U8(0).I32(0).I32(0).I32(0).I32(0);
    b.U8(0);
    b.I32(2).I32(0).I32(0);
    AppendNode(b, Node(0, 0, {Node(1, 9, {Node(2, 0, {Node(3, 3)}), Node(4)})}), 1040);
    AppendNode(b, Node(0), 1040);
    b.I32(3).I32(1).I32(1).U8(1).I32(3);
    EXPECT_EQ(b.Bytes(), Record(1040));
    ASSERT_EQ(Load(1040, b.Bytes()), 1);
    ExpectSample(1040);
    EXPECT_EQ(param.m_excelFormat, 0);
    EXPECT_TRUE(param.m_outputAutoArea);
}

// Version 1044: Excel format and automatic-area output present; the list types of elements and folders after
// their records.
TEST_F(CSumetraParamLegacyTest, AHandBuiltRecordOf1044)
{
    FixtureBytes element;
    element.I32(1);
    element.I32(2).I32(4).Str(Narrow(u"外部")).I32(0).I32(4).I32(0).I32(1).I32(2).U8(0);
    element.I32(1).I32(1).I16(0).I64(0).Str("").I16(0).I32(1).I32(4).I32(2).I32(-1).U8(0).I32(12).I32(0);
    element.I32(2).I32(0);  // total display without mark, list type 0
    FixtureBytes folder;
    folder.I32(1);
    folder.I32(7).I32(3).Str(Narrow(u"別表")).I32(0).I32(4).I32(1).I32(-1).I32(6).U8(1);
    folder.I32(1).I16(0).Str(Narrow(u"手書き")).I32(0);  // one manual formula, list type 0
    ASSERT_EQ(Load(1044, Record(1044, element.Bytes(), folder.Bytes())), 1);
    ExpectSample(1044);
    ASSERT_EQ(param.m_area2.size(), 1u);
    const CArea2Object& read = param.m_area2.front();
    EXPECT_EQ(read.m_listType, CArea2ListTypeTable::LISTTYPE_LIST);
    EXPECT_EQ(read.m_showTotal, CArea2Object::SHOWTOTAL_NOMARK);
    EXPECT_FALSE(read.m_autoCr);
    ASSERT_EQ(read.m_floors.size(), 1u);
    ASSERT_EQ(read.m_floors[0].m_list.size(), 1u);
    EXPECT_EQ(read.m_floors[0].m_list[0].m_operator, COperatorTable::OPERATOR_MINUS);
    ASSERT_EQ(param.m_area4.size(), 1u);
    EXPECT_EQ(param.m_area4.front().m_listType, CArea2ListTypeTable::LISTTYPE_LIST);
    ASSERT_EQ(param.m_area4.front().m_manualEquations.size(), 1u);
    EXPECT_EQ(param.m_area4.front().m_manualEquations[0].m_text, UniString(u"手書き"));
}

} // namespace
