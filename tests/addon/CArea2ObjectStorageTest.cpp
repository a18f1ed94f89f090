#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CArea2Object.h"
#include "CSumetraParam.h"
#include "FixtureBytes.h"
#include "HostFixture.h"
#include "MemoryArchive.h"
#include "AreaModelFixtures.h"
#include "Truncations.h"
#include "UniStringPrint.h"

namespace {

using Bytes = std::vector<unsigned char>;
using GS::UniString;
using OP = COperatorTable;
using RT = CRoundTypeTable;

const char* const kGuidA = "12345678-9ABC-DEF0-1234-56789ABCDEF0";
const char* const kGuidB = "0000000A-000B-000C-000D-00000000000E";
// "面積" in Shift_JIS.
const std::string kAreaSjis = "\x96\xca\x90\xcf";

GS::Guid GuidOf(const char* text)
{
    GS::Guid guid;
    guid.ConvertFromString(text);
    return guid;
}

// One stored entry: rounding type, operator, -1, break mark (from 1001), figure code.
FixtureBytes& AppendEntry(FixtureBytes& bytes, int version, int roundType, int op, bool cr, int code)
{
    bytes.I32(roundType).I32(op).I32(-1);
    if (version >= 1001) {
        bytes.U8(cr ? 1 : 0);
    }
    return bytes.I32(code);
}

class CArea2ObjectStorage : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        f11 = AddFigure(param, 1, 11, 100000000);
        f12 = AddFigure(param, 1, 12, 100000000);
        f21 = AddFigure(param, 2, 21, 100000000);
        f40a = AddFigure(param, 1, 40, 100000000);
        f40b = AddFigure(param, 2, 40, 100000000);
    }

    // A loaded element with the loader's defaults.
    CArea2Object Loaded()
    {
        return CArea2Object(&param, CAreaNameArray(), 0, CArea2ListTypeTable::LISTTYPE_FORMULA,
                            CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                            CItemType2Table::STYLE_NUMBER, -1, -1);
    }

    // A loaded element with the name, sort index, item number and code read.
    CArea2Object Loaded(const char16_t* name, int sortIndex, int itemNo, int code)
    {
        CArea2Object element = Loaded();
        element.m_names = CAreaNameArray(name);
        element.m_sortIndex = sortIndex;
        element.m_itemNo = itemNo;
        element.m_code = code;
        return element;
    }

    // The element of the current form: two floor records, entries with their own types and marks, a manual
    // floor with a Japanese formula and an automatic area.
    CArea2Object CurrentElement()
    {
        CArea2Object element(&param, CAreaNameArray(u"E"), 5, CArea2ListTypeTable::LISTTYPE_LIST,
                             CArea2Object::SHOWTOTAL_NOMARK, CItemType1Table::MARK_SQUARE,
                             CItemType2Table::STYLE_NUMBER, 2, 4);
        element.m_roundType = RT::ROUND_HALFUP;
        element.m_autoCr = false;
        element.m_color = 3;
        CArea2ObjectFloor* first = element.m_floors.SearchFloor(1);
        first->m_mode = CArea2ObjectFloor::MODE_AREA1;
        first->m_list.m_floor = 1;
        first->m_list.emplace_back(f11, OP::OPERATOR_PLUS);
        first->m_list.emplace_back(f12, OP::OPERATOR_MINUS);
        first->m_list[1].m_roundType = RT::ROUND_UP;
        first->m_list[1].m_crMark.cr = true;
        CArea2ObjectFloor* second = element.m_floors.SearchFloor(2);
        second->m_mode = CArea2ObjectFloor::MODE_MANUAL;
        second->m_manualArea = 5500000;
        second->m_manualEquation = UniString(u"面積");
        second->m_autoAreas.push_back(GuidOf(kGuidA));
        return element;
    }

    Bytes CurrentBytes(int version = 1047)
    {
        FixtureBytes bytes;
        AppendAreaFields(bytes, version,
                         {2, 1, "E", 1, 4, 2, 5, false, 3, 0});
        bytes.I32(2);
        bytes.I32(1).I16(1).I64(0).Str("").I16(1).I32(2);
        AppendEntry(bytes, version, 4, 1, false, 11);
        AppendEntry(bytes, version, 3, 2, true, 12);
        bytes.I32(0);
        bytes.I32(2).I16(2).I64(5500000).Str(kAreaSjis).I16(0).I32(0).I32(1).Str(kGuidA);
        bytes.I32(2);
        return bytes.Bytes();
    }

    CSumetraParam param;
    CArea1ObjectPtr f11, f12, f21, f40a, f40b;
};

TEST_F(CArea2ObjectStorage, TheCurrentFormByteForByteAndBack)
{
    const CArea2Object element = CurrentElement();
    for (const int version : {1046, 1047}) {
        SCOPED_TRACE(version);
        CArea2ObjectArray list;
        list.push_back(element);
        MemoryArchive writer(version);
        EXPECT_TRUE(list.Serialize(writer, &param));
        EXPECT_EQ(writer.Bytes(), FixtureBytes().I32(1).Append(CurrentBytes(version)).Bytes());

        MemoryArchive reader(version, writer.Bytes());
        CArea2ObjectArray read;
        EXPECT_TRUE(read.Serialize(reader, &param));
        EXPECT_EQ(reader.GetReadRemaining(), 0);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_TRUE(read.front() == element);
        EXPECT_EQ(read.front().m_floors[0].m_list[0].m_figure, f11); // the same figure record
    }
}

TEST_F(CArea2ObjectStorage, ReadingAppendsToTheList)
{
    CArea2ObjectArray list;
    list.push_back(Loaded());
    list.front().m_code = 77;
    MemoryArchive reader(1047, FixtureBytes().I32(1).Append(CurrentBytes()).Bytes());
    EXPECT_TRUE(list.Serialize(reader, &param));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().m_code, 77);
    EXPECT_EQ(list.back().m_code, 5);
}

TEST_F(CArea2ObjectStorage, EntriesFindTheirFiguresOnTheirOwnFloor)
{
    FixtureBytes bytes;
    bytes.I32(1);
    AppendAreaFields(bytes, 1047, {2, 1, "E", 4, 0, 0, 6, true, 0, 1});
    bytes.I32(2);
    // Floor 1: 21 lies on floor 2, 12 comes twice, 99 is no figure; 40 is the floor-1 figure of that code.
    bytes.I32(1).I16(1).I64(0).Str("").I16(1).I32(5);
    AppendEntry(bytes, 1047, 4, 1, false, 21);
    AppendEntry(bytes, 1047, 4, 1, false, 12);
    AppendEntry(bytes, 1047, 4, 2, false, 12);
    AppendEntry(bytes, 1047, 4, 1, false, 99);
    AppendEntry(bytes, 1047, 4, 1, false, 40);
    bytes.I32(0);
    // Floor 2 finds the floor-2 figure of code 40.
    bytes.I32(1).I16(2).I64(0).Str("").I16(2).I32(1);
    AppendEntry(bytes, 1047, 4, 1, false, 40);
    bytes.I32(0);
    bytes.I32(1);

    MemoryArchive reader(1047, bytes.Bytes());
    CArea2ObjectArray list;
    EXPECT_TRUE(list.Serialize(reader, &param));
    ASSERT_EQ(list.size(), 1u);
    const CArea2ObjectFloorArray& floors = list.front().m_floors;
    ASSERT_EQ(floors.size(), 2u);
    ASSERT_EQ(floors[0].m_list.size(), 2u);
    EXPECT_EQ(floors[0].m_list[0].m_figure, f12);
    EXPECT_EQ(floors[0].m_list[0].m_operator, OP::OPERATOR_PLUS);
    EXPECT_EQ(floors[0].m_list[1].m_figure, f40a);
    ASSERT_EQ(floors[1].m_list.size(), 1u);
    EXPECT_EQ(floors[1].m_list[0].m_figure, f40b);
}

TEST_F(CArea2ObjectStorage, TheFigureIndexFindsEveryCodeOfALargeProject)
{
    // Codes in a row, far apart and negative, each on floors 1 and 2, a second figure of a code on floor 1 that is
    // no candidate, and a figure of floor 1 whose object lies on floor 2.
    std::vector<int> codes;
    for (int code = 100; code < 1100; ++code) codes.push_back(code);
    for (int code : {-5, 0, 1 << 20, (1 << 20) + 64, 2147483647}) codes.push_back(code);
    std::map<std::pair<int, short>, CArea1ObjectPtr> expected;
    for (int code : codes) {
        expected[{code, 1}] = AddFigure(param, 1, code, 1);
        AddFigure(param, 1, code, 2);
        expected[{code, 2}] = AddFigure(param, 2, code, 3);
    }
    const CArea1ObjectPtr elsewhere = AddFigure(param, 1, 5000, 4);
    elsewhere->m_object.head.floorInd = 2;

    const CArea2ListFigureIndex index(&param);
    for (int code : codes) {
        for (short floor : {1, 2}) {
            EXPECT_EQ(index.Find(code, &floor), (expected[{code, floor}])) << code << " on " << floor;
        }
        EXPECT_EQ(index.Find(code, nullptr), (expected[{code, 1}])) << code;
    }
    const short floor1 = 1;
    const short floor2 = 2;
    EXPECT_EQ(index.Find(5000, &floor1), nullptr);
    EXPECT_EQ(index.Find(5000, &floor2), elsewhere);
    EXPECT_EQ(index.Find(99, nullptr), nullptr);
    EXPECT_EQ(index.Find(1100, &floor1), nullptr);
    EXPECT_EQ(CArea2ListFigureIndex(nullptr).Find(100, nullptr), nullptr);
}

// The refresh from the plan finds each floor's figure of a code, and adds the figures it adopts as it goes.
TEST_F(CArea2ObjectStorage, TheFigureIndexFindsAndTakesTheFiguresOfEachFloor)
{
    // The fixture's floors: index 0 (story 1) holds 11, 12 and 40, index 1 (story 2) holds 21 and 40.
    ASSERT_EQ(param.m_floors.size(), 2u);
    CArea2ListFigureIndex index(&param);
    EXPECT_EQ(index.FindInFloor(0, 11), f11.get());
    EXPECT_EQ(index.FindInFloor(1, 11), nullptr);
    EXPECT_EQ(index.FindInFloor(0, 40), f40a.get());
    EXPECT_EQ(index.FindInFloor(1, 40), f40b.get());
    EXPECT_EQ(index.FindInFloor(2, 40), nullptr);

    // An adopted figure of a code that its floor lacks becomes that floor's; one of a code the floor has does not.
    // Entries then find the figures in floor order, whatever the order they were added in.
    const CArea1ObjectPtr late21 = AddFigure(param, 1, 21, 5);
    index.Add(0, late21);
    const CArea1ObjectPtr second11 = AddFigure(param, 1, 11, 6);
    index.Add(0, second11);
    EXPECT_EQ(index.FindInFloor(0, 21), late21.get());
    EXPECT_EQ(index.FindInFloor(1, 21), f21.get());
    EXPECT_EQ(index.FindInFloor(0, 11), f11.get());
    EXPECT_EQ(index.Find(21, nullptr), late21);
    const short story2 = 2;
    EXPECT_EQ(index.Find(21, &story2), f21);

    // Many new codes make the table grow; every figure stays found.
    std::vector<CArea1ObjectPtr> added;
    for (int code = 1000; code < 1500; ++code) {
        added.push_back(AddFigure(param, 2, code, 7));
        index.Add(1, added.back());
    }
    for (std::size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(index.FindInFloor(1, 1000 + static_cast<int>(i)), added[i].get());
    }
    EXPECT_EQ(index.FindInFloor(0, 40), f40a.get());
    EXPECT_EQ(index.FindInFloor(1, 40), f40b.get());
}

TEST_F(CArea2ObjectStorage, AFlatListOfVersion1001WithoutTotalDisplay)
{
    FixtureBytes bytes;
    bytes.I32(1);
    AppendAreaFields(bytes, 1001, {3, 2, "old", 1, -1, 7, 8});
    bytes.I32(3);
    AppendEntry(bytes, 1001, 4, 1, false, 11);
    AppendEntry(bytes, 1001, 2, 2, false, 21);
    AppendEntry(bytes, 1001, 4, 1, false, 12);

    MemoryArchive reader(1001, bytes.Bytes());
    CArea2ObjectArray list;
    EXPECT_TRUE(list.Serialize(reader, &param));
    EXPECT_EQ(reader.GetReadRemaining(), 0);
    ASSERT_EQ(list.size(), 1u);
    const CArea2Object& element = list.front();
    EXPECT_EQ(element.m_code, 8);
    EXPECT_EQ(element.m_itemNo, 7);
    EXPECT_EQ(element.m_names.m_name, UniString("old"));
    EXPECT_EQ(element.m_mark, CItemType1Table::MARK_DIAMOND);
    EXPECT_EQ(element.m_showTotal, CArea2Object::SHOWTOTAL_MARK);
    EXPECT_EQ(element.m_listType, CArea2ListTypeTable::LISTTYPE_FORMULA);
    EXPECT_EQ(element.m_sortIndex, -1);
    EXPECT_TRUE(element.m_autoCr);

    // The entries went to the records of their figures' floors, in mode 1.
    CArea2Object expected = Loaded();
    expected.m_mark = CItemType1Table::MARK_DIAMOND;
    expected.m_style = CItemType2Table::STYLE_UPPER;
    expected.m_names = CAreaNameArray(u"old");
    expected.m_roundType = RT::ROUND_HALFUP;
    expected.m_itemNo = 7;
    expected.m_code = 8;
    CArea2ObjectFloor* one = expected.m_floors.SearchFloor(1);
    one->m_mode = CArea2ObjectFloor::MODE_AREA1;
    one->m_list.emplace_back(f11, OP::OPERATOR_PLUS);
    CArea2ObjectFloor* two = expected.m_floors.SearchFloor(2);
    two->m_mode = CArea2ObjectFloor::MODE_AREA1;
    two->m_list.emplace_back(f21, OP::OPERATOR_MINUS);
    two->m_list[0].m_roundType = RT::ROUND_DOWN;
    expected.m_floors.SearchFloor(1)->m_list.emplace_back(f12, OP::OPERATOR_PLUS);
    EXPECT_TRUE(element == expected);
}

// The layouts between the flat list and the current form, each with its conversions.
TEST_F(CArea2ObjectStorage, OlderLayoutsAndTheirConversions)
{
    struct Case {
        int version;
        Bytes bytes;
        CArea2Object expected;
    };
    std::vector<Case> cases;

    { // 1003: flat entries, the total display as a bool, the list type after it.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1003, {2, 1, "a", 4, -1, 0, 3});
        bytes.I32(1);
        AppendEntry(bytes, 1003, 4, 1, true, 21);
        bytes.U8(0).I32(0);
        CArea2Object e = Loaded(u"a", -1, 0, 3);
        e.m_showTotal = CArea2Object::SHOWTOTAL_NONE;
        e.m_listType = CArea2ListTypeTable::LISTTYPE_LIST;
        CArea2ObjectFloor* two = e.m_floors.SearchFloor(2);
        two->m_mode = CArea2ObjectFloor::MODE_AREA1;
        two->m_list.emplace_back(f21, OP::OPERATOR_PLUS);
        two->m_list[0].m_crMark.cr = true;
        cases.push_back({1003, bytes.Bytes(), e});
    }
    { // 1017: names with per-floor names, the legacy manual list.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1017, {2, 1, "b", 4, 6, 1, 4});
        bytes.I32(0);
        bytes.U8(1).I32(1);
        bytes.I32(1).I16(3).I64(1230000).Str(kAreaSjis);
        CArea2Object e = Loaded(u"b", 6, 1, 4);
        CArea2ObjectFloor* three = e.m_floors.SearchFloor(3);
        three->m_mode = CArea2ObjectFloor::MODE_MANUAL;
        three->m_manualArea = 1230000;
        three->m_manualEquation = UniString(u"面積");
        cases.push_back({1017, bytes.Bytes(), e});
    }
    { // 1029: flat entries, two manual items and one automatic item; the automatic one wins on its floor.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1029, {2, 1, "c", 4, 0, 0, 5, false});
        bytes.I32(2);
        AppendEntry(bytes, 1029, 4, 1, false, 11);
        AppendEntry(bytes, 1029, 4, 2, false, 21);
        bytes.U8(1).I32(1);
        bytes.I32(2).I16(1).I64(700000).Str("m1").I16(3).I64(800000).Str("m3");
        bytes.I32(1).I16(1).I32(2).Str(kGuidA).Str(kGuidB);
        CArea2Object e = Loaded(u"c", 0, 0, 5);
        e.m_autoCr = false;
        CArea2ObjectFloor* one = e.m_floors.SearchFloor(1);
        one->m_list.emplace_back(f11, OP::OPERATOR_PLUS);
        one->m_mode = CArea2ObjectFloor::MODE_AUTO;
        one->m_manualArea = 700000;
        one->m_manualEquation = UniString("m1");
        one->m_autoAreas.push_back(GuidOf(kGuidA));
        one->m_autoAreas.push_back(GuidOf(kGuidB));
        CArea2ObjectFloor* two = e.m_floors.SearchFloor(2);
        two->m_mode = CArea2ObjectFloor::MODE_AREA1;
        two->m_list.emplace_back(f21, OP::OPERATOR_MINUS);
        CArea2ObjectFloor* three = e.m_floors.SearchFloor(3);
        three->m_mode = CArea2ObjectFloor::MODE_MANUAL;
        three->m_manualArea = 800000;
        three->m_manualEquation = UniString("m3");
        cases.push_back({1029, bytes.Bytes(), e});
    }
    { // 1030: floor records with a narrow formula; still the bool total and the list type.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1030, {2, 1, "d", 4, 0, 0, 6});
        bytes.I32(1).I32(2).I16(1).I64(900000).Str(kAreaSjis).I16(1).I32(1);
        AppendEntry(bytes, 1030, 4, 1, false, 11);
        bytes.I32(0);
        bytes.U8(1).I32(1);
        CArea2Object e = Loaded(u"d", 0, 0, 6);
        CArea2ObjectFloor* one = e.m_floors.SearchFloor(1);
        one->m_mode = CArea2ObjectFloor::MODE_MANUAL;
        one->m_manualArea = 900000;
        one->m_manualEquation = UniString(u"面積");
        one->m_list.m_floor = 1;
        one->m_list.emplace_back(f11, OP::OPERATOR_PLUS);
        cases.push_back({1030, bytes.Bytes(), e});
    }
    // The total display on both sides of 1038: a bool (1 is 表示(記号有)), then an int32 that can be 2.
    { // 1037: the total display as a bool, then the list type.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1037, {2, 1, "g", 4, 0, 0, 9});
        bytes.I32(0).U8(1).I32(0);
        CArea2Object e = Loaded(u"g", 0, 0, 9);
        e.m_showTotal = CArea2Object::SHOWTOTAL_MARK;
        e.m_listType = CArea2ListTypeTable::LISTTYPE_LIST;
        cases.push_back({1037, bytes.Bytes(), e});
    }
    { // 1038: the total display as an int32, then the list type.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1038, {2, 1, "h", 4, 0, 0, 10});
        bytes.I32(0).I32(2).I32(0);
        CArea2Object e = Loaded(u"h", 0, 0, 10);
        e.m_showTotal = CArea2Object::SHOWTOTAL_NOMARK;
        e.m_listType = CArea2ListTypeTable::LISTTYPE_LIST;
        cases.push_back({1038, bytes.Bytes(), e});
    }
    { // 1040: the total display as an int32, then the list type.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1040, {2, 1, "e", 4, 0, 0, 7});
        bytes.I32(0).I32(2).I32(0);
        CArea2Object e = Loaded(u"e", 0, 0, 7);
        e.m_showTotal = CArea2Object::SHOWTOTAL_NOMARK;
        e.m_listType = CArea2ListTypeTable::LISTTYPE_LIST;
        cases.push_back({1040, bytes.Bytes(), e});
    }
    { // 1043: the manual formula as GS::UniString, the list type still after the total display.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1043, {2, 1, "f", 4, 0, 0, 8});
        bytes.I32(1).I32(2).I16(4).I64(100).Str(kAreaSjis).I16(4).I32(0).I32(0);
        bytes.I32(1).I32(0);
        CArea2Object e = Loaded(u"f", 0, 0, 8);
        e.m_listType = CArea2ListTypeTable::LISTTYPE_LIST;
        CArea2ObjectFloor* four = e.m_floors.SearchFloor(4);
        four->m_mode = CArea2ObjectFloor::MODE_MANUAL;
        four->m_manualArea = 100;
        four->m_manualEquation = UniString(u"面積");
        four->m_list.m_floor = 4;
        cases.push_back({1043, bytes.Bytes(), e});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        MemoryArchive reader(c.version, FixtureBytes().I32(1).Append(c.bytes).Bytes());
        CArea2ObjectArray list;
        EXPECT_TRUE(list.Serialize(reader, &param));
        EXPECT_EQ(reader.GetReadRemaining(), 0);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_TRUE(list.front() == c.expected);
    }
}

TEST_F(CArea2ObjectStorage, Version1000HoldsNoList)
{
    CArea2ObjectArray list;
    list.push_back(CurrentElement());
    const CArea2ObjectArray before = list;
    MemoryArchive reader(1000, FixtureBytes().I32(1).Bytes());
    EXPECT_TRUE(list.Serialize(reader, &param));
    EXPECT_EQ(reader.GetReadRemaining(), 4);
    EXPECT_TRUE(list == before);
}

TEST_F(CArea2ObjectStorage, ADamagedListChangesNothing)
{
    CArea2ObjectArray source;
    source.push_back(CurrentElement());
    source.push_back(CurrentElement());
    source.back().m_code = 6;
    MemoryArchive writer(1047);
    ASSERT_TRUE(source.Serialize(writer, &param));

    CArea2ObjectArray list;
    list.push_back(Loaded());
    const CArea2ObjectArray before = list;
    std::vector<Bytes> damaged = Truncations(writer.Bytes());
    const Bytes element = CurrentBytes();
    auto withCount = [&](int at, int count) {
        Bytes bytes = FixtureBytes().I32(1).Append(element).Bytes();
        std::memcpy(bytes.data() + at, &count, 4);
        return bytes;
    };
    FixtureBytes areaFields;
    AppendAreaFields(areaFields, 1047, {2, 1, "E", 1, 4, 2, 5, false, 3, 0});
    // After the element count and the area-object fields; then the floor count, mode, floor, manual area, empty
    // formula and the list's floor number.
    const int floorCountAt = 4 + static_cast<int>(areaFields.Bytes().size());
    const int entryCountAt = floorCountAt + 4 + 4 + 2 + 8 + 3 + 2;
    damaged.push_back(FixtureBytes().I32(-1).Bytes());
    damaged.push_back(FixtureBytes().I32(3).Append(element).Bytes());
    damaged.push_back(withCount(floorCountAt, -2));
    damaged.push_back(withCount(floorCountAt, 1000000));
    damaged.push_back(withCount(entryCountAt, 0x7fffffff));
    for (const Bytes& input : damaged) {
        SCOPED_TRACE(input.size());
        MemoryArchive reader(1047, input);
        EXPECT_FALSE(list.Serialize(reader, &param));
        EXPECT_TRUE(list == before);
    }
    // An element alone that fails after its area-object fields answers false and stays as it was.
    const Bytes cut(element.begin(), element.end() - 4);
    CArea2Object single = Loaded();
    const CArea2Object unread = single;
    MemoryArchive reader(1047, cut);
    EXPECT_FALSE(single.Serialize(reader, &param));
    EXPECT_TRUE(single == unread);
}

} // namespace
