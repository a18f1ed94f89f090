/*
 * Implements a site outline as a closed list of edge records, where each record holds its start
 * vertex and the data of the edge running to the next one, plus values for the whole site.
 * Inserting or deleting a point also renumbers the edges named in the road table. CheckRoadWidth
 * has to run before CalcSiteMaxRoad, because the first sets the frontage mark by which the second
 * selects roads. The comparisons share one list of site-wide fields and differ in tolerance or in
 * how the edges are compared. FromOldParam and the GetOld methods convert from and to older flat
 * structures.
 */
#include "CKivHSite.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "CKivArchiveCore.h"
#include "KivCommon.h"
#include "KivRecordIO.h"

namespace {
constexpr double kSameValue = 1e-5;
// The least length of a frontage run of roads and corner cuts.
constexpr double kFrontage = 2.0;

// Equality within a tolerance does not carry over: 0 matches 0.000008 and that matches 0.000016,
// yet 0 does not match 0.000016.
bool Close(double a, double b)
{
    return std::fabs(a - b) <= kSameValue;
}

bool Nearly(double a, double b)
{
    return fcmpNearly(a - b) == 0;
}

// Corner cuts count as members, so a road, a cut and another road are measured as one run.
bool InRoadRun(const CKivSiteTable& edge)
{
    return (edge.flag & (CKivSiteTable::FLAG_ROAD | CKivSiteTable::FLAG_SUMIKIRI)) != 0;
}

void AppendValueLine(std::vector<std::string>& lines, const char* name, double own, double other)
{
    // The test is exact, so a report can list a difference that operator== accepts as equal.
    if (own == other) return;
    char line[1024];
    std::snprintf(line, sizeof line, "本敷地, %s, %f, %f", name, own, other);
    lines.emplace_back(line);
}

void AppendNumberLine(std::vector<std::string>& lines, const char* name, int own, int other)
{
    if (own == other) return;
    char line[1024];
    std::snprintf(line, sizeof line, "本敷地, %s, %d, %d", name, own, other);
    lines.emplace_back(line);
}
} // namespace

CKivHSite::CKivHSite(const std::vector<CKivCoord2D>& points)
{
    reserve(points.size());
    for (const CKivCoord2D& p : points) emplace_back(p);
}

void CKivHSite::Init()
{
    clear();
    roads.clear();
    crosses.clear();
    area = 0.0;
    floorAreaRatio = 0.0f;
    coverageRatio = 0.0f;
    deemedRoadNo = 0;
    deemedRoadWidth = 0.0f;
    floorAreaRoadNo = 0;
    floorAreaRoadWidth = 0.0f;
    relaxWidth = 0.0f;
    specifiedReach = DEFAULT_REACH;
}

CKivCoord3D CKivHSite::GetCoord3D(int index) const
{
    WrapOnce(index);
    const CKivSiteTable& e = Edge(index);
    return CKivCoord3D(e.x, e.y, 0.0);
}

CKivCoord3D CKivHSite::GetFrontCoord3D() const
{
    return GetCoord3D(0);
}

CKivCoord3D CKivHSite::GetBackCoord3D() const
{
    return GetCoord3D(GetSize() - 1);
}

// Empties the edge list only; Init also resets the road and cross tables and the site-wide values.
void CKivHSite::Clear()
{
    clear();
}

void CKivHSite::InsertPoint(int index, CKivCoord3D point)
{
    const CKivSiteTable& edge = Edge(index);
    // The new edge copies the one it splits, so both parts keep the same kind and conditions. A
    // corner cut is not duplicated: the second part starts from default values.
    CKivSiteTable added = edge.IsSumikiri() ? CKivSiteTable() : edge;
    added.x = point.x;
    added.y = point.y;
    if (edge.IsRoad()) {
        const CKivSiteTable& next = Edge(Next(index));
        const double l1 = length_2point(edge, point);
        const double l2 = length_2point(next, point);
        // The height at the new point is interpolated by distance. With l1 = 3, l2 = 1 and heights
        // 0 and 2, t is 0.75 and the height 1.5. It ends the first part and starts the second,
        // which keeps the original end height from the copy. When both distances are 0, t is 0 and
        // the start height is used.
        const double t = l1 + l2 > 0.0 ? l1 / (l1 + l2) : 0.0;
        const float h = static_cast<float>(edge.roadHeight1 + (edge.roadHeight2 - edge.roadHeight1) * t);
        Edge(index).roadHeight2 = h;
        added.roadHeight1 = h;
    }
    // The insert can move the storage and leave `edge` and `next` dangling, so the heights are
    // written before it.
    insert(begin() + index + 1, added);
    for (CSiteRoadTable& road : roads) {
        // Only edges behind the split one move up. After a split of edge 2, a road on edge 3 is on
        // edge 4, while one on edge 2 stays there.
        if (road.edgeNo > index) ++road.edgeNo;
    }
}

void CKivHSite::MovePoint(int index, CKivCoord3D point)
{
    CKivSiteTable& e = Edge(index);
    e.x = point.x;
    e.y = point.y;
}

void CKivHSite::MoveBlock(CKivCoord2D target, CKivCoord3D base)
{
    MovePlan(target, base);
}

void CKivHSite::DeletePoint(int index)
{
    Edge(index);
    // A corner cut needs a road on both sides. When a road goes, a cut next to it survives only if
    // the edge that becomes its new neighbour is also a road. This is settled before the erase,
    // while the indices still fit.
    if (IsRoad(index)) {
        const int next = Next(index);
        const int prev = Prev(index);
        if (IsSumikiri(next) && !IsRoad(prev)) MakeRinchi(next);
        if (IsSumikiri(prev) && !IsRoad(next)) MakeRinchi(prev);
    }
    erase(begin() + index);
    for (CSiteRoadTable& road : roads) {
        if (road.edgeNo >= index) --road.edgeNo;
    }
}

void CKivHSite::Append(CKivCoord3D point)
{
    emplace_back(CKivCoord2D(point.x, point.y));
}

void CKivHSite::SwapCoord(int i, int j)
{
    // Only the coordinates change places; road data, flags and conditions stay at their index.
    CKivSiteTable& a = Edge(i);
    CKivSiteTable& b = Edge(j);
    std::swap(a.x, b.x);
    std::swap(a.y, b.y);
}

void CKivHSite::MoveLine(int index, CKivCoord3D point)
{
    CalcMoveLine(Edge(index), Edge(Next(index)), CKivCoord2D(point.x, point.y));
}

void CKivHSite::MoveLine(int index, double d)
{
    CalcMoveLine(Edge(index), Edge(Next(index)), d);
}

bool CKivHSite::Serialize2(CKivArchiveCore& ar)
{
    // The order of these calls is the record layout: class name, eight values, then edges, roads
    // and crosses. Moving or adding a field changes how existing archives are read. The body works
    // on `site` and not on *this, because the helper passes in the object to use.
    return KivSerializeRecord(ar, *this, [&ar](CKivHSite& site) {
        ar.SerializeClassName("CKivHSite");
        ar.Serialize(site.floorAreaRatio);
        ar.Serialize(site.coverageRatio);
        ar.Serialize(site.deemedRoadNo);
        ar.Serialize(site.deemedRoadWidth);
        ar.Serialize(site.floorAreaRoadNo);
        ar.Serialize(site.floorAreaRoadWidth);
        ar.Serialize(site.relaxWidth);
        ar.Serialize(site.specifiedReach);
        return site.CKivArea<CKivSiteTable>::Serialize(ar) && site.roads.Serialize(ar) && site.crosses.Serialize(ar);
    });
}

// Holds the site-wide fields that the three comparisons below have in common, so that a field
// added here reaches all of them. `sameValue` sets the tolerance for real numbers, while road
// numbers must match exactly. The lists come last and are compared only when the cheap values
// agree.
template <class SameValue, class SameLists>
bool CKivHSite::SameSiteValues(const CKivHSite& other, SameValue sameValue, SameLists sameLists) const
{
    return sameValue(floorAreaRatio, other.floorAreaRatio) && sameValue(coverageRatio, other.coverageRatio) &&
           sameValue(deemedRoadWidth, other.deemedRoadWidth) &&
           sameValue(floorAreaRoadWidth, other.floorAreaRoadWidth) && sameValue(relaxWidth, other.relaxWidth) &&
           deemedRoadNo == other.deemedRoadNo && floorAreaRoadNo == other.floorAreaRoadNo && sameLists(other);
}

bool CKivHSite::operator==(const CKivHSite& other) const
{
    return CKivArea<CKivSiteTable>::operator==(other) &&
           SameSiteValues(other, Close, [this](const CKivHSite& o) { return roads == o.roads && crosses == o.crosses; });
}

bool CKivHSite::IsNearlyEqual(const CKivHSite& other) const
{
    return CKivArea<CKivSiteTable>::IsNearlyEqual(other) &&
           SameSiteValues(other, Nearly, [this](const CKivHSite& o) {
               return roads.IsNearlyEqual(o.roads) && crosses.IsNearlyEqual(o.crosses);
           });
}

// Differs from operator== only in the base-class test of the edges; the site-wide values and lists
// are held to the same tolerance.
bool CKivHSite::CheckSyasenCheckCondition(const CKivHSite& other) const
{
    return CKivArea<CKivSiteTable>::CheckSyasenCheckCondition(other) &&
           SameSiteValues(other, Close, [this](const CKivHSite& o) { return roads == o.roads && crosses == o.crosses; });
}

void CKivHSite::CompareData(const CKivHSite& other, std::vector<std::string>& lines) const
{
    // With different edge counts the edges cannot be paired by index, so the count is the only
    // line reported.
    if (size() != other.size()) {
        AppendNumberLine(lines, "辺数", GetSize(), other.GetSize());
        return;
    }
    AppendValueLine(lines, "容積率", floorAreaRatio, other.floorAreaRatio);
    AppendValueLine(lines, "建坪率", coverageRatio, other.coverageRatio);
    AppendNumberLine(lines, "みなし道路番号", deemedRoadNo, other.deemedRoadNo);
    AppendValueLine(lines, "みなし道路幅", deemedRoadWidth, other.deemedRoadWidth);
    AppendNumberLine(lines, "容積率算定道路の番号", floorAreaRoadNo, other.floorAreaRoadNo);
    AppendValueLine(lines, "容積率算定道路の幅", floorAreaRoadWidth, other.floorAreaRoadWidth);
    AppendValueLine(lines, "緩和幅", relaxWidth, other.relaxWidth);
    for (std::size_t k = 0; k < size(); ++k) {
        const std::string label = "本敷地, " + std::to_string(k + 1);
        (*this)[k].CompareData(label.c_str(), other[k], lines);
    }
}

// The empty test comes first because an empty site has no edge to look up; IsRinchi and IsSumikiri
// do the same.
bool CKivHSite::IsRoad(int index) const
{
    return !empty() && Edge(index).IsRoad();
}

bool CKivHSite::IsRinchi(int index) const
{
    return !empty() && Edge(index).IsRinchi();
}

bool CKivHSite::IsSumikiri(int index) const
{
    return !empty() && Edge(index).IsSumikiri();
}

// Clearing the flags drops the frontage mark along with the kind of edge, so CheckRoadWidth has to
// run again before the road figures are used. Coordinates and heights are kept.
void CKivHSite::MakeRinchi(int index)
{
    CKivSiteTable& e = Edge(index);
    e.optno = -1;
    e.specifiedRoadDistance = specifiedReach;
    e.flag = 0;
}

// Applies each edge's own type to it again through SetFlag and stops at the first problem: 1 to 3
// come from SetFlag, 4 means a corner cut without a road on both sides, and 0 means none was
// found. Edges after the failing one are not visited.
int CKivHSite::CheckError(bool checkOnly)
{
    for (int i = 0; i < GetSize(); ++i) {
        CKivSiteTable& e = Edge(i);
        const auto type = static_cast<CKivSiteTable::TYPE>(e.GetType());
        const int result = e.SetFlag(type, specifiedReach, checkOnly);
        if (result >= 1 && result <= 3) return result;
        if (type == CKivSiteTable::SUMIKIRI && !CheckEnableCut(i)) return 4;
    }
    return 0;
}

void CKivHSite::CheckSumikiri(int index)
{
    // An edge that is no road cannot support a corner cut, so cuts on either side of it become
    // plain neighbour edges. A road edge changes nothing.
    if (IsRoad(index)) return;
    const int next = Next(index);
    const int prev = Prev(index);
    if (IsSumikiri(next)) MakeRinchi(next);
    if (IsSumikiri(prev)) MakeRinchi(prev);
}

bool CKivHSite::CheckEnableCut(int index) const
{
    Edge(index);
    return IsRoad(Prev(index)) && IsRoad(Next(index));
}

bool CKivHSite::CheckEnableCut(const std::vector<int>& indices) const
{
    // An empty selection gives false, although the loop alone would accept it.
    if (indices.empty()) return false;
    for (int i : indices) {
        if (!CheckEnableCut(i)) return false;
    }
    return true;
}

// Marks each edge of a run of roads and corner cuts whose joined length reaches kFrontage. The
// outline is closed, so a run ending at the last edge continues at edge 0. For example, with a
// road of 1.2 at edge 0, a neighbour edge, and a road of 0.9 at the last edge, neither run is
// enough alone, but together they make 2.1 and both are marked.
void CKivHSite::CheckRoadWidth()
{
    const int n = GetSize();
    const auto mark = [this](int from, int to) {
        for (int k = from; k < to; ++k) Edge(k).flag = static_cast<short>(Edge(k).flag | CKivSiteTable::FLAG_FRONTAGE);
    };
    // Old marks are removed first, or an edge that no longer belongs to a long enough run would
    // keep its mark.
    for (CKivSiteTable& e : *this) e.flag = static_cast<short>(e.flag & ~CKivSiteTable::FLAG_FRONTAGE);
    // The run that begins at edge 0 and ends before the last edge: its end and length.
    int firstEnd = 0;
    double firstLength = 0.0;
    int i = 0;
    while (i < n) {
        if (!InRoadRun(Edge(i))) {
            ++i;
            continue;
        }
        const int start = i;
        double length = 0.0;
        for (; i < n && InRoadRun(Edge(i)); ++i) length += length_2point(Edge(i), Edge(Next(i)));
        if (i < n) {
            if (length >= kFrontage) mark(start, i);
            // Remembered in case the last run joins it across vertex 0.
            if (start == 0) {
                firstEnd = i;
                firstLength = length;
            }
            continue;
        }
        // The run reaches the last edge: it goes on across vertex 0 into the first run.
        const double total = length + firstLength;
        // If the whole outline is one run, it never ended early, so firstLength is still 0 and no
        // edge is counted twice.
        if (total >= kFrontage) {
            mark(start, n);
            // A first run that was long enough by itself has been marked already.
            if (firstLength < kFrontage) mark(0, firstEnd);
        }
    }
}

// Chooses two governing roads that may be different edges: one by width plus relaxWidth1, the
// other by width plus an allowance for a nearby specified road. The strict comparisons keep the
// lower index on a tie and leave the number at -1 when no road has a positive width.
void CKivHSite::CalcSiteMaxRoad()
{
    deemedRoadNo = -1;
    floorAreaRoadNo = -1;
    deemedRoadWidth = 0.0f;
    floorAreaRoadWidth = 0.0f;
    relaxWidth = -1.0f;
    for (int i = 0; i < GetSize(); ++i) {
        const CKivSiteTable& e = Edge(i);
        // Corner cuts carry the frontage mark as members of a run, so they have to be excluded by
        // their own flag.
        if ((e.flag & CKivSiteTable::FLAG_FRONTAGE) == 0 || (e.flag & CKivSiteTable::FLAG_SUMIKIRI) != 0) continue;
        const double width = e.GetCountedRoadWidth();
        if (width + e.relaxWidth1 > deemedRoadWidth) {
            deemedRoadNo = static_cast<short>(i);
            deemedRoadWidth = static_cast<float>(width + e.relaxWidth1);
        }
        const double reach = specifiedReach;
        const double distance = e.specifiedRoadDistance;
        // Stays -1 when no allowance applies, and relaxWidth then shows that for the chosen road.
        double added = -1.0;
        double counted = width;
        if ((e.flag & CKivSiteTable::FLAG_SPECIFIED) != 0 && reach > distance) {
            // The allowance is the full 12 - width at distance 0 and shrinks evenly to nothing at
            // the reach. With reach 70, distance 35 and width 8 it is 35 * 4 / 70 = 2, so the road
            // counts as 10.
            added = (reach - distance) * (12.0 - width) / reach;
            counted = width + added;
        }
        if (counted > floorAreaRoadWidth) {
            floorAreaRoadNo = static_cast<short>(i);
            floorAreaRoadWidth = static_cast<float>(counted);
            relaxWidth = static_cast<float>(added);
        }
    }
}

void CKivHSite::SetBldBack()
{
    for (CKivSiteTable& e : *this) e.SetBldBack();
}

// Gives one answer for the whole site, where GetLineCondChangeFlag tells which edges are affected.
bool CKivHSite::IsSphereParamChanged(const CKivHSite& other) const
{
    if (size() != other.size()) return true;
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i].condition != other[i].condition || !((*this)[i].sphere == other[i].sphere)) return true;
    }
    return false;
}

std::vector<bool> CKivHSite::GetLineCondChangeFlag(const CKivHSite& other) const
{
    const int n = GetSize();
    // Without matching counts there is no pairing, so all edges of this site are reported as
    // changed.
    if (size() != other.size()) return std::vector<bool>(size(), true);
    std::vector<bool> changed(size(), false);
    // The nearest edge from i, stepping by `step`, that is no corner cut; -1 when every edge is one.
    const auto nearestPlain = [this, n](int i, int step) {
        // The search begins at i itself, so a plain edge finds itself, and k limits it to one lap.
        // Adding n keeps the index from going negative: from 0 with step -1 and n = 4 it goes to
        // 3.
        for (int k = 0, j = i; k < n; ++k, j = (j + step + n) % n) {
            if (!Edge(j).IsSumikiri()) return j;
        }
        return -1;
    };
    for (int i = 0; i < n; ++i) {
        const CKivSiteTable& own = Edge(i);
        const CKivSiteTable& theirs = other.Edge(i);
        const CLineCondExCondition& a = own.condition;
        const CLineCondExCondition& b = theirs.condition;
        const CKivHsiteSphereTable& s = own.sphere;
        const CKivHsiteSphereTable& t = theirs.sphere;
        // The comparisons are exact. Setback distances matter only when the other site's source is
        // 0; a difference in the source itself already counts as a change.
        const bool differs =
            s.calcFlag != t.calcFlag || a.setbackMode != b.setbackMode || a.setbackSource != b.setbackSource ||
            s.effectiveSetback1 != t.effectiveSetback1 || s.effectiveSetback2 != t.effectiveSetback2 ||
            s.enteredSetback1 != t.enteredSetback1 || s.enteredSetback2 != t.enteredSetback2 ||
            (b.setbackSource == 0 &&
             (a.setbackDistance1 != b.setbackDistance1 || a.setbackDistance2 != b.setbackDistance2)) ||
            a.optionFlag1 != b.optionFlag1 || a.optionFlag2 != b.optionFlag2 || a.optionValue != b.optionValue;
        if (differs) changed[static_cast<std::size_t>(i)] = true;
        // A changed corner mode is charged to the nearest plain edges on both sides, not to the
        // cut. With a cut at edge 1 between plain edges 0 and 2, those two are flagged.
        if (a.cornerMode != b.cornerMode) {
            for (int j : {nearestPlain(i, -1), nearestPlain(i, 1)}) {
                if (j >= 0) changed[static_cast<std::size_t>(j)] = true;
            }
        }
    }
    return changed;
}

void CKivHSite::FromOldParam(const XY_FPAIR* points, const SITECELL& cell, const SITEAREA& old,
                             const LCONDITION* conditions, const MTG_CELL& mtg)
{
    clear();
    // A missing array or a count of 0 or less gives a site without edges; the site-wide values
    // below are still taken over.
    const int count = old.count > 0 && points != nullptr && conditions != nullptr ? old.count : 0;
    for (int k = 0; k < count; ++k) {
        const LCONDITION& c = conditions[k];
        CKivSiteTable e(KivFromOldPoint(points[k]));
        e.flag = c.flags;
        e.optno = c.roadNo;
        e.rinchiHeight = c.rinchiHeight;
        e.roadHeight1 = c.roadHeight1;
        e.roadHeight2 = c.roadHeight2;
        e.specifiedRoadDistance = c.specifiedRoadDistance;
        e.relaxWidth1 = c.relaxWidth1;
        e.relaxWidth2 = c.relaxWidth2;
        // The old record has a single width per road, so both ends and the adopted width receive
        // the same value.
        e.roadWidthBeg = c.roadWidth;
        e.roadWidthEnd = c.roadWidth;
        e.adoptRoadWidth = c.roadWidth;
        e.widthType = CKivSiteTable::WIDTH_MIN;
        // A road stored with distance 0 gets the full reach instead. CalcSiteMaxRoad then grants
        // it no allowance, where a distance of 0 would earn the largest one.
        if ((e.flag & CKivSiteTable::FLAG_ROAD) != 0 && e.specifiedRoadDistance == 0.0f) {
            e.specifiedRoadDistance = specifiedReach;
        }
        push_back(e);
    }
    floorAreaRatio = cell.floorAreaRatio;
    coverageRatio = cell.coverageRatio;
    area = cell.area;
    deemedRoadNo = mtg.deemedRoadNo;
    deemedRoadWidth = mtg.deemedRoadWidth;
    floorAreaRoadNo = mtg.floorAreaRoadNo;
    floorAreaRoadWidth = mtg.floorAreaRoadWidth;
    relaxWidth = mtg.relaxWidth;
    SetMaxMin();
    SetArea();
}

// The array comes from new[] and belongs to the caller, who must release it with delete[]. An
// empty site gives null. Whatever `out` pointed to before is overwritten, not freed.
void CKivHSite::GetOldLineCond(LCONDITION*& out) const
{
    out = nullptr;
    if (empty()) return;
    out = new LCONDITION[size()];
    for (std::size_t k = 0; k < size(); ++k) out[k] = (*this)[k].GetOldLineCond();
}

SITECELL CKivHSite::GetOldSiteInf() const
{
    SITECELL cell;
    cell.floorAreaRatio = floorAreaRatio;
    cell.coverageRatio = coverageRatio;
    cell.area = static_cast<float>(area);
    return cell;
}

// Mirrors the assignments from `mtg` in FromOldParam; a field added to one needs its counterpart
// in the other.
MTG_CELL CKivHSite::GetOldSiteMtg() const
{
    MTG_CELL mtg;
    mtg.deemedRoadNo = deemedRoadNo;
    mtg.deemedRoadWidth = deemedRoadWidth;
    mtg.floorAreaRoadNo = floorAreaRoadNo;
    mtg.floorAreaRoadWidth = floorAreaRoadWidth;
    mtg.relaxWidth = relaxWidth;
    return mtg;
}

// Sites are compared by their own operator==, so ratios and widths that differ by no more than
// kSameValue still match.
bool CKivHSiteArray::operator==(const CKivHSiteArray& other) const
{
    return KivSameElements(*this, other, [](const CKivHSite& a, const CKivHSite& b) { return a == b; });
}

bool CKivHSiteArray::IsNearlyEqual(const CKivHSiteArray& other) const
{
    return KivSameElements(*this, other, [](const CKivHSite& a, const CKivHSite& b) { return a.IsNearlyEqual(b); });
}
