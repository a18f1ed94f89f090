#pragma once

#include <cstddef>
#include <cstring>

#include "CKivCoord2D.h"
#include "XY_FPAIR.h"

// The old flat records of a site, its edges, roads and crossings: little-endian, packed, no padding. Only the
// conversions to and from the site model use them.
#pragma pack(push, 1)

// One site edge (32 bytes).
struct LCONDITION {
    short flags = 0;
    short roadNo = -1;
    float rinchiHeight = 0.0f;
    float roadWidth = 0.0f;
    float roadHeight1 = 0.0f;
    float roadHeight2 = 0.0f;
    float specifiedRoadDistance = 0.0f;
    float relaxWidth1 = 0.0f;
    float relaxWidth2 = 0.0f;
};

// The site's ratios and area (12 bytes).
struct SITECELL {
    float floorAreaRatio = 0.0f;
    float coverageRatio = 0.0f;
    float area = 0.0f;
};

// The old site polygon header; only the number of edges at byte offset 16 is used.
struct SITEAREA {
    unsigned char unused[16] = {};
    short count = 0;
};

// The roads that decide the deemed road width and the floor-area ratio (16 bytes).
struct MTG_CELL {
    short deemedRoadNo = 0;
    float deemedRoadWidth = 0.0f;
    short floorAreaRoadNo = 0;
    float floorAreaRoadWidth = 0.0f;
    float relaxWidth = 0.0f;
};

// One road (40 bytes): its edge, flags and crossings, and its four corners in plan.
struct RD_CELL {
    short edgeNo = -1;
    short roadFlag = 0;
    short begCross = -1;
    short endCross = -1;
    XY_FPAIR nearBeg;
    XY_FPAIR nearEnd;
    XY_FPAIR farBeg;
    XY_FPAIR farEnd;
};

// One road crossing (38 bytes): its status, its two roads and its four crossing points in plan (x and y as
// floats each). The points lie at byte offset 6, off the boundary their floats want, so they are kept as bytes:
// read and write them with KivCrossPoint and KivSetCrossPoint.
struct CRS_ROAD {
    short status = 0;
    short roadA = 0;
    short roadB = 0;
    unsigned char point[4 * sizeof(XY_FPAIR)] = {};
};

#pragma pack(pop)

static_assert(sizeof(LCONDITION) == 32);
static_assert(sizeof(SITECELL) == 12);
static_assert(sizeof(SITEAREA) == 18);
static_assert(sizeof(MTG_CELL) == 16);
static_assert(sizeof(RD_CELL) == 40);
static_assert(sizeof(CRS_ROAD) == 38);

// The plan points of the old records: floats narrowed from, and widened to, doubles.
inline XY_FPAIR KivToOldPoint(const CKivCoord2D& p)
{
    XY_FPAIR old;
    old.x = static_cast<float>(p.x);
    old.y = static_cast<float>(p.y);
    return old;
}

inline CKivCoord2D KivFromOldPoint(const XY_FPAIR& p)
{
    return CKivCoord2D(p.x, p.y);
}

// Crossing point k of an old crossing record, copied bytewise.
inline XY_FPAIR KivCrossPoint(const CRS_ROAD& record, int k)
{
    XY_FPAIR p;
    std::memcpy(&p, reinterpret_cast<const unsigned char*>(&record) + offsetof(CRS_ROAD, point) + sizeof p * k, sizeof p);
    return p;
}

inline void KivSetCrossPoint(CRS_ROAD& record, int k, const XY_FPAIR& p)
{
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + offsetof(CRS_ROAD, point) + sizeof p * k, &p, sizeof p);
}
