#pragma once

#include <string>
#include <vector>

#include "CSphereBowShapeParam.h"
#include "CSphereRatioBlockParam.h"

class CKivArchiveCore;
class CKivBlockCubeArray;
class CKivCoord3D;
class CKivFileIO;
class CKivProgressCore;

// The projected polygons of one check point with its sky factor (天空率, -1 until computed) and the settings of
// the calculation: the width in degrees of the sky sectors and horizon grid, the expansion mode handed to the
// projector (0 top heights, 1 bottom heights, other values none), the fan-shape mode, the fine-grid switch,
// two spare values kept for the stored forms, and the file of the debug dump.
//
// Every measurement point of a block's wall face holds one; it is built, copied, compared and cleared with the
// blocks.
class CSphereRatioBlock {
public:
    CSphereRatioBlockParamArray blocks;
    double ratio = -1.0;
    CSphereFunShapeParamArray funs;
    int angleStep = 10;
    int spareSetting = 1;
    int expansionMode = 2;
    bool spareFlag = false;
    bool funMode = false;
    bool fineGrid = false;
    std::string dumpPath = DefaultDumpPath();

    CSphereRatioBlock() = default;
    CSphereRatioBlock(const CSphereRatioBlock&) = default;
    CSphereRatioBlock& operator=(const CSphereRatioBlock&) = default;
    CSphereRatioBlock(CSphereRatioBlock&&) noexcept = default;
    CSphereRatioBlock& operator=(CSphereRatioBlock&&) noexcept = default;
    virtual ~CSphereRatioBlock() = default;

    // The debug dump's file when none was set: "c:\天空率debug.dat".
    static const std::string& DefaultDumpPath();

    // Every setting, flag, list, the dump path and the ratio (exactly) equal.
    bool operator==(const CSphereRatioBlock& other) const;
    bool operator!=(const CSphereRatioBlock& other) const { return !(*this == other); }

    // Empties the polygons and fan shapes and sets the ratio to -1; settings, flags and dump path stay.
    void Clear();

    // Accessors; an index outside its list raises the standard out-of-range error.
    double GetRatio() const { return ratio; }
    int BlockSize() const { return static_cast<int>(blocks.size()); }
    int BlockSize(int i) const;
    CSphereCoordD2D GetBlockData(int i, int j) const;
    int GetTriangleSize(int i) const;
    // Writes five points for triangle j of polygon i: its three corners, its apex corner and its foot point.
    void GetTriangleData(int i, int j, CKivCoord2D* out) const;
    int GetBowShapeSize(int i) const;
    CSphereBowShapeParam GetBowShape(int i, int j) const;
    int GetFunShapeSize() const { return static_cast<int>(funs.size()); }
    CSphereBowShapeParam GetFunShape(int i) const;

    // The sum of the polygons' stored areas.
    double GetBlockArea() const;
    // The sums over all triangles, bow shapes and fan shapes of their areas in the rounding mode.
    double GetTriangleArea(int mode) const;
    double GetBowShapeArea(int mode) const;
    double GetFunShapeArea(int mode) const;

    // The sky factor of a check point (CSphereRatioBlockCalc.cpp).

    // Projects the blocks seen from the check point, merges the projections and stores the ratio (also into
    // *ratioOut, -1 on failure). The base angle (radians) is the direction of the first dividing line; the
    // triangle mode measures the polygons by sectors and triangles, otherwise by half-planes and polygon areas;
    // mode is the rounding mode of triangle, bow and fan areas (-1 exact, 0 up, 1 down). 0 on success, else the
    // first failure code of the projection, merge or triangle division, or 1 when the progress reports a cancel.
    int CalcSphereRatio(CKivProgressCore* progress, int mode, double baseAngle, bool mirror,
                        const CKivBlockCubeArray& blockSet, CKivCoord3D chkPnt, double* ratioOut, bool triangleMode,
                        std::vector<int>* unused);
    // The block set cut into sectors of step degrees around the check point, counter-clockwise from the
    // direction baseAngle + 180 degrees; two half-planes for a step below 1.
    static std::vector<CKivBlockCubeArray> DivideBlock(const CKivBlockCubeArray& blockSet, const CKivCoord3D* chkPnt,
                                                       double baseAngle, int step);
    // Moves the vertices of each clockwise polygon treated by the expansion mode outward onto the line
    // perpendicular to their sector's middle direction.
    void BlockExpand();
    // Stores every polygon's area and every bow shape's area.
    void CalcBlockArea();
    // The circular segment of the unit circle with the central angle t.
    static double CalcBowShapeArea(double t);
    // Computes and stores the ratio.
    void CalcRatio(bool triangleMode, int mode);
    // The debug dump of the polygons in the file of the dump path. Load replaces the polygons only when the whole
    // file was read.
    bool Load();
    void Save() const;

    // [from version 2: "CSphereRatioBlock"] ratio, [up to version 31: three spare doubles], int angle step, int
    // spare setting, int expansion mode, bool spare flag, bool fan-shape mode, bool fine-grid switch, polygons,
    // fan shapes.
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1006: polygon count and polygons, ratio, then by tag: three spare doubles (to 1005),
    // int spare setting, int angle step, int expansion mode (from 1001), fan-shape mode byte (from 1002), fan
    // shapes (from 1003), spare flag byte (from 1004), fine-grid byte (from 1005). Tags 1000 to 1005 are read.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    static constexpr int TAG = 1006;
};

class CSphereRatioBlockArray : public std::vector<CSphereRatioBlock> {
public:
    using std::vector<CSphereRatioBlock>::vector;
};
