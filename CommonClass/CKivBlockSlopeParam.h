#pragma once

#include <cstdint>
#include <vector>

#include "CKivCoord3D.h"

class CKivArchiveCore;

// Old flat records of the slopes (little-endian, no padding).
#pragma pack(push, 2)
// One point of an old slope.
struct BldSlopePoint {
    std::int16_t floor = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float offset = 0.0f;
};
// One old slope: number, flags, the three top points, then the three bottom points.
struct BldSlope {
    std::int16_t number = 0;
    std::int16_t flags = 0;
    BldSlopePoint top[3];
    BldSlopePoint bottom[3];
};
#pragma pack(pop)
static_assert(sizeof(BldSlopePoint) == 18 && sizeof(BldSlope) == 112);

// A point of a sloped face: its plan position and height, and the height as a floor number and offset.
class CCoordBldSurf : public CKivCoord3D {
public:
    std::int16_t floor = 0;
    double offset = 0.0;

    CCoordBldSurf() = default;
    explicit CCoordBldSurf(const CKivCoord3D& point, std::int16_t floorNumber = 0, double floorOffset = 0.0)
        : CKivCoord3D(point), floor(floorNumber), offset(floorOffset)
    {
    }

    // The points by CKivCoord3D, equal floors, offsets within 1e-5.
    bool operator==(const CCoordBldSurf& other) const;
    bool operator!=(const CCoordBldSurf& other) const { return !(*this == other); }
    // The points nearly equal, equal floors, offsets within 0.0005.
    bool IsNearlyEqual(const CCoordBldSurf& other) const;

    BldSlopePoint GetOldParam() const;
    // [from version 2: "CCoordBldSurf"] int16 floor, double offset, then the CKivCoord3D form. A point that
    // cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);
};

// A numbered slope: a plane through three points for the top face, another for the bottom face, each used when
// its flag is set.
class CKivBlockSlopeItem {
public:
    enum FLAG : std::uint16_t { SLOPE_TOP = 1, SLOPE_BOTTOM = 2 };

    std::uint16_t number = 0;
    std::uint16_t flags = 0;
    CCoordBldSurf top[3];
    CCoordBldSurf bottom[3];

    bool IsTop() const { return (flags & SLOPE_TOP) != 0; }
    bool IsBottom() const { return (flags & SLOPE_BOTTOM) != 0; }

    bool operator==(const CKivBlockSlopeItem& other) const;
    bool operator!=(const CKivBlockSlopeItem& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivBlockSlopeItem& other) const;

    BldSlope GetOldParam() const;
    // [from version 2: "CKivBlockSlopeItem"] number and flags as uint16, the top points, the bottom points.
    // An item that cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);
};

// The slopes of a building, found by their numbers.
class CKivBlockSlopeParam : public std::vector<CKivBlockSlopeItem> {
public:
    using std::vector<CKivBlockSlopeItem>::vector;

    // Gives the item the number and flags, then appends a copy.
    void AddSlope(CKivBlockSlopeItem& item, int number, int flags);
    // The slope at the index becomes the item with the number; std::out_of_range outside the list.
    void ChangeSlope(const CKivBlockSlopeItem& item, int number, int index);
    // Removes every slope with the number.
    void DeleteSlope(int number);
    void ChangeSlopeNo(int oldNumber, int newNumber);
    // The index of the first slope with the number; -1 when none.
    int SearchSlopeNo(int number) const;
    // Direction below 1: every number above `number` moves down by one; otherwise every number at or above it
    // moves up by one.
    void MoveSlopeNo(int number, int direction);

    bool operator==(const CKivBlockSlopeParam& other) const;
    bool operator!=(const CKivBlockSlopeParam& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivBlockSlopeParam& other) const;

    // One old record per slope, in order (empty for an empty list).
    std::vector<BldSlope> GetOldParam() const;
    // Archive callback for the list passed as `slopes`: int32 count, each slope's form. A list that cannot be
    // read whole stays as it was.
    static bool Serialize(CKivArchiveCore& ar, int unused, void* slopes, void* unused2);
};
