/*
 * Tests points against segments, some functions by range alone and some by distance from the line
 * as well. The range tests pick the axis on which the segment is longer and compare coordinates
 * there, so they suit points already known to lie on the line. The ends may come in either order.
 * Tolerances differ from function to function, so the tests are not interchangeable.
 */
#include "chkonline.h"

#include <cmath>

namespace {

constexpr double kEps = 1e-5;

template <class T>
bool Between(T v, T a, T b)
{
    return (a <= v && v <= b) || (b <= v && v <= a);
}

template <class T>
bool StrictlyBetween(T v, T a, T b)
{
    return (a < v && v < b) || (b < v && v < a);
}

// A tie goes to x, so a segment without length is compared on x alone.
template <class T>
bool XDominant(T x1, T y1, T x2, T y2)
{
    return std::fabs(x2 - x1) >= std::fabs(y2 - y1);
}

}  // namespace

bool CheckOnLine(float x1, float y1, float x2, float y2, float x, float y)
{
    return XDominant(x1, y1, x2, y2) ? Between(x, x1, x2) : Between(y, y1, y2);
}

bool CheckOnLine(double x1, double y1, double x2, double y2, double x, double y)
{
    return XDominant(x1, y1, x2, y2) ? Between(x, x1, x2) : Between(y, y1, y2);
}

bool CheckOnLine2(float x1, float y1, float x2, float y2, float x, float y)
{
    return XDominant(x1, y1, x2, y2) ? StrictlyBetween(x, x1, x2) : StrictlyBetween(y, y1, y2);
}

bool CheckOnLine3(float v, float a, float b)
{
    return Between(v, a, b);
}

bool CheckOnLine4(float x1, float y1, float x2, float y2, float x, float y)
{
    // The ends are tested first, which also settles points at a segment without length before the
    // division by len.
    const auto nearEnd = [&](float ex, float ey) { return std::fabs(x - ex) <= kEps && std::fabs(y - ey) <= kEps; };
    if (nearEnd(x1, y1) || nearEnd(x2, y2)) return true;
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float c = dx / len;
    const float s = dy / len;
    // t is the distance along the segment from its first end and h the signed distance across it.
    // For (0,0)-(3,4) and the point (1.5,2), len is 5, t is about 2.5 and h about 0.
    const float t = c * (x - x1) + s * (y - y1);
    const float h = c * (y - y1) - s * (x - x1);
    // Written as a negation so that a not-a-number h, which a zero len produces, is rejected too.
    if (!(std::fabs(h) <= kEps)) return false;
    return (t > 0.0f || std::fabs(t) <= kEps) && (t <= len || std::fabs(t - len) <= kEps);
}

int CheckOnLine5(const PNT3D* a, const PNT3D* b, const PNT3D* p)
{
    const auto same = [p](const PNT3D* q) {
        return std::fabs(q->x - p->x) <= 0.001 && std::fabs(q->y - p->y) <= 0.001;
    };
    // The first end has priority when both ends lie within the tolerance of p.
    if (same(a)) return 1;
    if (same(b)) return 2;
    return 0;
}

int CheckOnLine6(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p)
{
    const bool xAxis = XDominant(a.x, a.y, b.x, b.y);
    const double v = xAxis ? p.x : p.y;
    const double e1 = xAxis ? a.x : a.y;
    const double e2 = xAxis ? b.x : b.y;
    const double lo = (e1 < e2 ? e1 : e2) - kEps;
    const double hi = (e1 < e2 ? e2 : e1) + kEps;
    return lo <= v && v <= hi ? 1 : 0;
}

// p.z is written whatever the result, and beyond the ends it is extrapolated. With x from 0 to 4,
// heights 10 and 20 and p.x = 1, it becomes 10 + 1/4 * 10 = 12.5.
int CheckOnLine7(const CKivCoord3D& a, const CKivCoord3D& b, CKivCoord3D& p)
{
    // Only plan coordinates choose the axis, so e1 equals e2 only when both ends share the same
    // plan position.
    const bool xAxis = XDominant(a.x, a.y, b.x, b.y);
    const double v = xAxis ? p.x : p.y;
    const double e1 = xAxis ? a.x : a.y;
    const double e2 = xAxis ? b.x : b.y;
    // A segment without plan length has no slope: its points take the first end's height.
    p.z = e2 == e1 ? a.z : a.z + (v - e1) / (e2 - e1) * (b.z - a.z);
    const double lo = e1 < e2 ? e1 : e2;
    const double hi = e1 < e2 ? e2 : e1;
    return lo < v && v < hi && v - lo > kEps && hi - v > kEps ? 1 : 0;
}

bool CheckOnLine10(const PNT3D* a, const PNT3D* b, const PNT3D* p)
{
    const double ax = a->x, ay = a->y, bx = b->x, by = b->y, px = p->x, py = p->y;
    if (XDominant(ax, ay, bx, by)) {
        if (!Between(px, ax, bx)) return false;
        // On this branch equal x means equal y as well, so a point segment uses its own y instead
        // of dividing by 0. On the y branch |dy| exceeds |dx| and cannot be 0.
        const double onLine = bx == ax ? ay : ay + (px - ax) * (by - ay) / (bx - ax);
        return std::fabs(py - onLine) <= 0.0015;
    }
    if (!Between(py, ay, by)) return false;
    const double onLine = ax + (py - ay) * (bx - ax) / (by - ay);
    return std::fabs(px - onLine) <= 0.0015;
}
