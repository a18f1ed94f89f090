/*
 * Converts zone polygons to and from flat records whose points share one float array, each record
 * holding its first index and count. A record has to pass KivZonePointsFit before it is read back,
 * since the conversion tests no index.
 */
#include "KivZoneOldRecords.h"

bool KivZonePointsFit(const SITESAREATag& tag, int pointCount)
{
    if (tag.count < 1) return true;
    // The shorts are added as int, so the sum cannot overflow; first 3 with count 4 needs at least
    // 7 points.
    return tag.first >= 0 && tag.first + tag.count <= pointCount;
}

void KivZoneFromOld(CKivAreaCoord2D& zone, const SITESAREATag& tag, const XY_FPAIR* points)
{
    zone.minX = tag.minX;
    zone.maxX = tag.maxX;
    zone.minY = tag.minY;
    zone.maxY = tag.maxY;
    zone.clear();
    for (int k = 0; k < tag.count; ++k) zone.emplace_back(points[tag.first + k].x, points[tag.first + k].y);
}

SITESAREATag KivZoneToOld(const CKivAreaCoord2D& zone, int first, XY_FPAIR* points)
{
    SITESAREATag tag;
    tag.maxX = static_cast<float>(zone.maxX);
    tag.minX = static_cast<float>(zone.minX);
    tag.maxY = static_cast<float>(zone.maxY);
    tag.minY = static_cast<float>(zone.minY);
    tag.count = static_cast<short>(zone.size());
    tag.first = static_cast<short>(first);
    for (std::size_t k = 0; k < zone.size(); ++k) {
        points[first + static_cast<int>(k)].x = static_cast<float>(zone[k].x);
        points[first + static_cast<int>(k)].y = static_cast<float>(zone[k].y);
    }
    return tag;
}
