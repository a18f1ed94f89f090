/*
 * These tests cover the floor list, its code sets, the undo snapshots taken from it and the
 * records it keeps in module data. The first group works on objects in memory: which codes a floor
 * calculates or outputs, and who shares ownership of the figures. The storage group passes lists
 * through MemoryArchive, which is given the version separately, and compares the bytes with
 * hand-built ones. Older versions have shorter records, and a damaged record must leave the list
 * being read as it was. Hotlink records also depend on the host's elements, which the host fixture
 * supplies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CArea1Object.h"
#include "CFloorParam.h"
#include "CSumetraParam.h"
#include "CUndoParam2.h"
#include "FixtureBytes.h"
#include "HostFixture.h"
#include "MemoryArchive.h"
#include "ModulData.hpp"
#include "Truncations.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Only kind and code vary. Two calls with the same arguments give equal records at different
// addresses, which the snapshot comparison below relies on.
CArea1ObjectPtr Figure(int code, CArea1Object::TYPE kind = CArea1Object::TYPE_TRIANGLE)
{
    return std::make_shared<CArea1ObjectCore>(nullptr, kind, code, CItemType1Table::MARK_CIRCLE,
                                              CItemType2Table::STYLE_NUMBER, 0);
}

CTreeCodeArray Codes(std::initializer_list<int> codes)
{
    CTreeCodeArray set;
    for (const int code : codes) {
        set.Add(code);
    }
    return set;
}

TEST(CFloorParam, CodeSets)
{
    // Add skips a code already in the set and keeps the order of first insertion, so the second 5
    // leaves no trace.
    CTreeCodeArray set = Codes({5, 3, 5, 8});
    EXPECT_EQ(set, (std::vector<int>{5, 3, 8}));
    EXPECT_TRUE(set.IsExisted2(3));
    EXPECT_FALSE(set.IsExisted2(4));
    // Erasing a code that is not in the set changes nothing.
    set.Erase(4);
    EXPECT_EQ(set, (std::vector<int>{5, 3, 8}));
    set.Erase(5);
    EXPECT_EQ(set, (std::vector<int>{3, 8}));
}

TEST(CFloorParam, WhatIsCalculatedAndOutput)
{
    CFloorParamArray floors;
    // After the story, the name and the switch come the codes not calculated and then the codes
    // not output. Story 1 is switched off, does not calculate 5 and does not output 7.
    floors.push_back(CFloorParam(1, u"1F", false, Codes({5}), Codes({7}), {}, {}, {}));
    floors.push_back(CFloorParam(2, u"2F", true, Codes({5}), {}, {}, {}, {}));
    floors.push_back(CFloorParam(3, u"3F", true, {}, {}, {}, {}, {}));

    // Per-floor mode: the floor's switch alone.
    EXPECT_FALSE(floors[0].IsCalc(&floors, 6));
    // The floor lists 5 as not calculated, but in per-floor mode that list is ignored.
    EXPECT_TRUE(floors[1].IsCalc(&floors, 5));
    // Stories 2 and 3 are switched on, which makes two lines. Without a project parameter the
    // list's own mode counts.
    EXPECT_EQ(floors.GetTotalLines(nullptr, 5), 2);
    // Otherwise the not-calculated codes.
    floors.m_perFloor = false;
    EXPECT_FALSE(floors[1].IsCalc(&floors, 5));
    EXPECT_TRUE(floors[1].IsCalc(&floors, 6));
    // The roles are reversed: the floor is switched off, yet 6 is not among its excluded codes, so
    // it is calculated.
    EXPECT_TRUE(floors[0].IsCalc(&floors, 6));
    // Stories 1 and 2 exclude code 5, which leaves story 3 alone.
    EXPECT_EQ(floors.GetTotalLines(nullptr, 5), 1);
    // The mode of the project's floor list decides.
    CSumetraParam param;
    EXPECT_TRUE(param.m_floors.m_perFloor);
    // The project's list is in per-floor mode and overrides the false in this list, so the count
    // goes back to the two floors switched on.
    EXPECT_EQ(floors.GetTotalLines(&param, 5), 2);

    EXPECT_FALSE(floors[0].IsOutputWorksheet(7));
    // The two sets are independent: 5 is not calculated on this floor and is still output.
    EXPECT_TRUE(floors[0].IsOutputWorksheet(5));
    // The search goes by story number, not by index, and returns a pointer into the list itself.
    EXPECT_EQ(floors.Search(2), &floors[1]);
    EXPECT_EQ(floors.Search(9), nullptr);
    EXPECT_EQ(floors[0].m_name, GS::UniString("1F"));

    const CFloorParam plain;
    EXPECT_EQ(plain.m_story, 0);
    EXPECT_TRUE(plain.m_calc);
    EXPECT_TRUE(plain.m_name.IsEmpty());
}

TEST(CFloorParam, CopiesShareTheFigures)
{
    CFloorParamArray floors;
    floors.emplace_back().m_figures.push_back(Figure(1));
    // The weak pointer watches the figure without owning it, so it shows when the last owner lets
    // go.
    const std::weak_ptr<CArea1Object> figure = floors[0].m_figures[0];
    {
        const CFloorParamArray copy = floors;
        EXPECT_EQ(copy[0].m_figures[0], floors[0].m_figures[0]);
        // The last two numbers are the area1 counter and the item counter. Figures are kept per
        // floor as shared pointers, not as copies of the records.
        const CUndoParam2 snapshot(CAreaTree(), floors, CArea2ObjectArray(), CArea4ObjectArray(), 1, 0);
        EXPECT_EQ(snapshot.m_floorFigures[0][0], floors[0].m_figures[0]);
    }
    EXPECT_FALSE(figure.expired());
    EXPECT_EQ(floors[0].m_figures[0]->m_code, 1);
    // A snapshot keeps a figure that its floor let go.
    CUndoParam2Array stack;
    stack.emplace_back(CAreaTree(), floors, CArea2ObjectArray(), CArea4ObjectArray(), 1, 0);
    // The floor gives up its figure, leaving the snapshot on the stack as the only owner; undo
    // could not bring the figure back otherwise.
    floors[0].m_figures.clear();
    EXPECT_FALSE(figure.expired());
    stack.clear();
    // Nothing else may hold a reference, or removed figures would stay in memory after the undo
    // stack is emptied.
    EXPECT_TRUE(figure.expired());
}

TEST(CUndoParam2, Comparison)
{
    CFloorParamArray floors;
    floors.emplace_back().m_figures.push_back(Figure(1));
    CArea2ObjectArray elements;
    elements.emplace_back(nullptr, CAreaNameArray(u"e"), 1, CArea2ListTypeTable::LISTTYPE_FORMULA,
                          CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER,
                          -1, -1);
    CAreaTree tree;
    tree.m_children.emplace_back().m_code = 3;
    const CUndoParam2 base(tree, floors, elements, CArea4ObjectArray(), 5, 6);
    // Both snapshots are built from the same floors and hold the same figure pointers, so they are
    // equal.
    EXPECT_TRUE(base == CUndoParam2(tree, floors, elements, CArea4ObjectArray(), 5, 6));

    // Six copies of the base, each with a single difference, so that a member left out of the
    // comparison shows up.
    std::vector<CUndoParam2> changed(6, base);
    changed[0].m_tree.m_children.clear();
    // Figures are compared by pointer. Changing a figure's fields in place would go unnoticed,
    // because the snapshots share it.
    changed[1].m_floorFigures[0][0] = Figure(1); // an equal record, but another one
    changed[2].m_area2.front().m_color = 2;
    changed[3].m_area4.emplace_back(nullptr, CAreaNameArray(u"f"), 1, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                    CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
    changed[4].m_area1Counter = 0;
    changed[5].m_itemCounter = 0;
    for (const CUndoParam2& other : changed) {
        EXPECT_TRUE(other != base);
    }
    CUndoParam2 cleared = base;
    // Clearing drops the figures and elements but keeps both counters.
    cleared.clear();
    EXPECT_TRUE(cleared.m_floorFigures.empty());
    EXPECT_TRUE(cleared.m_area2.empty());
    EXPECT_EQ(cleared.m_area1Counter, 5);
    EXPECT_EQ(cleared.m_itemCounter, 6);
    CUndoParam2Array one;
    one.push_back(base);
    CUndoParam2Array same;
    same.push_back(base);
    CUndoParam2Array other;
    other.push_back(cleared);
    // The arrays hold separate snapshots, so equality here means equal contents, element by
    // element.
    EXPECT_TRUE(one == same);
    EXPECT_TRUE(one != other);
    other.clear();
    // An empty array differs from one with a single snapshot, so the sizes count too.
    EXPECT_TRUE(one != other);
}

// Sample and SampleBytes describe the same floor list, once as objects and once as version 1047
// bytes. A change to one needs the matching change to the other.
class CFloorParamStorage : public HostFixture {
protected:
    // Two floors: story 1 with two codes not calculated, two figures and one code not output; story -1 bare.
    CFloorParamArray Sample()
    {
        CFloorParamArray floors;
        CArea1ObjectArray figures;
        CArea1ObjectPtr triangle = Figure(12);
        // The sort indices run against the order in the list, which shows that figures are stored
        // in list order and keep their indices.
        triangle->m_sortIndex = 1;
        triangle->m_itemNo = 4;
        figures.push_back(triangle);
        CArea1ObjectPtr circle = Figure(13, CArea1Object::TYPE_CIRCLE);
        circle->m_sortIndex = 0;
        circle->m_itemNo = 0;
        figures.push_back(circle);
        floors.push_back(CFloorParam(1, u"1F", false, Codes({-3, 4}), Codes({4}), figures, {}, {}));
        floors.push_back(CFloorParam(-1, u"B1", true, {}, {}, {}, {}, {}));
        // A new list is in per-floor mode, so false shows that the mode is really written and
        // read.
        floors.m_perFloor = false;
        return floors;
    }

    // After the number of floors, each floor has its story in 16 bits, its switch in one, then
    // four counted lists: codes not calculated, figures, hotlinks and codes not output. A figure
    // is four ints: kind, code, sort index and number, so 1, 12, 1, 4 is the triangle. The
    // per-floor mode closes the record. Floor names are not stored.
    static Bytes SampleBytes()
    {
        return FixtureBytes()
            .I32(2)
            // story 1
            .I16(1).U8(0).I32(2).I32(-3).I32(4)
            .I32(2).I32(1).I32(12).I32(1).I32(4).I32(8).I32(13).I32(0).I32(0)
            .I32(0)
            .I32(1).I32(4)
            // story -1
            .I16(-1).U8(1).I32(0).I32(0).I32(0).I32(0)
            .U8(0)
            .Bytes();
    }

    // The fields that the module data keeps of a floor list: story, switch, codes, figures' kinds, codes, sort
    // indices and numbers, and the per-floor mode.
    static void ExpectSameStored(const CFloorParamArray& read, const CFloorParamArray& expected)
    {
        // A fatal failure leaves only this helper, not the test that called it. It must stop here,
        // because the loop would otherwise index past the shorter list.
        ASSERT_EQ(read.size(), expected.size());
        EXPECT_EQ(read.m_perFloor, expected.m_perFloor);
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].m_story, expected[i].m_story);
            EXPECT_EQ(read[i].m_calc, expected[i].m_calc);
            EXPECT_EQ(read[i].m_notCalc, expected[i].m_notCalc);
            EXPECT_EQ(read[i].m_notOutput, expected[i].m_notOutput);
            ASSERT_EQ(read[i].m_figures.size(), expected[i].m_figures.size());
            for (std::size_t f = 0; f < read[i].m_figures.size(); ++f) {
                const CArea1Object& a = *read[i].m_figures[f];
                const CArea1Object& b = *expected[i].m_figures[f];
                EXPECT_EQ(a.m_type, b.m_type);
                EXPECT_EQ(a.m_code, b.m_code);
                EXPECT_EQ(a.m_sortIndex, b.m_sortIndex);
                EXPECT_EQ(a.m_itemNo, b.m_itemNo);
            }
        }
    }
};

TEST_F(CFloorParamStorage, TheCurrentFormByteForByteAndBack)
{
    CFloorParamArray floors = Sample();
    MemoryArchive writer(1047);
    floors.Serialize(writer, nullptr);
    EXPECT_EQ(writer.Bytes(), SampleBytes());

    CSumetraParam param;
    MemoryArchive reader(1047, SampleBytes());
    CFloorParamArray read;
    read.Serialize(reader, &param);
    // Bytes left over would mean that reading and writing disagree about the layout.
    EXPECT_EQ(reader.GetReadRemaining(), 0);
    ExpectSameStored(read, floors);
}

TEST_F(CFloorParamStorage, Version1029HasNoFiguresHotlinksOrOutputCodes)
{
    // One floor: story 2, switched on, with the single code 9. The per-floor mode follows
    // directly, since the other three lists did not exist yet.
    const Bytes bytes = FixtureBytes().I32(1).I16(2).U8(1).I32(1).I32(9).U8(0).Bytes();
    MemoryArchive reader(1029, bytes);
    CFloorParamArray read;
    read.Serialize(reader, nullptr);
    EXPECT_EQ(reader.GetReadRemaining(), 0);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].m_story, 2);
    EXPECT_EQ(read[0].m_notCalc, Codes({9}));
    EXPECT_TRUE(read[0].m_figures.empty());
    EXPECT_FALSE(read.m_perFloor);

    // Before 1028: story and switch alone, and the list keeps its mode.
    MemoryArchive older(1027, FixtureBytes().I32(1).I16(2).U8(0).Bytes());
    CFloorParamArray read1027;
    // Set away from the default true, so a read that resets the mode would be noticed.
    read1027.m_perFloor = false;
    read1027.Serialize(older, nullptr);
    EXPECT_EQ(older.GetReadRemaining(), 0);
    EXPECT_FALSE(read1027.m_perFloor);
    EXPECT_FALSE(read1027[0].m_calc);
}

TEST_F(CFloorParamStorage, ADamagedRecordChangesNothing)
{
    // Every shortened form of the valid record has to fail. The others have impossible counts: -1
    // floors, 1000 floors with three bytes behind them, and 0x10000000 codes, which would need
    // 2^30 bytes, with nothing behind them.
    std::vector<Bytes> damaged = Truncations(SampleBytes());
    damaged.push_back(FixtureBytes().I32(-1).Bytes());
    damaged.push_back(FixtureBytes().I32(1000).I16(1).U8(0).Bytes());
    damaged.push_back(FixtureBytes().I32(1).I16(1).U8(0).I32(0x10000000).Bytes());
    for (const Bytes& input : damaged) {
        SCOPED_TRACE(std::to_string(input.size()) + " bytes");
        MemoryArchive reader(1047, input);
        CFloorParamArray read;
        // A recognisable floor that must survive. Serialize may change the list only after the
        // whole record has been read, even when the first floors were fine.
        read.emplace_back().m_story = 77;
        EXPECT_THROW(read.Serialize(reader, nullptr), unsigned int);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].m_story, 77);
        EXPECT_TRUE(read.m_perFloor);
    }
}

TEST_F(CFloorParamStorage, HotlinkRecordsKeepOnlyElementsInHotlinkedModules)
{
    const API_Guid inside = AddLine(0, 0, 1, 1);
    const API_Guid outside = AddLine(0, 0, 2, 2);
    // Any module guid other than the null one marks the element as part of a hotlink.
    API_Guid module = APINULLGuid;
    module.time_low = 99;
    HostElements::SetHotlink(inside, module);

    const auto text = [](const API_Guid& guid) { return APIGuidToString(guid).ToCStr(CC_Default).ToString(); };
    // A record is the element's guid as text, the cut type, one byte each for openings, crossing
    // cuts and dominant direction, then the mark and the style. The element outside comes first,
    // so its record has to be read to the end before the one that is kept can be found.
    const Bytes bytes = FixtureBytes()
                            .I32(2)
                            .Str(text(outside)).I32(2).U8(0).U8(1).U8(0).I32(3).I32(4)
                            .Str(text(inside)).I32(4).U8(0).U8(1).U8(0).I32(5).I32(6)
                            .Bytes();
    MemoryArchive reader(1047, bytes);
    CHotLinkParamArray read;
    read.Serialize(reader);
    EXPECT_EQ(reader.GetReadRemaining(), 0);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].m_head.guid, inside);
    EXPECT_EQ(read[0].m_head.floorInd, 0);
    EXPECT_EQ(read[0].m_cutType.m_type, CAutoCutType::CUT_REFERENCE);
    EXPECT_FALSE(read[0].m_cutType.m_openings);
    EXPECT_TRUE(read[0].m_cutType.m_crossCut);
    EXPECT_FALSE(read[0].m_cutType.m_dominantDirection);
    EXPECT_EQ(read[0].m_mark, CItemType1Table::MARK_BLACKSQUARE);
    EXPECT_EQ(read[0].m_style, CItemType2Table::STYLE_KATAKANA_IROHA);

    MemoryArchive writer(1047);
    read.Serialize(writer);
    // The dropped record is gone from the count as well, and the remaining one is written in the
    // same layout it was read from.
    EXPECT_EQ(writer.Bytes(), FixtureBytes()
                                  .I32(1)
                                  .Str(text(inside)).I32(4).U8(0).U8(1).U8(0).I32(5).I32(6)
                                  .Bytes());
}

} // namespace

namespace {

// The hotlink records of older projects, in their own module data "SUMETRA_HOTLINK".
TEST_F(CFloorParamStorage, HotlinkRecordsOfTheOldModuleData)
{
    const API_Guid inside = AddLine(0, 0, 1, 1);
    API_Guid module = APINULLGuid;
    module.time_low = 99;
    HostElements::SetHotlink(inside, module);
    const std::string text = APIGuidToString(inside).ToCStr(CC_Default).ToString();
    // The layout matches the hotlink records above, preceded by the count; the old module data
    // differs in where it is kept and in its version.
    const Bytes whole = FixtureBytes().I32(1).Str(text).I32(2).U8(1).U8(0).U8(1).I32(3).I32(2).Bytes();
    const GS::UniString name(u"SUMETRA_HOTLINK");
    const auto put = [&](int version, const Bytes& bytes) {
        ModulDataStore::Put(name, version, std::vector<char>(bytes.begin(), bytes.end()));
    };
    // One record is there beforehand, so that appending, leaving alone and emptying can be told
    // apart.
    CHotLinkParamArray earlier;
    earlier.emplace_back().m_mark = CItemType1Table::MARK_SQUARE;

    // Without the module data nothing changes; at version 2001 its records are appended.
    CHotLinkParamArray read = earlier;
    read.LoadData();
    EXPECT_EQ(read.size(), 1u);
    put(2001, whole);
    read.LoadData();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].m_head.guid, inside);
    EXPECT_EQ(read[1].m_cutType.m_type, CAutoCutType::CUT_X_STRIPS);
    EXPECT_EQ(read[1].m_mark, CItemType1Table::MARK_DIAMOND);
    EXPECT_EQ(read[1].m_style, CItemType2Table::STYLE_UPPER);

    // A record that cannot be read whole leaves the list; another version empties it.
    for (const Bytes& cut : Truncations(whole)) {
        put(2001, cut);
        CHotLinkParamArray kept = earlier;
        // LoadData has to handle the failed read itself: an exception that escaped would fail the
        // test.
        kept.LoadData();
        EXPECT_EQ(kept.size(), 1u) << cut.size();
    }
    // The bytes are whole this time, so the version alone causes the list to be emptied.
    put(2002, whole);
    read.LoadData();
    EXPECT_TRUE(read.empty());
}

} // namespace
