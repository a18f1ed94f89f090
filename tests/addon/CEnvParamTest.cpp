/*
 * Checks how the settings record is stored, read back, compared and looked for on disk.
 * SettingsFile builds a settings file byte by byte for a given version, and Expected gives the
 * record that reading those bytes over Before must produce, so the two have to change together.
 * The file form, with versions 3 to 24, goes through SaveData and LoadData; the module-data form,
 * with versions such as 1047, goes through Serialize on a memory archive. Damaged input must be
 * refused with the target record unchanged. The last tests place such files in the add-on and
 * per-user folders and let LoadDefault choose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CEnvParam.h"
#include "CFileArchive.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"
#include "DGFixture.h"
#include "FileBytes.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"
#include "Truncations.h"
#include "UniStringPrint.h"

namespace {

using Bytes = std::vector<unsigned char>;
using GS::UniString;

// Has the same signature as Utf8, so that a version test can pick one of the two by pointer for
// the layer names.
std::string Cp932(const char16_t* text)
{
    return UniString(text).ToCStr(CC_ShiftJIS).ToString();
}

std::string Utf8(const char16_t* text)
{
    return UniString(text).ToCStr(CC_UTF8).ToString();
}

const char16_t* const kFigureLayer = u"図形";
const char16_t* const kOutputLayer = u"出力";
const char16_t* const kFont = u"ＭＳ ゴシック 日本語";

// The values of the sample settings away from the defaults.
constexpr double kTsubo = 0.5;
// The default is 1, so a reader that skips this field cannot pass by luck.
constexpr short kSnap = 2;
constexpr short kEllipseFanPen = 3;
constexpr int kSubtotalColW2 = 30;
constexpr int kFloorSheetColW1 = 7;
constexpr short kTotalLinePen = 5;

// ---- The settings file built by hand from its layout, at any readable version ----------------------------------

void RoundSets(FixtureBytes& b, int v)
{
    // The leading 1 is the count of sets. It lands at byte 4 of the file, right after the version,
    // where ADamagedCountIsRefused overwrites it.
    b.I32(1).I32(0).Str(Cp932(u"標準設定"));
    b.I32(2);
    // Later fields were put in the middle of the record, not at its end, so each version test must
    // stay at its place: a 4-byte field written too early shifts everything after it.
    if (v >= 19) {
        b.I32(6);
    }
    b.I32(2).I32(2).I32(2).I32(2).I32(2).I32(4);
    if (v >= 5) {
        b.I32(1);
    }
    if (v >= 23) {
        b.U8(1);
    }
    if (v >= 7) {
        b.I32(0);
    }
}

// The base switch is part of this record only from version 9. Up to version 8 SettingsFile writes
// it once near the head of the file, so a file of any version carries it exactly once.
void Triangle(FixtureBytes& b, int v, bool base)
{
    b.Str(Cp932(u"なし")).I16(1).I16(1).Str(Cp932(u"ﾀｲﾌﾟ2")).I16(20).I16(1).F64(0.2);
    for (int i = 0; i < 6; ++i) {
        b.F64(0.0);
    }
    if (v >= 9) {
        b.U8(base ? 1 : 0);
    }
}

void Rect(FixtureBytes& b, int v)
{
    b.Str(Cp932(u"×")).I16(1).I16(1).U8(0).U8(1).U8(0).U8(1);
    // The record holds eight doubles up to version 5 and ten from version 6, a difference of 16
    // bytes.
    for (int i = 0; i < (v >= 6 ? 10 : 8); ++i) {
        b.F64(0.0);
    }
}

void Arc(FixtureBytes& b)
{
    b.U8(1).I16(1).I16(4).U8(1).I16(1).I16(1).U8(1).I16(1).I16(1);
    for (int i = 0; i < 10; ++i) {
        b.F64(0.0);
    }
}

void Trapezoid(FixtureBytes& b)
{
    b.Str(Cp932(u"×")).I16(1).I16(1).Str(Cp932(u"ﾀｲﾌﾟ2")).I16(20).I16(1).I16(1).F64(0.2);
    for (int i = 0; i < 8; ++i) {
        b.F64(0.0);
    }
}

void Circle(FixtureBytes& b)
{
    b.U8(1).I16(1).I16(4);
    for (int i = 0; i < 4; ++i) {
        b.F64(0.0);
    }
}

void Ellipse(FixtureBytes& b)
{
    b.U8(1).I16(kEllipseFanPen).I16(4);
    for (int i = 0; i < 6; ++i) {
        b.F64(0.0);
    }
}

// Column widths and gap rows are parameters because the lists differ in them. Below version 10
// gapRows is not written; the callers pass the default values, 1 for the figures and 10 for the
// other lists, so the expected record is the same whether the field was read or left alone.
void List(FixtureBytes& b, int v, int colW1, int colW2, int gapRows)
{
    b.I32(colW1).I32(colW2).I32(12).I32(2).I16(4).I16(1).I16(20).U8(1).U8(1).U8(1).F64(5.0).Str(Cp932(kFont));
    if (v >= 10) {
        b.I32(1).I32(gapRows);
    }
    if (v >= 13) {
        b.I32(100).U8(1);
    }
}

void TotalArea(FixtureBytes& b, int v)
{
    b.I16(1).I16(1).I16(kTotalLinePen);
    // The same value 5 is stored as an 8-byte double from version 24 and as a 2-byte short before,
    // so both forms must read back as an equal record.
    if (v >= 24) {
        b.F64(5.0);
    } else {
        b.I16(5);
    }
    b.Str(Cp932(kFont)).I32(15).I32(2);
    if (v >= 10) {
        b.I32(2).I32(1);
    }
}

// The sample settings as a file of version v (the int32 version first).
Bytes SettingsFile(int v)
{
    FixtureBytes b;
    b.I32(v);
    RoundSets(b, v);
    b.U8(1); // fill numbering gaps
    if (v <= 8) {
        b.U8(1); // the triangle's base switch
    }
    b.U8(1).U8(0); // length commas, area commas
    if (v >= 9) {
        b.U8(1); // no fill pens
    }
    if (v >= 12) {
        // Files of versions 12 to 20 hold the layer names in UTF-8, those from 21 in Shift_JIS.
        // The names are Japanese, so decoding with the wrong one gives other text and another
        // layer.
        const auto name = v >= 21 ? Cp932 : Utf8;
        b.Str(name(kFigureLayer)).Str(name(kOutputLayer));
    } else {
        // Versions below 12 have one short here in place of the two names. Its value must not
        // reach the record: Expected gives the add-on's own layer for both.
        b.I16(77); // dropped
    }
    if (v <= 4) {
        b.I32(88); // dropped
    }
    Triangle(b, v, true);
    Rect(b, v);
    Arc(b);
    Trapezoid(b);
    Circle(b);
    b.I32(0); // common records
    if (v >= 18) {
        Ellipse(b);
    }
    List(b, v, 3, 45, 1);              // figures
    // Only this list has the second width 30 instead of 45. Below version 14 the element list is
    // copied from it, and the 30 shows that the copy was made from this list and not from the
    // figures.
    List(b, v, 3, kSubtotalColW2, 10); // subtotal folders
    if (v >= 14) {
        List(b, v, 3, 45, 10); // calculation elements
    }
    b.I32(0); // patterns
    if (v >= 4) {
        TotalArea(b, v);
    }
    if (v >= 11) {
        // The third byte is the item-number switch, the only one of the three turned away from its
        // default of true.
        b.U8(1).U8(1).U8(0);
    }
    if (v >= 16) {
        b.F64(kTsubo);
    }
    if (v >= 18) {
        b.I16(kSnap);
    }
    if (v >= 20) {
        List(b, v, kFloorSheetColW1, 45, 10);
    }
    return b.Bytes();
}

// Expected must follow the same version limits as SettingsFile: a field added to one needs the
// same condition in the other.
class CEnvParamTest : public DGFixture {
protected:
    void SetUp() override
    {
        DGFixture::SetUp();
        // The numbers of both layers are taken by name before any reading, so that Expected can
        // compare them with the numbers the reader finds for the stored names.
        figureLayer = CGSUtil::GSSelectLayer(UniString(kFigureLayer), 0);
        outputLayer = CGSUtil::GSSelectLayer(UniString(kOutputLayer), 0);
    }

    // The record that readings start from: the defaults, with the two switches that the file does not carry
    // turned away from them.
    static CEnvParam Before()
    {
        CEnvParam env;
        env.m_blankDecimals = false;
        env.m_dropZeroDecimal = false;
        return env;
    }

    // What reading the sample file of version v over Before() gives.
    CEnvParam Expected(int v)
    {
        // Whatever a version does not carry keeps its value from Before. For version 15, for
        // example, the snap mode stays 1 and the tsubo factor 0.3025, while the tree switches,
        // present from 11, are taken from the file.
        CEnvParam env = Before();
        env.m_fillGaps = true;
        env.m_lengthComma = true;
        env.m_areaComma = false;
        // Holds for every version, since the switch is either at the head of the file or inside
        // the triangle record.
        env.m_triangle.baseSwitch = true;
        env.m_subtotalList.colW2 = kSubtotalColW2;
        if (v >= 9) {
            env.m_noFillPens = true;
        }
        if (v >= 12) {
            env.m_layer = figureLayer;
            env.m_outputLayer = outputLayer;
        } else {
            env.m_layer = env.m_outputLayer = OwnLayer();
        }
        if (v < 14) {
            // Has to come after the subtotal width is set above, or the copy would carry the
            // default width instead of 30.
            env.m_elementList = env.m_subtotalList;
        }
        if (v >= 18) {
            env.m_ellipse.fanPen = kEllipseFanPen;
            env.m_lengthSnap = kSnap;
        }
        if (v >= 4) {
            env.m_totalArea.linePen = kTotalLinePen;
        }
        if (v >= 11) {
            env.m_treeShow.showItemNo = false;
        }
        if (v >= 16) {
            env.m_tsubo = kTsubo;
        }
        if (v >= 20) {
            env.m_floorSheetList.colW1 = kFloorSheetColW1;
        }
        return env;
    }

    static short OwnLayer() { return CGSUtil::GSSelectLayer(UniString(u"スメトラ"), 0); }

    std::filesystem::path File(const char* name = "settings.dat") const { return TempFolder() / name; }

    short figureLayer = 0;
    short outputLayer = 0;
};

TEST_F(CEnvParamTest, Defaults)
{
    const CEnvParam env;
    EXPECT_EQ(env.m_layer, 0);
    EXPECT_EQ(env.m_outputLayer, 0);
    EXPECT_TRUE(env.m_blankDecimals);
    EXPECT_TRUE(env.m_dropZeroDecimal);
    EXPECT_FALSE(env.m_fillGaps);
    EXPECT_FALSE(env.m_lengthComma);
    EXPECT_FALSE(env.m_areaComma);
    EXPECT_EQ(env.m_lengthSnap, 1);
    EXPECT_FALSE(env.m_noFillPens);
    EXPECT_EQ(env.m_tsubo, 0.3025);
    ASSERT_EQ(env.m_roundSets.size(), 1u);
    EXPECT_EQ(env.m_roundSets[0].name, UniString(u"標準設定"));
    EXPECT_TRUE(env.m_common.empty());
    EXPECT_EQ(env.m_figureList.gapRows, 1);
    EXPECT_EQ(env.m_elementList.gapRows, 10);
    EXPECT_EQ(env.m_subtotalList.gapRows, 10);
    EXPECT_EQ(env.m_floorSheetList.gapRows, 10);
    EXPECT_EQ(env.m_figureList.indent, 1);
    EXPECT_EQ(env.m_elementList.indent, 1);
    EXPECT_TRUE(env.m_patterns.empty());
    EXPECT_TRUE(env.m_treeShow.showFloorArea && env.m_treeShow.showTotalArea && env.m_treeShow.showItemNo);
}

TEST_F(CEnvParamTest, EqualityCoversTheMembers)
{
    const CEnvParam base;
    std::vector<CEnvParam> changed(10, base);
    changed[0].m_layer = 3;
    changed[1].m_blankDecimals = false;
    changed[2].m_lengthSnap = 0;
    // Differs from 0.3025 only in the last digits a double can hold, so the comparison must be
    // exact, without a tolerance.
    changed[3].m_tsubo = 0.30250000000000005;
    changed[4].m_roundSets[0].nextDigit = false;
    changed[5].m_ellipse.fanPen = 9;
    changed[6].m_floorSheetList.colW1 = 9;
    changed[7].m_patterns.emplace_back();
    changed[8].m_treeShow.showItemNo = false;
    // Nothing is assigned to the result: the search alone must leave the collection different from
    // an empty one.
    changed[9].m_common.Search(CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_UPPER);
    for (const CEnvParam& other : changed) {
        EXPECT_TRUE(base != other);
    }
    EXPECT_TRUE(base == CEnvParam());
}

TEST_F(CEnvParamTest, ANotANumberReadFromAStoredRecordEqualsItsCopy)
{
    // A damaged or foreign file can hold a NaN in any double of the display records or in the tsubo factor. Read
    // from the module-data form, the settings must equal their own copy (no change the user never made), yet
    // differ from settings holding a number there.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One entry for each record that holds doubles, so that a record compared with plain == on its
    // doubles is found by its index in the trace.
    const std::vector<std::function<void(CEnvParam&)>> poisons = {
        [&](CEnvParam& e) { e.m_tsubo = nan; },
        [&](CEnvParam& e) { e.m_triangle.perlineSize = nan; },
        [&](CEnvParam& e) { e.m_rect.symbolY = nan; },
        [&](CEnvParam& e) { e.m_arc.sizeAX = nan; },
        [&](CEnvParam& e) { e.m_trapezoid.sizePY = nan; },
        [&](CEnvParam& e) { e.m_circle.sizeRX = nan; },
        [&](CEnvParam& e) { e.m_ellipse.sizeRyY = nan; },
        [&](CEnvParam& e) {
            e.m_common.Search(CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_UPPER)->dimSize = nan;
        },
        [&](CEnvParam& e) { e.m_subtotalList.textSize = nan; },
        [&](CEnvParam& e) { e.m_totalArea.textSize = nan; },
    };
    for (std::size_t i = 0; i < poisons.size(); ++i) {
        SCOPED_TRACE(i);
        // Built anew in each pass, so that exactly one field is NaN at a time.
        CEnvParam stored = Expected(24);
        poisons[i](stored);
        MemoryArchive writer(1047);
        stored.Serialize(writer, false);
        MemoryArchive reader(1047, writer.Bytes());
        CEnvParam read;
        read.Serialize(reader, false);
        const CEnvParam copy = read;
        // A NaN is not equal to itself under the language's ==, so this holds only if the record's
        // comparison treats two NaNs as the same.
        EXPECT_TRUE(read == copy);
        EXPECT_FALSE(read != copy);
        EXPECT_TRUE(read == stored);
        // The other side of the rule: NaN against a number must still count as a change.
        EXPECT_TRUE(read != Expected(24));
    }
}

TEST_F(CEnvParamTest, TheFileAtVersion24ByteForByteAndBack)
{
    const CEnvParam sample = Expected(24);
    ASSERT_TRUE(sample.SaveData(PathText(File())));
    // Comparing with the bytes built by hand catches an error made alike in writing and reading,
    // which a round trip alone would miss.
    EXPECT_EQ(ReadFileBytes(File()), SettingsFile(24));

    CEnvParam read = Before();
    // Set to the opposite of what the saved sample holds, so a reader that touched the switch
    // would be noticed.
    read.m_blankDecimals = true; // not in the file: kept
    ASSERT_TRUE(read.LoadData(PathText(File())));
    CEnvParam expected = sample;
    expected.m_blankDecimals = true;
    EXPECT_TRUE(read == expected);
}

TEST_F(CEnvParamTest, EveryOlderVersionIsRead)
{
    for (int v = 3; v <= 23; ++v) {
        SCOPED_TRACE("file version " + std::to_string(v));
        WriteFileBytes(File(), SettingsFile(v));
        CEnvParam read = Before();
        ASSERT_TRUE(read.LoadData(PathText(File())));
        EXPECT_TRUE(read == Expected(v));
        EXPECT_EQ(read.m_tsubo, Expected(v).m_tsubo);
        EXPECT_EQ(read.m_layer, Expected(v).m_layer);
        // Names the result of the copy directly: 30 up to version 13, where the element list comes
        // from the subtotal list, and 45 from version 14, where it has its own place in the file.
        EXPECT_EQ(read.m_elementList.colW2, v < 14 ? kSubtotalColW2 : 45);
    }
}

TEST_F(CEnvParamTest, ARefusedVersionIsReportedAndChangesNothing)
{
    // The readable range is 3 to 24, so 2 and 25 lie just outside each end; -1 covers a negative
    // number.
    for (const int v : {2, 25, -1}) {
        Bytes bytes = SettingsFile(24);
        FixtureBytes version;
        version.I32(v);
        // Only the first four bytes change. The rest is still a good version 24 file, so the
        // version alone must cause the refusal.
        std::copy(version.Bytes().begin(), version.Bytes().end(), bytes.begin());
        WriteFileBytes(File(), bytes);
        // The expected alert has to be queued before LoadData, which raises it.
        DGTest::ExpectAlert(UniString(u"ファイルのバージョンが異なります"), 1);
        CEnvParam read = Before();
        EXPECT_FALSE(read.LoadData(PathText(File())));
        EXPECT_TRUE(read == Before());
    }
    EXPECT_EQ(DGTest::Alerts().size(), 3u);
}

TEST_F(CEnvParamTest, ATruncatedFileChangesNothing)
{
    const Bytes whole = SettingsFile(24);
    // A reading that fails must not have begun to change the record: start from one that the file changes.
    for (const Bytes& cut : Truncations(whole)) {
        SCOPED_TRACE(std::to_string(cut.size()) + " bytes");
        WriteFileBytes(File(), cut);
        CEnvParam read = Before();
        EXPECT_FALSE(read.LoadData(PathText(File())));
        EXPECT_TRUE(read == Before());
    }
    // Guards the loop above: the file sets this switch to true, so a partly applied reading would
    // differ from Before. Were it true here already, that difference would be lost.
    EXPECT_FALSE(Before().m_fillGaps);
    CEnvParam missing;
    EXPECT_FALSE(missing.LoadData(PathText(File("missing.dat"))));
}

TEST_F(CEnvParamTest, ADamagedCountIsRefused)
{
    // The count of rounding sets says more sets than the file can hold.
    Bytes bytes = SettingsFile(24);
    FixtureBytes count;
    count.I32(0x7FFFFFFF);
    // The offset of 4 skips the version, so the count of rounding sets is the number replaced.
    std::copy(count.Bytes().begin(), count.Bytes().end(), bytes.begin() + 4);
    WriteFileBytes(File(), bytes);
    CEnvParam read = Before();
    EXPECT_FALSE(read.LoadData(PathText(File())));
    EXPECT_TRUE(read == Before());
}

TEST_F(CEnvParamTest, AFileThatCannotBeCreatedIsReported)
{
    // The parent folder does not exist, so the file cannot be created there.
    const std::filesystem::path path = TempFolder() / "no such folder" / "settings.dat";
    DGTest::ExpectAlert(PathText(path) + UniString(u"が保存できません"), 1);
    EXPECT_FALSE(CEnvParam().SaveData(PathText(path)));

    // A target that the written file cannot replace (a folder with something in it): told the same way, and the
    // target as it was.
    const std::filesystem::path busy = TempFolder() / "busy";
    // The inner folder keeps the target from being empty, so a file cannot simply take its place.
    std::filesystem::create_directories(busy / "inside");
    DGTest::ExpectAlert(PathText(busy) + UniString(u"が保存できません"), 1);
    EXPECT_FALSE(CEnvParam().SaveData(PathText(busy)));
    EXPECT_TRUE(std::filesystem::is_directory(busy / "inside"));
}

TEST_F(CEnvParamTest, PatternsTravelInTheFile)
{
    CEnvParam sample = Expected(24);
    CSumetraParam& pattern = sample.m_patterns.emplace_back();
    pattern.m_mainTree.Insert(&pattern, UniString(u"建物"), 1, 0, 2, CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 3),
                              CRoundTypeItem(CRoundTypeTable::ROUND_UP, 1));
    pattern.m_mainTree.Insert(&pattern, UniString(u"一階"), 2, 1, 1, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2),
                              CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
    sample.m_patterns.emplace_back(); // an empty pattern
    ASSERT_TRUE(sample.SaveData(PathText(File())));

    // The patterns' place in the file: after the element list, before the total-area record.
    FixtureBytes patterns;
    // Two patterns, then two elements in the first of them.
    patterns.I32(2).I32(2);
    // After the name come the three numbers given to Insert, then both rounding rules, each as its
    // code and its digits: half up at 3 is stored as 1 and 3, up at 1 as 3 and 1.
    patterns.Str(Cp932(u"建物")).I32(1).I32(0).I32(2).I32(1).I32(3).I32(3).I32(1);
    // An element of list type 1 is stored as kind 1, so that it comes back with its list type.
    patterns.Str(Cp932(u"一階")).I32(2).I32(1).I32(1).I32(2).I32(2).I32(2).I32(2);
    // The empty pattern is stored as a bare element count of 0, and must still come back as a
    // pattern of its own.
    patterns.I32(0);
    const Bytes file = ReadFileBytes(File());
    const Bytes& expectedPatterns = patterns.Bytes();
    EXPECT_NE(std::search(file.begin(), file.end(), expectedPatterns.begin(), expectedPatterns.end()), file.end());

    CEnvParam read = Before();
    ASSERT_TRUE(read.LoadData(PathText(File())));
    ASSERT_EQ(read.m_patterns.size(), 2u);
    const CSumetraParam& back = read.m_patterns[0];
    ASSERT_EQ(back.m_mainTree.m_children.size(), 1u);
    const CAreaTree& tree = back.m_mainTree.m_children[0];
    EXPECT_EQ(tree.m_code, 1);
    EXPECT_EQ(tree.m_totalRule, CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 3));
    ASSERT_EQ(tree.m_children.size(), 1u);
    // The inner element was inserted with 2 and comes back with a negative code, while the outer
    // one keeps 1. Both count in the item counter, which therefore ends at 2.
    EXPECT_EQ(tree.m_children[0].m_code, -2);
    EXPECT_EQ(back.m_area2.front().m_listType, CArea2ListTypeTable::LISTTYPE_FORMULA);
    EXPECT_EQ(back.m_itemCounter, 2);
    EXPECT_FALSE(read.m_patterns.IsTreeChanged(sample.m_patterns));
    EXPECT_TRUE(read.m_patterns[1].m_mainTree.m_children.empty());
}

// ---- The module-data form ---------------------------------------------------------------------------------------

TEST_F(CEnvParamTest, TheModuleDataFormCarriesEverySetting)
{
    CEnvParam sample = Expected(24);
    sample.m_blankDecimals = false;
    // The two text switches are given different values, so that a writer or reader that swapped
    // them would fail.
    sample.m_dropZeroDecimal = true;
    sample.m_common.Search(CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_UPPER)->fill = 12;
    MemoryArchive writer(1047);
    sample.Serialize(writer, false);

    // The head of the record by hand: four switches, the layers, the tsubo factor, the snap mode and the two
    // text switches.
    FixtureBytes head;
    head.U8(1).U8(1).U8(0).U8(1).Str(Cp932(kFigureLayer)).Str(Cp932(kOutputLayer)).F64(kTsubo).I16(kSnap);
    head.U8(0).U8(1);
    const Bytes& expectedHead = head.Bytes();
    // Must stop the test when it fails, because std::equal below would otherwise read past the end
    // of a shorter record.
    ASSERT_GE(writer.Bytes().size(), expectedHead.size());
    EXPECT_TRUE(std::equal(expectedHead.begin(), expectedHead.end(), writer.Bytes().begin()));

    MemoryArchive reader(1047, writer.Bytes());
    CEnvParam read;
    read.Serialize(reader, false);
    // Nothing may be left over: surplus bytes would mean that writer and reader disagree on the
    // layout even if the values happened to match.
    EXPECT_EQ(reader.GetReadRemaining(), 0);
    EXPECT_TRUE(read == sample);

    for (const Bytes& cut : Truncations(writer.Bytes())) {
        MemoryArchive damaged(1047, cut);
        CEnvParam kept;
        // In this form a short record is reported by an exception of type unsigned int, not by a
        // return value as with LoadData. The target must still hold the defaults afterwards.
        EXPECT_THROW(kept.Serialize(damaged, false), unsigned int);
        EXPECT_TRUE(kept == CEnvParam());
    }
}

// The module-data form on both sides of the versions that changed it, built by hand: from 1037 the snap mode,
// the two text switches and the ellipse record; from 1042 the layer names in the host's default code (Shift_JIS)
// instead of UTF-8. (The floor-sheet list comes in 1040.)
TEST_F(CEnvParamTest, TheModuleFormAtTheVersionsThatChangedIt)
{
    CEnvParam sample = Expected(24);
    sample.m_blankDecimals = false;
    sample.m_dropZeroDecimal = false;
    // Two pairs, each the last version before a change and the first one with it.
    for (int v : {1036, 1037, 1041, 1042}) {
        SCOPED_TRACE(v);
        FixtureBytes b;
        b.U8(1).U8(1).U8(0).U8(1);
        const auto name = v >= 1042 ? Cp932 : Utf8;
        b.Str(name(kFigureLayer)).Str(name(kOutputLayer)).F64(kTsubo);
        if (v >= 1037) {
            b.I16(kSnap).U8(0).U8(0);
        }
        // The records, each in its own layout of the version (shown by their own tests).
        MemoryArchive records(v);
        // The records write themselves at version v, so this test checks only their order and the
        // version from which each is present. The ellipse comes right after the figure records,
        // the floor-sheet list at the very end.
        CEnvParam copy = sample;
        copy.SerializeFigureRecords(records);
        if (v >= 1037) {
            copy.m_ellipse.Serialize(records);
        }
        copy.m_figureList.Serialize(records);
        copy.m_subtotalList.Serialize(records);
        copy.m_elementList.Serialize(records);
        copy.m_totalArea.Serialize(records);
        copy.m_patterns.SerializeEnv(records);
        copy.m_treeShow.Serialize(records);
        if (v >= 1040) {
            copy.m_floorSheetList.Serialize(records);
        }
        b.Append(records.Bytes());

        MemoryArchive reader(v, b.Bytes());
        CEnvParam read;
        read.Serialize(reader, false);
        EXPECT_EQ(reader.GetReadRemaining(), 0);
        CEnvParam expected = sample;
        const CEnvParam defaults;
        // The rounding sets as their own reader gives them at the version (later fields keep their defaults).
        MemoryArchive setsWriter(v);
        CRoundTypeParamArray(sample.m_roundSets).Serialize(setsWriter);
        MemoryArchive setsReader(v, setsWriter.Bytes());
        // Starts from the defaults because an older reader leaves the fields it does not know as
        // they were; reading over the sample's sets would keep values that the bytes do not hold.
        expected.m_roundSets = defaults.m_roundSets;
        expected.m_roundSets.Serialize(setsReader);
        // Applies to 1036 and 1037 here; the reader must leave the default list in place.
        if (v < 1040) {
            expected.m_floorSheetList = defaults.m_floorSheetList;
        }
        if (v < 1037) {
            expected.m_lengthSnap = defaults.m_lengthSnap;
            expected.m_blankDecimals = defaults.m_blankDecimals;
            expected.m_dropZeroDecimal = defaults.m_dropZeroDecimal;
            expected.m_ellipse = defaults.m_ellipse;
        }
        // The same layer numbers are expected at all four versions, although the names are in
        // UTF-8 at 1036 and 1041 and in Shift_JIS at 1042.
        EXPECT_EQ(read.m_layer, figureLayer);
        EXPECT_EQ(read.m_outputLayer, outputLayer);
        EXPECT_EQ(read.m_lengthSnap, expected.m_lengthSnap);
        EXPECT_EQ(read.m_ellipse, expected.m_ellipse);
        EXPECT_TRUE(read == expected);

        MemoryArchive writer(v);
        CEnvParam(sample).Serialize(writer, false);
        // Writing at an older version must give that version's layout, not the newest one.
        EXPECT_EQ(writer.Bytes(), b.Bytes());
    }
}

TEST_F(CEnvParamTest, AnOlderModuleRecordCopiesTheSubtotalListAndFixesTheLayers)
{
    CEnvParam sample = Expected(24);
    MemoryArchive writer(1021); // layers as one short, no element list, no tsubo factor
    sample.Serialize(writer, false);
    MemoryArchive reader(1021, writer.Bytes());
    CEnvParam read;
    read.Serialize(reader, false);
    EXPECT_EQ(reader.GetReadRemaining(), 0);
    // The sample's subtotal list has the second width 30 and its element list 45, so equality here
    // can only come from the copy.
    EXPECT_EQ(read.m_elementList, sample.m_subtotalList);
    EXPECT_EQ(read.m_layer, OwnLayer());
    EXPECT_EQ(read.m_outputLayer, OwnLayer());
    // The sample holds 0.5, which this version does not store, so the default remains.
    EXPECT_EQ(read.m_tsubo, 0.3025);
    EXPECT_TRUE(read.m_fillGaps);

    // A version between the two changes: the layers are already stored by name, but the element
    // list is still copied from the subtotal list.
    MemoryArchive at1023(1023);
    sample.Serialize(at1023, false);
    MemoryArchive back(1023, at1023.Bytes());
    CEnvParam from1023;
    from1023.Serialize(back, false);
    EXPECT_EQ(from1023.m_elementList, sample.m_subtotalList);
    EXPECT_EQ(from1023.m_layer, figureLayer);
}

// ---- Where the settings file is looked for ----------------------------------------------------------------------

class SettingsSearchTest : public CEnvParamTest {
protected:
    // The name holds a full-width space, written as an escape because it looks like an ordinary
    // one in the source.
    static UniString FileName() { return UniString(u"スメトラ\u3000設定ファイル Pelko.dat"); }
    std::filesystem::path UserFolder() const
    {
        return SettingsRoot() / "ORVEK Software" / "ArchiCAD25" / std::filesystem::path(u8"スメトラ");
    }
    std::filesystem::path NameIn(const std::filesystem::path& folder) const
    {
        return folder / std::filesystem::path(FileName().ToCStr(CC_UTF8).ToString());
    }
};

TEST_F(SettingsSearchTest, ThePerUserFolderIsMadeWhenMissing)
{
    // UserFolder only puts the path together, so the folder found below must have been made by
    // this call. The returned path ends with a slash.
    EXPECT_EQ(GetAppDataPath(), UserFolder().string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(UserFolder()));
}

TEST_F(SettingsSearchTest, OnlyAFileInThePerUserFolder)
{
    std::filesystem::create_directories(UserFolder());
    WriteFileBytes(NameIn(UserFolder()), SettingsFile(24));
    CSumetraParam param;
    param.LoadDefault();
    EXPECT_EQ(param.m_envPath, PathText(NameIn(UserFolder())));
    EXPECT_TRUE(param.m_env.m_fillGaps);
    // The second copy keeps the settings as loaded, so right after loading both must be equal.
    EXPECT_TRUE(param.m_envLoaded == param.m_env);
}

TEST_F(SettingsSearchTest, TheAddOnFolderComesFirst)
{
    std::filesystem::create_directories(UserFolder());
    WriteFileBytes(NameIn(UserFolder()), SettingsFile(24));
    // The two files have different versions so that the values tell them apart: the per-user one
    // would give a tsubo factor of 0.5, this one leaves 0.3025.
    WriteFileBytes(NameIn(AddOnFolder()), SettingsFile(15));
    CSumetraParam param;
    param.LoadDefault();
    EXPECT_EQ(param.m_envPath, PathText(NameIn(AddOnFolder())));
    EXPECT_EQ(param.m_env.m_tsubo, 0.3025); // version 15 has no tsubo factor
    EXPECT_TRUE(param.m_envLoaded == param.m_env);
}

TEST_F(SettingsSearchTest, ADamagedFileGivesWayToTheNext)
{
    std::filesystem::create_directories(UserFolder());
    WriteFileBytes(NameIn(UserFolder()), SettingsFile(24));
    // Only the version and a set count of 1, eight bytes in all: the version is accepted, but the
    // promised set is not there. The search must then go on to the per-user folder.
    WriteFileBytes(NameIn(AddOnFolder()), FixtureBytes().I32(24).I32(1).Bytes());
    CSumetraParam param;
    param.LoadDefault();
    EXPECT_EQ(param.m_envPath, PathText(NameIn(UserFolder())));
}

TEST_F(SettingsSearchTest, NoFileLeavesTheSettingsInUse)
{
    CSumetraParam param;
    // Three values that differ from the defaults, because each has its own outcome when no file is
    // found: the settings in use stay, the loaded copy returns to the defaults and the path is
    // emptied.
    param.m_env.m_tsubo = 1.5;
    param.m_envLoaded.m_tsubo = 2.5;
    param.m_envPath = UniString("old");
    param.LoadDefault();
    EXPECT_TRUE(param.m_envPath.IsEmpty());
    EXPECT_EQ(param.m_env.m_tsubo, 1.5);
    EXPECT_TRUE(param.m_envLoaded == CEnvParam());
}

} // namespace
