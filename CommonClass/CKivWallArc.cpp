/*
 * Gives the ends of an arc angles that suit its turning sense, and collects arcs in a list. Add2
 * cuts an arc where atan2 jumps from pi to -pi and passes the pieces to Add.
 */
#include "CKivWallArc.h"

#include <cmath>
#include <numbers>

#include "KivCommon.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kAngleEps = 1e-6;

double AngleAbout(const CKivCoord2D& p, const CKivCoord2D& centre)
{
    return std::atan2(p.y - centre.y, p.x - centre.x);
}

} // namespace

double CKivWallArc::GetBegAng() const
{
    double a = AngleAbout(begin, centre);
    if (ccw) {
        // A counter-clockwise arc that starts straight left of its centre has to start at -pi, so
        // that its angle grows towards the end.
        if (std::fabs(a - kPi) <= kAngleEps)
            a -= 2 * kPi;
    } else if (std::fabs(a + kPi) <= kAngleEps) {
        a += 2 * kPi;
    }
    return a;
}

double CKivWallArc::GetEndAng() const
{
    double a = AngleAbout(end, centre);
    if (ccw) {
        if (std::fabs(a + kPi) <= kAngleEps)
            a += 2 * kPi;
    } else if (std::fabs(a - kPi) <= kAngleEps) {
        a -= 2 * kPi;
    }
    return a;
}

void CKivWallArcArray::Add(const CKivCoord2D& begin, const CKivCoord2D& end, const CKivCoord2D& centre, bool ccw,
                           bool inner)
{
    if (begin.IsNearlyEqual(end))
        return;
    emplace_back(begin, end, centre, ccw, inner);
}

void CKivWallArcArray::Add2(const CKivCoord2D& begin, const CKivCoord2D& end, const CKivCoord2D& centre, bool ccw,
                            bool inner)
{
    const double r = length_2point(centre, begin);
    const double angBeg = AngleAbout(begin, centre);
    const double angEnd = AngleAbout(end, centre);
    // A counter-clockwise arc from 170 to -170 degrees has the larger angle at its begin, so it is
    // stored as 170 to 180 and -180 to -170.
    if ((ccw && angBeg > angEnd) || (!ccw && angEnd > angBeg)) {
        const CKivCoord2D cut(centre.x - r, centre.y);
        Add(begin, cut, centre, ccw, inner);
        Add(cut, end, centre, ccw, inner);
        return;
    }
    Add(begin, end, centre, ccw, inner);
}
