#pragma once

#include "CKivAreaCoord2D.h"
#include "CVcellCore.h"
#include "XY_FPAIR.h"

// The old flat records of a site's use zones and shadow-regulation zones: one fixed-size record per zone in
// parallel arrays and one shared array of float points. Little-endian, packed, no padding.
#pragma pack(push, 1)

// A use zone's code and classification (2 bytes).
struct SITEUSG {
    signed char zoneCode = 0;
    signed char isNewUsg = 0;
};

// A zone polygon's extents and where its points lie in the point array (20 bytes).
struct SITESAREATag {
    float maxX = 0.0f;
    float minX = 0.0f;
    float maxY = 0.0f;
    float minY = 0.0f;
    short count = 0;
    short first = 0;
};

// A use zone's carried values, road-width factor, slopes and adjacent-land height (20 bytes).
struct SITEPARM {
    unsigned short useParam1 = 0;
    unsigned short useParam2 = 0;
    float roadWidthFactor = 0.0f;
    float roadSlope = 0.0f;
    float rinchiSlope = 0.0f;
    float rinchiHeight = 0.0f;
};

// A shadow-regulation zone's two regulated times and its measuring height (24 bytes).
struct RGL_ARY {
    VCELLTag regTime1;
    VCELLTag regTime2;
    float height = 0.0f;
};

#pragma pack(pop)

static_assert(sizeof(SITEUSG) == 2);
static_assert(sizeof(SITESAREATag) == 20);
static_assert(sizeof(SITEPARM) == 20);
static_assert(sizeof(RGL_ARY) == 24);

// Whether a zone record's points lie within a point array of pointCount points (a count below 1 names none).
bool KivZonePointsFit(const SITESAREATag& tag, int pointCount);
// The zone polygon from its record: the stored extents and its points widened; the record must fit.
void KivZoneFromOld(CKivAreaCoord2D& zone, const SITESAREATag& tag, const XY_FPAIR* points);
// The zone polygon's record with its points starting at `first`, and its points written there narrowed.
SITESAREATag KivZoneToOld(const CKivAreaCoord2D& zone, int first, XY_FPAIR* points);
// Whether every zone's point count and first point index (the running total) fit the records' 16-bit fields;
// the total number of points.
template <class Zones>
bool KivZonesFitOld(const Zones& zones, int* total)
{
    long long sum = 0;
    for (const auto& zone : zones) {
        if (sum > 32767 || zone.size() > 32767u) return false;
        sum += static_cast<long long>(zone.size());
    }
    *total = static_cast<int>(sum);
    return true;
}
