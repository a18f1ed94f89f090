/*
 * Builds a map of space from moves and turns about the axes and applies it to points. Each turn
 * mixes two matrix columns, and the order of that pair sets the direction of the turn. Later steps
 * act on the result of earlier ones.
 */
#include "CAffine3D.h"

#include <cmath>

#include "KivMatrixRows.h"

void CAffine3D::Init()
{
    KivSetIdentity(m);
}

void CAffine3D::Trans(double dx, double dy, double dz)
{
    KivTranslateRows(m, {dx, dy, dz});
}

void CAffine3D::RotateZ(double angle)
{
    RotateZ(std::cos(angle), std::sin(angle));
}

void CAffine3D::RotateZ(double c, double s)
{
    KivRotateColumns(m, 0, 1, c, s);
}

void CAffine3D::RotateX(double angle)
{
    RotateX(std::cos(angle), std::sin(angle));
}

void CAffine3D::RotateX(double c, double s)
{
    KivRotateColumns(m, 1, 2, c, s);
}

void CAffine3D::RotateY2(double angle)
{
    RotateY(std::cos(angle), std::sin(angle));
}

void CAffine3D::RotateY(double c, double s)
{
    // z towards x.
    KivRotateColumns(m, 2, 0, c, s);
}

CKivCoord3D CAffine3D::Conv(const CKivCoord3D& p) const
{
    double out[3];
    // The fourth column is not read and there is no division, so the matrix has to stay affine.
    for (int j = 0; j < 3; ++j) out[j] = p.x * m[0][j] + p.y * m[1][j] + p.z * m[2][j] + m[3][j];
    return CKivCoord3D(out[0], out[1], out[2]);
}
