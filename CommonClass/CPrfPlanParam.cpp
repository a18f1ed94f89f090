#include "CPrfPlanParam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "CKivArchiveCore.h"
#include "KivCommon.h"
#include "KivRecordHelpers.h"
#include "KivTolerance.h"

// Floor numbers from this value up mean penthouse floors: 101 is the first one. It is shared by
// all profiles.
int CPrfPlanParam::m_GMax = 100;

namespace {

constexpr double kFloorEps = 1e-5;
// The stored form of a floor at archive version 1: two doubles.
constexpr int kFloorBytes = 16;
// The stored form of a profile at archive version 1: four counts and an empty line list.
constexpr int kProfileBytes = 12;

bool Within(double a, double b, double eps)
{
    return std::fabs(a - b) <= eps;
}

} // namespace

bool CPrfFloor::operator==(const CPrfFloor& other) const
{
    return Within(height, other.height, kFloorEps) && Within(level, other.level, kFloorEps);
}

bool CPrfFloor::IsNearlyEqual(const CPrfFloor& other) const
{
    return fcmpNearly(height - other.height) == 0 && fcmpNearly(level - other.level) == 0;
}

bool CPrfFloor::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CPrfFloor& floor) {
        ar.SerializeClassName("CPrfFloor");
        ar.Serialize(floor.height);
        ar.Serialize(floor.level);
        return true;
    });
}

bool CPrfFloorArray::operator==(const CPrfFloorArray& other) const
{
    return KivPairwiseEqual(*this, other, [](const CPrfFloor& a, const CPrfFloor& b) { return a == b; });
}

bool CPrfFloorArray::IsNearlyEqual(const CPrfFloorArray& other) const
{
    return KivPairwiseEqual(*this, other, [](const CPrfFloor& a, const CPrfFloor& b) { return a.IsNearlyEqual(b); });
}

bool CPrfFloorArray::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CPrfFloorArray");
    return ar.SerializeList(*this, kFloorBytes, [&](CPrfFloor& floor) { return floor.Serialize(ar); });
}

bool CPrfPlanItem::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&](CPrfPlanItem& item) {
        ar.SerializeClassName("CPrfPlanItem");
        ar.Serialize(item.floorCount);
        ar.Serialize(item.basement);
        ar.Serialize(item.above);
        ar.Serialize(item.penthouse);
        return item.floors.Serialize(ar);
    });
}

bool CPrfPlanItem::operator==(const CPrfPlanItem& other) const
{
    return floorCount == other.floorCount && basement == other.basement && above == other.above &&
           penthouse == other.penthouse && floors == other.floors;
}

bool CPrfPlanItem::IsNearlyEqual(const CPrfPlanItem& other) const
{
    return floorCount == other.floorCount && basement == other.basement && above == other.above &&
           penthouse == other.penthouse && floors.IsNearlyEqual(other.floors);
}

int CPrfPlanItem::GetConvFlr(int mode, int n) const
{
    const int b = basement;
    const int a = above;
    const int p = penthouse;
    if (n == 0) {
        return 0;
    }
    if (mode != 0) {
        if (n < 0) {
            return -n > b ? INVALID_LINE : n + b + 1;
        }
        if (n < CPrfPlanParam::m_GMax) {
            return n > a ? INVALID_LINE : b + n;
        }
        return n - CPrfPlanParam::m_GMax > p ? INVALID_LINE : b + a + (n - CPrfPlanParam::m_GMax);
    }
    if (n > b + a) {
        return CPrfPlanParam::m_GMax + (n - b - a);
    }
    if (n > b) {
        return n - b;
    }
    return n - b - 1;
}

double CPrfPlanItem::Level(int line) const
{
    // A line the profile does not hold reads as level 0, so callers cannot tell it from a real
    // level of 0.
    if (line < 0 || static_cast<std::size_t>(line) >= floors.size()) {
        return 0.0;
    }
    return floors[static_cast<std::size_t>(line)].level;
}

bool CPrfPlanItem::SBGetFlrL(int line, double* lower, double* level) const
{
    double low = 0.0;
    double at = 0.0;
    if (line == 0 && !floors.empty()) {
        low = at = floors[0].height;
    } else if (line >= 1 && static_cast<std::size_t>(line) < floors.size()) {
        low = Level(line - 1);
        at = Level(line);
    }
    if (lower != nullptr) {
        *lower = low;
    }
    if (level != nullptr) {
        *level = at;
    }
    // True marks a line below the first storey line; it does not signal a failure.
    return line < 1;
}

void CPrfPlanItem::SetFlrLevel2(double z, int* floor, double* offset) const
{
    const int top = basement + above;
    // The outputs stay untouched here, and also when no line matches further down, so the caller
    // has to set them beforehand, as GetFloorOffset does.
    if (floors.size() <= static_cast<std::size_t>(top)) {
        return;
    }
    // Heights above the top line stay on the last floor above ground with a growing offset;
    // penthouse numbers are not returned. With no basement and levels 0, 4 and 7, a height of 8
    // gives floor 2 and offset 1, 5 gives floor 1 and offset 1, and 2 gives floor 0 and offset 2.
    if (z >= Level(top)) {
        *floor = above;
        *offset = z - Level(top);
        return;
    }
    if (top == 0 || z < Level(1)) {
        if (basement == 0) {
            *floor = 0;
            *offset = z - Level(0);
        } else {
            *floor = -static_cast<int>(basement);
            *offset = z - Level(1);
        }
        return;
    }
    for (int m = 1; m < top; ++m) {
        if (Level(m) <= z && z < Level(m + 1)) {
            *floor = GetConvFlr(0, m);
            *offset = z - Level(m);
            return;
        }
    }
}

// Gives the storeys one common height and rebuilds the levels around the base. It uses floorCount
// as it stands, so the counts must be set first. Base 0.5, storey 3, one basement and a count of 3
// give the levels -2.5, 0.5, 3.5 and 6.5.
void CPrfPlanItem::SBCalcEx(double base, double storey)
{
    const int count = floorCount;
    const int b = std::min<int>(basement, count);
    floors.resize(static_cast<std::size_t>(count) + 1);
    for (int k = 1; k <= count; ++k) {
        floors[static_cast<std::size_t>(k)].height = storey;
    }
    floors[static_cast<std::size_t>(b)].level = base;
    floors[0].height = base;
    // The levels spread from line b, which was just set to the base: downwards here, upwards in
    // the next loop.
    for (int k = b; k >= 1; --k) {
        floors[static_cast<std::size_t>(k - 1)].level =
            floors[static_cast<std::size_t>(k)].level - floors[static_cast<std::size_t>(k)].height;
    }
    for (int k = b + 1; k <= count; ++k) {
        floors[static_cast<std::size_t>(k)].level =
            floors[static_cast<std::size_t>(k - 1)].level + floors[static_cast<std::size_t>(k)].height;
    }
}

int CPrfPlanItem::ClampFloor(int floor) const
{
    // A penthouse number is brought down to the highest floor above ground.
    return std::clamp(floor, -static_cast<int>(basement), static_cast<int>(above));
}

double CPrfPlanItem::FloorLevel(int floor) const
{
    const int line = GetConvFlr(1, floor);
    if (line == INVALID_LINE) {
        return 0.0;
    }
    double level = 0.0;
    SBGetFlrL(line, nullptr, &level);
    return level;
}

std::string CPrfPlanItem::FloorName(int line, bool contour) const
{
    char text[32];
    if (line < basement) {
        std::snprintf(text, sizeof text, contour ? "B%dF" : "B%d", basement - line);
    } else if (line == floorCount) {
        std::snprintf(text, sizeof text, "%s", contour ? "RF" : "R");
    } else {
        std::snprintf(text, sizeof text, contour ? "%d階" : "%d", line - basement + 1);
    }
    return text;
}

namespace {
void CopyName(const std::string& name, char* text, std::size_t size)
{
    if (text == nullptr || size == 0) {
        return;
    }
    // Keeps one byte for the terminator, so a longer name is cut to size - 1 bytes.
    const std::size_t n = std::min(name.size(), size - 1);
    name.copy(text, n);
    text[n] = '\0';
}
} // namespace

void CPrfPlanItem::SetFloorName(char* text, std::size_t size, int line) const
{
    CopyName(FloorName(line, false), text, size);
}

void CPrfPlanItem::SetContourFloorName(char* text, std::size_t size, int line) const
{
    CopyName(FloorName(line, true), text, size);
}

int CPrfPlanItem::Compare(const PRFPLNTag& record, const SFloorsTag* records) const
{
    if (record.floorCount != floorCount || record.basement != basement || record.above != above ||
        record.penthouse != penthouse) {
        return 1;
    }
    // The profile needs its base line as well as floorCount lines. The records must start at this
    // profile's first line, because firstFloor is not applied here.
    if (floors.size() < static_cast<std::size_t>(floorCount) + 1 || records == nullptr) {
        return 1;
    }
    for (int k = 0; k <= floorCount; ++k) {
        const CPrfFloor& floor = floors[static_cast<std::size_t>(k)];
        const double dh = floor.height - static_cast<double>(records[k].height);
        const double dl = floor.level - static_cast<double>(records[k].level);
        // The negated comparisons make a difference that is not a number count as a mismatch.
        if (!(std::fabs(dh) < KIV_EPS_COINCIDE) || !(std::fabs(dl) < KIV_EPS_COINCIDE)) {
            return 1;
        }
    }
    return 0;
}

PRFPLNTag CPrfPlanItem::GetOldParam() const
{
    PRFPLNTag record;
    record.floorCount = floorCount;
    record.basement = basement;
    record.above = above;
    record.penthouse = penthouse;
    // A profile does not know its place in the list; CPrfPlanParam::GetOldParam fills in the start
    // index.
    record.firstFloor = 0;
    return record;
}

CPrfPlanItem* CPrfPlanParam::GetCurProf(int n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= size()) {
        return nullptr;
    }
    return &(*this)[static_cast<std::size_t>(n)];
}

const CPrfPlanItem* CPrfPlanParam::GetCurProf(int n) const
{
    // The non-const overload just looks the element up and changes nothing, so both can share one
    // bounds test.
    return const_cast<CPrfPlanParam*>(this)->GetCurProf(n);
}

int CPrfPlanParam::FlrCnt() const
{
    int count = 0;
    for (const CPrfPlanItem& item : *this) {
        // Counts the lines actually held, base lines included, which can differ from the sum of
        // the floorCount fields.
        count += static_cast<int>(item.floors.size());
    }
    return count;
}

void CPrfPlanParam::SBCalcFL()
{
    for (CPrfPlanItem& item : *this) {
        item.floorCount = static_cast<std::uint16_t>(item.basement + item.above + item.penthouse);
        if (item.floors.empty()) {
            continue;
        }
        // Only the lines the profile holds take part.
        const std::size_t last = std::min<std::size_t>(item.floorCount, item.floors.size() - 1);
        const std::size_t b = std::min<std::size_t>(item.basement, last);
        double below = 0.0;
        for (std::size_t k = 1; k <= b; ++k) {
            below += item.floors[k].height;
        }
        // Starting below the base by the sum of the basement heights makes the last basement line
        // land on the base level. Base 0.2 and basement heights 3 and 4 give the levels -6.8, -3.8
        // and 0.2.
        item.floors[0].level = item.floors[0].height - below;
        for (std::size_t k = 1; k <= last; ++k) {
            item.floors[k].level = item.floors[k - 1].level + item.floors[k].height;
        }
    }
}

void CPrfPlanItem::GetFloorOffset(double z, int* floor, double* offset) const
{
    // A height for which no line qualifies is kept against the base level, so that it stays the level of its
    // floor plus its offset.
    int f = 0;
    double o = z - FloorLevel(0);
    SetFlrLevel2(z, &f, &o);
    *floor = f;
    *offset = o;
}

void CPrfPlanParam::SetZ(int profile, double* z, double* offset, int* floor, double value) const
{
    *z = value;
    const CPrfPlanItem* item = GetCurProf(profile);
    // Without a profile the whole height becomes the offset of floor 0, so level plus offset still
    // gives z.
    if (item == nullptr) {
        *floor = 0;
        *offset = value;
        return;
    }
    item->GetFloorOffset(value, floor, offset);
}

void CPrfPlanParam::SetFlr(int profile, double* z, double* offset, int* floor, int number) const
{
    const CPrfPlanItem* item = GetCurProf(profile);
    if (item == nullptr) {
        // An unknown profile leaves z, offset and floor as they were, unlike in SetZ.
        return;
    }
    // The number is limited to the profile first, then z is rebuilt from the new floor's level and
    // the offset the caller already holds.
    const int clamped = item->ClampFloor(number);
    *floor = clamped;
    *z = item->FloorLevel(clamped) + *offset;
}

// Moves z by the change of the offset, so the floor and its level stay and no profile is needed.
// The offset is overwritten last because the difference needs its old value: z 5 and offset 1 with
// a new offset of 1.5 give z 5.5.
void CPrfPlanParam::SetOff(double* z, double* offset, double value)
{
    *z += value - *offset;
    *offset = value;
}

bool CPrfPlanParam::operator==(const CPrfPlanParam& other) const
{
    return KivPairwiseEqual(*this, other, [](const CPrfPlanItem& a, const CPrfPlanItem& b) { return a == b; });
}

bool CPrfPlanParam::IsNearlyEqual(const CPrfPlanParam& other) const
{
    return KivPairwiseEqual(*this, other,
                         [](const CPrfPlanItem& a, const CPrfPlanItem& b) { return a.IsNearlyEqual(b); });
}

bool CPrfPlanParam::Serialize2(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CPrfPlanParam");
    return ar.SerializeList(*this, kProfileBytes, [&](CPrfPlanItem& item) { return item.Serialize(ar); });
}

bool CPrfPlanParam::Serialize(CKivArchiveCore& ar, int /*unused*/, void* profiles, void* /*unused2*/)
{
    if (profiles == nullptr) {
        return false;
    }
    // The list that is archived is the one passed in, not this object; the pointer must point to a
    // CPrfPlanParam.
    return static_cast<CPrfPlanParam*>(profiles)->Serialize2(ar);
}

bool CPrfPlanParam::FromOldParam(int count, const PRFPLNTag* records, const SFloorsTag* floors, int floorCount)
{
    if (count < 0 || (count > 0 && records == nullptr) || floorCount < 0 || (floorCount > 0 && floors == nullptr)) {
        return false;
    }
    // The profiles are built in a local list and moved in at the end, so a refusal halfway leaves
    // this object unchanged.
    CPrfPlanParam read;
    read.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const PRFPLNTag& record = records[i];
        CPrfPlanItem& item = read[static_cast<std::size_t>(i)];
        item.floorCount = record.floorCount;
        item.basement = record.basement;
        item.above = record.above;
        item.penthouse = record.penthouse;
        const int first = record.firstFloor;
        const int lines = record.floorCount + 1;
        // A profile takes floorCount + 1 lines from its start index: start 6 with a count of 5
        // needs at least 12 floor records.
        if (first + lines > floorCount) {
            return false;
        }
        item.floors.reserve(static_cast<std::size_t>(lines));
        for (int k = 0; k < lines; ++k) {
            const SFloorsTag& floor = floors[first + k];
            item.floors.emplace_back(static_cast<double>(floor.height), static_cast<double>(floor.level));
        }
    }
    *this = std::move(read);
    return true;
}

void CPrfPlanParam::GetOldParam(int& count, int& floorCount, std::vector<PRFPLNTag>& records,
                                std::vector<SFloorsTag>& floors) const
{
    records.clear();
    floors.clear();
    count = static_cast<int>(size());
    floorCount = 0;
    if (empty()) {
        return;
    }
    floorCount = FlrCnt();
    records.reserve(size());
    floors.reserve(static_cast<std::size_t>(floorCount));
    int before = 0;
    for (const CPrfPlanItem& item : *this) {
        PRFPLNTag record = item.GetOldParam();
        // The start index is the number of lines written by the profiles before: two profiles with
        // 6 and 4 lines start at 0 and 6.
        record.firstFloor = static_cast<std::uint16_t>(before);
        records.push_back(record);
        for (const CPrfFloor& floor : item.floors) {
            floors.push_back(SFloorsTag{static_cast<float>(floor.height), static_cast<float>(floor.level)});
        }
        before += static_cast<int>(item.floors.size());
    }
}
