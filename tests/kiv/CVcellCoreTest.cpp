/*
 * Checks the small time, difference and angle cells, which hold three short fields beside a
 * double: hours for the times and differences, radians for the angles. Fields and value can
 * disagree until a method brings them into line, so the tests set them independently through
 * Fields and compare them separately. The first tests cover conversions, range checks, texts, sums
 * and comparisons. The later ones compare archive and file bytes with layouts assembled by hand,
 * then read them back. A refused read has to leave the cell as it was, which is why those tests
 * start from recognisable contents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CVcellCore.h"
#include "FuzzSeeds.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"
#include "OldRecordForm.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Bytes = std::vector<unsigned char>;

// The value is stored as passed and not derived from the fields, so a test can build a cell whose
// two halves disagree and see which one a method uses.
template <class T>
T Fields(int f1, int f2, int f3, double value = 0.0)
{
    T v;
    v.field1 = static_cast<short>(f1);
    v.field2 = static_cast<short>(f2);
    v.field3 = static_cast<short>(f3);
    v.value = value;
    return v;
}

// Leaves the value out on purpose: fields are compared exactly, while the value needs a tolerance
// or a sign check chosen by the caller.
template <class T>
void ExpectFields(const T& v, int f1, int f2, int f3)
{
    EXPECT_EQ(v.field1, f1);
    EXPECT_EQ(v.field2, f2);
    EXPECT_EQ(v.field3, f3);
}

TEST(CVcellCore, TimesAndTheirTexts)
{
    // Hour 24 with no minutes is the blank time for CVcellTime2 and shows as dashes.
    // CVcellDeltaTime has no such case and prints 24 as a plain number of hours.
    EXPECT_EQ(Fields<CVcellTime2>(24, 0, 0).GetStr(), "--時間--分");
    EXPECT_EQ(Fields<CVcellTime2>(23, 59, 0).GetStr(), "23時間59分");
    EXPECT_EQ(Fields<CVcellTime2>(8, 5, 0).GetStr(), " 8時間05分");
    EXPECT_EQ(Fields<CVcellDeltaTime>(24, 0, 0).GetStr(), "24時間00分");
    EXPECT_EQ(Fields<CVcellTime1>(9, 30, 0).GetStr(), " 9時30分");

    struct Check {
        int f1, f2;
        bool outOfRange;
    };
    // True means out of range. Hour 24 passes only with minute 0, so 24:00 is accepted and 24:01
    // is not. A negative minute is refused even when the hour is 0.
    for (const Check& c : {Check{24, 1, true}, Check{24, 0, false}, Check{0, 0, false}, Check{25, 0, true},
                           Check{12, 60, true}, Check{-1, 0, true}, Check{3, -5, true}, Check{0, -5, true}}) {
        EXPECT_EQ(Fields<CVcellTime2>(c.f1, c.f2, 0).CheckTimeValue(), c.outOfRange) << c.f1 << ":" << c.f2;
        EXPECT_EQ(Fields<CVcellTime1>(c.f1, c.f2, 0).CheckTimeValue(), c.outOfRange) << c.f1 << ":" << c.f2;
    }
    // A difference takes minutes and seconds within -59 .. 59, the sign on the first non-zero field.
    for (const Check& c : {Check{0, -30, false}, Check{-59, 59, false}, Check{60, 0, true}, Check{0, -60, true},
                           Check{5, -3, true}}) {
        EXPECT_EQ(Fields<CVcellDiff>(c.f1, c.f2, 0).CheckTimeValue(), c.outOfRange) << c.f1 << ":" << c.f2;
    }

    // SetValue uses the size of the hour and leaves the seconds out: 9 + 30/60 = 9.5, where 15
    // seconds would have added about 0.004.
    CVcellTime1 t = Fields<CVcellTime1>(-9, 30, 15);
    t.SetValue();
    EXPECT_DOUBLE_EQ(t.value, 9.5) << "never negative";
    // The first two fields of a difference are minutes and seconds, and the leading sign covers
    // both: -(2*60 + 30) = -150 seconds, kept as hours.
    CVcellDiff d = Fields<CVcellDiff>(-2, 30, 0);
    d.SetValue();
    EXPECT_DOUBLE_EQ(d.value, -150.0 / 3600.0);
}

TEST(CVcellCore, WholeCountsBothWays)
{
    // The count is in seconds. The sign goes to the first non-zero field, so -30 gives 0, -30,
    // while 125 = 2*60 + 5 gives 2, 5.
    CVcellDiff diff;
    diff.LtoVCELL(-30);
    ExpectFields(diff, 0, -30, 0);
    EXPECT_DOUBLE_EQ(diff.value, -30.0 / 3600.0);
    EXPECT_EQ(diff.GetStr(), " 0分-30秒");
    EXPECT_EQ(diff.VCELLtoL(), -30);
    diff.LtoVCELL(125);
    ExpectFields(diff, 2, 5, 0);
    EXPECT_EQ(diff.GetStr(), " 2分05秒");

    CVcellTime1 t;
    // Here the fields are hours, minutes and seconds. -59 has neither a whole hour nor a whole
    // minute, so the seconds field carries the sign.
    t.LtoVCELL(-3600);
    ExpectFields(t, -1, 0, 0);
    t.LtoVCELL(-59);
    ExpectFields(t, 0, 0, -59);
    t.LtoVCELL(3725);
    ExpectFields(t, 1, 2, 5);
    EXPECT_DOUBLE_EQ(t.value, 3725.0 / 3600.0);
    EXPECT_EQ(t.VCELLtoL(), 3725);
    // The signs of the fields are not used: the value's sign is.
    t.field2 = -2;
    EXPECT_EQ(t.VCELLtoL(), 3725);
    // Only the sign of the value counts, not its size: -1 hour would be -3600, yet the fields
    // still supply 3600 + 2*60 + 5 = 3725.
    t.value = -1;
    EXPECT_EQ(t.VCELLtoL(), -3725);

    CVcellAngle a;
    // For an angle the count is in seconds of arc, 3600 to the degree, and the value comes out in
    // radians.
    a.LtoVCELL(3600 * 45);
    ExpectFields(a, 45, 0, 0);
    EXPECT_DOUBLE_EQ(a.value, kPi / 4);
    a.DoubletoVCELL(-90.0 * 3600);
    ExpectFields(a, -90, 0, 0);
    EXPECT_DOUBLE_EQ(a.value, -kPi / 2);

    CVcellDeltaTime core;
    // A count just short of a whole second is taken up to it, so 59.9995 becomes one minute, while
    // 59.998 is cut to 59. Without this, rounding noise would lose a second. The value keeps the
    // unrounded count, as the -3599.9995 case shows.
    core.DoubletoVCELL2(59.9995, 0);
    ExpectFields(core, 0, 1, 0);
    core.DoubletoVCELL2(59.998, 0);
    ExpectFields(core, 0, 0, 59);
    core.DoubletoVCELL2(-3599.9995, 0);
    ExpectFields(core, -1, 0, 0);
    EXPECT_DOUBLE_EQ(core.value, -3599.9995 / 3600.0);
    // With -1 as second argument the whole minute lands in the first field; with 0, as above, it
    // lands in the second.
    core.DoubletoVCELL2(-59.9995, -1);
    ExpectFields(core, -1, 0, 0);
}

TEST(CVcellCore, AnglesNormaliseAndFold)
{
    CVcellAngle a = Fields<CVcellAngle>(0, 0, 125);
    a.angle_value();
    ExpectFields(a, 0, 2, 5);
    EXPECT_DOUBLE_EQ(a.value, 125.0 / 3600.0 * kPi / 180.0);
    a = Fields<CVcellAngle>(365, 0, 0);
    a.SetValue();
    ExpectFields(a, 5, 0, 0);
    a = Fields<CVcellAngle>(0, -30, 0);
    a.SetValue();
    ExpectFields(a, 0, -30, 0);
    EXPECT_DOUBLE_EQ(a.value, -kPi / 360);
    // Carries run from the right under one sign: 61 seconds give 1 minute and 1 second, 59 + 1
    // minutes give a degree, and -(10 + 1) leaves -11, 0, 1.
    a = Fields<CVcellAngle>(-10, 59, 61);
    a.SetValue();
    ExpectFields(a, -11, 0, 1);

    struct Fold {
        double value;
        int mode;
        double folded;
        int f1, f2, f3;
    };
    // Mode 0 turns -pi into pi, so a half turn has a single form. The last two rows show that the
    // fields round to the nearest second, 56.4 to 56 and 34.6 to 35, while the value keeps its
    // fraction.
    const Fold folds[] = {
        {3 * kPi / 2, 0, -kPi / 2, -90, 0, 0},
        {kPi, 0, kPi, 180, 0, 0},
        {-kPi, 0, kPi, 180, 0, 0},
        {2 * kPi, 1, 0, 0, 0, 0},
        {-2 * kPi, 1, 0, 0, 0, 0},
        {3 * kPi, 1, kPi, 180, 0, 0},
        {kPi / 180 * (12 + 34.0 / 60 + 56.4 / 3600), 0, kPi / 180 * (12 + 34.0 / 60 + 56.4 / 3600), 12, 34, 56},
        {-kPi / 180 * (34.6 / 3600), 0, -kPi / 180 * (34.6 / 3600), 0, 0, -35},
    };
    for (const Fold& f : folds) {
        CVcellDirection d;
        d.value = f.value;
        d.set_vcell_angle(f.mode);
        // Taking off whole turns can disturb the last bits of the value, hence the tolerance; the
        // rounded fields must still match exactly.
        EXPECT_NEAR(d.value, f.folded, 1e-15) << f.value;
        ExpectFields(d, f.f1, f.f2, f.f3);
    }
    // An angle of -0.1 second rounds to no fields and no sign, while the value stays negative.
    CVcellDirection tiny;
    tiny.value = -0.1 / 3600 * kPi / 180;
    tiny.set_vcell_angle(0);
    ExpectFields(tiny, 0, 0, 0);
    EXPECT_LT(tiny.value, 0.0);
    EXPECT_EQ(tiny.GetStr(), "   0度00分00秒");
    // No angle has no sign, whatever the sign of its fields or of its zero.
    a = Fields<CVcellAngle>(-360, 0, 0);
    a.SetValue();
    ExpectFields(a, 0, 0, 0);
    // -0.0 compares equal to 0.0, so only signbit can tell whether a sign was left behind.
    EXPECT_FALSE(std::signbit(a.value));
    CVcellDirection zero;
    zero.value = -0.0;
    zero.set_vcell_angle(0);
    ExpectFields(zero, 0, 0, 0);
    EXPECT_FALSE(std::signbit(zero.value));
    // Huge and non-finite angles end.
    CVcellDirection huge;
    // Neighbouring doubles near 1e300 lie much further apart than a full turn, so subtracting 2*pi
    // repeatedly would change nothing and a loop built on that would not end.
    huge.value = 1e300;
    huge.set_vcell_angle(0);
    EXPECT_LE(std::fabs(huge.value), kPi);
}

TEST(CVcellCore, AngleChecksAndTexts)
{
    // True again means out of range. Degrees may run from -359 to 359, and a minus is accepted
    // only on the first non-zero field: 0, 0, -59 passes, 0, 5, -1 does not.
    EXPECT_FALSE(Fields<CVcellAngle>(-359, 59, 59).CheckAngleValue());
    EXPECT_TRUE(Fields<CVcellAngle>(360, 0, 0).CheckAngleValue());
    EXPECT_TRUE(Fields<CVcellAngle>(10, -5, 0).CheckAngleValue());
    EXPECT_TRUE(Fields<CVcellAngle>(0, 5, -1).CheckAngleValue());
    EXPECT_FALSE(Fields<CVcellAngle>(0, 0, -59).CheckAngleValue());
    EXPECT_TRUE(Fields<CVcellAngle>(0, 60, 0).CheckAngleValue());

    // Degrees are padded with spaces to four places, minutes and seconds with zeros to two. The
    // minus is printed at the first non-zero field.
    EXPECT_EQ(Fields<CVcellAngle>(-10, 20, 0, -0.1).GetStr(), " -10度20分00秒");
    EXPECT_EQ(Fields<CVcellSunLat>(0, -20, 5, -0.1).GetStr(), "   0度-20分05秒");
    EXPECT_EQ(Fields<CVcellDirection>(0, 0, -20, -0.1).GetStr(), "   0度00分-20秒");
    EXPECT_EQ(Fields<CVcellAngle>(135, 0, 7, 1).GetStr(), " 135度00分07秒");
}

TEST(CVcellCore, TimeValuesAndSums)
{
    CVcellDiff d = Fields<CVcellDiff>(1, 30, 0);
    d.time_value2(0);
    EXPECT_DOUBLE_EQ(d.value, 90.0 / 3600.0);
    d = Fields<CVcellDiff>(0, -30, 0);
    d.time_value2(0);
    EXPECT_DOUBLE_EQ(d.value, -30.0 / 3600.0);
    // With 1 the same fields are read as hours and minutes and the sign is dropped: 30/60 = 0.5.
    d.time_value2(1);
    EXPECT_DOUBLE_EQ(d.value, 0.5);

    // The sum is made in whole seconds: 5400 - (45*60 + 30) = 2670, which is 44 minutes 30
    // seconds.
    CVcellDeltaTime sum = Fields<CVcellDeltaTime>(1, 30, 0, 1.5);
    sum.VCELLAdd(Fields<CVcellDeltaTime>(0, -45, 30, -0.75));
    ExpectFields(sum, 0, 44, 30);
    EXPECT_DOUBLE_EQ(sum.value, (5400.0 - 2730.0) / 3600.0);
    // The added cell has positive fields but a negative value, and the value decides the sign:
    // 2670 - 7200 = -4530 seconds, or -1, 15, 30.
    sum.VCELLAdd(Fields<CVcellDeltaTime>(2, 0, 0, -2));
    ExpectFields(sum, -1, 15, 30);
}

TEST(CVcellCore, ComparisonsAndOldRecord)
{
    const CVcellAngle a = Fields<CVcellAngle>(1, 2, 3, 0.5);
    const CVcellAngle b = Fields<CVcellAngle>(1, 2, 3, 0.7);
    EXPECT_TRUE(a == b) << "values are not compared";
    EXPECT_FALSE(a.IsNearlyEqual(b));
    // Unlike ==, IsNearlyEqual looks at the value as well: a gap of 0.0004 passes, 0.2 does not.
    EXPECT_TRUE(a.IsNearlyEqual(Fields<CVcellAngle>(1, 2, 3, 0.5004)));
    EXPECT_TRUE(a != Fields<CVcellAngle>(1, 2, 4, 0.5));

    std::vector<std::string> lines;
    // One line is added for each member that differs, holding the label, the member, this cell's
    // content and the other's. Fields 1 and 3 agree and so add nothing.
    a.CompareData("規制時間", Fields<CVcellAngle>(1, 3, 3, 0.25), lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"規制時間, field2, 2, 3", "規制時間, value, 0.500000, 0.250000"}));

    VCELLTag old;
    old.field1 = 4;
    old.field2 = -5;
    old.field3 = 6;
    // The old record holds a float. 1.25 and 2.5 are exact in both float and double, so the
    // comparisons below need no tolerance.
    old.value = 1.25f;
    CVcellTime2 fromOld(old);
    ExpectFields(fromOld, 4, -5, 6);
    EXPECT_EQ(fromOld.value, 1.25);
    CVcellTime2 other;
    NoteFuzzSeed("old-time", OldRecordForm().Value(old).Bytes());
    other.FromOldParam(old, nullptr);
    EXPECT_EQ(other.value, 1.25);
    other.value = 2.5;
    const VCELLTag back = other.GetOldParam();
    EXPECT_EQ(back.field2, -5);
    const float backValue = back.value; // the packed record's float is read by value
    EXPECT_EQ(backValue, 2.5f);
    other.Init();
    ExpectFields(other, 0, 0, 0);
    EXPECT_EQ(other.value, 0.0);
}

// ---- stored forms ----

Bytes VcellArchive(const char* name, int f1, int f2, int f3, double value, int version)
{
    // The form of the derived class comes first, then that of its base CVcellCore, then three
    // shorts and the double. Assembling it here keeps the expected bytes independent of Serialize.
    FixtureBytes b = NamedForm(name, version);
    b.Append(NamedForm("CVcellCore", version).Bytes()).I16(static_cast<short>(f1)).I16(static_cast<short>(f2));
    b.I16(static_cast<short>(f3)).F64(value);
    if (version <= 4) b.Str("");
    return b.Bytes();
}

TEST(CVcellCore, ArchiveRecordRecomputesTheValue)
{
    // The stored double is replaced by the one the fields give.
    MemoryKivArchive in(36, VcellArchive("CVcellTime1", 9, 30, 0, 123.0, 36));
    CVcellTime1 t;
    ASSERT_TRUE(t.Serialize(in));
    ExpectFields(t, 9, 30, 0);
    EXPECT_DOUBLE_EQ(t.value, 9.5);
    EXPECT_EQ(in.GetReadRemaining(), 0);
    EXPECT_EQ(kiv_record::ArchiveBytes(36, t), VcellArchive("CVcellTime1", 9, 30, 0, 9.5, 36));

    // A direction keeps a stored value that its fields do not give, and its fields follow the value.
    const double stored = kPi / 180 * 30.5;
    MemoryKivArchive dir(36, VcellArchive("CVcellDirection", 30, 0, 0, stored, 36));
    CVcellDirection d;
    ASSERT_TRUE(d.Serialize(dir));
    EXPECT_EQ(d.value, stored);
    ExpectFields(d, 30, 30, 0);

    // A stored zero of either sign is the direction 0, written as it reads back.
    MemoryKivArchive negativeZero(36, VcellArchive("CVcellDirection", 5, 0, 0, -0.0, 36));
    CVcellDirection none;
    ASSERT_TRUE(none.Serialize(negativeZero));
    ExpectFields(none, 0, 0, 0);
    EXPECT_EQ(kiv_record::ArchiveBytes(36, none), VcellArchive("CVcellDirection", 0, 0, 0, 0.0, 36));

    const char* names[] = {"CVcellTime2", "CVcellDeltaTime", "CVcellDiff", "CVcellAngle", "CVcellSunLat"};
    for (int version : {36, 5, 4, 1}) {
        EXPECT_EQ(kiv_record::ArchiveBytes(version, Fields<CVcellTime2>(1, 2, 3, 1.0 + 2.0 / 60)),
                  VcellArchive(names[0], 1, 2, 3, 1.0 + 2.0 / 60, version));
        // 0.5 does not match these fields, so the comparison shows that writing stores the value
        // as it stands; recomputing belongs to reading.
        EXPECT_EQ(kiv_record::ArchiveBytes(version, Fields<CVcellDeltaTime>(1, 2, 3, 0.5)),
                  VcellArchive(names[1], 1, 2, 3, 0.5, version));
        EXPECT_EQ(kiv_record::ArchiveBytes(version, Fields<CVcellDiff>(0, -2, 0, 0.5)),
                  VcellArchive(names[2], 0, -2, 0, 0.5, version));
        EXPECT_EQ(kiv_record::ArchiveBytes(version, Fields<CVcellAngle>(1, 2, 3, 0.5)),
                  VcellArchive(names[3], 1, 2, 3, 0.5, version));
        EXPECT_EQ(kiv_record::ArchiveBytes(version, Fields<CVcellSunLat>(1, 2, 3, 0.5)),
                  VcellArchive(names[4], 1, 2, 3, 0.5, version));
        // Up to version 4 a legacy string follows; it is read and dropped.
        if (version <= 4) {
            MemoryKivArchive withLegacy(version, FixtureBytes()
                                                     .Append(NamedForm("CVcellSunLat", version).Bytes())
                                                     .Append(NamedForm("CVcellCore", version).Bytes())
                                                     .I16(35).I16(40).I16(0).F64(0).Str("旧")
                                                     .Bytes());
            CVcellSunLat lat;
            ASSERT_TRUE(lat.Serialize(withLegacy));
            ExpectFields(lat, 35, 40, 0);
            EXPECT_DOUBLE_EQ(lat.value, (35 + 40.0 / 60) * kPi / 180);
            // Nothing may be left over, otherwise a record following this one would be read from
            // the wrong place.
            EXPECT_EQ(withLegacy.GetReadRemaining(), 0);
        }
    }
}

TEST(CVcellCore, DamagedArchiveRecordLeavesTheValue)
{
    // Version 4 has the trailing string, so some cuts fall after the fields and value were already
    // readable. Even then the cell must stay unchanged, which means nothing can be assigned before
    // the whole record is in.
    const Bytes whole = VcellArchive("CVcellDirection", 30, 0, 0, 0.1, 4);
    const CVcellDirection kept = Fields<CVcellDirection>(1, 1, 1, 7.0);
    for (const Bytes& prefix : Truncations(whole)) {
        MemoryKivArchive in(4, prefix);
        CVcellDirection read = kept;
        EXPECT_FALSE(read.Serialize(in));
        ExpectFields(read, 1, 1, 1);
        EXPECT_EQ(read.value, 7.0);
    }
}

TEST(CVcellCore, FileRecordIsTenBytes)
{
    KivTempFolder folder;
    const CVcellTime2 t = Fields<CVcellTime2>(8, 15, 0, 8.25);
    // Three shorts and a float make 6 + 4 = 10 bytes; unlike the archive form, there is no name in
    // front.
    const Bytes bytes = FixtureBytes().I16(8).I16(15).I16(0).F32(8.25f).Bytes();
    EXPECT_EQ(folder.SavedBytes(t), bytes);

    CKivFileIO file;
    // Twelve bytes: one record and two bytes over. The value is rebuilt from the fields, 8 + 15/60
    // = 8.25, in place of the stored 99.
    ASSERT_TRUE(folder.OpenWith(file, FixtureBytes().I16(8).I16(15).I16(0).F32(99.0f).I16(1).Bytes()));
    CVcellTime2 read;
    ASSERT_TRUE(read.LoadData(file));
    ExpectFields(read, 8, 15, 0);
    EXPECT_DOUBLE_EQ(read.value, 8.25) << "the stored float is replaced";
    // The rest of the file is too short for another record.
    const CVcellTime2 kept = Fields<CVcellTime2>(1, 2, 3, 4.0);
    CVcellTime2 again = kept;
    EXPECT_FALSE(again.LoadData(file));
    ExpectFields(again, 1, 2, 3);
    EXPECT_EQ(again.value, 4.0);

    // Within a record the ten bytes are counted off first.
    for (int budget : {0, 9}) {
        CKivFileIO counted;
        ASSERT_TRUE(folder.OpenWith(counted, bytes));
        CVcellTime2 none = kept;
        int remaining = budget;
        EXPECT_FALSE(none.LoadData(counted, &remaining));
        ExpectFields(none, 1, 2, 3);
    }
    CKivFileIO counted;
    ASSERT_TRUE(folder.OpenWith(counted, bytes));
    // A successful read takes its ten bytes off the caller's budget: 12 - 10 = 2.
    int remaining = 12;
    CVcellTime2 whole;
    ASSERT_TRUE(whole.LoadData(counted, &remaining));
    EXPECT_EQ(remaining, 2);
    ExpectFields(whole, 8, 15, 0);
}

} // namespace
