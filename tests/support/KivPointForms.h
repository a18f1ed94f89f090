#pragma once

#include <vector>

#include "FixtureBytes.h"

// Hand-built archive forms of the common library's points, for fixtures of the records that hold them: from
// archive version 2 each begins with its class name.
inline std::vector<unsigned char> Coord2DForm(double x, double y, int version = 2)
{
    FixtureBytes b;
    if (version >= 2) b.Str("CKivCoord2D");
    return b.F64(x).F64(y).Bytes();
}

// A 3-D point writes its height before its plan point.
inline std::vector<unsigned char> Coord3DForm(double x, double y, double z, int version = 2)
{
    FixtureBytes b;
    if (version >= 2) b.Str("CKivCoord3D");
    return b.F64(z).Append(Coord2DForm(x, y, version)).Bytes();
}
