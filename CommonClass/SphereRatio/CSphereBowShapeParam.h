#pragma once

#include <vector>

class CKivArchiveCore;
class CKivFileIO;

// A circular region of the sky circle between two azimuths (radians) with its area on the unit circle: a bow
// shape (the segment between chord and arc) or a fan shape (the sector), by the list that holds it.
class CSphereBowShapeParam {
public:
    double start = 0.0;
    double end = 0.0;
    double area = 0.0;

    CSphereBowShapeParam() = default;
    CSphereBowShapeParam(double startAngle, double endAngle, double shapeArea)
        : start(startAngle), end(endAngle), area(shapeArea)
    {
    }
    CSphereBowShapeParam(const CSphereBowShapeParam&) = default;
    CSphereBowShapeParam& operator=(const CSphereBowShapeParam&) = default;
    CSphereBowShapeParam(CSphereBowShapeParam&&) noexcept = default;
    CSphereBowShapeParam& operator=(CSphereBowShapeParam&&) noexcept = default;
    virtual ~CSphereBowShapeParam() = default;

    // Area, start and end exactly equal.
    bool operator==(const CSphereBowShapeParam& other) const;
    bool operator!=(const CSphereBowShapeParam& other) const { return !(*this == other); }

    void SetBowArea(double value) { area = value; }
    void SetFunArea(double value) { area = value; }
    // The area to 1e-7: mode 0 rounded up, mode 1 rounded down, any other mode as stored.
    double GetBowArea(int mode) const;
    double GetFunArea(int mode) const;

    // [from version 2: "CSphereBowShapeParam"] start, end, area.
    bool Serialize(CKivArchiveCore& ar);
    // File record: int tag 1000, start, end, area (28 bytes).
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    static constexpr int TAG = 1000;
    static constexpr int MIN_FILE_BYTES = 28;
    static constexpr int MIN_ARCHIVE_BYTES = 24;
};

// The circular segments along the horizon edges of a projected polygon.
class CSphereBowShapeParamArray : public std::vector<CSphereBowShapeParam> {
public:
    using std::vector<CSphereBowShapeParam>::vector;

    // [from version 2: "CSphereBowShapeParamArray"] int count, each shape's form.
    bool Serialize(CKivArchiveCore& ar);
    // int count, then each shape's record.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};

// The sectors of the fan-shape mode.
class CSphereFunShapeParamArray : public std::vector<CSphereBowShapeParam> {
public:
    using std::vector<CSphereBowShapeParam>::vector;

    // The sum of GetFunArea(mode) over the list.
    double GetArea(int mode) const;
    // Adds the sector from start to end: the first sector whose end lies within 1e-6 of start is extended to
    // end, else the first whose start lies within 1e-6 of end is extended back to start; otherwise the sector
    // is appended. One sector changes per call.
    void AddFunShape(double start, double end);

    // [from version 2: "CSphereFunShapeParamArray"] int count, each shape's form; up to version 31 one more
    // double (written as 0, skipped when read).
    bool Serialize(CKivArchiveCore& ar);
    // A double written as 0 and skipped when read, int count, then each shape's record.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};
