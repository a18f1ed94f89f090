/*
 * Converts a time or angle between three short fields, one double, whole counts, display text and
 * stored records. The derived classes choose the unit through the mode they pass and through
 * SetValue, which loading calls to recompute the value from the fields. SetFields and
 * set_vcell_angle go the other way and leave the minus sign to SignFirstField. Counting, adding
 * and angle text take magnitudes from the fields but the sign from the value, so after the fields
 * are edited by hand SetValue has to run first.
 */
#include "CVcellCore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivCommon.h"

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The last archive version whose record carries a legacy string after the value.
constexpr int kLastLegacyStringVersion = 4;

template <class... Args>
std::string Format(const char* format, Args... args)
{
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

int Magnitude(short field)
{
    // Widened to int, so -32768 gives 32768, which a short cannot hold.
    return std::abs(static_cast<int>(field));
}

void AppendLine(std::vector<std::string>& lines, const char* label, const char* name, int own, int other)
{
    if (own == other) return;
    char line[1024];
    std::snprintf(line, sizeof line, "%s, %s, %d, %d", label, name, own, other);
    lines.emplace_back(line);
}

// Brings an angle below limit in magnitude by whole turns; the turns are counted off at once for huge angles,
// and an angle that is no number stays as it is.
double FoldTurns(double value, double limit)
{
    // Infinity would never leave the loops below.
    if (!std::isfinite(value)) return value;
    // For a huge double, subtracting one turn can be lost in rounding, so the loops might never
    // end.
    if (std::fabs(value) > 1e6) value = std::fmod(value, kTwoPi);
    while (value >= limit) value -= kTwoPi;
    while (value <= -limit) value += kTwoPi;
    return value;
}
} // namespace

CVcellCore::CVcellCore(const VCELLTag& old)
    : field1(old.field1), field2(old.field2), field3(old.field3), value(old.value)
{
}

void CVcellCore::Init()
{
    field1 = 0;
    field2 = 0;
    field3 = 0;
    value = 0.0;
}

bool CVcellCore::operator==(const CVcellCore& other) const
{
    return field1 == other.field1 && field2 == other.field2 && field3 == other.field3;
}

bool CVcellCore::IsNearlyEqual(const CVcellCore& other) const
{
    return *this == other && fcmpNearly(value - other.value) == 0;
}

void CVcellCore::CompareData(const char* label, const CVcellCore& other, std::vector<std::string>& lines) const
{
    if (label == nullptr) label = "";
    AppendLine(lines, label, "field1", field1, other.field1);
    AppendLine(lines, label, "field2", field2, other.field2);
    AppendLine(lines, label, "field3", field3, other.field3);
    // The comparison is exact but %f prints six decimals, so a line can show two numbers that look
    // the same.
    if (value != other.value) {
        char line[1024];
        std::snprintf(line, sizeof line, "%s, value, %f, %f", label, value, other.value);
        lines.emplace_back(line);
    }
}

void CVcellCore::FromOldParam(const VCELLTag& old, char* /*unused*/)
{
    *this = CVcellCore(old);
}

VCELLTag CVcellCore::GetOldParam() const
{
    VCELLTag old;
    old.field1 = field1;
    old.field2 = field2;
    old.field3 = field3;
    // Narrowing drops digits, and FromOldParam takes the float back without calling SetValue, so a
    // round trip can change the value slightly.
    old.value = static_cast<float>(value);
    return old;
}

bool CVcellCore::Serialize(CKivArchiveCore& ar)
{
    return SerializeCore(ar, false);
}

bool CVcellCore::SerializeAs(CKivArchiveCore& ar, const char* name, bool keepStoredValue)
{
    // The derived name precedes the base name that SerializeCore handles; this order is part of
    // the record.
    ar.SerializeClassName(name);
    return SerializeCore(ar, keepStoredValue);
}

bool CVcellCore::SerializeCore(CKivArchiveCore& ar, bool keepStoredValue)
{
    // Kept for rolling back: a failing archive may already have overwritten some members.
    const CVcellCore before = *this;
    ar.SerializeClassName("CVcellCore");
    ar.Serialize(field1);
    ar.Serialize(field2);
    ar.Serialize(field3);
    ar.Serialize(value);
    if (ar.IsLoading() && ar.GetError() == 0) {
        const double stored = value;
        // A virtual call, so the derived class decides; for angles it also normalises the fields.
        SetValue();
        // The fields hold whole seconds, so a finer stored value wins and the fields follow it,
        // folded to half a turn. Fields 270, 0, 0 with a stored 4.712 become -90, 1, 20.
        if (keepStoredValue && stored != value) {
            value = stored;
            set_vcell_angle(0);
        }
    }
    if (ar.GetVersion() <= kLastLegacyStringVersion) {
        // Older records carry a legacy string here; it is written empty so that they read back.
        std::string legacy;
        ar.Serialize(legacy);
    }
    // Tested after the legacy string, so a failure there also restores the old state.
    if (ar.GetError() != 0) {
        if (ar.IsLoading()) CVcellCore::operator=(before);
        return false;
    }
    return true;
}

bool CVcellCore::LoadData(CKivFileIO& file)
{
    // Reading into a local leaves the object untouched if a later read fails.
    VCELLTag read;
    if (!file.Read(&read.field1, 2) || !file.Read(&read.field2, 2) || !file.Read(&read.field3, 2) ||
        !file.Read(&read.value, 4)) {
        return false;
    }
    field1 = read.field1;
    field2 = read.field2;
    field3 = read.field3;
    // The float just read is not used; it is read to move past its four bytes.
    SetValue();
    return true;
}

bool CVcellCore::LoadData(CKivFileIO& file, int* remaining)
{
    // If TakeBytes returns false, && keeps the file from being read.
    return CKivFileIO::TakeBytes(remaining, sizeof(VCELLTag)) && LoadData(file);
}

bool CVcellCore::SaveData(CKivFileIO& file) const
{
    const float stored = static_cast<float>(value);
    return file.SaveValue(field1) && file.SaveValue(field2) && file.SaveValue(field3) && file.SaveValue(stored);
}

int CVcellCore::VCELLtoL2(int mode) const
{
    // Fields 1, 30, 0 give 5400 for mode 0 and 90 for mode -1, where field3 is ignored.
    const int count = mode >= 0 ? Magnitude(field1) * 3600 + Magnitude(field2) * 60 + Magnitude(field3)
                                : Magnitude(field1) * 60 + Magnitude(field2);
    return value < 0.0 ? -count : count;
}

void CVcellCore::SetFields(long long n, int mode, bool negative)
{
    if (mode >= 0) {
        // n must not be negative. 3725 becomes 1, 2, 5 here, and 62, 5, 0 in a negative mode.
        field1 = static_cast<short>(n / 3600);
        field2 = static_cast<short>((n % 3600) / 60);
        field3 = static_cast<short>(n % 60);
    } else {
        field1 = static_cast<short>(n / 60);
        field2 = static_cast<short>(n % 60);
        field3 = 0;
    }
    if (negative) SignFirstField();
}

void CVcellCore::SignFirstField()
{
    // Expects magnitudes, since a field already negative would turn positive. For -90 seconds, 0,
    // 1, 30 becomes 0, -1, 30.
    if (field1 != 0) {
        field1 = static_cast<short>(-field1);
    } else if (field2 != 0) {
        field2 = static_cast<short>(-field2);
    } else {
        field3 = static_cast<short>(-field3);
    }
}

void CVcellCore::LtoVCELL2(int count, int mode)
{
    value = count / 3600.0;
    if (mode > 0) value = value * kPi / 180.0;
    // Widening before llabs keeps the lowest int in range. A count of -5400 in mode 0 gives value
    // -1.5 and fields -1, 30, 0.
    SetFields(std::llabs(static_cast<long long>(count)), mode, count < 0);
}

void CVcellCore::DoubletoVCELL2(double count, int mode)
{
    value = count / 3600.0;
    if (mode > 0) value = value * kPi / 180.0;
    // Counts beyond what the fields can hold, or no number at all, give no fields.
    const double magnitude = std::isfinite(count) ? std::fmin(std::fabs(count), 1e15) : 0.0;
    const double whole = std::trunc(magnitude);
    long long n = static_cast<long long>(whole);
    // The value keeps its fraction but the fields are cut: 59.5 gives 0, 0, 59, while 59.9995
    // gives 0, 1, 0.
    if (magnitude - whole >= 0.999) ++n;
    SetFields(n, mode, count < 0.0);
}

void CVcellCore::time_value2(int mode)
{
    const int t = Magnitude(field1) * 60 + Magnitude(field2);
    if (mode == 0) {
        // One minute 30 seconds gives 90 / 3600 = 0.025 hours; in the other branch 1 hour 30 gives
        // 1.5, without a sign.
        value = t / 3600.0;
        if (field1 < 0 || field2 < 0) value = -value;
    } else {
        value = t / 60.0;
    }
}

void CVcellCore::angle_value()
{
    // The sign must be read before the fields are overwritten with magnitudes.
    const bool negative = field1 != 0 ? field1 < 0 : field2 != 0 ? field2 < 0 : field3 < 0;
    int seconds = Magnitude(field3);
    int minutes = Magnitude(field2);
    int degrees = Magnitude(field1);
    // Carries run from seconds up to degrees. Fields 0, -75, 90 become 1, 16, 30 and, with the
    // sign back, -1, 16, 30.
    minutes += seconds / 60;
    seconds %= 60;
    degrees += minutes / 60;
    minutes %= 60;
    degrees %= 360;
    field1 = static_cast<short>(degrees);
    field2 = static_cast<short>(minutes);
    field3 = static_cast<short>(seconds);
    value = (degrees + (minutes * 60 + seconds) / 3600.0) * kPi / 180.0;
    // A whole turn normalises to no angle, which has no sign.
    if (negative && value != 0.0) {
        SignFirstField();
        value = -value;
    }
}

void CVcellCore::set_vcell_angle(int mode)
{
    const double limit = mode == 0 ? kPi : kTwoPi;
    // With limit pi, both pi and -pi end as +pi, because the second loop in FoldTurns undoes the
    // step of the first.
    if (value >= limit || value <= -limit) value = FoldTurns(value, limit);
    if (value == 0.0) value = 0.0; // no angle has no sign
    // The 0.5 rounds to the nearest second and the carry runs through, so 59.7 seconds gives 0, 1,
    // 0. The value itself is not rounded.
    const double arc = std::fabs(value) * 180.0 / kPi * 3600.0 + 0.5;
    const long long n = std::isfinite(arc) ? static_cast<long long>(std::fmin(arc, 1e15)) : 0;
    field1 = static_cast<short>(n / 3600);
    field2 = static_cast<short>((n / 60) % 60);
    field3 = static_cast<short>(n % 60);
    if (value < 0.0) SignFirstField();
}

bool CVcellCore::CheckTimeValue2(int mode) const
{
    // A minus sign belongs on the first non-zero field, so 5, -30 is rejected while 0, -30 can
    // pass in the other mode.
    if (field1 != 0 && field2 < 0) return true;
    if (mode == 0) {
        // The total of 1440 minutes lets 24:00 through and stops 24:01.
        return field1 < 0 || field1 > 24 || field2 < 0 || field2 > 59 || field1 * 60 + field2 > 1440;
    }
    return field1 < -59 || field1 > 59 || field2 < -59 || field2 > 59;
}

bool CVcellCore::CheckAngleValue() const
{
    if (field1 != 0 && (field2 < 0 || field3 < 0)) return true;
    if (field2 != 0 && field3 < 0) return true;
    // Nothing is carried here: 60 seconds is out of range, although angle_value would accept and
    // normalise it.
    return field1 < -359 || field1 > 359 || field2 < -59 || field2 > 59 || field3 < -59 || field3 > 59;
}

void CVcellCore::VCELLAdd(const CVcellCore& other)
{
    const auto seconds = [](const CVcellCore& v) {
        const long long s = Magnitude(v.field1) * 3600LL + Magnitude(v.field2) * 60LL + Magnitude(v.field3);
        return v.value < 0.0 ? -s : s;
    };
    // Both operands are read before anything is written, so adding an object to itself works. 1:30
    // plus -0:45 is 5400 - 2700 = 2700, giving 0.75 and fields 0, 45, 0.
    const long long sum = seconds(*this) + seconds(other);
    value = sum / 3600.0;
    SetFields(sum < 0 ? -sum : sum, 0, sum < 0);
}

void CVcellCore::SetTimeValue()
{
    // Built from magnitudes, so the value is never negative; field3 does not count.
    value = (Magnitude(field1) * 60 + Magnitude(field2)) / 60.0;
}

std::string CVcellCore::AngleText() const
{
    int degrees = Magnitude(field1);
    int minutes = Magnitude(field2);
    int seconds = Magnitude(field3);
    // Starting from magnitudes avoids negating a field that already carries the sign. With zero
    // degrees the minus moves to the minutes or seconds, so it still shows.
    if (value < 0.0) {
        if (field1 != 0) {
            degrees = -degrees;
        } else if (field2 != 0) {
            minutes = -minutes;
        } else {
            seconds = -seconds;
        }
    }
    return Format("%4d度%2.2d分%2.2d秒", degrees, minutes, seconds);
}

std::string CVcellTime1::GetStr() const
{
    return Format("%2d時%2.2d分", field1, field2);
}

std::string CVcellTime2::GetStr() const
{
    if (field1 == 24 && field2 == 0) return "--時間--分";
    return Format("%2d時間%2.2d分", field1, field2);
}

std::string CVcellDeltaTime::GetStr() const
{
    return Format("%2d時間%2.2d分", field1, field2);
}

void CVcellDiff::SetValue()
{
    value = (Magnitude(field1) * 60 + Magnitude(field2)) / 3600.0;
    // The sign may sit on either field: -1, 30 gives -90 / 3600 = -0.025.
    if (field1 < 0 || field2 < 0) value = -value;
}

std::string CVcellDiff::GetStr() const
{
    // With zero minutes the seconds must show the minus, whether or not field2 already holds it.
    const int seconds = field1 == 0 && field2 != 0 && value < 0.0 ? -Magnitude(field2) : field2;
    return Format("%2d分%2.2d秒", field1, seconds);
}
