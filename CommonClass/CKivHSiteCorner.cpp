// Corner geometry of the main site for the setback checks: where each edge begins and ends for them, how the
// neighbouring edges lie, the angles at the vertices, half cuts and the road widths at an edge's ends.
#include <cmath>
#include <numbers>

#include "CKivHSite.h"
#include "KivCommon.h"
#include "KivSiteCorners.h"

namespace {

constexpr double kLevel = 1e-6;
constexpr double kStraight = 0.001;

// Along and across coordinates of x relative to o for the direction (c, s); across is positive to the left.
double Along(const CKivCoord2D& x, const CKivCoord2D& o, double c, double s)
{
    return (x.x - o.x) * c + (x.y - o.y) * s;
}
double Across(const CKivCoord2D& x, const CKivCoord2D& o, double c, double s)
{
    return c * (x.y - o.y) - s * (x.x - o.x);
}

// The angle of d measured from the direction a (atan2 of across over along).
double AngleFrom(const CKivCoord2D& a, const CKivCoord2D& d)
{
    return std::atan2(a.x * d.y - a.y * d.x, a.x * d.x + a.y * d.y);
}

CKivCoord2D Minus(const CKivCoord2D& a, const CKivCoord2D& b)
{
    return CKivCoord2D(a.x - b.x, a.y - b.y);
}

// Whether p lies within 0.001 of the line through o with direction (c, s).
bool OnLine(const CKivCoord2D& p, const CKivCoord2D& o, double c, double s)
{
    return std::fabs(Across(p, o, c, s)) <= kStraight;
}

// The half-cut direction between the direction (c, s) and the neighbour's backward run d: the half angle's
// cosine k and sine m, and the side sa of d against (c, s).
struct HalfCut {
    double k;
    double m;
    double sa;
};

HalfCut HalfAngle(const CKivCoord2D& d, double c, double s)
{
    const double du = d.x * c + d.y * s;
    const double dv = c * d.y - s * d.x;
    const double h = std::sqrt(du * du + dv * dv);
    const double ca = du / h;
    return {std::sqrt((1.0 + ca) / 2.0), std::sqrt((1.0 - ca) / 2.0), dv / h};
}

void EndHalfCut(const CKivCoord2D& d, double c, double s, double* cos, double* sin)
{
    const HalfCut h = HalfAngle(d, c, s);
    if (h.sa >= 0.0) {
        *cos = h.k * c - h.m * s;
        *sin = h.m * c + h.k * s;
    } else {
        *cos = -h.k * c - h.m * s;
        *sin = h.m * c - h.k * s;
    }
}

} // namespace

int CKivHSite::NonCutBefore(int index) const
{
    int j = Prev(index);
    for (int step = 1; step < GetSize() && Edge(j).IsSumikiri(); ++step) j = Prev(j);
    return j;
}

int CKivHSite::NonCutAfter(int index) const
{
    int j = Next(index);
    for (int step = 1; step < GetSize() && Edge(j).IsSumikiri(); ++step) j = Next(j);
    return j;
}

CKivCoord2D CKivHSite::GetBegC(int index) const
{
    return KivEdgeBeginForChecks(*this, index);
}

CKivCoord2D CKivHSite::GetEndC(int index) const
{
    static_cast<void>(Edge(index));
    return KivEdgeEndForChecks(*this, Next(index));
}

int CKivHSite::GetBegEdgeType(int index) const
{
    const CKivSiteTable& edge = Edge(index);
    const CKivCoord2D p = Edge(NonCutBefore(index)).sphere.beginPoint;
    const CKivCoord2D c = GetBegC(index);
    const double u = Along(p, c, edge.sphere.dirCos, edge.sphere.dirSin);
    const double v = Across(p, c, edge.sphere.dirCos, edge.sphere.dirSin);
    int type = 0;
    if (u <= 0.0 || std::fabs(u) <= kLevel) type |= 1;
    if (v > 0.0 || std::fabs(v) <= kLevel) type |= 2;
    return type;
}

int CKivHSite::GetEndEdgeType(int index) const
{
    const CKivSiteTable& edge = Edge(index);
    const int next = Next(index);
    CKivCoord2D p;
    CKivCoord2D c;
    if (!Edge(next).IsSumikiri()) {
        p = Edge(Next(next)).sphere.beginPoint;
        c = GetEndC(index);
    } else {
        p = Edge(NonCutAfter(next)).sphere.beginPoint;
        c = Edge(next).sphere.cornerPoint1;
    }
    const double u = Along(p, c, edge.sphere.dirCos, edge.sphere.dirSin);
    const double v = Across(p, c, edge.sphere.dirCos, edge.sphere.dirSin);
    int type = 0;
    if (u > 0.0 || std::fabs(u) <= kLevel) type |= 1;
    if (v > 0.0 || std::fabs(v) <= kLevel) type |= 2;
    return type;
}

bool CKivHSite::IsCrankBeg(int index) const
{
    const CKivSiteTable& vertex = Edge(index);
    const CKivSiteTable& prev = Edge(Prev(index));
    if (!prev.IsRoad()) return false;
    double c = 0.0;
    double s = 0.0;
    CalcCosSin(prev, vertex, &c, &s, nullptr);
    return OnLine(Edge(Next(index)), vertex, c, s);
}

bool CKivHSite::IsCrankEnd(int index) const
{
    const CKivSiteTable& vertex = Edge(index);
    const int next = Next(index);
    if (!Edge(next).IsRoad()) return false;
    double c = 0.0;
    double s = 0.0;
    CalcCosSin(vertex, Edge(next), &c, &s, nullptr);
    return OnLine(Edge(Next(next)), Edge(next), c, s);
}

double CKivHSite::GetAngle(int index) const
{
    const CKivCoord2D& b = Edge(index).sphere.beginPoint;
    const CKivCoord2D& prev = Edge(Prev(index)).sphere.beginPoint;
    const CKivCoord2D& next = Edge(Next(index)).sphere.beginPoint;
    return AngleFrom(Minus(b, prev), Minus(next, b));
}

double CKivHSite::GetNextAngle(int index) const
{
    static_cast<void>(Edge(index));
    return GetAngle(Next(index));
}

double CKivHSite::GetPrevAngle(int index) const
{
    const CKivCoord2D& b = Edge(index).sphere.beginPoint;
    const CKivCoord2D& prev = Edge(Prev(index)).sphere.beginPoint;
    const CKivCoord2D& next = Edge(Next(index)).sphere.beginPoint;
    return AngleFrom(Minus(next, b), Minus(prev, b));
}

bool CKivHSite::CheckGroupAngle(int index, double limit) const
{
    const double a = GetAngle(index);
    return std::fabs(std::numbers::pi - std::fabs(a)) > limit;
}

double CKivHSite::CalcRelAngle(int index, int reverse) const
{
    if (empty()) return 0.0;
    const CKivCoord2D& vertex = Edge(index);
    const CKivCoord2D& next = Edge(Next(index));
    return reverse != 0 ? arc_radian(0, next, vertex) : arc_radian(0, vertex, next);
}

void CKivHSite::CalcBegHalfCutAngle(int index, double* cos, double* sin) const
{
    const CKivSiteTable& edge = Edge(index);
    const int j = NonCutBefore(index);
    const CKivCoord2D d = Minus(Edge(j), Edge(Next(j)));
    double c = 0.0;
    double s = 0.0;
    CalcCosSin(edge, Edge(Next(index)), &c, &s, nullptr);
    const HalfCut h = HalfAngle(d, c, s);
    if (h.sa <= 0.0) {
        *cos = h.m * s + h.k * c;
        *sin = h.k * s - h.m * c;
    } else {
        *cos = h.m * s - h.k * c;
        *sin = -h.m * c - h.k * s;
    }
}

void CKivHSite::CalcEndHalfCutAngle(int index, double* cos, double* sin) const
{
    const CKivSiteTable& edge = Edge(index);
    const int k = NonCutAfter(index);
    double c = 0.0;
    double s = 0.0;
    CalcCosSin(edge, Edge(Next(index)), &c, &s, nullptr);
    EndHalfCut(Minus(Edge(k), Edge(Next(k))), c, s, cos, sin);
}

void CKivHSite::CalcEndHalfCutAngle(CKivCoord2D /*p*/, int index, double* cos, double* sin) const
{
    const CKivSiteTable& edge = Edge(index);
    const int k = NonCutAfter(index);
    const CKivCoord2D d = Minus(Edge(k).sphere.beginPoint, Edge(Next(k)).sphere.beginPoint);
    EndHalfCut(d, edge.sphere.dirCos, edge.sphere.dirSin, cos, sin);
}

namespace {

// The width at one end: that end's width and edge i's relaxation when both end widths of the two edges agree
// within 0.001, else edge j's counted width and relaxation; plus edge i's setback when asked.
double EndRoadWidth(const CKivSiteTable& i, const CKivSiteTable& j, double widthAtEnd, int withSetback)
{
    const bool same = std::fabs(i.roadWidthBeg - j.roadWidthBeg) <= 0.001 &&
                      std::fabs(i.roadWidthEnd - j.roadWidthEnd) <= 0.001;
    const double width = same ? widthAtEnd : j.GetCountedRoadWidth();
    const double relax = same ? i.relaxWidth1 : j.relaxWidth1;
    const double result = relax + width;
    return withSetback != 0 ? result + i.sphere.effectiveSetback1 : result;
}

} // namespace

double CKivHSite::GetBegRoadWidth(int i, int j, int withSetback) const
{
    return EndRoadWidth(Edge(i), Edge(j), Edge(i).roadWidthBeg, withSetback);
}

double CKivHSite::GetEndRoadWidth(int i, int j, int withSetback) const
{
    return EndRoadWidth(Edge(i), Edge(j), Edge(i).roadWidthEnd, withSetback);
}

double CKivHSite::GetRoadAdoptiveDistance(int i, int j, int withSetback) const
{
    const CKivSiteTable& other = Edge(j);
    const double result = other.GetCountedRoadWidth() + other.relaxWidth1;
    return withSetback != 0 ? result + Edge(i).sphere.effectiveSetback1 : result;
}
