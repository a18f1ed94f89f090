/*
 * Derives a polygon from a main site by moving its road edges out into the road, and measures how
 * far outside points lie from it. SiteMAutoSet drives the derivation: it splits roads at 10 m,
 * takes each edge's line from create_auto_line1, joins lines through cross_auto_lines, then has
 * self-crossings inserted so that DeleteReveseArea can find a loop to drop. The distance and loop
 * tests take the outline as counter-clockwise, with the inside to the left of each edge. Extents
 * and area are stored apart from the points, so refilling the polygon is followed by SetMaxMin and
 * SetArea.
 */
#include "CKivMSite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CKivArchiveCore.h"
#include "CKivDebugWindow.h"
#include "CKivHSite.h"
#include "KivRecordIO.h"
#include "KivCommon.h"

const double CKivMSite::m_MinRegLine1 = 0.01;
const double CKivMSite::m_MinRegLine2 = 0.02;

namespace {

// The distance a query answers when no edge is nearer.
constexpr double kFarAway = 2500.0;

} // namespace

bool CKivMSite::operator==(const CKivMSite& other) const
{
    return CKivArea<CKivCoord2D>::operator==(other) && line1 == other.line1 && line2 == other.line2;
}

bool CKivMSite::IsNearlyEqual(const CKivMSite& other) const
{
    return CKivArea<CKivCoord2D>::IsNearlyEqual(other) && line1.IsNearlyEqual(other.line1) &&
           line2.IsNearlyEqual(other.line2);
}

bool CKivMSite::Serialize(CKivArchiveCore& ar, int /*unused*/, void* site, void* /*unusedToo*/)
{
    // The pointer must have been a CKivMSite* before it became void*; the address of a base part
    // may differ.
    return site != nullptr && static_cast<CKivMSite*>(site)->Serialize2(ar);
}

bool CKivMSite::Serialize2(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CKivMSite& site) { return site.Transfer(ar); });
}

bool CKivMSite::Transfer(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CKivMSite");
    if (!CKivArea<CKivCoord2D>::Serialize(ar) || !line1.Serialize(ar) || !line2.Serialize(ar)) return false;
    return ar.GetError() == 0;
}

int CKivMSite::default_minashi_data(const CKivHSite& site)
{
    clear();
    line1.points.clear();
    line2.points.clear();
    if (site.empty()) return 0;
    for (const CKivSiteTable& edge : site) emplace_back(edge.x, edge.y);
    SetMaxMin();
    SetArea();
    return 1;
}

bool CKivMSite::FromOldParam(const SITEAREA& area, const XY_FPAIR* points, int pointCount, double distance1,
                             double distance2)
{
    const int count = area.count;
    // Checked before clear, so a refused record leaves the polygon intact. A count of 0 passes
    // even with null points and gives an empty polygon.
    if (count < 0 || count > pointCount || (count > 0 && points == nullptr)) return false;
    clear();
    for (int k = 0; k < count; ++k) emplace_back(points[k].x, points[k].y);
    SetMaxMin();
    SetArea();
    line1.distance = distance1;
    line2.distance = distance2;
    return true;
}

void CKivMSite::CreateCheckLine()
{
    line1.distance = std::max(m_MinRegLine1, line1.distance);
    line2.distance = std::max(m_MinRegLine2, line2.distance);
    // The topmost vertex, the earliest of equal ones.
    std::size_t top = 0;
    for (std::size_t k = 1; k < size(); ++k)
        if ((*this)[k].y > (*this)[top].y) top = k;
    // With five vertices and top = 2 the order becomes 2, 3, 4, 0, 1; the member polygon keeps its
    // own order.
    CKivArea<CKivCoord2D> started;
    started.insert(started.end(), begin() + static_cast<long>(top), end());
    started.insert(started.end(), begin(), begin() + static_cast<long>(top));
    line1.CreateCheckline(started);
    line2.CreateCheckline(started);
}

// Sees p from each edge as u along it and v to its left. For the edge (0,0) to (10,0), p = (4,-3)
// has u = 4 and v = -3, so the distance is 3; p = (13,-4) lies 3 past the end, so the vertex
// distance is sqrt(9 + 16) = 5. The choice of first changes the visiting order, not the minimum.
double CKivMSite::DistanceOutside(const CKivCoord2D& p, std::size_t first) const
{
    double d = kFarAway;
    const std::size_t n = size();
    for (std::size_t step = 0; step < n; ++step) {
        const std::size_t j = (first + step) % n;
        const CKivCoord2D& a = (*this)[j];
        const CKivCoord2D& b = (*this)[(j + 1) % n];
        double c = 0.0;
        double s = 0.0;
        double len = 0.0;
        CalcCosSin(a, b, &c, &s, &len);
        const double u = (p.x - a.x) * c + (p.y - a.y) * s;
        const double v = c * (p.y - a.y) - s * (p.x - a.x);
        if (u < 0.0) {
            const double h = std::sqrt(u * u + v * v);
            if (h <= d) d = h;
        } else if (u > len) {
            const double h = std::sqrt((u - len) * (u - len) + v * v);
            if (h <= d) d = h;
        } else if (v < 0.0) {
            d = std::min(d, -v);
        }
    }
    return d;
}

// Not meant to tell inside from outside: at the centre of a square p lies in every edge's strip on
// the inner side, no edge adds a distance, and the answer is 2500.
double CKivMSite::CalcSiteDistance(const CKivCoord2D& p) const
{
    return DistanceOutside(p, 0);
}

double CKivMSite::CalcSiteDistance3(const CKivCoord2D& p) const
{
    if (InArea(p, 1e-5, 1e-5) != 0) return 0.0;
    return empty() ? kFarAway : DistanceOutside(p, size() - 1);
}

int CKivMSite::cross_auto_lines(const CXYtemp2* a, const CXYtemp2* b, CKivCoord2D* point)
{
    const KivCoord2DList crossing = cross_line0(a->begin, a->end, b->begin, b->end, nullptr);
    if (crossing.empty()) {
        if (check_point(a->end, b->begin)) {
            *point = a->end;
            return 1;
        }
        if (check_point(a->begin, b->end)) {
            *point = a->begin;
            return 1;
        }
        return 0;
    }
    const CKivCoord2D& x = crossing[0];
    double ca = 0.0;
    double sa = 0.0;
    CalcCosSin(a->begin, a->end, &ca, &sa, nullptr);
    double cb = 0.0;
    double sb = 0.0;
    double lb = 0.0;
    CalcCosSin(b->begin, b->end, &cb, &sb, &lb);
    // The lines may be extended to meet, past a's end or back before b's begin. With a from (0,0)
    // to (10,0) and b from (12,3) to (12,9) they meet at (12,0): 12 along a is above 0 and -3
    // along b is below its length 6.
    if ((x.x - a->begin.x) * ca + (x.y - a->begin.y) * sa > 0.0 &&
        (x.x - b->begin.x) * cb + (x.y - b->begin.y) * sb < lb) {
        *point = x;
        return 1;
    }
    return 0;
}

bool CKivMSite::CheckCrossLine(const CKivAreaCoord2D& area, const CKivCoord2D& from, const CKivCoord2D& to,
                               int* edgeBegin, int* edgeEnd, CKivCoord2D* point)
{
    double c = 0.0;
    double s = 0.0;
    double len = 0.0;
    CalcCosSin(from, to, &c, &s, &len);
    const std::size_t n = area.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = (k + 1) % n;
        const CKivCoord2D& a = area[k];
        const CKivCoord2D& b = area[next];
        // Neighbouring edges touch the segment at a shared vertex, which would otherwise be
        // reported as a crossing.
        if (a == to || b == from || (a == from && b == to)) continue;
        const double ua = (a.x - from.x) * c + (a.y - from.y) * s;
        const double va = c * (a.y - from.y) - s * (a.x - from.x);
        const double ub = (b.x - from.x) * c + (b.y - from.y) * s;
        const double vb = c * (b.y - from.y) - s * (b.x - from.x);
        // A parallel edge has equal offsets, and the division below would be by zero.
        if (va == vb) continue;
        if (!((va <= 0.0 && 0.0 <= vb) || (vb <= 0.0 && 0.0 <= va))) continue;
        // Interpolates to where the offset reaches 0: ua = 2, va = -1, ub = 4, vb = 3 give t = 2 +
        // 1 * 2 / 4 = 2.5 along the segment.
        const double t = ua + (0.0 - va) * (ub - ua) / (vb - va);
        if (t < 0.0 || t > len) continue;
        *point = CKivCoord2D(from.x + t * c, from.y + t * s);
        *edgeBegin = static_cast<int>(k);
        *edgeEnd = static_cast<int>(next);
        return true;
    }
    return false;
}

bool CKivMSite::CheckCrossLine(CKivAreaCoord2D& area)
{
    // Each pair of the outline's own edges crosses at most once: past this many points every crossing has
    // been inserted already.
    const std::size_t limit = area.size() + area.size() * area.size();
    bool inserted = false;
    const auto insertAfter = [&area, &inserted](std::size_t k, const CKivCoord2D& x) {
        area.insert(area.begin() + static_cast<long>(k) + 1, x);
        inserted = true;
    };
    std::size_t i = 0;
    while (i < area.size() && area.size() <= limit) {
        const std::size_t j = (i + 1) % area.size();
        int e1 = 0;
        int e2 = 0;
        CKivCoord2D x;
        if (!CheckCrossLine(area, area[i], area[j], &e1, &e2, &x)) {
            ++i;
            continue;
        }
        const std::size_t k1 = static_cast<std::size_t>(e1);
        const std::size_t k2 = static_cast<std::size_t>(e2);
        // A crossing that falls on an existing vertex is not inserted there again, which would
        // create an edge without length.
        const bool onSegment = x == area[i] || x == area[j];
        const bool onEdge = x == area[k1] || x == area[k2];
        if (k1 < i) {
            // Inserting after i leaves the edge's indices as they are; inserting on the edge moves i on.
            if (!onSegment) insertAfter(i, x);
            if (!onEdge) {
                insertAfter(k1, x);
                // With i = 4, k1 = 1 and x inserted on both edges, the segment's begin moves to 5
                // and x to 6, so the walk goes on from the crossing.
                i += 2;
            } else {
                i += 1;
            }
        } else {
            // The later position goes first; inserting after i first would shift k1 by one.
            if (!onEdge) insertAfter(k1, x);
            if (!onSegment) insertAfter(i, x);
            i += 1;
        }
    }
    return inserted;
}

void CKivMSite::DeleteReveseArea(CKivAreaCoord2D& area)
{
    const std::size_t n = area.size();
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            if (!(area[a] == area[b])) continue;
            // Each loop holds the repeated point once: if points 1 and 4 of six are equal, loop1
            // is 1, 2, 3 and loop2 is 4, 5, 0.
            CKivArea<CKivCoord2D> loop1;
            loop1.assign(area.begin() + static_cast<long>(a), area.begin() + static_cast<long>(b));
            CKivArea<CKivCoord2D> loop2;
            loop2.assign(area.begin() + static_cast<long>(b), area.end());
            loop2.insert(loop2.end(), area.begin(), area.begin() + static_cast<long>(a));
            const double a1 = loop1.Area();
            const double a2 = loop2.Area();
            if (a1 <= 0.0 && a2 <= 0.0) return;
            // The return above leaves at least one positive area; two equal ones keep loop2.
            const bool keepFirst = a2 <= 0.0 || (a1 > 0.0 && a1 > a2);
            // The cast replaces the points alone. The area and extents still describe the former
            // outline, hence the zeros below; they must be computed again before use.
            static_cast<std::vector<CKivCoord2D>&>(area) = keepFirst ? loop1 : loop2;
            area.area = 0.0;
            area.minX = area.maxX = area.minY = area.maxY = 0.0;
            return;
        }
    }
}

int CKivMSite::create_auto_line1(const CKivHSite& site, int edge, CXYtemp2* line)
{
    const int n = site.GetSize();
    if (edge < 0) edge += n;
    if (edge >= n) edge -= n;
    const CKivSiteTable& e = site.at(static_cast<std::size_t>(edge));
    if (e.IsSumikiri()) return 128;
    if (!e.IsRoad()) return 0;
    const CKivSiteTable& next = site.at(static_cast<std::size_t>(edge + 1 < n ? edge + 1 : 0));
    const auto atLeast10 = [](double w) { return w > 10.0 || std::fabs(w - 10.0) <= 0.001; };
    if (atLeast10(e.roadWidthBeg) && atLeast10(e.roadWidthEnd)) {
        // The far boundary moved 5 towards the site.
        const CRoadLineParam far = e.GetRoadLineParam(true, next);
        // (-sin, cos) is the left normal, pointing to the site: a far boundary at y = -12 running
        // in +x gives a line at y = -7.
        line->begin = CKivCoord2D(far.begin.x - 5.0 * far.sin, far.begin.y + 5.0 * far.cos);
        line->end = CKivCoord2D(far.end.x - 5.0 * far.sin, far.end.y + 5.0 * far.cos);
        return 1;
    }
    // Widths 12 and 8 end here with 0. Split by SplitAtWidth10 they become 12 to 10, which takes
    // the branch above, and 10 to 8, which goes on to the centre line.
    if (e.roadWidthBeg - 10.0 > 0.001 || e.roadWidthEnd - 10.0 > 0.001) return 0;
    // The feet of the edge's vertices on the road's centre line.
    const CRoadLineParam centre = e.GetRoadCenterLine(true, next);
    const auto foot = [&centre](const CKivCoord2D& v) {
        const double t = (v.x - centre.begin.x) * centre.cos + (v.y - centre.begin.y) * centre.sin;
        return CKivCoord2D(centre.begin.x + t * centre.cos, centre.begin.y + t * centre.sin);
    };
    line->begin = foot(e);
    line->end = foot(next);
    return 1;
}

namespace {

// The main site with every road edge whose width passes strictly through 10 m split where it reaches 10 m.
void SplitAtWidth10(CKivHSite& site)
{
    for (std::size_t i = 0; i < site.size();) {
        const CKivSiteTable& e = site[i];
        const double wb = e.roadWidthBeg;
        const double we = e.roadWidthEnd;
        if (!e.IsRoad() || e.IsSumikiri() || !((wb > 10.0 && we < 10.0) || (wb < 10.0 && we > 10.0))) {
            ++i;
            continue;
        }
        // Widths 12 and 8 give (10 - 12) / (8 - 12) = 0.5, the middle of the edge. They lie
        // strictly on either side of 10, so the divisor is not 0.
        const double f = (10.0 - wb) / (we - wb);
        const CKivSiteTable& next = site[i + 1 < site.size() ? i + 1 : 0];
        double c = 0.0;
        double s = 0.0;
        double len = 0.0;
        CalcCosSin(e, next, &c, &s, &len);
        CKivSiteTable split(CKivCoord2D(e.x + f * len * c, e.y + f * len * s));
        split.roadWidthEnd = we;
        split.roadWidthBeg = 10.0;
        split.flag = e.flag;
        site[i].roadWidthEnd = 10.0;
        // The insertion invalidates e and next, which refer into the vector, so they are read
        // before it.
        site.insert(site.begin() + static_cast<long>(i) + 1, split);
        i += 2;
    }
}

} // namespace

// Walks the edges once and holds back each replacement line until the next edge shows how it ends.
// If only edge 0 of a four-edged site is a road, the outline is vertex 0, the line's begin and
// end, then vertices 1, 2 and 3: six points.
int CKivMSite::SiteMAutoSet(CKivHSite site)
{
    if (site.roads.empty()) return 0;
    SplitAtWidth10(site);

    const int n = site.GetSize();
    CKivAreaCoord2D outline;
    const auto append = [&outline](const CKivCoord2D& p) { outline.push_back(p); };
    // Where two lines meet, or the first one's end and the second one's begin.
    const auto join = [&append](const CXYtemp2& a, const CXYtemp2& b) {
        CKivCoord2D p;
        if (cross_auto_lines(&a, &b, &p) != 0) {
            append(p);
        } else {
            append(a.end);
            append(b.begin);
        }
    };
    constexpr int kCut = 128;
    CXYtemp2 previousLine;
    CXYtemp2 currentLine;
    CXYtemp2 firstLine;
    int previous = create_auto_line1(site, n - 1, &previousLine);
    // Starts as the last edge's result and gains bit 1 once previousLine holds a line. So 128
    // means the walk began behind a corner cut without a line yet, and 129 that firstLine has
    // since been kept for the closing join.
    int state = previous;
    const auto keep = [&]() {
        if (state == kCut) firstLine = currentLine;
        previousLine = currentLine;
        state |= 1;
    };
    for (int i = 0; i < n; ++i) {
        const int result = create_auto_line1(site, i, &currentLine);
        const CKivCoord2D vertex = site[static_cast<std::size_t>(i)];
        if (result == kCut) {
            // A corner cut adds nothing.
        } else if (previous == 0) {
            append(vertex);
            if (result != 0) {
                append(currentLine.begin);
                keep();
            }
        } else if ((state & 1) != 0) {
            // A corner cut leaves previousLine untouched, so the lines of the roads on both sides
            // of it meet here.
            if (result != 0) {
                join(previousLine, currentLine);
                keep();
            } else {
                append(previousLine.end);
                append(vertex);
            }
        } else if (result != 0) {
            keep();
        }
        previous = result;
    }
    if (state == kCut + 1) join(previousLine, firstLine);

    for (std::size_t k = 0; k < outline.size(); ++k) {
        KivDebugWindow.Circle2D(outline[k], 0.1, 0);
        KivDebugWindow.DrawLine2D(outline[k], outline[(k + 1) % outline.size()], 0);
    }
    // Loops are recognised by a repeated point, so the crossings have to be inserted first.
    if (CheckCrossLine(outline)) DeleteReveseArea(outline);

    // Taken before repeated neighbours are dropped, so the result can exceed the number of
    // vertices stored. Below 3 the polygon is left empty.
    const int count = static_cast<int>(outline.size());
    clear();
    if (count >= 3) {
        for (const CKivCoord2D& p : outline)
            if (empty() || !(p == back())) push_back(p);
        SetMaxMin();
        SetArea();
    }
    return count;
}

bool CKivMSiteArray::operator==(const CKivMSiteArray& other) const
{
    return KivSameElements(*this, other, [](const CKivMSite& a, const CKivMSite& b) { return a == b; });
}

bool CKivMSiteArray::IsNearlyEqual(const CKivMSiteArray& other) const
{
    return KivSameElements(*this, other, [](const CKivMSite& a, const CKivMSite& b) { return a.IsNearlyEqual(b); });
}
