/*
 * Builds the points that define the inclined setback planes in front of a site edge.
 * CalcRoadLineParam finds the far road line from the edge's end widths; the two road methods
 * choose a starting line and pass it to SlopePoints, which sets the heights and adds the rise
 * point, while the adjacent-land method starts on the edge itself. In plan, (s, -c) leads out
 * towards the road and (-s, c) into the site. The sphere table's begin point, direction and length
 * must be filled before these calls.
 */
#include "CLineCondSlope.h"

#include <cmath>
#include <functional>

#include "CKivHSite.h"
#include "KivCommon.h"
#include "KivSiteCorners.h"

namespace {

CKivCoord2D Offset(const CKivCoord2D& p, double dx, double dy)
{
    return CKivCoord2D(p.x + dx, p.y + dy);
}

// The plane's last point: the first point a metre towards the site (the left normal of (c, s)) and `gradient`
// higher.
CKivCoord3D RiseInwards(const CKivCoord3D& first, double c, double s, double gradient)
{
    return CKivCoord3D(first.x - s, first.y + c, first.z + gradient);
}

CKivCoord3D At(const CKivCoord2D& p, double z)
{
    return CKivCoord3D(p.x, p.y, z);
}

} // namespace

double CLineCondSlope::GetBegRoadOnlyWidth() const
{
    return IsRoad() ? roadWidthBeg : 0.0;
}

double CLineCondSlope::GetEndRoadOnlyWidth() const
{
    return IsRoad() ? roadWidthEnd : 0.0;
}

double CLineCondSlope::GetBegRoadWidth() const
{
    return IsRoad() ? roadWidthBeg + relaxWidth1 : 0.0;
}

double CLineCondSlope::GetEndRoadWidth() const
{
    return IsRoad() ? roadWidthEnd + relaxWidth1 : 0.0;
}

bool CLineCondSlope::CalcRoadLineParam(CKivCoord2D* begin, double* cosine, double* sine, double* length,
                                       bool roadOnly) const
{
    const CKivCoord2D& p = sphere.beginPoint;
    const double c = sphere.dirCos;
    const double s = sphere.dirSin;
    const double len = sphere.edgeLength;
    const double a = roadOnly ? GetBegRoadOnlyWidth() : GetBegRoadWidth();
    const double b = roadOnly ? GetEndRoadOnlyWidth() : GetEndRoadWidth();
    // Equal widths need no tangent, and leaving here keeps the divisors b - a and a - b below from
    // being zero. An edge that is no road has both widths 0 and gives itself.
    if (a == b) {
        if (begin != nullptr) *begin = Offset(p, a * s, -a * c);
        if (cosine != nullptr) *cosine = c;
        if (sine != nullptr) *sine = s;
        if (length != nullptr) *length = len;
        return true;
    }
    // The common outer tangent of the circles of radius a about the edge's begin and b about its end, in the
    // edge's frame (x along it, y to its left).
    double ux = 0.0;
    double uy = 0.0;
    if (std::fabs(b) > std::fabs(a)) {
        // t is the distance from the point where the tangent meets the edge's line to the centre
        // of the larger circle; (ux, uy) is the tangent's unit normal towards the site. With a =
        // 4, b = 6 and len = 10, t is 30, ux 0.2 and uy about 0.98.
        const double t = a * len / (b - a) + len;
        // No common tangent exists when one circle lies inside the other: a = 2, b = 10 and len =
        // 5 give t = 6.25, less than 10.
        if (std::fabs(b) > t) return false;
        ux = b / t;
        uy = std::sqrt(t * t - b * b) / t;
    } else {
        // The mirror case measures t from the begin's centre, so the normal leans the other way
        // and ux is negative.
        const double t = b * len / (a - b) + len;
        if (std::fabs(a) > t) return false;
        ux = -a / t;
        uy = std::sqrt(t * t - a * a) / t;
    }
    const auto plan = [&](double x, double y) { return Offset(p, x * c - y * s, x * s + y * c); };
    const CKivCoord2D q1 = plan(-a * ux, -a * uy);
    const CKivCoord2D q2 = plan(len - b * ux, -b * uy);
    double qc = 0.0;
    double qs = 0.0;
    double ql = 0.0;
    CalcCosSin(q1, q2, &qc, &qs, &ql);
    if (begin != nullptr) *begin = q1;
    if (cosine != nullptr) *cosine = qc;
    if (sine != nullptr) *sine = qs;
    if (length != nullptr) *length = ql;
    return true;
}

std::vector<CKivCoord3D> CLineCondSlope::SlopePoints(double groundHeight, double offset, double gradient,
                                                     const CKivCoord2D& start, double c, double s,
                                                     const std::function<CKivCoord3D(double)>& atPosition) const
{
    std::vector<CKivCoord3D> points;
    double k = 0.0;
    // With a position k the points follow the road heights along the edge; without one, both take
    // the height at the edge's begin, so the line is level. The order matters, as the rise point
    // starts from the first point.
    if (CalKanwaPosition2(groundHeight, &k)) {
        for (const double m : {k, k + 1.0, k - 1.0}) points.push_back(atPosition(m));
    } else {
        const double z = GetRoadHeight(groundHeight, sphere.beginPoint) + offset;
        points.push_back(At(start, z));
        points.push_back(At(Offset(start, c, s), z));
    }
    points.push_back(RiseInwards(points.front(), c, s, gradient));
    return points;
}

std::vector<CKivCoord3D> CLineCondSlope::GetRoadSlopeParamOnRoad(double groundHeight, double distance,
                                                                 double gradient) const
{
    CKivCoord2D q;
    double c2 = 0.0;
    double s2 = 0.0;
    double l2 = 0.0;
    if (!CalcRoadLineParam(&q, &c2, &s2, &l2, false)) return {};
    const double offset = distance * gradient;
    // The edge position m scaled onto the road line, at the road height of the matching edge point.
    return SlopePoints(groundHeight, offset, gradient, q, c2, s2, [&](double m) {
        // On a 10 m edge with a road line of 9.8 m, m = 5 lands 4.9 m along that line.
        const double along = m * l2 / sphere.edgeLength;
        const CKivCoord2D onEdge = Offset(sphere.beginPoint, m * sphere.dirCos, m * sphere.dirSin);
        return At(Offset(q, along * c2, along * s2), GetRoadHeight(groundHeight, onEdge) + offset);
    });
}

std::vector<CKivCoord3D> CLineCondSlope::GetRoadSlopeParamOnSite2(double groundHeight, double distance,
                                                                  double gradient) const
{
    const double c = sphere.dirCos;
    const double s = sphere.dirSin;
    double w = 0.0;
    if (IsRoad()) {
        const double wb = GetBegRoadWidth();
        const double we = GetEndRoadWidth();
        // Of end widths 4 and 6 the line takes 4; for an edge that is no road w stays 0 and the
        // line runs along the edge.
        w = wb < we ? wb : we;
    }
    const CKivCoord2D q = Offset(sphere.beginPoint, w * s, -w * c);
    const double offset = distance * gradient;
    return SlopePoints(groundHeight, offset, gradient, q, c, s, [&](double m) {
        const CKivCoord2D x = Offset(q, m * c, m * s);
        return At(x, GetRoadHeight(groundHeight, x) + offset);
    });
}

std::vector<CKivCoord3D> CLineCondSlope::GetRinchiSlopeParam(double groundHeight, double distance, double gradient,
                                                             double adjacentHeight, double riseHeight) const
{
    double z = riseHeight + groundHeight + distance * gradient;
    // The addition starts from 0 at exactly 1 m, so the height has no jump there. Adjacent land 3
    // m above the ground adds (3 - 1) * 0.5 = 1 m.
    if (adjacentHeight - groundHeight >= 1.0) z += (adjacentHeight - groundHeight - 1.0) * 0.5;
    const CKivCoord2D& p = sphere.beginPoint;
    const double c = sphere.dirCos;
    const double s = sphere.dirSin;
    std::vector<CKivCoord3D> points;
    points.push_back(At(p, z));
    points.push_back(At(Offset(p, sphere.edgeLength * c, sphere.edgeLength * s), z));
    points.push_back(RiseInwards(points.front(), c, s, gradient));
    return points;
}

CLineCondSlopeArea::CLineCondSlopeArea(const CKivHSite& site) : std::vector<CLineCondSlope>(site.begin(), site.end())
{
}

CKivCoord2D CLineCondSlopeArea::GetBegC(int index) const
{
    return KivEdgeBeginForChecks(*this, index);
}

CKivCoord2D CLineCondSlopeArea::GetEndC(int index) const
{
    const int n = static_cast<int>(size());
    // The helper gets the index of the following entry, since an edge ends where the next begins;
    // with 4 entries, index 3 wraps to 0.
    return KivEdgeEndForChecks(*this, index + 1 >= n ? index + 1 - n : index + 1);
}
