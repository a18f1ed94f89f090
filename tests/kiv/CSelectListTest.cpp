/*
 * Checks an ordered list of selected indices: toggling, deleting, naming, sorting and its stored
 * form. Order carries meaning, since the front entry is the one reported as the single selection.
 * The last tests write the list in two archive versions, read it back, and feed it damaged records
 * that must leave it unchanged.
 */
#include <gtest/gtest.h>

#include "CSelectList.h"
#include "FixtureBytes.h"
#include "MemoryKivArchive.h"

namespace {

CSelectList Make(std::initializer_list<int> values)
{
    CSelectList list;
    list.assign(values.begin(), values.end());
    return list;
}

TEST(CSelectList, AdditiveSelectionTogglesAndPutsNewIndicesInFront)
{
    CSelectList list = Make({3, 4});
    list.AddSelect(5, true);
    EXPECT_EQ(list, Make({5, 3, 4}));
    EXPECT_EQ(list.GetSingleSel(), 5);
    // Adding an index that is already selected removes it and keeps the order of the rest.
    list.AddSelect(5, true);
    EXPECT_EQ(list, Make({3, 4}));
    list.AddSelect(4, true);
    EXPECT_EQ(list, Make({3}));
}

TEST(CSelectList, PlainSelectionReplacesTheList)
{
    CSelectList list = Make({3, 4});
    list.AddSelect(7, false);
    EXPECT_EQ(list, Make({7}));
}

TEST(CSelectList, DeleteAndIsSelected)
{
    CSelectList list = Make({2, 9, 2});
    EXPECT_TRUE(list.IsSelected(9));
    EXPECT_FALSE(list.IsSelected(3));
    // Only the first 2 goes; the duplicate behind the 9 stays.
    EXPECT_TRUE(list.Delete(2));
    EXPECT_EQ(list, Make({9, 2}));
    EXPECT_FALSE(list.Delete(3));
    EXPECT_EQ(list, Make({9, 2}));
}

TEST(CSelectList, SingleSelectionAndName)
{
    EXPECT_EQ(CSelectList().GetSingleSel(), -1);
    EXPECT_EQ(CSelectList().GetCurSelName2(), "");
    // The name is the index plus one, so 0 reads 1 and -5 reads -4; several selections give two
    // asterisks.
    EXPECT_EQ(Make({0}).GetCurSelName2(), "1");
    EXPECT_EQ(Make({-5}).GetCurSelName2(), "-4");
    EXPECT_EQ(Make({2, 0}).GetCurSelName2(), "**");
}

TEST(CSelectList, OrderMattersForEquality)
{
    EXPECT_TRUE(Make({1, 2}) != Make({2, 1}));
    EXPECT_FALSE(Make({1, 2}) != Make({1, 2}));
    EXPECT_TRUE(Make({1}) != Make({1, 1}));
}

TEST(CSelectList, SortIsAscendingAndSigned)
{
    // Compared as unsigned, -1 would come last.
    CSelectList list = Make({5, -1, 3});
    list.Sort();
    EXPECT_EQ(list, Make({-1, 3, 5}));
}

TEST(CSelectList, StoredFormByVersion)
{
    CSelectList list = Make({3, -1});
    MemoryKivArchive v2(2);
    EXPECT_TRUE(list.Serialize(v2));
    EXPECT_EQ(v2.Bytes(), FixtureBytes().Str("CSelectList").I32(2).I32(3).I32(-1).Bytes());
    // The name is preceded by its length in 16 bits, low byte first: 11 characters give 0B 00.
    EXPECT_EQ(v2.Bytes()[0], 0x0B);
    EXPECT_EQ(v2.Bytes()[1], 0x00);

    MemoryKivArchive v1(1);
    EXPECT_TRUE(list.Serialize(v1));
    EXPECT_EQ(v1.Bytes(), FixtureBytes().I32(2).I32(3).I32(-1).Bytes());

    for (MemoryKivArchive* out : {&v1, &v2}) {
        MemoryKivArchive in = out->Reader();
        // The 8 must vanish, which shows that reading replaces the list and does not append.
        CSelectList read = Make({8});
        EXPECT_TRUE(read.Serialize(in));
        EXPECT_EQ(read, list);
        EXPECT_EQ(in.GetReadRemaining(), 0);
    }
}

TEST(CSelectList, RefusesCorruptRecordsAndKeepsItsIndices)
{
    // In order: a negative count, three indices announced but two present, a second index of two
    // bytes, a count of two bytes, and a name length of 40 before 11 characters.
    const std::vector<std::vector<unsigned char>> corrupt = {
        FixtureBytes().Str("CSelectList").I32(-1).Bytes(),
        FixtureBytes().Str("CSelectList").I32(3).I32(1).I32(2).Bytes(),
        FixtureBytes().Str("CSelectList").I32(2).I32(1).I16(2).Bytes(),
        FixtureBytes().Str("CSelectList").I16(2).Bytes(),
        FixtureBytes().I16(40).Chars("CSelectList").Bytes(),
    };
    for (const auto& bytes : corrupt) {
        MemoryKivArchive in(2, bytes);
        CSelectList list = Make({4, 5});
        EXPECT_FALSE(list.Serialize(in));
        EXPECT_NE(in.GetError(), 0);
        EXPECT_EQ(list, Make({4, 5}));
    }
}

} // namespace
