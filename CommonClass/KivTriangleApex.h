#pragma once

#include <cmath>
#include <limits>

#include "CKivCoord2D.h"

// Pieces of the convex triangulation method, shared by the plan and the planar 3-D polygon.

// |b - a| in plan.
inline double KivPlanDistance(const CKivCoord2D& a, const CKivCoord2D& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The signed plan area of the triangle a, b, c, summed in the order of CKivArea::Area.
inline double KivTriangleArea(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c)
{
    double sum = (c.x - a.x) * (c.y + a.y);
    sum += (a.x - b.x) * (a.y + b.y);
    sum += (b.x - c.x) * (b.y + c.y);
    return 0.5 * sum;
}

// The apex over the first edge of a ring of n vertices, vertex k given by at(k): among vertices 2 .. n - 1 the
// last one that is no farther from vertices 0 and 1 than every earlier choice and makes a triangle of positive
// area with them; -1 when there is none.
template <class At>
int KivNearestApex(int n, At at)
{
    int best = -1;
    double bestA = std::numeric_limits<double>::max();
    double bestB = bestA;
    const CKivCoord2D& p0 = at(0);
    const CKivCoord2D& p1 = at(1);
    for (int k = 2; k < n; ++k) {
        const CKivCoord2D& pk = at(k);
        const double d1 = KivPlanDistance(p0, pk);
        if (d1 > bestA) continue;
        const double d2 = KivPlanDistance(p1, pk);
        if (d2 <= bestB && KivTriangleArea(p0, p1, pk) > 0.0) {
            best = k;
            bestA = d1;
            bestB = d2;
        }
    }
    return best;
}
