#pragma once

#include <vector>

#include "CKivCoord3D.h"

class CKivArchiveCore;
class CKivFileIO;

// The angle record of one picked point: whether it is in use, the 3-D point, its horizontal direction as seen
// from the check point (pi/2 minus its azimuth) and its altitude, in radians.
class CSphereAngleParam {
public:
    bool valid = false;
    CKivCoord3D point;
    double direction = 0.0;
    double altitude = 0.0;

    // Valid flags, points by their coincidence, direction and altitude exactly equal.
    bool operator==(const CSphereAngleParam& other) const;
    bool operator!=(const CSphereAngleParam& other) const { return !(*this == other); }

    // [from version 2: "CSphereAngleParam"] bool valid, direction, altitude, point.
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1002: byte valid, point, direction, altitude (45 bytes). Tag 1000 (two ints, valid when
    // both are not negative, the point as three floats) and tag 1001 (byte valid, the point as three floats)
    // are read too.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    static constexpr int TAG = 1002;
    static constexpr int MIN_FILE_BYTES = 33;
    static constexpr int MIN_ARCHIVE_BYTES = 41;
};

// The angle records of a measurement point.
class CSphereAngleParamArray : public std::vector<CSphereAngleParam> {
public:
    using std::vector<CSphereAngleParam>::vector;

    // Toggles a record: the first record at the same point (CKivCoord3D equality) is removed, else the record is
    // appended (CSphereCoordD2DArrayArray.cpp).
    void SetAngleParam(const CSphereAngleParam& record);

    // [from version 2: "CSphereAngleParamArray"] int count, each record's form.
    bool Serialize(CKivArchiveCore& ar);
    // int count, then the records. Loading appends the records in use to the list (it is not emptied first);
    // a count below 1 reads nothing.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};
