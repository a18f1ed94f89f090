/*
 * Checks how folders of type CArea4Object and their list are stored in and loaded from versioned
 * archives. One helper builds a folder in memory and another builds the bytes expected for it, so
 * writing and reading are each held against hand-laid bytes and not just against each other. Other
 * tests feed in older layouts, versions or counts that bring no folders, and damaged input.
 * Successful loads append to the list, while failed ones must leave its previous contents as they
 * were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CArea4Object.h"
#include "CSumetraParam.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"
#include "Truncations.h"
#include "UniStringPrint.h"

namespace {

using Bytes = std::vector<unsigned char>;
using GS::UniString;

// "面積" in Shift_JIS.
const std::string kAreaSjis = "\x96\xca\x90\xcf";

class CArea4ObjectStorage : public ::testing::Test {
protected:
    // A loaded folder with the loader's defaults.
    CArea4Object Loaded()
    {
        // LISTTYPE_FORMULA differs from the stored value 0, which reads back as LISTTYPE_LIST. A
        // list type taken from the bytes can therefore be told from one left at its default.
        return CArea4Object(&param, CAreaNameArray(), 0, CArea2ListTypeTable::LISTTYPE_FORMULA,
                            CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
    }

    // Must stay in step with FolderBytes: the two describe the same folder, one as an object and
    // one as bytes. A value changed here, such as the colour 5, has to change there too.
    CArea4Object Folder(int code, const char16_t* name, std::vector<CAreaObjectManualEquation> manual)
    {
        CArea4Object folder(&param, CAreaNameArray(name), code, CArea2ListTypeTable::LISTTYPE_LIST,
                            CItemType1Table::MARK_DIAMOND, CItemType2Table::STYLE_NUMBER, 2, 3);
        folder.m_color = 5;
        for (CAreaObjectManualEquation& equation : manual) {
            // The vector was passed by value, so moving its elements out leaves the caller's data
            // alone.
            folder.m_manualEquations.push_back(std::move(equation));
        }
        return folder;
    }

    // Lays out one folder at version 1047: the area fields, a 32-bit count of manual formulas,
    // then a 16-bit floor and a text for each formula. Without formulas the count is the last
    // thing written, so the bytes end in four zeros.
    static Bytes FolderBytes(int code, const std::string& name, const std::vector<std::pair<short, std::string>>& manual)
    {
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1047, {3, 1, name, 4, 3, 2, code, true, 5, 0});
        bytes.I32(static_cast<int>(manual.size()));
        for (const auto& [floor, text] : manual) {
            bytes.I16(floor).Str(text);
        }
        return bytes.Bytes();
    }

    // Reads the list bytes at the version into an empty list; they must be read whole.
    CArea4ObjectArray Read(int version, const Bytes& bytes)
    {
        MemoryArchive reader(version, bytes);
        CArea4ObjectArray list;
        // EXPECT and not ASSERT, because googletest's fatal assertions return without a value and
        // cannot stand in a function that returns the list.
        EXPECT_TRUE(list.Serialize(reader, &param));
        // Catches a layout read too short: a 32-bit list type overlooked after the formulas would
        // leave 4 bytes here.
        EXPECT_EQ(reader.GetReadRemaining(), 0);
        return list;
    }

    // Googletest builds a new fixture for every test, so changes to this object do not carry over
    // from one test to the next.
    CSumetraParam param;
};

TEST_F(CArea4ObjectStorage, TheCurrentFormByteForByteAndBack)
{
    CArea4ObjectArray list;
    list.push_back(Folder(1, u"F", {{1, UniString("a#b")}, {2, UniString(u"面積")}}));
    list.push_back(Folder(2, u"G", {}));
    MemoryArchive writer(1047);
    EXPECT_TRUE(list.Serialize(writer, &param));
    const Bytes expected = FixtureBytes()
                               .I32(2)
                               .Append(FolderBytes(1, "F", {{1, "a#b"}, {2, kAreaSjis}}))
                               .Append(FolderBytes(2, "G", {}))
                               .Bytes();
    EXPECT_EQ(writer.Bytes(), expected);

    const CArea4ObjectArray read = Read(1047, expected);
    // Stops the test here on a wrong size, since front() and back() on an empty list would be
    // undefined.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read == list);
    // The comparison leaves the manual formulas out; they come back in order.
    EXPECT_EQ(read.front().m_manualEquations, list.front().m_manualEquations);
    EXPECT_TRUE(read.back().m_manualEquations.empty());
}

TEST_F(CArea4ObjectStorage, OlderLayouts)
{
    // One stored folder without the list count in front, and what must come out of it. The loop
    // adds the count, so the cases hold just what differs between versions.
    struct Case {
        int version;
        Bytes bytes;
        CArea2ListTypeTable::LISTTYPE listType;
        std::vector<CAreaObjectManualEquation> manual;
    };
    std::vector<Case> cases;
    { // 1020: no manual formulas; the loader's list type stays.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1020, {3, 1, "F", 4, 3, 2, 1});
        cases.push_back({1020, bytes.Bytes(), CArea2ListTypeTable::LISTTYPE_FORMULA, {}});
    }
    { // 1030: narrow manual formulas, no list type yet.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1030, {3, 1, "F", 4, 3, 2, 1});
        bytes.I32(2).I16(1).Str("a").I16(2).Str(kAreaSjis);
        cases.push_back({1030, bytes.Bytes(), CArea2ListTypeTable::LISTTYPE_FORMULA,
                         {{1, UniString("a")}, {2, UniString(u"面積")}}});
    }
    { // 1040: narrow manual formulas, then the list type.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1040, {3, 1, "F", 4, 3, 2, 1});
        bytes.I32(1).I16(3).Str(kAreaSjis).I32(0);
        cases.push_back({1040, bytes.Bytes(), CArea2ListTypeTable::LISTTYPE_LIST, {{3, UniString(u"面積")}}});
    }
    { // 1042: the same with the automatic line break; the texts still narrow.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1042, {3, 1, "F", 4, 3, 2, 1, false});
        bytes.I32(1).I16(1).Str(kAreaSjis).I32(0);
        cases.push_back({1042, bytes.Bytes(), CArea2ListTypeTable::LISTTYPE_LIST, {{1, UniString(u"面積")}}});
    }
    { // 1044: the texts as GS::UniString, the list type still after them.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1044, {3, 1, "F", 4, 3, 2, 1});
        bytes.I32(1).I16(4).Str(kAreaSjis).I32(0);
        cases.push_back({1044, bytes.Bytes(), CArea2ListTypeTable::LISTTYPE_LIST, {{4, UniString(u"面積")}}});
    }
    { // 1046: the list type only in the area-object fields.
        FixtureBytes bytes;
        AppendAreaFields(bytes, 1046, {3, 1, "F", 4, 3, 2, 1, true, 0, 0});
        bytes.I32(0);
        cases.push_back({1046, bytes.Bytes(), CArea2ListTypeTable::LISTTYPE_LIST, {}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Read also checks that nothing is left over, so a field expected at the wrong version
        // shows up even if the values compared below happen to match.
        const CArea4ObjectArray read = Read(c.version, FixtureBytes().I32(1).Append(c.bytes).Bytes());
        ASSERT_EQ(read.size(), 1u);
        const CArea4Object& folder = read.front();
        EXPECT_EQ(folder.m_code, 1);
        EXPECT_EQ(folder.m_mark, CItemType1Table::MARK_DIAMOND);
        EXPECT_EQ(folder.m_sortIndex, 3);
        EXPECT_EQ(folder.m_listType, c.listType);
        EXPECT_EQ(std::vector<CAreaObjectManualEquation>(folder.m_manualEquations.begin(),
                                                         folder.m_manualEquations.end()),
                  c.manual);
    }
}

TEST_F(CArea4ObjectStorage, Version1000HoldsNoListAndACountOfZeroReadsNothing)
{
    CArea4ObjectArray list;
    list.push_back(Loaded());
    const CArea4ObjectArray before = list;
    MemoryArchive old(1000, FixtureBytes().I32(1).Bytes());
    EXPECT_TRUE(list.Serialize(old, &param));
    // The four bytes are the count of 1, still unread: at version 1000 loading succeeds without
    // touching the archive.
    EXPECT_EQ(old.GetReadRemaining(), 4);
    MemoryArchive none(1047, FixtureBytes().I32(0).Bytes());
    EXPECT_TRUE(list.Serialize(none, &param));
    EXPECT_TRUE(list == before);

    // Folders read are appended.
    MemoryArchive one(1047, FixtureBytes().I32(1).Append(FolderBytes(4, "H", {})).Bytes());
    EXPECT_TRUE(list.Serialize(one, &param));
    // The folder already in the list plus the one read make 2, with the new one at the back.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back().m_code, 4);
}

TEST_F(CArea4ObjectStorage, ADamagedListChangesNothing)
{
    // Three folders, so that a cut can fall after one or two of them have been read completely.
    // Even those must not reach the list.
    const Bytes whole = FixtureBytes()
                            .I32(3)
                            .Append(FolderBytes(1, "F", {{1, "x"}}))
                            .Append(FolderBytes(2, "G", {}))
                            .Append(FolderBytes(3, "H", {{2, "y"}, {3, "z"}}))
                            .Bytes();
    CArea4ObjectArray list;
    list.push_back(Loaded());
    // Gives the existing folder a formula, so that losing or replacing it during a failed load
    // would be noticed.
    list.front().m_manualEquations.push_back({7, UniString("kept")});
    std::vector<Bytes> damaged = Truncations(whole);
    damaged.push_back(FixtureBytes().I32(-1).Bytes());
    Bytes hugeManualCount = FixtureBytes().I32(1).Append(FolderBytes(1, "F", {})).Bytes();
    const int count = 0x10000000;
    // The folder has no formulas, so its last four bytes are the formula count. Overwriting them
    // announces 268435456 formulas with no data behind them, which must end in a failed read.
    std::memcpy(hugeManualCount.data() + hugeManualCount.size() - 4, &count, 4);
    damaged.push_back(hugeManualCount);
    for (const Bytes& input : damaged) {
        SCOPED_TRACE(input.size());
        MemoryArchive reader(1047, input);
        // A new copy for every input keeps one failed load from affecting the next check.
        CArea4ObjectArray read = list;
        EXPECT_FALSE(read.Serialize(reader, &param));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_TRUE(read == list);
        // Compared separately because list equality ignores the manual formulas.
        EXPECT_EQ(read.front().m_manualEquations, list.front().m_manualEquations);
    }
    // A folder alone that fails in its manual formulas answers false and stays as it was.
    CArea4Object single = Loaded();
    MemoryArchive reader(1047, FixtureBytes().Append(FolderBytes(1, "F", {{1, "x"}})).Truncated(1));
    EXPECT_FALSE(single.Serialize(reader));
    EXPECT_TRUE(single == Loaded());
}

} // namespace
