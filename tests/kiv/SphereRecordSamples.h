#pragma once

#include "CSphereAngleParam.h"
#include "CSphereRatioBlock.h"

// Sky-factor records for the tests of their behaviour and of their stored forms.
namespace sphere_sample {

inline CSphereCoordD2D Point(double x, double y, double az, double alt, int kind, CKivCoord3D source = {},
                             unsigned char flag = 1)
{
    CSphereCoordD2D p(x, y, az, alt, kind);
    p.source = source;
    p.vertexFlag = flag;
    return p;
}

inline CSphereTriangleData Triangle(CKivCoord2D a, CKivCoord2D b, CKivCoord2D c, int apex = 0, CKivCoord2D foot = {})
{
    CSphereTriangleData t;
    t.vertex[0] = a;
    t.vertex[1] = b;
    t.vertex[2] = c;
    t.apex = apex;
    t.foot = foot;
    return t;
}

inline CSphereAngleParam Angle(bool valid, CKivCoord3D point, double direction, double altitude)
{
    CSphereAngleParam a;
    a.valid = valid;
    a.point = point;
    a.direction = direction;
    a.altitude = altitude;
    return a;
}

// Two polygons (the first with a right triangle, apex at the origin, and a bow shape; the second with one point
// and a bow shape), two fan shapes, the ratio set and every setting away from its default. The dump path keeps
// its default: the stored forms do not hold it.
inline CSphereRatioBlock Block()
{
    CSphereRatioBlockParam first;
    first.points = {Point(0, 0, 0.1, 0.2, 0, {1, 2, 3}, 1), Point(1, 0, 0.3, 0.4, 1, {4, 5, 6}, 0),
                    Point(0, 1, 0.5, 0.6, 0, {7, 8, 9}, 2)};
    first.triangles.push_back(Triangle({0, 0}, {1, 0}, {0, 1}, 0, {0.5, 0.5}));
    first.bows.emplace_back(0.0, 0.5, 0.01);
    first.area = 0.125;
    first.mergeMark = true;
    CSphereRatioBlockParam second;
    second.points = {Point(-0.5, 0.5, 2.0, 0.1, 1, {-1, -2, -3}, 1)};
    second.bows.emplace_back(1.0, 1.5, 0.02);
    second.area = 0.25;

    CSphereRatioBlock block;
    block.blocks = {first, second};
    block.ratio = 0.625;
    block.funs.emplace_back(0.0, 0.5, 0.25);
    block.funs.emplace_back(1.0, 2.0, 0.5);
    block.angleStep = 5;
    block.spareSetting = 3;
    block.expansionMode = 1;
    block.spareFlag = true;
    block.funMode = true;
    block.fineGrid = true;
    return block;
}

} // namespace sphere_sample
