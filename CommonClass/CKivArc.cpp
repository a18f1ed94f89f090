/*
 * Computes the measures of a circular arc held as three points and a turning sense, and edits,
 * compares and draws it. Nothing derived is stored: radius, angles and sweep are worked out from
 * the points at each call, so moving a point changes them all. The radius comes from begin alone,
 * and nothing here forces end to lie at the same distance. Where a counter-clockwise arc is
 * needed, a clockwise one is passed with its ends exchanged.
 */
#include "CKivArc.h"

#include <cmath>
#include <numbers>

#include "CDrawCore.h"
#include "KivCommon.h"

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

double CKivArc::GetRadius() const
{
    return length_2point(begin, centre);
}

double CKivArc::GetBegAng() const
{
    return std::atan2(begin.y - centre.y, begin.x - centre.x);
}

double CKivArc::GetEndAng() const
{
    return std::atan2(end.y - centre.y, end.x - centre.x);
}

// Counter-clockwise from 3.0 to -3.0, the end becomes about 3.283, so the difference is the true
// sweep of 0.283. Clockwise arcs get an end not above beg.
void CKivArc::AngleNormalize(double& beg, double& endAngle) const
{
    if (ccw) {
        if (beg > endAngle) endAngle += kTwoPi;
    } else if (endAngle > beg) {
        endAngle -= kTwoPi;
    }
}

// Coinciding begin and end angles give 0, not a full turn.
double CKivArc::GetAngleEx() const
{
    const double alpha = GetBegAng();
    double beta = GetEndAng();
    if (ccw) {
        if (beta < alpha) beta += kTwoPi;
        return beta - alpha;
    }
    if (alpha < beta) beta -= kTwoPi;
    return alpha - beta;
}

double CKivArc::GetArcLength() const
{
    return GetRadius() * GetAngleEx();
}

// Each direction is taken from the centre before its point is overwritten. Setting both points
// brings end onto the same radius as begin.
void CKivArc::SetRadius(double r)
{
    double c, s;
    CalcCosSin(centre, begin, &c, &s, nullptr);
    begin.x = centre.x + r * c;
    begin.y = centre.y + r * s;
    CalcCosSin(centre, end, &c, &s, nullptr);
    end.x = centre.x + r * c;
    end.y = centre.y + r * s;
}

double CKivArc::GetDistance(const CKivCoord2D& p, CKivCoord3D* nearest) const
{
    CKivCoord2D out;
    const CKivCoord2D& s = ccw ? begin : end;
    const CKivCoord2D& e = ccw ? end : begin;
    const double d = arcdist(GetRadius(), s, e, centre, p, &out);
    if (nearest) *nearest = CKivCoord3D(out.x, out.y, centre.z);
    return d;
}

// The turning sense counts, so the same curve stored in the opposite direction is not equal.
bool CKivArc::operator==(const CKivArc& other) const
{
    return begin == other.begin && end == other.end && centre == other.centre && ccw == other.ccw;
}

bool CKivArc::IsNearlyEqual(const CKivArc& other) const
{
    return begin.IsNearlyEqual(other.begin) && end.IsNearlyEqual(other.end) &&
           centre.IsNearlyEqual(other.centre) && ccw == other.ccw;
}

void CKivArc::InsertPoint(int, CKivCoord3D) {}
void CKivArc::SwapCoord(int, int) {}
void CKivArc::Append(CKivCoord3D) {}
void CKivArc::DeletePoint(int) {}
void CKivArc::Clear() {}
void CKivArc::AddCenter(CKivCoord3D) {}
void CKivArc::InsertCenter(int, CKivCoord3D) {}

// Moving begin or centre changes the radius, and end is not adjusted to it. Other indices are
// ignored.
void CKivArc::MovePoint(int index, CKivCoord3D point)
{
    if (index == 0) begin = point;
    else if (index == 1) centre = point;
    else if (index == 2) end = point;
}

CKivCoord3D CKivArc::GetCoord3D(int index) const
{
    if (index == 0) return begin;
    if (index == 1) return centre;
    if (index == 2) return end;
    return CKivCoord3D();
}

int CKivArc::GetSize() const
{
    return 3;
}

bool CKivArc::IsClosed() const
{
    return false;
}

bool CKivArc::IsCenter(int index) const
{
    return index == 1;
}

bool CKivArc::IsCCW() const
{
    return ccw;
}

// Shifts the arc in plan by the vector from base to target; heights stay.
void CKivArc::MoveBlock(CKivCoord2D target, CKivCoord3D base)
{
    const double dx = target.x - base.x;
    const double dy = target.y - base.y;
    for (CKivCoord3D* p : {&begin, &centre, &end}) {
        p->x += dx;
        p->y += dy;
    }
}

void CKivArc::Draw(CDrawCore* draw, CWindowPort* port) const
{
    if (!draw) return;
    const CKivCoord3D& start = ccw ? begin : end;
    const CKivCoord3D& stop = ccw ? end : begin;
    draw->Arc(port, centre.x, centre.y, centre.z, GetRadius(), start.x, start.y, stop.x, stop.y);
}
