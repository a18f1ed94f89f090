// The area list's columns: their defaults and their record in the project data.
#include <gtest/gtest.h>

#include <vector>

#include "CAreaListItemArray.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"
#include "ThrownCode.h"
#include "Truncations.h"
#include "UniStringPrint.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Gives the column ids in array order, so a test can compare the sequence without looking at
// titles or flags.
std::vector<int> Ids(const CAreaListItemArray& columns)
{
    std::vector<int> ids;
    for (const CAreaListItem& column : columns) ids.push_back(column.m_id);
    return ids;
}

// Leaves out hidden columns but keeps array order, which is the order that SearchActIndex counts
// in.
std::vector<int> Shown(const CAreaListItemArray& columns)
{
    std::vector<int> ids;
    for (const CAreaListItem& column : columns) {
        if (column.m_shown) ids.push_back(column.m_id);
    }
    return ids;
}

CAreaListItemArray Defaults()
{
    CAreaListItemArray columns;
    columns.Initialize();
    return columns;
}

TEST(CAreaListItemArray, TheDefaultColumns)
{
    CAreaListItemArray columns;
    // A leftover column with an unknown id shows that Initialize replaces the content and does not
    // append to it.
    columns.emplace_back(99, nullptr, true, nullptr);
    columns.Initialize();
    // The array order is the display order, not the numeric one: 17 stands between 6 and 7, and 12
    // follows 16.
    EXPECT_EQ(Ids(columns), (std::vector<int>{1, 2, 3, 4, 5, 6, 17, 7, 13, 14, 15, 16, 12, 8, 9, 10, 11, 18}));
    EXPECT_EQ(Shown(columns), (std::vector<int>{1, 2, 4, 5, 6, 17, 7, 14, 16, 12, 11, 18}));
    EXPECT_EQ(columns[6].m_title, GS::UniString(u"集計面積"));
    EXPECT_EQ(columns[8].m_title, GS::UniString(u"丸目処理(建物)"));
    EXPECT_EQ(columns[17].m_title, GS::UniString(u"色"));
    for (const CAreaListItem& column : columns) EXPECT_EQ(column.m_column, nullptr);
    // Search returns the element inside the array, so a change made through the pointer alters the
    // column itself. The later tests set flags this way.
    EXPECT_EQ(columns.Search(13), &columns[8]);
    EXPECT_EQ(columns.Search(19), nullptr);
}

TEST(CAreaListItemArray, TheShownColumnAtAListPosition)
{
    CAreaListItemArray columns = Defaults();
    // Twelve columns shown by default, in array order.
    EXPECT_EQ(columns.SearchActIndex(0), columns.Search(1));
    // Hidden columns take no position. Column 3 is hidden, so position 2, counted from zero, is
    // column 4.
    EXPECT_EQ(columns.SearchActIndex(2), columns.Search(4));
    EXPECT_EQ(columns.SearchActIndex(5), columns.Search(17));
    EXPECT_EQ(columns.SearchActIndex(11), columns.Search(18));
    EXPECT_EQ(columns.SearchActIndex(12), nullptr);
    EXPECT_EQ(columns.SearchActIndex(-1), nullptr);
    // Column 3 shown takes its default place, between 番号 and 符号, and moves the others along.
    columns.Search(3)->m_shown = true;
    // The shown columns now begin 1, 2, 3, 4, 6, which gives positions 2, 3 and 4 the ids 3, 4 and
    // 6.
    columns.Search(5)->m_shown = false;
    EXPECT_EQ(columns.SearchActIndex(2), columns.Search(3));
    EXPECT_EQ(columns.SearchActIndex(3), columns.Search(4));
    EXPECT_EQ(columns.SearchActIndex(4), columns.Search(6));
    for (CAreaListItem& column : columns) column.m_shown = false;
    EXPECT_EQ(columns.SearchActIndex(0), nullptr);
}

TEST(CAreaListItemArray, TheRecordIsTheIdsAndFlagsInOrder)
{
    CAreaListItemArray columns = Defaults();
    columns.Search(3)->m_shown = true;
    columns.Search(18)->m_shown = false;
    MemoryArchive writer(1047);
    columns.Serialize(writer);
    FixtureBytes expected;
    expected.I32(18);
    for (int id : {1, 2, 3, 4, 5, 6, 17, 7, 13, 14, 15, 16, 12, 8, 9, 10, 11, 18}) {
        // Column 3 must be written as on and column 18 as off, whatever the defaults say; the
        // others are written as they currently stand.
        expected.I32(id).U8(id == 3 || (id != 18 && columns.Search(id)->m_shown) ? 1 : 0);
    }
    EXPECT_EQ(writer.Bytes(), expected.Bytes());
    // The count takes 4 bytes and each of the 18 entries takes 5, an id and a flag: 4 + 18 × 5 =
    // 94.
    EXPECT_EQ(writer.Bytes().size(), 94u);
}

TEST(CAreaListItemArray, ReadingSetsTheNamedColumnsOverTheDefaults)
{
    // Column 8 shown, column 1 hidden, an entry of an id no column has, column 8 again hidden.
    MemoryArchive reader(1047, FixtureBytes().I32(4).I32(8).U8(1).I32(1).U8(0).I32(40).U8(1).I32(9).U8(1).I32(7).Bytes());
    // The entries are 8 on, 1 off, 40 on and 9 on. The final 7 lies beyond the count of four.
    CAreaListItemArray columns = Defaults();
    columns.Serialize(reader);
    // Reading only sets flags: id 40 adds no column, and the order of the entries does not reorder
    // the array.
    EXPECT_EQ(Ids(columns), Ids(Defaults()));
    EXPECT_TRUE(columns.Search(8)->m_shown);
    EXPECT_FALSE(columns.Search(1)->m_shown);
    EXPECT_TRUE(columns.Search(9)->m_shown);
    // What follows the record is left for the next reader.
    EXPECT_EQ(reader.GetReadRemaining(), 4);

    // A count of 0 or less names no column.
    for (int count : {0, -3}) {
        // One complete entry follows the count. It must be neither applied nor consumed, so its 5
        // bytes remain.
        MemoryArchive none(1047, FixtureBytes().I32(count).I32(1).U8(0).Bytes());
        CAreaListItemArray kept = Defaults();
        kept.Serialize(none);
        EXPECT_EQ(Shown(kept), Shown(Defaults()));
        EXPECT_EQ(none.GetReadRemaining(), 5);
    }
}

TEST(CAreaListItemArray, ARecordThatCannotBeReadWholeChangesNothing)
{
    // Both entries reverse a default, since column 3 starts hidden and column 1 shown. Applying
    // even one of them before the end is reached would be visible.
    const Bytes whole = FixtureBytes().I32(2).I32(3).U8(1).I32(1).U8(0).Bytes();
    std::vector<Bytes> damaged = Truncations(whole);
    // A huge count with a single entry behind it: at 5 bytes an entry, the size needed does not
    // fit in 32 bits, and the read must still fail cleanly.
    damaged.push_back(FixtureBytes().I32(0x7FFFFFFF).I32(3).U8(1).Bytes());
    for (const Bytes& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        MemoryArchive reader(1047, bytes);
        CAreaListItemArray columns = Defaults();
        EXPECT_EQ(ThrownCode([&] { columns.Serialize(reader); }), 2u);
        // The flags may only be set once the whole record has been read.
        EXPECT_EQ(Shown(columns), Shown(Defaults()));
    }
}

} // namespace
