// The whole-data export and import: the file byte for byte, a round trip into a new project, and the files an
// import refuses whole.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CAreaArcCenter.h"
#include "CAreaTriangle.h"
#include "CGSElementMemo.h"
#include "FigureFixture.h"
#include "FileBytes.h"
#include "GSWriteReport.h"
#include "MemoryArchive.h"
#include "ProjectRecordBytes.h"
#include "Truncations.h"

namespace {

using namespace project_record;
using GS::UniString;

const std::string kNullGuid = "00000000-0000-0000-0000-000000000000";
const char16_t* const kDamaged = u" は読み込めません。求積データのファイルではないか、ファイルが壊れています";
const char16_t* const kOtherVersion = u" は読み込めません。ファイルのバージョンが異なります";

// What a file's figure and zone records hold, for building a file by hand.
struct ZoneBytes {
    std::string guid;
    short story = 0;
    int layer = 0;
    std::vector<API_Coord> coords;  // slot 0 included
    std::vector<int> ends;
    std::vector<API_PolyArc> arcs;
    API_Coord pos = {};
    std::string name;
};
struct FigureBytes {
    int kind = 0;
    int layer = 1;
    short story = 0;
    API_ObjectType object = {};
    int code = 0, sortIndex = 0, itemNo = 0, mark = 1, style = 1, roundType = 4;
    std::vector<bool> crMarks;
    bool autoCr = true;
    std::vector<double> values;
};

void AppendZone(FixtureBytes& b, const ZoneBytes& z)
{
    b.Str(z.guid).I16(z.story).I32(z.layer);
    b.I32(static_cast<int>(z.coords.size()) - 1).I32(static_cast<int>(z.arcs.size()));
    b.I32(static_cast<int>(z.ends.size()) - 1);
    b.F64(z.pos.x).F64(z.pos.y).F64(z.pos.x).F64(z.pos.y).Str(z.name);
    for (const API_Coord& c : z.coords) b.F64(c.x).F64(c.y);
    for (int end : z.ends) b.I32(end);
    for (const API_PolyArc& arc : z.arcs) b.I32(arc.begIndex).I32(arc.endIndex).F64(arc.arcAngle);
}

void AppendFigure(FixtureBytes& b, const FigureBytes& f)
{
    const API_ObjectType& o = f.object;
    b.I32(f.kind).I32(f.layer).I16(f.story);
    b.F64(o.xRatio).F64(o.yRatio).F64(o.pos.x).F64(o.pos.y).F64(o.angle);
    b.I32(f.code).I32(f.sortIndex).I32(f.itemNo).I32(f.mark).I32(f.style).I32(f.roundType);
    b.I32(static_cast<int>(f.crMarks.size()));
    for (bool mark : f.crMarks) b.U8(mark ? 1 : 0);
    b.Str(kNullGuid).I32(0).U8(f.autoCr ? 1 : 0);
    for (double value : f.values) b.F64(value);
}

// Two stories with a floor each. The small project: a zone on story 1 (made first), an arc by centre of 90° on
// floor 0 (code 1) and a triangle on floor 1 (code 2), calculation element 3 holding the arc, folder 4 over it
// as the one calculation tree.
class WholeDataTest : public FigureFixture {
protected:
    std::filesystem::path File(const char* name) const { return TempFolder() / name; }

    // A zone made as a user draws one: the host's defaults, the outline given.
    static API_Guid DrawZone(short story, const std::vector<API_Coord>& points,
                             const std::vector<API_PolyArc>& arcs, const char16_t* name, API_Coord pos)
    {
        API_Element element = {};
        element.header.typeID = API_ZoneID;
        EXPECT_EQ(ACAPI_Element_GetDefaults(&element, nullptr), NoError);
        element.header.floorInd = story;
        const std::u16string text(name);
        std::copy(text.begin(), text.end(), element.zone.roomName);
        element.zone.pos = pos;
        const HostMemo polygon = HostMemo::Polygon(points, arcs);
        element.zone.poly.nCoords = static_cast<Int32>(polygon.coords.size()) - 1;
        element.zone.poly.nSubPolys = 1;
        element.zone.poly.nArcs = static_cast<Int32>(arcs.size());
        CGSElementMemo memo;
        memo->coords = Handle(polygon.coords);
        memo->pends = Handle(polygon.pends);
        memo->parcs = arcs.empty() ? nullptr : Handle(polygon.parcs);
        EXPECT_EQ(ACAPI_Element_Create(&element, memo.Get()), NoError);
        return element.header.guid;
    }
    template <class T>
    static T** Handle(const std::vector<T>& values)
    {
        GSHandle raw = BMAllocateHandle(static_cast<GSSize>(values.size() * sizeof(T)), ALLOCATE_CLEAR, 0);
        std::copy(values.begin(), values.end(), reinterpret_cast<T*>(*raw));
        return reinterpret_cast<T**>(raw);
    }

    void BuildProject()
    {
        // As while the main palette is open: the add-on's layer holds the output.
        param.m_env.m_outputLayer = 1;
        zone = DrawZone(1, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {{1, 2, 0.5}}, u"居間", {1.5, 2.5});
        arc = std::make_shared<CAreaArcCenter>(&param, 1, CItemType1Table::MARK_CIRCLE,
                                               CItemType2Table::STYLE_NUMBER, 0);
        ASSERT_EQ(arc->CreateObject(&param, 0, 1, CKivCoord2D(1.0, 1.0), 0.0, 2.0, 90.0), NoError);
        Figures(0).push_back(arc);
        triangle = std::make_shared<CAreaTriangle>(&param, 2, CItemType1Table::MARK_SQUARE,
                                                   CItemType2Table::STYLE_NUMBER, 1);
        ASSERT_EQ(triangle->CreateObject(&param, 1, 1, CKivCoord2D(5.0, 5.0), 3.0, 2.0, 1.0, 0.0), NoError);
        triangle->m_roundType = CRoundTypeTable::ROUND_UP;
        triangle->m_crMarks[1].cr = true;
        Figures(1).push_back(triangle);
        Figures(0).SetSortIndex();
        Figures(1).SetSortIndex();
        CArea2Object& element = param.m_area2.emplace_back(&param, CAreaNameArray(u"居室"), 3,
                                                           CArea2ListTypeTable::LISTTYPE_FORMULA,
                                                           CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_CIRCLE,
                                                           CItemType2Table::STYLE_NUMBER, 0, 0);
        CArea2ObjectFloor* record = element.m_floors.SearchFloor(0);
        record->m_mode = CArea2ObjectFloor::MODE_AREA1;
        record->m_list.emplace_back(arc, COperatorTable::OPERATOR_PLUS);
        param.m_area4.emplace_back(&param, CAreaNameArray(u"建物"), 4, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                   CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, 1);
        param.m_mainTree.Insert2(0, 4, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2),
                                 CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
        param.m_mainTree.Insert2(4, -3, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2),
                                 CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
        param.m_currentTree = 4;
        param.m_newMark = CItemType1Table::MARK_SQUARE;
        param.m_area1Counter = 2;
        param.m_itemCounter = 4;
        // The texts written from the placed geometry, as after drawing; looking for the figures' pens gives the
        // element a record of the triangle's floor.
        ASSERT_EQ(arc->ChangeParam(&param, true), NoError);
        ASSERT_EQ(triangle->ChangeParam(&param, true), NoError);
    }

    // The settings record as its own writer gives it; its layout is shown by its own tests.
    static Bytes SettingsBytes(const CEnvParam& env)
    {
        MemoryArchive writer(1047);
        CEnvParam copy(env);
        copy.Serialize(writer, false);
        return writer.Bytes();
    }

    // The small project's file from the layout; edit changes the zone and figure records first.
    Bytes ProjectFile(const std::function<void(ZoneBytes&, std::vector<FigureBytes>&)>& edit = {})
    {
        const int v = 1047;
        FixtureBytes b;
        b.I32(v);
        AppendFloors(b, {{0, true, {}, {{5, 1, 0, 0}}, {}}, {1, true, {}, {{1, 2, 0, 1}}, {}}}, true, v);
        AppendNode(b, Node(0, 0, {Node(4, 0, {Node(-3)})}), v);
        // The element: its fields, two floor records (mode 1, floor 0, no manual area or formula, one entry of
        // figure 1 with type 4, operator 1; no automatic areas; then floor 1 as a look-up makes it: mode 3, its
        // entry list's own floor number 0, nothing in it), the total display.
        b.I32(1);
        AppendAreaObject(b, 1, 1, u"居室", 0, 0, 3, 1, v);
        b.I32(2).I32(1).I16(0).I64(0).Str("").I16(0).I32(1).I32(4).I32(1).I32(-1).U8(0).I32(1).I32(0);
        b.I32(3).I16(1).I64(0).Str("").I16(0).I32(0).I32(0);
        b.I32(1);
        b.I32(1);
        AppendAreaObject(b, 7, 3, u"建物", 1, -1, 4, 1, v);
        b.I32(0);
        b.I32(2).I32(1).I32(2).I32(4);
        b.Append(SettingsBytes(param.m_env));
        b.I32(1).U8(1).U8(0).U8(1);
        b.I32(4);

        ZoneBytes z;
        z.guid = APIGuid2GSGuid(zone).ToUniString().ToCStr().Get();
        z.story = 1;
        z.layer = HostElements::Record(zone)->header.layer;
        z.coords = {{0, 0}, {0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
        z.ends = {0, 5};
        z.arcs = {{1, 2, 0.5}};
        z.pos = {1.5, 2.5};
        z.name = Narrow(u"居間");
        FigureBytes a;
        a.kind = 5;
        a.object = Record(arc->m_object.head.guid);
        a.code = 1;
        a.crMarks.assign(arc->m_crMarks.size(), false);
        a.values = {2.0, 90.0};
        FigureBytes t;
        t.kind = 1;
        t.story = 1;
        t.object = Record(triangle->m_object.head.guid);
        t.code = 2;
        t.itemNo = 1;
        t.mark = 2;
        t.roundType = 3;
        t.crMarks.assign(triangle->m_crMarks.size(), false);
        t.crMarks[1] = true;
        t.values = {1.0};
        std::vector<FigureBytes> figures = {a, t};
        if (edit) edit(z, figures);
        AppendZone(b, z);
        b.Str(kNullGuid);
        for (const FigureBytes& f : figures) AppendFigure(b, f);
        b.I32(0);
        return b.Bytes();
    }

    // The project's export, as bytes.
    Bytes Exported(CSumetraParam& project, const char* name = "export.dat")
    {
        EXPECT_EQ(project.Export(PathText(File(name))), NoError);
        return ReadFileBytes(File(name));
    }

    int Import(CSumetraParam& project, const Bytes& bytes, const char* name = "import.dat")
    {
        WriteFileBytes(File(name), bytes);
        return project.Import(PathText(File(name)));
    }

    API_Guid zone = {};
    std::shared_ptr<CAreaArcCenter> arc;
    std::shared_ptr<CAreaTriangle> triangle;
};

TEST_F(WholeDataTest, AProjectWithoutZonesOrFiguresIsItsSectionsAndTheTwoEndMarks)
{
    CSumetraParam empty;
    FixtureBytes b;
    b.I32(1047);
    AppendFloors(b, {}, true, 1047);
    AppendNode(b, Node(0), 1047);
    b.I32(0).I32(0).I32(1).I32(1).I32(0).I32(0);
    b.Append(SettingsBytes(empty.m_env));
    b.I32(1).U8(1).U8(0).U8(1).I32(0);
    b.Str(kNullGuid).I32(0);
    EXPECT_EQ(Exported(empty), b.Bytes());
}

TEST_F(WholeDataTest, TheFileByteForByte)
{
    BuildProject();
    const Bytes written = Exported(param);
    EXPECT_EQ(written, ProjectFile());
    // Written whole or not at all: nothing else is left in the folder.
    EXPECT_EQ(FolderNames(TempFolder()), std::vector<std::string>{"export.dat"});
}

TEST_F(WholeDataTest, AnObjectWithoutParametersExportsZeroForItsValues)
{
    BuildProject();
    ASSERT_EQ(ACAPI_Element_Delete({triangle->m_object.head.guid}), NoError);
    const Bytes expected =
        ProjectFile([&](ZoneBytes&, std::vector<FigureBytes>& figures) { figures[1].values = {0.0}; });
    EXPECT_EQ(Exported(param), expected);
}

TEST_F(WholeDataTest, ExportedAndImportedIntoANewProjectTheDataIsTheSameByteForByte)
{
    BuildProject();
    const Bytes original = Exported(param);

    // A new project on a fresh host with the same stories and library.
    TearDown();
    SetUp();
    CSumetraParam imported;
    const std::size_t changes = HostEvents::Changes().size();
    EXPECT_EQ(Import(imported, original), NoError);
    EXPECT_TRUE(ChangesOutsideUndoableCommandsSince(changes).empty());
    ASSERT_FALSE(HostEvents::UndoCommands().empty());
    EXPECT_EQ(HostEvents::UndoCommands().back().title, UniString(u"スメトラ[インポート]"));

    // The figures stand on their stories again with their records, and the element holds the arc.
    ASSERT_EQ(imported.m_floors.size(), 2u);
    ASSERT_EQ(imported.m_floors[0].m_figures.size(), 1u);
    ASSERT_EQ(imported.m_floors[1].m_figures.size(), 1u);
    const CArea1ObjectPtr placedArc = imported.m_floors[0].m_figures[0];
    const CArea1ObjectPtr placedTriangle = imported.m_floors[1].m_figures[0];
    ASSERT_TRUE(HostElements::Exists(placedArc->m_object.head.guid));
    EXPECT_EQ(Record(placedTriangle->m_object.head.guid).head.floorInd, 1);
    EXPECT_EQ(placedTriangle->m_mark, CItemType1Table::MARK_SQUARE);
    EXPECT_EQ(Text(placedTriangle->m_object.head.guid, "area_symbol_fig"), UniString(u"□"));
    EXPECT_NEAR(Number(placedArc->m_object.head.guid, "ArcAngle"), std::acos(-1.0) / 2.0, 1e-12);
    EXPECT_EQ(imported.m_area2.front().m_floors.SearchFloor(0)->m_list.front().m_figure, placedArc);
    // The zone is made again on its story, with its name and the import's ID text.
    const std::vector<API_Guid> zones = HostElements::List(API_ZoneID);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(HostElements::Record(zones[0])->header.floorInd, 1);
    EXPECT_EQ(UniString(HostElements::Record(zones[0])->zone.roomName), UniString(u"居間"));
    UniString id;
    API_Guid zoneGuid = zones[0];
    EXPECT_EQ(ACAPI_Database(APIDb_GetElementInfoStringID, &zoneGuid, &id), NoError);
    EXPECT_EQ(id, UniString(u"test"));

    EXPECT_EQ(Exported(imported, "again.dat"), original);
}

TEST_F(WholeDataTest, RefusedFilesChangeNeitherTheProjectNorThePlan)
{
    BuildProject();
    const Bytes before = Exported(param, "before.dat");
    const Bytes good = ProjectFile();
    FixtureBytes trailing;
    trailing.Append(good).U8(0);
    FixtureBytes otherVersion;
    otherVersion.I32(1046).Append(Bytes(good.begin() + 4, good.end()));
    FixtureBytes newerVersion;
    newerVersion.I32(1048).Append(Bytes(good.begin() + 4, good.end()));

    struct Case {
        const char* what;
        Bytes bytes;
        const char16_t* text;
    };
    std::vector<Case> cases = {
        {"empty", {}, kDamaged},
        {"shorter than its version", {0x17, 0x04}, kDamaged},
        {"older version", otherVersion.Bytes(), kOtherVersion},
        {"newer version", newerVersion.Bytes(), kOtherVersion},
        {"not a data file", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, kDamaged},
        {"a byte after the end", trailing.Bytes(), kDamaged},
        {"a figure of no kind",
         ProjectFile([](ZoneBytes&, std::vector<FigureBytes>& figures) { figures[1].kind = 10; }), kDamaged},
        {"a negative point count",
         ProjectFile([](ZoneBytes& z, std::vector<FigureBytes>&) { z.coords.clear(); z.coords.resize(0); }), kDamaged},
        {"a zone whose GUID is no GUID",
         ProjectFile([](ZoneBytes& z, std::vector<FigureBytes>&) { z.guid = "00000000->000-0000-0000-000000000002"; }),
         kDamaged},
        {"a layer beyond the layer indices",
         ProjectFile([](ZoneBytes&, std::vector<FigureBytes>& figures) { figures[0].layer = 40000; }), kDamaged},
    };
    // Every truncation of a good file.
    for (const Bytes& prefix : Truncations(good)) cases.push_back({"truncated", prefix, kDamaged});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.bytes.size()) + " bytes");
        const std::size_t changes = HostEvents::Changes().size();
        const std::size_t commands = HostEvents::UndoCommands().size();
        DGTest::ExpectAlert(PathText(File("import.dat")) + UniString(c.text));
        EXPECT_EQ(Import(param, c.bytes), APIERR_GENERAL);
        EXPECT_EQ(HostEvents::Changes().size(), changes);
        EXPECT_EQ(HostEvents::UndoCommands().size(), commands);
        EXPECT_EQ(param.m_area1Counter, 2);
    }
    EXPECT_EQ(Exported(param, "after.dat"), before);
}

TEST_F(WholeDataTest, AFileThatCannotBeOpenedIsIgnored)
{
    BuildProject();
    const std::size_t changes = HostEvents::Changes().size();
    EXPECT_EQ(param.Import(PathText(File("missing.dat"))), APIERR_CANCEL);
    EXPECT_EQ(HostEvents::Changes().size(), changes);
    EXPECT_EQ(Figures(0).front(), arc);
}

TEST_F(WholeDataTest, AFileThatCannotBeCreatedIsReportedAndNothingIsLeft)
{
    BuildProject();
    const UniString path = PathText(TempFolder() / "no such folder" / "export.dat");
    DGTest::ExpectAlert(path + UniString(u"が保存できません"));
    EXPECT_EQ(param.Export(path), APIERR_GENERAL);
    EXPECT_EQ(FolderNames(TempFolder()), std::vector<std::string>{});
}

TEST_F(WholeDataTest, RecordsOfMissingFiguresAreSkippedAndAZoneThatCannotBeMadeDoesNotStopTheImport)
{
    BuildProject();
    // The arc's record names an arc (not an arc by centre), the triangle's a code no figure has.
    const Bytes file = ProjectFile([](ZoneBytes&, std::vector<FigureBytes>& figures) {
        figures[0].kind = 7;
        figures[1].code = 99;
    });
    TearDown();
    SetUp();
    HostFaults::FailNext(HostOp::ElementCreate, APIERR_MEMFULL);
    CSumetraParam imported;
    EXPECT_EQ(Import(imported, file), NoError);
    EXPECT_TRUE(HostElements::List(API_ZoneID).empty());
    EXPECT_TRUE(HostElements::List(API_ObjectID).empty());
    // The project data is the file's all the same.
    ASSERT_EQ(imported.m_floors.size(), 2u);
    EXPECT_EQ(imported.m_floors[1].m_figures.front()->m_code, 2);
    EXPECT_EQ(imported.m_currentTree, 4);
}

TEST_F(WholeDataTest, AFigureObjectThatCannotBePlacedIsReported)
{
    BuildProject();
    const Bytes file = ProjectFile([](ZoneBytes&, std::vector<FigureBytes>& figures) { figures[1].layer = 77; });
    TearDown();
    SetUp();
    CSumetraParam imported;
    DGTest::ExpectAlert(GSErrorText(APIERR_BADINDEX));
    EXPECT_EQ(Import(imported, file), APIERR_BADINDEX);
    // The other figure is placed.
    EXPECT_EQ(HostElements::List(API_ObjectID).size(), 1u);
}

} // namespace
