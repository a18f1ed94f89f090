/*
 * Solves for the point where two straight lines meet and, in some functions, tests that point
 * against the segments. The determinant comes first because the crossing formula divides by it; it
 * is zero for parallel lines and for a line whose two points are equal. The segment tests then
 * compare one axis only, which is enough because the crossing already lies on both lines. Nothing
 * is kept between calls.
 */
#include "calcrspnt.h"

#include <cmath>

#include "KivTolerance.h"
#include "chkonline.h"

namespace {

constexpr double kEps = 1e-5;

// The size is length 1 times length 2 times the sine of the angle between the lines. Lines
// (0,0)-(2,2) and (0,2)-(2,0) give 2*2 - 2*(-2) = 8, and Crossing then yields x = 8/8 = 1 and y =
// -8/-8 = 1.
template <class T>
T Determinant(T x1, T y1, T x2, T y2, T x3, T y3, T x4, T y4)
{
    return (y2 - y1) * (x4 - x3) - (x2 - x1) * (y4 - y3);
}

// The crossing of the infinite lines for a non-zero determinant.
template <class T>
void Crossing(T x1, T y1, T x2, T y2, T x3, T y3, T x4, T y4, T det, T* x, T* y)
{
    *x = ((x2 - x1) * (y3 * x4 - x3 * y4) + (x1 * y2 - y1 * x2) * (x4 - x3)) / det;
    *y = ((y2 - y1) * (x3 * y4 - y3 * x4) + (y1 * x2 - x1 * y2) * (y4 - y3)) / -det;
}

// Distance of (x, y) from line 1 along the axis that is not line 1's dominant one.
double OffLine(double x1, double y1, double x2, double y2, double x, double y)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (std::fabs(dx) >= std::fabs(dy)) return std::fabs(y - (y1 + (x - x1) * dy / dx));
    return std::fabs(x - (x1 + (y - y1) * dx / dy));
}

}  // namespace

int CalCrossPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
                  double* y)
{
    const double det = Determinant(x1, y1, x2, y2, x3, y3, x4, y4);
    if (det == 0.0) {
        *x = 0.0;
        *y = 0.0;
        return 0;
    }
    if (OffLine(x1, y1, x2, y2, x3, y3) <= kEps) {
        *x = x3;
        *y = y3;
        return 2;
    }
    if (OffLine(x1, y1, x2, y2, x4, y4) <= kEps) {
        *x = x4;
        *y = y4;
        return 4;
    }
    Crossing(x1, y1, x2, y2, x3, y3, x4, y4, det, x, y);
    const bool xAxis = std::fabs(x4 - x3) >= std::fabs(y4 - y3);
    const double v = xAxis ? *x : *y;
    const double e3 = xAxis ? x3 : y3;
    const double e4 = xAxis ? x4 : y4;
    if (std::fabs(v - e3) <= kEps) return 2;
    if (std::fabs(v - e4) <= kEps) return 4;
    if ((e3 < v && v < e4) || (e4 < v && v < e3)) return 1;
    // The output keeps the crossing of the infinite lines, unlike the parallel case with its (0,
    // 0).
    return 0;
}

bool CalCrossPoint2(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x, float* y)
{
    const float det = Determinant(x1, y1, x2, y2, x3, y3, x4, y4);
    if (det == 0.0f) return false;
    Crossing(x1, y1, x2, y2, x3, y3, x4, y4, det, x, y);
    return true;
}

bool CalCrossPoint4(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x, float* y)
{
    // Only parallel lines leave the outputs untouched; a crossing outside the segments is written
    // although the result is false.
    if (!CalCrossPoint2(x1, y1, x2, y2, x3, y3, x4, y4, x, y)) return false;
    using D = double;
    return CheckOnLine(D(x1), D(y1), D(x2), D(y2), D(*x), D(*y)) &&
           CheckOnLine(D(x3), D(y3), D(x4), D(y4), D(*x), D(*y));
}

bool CalCrossPoint4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
                    double* y)
{
    const double det = Determinant(x1, y1, x2, y2, x3, y3, x4, y4);
    if (det == 0.0) return false;
    Crossing(x1, y1, x2, y2, x3, y3, x4, y4, det, x, y);
    return CheckOnLine(x1, y1, x2, y2, *x, *y) && CheckOnLine(x3, y3, x4, y4, *x, *y);
}

bool CalCrossPoint5(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x, float* y)
{
    if (!CalCrossPoint2(x1, y1, x2, y2, x3, y3, x4, y4, x, y)) return false;
    // Segments (0,0)-(2,0) and (2,0)-(2,2) meet at (2,0) but give false, since 2 is not strictly
    // below 2.
    return CheckOnLine2(x1, y1, x2, y2, *x, *y) && CheckOnLine2(x3, y3, x4, y4, *x, *y);
}

bool CalCrossPoint10(const XY_FPAIR* p1, const XY_FPAIR* p2, const XY_FPAIR* p3, const XY_FPAIR* p4, XY_FPAIR* out)
{
    return CalCrossPoint2(p1->x, p1->y, p2->x, p2->y, p3->x, p3->y, p4->x, p4->y, &out->x, &out->y);
}

bool CalCrossPoint10(const CKivCoord2D& p1, const CKivCoord2D& p2, const CKivCoord2D& p3, const CKivCoord2D& p4,
                     CKivCoord2D* out)
{
    const double det = Determinant(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
    // The tolerance applies to the determinant, not to the angle: perpendicular segments 0.004
    // long give 1.6e-5 and count as parallel.
    if (KivIsCoincident(det)) return false;
    // The coordinates are passed by value, so out may be one of the four input points.
    Crossing(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, det, &out->x, &out->y);
    return true;
}
