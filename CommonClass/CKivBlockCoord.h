#pragma once

#include <cstdint>
#include <vector>

#include "CHikageWall.h"
#include "CKivCoord3DEx.h"

class CKivArchiveCore;
class CKivFileIO;
class CKivBlockSlopeItem;
class CPrfPlanItem;
class CPrfPlanParam;

// One vertex of a prism block: a plan point with the block's top height (z) and bottom height (z2) there, each
// height also as a floor number of the block's floor profile plus an offset from that floor's level, and the
// wall face of the side that starts at this vertex. A value: copying it copies the wall face with its
// measurement points and their sky-factor data.
class CKivBlockCoord {
public:
    static constexpr int RECORD_TAG = 1000;
    static constexpr int RECORD_SIZE = 60;

    CKivCoord3DEx point;  // x, y, top height (z), bottom height (z2)
    CHikageWall wall;     // the face of the side from this vertex to the next
    double offL = 0.0;    // bottom height minus the level of the bottom floor
    double offH = 0.0;    // top height minus the level of the top floor
    std::int32_t flrL = 0; // floor number of the bottom height
    std::int32_t flrH = 0; // floor number of the top height

    CKivBlockCoord() = default;
    CKivBlockCoord(double x, double y, double top, double bottom) : point(x, y, top, bottom), offL(bottom), offH(top)
    {
    }
    CKivBlockCoord(const CKivBlockCoord&) = default;
    CKivBlockCoord& operator=(const CKivBlockCoord&) = default;
    CKivBlockCoord(CKivBlockCoord&&) noexcept = default;
    CKivBlockCoord& operator=(CKivBlockCoord&&) noexcept = default;
    virtual ~CKivBlockCoord() = default;

    double X() const { return point.x; }
    double Y() const { return point.y; }
    double ZH() const { return point.z; }
    double ZL() const { return point.z2; }
    CKivCoord2D Plan() const { return CKivCoord2D(point.x, point.y); }

    // The top (bottom) height alone.
    void SetZH2(double z) { point.z = z; }
    void SetZL2(double z) { point.z2 = z; }
    // The top (bottom) height with its floor and offset against the profile (none: floor 0, offset z).
    void SetZH(double z, const CPrfPlanItem* profile);
    void SetZL(double z, const CPrfPlanItem* profile);
    // The floor (clamped to the profile's floors) with the stored offset; nothing without a profile.
    void SetFlrH(int floor, const CPrfPlanItem* profile);
    void SetFlrL(int floor, const CPrfPlanItem* profile);
    // The offset; the height moves by its change.
    void SetOffH(double offset);
    void SetOffL(double offset);
    // Heights from the planes of a slope whose flags say so (1 the top, 2 the bottom).
    void CutSlope(const CKivBlockSlopeItem* slope);
    // The height over (x, y) of the plane through three points; the first point's height when they span no
    // plane in plan.
    static double SlopeHeight(const CKivCoord3D& p0, const CKivCoord3D& p1, const CKivCoord3D& p2, double x,
                              double y);

    BldPntTag OldCoord() const;
    // Plan point, heights, offsets and floors from the record; the wall face stays.
    CKivBlockCoord& operator=(const BldPntTag& record);

    // Points within 2.5e-5, equal floors, offsets within 1e-5 and equal wall faces.
    bool operator==(const CKivBlockCoord& other) const;
    bool operator!=(const CKivBlockCoord& other) const { return !(*this == other); }
    // Points and offsets within 0.0005, equal floors; wall faces not compared.
    bool IsNearlyEqual(const CKivBlockCoord& other) const;
    // x, y and both heights within 2.5e-5; the profiles are not used.
    bool IsSameCoord2(const CPrfPlanParam* profiles, const CKivBlockCoord& other) const;

    // The 60-byte record, tag 1000 (the wall face is not part of it). A failed load changes nothing.
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
    // [from version 2: "CKivBlockCoord"] offsets, floors, the point's form, the wall face's form. A vertex that
    // cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);
};

class CKivBlockCoordArray : public std::vector<CKivBlockCoord> {
public:
    using std::vector<CKivBlockCoord>::vector;

    // The index of the first vertex whose point equals the given one; otherwise a copy is appended.
    int Add(const CKivBlockCoord& vertex);
    // [from version 2: "CKivBlockCoordArray"] int32 count, each vertex's form. A list that cannot be read whole
    // stays as it was.
    bool Serialize(CKivArchiveCore& ar);
};
