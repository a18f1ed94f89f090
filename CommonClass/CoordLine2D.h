#pragma once

#include "CKivCoord2D.h"

class CKivArchiveCore;
class CKivFileIO;

// A plan segment that caches its unit direction and length and measures
// points in its own frame (x along the segment, y to its left). The cache is
// set by the constructors and LoadData; an owner that moves the ends calls
// SetCosSin.
class CoordLine2D {
public:
    CoordLine2D() = default;
    CoordLine2D(double x1, double y1, double x2, double y2);
    CoordLine2D(const CKivCoord2D& b, const CKivCoord2D& e);
    virtual ~CoordLine2D() = default;
    CoordLine2D(const CoordLine2D&) = default;
    CoordLine2D& operator=(const CoordLine2D&) = default;

    void SetCosSin();
    // Parallel offset by d along the left normal.
    void SetDistance(double d);
    double GetLocalCoordX(const CKivCoord2D& p) const;
    double GetLocalCoordY(const CKivCoord2D& p) const;
    // Within the segment's length and |y| <= *tol.
    bool IsOnLine(const CKivCoord2D& p, const double* tol) const;
    // Within the segment's length and |y| < *tol (strict); *tol is left as it is.
    bool CheckRange(const CKivCoord2D& p, const double* tol) const;

    bool operator==(const CoordLine2D& other) const;
    bool operator!=(const CoordLine2D& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CoordLine2D& other) const;

    // [from version 2: "CoordLine2D"] cos, sin, length, begin, end.
    bool Serialize(CKivArchiveCore& ar);
    // File record: begin, end (32 bytes); loading recomputes the cache.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    CKivCoord2D begin;
    CKivCoord2D end;
    double cos = 1.0;
    double sin = 0.0;
    double length = 0.0;

private:
    // The archive form in either direction, straight into the fields.
    bool Transfer(CKivArchiveCore& ar);
};
