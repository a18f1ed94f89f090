/*
 * Holds measurement points and their lists: compares them, converts them to and from flat records
 * and archives, updates their shadow times and searches them. A file block comes in through
 * ReadCPntData, which has each point read a flat record and copy it into its members. SSChkpntTime
 * leaves its last result in shadowTime, and SearchMaxTimeCpnt later sets that value against the
 * time permitted in the point's zone. A negative number marks a point as dropped, which DoRenumber
 * acts on.
 */
#include "CKivCpntParam.h"

#include <cmath>
#include <utility>

#include "CKivArchiveCore.h"
#include "CKivBaseParam.h"
#include "CKivFileIO.h"
#include "KivCommon.h"
#include "KivRecordHelpers.h"
#include "KivRecordIO.h"

namespace {
// The stored form of a point at archive version 1: 44 bytes of values, the wall distance, the sky-factor data
// (its number, at least a ratio and six ints and flags of its block, two empty lists and an empty angle list)
// and the position.
constexpr int kPointBytes = 44 + 8 + 4 + 8 + 12 + 3 + 8 + 4 + 24;

constexpr double kMsPerHour = 3.6e6;
// No point counts that stays more than a day within its permitted time.
constexpr double kLeastExcess = -86400000.0;
// A point on a measurement line still counts as within it when rounding puts its distance slightly
// above the line's.
constexpr double kLineTolerance = 1e-5;
} // namespace

// Assigning a fresh object also resets the sky-factor data and the wall distance. The number
// becomes -1, so a reset point counts as dropped for DoRenumber.
void CKivCpntTable::Init()
{
    *this = CKivCpntTable();
}

void CKivCpntTable::InsertPoint(int /*index*/, CKivCoord3D /*point*/) {}

// The height is kept on purpose of the interface: SearchMaxTimeCpnt compares z exactly with the
// zone's height, so a move in plan does not take the point off its measuring plane.
void CKivCpntTable::MovePoint(int /*index*/, CKivCoord3D point)
{
    position.x = point.x;
    position.y = point.y;
}

void CKivCpntTable::SwapCoord(int /*i*/, int /*j*/) {}

void CKivCpntTable::Append(CKivCoord3D /*point*/) {}

void CKivCpntTable::DeletePoint(int /*index*/) {}

CKivCoord3D CKivCpntTable::GetCoord3D(int /*index*/) const
{
    return position;
}

int CKivCpntTable::GetSize() const
{
    return 1;
}

bool CKivCpntTable::IsClosed() const
{
    return false;
}

void CKivCpntTable::Clear()
{
    Init();
}

void CKivCpntTable::MoveBlock(CKivCoord2D /*target*/, CKivCoord3D /*base*/) {}

namespace {
bool SameIntegers(const CKivCpntTable& a, const CKivCpntTable& b)
{
    return a.shadowTime == b.shadowTime && a.auxValue == b.auxValue && a.number == b.number &&
           a.blockNo == b.blockNo && a.wallNo == b.wallNo && a.secondTime == b.secondTime &&
           a.firstTime == b.firstTime && a.changeMarker == b.changeMarker && a.flags == b.flags;
}
} // namespace

bool CKivCpntTable::operator==(const CKivCpntTable& other) const
{
    return position == other.position && SameIntegers(*this, other) && value1 == other.value1 &&
           value2 == other.value2 && sphere == other.sphere;
}

bool CKivCpntTable::IsNearlyEqual(const CKivCpntTable& other) const
{
    // Tolerance is granted only to the position and the two values; the sky-factor data must pass
    // the same == as in the strict test.
    return position.IsNearlyEqual(other.position) && SameIntegers(*this, other) &&
           fcmpNearly(value1 - other.value1) == 0 && fcmpNearly(value2 - other.value2) == 0 && sphere == other.sphere;
}

void CKivCpntTable::SetCalcSphere(bool on)
{
    if (on) {
        flags |= FLAG_CALC_SPHERE;
    } else {
        flags &= ~FLAG_CALC_SPHERE;
    }
}

// The record holds floats, so coordinates lose digits: near 10000 neighbouring floats lie about
// 0.001 apart, and 10000.0003 comes back as 10000. The sky-factor data and the wall distance have
// no place in the record.
_CPntItem CKivCpntTable::GetOldParam() const
{
    _CPntItem record;
    record.x = static_cast<float>(position.x);
    record.y = static_cast<float>(position.y);
    record.z = static_cast<float>(position.z);
    record.shadowTime = shadowTime;
    record.auxValue = auxValue;
    record.number = number;
    record.blockNo = blockNo;
    record.wallNo = wallNo;
    record.secondTime = secondTime;
    record.firstTime = firstTime;
    record.changeMarker = changeMarker;
    record.value1 = value1;
    record.value2 = value2;
    record.flags = flags;
    return record;
}

// The sky-factor data and the wall distance are not in the record and keep their present values,
// which are the defaults when the point is new.
void CKivCpntTable::SetOldParam(const _CPntItem& record)
{
    position = CKivCoord3D(record.x, record.y, record.z);
    shadowTime = record.shadowTime;
    auxValue = record.auxValue;
    number = record.number;
    blockNo = record.blockNo;
    wallNo = record.wallNo;
    secondTime = record.secondTime;
    firstTime = record.firstTime;
    changeMarker = record.changeMarker;
    value1 = record.value1;
    value2 = record.value2;
    flags = record.flags;
}

// The short record ends at the number; block, wall, both times, marker, values and flags stay as
// they were.
void CKivCpntTable::SetOldParam(const ChekPointDataTag& record)
{
    position = CKivCoord3D(record.x, record.y, record.z);
    shadowTime = record.shadowTime;
    auxValue = record.auxValue;
    number = record.number;
}

bool CKivCpntTable::Load(CKivFileIO& file, int& remaining)
{
    _CPntItem record;
    if (!file.LoadValue(record, &remaining)) {
        return false;
    }
    SetOldParam(record);
    return true;
}

bool CKivCpntTable::Save(CKivFileIO& file) const
{
    return file.SaveValue(GetOldParam());
}

bool CKivCpntTable::Serialize(CKivArchiveCore& ar)
{
    // The lambda works on the point it is handed, not on this one, in keeping with the rule that a
    // failed read changes nothing. The order of the calls is the stored format.
    return KivSerializeRecord(ar, *this, [&](CKivCpntTable& point) {
        ar.SerializeClassName("CKivCpntTable");
        ar.Serialize(point.shadowTime);
        ar.Serialize(point.auxValue);
        ar.Serialize(point.number);
        ar.Serialize(point.blockNo);
        ar.Serialize(point.wallNo);
        ar.Serialize(point.secondTime);
        ar.Serialize(point.firstTime);
        ar.Serialize(point.changeMarker);
        ar.Serialize(point.value1);
        ar.Serialize(point.value2);
        ar.Serialize(point.flags);
        ar.Serialize(point.wallDistance);
        return point.sphere.Serialize(ar) && point.position.Serialize(ar);
    });
}

bool CKivCpntParam::operator==(const CKivCpntParam& other) const
{
    return KivPairwiseEqual(*this, other, [](const auto& a, const auto& b) { return a == b; });
}

bool CKivCpntParam::IsNearlyEqual(const CKivCpntParam& other) const
{
    return KivPairwiseEqual(*this, other, [](const auto& a, const auto& b) { return a.IsNearlyEqual(b); });
}

bool CKivCpntParam::Serialize(CKivArchiveCore& ar, int /*unused*/, void* /*unused2*/, void* /*unused3*/)
{
    return ar.SerializeList(*this, kPointBytes, [&](CKivCpntTable& point) { return point.Serialize(ar); });
}

bool CKivCpntParam::Serialize2(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CKivCpntParam");
    return Serialize(ar);
}

bool CKivCpntParam::WriteCPntData(CKivFileIO& file, void* /*unused*/) const
{
    return file.SaveList(*this, [&](const CKivCpntTable& point) { return point.Save(file); });
}

int CKivCpntParam::ReadCPntData(CKivFileIO& file, int length, void* list)
{
    if (list == nullptr || length < 4) {
        return 0;
    }
    auto& points = *static_cast<CKivCpntParam*>(list);
    // The length includes the count itself. For two points it is 4 + 2 * 58 = 120, which leaves
    // 116 for the records.
    int remaining = length - 4;
    int count = 0;
    if (!file.Read(&count, sizeof count)) {
        return 0;
    }
    // An empty list is accepted without checking that the length is used up; any bytes after the
    // count are left unread.
    if (count <= 0) {
        points.clear();
        return 1;
    }
    // Dividing avoids the overflow that count * 58 could run into, and an oversized count is
    // turned down before memory is requested for it.
    if (count > remaining / CKivCpntTable::RECORD_SIZE) {
        return 0;
    }
    // Points are gathered in a separate list, so that a failure halfway leaves the caller's list
    // untouched.
    CKivCpntParam read;
    read.resize(static_cast<std::size_t>(count));
    for (CKivCpntTable& point : read) {
        if (!point.Load(file, remaining)) {
            return 0;
        }
    }
    if (remaining != 0) {
        return 0;
    }
    points = std::move(read);
    return -1;
}

// Compacts in place with a read index and a write index; the list keeps its size and the numbers
// are not rewritten. With numbers 5, -1, 7 and keep = 2, the third point moves to index 1, entry 2
// is reset and the result is 1; keep = 1 would give -1.
int CKivCpntParam::DoRenumber(int keep)
{
    int kept = -1;
    std::size_t next = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i].number < 0) {
            continue;
        }
        if (static_cast<int>(i) == keep) {
            kept = static_cast<int>(next);
        }
        // A point already in its place is skipped, since moving an object onto itself could lose
        // its contents.
        if (next != i) {
            (*this)[next] = std::move((*this)[i]);
        }
        ++next;
    }
    // The tail holds dropped and moved-from points; resetting them gives them number -1, so a
    // second run drops them again.
    for (std::size_t i = next; i < size(); ++i) {
        (*this)[i].Clear();
    }
    return kept;
}

CSelectList CKivCpntParam::GetCalcMarkSize() const
{
    CSelectList marked;
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i].IsCalcSphere()) {
            marked.push_back(static_cast<int>(i));
        }
    }
    return marked;
}

// Passing -1 counts the points that have no block yet, as that is the default block number.
int CKivCpntParam::GetCpntSize(int block) const
{
    int count = 0;
    for (const CKivCpntTable& point : *this) {
        if (point.blockNo == block) {
            ++count;
        }
    }
    return count;
}

bool CKivCpntTable::SSChkpntTime(CKivBaseParam& base)
{
    CKivShadowTimeCalculator* calculator = base.shadowTime;
    if (calculator == nullptr) {
        return false;
    }
    calculator->Prepare(base);
    const std::int32_t oldFirst = firstTime;
    calculator->CalcFirst(*this);
    // Both calculations deliver their result in shadowTime, so the first must be saved before
    // CalcSecond replaces it. Afterwards shadowTime equals secondTime.
    firstTime = shadowTime;
    const std::int32_t oldMarker = changeMarker;
    changeMarker = -1;
    calculator->CalcSecond(*this);
    const std::int32_t oldSecond = secondTime;
    secondTime = shadowTime;
    // A pending marker alone gives true, even with both times unchanged. Since the marker is now
    // -1, an immediate repeat gives true only if a time differs.
    return firstTime != oldFirst || secondTime != oldSecond || oldMarker != -1;
}

int CKivCpntParam::SearchMaxTimeCpnt(CKivBaseParam& base) const
{
    int best = -1;
    double bestExcess = kLeastExcess;
    for (std::size_t i = 0; i < size(); ++i) {
        const CKivCpntTable& point = (*this)[i];
        const CKivCoord2D plan(point.position.x, point.position.y);
        int regulated = 0;
        const int zone = base.regulations.check_regulate(base.mainSite, plan, &regulated);
        // Without zones the site's own answer (0) names no zone to read.
        if (regulated == 0 || zone < 0 || static_cast<std::size_t>(zone) >= base.regulations.size()) {
            continue;
        }
        const CRglTable& table = base.regulations[static_cast<std::size_t>(zone)].table;
        const double distance = base.measureSite.CalcSiteDistance3(plan);
        if (point.position.z != table.height || point.shadowTime <= 0) {
            continue;
        }
        double permittedHours = 0.0;
        // The first line is tested first, so a point within both gets the first time. With line
        // distances 5 and 10, a point at 5 gets the first time, one at 7 the second, and one at 12
        // is passed over.
        if (distance - base.lineDistance1 <= kLineTolerance) {
            permittedHours = table.regTime1.value;
        } else if (distance - base.lineDistance2 <= kLineTolerance) {
            permittedHours = table.regTime2.value;
        } else {
            continue;
        }
        // In doubles, so that no permitted time read from a file can overflow the difference.
        const double excess = static_cast<double>(point.shadowTime) - std::trunc(permittedHours * kMsPerHour);
        // An excess may be negative, so a result other than -1 does not by itself mean the limit
        // is broken: 4 permitted hours are 14,400,000 ms, and a shadow time of 12,000,000 gives
        // -2,400,000, which can still be the largest. The strict comparison keeps the earlier of
        // equal points.
        if (excess > bestExcess) {
            best = static_cast<int>(i);
            bestExcess = excess;
        }
    }
    return best;
}
