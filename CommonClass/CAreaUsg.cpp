/*
 * Holds the planning conditions of use zones and derives from them the ratios, heights, slopes and
 * distances that the calculations use. Most of those rules go through GetUsageCode, which maps the
 * old and the current zone codes to one set of groups. The zone list feeds the site: capacities
 * come from the site's road width, and the site's ratios then come from the zones' areas and
 * capacities, so areas must be right first and capacities second. The rest compares zones, stores
 * them through the archive, and converts them to and from flat arrays.
 */
#include "CAreaUsg.h"

#include <array>

#include "CAreaRgl.h"
#include "CKivArchiveCore.h"
#include "CKivHSite.h"
#include "KivRecordIO.h"
#include "KivCommon.h"
#include "KivFormat.h"
#include "KivTolerance.h"

namespace {

// Bytes of the smallest stored zone: the polygon's count and five doubles, and the table's 34 bytes.
constexpr int kZoneBytes = 4 + 40 + 34;

// Both ends of the range count. An old-classification zone fails whatever its code, because the
// same number means another zone there.
bool IsCurrentCode(const CUsgTable& t, int low, int high)
{
    return t.isNewUsg != 0 && t.zoneCode >= low && t.zoneCode <= high;
}

// The north slant line's group of a current-classification code: 1 the low-rise residential codes, 2 the
// mid-to-high-rise residential codes 4 and 5, 0 any other code.
int NorthGroup(const CUsgTable& t)
{
    // Old codes have no group, so the north height and slope are both 0 for them.
    if (t.isNewUsg == 0) return 0;
    switch (t.zoneCode) {
    case 0: case 1: case 2: case 3: case 15: case 16: return 1;
    case 4: case 5: return 2;
    default: return 0;
    }
}

// The float members in their stored order.
template <class Table>
auto FloatMembers(Table& t)
{
    // The array holds pointers into t, so it must not outlive the table. A float left out here
    // would also drop out of both equality tests.
    return std::to_array({&t.designatedCapacity, &t.capacity, &t.coverage, &t.roadWidthFactor, &t.roadSlope,
                          &t.rinchiSlope, &t.rinchiHeight});
}

// The integer members equal and each pair of float members passing the test.
template <class Test>
bool SameTables(const CUsgTable& a, const CUsgTable& b, Test close)
{
    if (a.zoneCode != b.zoneCode || a.isNewUsg != b.isNewUsg || a.useParam1 != b.useParam1 ||
        a.useParam2 != b.useParam2)
        return false;
    const auto own = FloatMembers(a);
    const auto theirs = FloatMembers(b);
    // The test receives a signed difference, so it has to accept small values on either side of
    // zero.
    for (std::size_t i = 0; i < own.size(); ++i)
        if (!close(static_cast<double>(*own[i]) - static_cast<double>(*theirs[i]))) return false;
    return true;
}

} // namespace

// Any nonzero classification selects the second list. The result points into the table's own
// vector and goes stale when that list is changed.
const CUsgDefaultItem* CUsgDefaultTable::Find(int isNewUsg, int zoneCode) const
{
    const std::vector<CUsgDefaultItem>& list = items[isNewUsg != 0 ? 1 : 0];
    // The negative check must come before the cast, which would turn -1 into a huge index.
    if (zoneCode < 0 || static_cast<std::size_t>(zoneCode) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(zoneCode)];
}

// With a designated ratio of 2.0 and a factor of 0.4, a 4 m road gives 1.6, while a 6 m road gives
// 2.4 and so leaves 2.0. A width of 0 or less, or of 12 and more, sets no limit. A factor of 0
// with a road below 12 m gives a capacity of 0.
void CUsgTable::calc_usage_capacity(double roadWidth)
{
    if (0.0 < roadWidth && roadWidth < 12.0) {
        const double limited = static_cast<double>(roadWidthFactor) * roadWidth;
        capacity = static_cast<float>(designatedCapacity < limited ? static_cast<double>(designatedCapacity) : limited);
    } else {
        capacity = designatedCapacity;
    }
}

int CUsgTable::check_usage_data(double roadWidth)
{
    int flags = coverage < 0.01f ? 1 : 0;
    // Without a designated ratio there is nothing to derive a capacity from, so the method leaves
    // before the fill.
    if (designatedCapacity < 0.01f) return flags | 2;
    // Only a missing capacity is filled. One already present stays even if the road width has
    // changed since; calc_usage_capacity is what refreshes it.
    if (capacity < 0.01f) calc_usage_capacity(roadWidth);
    return flags;
}

// A higher result stands for a more residential group, and callers compare results by size. Old
// code 3 and current codes 6 to 8 all give 3, for example.
int CUsgTable::GetUsageCode() const
{
    const int code = zoneCode;
    if (isNewUsg == 0) {
        // The low bit separates the two lowest codes: 0 gives 5 and 1 gives 6. The tests below
        // rely on running in ascending order.
        if (code <= 1) return (code & 1) + 5;
        if (code == 2) return 4;
        if (code == 3) return 3;
        if (code <= 5) return 2;
        if (code <= 8) return 1;
        return 0;
    }
    switch (code) {
    case 0: case 2: case 15: return 5;
    case 1: case 3: case 16: return 6;
    case 4: case 5: return 4;
    case 6: case 7: case 8: return 3;
    case 9: case 10: return 2;
    case 11: case 12: case 13: return 1;
    case 14: return 0;
    // A code outside 0 to 16 comes back unchanged, so the result can be negative or above 6.
    // Callers must allow for that.
    default: return code;
    }
}

// Works for both classifications, since it looks only at the group.
double CUsgTable::GetAbsHeight() const
{
    switch (GetUsageCode()) {
    case 6: return 12.0;
    case 5: return 10.0;
    default: return 0.0;
    }
}

double CUsgTable::GetRoadSlope(int alternative) const
{
    if (alternative == 0) return roadSlope;
    // The alternative slope ignores the stored roadSlope: 1.5 for current codes 4 to 8, and 0 for
    // any other zone.
    return IsCurrentCode(*this, 4, 8) ? 1.5 : 0.0;
}

double CUsgTable::GetRoadSlope1() const
{
    return roadSlope;
}

double CUsgTable::GetRoadSlope2() const
{
    return GetRoadSlope(1);
}

double CUsgTable::GetRinchiHeight() const
{
    // The stored height is kept for an old-classification zone but reported as 0; GetRinchiSlope
    // does the same with the slope.
    return IsCurrentCode(*this, 0, 16) ? rinchiHeight : 0.0;
}

double CUsgTable::GetRinchiSlope() const
{
    return IsCurrentCode(*this, 0, 16) ? rinchiSlope : 0.0;
}

double CUsgTable::GetNorthHeight() const
{
    switch (NorthGroup(*this)) {
    case 1: return 5.0;
    case 2: return 10.0;
    default: return 0.0;
    }
}

double CUsgTable::GetNorthSlope(const CAreaRglArray& regulations) const
{
    switch (NorthGroup(*this)) {
    case 1: return 1.25;
    // One regulated zone anywhere in the list is enough to drop the slope for codes 4 and 5.
    // GetNorthHeight still returns 10 then, so a caller must look at the slope too.
    case 2: return regulations.IsRglSet() ? 0.0 : 1.25;
    default: return 0.0;
    }
}

int CUsgTable::Get56_4Mode() const
{
    const int usage = GetUsageCode();
    // In effect current codes 4 to 8. Old codes that share groups 3 and 4 give 0.
    return isNewUsg != 0 && (usage == 3 || usage == 4) ? 1 : 0;
}

std::string CUsgTable::GetUsgName(const CUsgDefaultTable& defaults) const
{
    const CUsgDefaultItem* item = defaults.Find(isNewUsg, zoneCode);
    return item != nullptr ? item->name : std::string();
}

// A result of 0 can mean a missing record or a record whose own code is 0.
int CUsgTable::GetAdxCode(const CUsgDefaultTable& defaults) const
{
    const CUsgDefaultItem* item = defaults.Find(isNewUsg, zoneCode);
    return item != nullptr ? item->adxCode : 0;
}

// Because floats match within a tolerance, two tables that each equal a third need not equal one
// another.
bool CUsgTable::operator==(const CUsgTable& other) const
{
    return SameTables(*this, other, KivIsCoincident);
}

bool CUsgTable::IsNearlyEqual(const CUsgTable& other) const
{
    return SameTables(*this, other, [](double d) { return fcmpNearly(d) == 0; });
}

void CUsgTable::CompareData(const char* label, const CUsgTable& other, std::vector<std::string>& lines) const
{
    // Passing a null pointer to %s is undefined, so it becomes an empty label.
    if (label == nullptr) label = "";
    const auto integer = [&](int own, int theirs) {
        if (own != theirs) lines.push_back(KivFormat("%s, 高さ, %d, %d", label, own, theirs));
    };
    const auto real = [&](float own, float theirs) {
        // This comparison is exact, so a line can appear for two tables that operator== calls
        // equal.
        if (own != theirs)
            lines.push_back(KivFormat("%s, 高さ, %f, %f", label, static_cast<double>(own), static_cast<double>(theirs)));
    };
    integer(zoneCode, other.zoneCode);
    integer(isNewUsg, other.isNewUsg);
    real(designatedCapacity, other.designatedCapacity);
    real(capacity, other.capacity);
    real(coverage, other.coverage);
    integer(useParam1, other.useParam1);
    integer(useParam2, other.useParam2);
    real(roadWidthFactor, other.roadWidthFactor);
    real(roadSlope, other.roadSlope);
    real(rinchiSlope, other.rinchiSlope);
    real(rinchiHeight, other.rinchiHeight);
}

bool CUsgTable::Serialize(CKivArchiveCore& ar)
{
    // The order and widths below are the stored format: 2 bytes of codes, 12 of ratios, 4 of
    // carried values and 16 of floats make the 34 bytes counted in kZoneBytes. A change here must
    // be matched there.
    return KivSerializeRecord(ar, *this, [&ar](CUsgTable& t) {
        ar.SerializeClassName("CUsgTable");
        char code = static_cast<char>(t.zoneCode);
        char kind = static_cast<char>(t.isNewUsg);
        ar.Serialize(code);
        ar.Serialize(kind);
        // The codes travel through local variables, so they are copied back for a read to reach
        // the record. On a write they return unchanged.
        t.zoneCode = static_cast<signed char>(code);
        t.isNewUsg = static_cast<signed char>(kind);
        ar.Serialize(t.designatedCapacity);
        ar.Serialize(t.capacity);
        ar.Serialize(t.coverage);
        ar.Serialize(t.useParam1);
        ar.Serialize(t.useParam2);
        ar.Serialize(t.roadWidthFactor);
        ar.Serialize(t.roadSlope);
        ar.Serialize(t.rinchiSlope);
        ar.Serialize(t.rinchiHeight);
        return ar.GetError() == 0;
    });
}

// Area and extents are copied, not worked out from the vertices, so they are only as current as
// the site's own.
CAreaUsg::CAreaUsg(const CKivHSite& site)
{
    for (const CKivSiteTable& edge : site) emplace_back(edge.x, edge.y);
    area = site.area;
    minX = site.minX;
    maxX = site.maxX;
    minY = site.minY;
    maxY = site.maxY;
}

bool CAreaUsg::operator==(const CAreaUsg& other) const
{
    return CKivArea<CKivCoord2D>::operator==(other) && table == other.table;
}

bool CAreaUsg::IsNearlyEqual(const CAreaUsg& other) const
{
    return CKivArea<CKivCoord2D>::IsNearlyEqual(other) && table.IsNearlyEqual(other.table);
}

void CAreaUsg::CompareData(const char* label, const CAreaUsg& other, std::vector<std::string>& lines) const
{
    // The base class must be named: a plain CompareData call would find this same method and
    // recurse without end.
    CKivAreaCoord2D::CompareData(label, other, lines);
    table.CompareData(label, other.table, lines);
}

bool CAreaUsg::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CAreaUsg& zone) {
        ar.SerializeClassName("CAreaUsg");
        // The polygon comes before the table in the stored form, and a failure in the polygon
        // skips the table.
        if (!zone.CKivArea<CKivCoord2D>::Serialize(ar) || !zone.table.Serialize(ar)) return false;
        return ar.GetError() == 0;
    });
}

unsigned short CAreaUsg::GetOldUsg() const
{
    // Code 14 of the current classification gives 14 + 256 = 270. The unsigned casts keep a
    // negative code from spreading its sign bits into the high byte.
    return static_cast<unsigned short>(static_cast<unsigned char>(table.zoneCode) |
                                       (static_cast<unsigned char>(table.isNewUsg) << 8));
}

float CAreaUsg::GetOldCap() const
{
    // This is the ratio before the road-width limit; GetOldInf carries the limited one.
    return table.designatedCapacity;
}

SITECELL CAreaUsg::GetOldInf() const
{
    SITECELL cell;
    cell.floorAreaRatio = table.capacity;
    cell.coverageRatio = table.coverage;
    // The area is narrowed from double to float, so a round trip through the flat form can change
    // it slightly.
    cell.area = static_cast<float>(area);
    return cell;
}

SITEPARM CAreaUsg::GetOldParm() const
{
    SITEPARM parm;
    parm.useParam1 = table.useParam1;
    parm.useParam2 = table.useParam2;
    parm.roadWidthFactor = table.roadWidthFactor;
    parm.roadSlope = table.roadSlope;
    parm.rinchiSlope = table.rinchiSlope;
    parm.rinchiHeight = table.rinchiHeight;
    return parm;
}

double CKivSiteTable::GetBldDistance(const CAreaUsg& zone) const
{
    // Groups below 3 cover current codes 9 to 14 and old codes from 4 up; they take the second
    // setback, the others the first.
    return zone.table.GetUsageCode() < 3 ? sphere.effectiveSetback2 : sphere.effectiveSetback1;
}

double CKivSiteTable::GetRinchiAdoptiveDistance(const CAreaUsg& zone) const
{
    const double d = GetBldDistance(zone);
    // With a relaxation width of 4, no setback gives 2, while a setback of 1 gives 4 + 1 = 5. The
    // halving applies only when the setback is practically zero.
    if (KivIsCoincident(d)) return static_cast<double>(relaxWidth1 * 0.5f);
    return relaxWidth1 + d;
}

bool CAreaUsgArray::default_usage_data(const CKivHSite& site, const CUsgDefaultTable& defaults)
{
    // The old zones go first, so they are lost even when the site has no points.
    clear();
    if (site.empty()) return false;
    CAreaUsg zone(site);
    // Both ratios start at the site's value with no road limit applied; UsageCapacity does that
    // later.
    zone.table.capacity = site.floorAreaRatio;
    zone.table.designatedCapacity = site.floorAreaRatio;
    zone.table.coverage = site.coverageRatio;
    // Without a default record the factor, slopes and height stay 0, and the zone is still added.
    if (const CUsgDefaultItem* item = defaults.Find(zone.table.isNewUsg, zone.table.zoneCode)) {
        zone.table.useParam1 = item->value;
        zone.table.roadWidthFactor = static_cast<float>(item->roadWidthFactor);
        zone.table.roadSlope = static_cast<float>(item->roadSlope);
        zone.table.rinchiSlope = static_cast<float>(item->rinchiSlope);
        zone.table.rinchiHeight = static_cast<float>(item->rinchiHeight);
    }
    push_back(zone);
    return true;
}

// Zones of 100 at 2.0 and 300 at 4.0 give (200 + 1200) / 400 = 3.5. It reads the stored areas and
// limited capacities, so both must be up to date before the call.
void CAreaUsgArray::CalcSitedata(CKivHSite& site) const
{
    double total = 0.0;
    double capacity = 0.0;
    double coverage = 0.0;
    for (const CAreaUsg& zone : *this) {
        total += zone.area;
        capacity += zone.area * zone.table.capacity;
        coverage += zone.area * zone.table.coverage;
    }
    // An empty list or zones without area would divide by zero; the site keeps its earlier ratios.
    if (total == 0.0) return;
    site.floorAreaRatio = static_cast<float>(capacity / total);
    site.coverageRatio = static_cast<float>(coverage / total);
}

void CAreaUsgArray::UsageCapacity(const CKivHSite& site)
{
    for (CAreaUsg& zone : *this) zone.table.calc_usage_capacity(site.floorAreaRoadWidth);
}

// Not const, because the check may fill in a zone's missing capacity.
int CAreaUsgArray::CheckUsageData(const CKivHSite& site, int index)
{
    if (empty()) return 0;
    if (index >= 0 && index < GetSize())
        return (*this)[static_cast<std::size_t>(index)].table.check_usage_data(site.floorAreaRoadWidth);
    int flags = 0;
    // Flags are merged: one zone without coverage and another without a designated ratio give 3,
    // with no hint of which zone lacks what.
    for (CAreaUsg& zone : *this) flags |= zone.table.check_usage_data(site.floorAreaRoadWidth);
    return flags;
}

int CAreaUsgArray::check_usage(const CKivHSite& site, const CKivCoord2D& p, int* usage) const
{
    int code = 0;
    int result = -1;
    if (empty()) {
        result = site.InArea(p, 1e-5, 1e-5) != 0 ? 0 : -1;
    } else if (size() == 1) {
        // A single zone is taken without testing p, so a point outside the site also gets index 0.
        result = 0;
        code = front().table.GetUsageCode();
    } else {
        int candidate = -1;
        int candidateCode = 0;
        // The loop stops at the first zone strictly holding p, and that zone wins over a boundary
        // candidate found earlier.
        for (std::size_t i = 0; i < size() && result < 0; ++i) {
            const CAreaUsg& zone = (*this)[i];
            const int where = zone.InArea(p, 1e-5, 1e-5);
            if (where == 1) {
                result = static_cast<int>(i);
                code = zone.table.GetUsageCode();
            } else if (where == -1 && (candidate < 0 || zone.table.GetUsageCode() > candidateCode)) {
                candidate = static_cast<int>(i);
                candidateCode = zone.table.GetUsageCode();
            }
        }
        if (result < 0) {
            result = candidate;
            // An unlisted zone code can give a negative usage, which is reported as 0.
            code = candidate >= 0 && candidateCode >= 0 ? candidateCode : 0;
        }
    }
    if (usage != nullptr) *usage = code;
    return result;
}

void CAreaUsgArray::ResetSitearea(CKivHSite& site)
{
    if (site.empty()) return;
    // The order matters: areas are the weights of the site's ratios, and capacities must carry the
    // road limit before CalcSitedata averages them.
    for (CAreaUsg& zone : *this) zone.SetArea();
    site.SetArea();
    UsageCapacity(site);
    CalcSitedata(site);
}

void CAreaUsgArray::Separate_site_data(CKivHSite& site)
{
    double total = 0.0;
    for (const CAreaUsg& zone : *this) total += zone.area;
    // The site's polygon plays no part here. With no zones the area becomes 0 and the ratios stay
    // as they were.
    site.area = total;
    UsageCapacity(site);
    CalcSitedata(site);
}

// Uses the capacity after the road limit, so UsageCapacity has to run first if the road width
// changed.
double CAreaUsgArray::CalKenpeiArea() const
{
    double sum = 0.0;
    for (const CAreaUsg& zone : *this) sum += zone.area * zone.table.capacity;
    return sum;
}

double CAreaUsgArray::CalKentikuArea() const
{
    double sum = 0.0;
    for (const CAreaUsg& zone : *this) sum += zone.area * zone.table.coverage;
    return sum;
}

// In group 2 a ratio of 5 passes the limit 4, stops at 6 and gives 25. An index outside the list
// gives 0.
double CAreaUsgArray::get_darealen(int index, double ratio) const
{
    if (index < 0 || index >= GetSize()) return 0.0;
    struct Step {
        double limit;
        double distance;
    };
    static const std::vector<Step> commercial = {{4, 20}, {6, 25}, {8, 30}, {10, 35}, {11, 40}, {12, 45}};
    static const std::vector<Step> unzoned = {{2, 20}, {3, 25}};
    static const std::vector<Step> others = {{2, 20}, {3, 25}, {4, 30}};
    const int usage = (*this)[static_cast<std::size_t>(index)].table.GetUsageCode();
    // Group 1 has no table of its own and shares the last one with groups 3 and up.
    const std::vector<Step>& steps = usage == 2 ? commercial : usage == 0 ? unzoned : others;
    // The limits must stay in ascending order, as the first match wins. The small margin keeps a
    // ratio that rounding pushed just above a limit in that limit's step.
    for (const Step& step : steps)
        if (ratio <= step.limit + 1e-5) return step.distance;
    // Beyond the last limit one more 5 is added: 50 for group 2, 30 for group 0 and 35 for the
    // rest.
    return steps.back().distance + 5.0;
}

// One old-classification zone makes the whole list count as old; an empty list does not.
bool CAreaUsgArray::IsOldUsg() const
{
    for (const CAreaUsg& zone : *this)
        if (zone.table.isNewUsg == 0) return true;
    return false;
}

bool CAreaUsgArray::operator==(const CAreaUsgArray& other) const
{
    return KivSameElements(*this, other, [](const CAreaUsg& a, const CAreaUsg& b) { return a == b; });
}

bool CAreaUsgArray::IsNearlyEqual(const CAreaUsgArray& other) const
{
    return KivSameElements(*this, other, [](const CAreaUsg& a, const CAreaUsg& b) { return a.IsNearlyEqual(b); });
}

void CAreaUsgArray::CompareData(const CAreaUsgArray& other, std::vector<std::string>& lines) const
{
    if (size() != other.size()) lines.push_back(KivFormat("用途地域, 辺数, %d, %d", GetSize(), other.GetSize()));
    // Only pairs present in both lists are compared; surplus zones show up solely through the
    // count line.
    for (std::size_t i = 0; i < size() && i < other.size(); ++i)
        (*this)[i].CompareData(KivFormat("用途地域, %d", static_cast<int>(i)).c_str(), other[i], lines);
}

bool CAreaUsgArray::Serialize(CKivArchiveCore& ar, int /*unused*/, void* list, void* /*unusedToo*/)
{
    // The cast trusts the caller: list must have been made from a CAreaUsgArray pointer, as a void
    // pointer carries no type to check.
    return list != nullptr && static_cast<CAreaUsgArray*>(list)->Serialize2(ar);
}

bool CAreaUsgArray::Serialize2(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CAreaUsgArray");
    // The size passed is 4 + 40 + 34 = 78 bytes, a zone with no points and without its class
    // names.
    return ar.SerializeList(*this, kZoneBytes, [&ar](CAreaUsg& zone) { return zone.Serialize(ar); });
}

bool CAreaUsgArray::FromOldParam(int n, const SITEUSG* usages, const float* designated, const SITECELL* cells,
                                 const SITESAREATag* areas, const SITEPARM* params, const XY_FPAIR* points,
                                 int pointCount)
{
    // This comes before the pointer checks, so emptying the list works with null arrays.
    if (n < 1) {
        clear();
        return true;
    }
    if (usages == nullptr || designated == nullptr || cells == nullptr || areas == nullptr || params == nullptr ||
        pointCount < 0 || (pointCount > 0 && points == nullptr))
        return false;
    // Every record is checked before any point is read, so the rebuild below stays within the
    // points array.
    for (int i = 0; i < n; ++i)
        if (!KivZonePointsFit(areas[i], pointCount)) return false;
    // The zones are built in a separate list and moved in at the end, which leaves the current
    // list whole until then.
    CAreaUsgArray read;
    read.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        CAreaUsg& zone = read[static_cast<std::size_t>(i)];
        CUsgTable& t = zone.table;
        t.zoneCode = usages[i].zoneCode;
        t.isNewUsg = usages[i].isNewUsg;
        t.designatedCapacity = designated[i];
        t.capacity = cells[i].floorAreaRatio;
        t.coverage = cells[i].coverageRatio;
        t.useParam1 = params[i].useParam1;
        t.useParam2 = params[i].useParam2;
        t.roadWidthFactor = params[i].roadWidthFactor;
        t.roadSlope = params[i].roadSlope;
        t.rinchiSlope = params[i].rinchiSlope;
        t.rinchiHeight = params[i].rinchiHeight;
        zone.area = cells[i].area;
        KivZoneFromOld(zone, areas[i], points);
    }
    *this = std::move(read);
    return true;
}

bool CAreaUsgArray::GetOldParam(SITEUSG*& usages, float*& designated, SITECELL*& cells, SITESAREATag*& areas,
                                SITEPARM*& params, XY_FPAIR*& points) const
{
    // Cleared before the check, so a refusal never leaves the caller with pointers it might
    // release by mistake.
    usages = nullptr;
    designated = nullptr;
    cells = nullptr;
    areas = nullptr;
    params = nullptr;
    points = nullptr;
    int total = 0;
    if (!KivZonesFitOld(*this, &total)) return false;
    usages = new SITEUSG[size()];
    designated = new float[size()];
    cells = new SITECELL[size()];
    areas = new SITESAREATag[size()];
    params = new SITEPARM[size()];
    points = new XY_FPAIR[static_cast<std::size_t>(total)];
    // Index of the zone's first point in the shared array: zones of 4 and 5 points start at 0 and
    // 4. It must advance by the same count that KivZoneToOld wrote.
    int first = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        const CAreaUsg& zone = (*this)[i];
        usages[i].zoneCode = zone.table.zoneCode;
        usages[i].isNewUsg = zone.table.isNewUsg;
        designated[i] = zone.GetOldCap();
        cells[i] = zone.GetOldInf();
        areas[i] = KivZoneToOld(zone, first, points);
        params[i] = zone.GetOldParm();
        first += zone.GetSize();
    }
    return true;
}

bool CUsgLineArray::Serialize(CKivArchiveCore& ar, int /*unused*/, void* list, void* /*unusedToo*/)
{
    // As with the zone list, the pointer must really be to a CUsgLineArray; null gives false.
    return list != nullptr && static_cast<CUsgLineArray*>(list)->Serialize2(ar);
}

bool CUsgLineArray::Serialize2(CKivArchiveCore& ar)
{
    return SerializeNamed(ar, "CUsgLineArray");
}
