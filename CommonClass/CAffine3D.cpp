#include "CAffine3D.h"

#include <cmath>

void CAffine3D::Init()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0 : 0.0;
}

void CAffine3D::Trans(double dx, double dy, double dz)
{
    for (auto& row : m) {
        row[0] += row[3] * dx;
        row[1] += row[3] * dy;
        row[2] += row[3] * dz;
    }
}

void CAffine3D::RotateZ(double angle)
{
    RotateZ(std::cos(angle), std::sin(angle));
}

void CAffine3D::RotateZ(double c, double s)
{
    for (auto& row : m) {
        const double m0 = row[0];
        const double m1 = row[1];
        row[0] = m0 * c - m1 * s;
        row[1] = m1 * c + m0 * s;
    }
}

void CAffine3D::RotateX(double angle)
{
    RotateX(std::cos(angle), std::sin(angle));
}

void CAffine3D::RotateX(double c, double s)
{
    for (auto& row : m) {
        const double m1 = row[1];
        const double m2 = row[2];
        row[1] = m1 * c - m2 * s;
        row[2] = m2 * c + m1 * s;
    }
}

void CAffine3D::RotateY2(double angle)
{
    RotateY(std::cos(angle), std::sin(angle));
}

void CAffine3D::RotateY(double c, double s)
{
    for (auto& row : m) {
        const double m0 = row[0];
        const double m2 = row[2];
        row[0] = m0 * c + m2 * s;
        row[2] = m2 * c - m0 * s;
    }
}

CKivCoord3D CAffine3D::Conv(const CKivCoord3D& p) const
{
    double out[3];
    for (int j = 0; j < 3; ++j) out[j] = p.x * m[0][j] + p.y * m[1][j] + p.z * m[2][j] + m[3][j];
    return CKivCoord3D(out[0], out[1], out[2]);
}
