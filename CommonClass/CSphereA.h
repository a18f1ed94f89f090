#pragma once

#include <vector>

#include "CAffine.h"
#include "CKivAreaCoord3D.h"
#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivCoord3DEx.h"
#include "CSphereCoordD2D.h"

class CKivBlockCoord;
class CKivBlockCube;
class CKivBlockCubeArray;
class CSphereBlkDataArrayNew;
class CSunConst;
struct CKivBaseParam;

// One entry of an azimuth grid on a segment: its point (local x, y; the two heights are filled by the side
// projection), whether it is an end or plain grid azimuth (0), a multiple of the angle step (1) or a
// mid-azimuth (2), and its azimuth in degrees.
struct CSphereAWork {
    CKivCoord3DEx point;
    int flag = 0;
    double azimuth = 0.0;
    double reserve = 0.0;
};

// The projector of the sky-factor check: it holds a check point with a plan direction and maps the space around
// it onto the unit sky circle (horizon at radius 1, zenith at the centre). In the local frame the check point is
// the origin and its direction the +x axis; heights are measured from the check point's height. A local point
// (x, y, z) has the azimuth atan2(y, x) and the altitude atan2(z, hypot(x, y)); it projects to
// (-x r / d, y r / d), r the radius mapping of its altitude and d = hypot(x, y), with x negated once more when
// the mirror flag is set.
//
// Arguments named u are the unwrap direction: +1 counts the azimuths of points behind the check point in
// (0, 2pi), -1 in (-2pi, 0), any other value leaves them in (-pi, pi]. The expansion mode: 0 expands the top
// heights of a block side, 1 the bottom heights (and both make the side's grid 1 degree wide), any other value
// nothing.
class CSphereA {
public:
    CAffine toLocal;        // plan point -> local frame
    CAffine toWorld;        // local frame -> plan point
    int angleStep = 0;      // width of the azimuth grid, degrees; at least 1 before any grid or expansion runs
    int projectionKind = -1; // 0 stereographic, 1 orthographic, 2 equidistant, 3 equisolid angle
    bool mirror = false;
    bool chkPntSet = false;
    CKivCoord3D chkPnt;

    CSphereA() = default;
    CSphereA(const CSphereA&) = delete;
    CSphereA& operator=(const CSphereA&) = delete;
    virtual ~CSphereA() = default;

    // Sets the check point and its direction (radians); false, clearing the set flag, for a null point.
    bool SetChkPnt(const CKivCoord3D* point, double angle);
    static double asqrt(double x);
    // The radius of altitude h (radians) under the projection kind; 0 for an unknown kind.
    double CalcRadius(double h) const;
    // The azimuth and altitude of p from its source point.
    void SphereGetAngle(int u, CSphereCoordD2D* p) const;
    // SphereGetAngle, then the plan point.
    void SphereAPos(int u, CSphereCoordD2D* p) const;
    // The sun's projected position at the time (hours; standard time when the base settings' time-conversion
    // switch is set): on the circle at the radius of its altitude, south at -y and the afternoon sun at +x (x
    // negated with the mirror flag). False, out untouched, when the sun is not above the horizon; true without
    // writing for an unknown projection kind.
    bool CalcSunPosition(const CKivBaseParam& base, const CSunConst& sun, double time, CKivCoord2D* out) const;
    // The point of the line through a and b on the ray at the azimuth (degrees), heights 0.
    static CKivCoord3DEx CalcSphereCoord(int ignored, const CKivCoord2D& a, const CKivCoord2D& b, double azimuthDeg);
    // Corrects the top (mode 0) or bottom (mode 1) height of one local point to its sector's middle; true.
    bool Expand(CKivCoord3DEx& p, int mode) const;
    // Marks the entry within 0.0001 of the azimuth (degrees) as a mid-azimuth, or inserts one in order.
    static void AddAngle(std::vector<CSphereAWork>& list, double azimuthDeg, bool ascending);
    // The points of the segment a-b (source points) at the grid azimuths between azA and azB (degrees).
    static std::vector<CKivCoord3DEx> InsertAnglePoint(int ignored, const CSphereCoordD2D& a, const CSphereCoordD2D& b,
                                                       double azA, double azB, int step);
    // The same on a 1-degree grid for modes 0 and 1, with flags and mid-azimuths.
    static std::vector<CSphereAWork> InsertAnglePointExpand0(int ignored, const CSphereCoordD2D& a,
                                                             const CSphereCoordD2D& b, double azA, double azB,
                                                             int mode, int step);

    // Projected outlines of faces and blocks (CSphereABlock.cpp). The edge and side operations take local points
    // with heights from the check point; the face and block operations put them there. The caller's objects are
    // not changed.

    // Appends the projected points of one face edge; true when out holds more than one point.
    bool CalcSideArea(const CKivCoord3D& p1, const CKivCoord3D& p2, int u, CSphereCoordD2DArray& out) const;
    bool CalcSideExpand0Area(const CKivCoord3D& p1, const CKivCoord3D& p2, int u, CSphereCoordD2DArray& out) const;
    // Appends the outline of one block side: its bottom edge forward, then its top edge backward; 1 when out
    // holds more than one point, else 0.
    int CalcSide(const CKivBlockCoord& first, const CKivBlockCoord& second, int u, int mode, bool fineGrid,
                 CSphereCoordD2DArray& out) const;
    bool CalcSideExpand0(const CKivBlockCoord& first, const CKivBlockCoord& second, int u, int mode,
                         CSphereCoordD2DArray& out) const;
    CSphereCoordD2DArray GetSphereArea(const CKivAreaCoord3D& face, int ignored = 0, bool ignored2 = false) const;
    std::vector<CSphereCoordD2DArray> GetSphereBlockArea(const CKivAreaCoord3D& face) const;
    // A copy of the block's shape alone, without its wall faces and their measurement data, its heights lowered
    // by dz.
    static CKivBlockCube ShapeOf(const CKivBlockCube& block, double dz = 0.0);
    // One outline per side face of the block.
    std::vector<CSphereCoordD2DArray> GetSphereBlock(const CKivBlockCube& block, int mode, bool fineGrid) const;
    // Registers every block's merged outline; 0, or the first failure code.
    int RegistSphereRatio2(int mode, bool fineGrid, const CKivCoord3D* ignored, const CKivBlockCubeArray& blocks,
                           CSphereBlkDataArrayNew& set) const;
    int RegistSphereRatioFace(int ignored, bool ignored2, const CKivCoord3D* ignored3, const CKivAreaCoord3D& face,
                              CSphereBlkDataArrayNew& set) const;
    // Merges the outlines of one block or face and adds their outer outline to the set.
    int RegistSphereRatioCommon(const std::vector<CSphereCoordD2DArray>& outlines, CSphereBlkDataArrayNew& set) const;

private:
    // A block side from first to second (local x, y; top z, bottom z2) projected into out.
    int ProjectSide(const CKivCoord3DEx& first, const CKivCoord3DEx& second, int u, int mode, bool fineGrid,
                    CSphereCoordD2DArray& out) const;
    bool ProjectSideFine(const CKivCoord3DEx& first, const CKivCoord3DEx& second, int u, int mode,
                         CSphereCoordD2DArray& out) const;
    void AppendProjected(double x, double y, double z, int u, unsigned char flag, CSphereCoordD2DArray& out) const;
    // The two ends as projected points and their azimuths in degrees; false when the check point is not set or
    // an end lies at the check point.
    bool SegmentEnds(const CKivCoord3D& p1, const CKivCoord3D& p2, int u, CSphereCoordD2D& a, CSphereCoordD2D& b,
                     double& azA, double& azB) const;
    // The face's vertices in the local frame and its unwrap direction.
    std::vector<CKivCoord3D> LocalFace(const CKivAreaCoord3D& face, int& u) const;
};
