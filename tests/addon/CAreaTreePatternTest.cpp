// The stored forms of calculation patterns: the project archive, the settings file and the pattern text file.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CAreaTree.h"
#include "CFileArchive.h"
#include "CSumetraParam.h"
#include "FileBytes.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"
#include "Truncations.h"
#include "UniStringPrint.h"

namespace {

using Bytes = std::vector<unsigned char>;
using GS::UniString;
using RT = CRoundTypeTable;

// Names in Shift_JIS.
const std::string kStandard = "\x95\x57\x8f\x80";      // 標準
const std::string kBuilding = "\x8c\x9a\x95\xa8";      // 建物
const std::string kFloorArea = "\x8f\xb0\x96\xca\x90\xcf"; // 床面積
const std::string kTotalFloor = "\x89\x84\x8f\xb0";    // 延床
const std::string kSubtotal = "\x8f\xac\x8c\x76";      // 小計

// One stored record.
struct Rec {
    std::string name;
    // Positive in the stored forms for elements too; the kind tells them apart, and reading turns
    // element 3 into node -3.
    int code;
    // The code of the folder above, or 0 for the container. A parent's record has to come before
    // those of its children, because an item whose parent has no node yet stays outside the tree.
    int parent;
    // 0 and 1 make an element with that list type, 2 makes a folder, and another value makes
    // nothing.
    int kind;
    // The four rule numbers default to 2, the same values that a newly made tree node shows as
    // 2222 in Rules.
    int totalType = 2;
    int totalDigits = 2;
    int floorType = 2;
    int floorDigits = 2;
};

// Gives the count and then the records in the given order. The archive form consists of exactly
// these bytes; the settings file has them after its version number.
Bytes RecordBytes(const std::vector<Rec>& records)
{
    FixtureBytes bytes;
    bytes.I32(static_cast<int>(records.size()));
    for (const Rec& r : records) {
        bytes.Str(r.name).I32(r.code).I32(r.parent).I32(r.kind);
        bytes.I32(r.totalType).I32(r.totalDigits).I32(r.floorType).I32(r.floorDigits);
    }
    return bytes.Bytes();
}

// The text file of the records: the first line the tree node's (name, code, rules), then the items.
std::string TextOf(const std::vector<Rec>& records)
{
    // The first line gets six fields and each other line eight. The shorter lines without rule
    // numbers, which the reader also takes, are tested with literal texts instead.
    std::string text;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Rec& r = records[i];
        text += r.name + "\t" + std::to_string(r.code);
        if (i > 0) {
            text += "\t" + std::to_string(r.parent) + "\t" + std::to_string(r.kind);
        }
        for (int n : {r.totalType, r.totalDigits, r.floorType, r.floorDigits}) {
            text += "\t" + std::to_string(n);
        }
        text += "\n";
    }
    return text;
}

// The sample pattern: tree node 標準 with its own rules, top folder 建物, an element of each list type, a folder
// with an element.
const std::vector<Rec> kSample = {
    {kStandard, 1, 0, 2, 1, 3, 3, 1}, {kBuilding, 2, 1, 2},  {kFloorArea, 3, 2, 0, 1, 1, 2, 0},
    {kTotalFloor, 4, 2, 1},            {kSubtotal, 5, 2, 2}, {"x", 6, 5, 0, 3, 4, 3, 5},
};

class CAreaTreePattern : public AreaModelTest {
protected:
    // The sample pattern made in a data object.
    void MakeSample(CSumetraParam& pattern)
    {
        CAreaTree& container = pattern.m_mainTree;
        // The order of kSample matters: Insert places a node below its parent's node, so the
        // parent must have been inserted before. The codes are passed as stored, and Insert makes
        // the negative node codes for elements.
        for (const Rec& r : kSample) {
            container.Insert(&pattern, UniString(r.name, CC_ShiftJIS), r.code, r.parent, r.kind,
                             CRoundTypeItem(static_cast<RT::ROUNDTYPE>(r.totalType), r.totalDigits),
                             CRoundTypeItem(static_cast<RT::ROUNDTYPE>(r.floorType), r.floorDigits));
        }
        // The largest code, which is also what a reader sets the counter to after reading these
        // records.
        pattern.m_itemCounter = 6;
    }

    // The pattern read: its tree, each node with its rules, the items' names and list types, the counter.
    static std::string Described(CSumetraParam& pattern)
    {
        // Covers the items as well as the nodes, so an item without a node still shows. Rules are
        // left to the function below, and operators, layers and expanded states are not described
        // at all.
        std::string text = TreeText(pattern.m_mainTree) + " counter " + std::to_string(pattern.m_itemCounter);
        for (const CArea4Object& folder : pattern.m_area4) {
            text += " F" + std::to_string(folder.m_code) + ":" + folder.m_names.m_name.ToCStr(CC_UTF8).ToString();
        }
        for (const CArea2Object& element : pattern.m_area2) {
            text += " E" + std::to_string(element.m_code) + ":" + element.m_names.m_name.ToCStr(CC_UTF8).ToString() +
                    "/" + std::to_string(element.m_listType);
        }
        return text;
    }

    // Writes four digits for each node: total type, total digits, floor type, floor digits. The
    // tree node's 1, 3, 3 and 1 become 1:1331. This stays unambiguous only while each of the
    // numbers has a single digit.
    static std::string Rules(const CAreaTree& node)
    {
        std::string text = std::to_string(node.m_code) + ":" + std::to_string(node.m_totalRule.type) +
                           std::to_string(node.m_totalRule.digits) + std::to_string(node.m_floorRule.type) +
                           std::to_string(node.m_floorRule.digits);
        for (const CAreaTree& child : node.m_children) {
            text += " " + Rules(child);
        }
        return text;
    }

    std::filesystem::path File(const char* name = "pattern.dat") const { return Root() / name; }

    enum class Form { Archive, SettingsFile, TextFile };

    // Reads the records in the form into the data object; the result of the reader (1 or 0 for the text file).
    int ReadAs(Form form, const std::vector<Rec>& records, CSumetraParam& pattern)
    {
        switch (form) {
        case Form::Archive: {
            MemoryArchive reader(1047, RecordBytes(records));
            // When reading, SerializeEnv takes the count from the archive itself, unlike when
            // writing, where the caller has to store it.
            pattern.m_mainTree.SerializeEnv(reader, &pattern, nullptr);
            // Holds for refused patterns too: their records are read to the end before the
            // fallback is chosen, so the archive is left at the right place for whatever follows.
            EXPECT_EQ(reader.GetReadRemaining(), 0);
            return 1;
        }
        case Form::SettingsFile: {
            // The version number comes first and is dealt with by Open, so Read3 starts at the
            // count.
            WriteFileBytes(File(), FixtureBytes().I32(24).Append(RecordBytes(records)).Bytes());
            CFileArchive reader(PathText(File()));
            EXPECT_EQ(reader.Open(), 0);
            pattern.m_mainTree.Read3(reader, &pattern);
            // A fixed value: with this form and the archive, a refused pattern shows only in the
            // resulting tree.
            return 1;
        }
        case Form::TextFile: {
            const std::string text = TextOf(records);
            WriteFileBytes(File(), Bytes(text.begin(), text.end()));
            return pattern.m_mainTree.Load3(&pattern, PathText(File()));
        }
        }
        return -1;
    }
};

// Elements have negative codes in the tree but positive ones in the list after it. The number
// behind the slash is the list type, which comes from the record's kind.
constexpr const char* kSampleRead =
    "0(1(2(-3,-4,5(-6)))) counter 6 F1:標準 F2:建物 F5:小計 E3:床面積/0 E4:延床/1 E6:x/0";
// The container comes first with default rules, since no record describes it.
constexpr const char* kSampleRules = "0:2222 1:1331 2:2222 -3:1120 -4:2222 5:2222 -6:3435";
// What a reader leaves in place of a pattern it refuses: a tree node with one folder named 建物 and
// nothing below it. This differs from an empty pattern, which has no tree node at all.
constexpr const char* kFallback = "0(1) counter 1 F1:建物";

TEST_F(CAreaTreePattern, TheProjectArchiveFormByteForByteAndBack)
{
    CSumetraParam pattern;
    MakeSample(pattern);
    MemoryArchive writer(1047);
    int count = 0;
    // With a counter given, this pass only counts the nodes below the container and writes
    // nothing. The records follow in a second pass without counter, and between the two the caller
    // writes the count, which the reader expects first.
    pattern.m_mainTree.SerializeEnv(writer, &pattern, &count);
    EXPECT_EQ(count, 6);
    EXPECT_TRUE(writer.Bytes().empty());
    writer << count;
    pattern.m_mainTree.SerializeEnv(writer, &pattern, nullptr);
    EXPECT_EQ(writer.Bytes(), RecordBytes(kSample));

    CSumetraParam read;
    AddElement(read, 40); // what the data object held goes
    MemoryArchive reader(1047, writer.Bytes());
    read.m_mainTree.SerializeEnv(reader, &read, nullptr);
    EXPECT_EQ(Described(read), kSampleRead);
    EXPECT_EQ(Rules(read.m_mainTree), kSampleRules);
    // Both data objects are passed because the nodes hold only codes, while the names to compare
    // are in the items.
    EXPECT_FALSE(read.m_mainTree.IsTreeChanged(&read, pattern.m_mainTree, &pattern));

    // Names of archives before 1043 are narrow texts.
    MemoryArchive old(1042, writer.Bytes());
    CSumetraParam narrow;
    // The bytes are the ones written for version 1047; only the version number given to the
    // archive differs.
    narrow.m_mainTree.SerializeEnv(old, &narrow, nullptr);
    EXPECT_EQ(Described(narrow), kSampleRead);
}

TEST_F(CAreaTreePattern, TheSettingsFileFormByteForByteAndBack)
{
    CSumetraParam pattern;
    MakeSample(pattern);
    {
        CFileArchive writer(PathText(File()));
        ASSERT_EQ(writer.Save(24), 0);
        int count = 0;
        // The same two passes as in the archive form: count, store the count, then write the
        // records.
        pattern.m_mainTree.Write3(writer, &pattern, &count);
        writer << count;
        pattern.m_mainTree.Write3(writer, &pattern, nullptr);
        // The file has to be closed before its bytes are read back for the comparison.
        ASSERT_EQ(writer.Close(), 0);
    }
    EXPECT_EQ(ReadFileBytes(File()), FixtureBytes().I32(24).Append(RecordBytes(kSample)).Bytes());

    // Both versions have the same record layout, so one expected result serves for both.
    for (const int version : {24, 21}) {
        SCOPED_TRACE(version);
        WriteFileBytes(File(), FixtureBytes().I32(version).Append(RecordBytes(kSample)).Bytes());
        CFileArchive reader(PathText(File()));
        ASSERT_EQ(reader.Open(), 0);
        CSumetraParam read;
        read.m_mainTree.Read3(reader, &read);
        EXPECT_EQ(reader.GetError(), 0);
        EXPECT_EQ(Described(read), kSampleRead);
        EXPECT_EQ(Rules(read.m_mainTree), kSampleRules);
    }
}

TEST_F(CAreaTreePattern, OlderSettingsFilesGiveTheFirstRecordTheLargestParent)
{
    std::vector<Rec> records = kSample;
    // No folder has this code, yet the record still becomes the tree node, with the same result as
    // for parent 0.
    records[0].parent = INT_MAX;
    CSumetraParam read;
    ReadAs(Form::SettingsFile, records, read);
    EXPECT_EQ(Described(read), kSampleRead);
}

TEST_F(CAreaTreePattern, ADamagedSettingsFileGivesTheFallbackTree)
{
    const Bytes whole = FixtureBytes().I32(24).Append(RecordBytes(kSample)).Bytes();
    // Starting at 4 leaves the version number whole, so Open succeeds and the failure falls to
    // Read3. The step of 7 is no multiple of 4, so the cuts land at varying places within names
    // and numbers.
    for (std::size_t cut = 4; cut < whole.size(); cut += 7) {
        SCOPED_TRACE(cut);
        WriteFileBytes(File(), Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        CFileArchive reader(PathText(File()));
        ASSERT_EQ(reader.Open(), 0);
        CSumetraParam read;
        // Element 40 must be gone afterwards: the fallback replaces what the data object held,
        // even though the reading failed.
        AddElement(read, 40);
        read.m_mainTree.Read3(reader, &read);
        EXPECT_EQ(Described(read), kFallback);
        EXPECT_EQ(Rules(read.m_mainTree), "0:2222 1:2222");
    }
    // An archive that failed before the reading starts.
    WriteFileBytes(File(), FixtureBytes().I32(24).Bytes());
    CFileArchive reader(PathText(File()));
    ASSERT_EQ(reader.Open(), 0);
    int nothing = 0;
    // The file ends after its version number, so this read fails and leaves the archive in error.
    // Read3 then has no count to read and still has to build the fallback.
    reader >> nothing;
    ASSERT_NE(reader.GetError(), 0);
    CSumetraParam read;
    read.m_mainTree.Read3(reader, &read);
    EXPECT_EQ(Described(read), kFallback);
}

TEST_F(CAreaTreePattern, ADamagedArchiveChangesNothing)
{
    CSumetraParam pattern;
    MakeSample(pattern);
    // A copy of the whole data object, so the comparison below covers items and counter as well as
    // the tree.
    const CSumetraParam before = pattern;
    const Bytes whole = RecordBytes(kSample);
    std::vector<Bytes> damaged = Truncations(whole);
    // A negative count, and then a count of 1000 with no record behind it. Neither is found by
    // cutting the sample short.
    damaged.push_back(FixtureBytes().I32(-1).Bytes());
    damaged.push_back(FixtureBytes().I32(1000).Bytes());
    for (const Bytes& input : damaged) {
        SCOPED_TRACE(input.size());
        MemoryArchive reader(1047, input);
        // Here incomplete input throws and leaves the old pattern in place, whereas the settings
        // file reader gives the fallback for it. A caller of this form must be ready for the
        // exception.
        EXPECT_THROW(pattern.m_mainTree.SerializeEnv(reader, &pattern, nullptr), unsigned int);
        EXPECT_TRUE(pattern == before);
    }
}

TEST_F(CAreaTreePattern, MalformedPatternsGiveTheFallbackTreeInEveryForm)
{
    struct Case {
        const char* what;
        std::vector<Rec> records;
        bool inText; // the first line of a text file has no parent and kind
    };
    // Each case is complete as stored data and breaks a rule about codes, parents or kinds. An
    // unknown parent is not among them, since that is accepted.
    const std::vector<Case> cases = {
        {"a tree node of code 0", {{"t", 0, 0, 2}}, true},
        {"an item of code 0", {{"t", 1, 0, 2}, {"a", 0, 1, 0}}, true},
        {"an item of a negative code", {{"t", 1, 0, 2}, {"a", -3, 1, 0}}, true},
        {"a negative parent", {{"t", 1, 0, 2}, {"a", 3, -1, 0}}, true},
        {"a code used twice", {{"t", 1, 0, 2}, {"a", 2, 1, 2}, {"b", 2, 1, 0}}, true},
        {"a folder below itself", {{"t", 1, 0, 2}, {"a", 2, 1, 2}, {"b", 2, 2, 2}}, true},
        {"an item under an element", {{"t", 1, 0, 2}, {"a", 2, 1, 1}, {"b", 3, 2, 0}}, true},
        {"a second item under the container", {{"t", 1, 0, 2}, {"a", 2, 0, 2}}, true},
        {"a tree node that is an element", {{"t", 1, 0, 0}}, false},
    };
    for (const Case& c : cases) {
        // Nothing is cut off in these records, so the archive form does not throw here but gives
        // the fallback like the other two.
        for (const Form form : {Form::Archive, Form::SettingsFile, Form::TextFile}) {
            if (form == Form::TextFile && !c.inText) {
                continue;
            }
            SCOPED_TRACE(std::string(c.what) + " in form " + std::to_string(static_cast<int>(form)));
            CSumetraParam read;
            const int result = ReadAs(form, c.records, read);
            EXPECT_EQ(Described(read), kFallback);
            if (form == Form::TextFile) {
                // Only the text reader reports the refusal in its result.
                EXPECT_EQ(result, 0);
            }
        }
    }
}

TEST_F(CAreaTreePattern, TreesDeeperThanTheReadersLimitAreRefused)
{
    // A chain of folders: the tree node at depth 1, each folder one deeper.
    auto chain = [](int depth) {
        std::vector<Rec> records;
        for (int code = 1; code <= depth; ++code) {
            // The code doubles as the depth: code 1 has parent 0 and code 1000 has parent 999, so
            // the records form a single path.
            records.push_back({"f", code, code - 1, 2});
        }
        return records;
    };
    for (const Form form : {Form::Archive, Form::SettingsFile, Form::TextFile}) {
        SCOPED_TRACE(static_cast<int>(form));
        CSumetraParam deep;
        EXPECT_EQ(ReadAs(form, chain(1000), deep), 1);
        const CAreaTree* node = &deep.m_mainTree;
        int depth = 0;
        while (!node->m_children.empty()) {
            node = &node->m_children[0];
            ++depth;
        }
        // The container is not counted, so 1000 levels below it are still read. One level more
        // refuses the whole pattern instead of cutting it off at the limit.
        EXPECT_EQ(depth, 1000);
        CSumetraParam tooDeep;
        ReadAs(form, chain(1001), tooDeep);
        EXPECT_EQ(Described(tooDeep), kFallback);
    }
}

TEST_F(CAreaTreePattern, UnusualButSoundRecords)
{
    // An item whose parent no earlier record introduced exists without a node; another kind makes nothing;
    // the tree node alone is a pattern.
    const std::vector<Rec> records = {{"t", 1, 0, 2}, {"a", 2, 1, 2}, {"o", 3, 9, 0}, {"n", 4, 2, 7}, {"b", 5, 2, 0}};
    for (const Form form : {Form::Archive, Form::SettingsFile, Form::TextFile}) {
        SCOPED_TRACE(static_cast<int>(form));
        CSumetraParam read;
        EXPECT_EQ(ReadAs(form, records, read), 1);
        // Element 3 names parent 9, which does not exist, so it is in the list but not in the
        // tree. Record 4 has kind 7 and leaves no trace, yet record 5 after it is read as usual.
        // The counter ends at the largest code, 5.
        EXPECT_EQ(Described(read), "0(1(2(-5))) counter 5 F1:t F2:a E3:o/0 E5:b/0");
        CSumetraParam single;
        ReadAs(form, {{"t", 1, 0, 2}}, single);
        EXPECT_EQ(Described(single), "0(1) counter 1 F1:t");
        // A stored count of 0 (an empty file) reads as a pattern without tree.
        CSumetraParam none;
        // Shows that an empty pattern also clears the data object: folder 70 and the counter are
        // both gone afterwards.
        AddFolder(none, 70);
        EXPECT_EQ(ReadAs(form, {}, none), 1);
        EXPECT_EQ(Described(none), "0 counter 0");
    }
    // A pattern of only its tree node is written as one record under the container.
    CSumetraParam single;
    ReadAs(Form::Archive, {{"t", 1, 0, 2, 1, 3, 3, 1}}, single);
    MemoryArchive writer(1047);
    int count = 0;
    // The count is 1, as the container has no record of its own. The tree node is stored with
    // parent 0 and kind 2.
    single.m_mainTree.SerializeEnv(writer, &single, &count);
    writer << count;
    single.m_mainTree.SerializeEnv(writer, &single, nullptr);
    EXPECT_EQ(writer.Bytes(), RecordBytes({{"t", 1, 0, 2, 1, 3, 3, 1}}));
}

TEST_F(CAreaTreePattern, ChangesThatCountAndThoseThatDoNot)
{
    CSumetraParam a;
    CSumetraParam b;
    MakeSample(a);
    MakeSample(b);
    EXPECT_FALSE(a.m_mainTree.IsTreeChanged(&a, b.m_mainTree, &b));
    // None of these three values is part of a stored record, and the comparison ignores them.
    b.m_mainTree.Search(-3)->m_operator = COperatorTable::OPERATOR_MINUS;
    b.m_mainTree.Search(-3)->m_layer = 3;
    b.m_mainTree.Search(-3)->m_expanded = false;
    EXPECT_FALSE(a.m_mainTree.IsTreeChanged(&a, b.m_mainTree, &b));
    b.m_area2.Search(3)->m_names.m_name = UniString("renamed");
    EXPECT_TRUE(a.m_mainTree.IsTreeChanged(&a, b.m_mainTree, &b));
    // Puts the name back, so that the rule set next is the only difference left.
    b.m_area2.Search(3)->m_names = a.m_area2.Search(3)->m_names;
    // The digits stay at 2, so a different rounding type alone counts as a change.
    b.m_mainTree.Search(5)->m_floorRule = CRoundTypeItem(RT::ROUND_UP, 2);
    EXPECT_TRUE(a.m_mainTree.IsTreeChanged(&a, b.m_mainTree, &b));
}

// ---- The text file ------------------------------------------------------------------------------------------------

TEST_F(CAreaTreePattern, TheTextFileByteForByteAndBack)
{
    CSumetraParam pattern;
    MakeSample(pattern);
    CAreaTree& treeNode = pattern.m_mainTree.m_children[0];
    // Save3 is called on the tree node and writes that node's own line first, then its items.
    // Load3 is called on the container, below which it puts the tree node.
    ASSERT_TRUE(treeNode.Save3(&pattern, PathText(File("標準.txt"))));
    const std::string expected = kStandard + "\t1\t1\t3\t3\t1\n" + kBuilding + "\t2\t1\t2\t2\t2\t2\t2\n" + kFloorArea +
                                 "\t3\t2\t0\t1\t1\t2\t0\n" + kTotalFloor + "\t4\t2\t1\t2\t2\t2\t2\n" + kSubtotal +
                                 "\t5\t2\t2\t2\t2\t2\t2\n" + "x\t6\t5\t0\t3\t4\t3\t5\n";
    const Bytes file = ReadFileBytes(File("標準.txt"));
    EXPECT_EQ(std::string(file.begin(), file.end()), expected);
    // Ties TextOf to what Save3 really writes, so the tests that feed its text to Load3 use the
    // true format.
    EXPECT_EQ(expected, TextOf(kSample));

    // Operators, layers and break marks are not kept.
    treeNode.Search(-3)->m_operator = COperatorTable::OPERATOR_MINUS;
    treeNode.Search(-3)->m_layer = 5;
    // Saves over the file from before, now with an operator and a layer that the format has no
    // field for. They come back as plus and 0.
    ASSERT_TRUE(treeNode.Save3(&pattern, PathText(File("標準.txt"))));
    CSumetraParam read;
    EXPECT_EQ(read.m_mainTree.Load3(&read, PathText(File("標準.txt"))), 1);
    EXPECT_EQ(Described(read), kSampleRead);
    EXPECT_EQ(Rules(read.m_mainTree), kSampleRules);
    EXPECT_EQ(read.m_mainTree.Search(-3)->m_operator, COperatorTable::OPERATOR_PLUS);
    EXPECT_EQ(read.m_mainTree.Search(-3)->m_layer, 0);
    // New items get codes after the largest read.
    EXPECT_EQ(read.m_itemCounter, 6);
    // No temporary file stays behind.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Root())) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().filename().string());
        }
    }
    // Checked after two saves, the second of which replaced an existing file.
    EXPECT_EQ(files, std::vector<std::string>{"標準.txt"});
}

TEST_F(CAreaTreePattern, NamesThatAreNotValidInTheirCodeAreWrittenBackByteForByte)
{
    // A name holding bytes that code page 932 cannot decode keeps them through a load and a save.
    const std::string text = "t\x81 \xff\t1\t1\t3\t3\t1\n\x80x\t2\t1\t2\t2\t2\t2\t2\n";
    // 0x81 begins a two-byte character, but a blank cannot be its second byte. Both lines give all
    // their rule numbers, because Save3 writes these even when they are the defaults, and a
    // shorter line would not come back equal.
    WriteFileBytes(File(), Bytes(text.begin(), text.end()));
    CSumetraParam read;
    ASSERT_EQ(read.m_mainTree.Load3(&read, PathText(File())), 1);
    ASSERT_EQ(read.m_mainTree.m_children.size(), 1u);
    ASSERT_TRUE(read.m_mainTree.m_children[0].Save3(&read, PathText(File("again.txt"))));
    const Bytes again = ReadFileBytes(File("again.txt"));
    EXPECT_EQ(std::string(again.begin(), again.end()), text);
}

TEST_F(CAreaTreePattern, TextFileLinesAndTheirForms)
{
    struct Case {
        const char* what;
        std::string text;
        int result;
        const char* read;
    };
    // The shortest first line, with only name and code. The rules may be left out, which makes two
    // fields instead of six here and four instead of eight for an item.
    const std::string head = "t\t1\n";
    // The field count decides: a tab in a name makes five fields of four and refuses the file. So
    // does a last line that lacks its line end or is empty. Numbers are read leniently, so " 1x"
    // gives 1, "+2" gives 2 and "2junk" gives 2, but "z" is refused.
    const std::vector<Case> cases = {
        {"an empty file", "", 1, "0 counter 0"},
        {"short forms with the default rules", head + "a\t41\t1\t2\n", 1, "0(1(41)) counter 41 F1:t F41:a"},
        {"CR LF line ends", "t\t1\r\na\t2\t1\t1\r\n", 1, "0(1(-2)) counter 2 F1:t E2:a/1"},
        {"a last line without line end", head + "a\t2\t1\t2", 0, kFallback},
        {"an empty last line", head + "a\t2\t1\t2\n\n", 0, kFallback},
        {"a name with a tab", head + "a\tb\t2\t1\t2\n", 0, kFallback},
        {"a first line of three fields", "t\t1\t2\n", 0, kFallback},
        {"an item line of five fields", head + "a\t2\t1\t2\t2\n", 0, kFallback},
        {"a line longer than the buffer", head + std::string(1100, 'a') + "\t2\t1\t2\n", 0, kFallback},
        {"numbers with blanks, signs and trailing text", "t\t 1x\na\t+2\t1\t2junk\n", 1,
         "0(1(2)) counter 2 F1:t F2:a"},
        {"a number that is no number", head + "a\tz\t1\t2\n", 0, kFallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(File(), Bytes(c.text.begin(), c.text.end()));
        CSumetraParam read;
        // Folder 70 has to be gone after every outcome, be it a pattern, the fallback or an empty
        // tree.
        AddFolder(read, 70);
        // The result is 1 for a file that was read, including an empty one, and 0 for a refused
        // one, which leaves the fallback tree.
        EXPECT_EQ(read.m_mainTree.Load3(&read, PathText(File())), c.result);
        EXPECT_EQ(Described(read), c.read);
    }
    // A missing file: nothing, and what the data object held is gone.
    CSumetraParam read;
    AddFolder(read, 70);
    // A missing file is told apart from a refused one by -1, and it leaves no fallback tree, only
    // an empty data object.
    EXPECT_EQ(read.m_mainTree.Load3(&read, PathText(Root() / "none.txt")), -1);
    EXPECT_EQ(Described(read), "0 counter 0");
}

TEST_F(CAreaTreePattern, TextFilesThatCannotBeWrittenOrHaveNoTree)
{
    CSumetraParam pattern;
    MakeSample(pattern);
    CAreaTree& treeNode = pattern.m_mainTree.m_children[0];
    EXPECT_FALSE(treeNode.Save3(&pattern, PathText(Root() / "no" / "such" / "folder.txt")));

    // A tree node whose folder is missing writes an empty file, which reads back as no tree.
    CAreaTree orphan = TreeNode(99, {TreeNode(2)});
    // Folder 2 below it does exist in the pattern but is not written either. Saving still
    // succeeds, so a true result does not mean that the file holds a tree.
    ASSERT_TRUE(orphan.Save3(&pattern, PathText(File())));
    EXPECT_TRUE(ReadFileBytes(File()).empty());
    CSumetraParam read;
    EXPECT_EQ(read.m_mainTree.Load3(&read, PathText(File())), 1);
    EXPECT_TRUE(read.m_mainTree.m_children.empty());

    // Item lines alone into an open file.
    std::FILE* file = std::fopen(File().c_str(), "w");
    ASSERT_NE(file, nullptr);
    // Save writes the items below the node but not the node itself: for folder 5 that is one line
    // for its child 6, which names 5 as the parent.
    EXPECT_TRUE(pattern.m_mainTree.Search(5)->Save(&pattern, file));
    // Closing writes out what is still buffered, so it has to happen before the file is read.
    std::fclose(file);
    const Bytes lines = ReadFileBytes(File());
    EXPECT_EQ(std::string(lines.begin(), lines.end()), "x\t6\t5\t0\t3\t4\t3\t5\n");

    // The tree's name goes between a fixed prefix and the extension.
    EXPECT_EQ(CAreaTree::GetFileName(UniString(u"標準")), UniString(u"スメトラ 計算パターン標準.txt"));
}

// ---- The project form -----------------------------------------------------------------------------------------------

TEST(CAreaTreeProjectForm, AFolderBelowItsOwnNodeIsRefused)
{
    // Stands for what the reading object held before; a refused tree must leave it unchanged.
    const CAreaTree before = TreeNode(0, {TreeNode(9)});
    for (const auto& [tree, refused] : std::vector<std::pair<CAreaTree, bool>>{
             {TreeNode(0, {TreeNode(1, {TreeNode(2, {TreeNode(-3), TreeNode(4, {TreeNode(2)})})})}), true},
             {TreeNode(0, {TreeNode(1, {TreeNode(1)})}), true},
             // The same code in two branches sums nothing twice into itself; elements below elements neither.
             {TreeNode(0, {TreeNode(1, {TreeNode(2, {TreeNode(4)}), TreeNode(4, {TreeNode(-3, {TreeNode(-3)})})})}),
              false}}) {
        // Serialize both writes and reads, so it works on a copy rather than on the const entry of
        // the table.
        CAreaTree source = tree;
        MemoryArchive writer(1047);
        // Writing does not refuse a folder below itself; the check is made when the tree is read.
        source.Serialize(writer);
        MemoryArchive reader(1047, writer.Bytes());
        CAreaTree read = before;
        if (refused) {
            // In the first tree folder 2 holds 4, which holds 2 again, and in the second folder 1
            // holds itself. The accepted tree also repeats codes, but folder 4 never lies on the
            // path above its other node, and for the element -3 below -3 the rule does not apply.
            EXPECT_THROW(read.Serialize(reader), unsigned int);
            EXPECT_TRUE(read == before);
        } else {
            read.Serialize(reader);
            EXPECT_TRUE(read == tree);
        }
    }
}

} // namespace
