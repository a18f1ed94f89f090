#pragma once

#include <vector>

#include "CKivCoord3DEx.h"

class CKivBlockCube;
class CKivFileIO;

// One corner of a planned building of the old setback-check files: plan point, top height (z) and bottom
// height (z2).
class CPlanBuildingParam : public CKivCoord3DEx {
public:
    static constexpr int RECORD_SIZE = 32;

    CPlanBuildingParam() = default;
    explicit CPlanBuildingParam(const CKivCoord3DEx& point) : CKivCoord3DEx(point) {}
    CPlanBuildingParam(const CPlanBuildingParam&) = default;
    CPlanBuildingParam& operator=(const CPlanBuildingParam&) = default;
    virtual ~CPlanBuildingParam() = default;

    // All four values within 2.5e-5.
    bool operator==(const CPlanBuildingParam& other) const { return CKivCoord3DEx::operator==(other); }
    bool operator!=(const CPlanBuildingParam& other) const { return !(*this == other); }

    // Both heights become a's + t * (b's - a's); the plan point stays.
    void CutDiv(double t, const CPlanBuildingParam* a, const CPlanBuildingParam* b);
};

class CPlanBuildingParamArray : public std::vector<CPlanBuildingParam> {
public:
    using std::vector<CPlanBuildingParam>::vector;
    bool operator==(const CPlanBuildingParamArray& other) const;
    bool operator!=(const CPlanBuildingParamArray& other) const { return !(*this == other); }
};

// A planned building as the old setback-check files hold it, in place of blocks: its corners in order.
class CPlanBuilding {
public:
    bool cutFlag = false;           // stored only
    CPlanBuildingParamArray points;
    int spareNo = -1;               // compared only, not stored

    CPlanBuilding() = default;
    CPlanBuilding(const CPlanBuilding&) = default;
    CPlanBuilding& operator=(const CPlanBuilding&) = default;
    CPlanBuilding(CPlanBuilding&&) = default;
    CPlanBuilding& operator=(CPlanBuilding&&) = default;
    virtual ~CPlanBuilding() = default;

    // One corner per block vertex, in order, with its heights.
    static CPlanBuilding FromKivBlock(const CKivBlockCube* block);
    // A block with one vertex per corner that is neither an envelope nor a planned-building block; no profile.
    CKivBlockCube ToKivBlock() const;

    bool operator==(const CPlanBuilding& other) const;
    bool operator!=(const CPlanBuilding& other) const { return !(*this == other); }

    void DoCut() {}

    // File record, no tag: byte cutFlag, int32 corner count, per corner four doubles (x, y, top, bottom). A
    // failed load leaves the building as it was.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};

class CPlanBuildingArray : public std::vector<CPlanBuilding> {
public:
    using std::vector<CPlanBuilding>::vector;
    bool operator==(const CPlanBuildingArray& other) const;
    bool operator!=(const CPlanBuildingArray& other) const { return !(*this == other); }
};
