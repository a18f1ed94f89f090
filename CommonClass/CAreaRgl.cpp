/*
 * Keeps the zones of a shadow regulation, each an outline with a table of two times, a plane
 * height and an average ground height. Queries run a point through the zones' outline tests and
 * read the table of the zone chosen. Whether a zone regulates is not stored but derived from its
 * table, where 24 hours and a height of 300 mean none. The zones can also be compared, reported,
 * serialized and converted to and from flat records, whose points lie in one shared array.
 */
#include "CAreaRgl.h"

#include <cmath>

#include "CKivArchiveCore.h"
#include "CKivHSite.h"
#include "KivCommon.h"
#include "KivFormat.h"
#include "KivRecordIO.h"
#include "KivTolerance.h"

namespace {

// Bytes of the smallest stored zone: the table's two doubles and two times (three shorts and a double each),
// and the polygon's count and five doubles.
constexpr int kZoneBytes = 16 + 2 * 14 + 4 + 40;
// The time and height that stand for no regulation.
constexpr double kNoRegulationTime = 24.0;
constexpr double kNoRegulationHeight = 300.0;

// Looks at the two fields and not at value, so a time has to keep them in step.
bool IsNoRegulationTime(const CVcellTime2& t)
{
    return t.field1 == 24 && t.field2 == 0;
}

} // namespace

// field1 and value are set together because GetFlag reads the one and check_regulate ranks zones
// by the other.
CVcellTime2 CRglTable::NoRegulation()
{
    CVcellTime2 t;
    t.field1 = 24;
    t.value = kNoRegulationTime;
    return t;
}

// A single limit is enough to regulate: two times of 24 with a height of 4 still give true.
bool CRglTable::GetFlag() const
{
    return !(IsNoRegulationTime(regTime1) && IsNoRegulationTime(regTime2) && height >= kNoRegulationHeight);
}

bool CRglTable::operator==(const CRglTable& other) const
{
    return regTime1 == other.regTime1 && regTime2 == other.regTime2 && KivIsCoincident(height - other.height) &&
           KivIsCoincident(avgGroundHeight - other.avgGroundHeight);
}

// Looser than operator==: heights that differ by 0.0004 pass here, as fcmpNearly accepts up to
// 0.0005.
bool CRglTable::IsNearlyEqual(const CRglTable& other) const
{
    return regTime1.IsNearlyEqual(other.regTime1) && regTime2.IsNearlyEqual(other.regTime2) &&
           fcmpNearly(height - other.height) == 0 && fcmpNearly(avgGroundHeight - other.avgGroundHeight) == 0;
}

void CRglTable::CompareData(const char* label, const CRglTable& other, std::vector<std::string>& lines) const
{
    if (label == nullptr) label = "";
    regTime1.CompareData(KivFormat("%s, 規制時間1", label).c_str(), other.regTime1, lines);
    regTime2.CompareData(KivFormat("%s, 規制時間2", label).c_str(), other.regTime2, lines);
    // The heights are compared exactly, so a line can appear for tables that operator== holds
    // equal.
    if (height != other.height) lines.push_back(KivFormat("%s, 高さ, %f, %f", label, height, other.height));
    if (avgGroundHeight != other.avgGroundHeight)
        lines.push_back(KivFormat("%s, 平均地盤高さ, %f, %f", label, avgGroundHeight, other.avgGroundHeight));
}

bool CRglTable::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CRglTable& t) {
        // The order of these calls is the stored layout: name, height, ground height, then the two
        // times. Changing it makes existing data unreadable.
        ar.SerializeClassName("CRglTable");
        ar.Serialize(t.height);
        ar.Serialize(t.avgGroundHeight);
        if (!t.regTime1.Serialize(ar) || !t.regTime2.Serialize(ar)) return false;
        // A plane 300 above the ground is the plane of no regulation.
        if (std::fabs(t.height - t.avgGroundHeight - kNoRegulationHeight) <= 0.001) {
            // For example, height 295 over ground -5 becomes 300 over 0. Left at 295, it would
            // fail the height test in GetFlag and count as a regulating plane.
            t.height = kNoRegulationHeight;
            t.avgGroundHeight = 0.0;
        }
        return true;
    });
}

bool CAreaRgl::operator==(const CAreaRgl& other) const
{
    return CKivArea<CKivCoord2D>::operator==(other) && table == other.table;
}

bool CAreaRgl::IsNearlyEqual(const CAreaRgl& other) const
{
    return CKivArea<CKivCoord2D>::IsNearlyEqual(other) && table.IsNearlyEqual(other.table);
}

// The outline is left out on purpose of the comparison: zones of different shape match when their
// tables do.
bool CAreaRgl::CheckSyasenCheckCondition(const CAreaRgl& other) const
{
    return table == other.table;
}

void CAreaRgl::CompareData(const char* label, const CAreaRgl& other, std::vector<std::string>& lines) const
{
    CKivAreaCoord2D::CompareData(label, other, lines);
    table.CompareData(label, other.table, lines);
}

bool CAreaRgl::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CAreaRgl& zone) {
        ar.SerializeClassName("CAreaRgl");
        // The table is stored before the outline, and a failure there skips the outline.
        return zone.table.Serialize(ar) && zone.CKivArea<CKivCoord2D>::Serialize(ar);
    });
}

void CAreaRgl::copy_carea_data(const CRglCalcArea& range)
{
    minX = range.minX;
    maxX = range.maxX;
    minY = range.minY;
    maxY = range.maxY;
    // The corners run counter-clockwise from the lower left and match the box set above.
    assign({CKivCoord2D(range.minX, range.minY), CKivCoord2D(range.maxX, range.minY),
            CKivCoord2D(range.maxX, range.maxY), CKivCoord2D(range.minX, range.maxY)});
}

RGL_ARY CAreaRgl::GetOldTbl() const
{
    RGL_ARY old;
    old.regTime1 = table.regTime1.GetOldParam();
    old.regTime2 = table.regTime2.GetOldParam();
    // The height narrows to float, and the average ground height is not passed on to the flat
    // record.
    old.height = static_cast<float>(table.height);
    return old;
}

unsigned short CAreaRgl::GetOldFlg() const
{
    return table.GetFlag() ? 1 : 0;
}

bool CAreaRglArray::default_regulate_data(const CKivHSite& site, const CRglCalcArea& range)
{
    // The list is emptied before the site is tested, so a false result leaves no zones behind.
    clear();
    if (site.empty()) return false;
    CAreaRgl zone;
    zone.copy_carea_data(range);
    push_back(zone);
    return true;
}

bool CAreaRglArray::IsRglSet() const
{
    for (const CAreaRgl& zone : *this)
        if (zone.table.GetFlag()) return true;
    return false;
}

// Inside and on the boundary both count, and the first such zone in list order wins.
// check_regulate instead ranks zones that share a boundary, so the two can name different zones
// for the same point.
int CAreaRglArray::GetRegArea2(const CKivCoord2D& p) const
{
    for (std::size_t i = 0; i < size(); ++i)
        if ((*this)[i].InArea(p, 1e-5, 1e-5) != 0) return static_cast<int>(i);
    return -1;
}

double CAreaRglArray::GetRegHeight2(const CKivCoord2D& p) const
{
    const int index = GetRegArea2(p);
    return index < 0 ? kNoRegulationHeight : (*this)[static_cast<std::size_t>(index)].table.height;
}

// Gives the index of the zone that governs p, or -1, and whether it regulates. An interior hit
// decides at once; boundary hits compete with each other.
int CAreaRglArray::check_regulate(const CKivHSite& site, const CKivCoord2D& p, int* regulated) const
{
    int flag = 0;
    int result = -1;
    if (empty()) {
        // With no zones, 0 only says that p belongs to the site and is not an index into the list.
        result = site.InArea(p, 1e-5, 1e-5) != 0 ? 0 : -1;
    } else if (size() == 1) {
        // A single zone applies to every point; p is not tested against its outline.
        result = 0;
        flag = front().table.GetFlag() ? 1 : 0;
    } else {
        // The search starts from the values for no regulation, so a boundary zone has to be
        // stricter than these to improve on them.
        double bestTime = kNoRegulationTime;
        double bestHeight = kNoRegulationHeight;
        bool candidate = false;
        for (std::size_t i = 0; i < size(); ++i) {
            const CAreaRgl& zone = (*this)[i];
            const int where = zone.InArea(p, 1e-5, 1e-5);
            if (where == 1) {
                result = static_cast<int>(i);
                flag = zone.table.GetFlag() ? 1 : 0;
                // An interior hit overrides a boundary zone picked earlier in the loop.
                break;
            }
            if (where != -1) continue;
            // On the zone's boundary: the regulated zone with the shorter first time, then the lower plane.
            const bool isRegulated = zone.table.GetFlag();
            const double time = zone.table.regTime1.value;
            // Times within 0.001 count as equal and leave the choice to the height. Given 4 h at
            // 4.0, then 3 h at 6.5, then 3 h at 4.0, each replaces the one before: the second by
            // its time, the third by its plane.
            const bool improves = isRegulated && !(time > bestTime + 0.001) &&
                                  (time < bestTime - 0.001 || zone.table.height < bestHeight);
            if (improves) {
                bestTime = time;
                bestHeight = zone.table.height;
            }
            // The first boundary zone is taken even when it does not regulate, so that p still
            // gets an index. Later ones replace it only by improving.
            if (!candidate || improves) {
                result = static_cast<int>(i);
                flag = isRegulated ? 1 : 0;
                candidate = true;
            }
        }
    }
    if (regulated != nullptr) *regulated = flag;
    return result;
}

bool CAreaRglArray::CheckSyasenCheckCondition(const CAreaRglArray& other) const
{
    return KivSameElements(*this, other,
                           [](const CAreaRgl& a, const CAreaRgl& b) { return a.CheckSyasenCheckCondition(b); });
}

bool CAreaRglArray::operator==(const CAreaRglArray& other) const
{
    return KivSameElements(*this, other, [](const CAreaRgl& a, const CAreaRgl& b) { return a == b; });
}

bool CAreaRglArray::IsNearlyEqual(const CAreaRglArray& other) const
{
    return KivSameElements(*this, other, [](const CAreaRgl& a, const CAreaRgl& b) { return a.IsNearlyEqual(b); });
}

void CAreaRglArray::CompareData(const CAreaRglArray& other, std::vector<std::string>& lines) const
{
    if (size() != other.size()) lines.push_back(KivFormat("日影規制, 辺数, %d, %d", GetSize(), other.GetSize()));
    // After a difference in count, the zones both lists have are still compared by index.
    for (std::size_t i = 0; i < size() && i < other.size(); ++i)
        (*this)[i].CompareData(KivFormat("日影規制, %d", static_cast<int>(i)).c_str(), other[i], lines);
}

// The work is done on list, not on this object. The cast is unchecked, so list has to point to a
// CAreaRglArray.
bool CAreaRglArray::Serialize(CKivArchiveCore& ar, int /*unused*/, void* list, void* /*unusedToo*/)
{
    return list != nullptr && static_cast<CAreaRglArray*>(list)->Serialize2(ar);
}

bool CAreaRglArray::Serialize2(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CAreaRglArray");
    // kZoneBytes is 16 + 28 + 4 + 40 = 88 and has to follow a change to the stored fields of the
    // table or the outline.
    return ar.SerializeList(*this, kZoneBytes, [&ar](CAreaRgl& zone) { return zone.Serialize(ar); });
}

// Rebuilds the list from flat records. The flags are ignored because GetFlag derives them from the
// table. A false result leaves the present zones as they were.
bool CAreaRglArray::FromOldParam(int n, const RGL_ARY* tables, const unsigned short* /*flags*/,
                                 const SITESAREATag* areas, const XY_FPAIR* points, int pointCount)
{
    if (n < 1) {
        clear();
        return true;
    }
    if (tables == nullptr || areas == nullptr || pointCount < 0 || (pointCount > 0 && points == nullptr))
        return false;
    // Every zone's point range is checked before the first one is read, since KivZoneFromOld is
    // not given pointCount.
    for (int i = 0; i < n; ++i)
        if (!KivZonePointsFit(areas[i], pointCount)) return false;
    // Filled apart and moved in at the end, so the list changes in one step.
    CAreaRglArray read;
    read.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        CAreaRgl& zone = read[static_cast<std::size_t>(i)];
        zone.table.regTime1 = CVcellTime2(tables[i].regTime1);
        zone.table.regTime2 = CVcellTime2(tables[i].regTime2);
        zone.table.height = tables[i].height;
        KivZoneFromOld(zone, areas[i], points);
    }
    *this = std::move(read);
    return true;
}

// On success the caller owns the four arrays and has to release each with delete[].
bool CAreaRglArray::GetOldParam(RGL_ARY*& tables, unsigned short*& flags, SITESAREATag*& areas,
                                XY_FPAIR*& points) const
{
    // Cleared first, so a false result leaves null pointers and nothing to release.
    tables = nullptr;
    flags = nullptr;
    areas = nullptr;
    points = nullptr;
    int total = 0;
    if (!KivZonesFitOld(*this, &total)) return false;
    tables = new RGL_ARY[size()];
    flags = new unsigned short[size()];
    areas = new SITESAREATag[size()];
    points = new XY_FPAIR[static_cast<std::size_t>(total)];
    // first is where a zone's points begin in the shared array: zones of 4 and 5 points begin at 0
    // and 4.
    int first = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        const CAreaRgl& zone = (*this)[i];
        tables[i] = zone.GetOldTbl();
        flags[i] = zone.GetOldFlg();
        areas[i] = KivZoneToOld(zone, first, points);
        first += zone.GetSize();
    }
    return true;
}

// list has to point to a CRglLineArray; null gives false before the archive is touched.
bool CRglLineArray::Serialize(CKivArchiveCore& ar, int /*unused*/, void* list, void* /*unusedToo*/)
{
    return list != nullptr && static_cast<CRglLineArray*>(list)->Serialize2(ar);
}

bool CRglLineArray::Serialize2(CKivArchiveCore& ar)
{
    return SerializeNamed(ar, "CRglLineArray");
}
