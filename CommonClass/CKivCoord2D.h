#pragma once

#include <string>
#include <vector>

class CKivArchiveCore;
class CKivFileIO;

// A plan point in metres. A plain value: no virtual functions, copied member by member.
class CKivCoord2D {
public:
    double x = 0.0;
    double y = 0.0;

    CKivCoord2D() = default;
    CKivCoord2D(double px, double py) : x(px), y(py) {}

    // Coincidence: both differences strictly within 2.5e-5.
    bool operator==(const CKivCoord2D& other) const;
    bool operator!=(const CKivCoord2D& other) const { return !(*this == other); }
    // Near equality: both differences within 0.0005 inclusive.
    bool IsNearlyEqual(const CKivCoord2D& other) const;

    // The plan distance to the other point.
    double GetLength(const CKivCoord2D& other) const;
    // this + t * (p - this).
    CKivCoord2D GetCoord(CKivCoord2D p, double t) const;

    // Appends "label, own, other" for x and then y where the values are not exactly equal.
    void CompareData(const char* label, const CKivCoord2D& other, std::vector<std::string>& lines) const;

    // File record: x, y as doubles (16 bytes).
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
    // [from version 2: "CKivCoord2D"] x, y.
    bool Serialize(CKivArchiveCore& ar);
};

// Plan points with a merge of coincident points.
class CKivCoord2DArray : public std::vector<CKivCoord2D> {
public:
    // The index of the first point that coincides with p (operator==); otherwise p is appended and its index
    // returned.
    int Add(const CKivCoord2D& p);
};
