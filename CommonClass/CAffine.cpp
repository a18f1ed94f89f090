/*
 * Builds a plane map step by step and applies it to points. Steps change the matrix columns, so
 * their order matters: a move followed by a turn also turns the move.
 */
#include "CAffine.h"

#include <cmath>

#include "KivMatrixRows.h"

void CAffine::Init()
{
    KivSetIdentity(m);
}

void CAffine::Trans(double dx, double dy)
{
    KivTranslateRows(m, {dx, dy});
}

void CAffine::Rotate(double angle)
{
    Rotate2(std::cos(angle), std::sin(angle));
}

void CAffine::Rotate2(double c, double s)
{
    KivRotateColumns(m, 0, 1, c, s);
}

void CAffine::Scale(double sx, double sy)
{
    // The last row is scaled too, so earlier moves grow with the points: Trans(1, 1) then Scale(2,
    // 3) sends the origin to (2, 3).
    for (auto& row : m) {
        row[0] *= sx;
        row[1] *= sy;
    }
}

void CAffine::Shear(double a, double b)
{
    for (auto& row : m) {
        // Both old values are kept because each new column needs the other's unsheared value.
        // Shear(2, 3) takes (1, 1) to (3, 4).
        const double m0 = row[0];
        const double m1 = row[1];
        row[0] = m0 + a * m1;
        row[1] = m1 + b * m0;
    }
}

CKivCoord2D CAffine::Conv(const CKivCoord2D& p) const
{
    return CKivCoord2D(p.x * m[0][0] + p.y * m[1][0] + m[2][0], p.x * m[0][1] + p.y * m[1][1] + m[2][1]);
}

void CAffine::DConv(CKivCoord2D& p) const
{
    p = Conv(p);
}

void CAffine::DConv(double* x, double* y) const
{
    const CKivCoord2D q = Conv(CKivCoord2D(*x, *y));
    *x = q.x;
    *y = q.y;
}
