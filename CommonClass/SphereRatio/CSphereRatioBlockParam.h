#pragma once

#include <vector>

#include "CSphereBowShapeParam.h"
#include "CSphereCoordD2D.h"
#include "CSphereTriangleData.h"

class CKivArchiveCore;
class CKivFileIO;
class CSphereRatioBlockParamArray;

// One projected block polygon on the sky circle: its vertices, its triangles, the circular segments along its
// horizon edges, its share of the sky circle (-1 until computed) and the mark the merging of projected outlines
// sets on a polygon that absorbed another.
class CSphereRatioBlockParam {
public:
    CSphereCoordD2DArray points;
    CSphereTriangleDataArray triangles;
    CSphereBowShapeParamArray bows;
    double area = -1.0;
    bool mergeMark = false;

    CSphereRatioBlockParam() = default;
    CSphereRatioBlockParam(const CSphereRatioBlockParam&) = default;
    CSphereRatioBlockParam& operator=(const CSphereRatioBlockParam&) = default;
    CSphereRatioBlockParam(CSphereRatioBlockParam&&) noexcept = default;
    CSphereRatioBlockParam& operator=(CSphereRatioBlockParam&&) noexcept = default;
    virtual ~CSphereRatioBlockParam() = default;

    // Areas exactly, merge marks, points, triangles and bow shapes equal.
    bool operator==(const CSphereRatioBlockParam& other) const;
    bool operator!=(const CSphereRatioBlockParam& other) const { return !(*this == other); }

    // A copy of point i (raises the standard out-of-range error for an index outside the points).
    CSphereCoordD2D GetBlockData(int index) const;

    // Operations on the vertex list (CSphereRatioBlockParamShape.cpp). The plan plane is the points' plan
    // positions on the sky circle, the angle plane their (azimuth, altitude); a vertex with |altitude| <= 1e-6
    // lies on the horizon. The list is cyclic.

    // The share of the sky circle: sum (x[i] - x[prev]) (y[prev] + y[i]) / 2pi over the plan points, positive
    // when they run clockwise.
    static double CalcArea(const CSphereCoordD2DArray& list);
    double CalcArea() const { return CalcArea(points); }
    // The signed area in the angle plane over 2pi, positive counter-clockwise.
    static double CalcAreaAngle(const CSphereCoordD2DArray& list);
    // Every vertex's plan point from its angles.
    void ConvertCoordXY();
    // Removes repeated consecutive vertices (within 1e-6 on both axes): mode 1 in the plan plane, mode 0 in
    // the angle plane, other modes nothing.
    void DeleteSamePoint(int mode);
    // Removes needles A, B, A: in the plan plane, and in the angle plane.
    void DeleteNeedleShape();
    void DeleteNeedleShape2();
    // Removes vertices lying on the segment between their neighbours: mode 1 plan, mode 0 angle.
    void DeleteParallelPoint(int mode);
    // Thins runs of vertices with one azimuth.
    void DeleteVertPoint();
    // Thins runs of horizon vertices.
    void DeleteHorzPoint();
    // Thins the horizon vertices inside a rising run that stand neither on the step grid (degrees) nor below
    // an elevated vertex; then rebuilds the bow shapes.
    void DeleteHorzPoint(int step);
    // An elevated vertex stands at the azimuth (within 1e-6).
    bool IsExistSameADPoint(double azimuth) const;
    // Inserts a horizon vertex at the azimuth into the first horizon edge that passes it; false when none does.
    bool InsertXCoord(double azimuth);
    // Splits the horizon edges at the azimuths of the elevated vertices.
    void InsertXCoord();
    // Splits a horizon edge at the azimuth of every elevated vertex that reaches the edge's chord on the sky
    // circle (lies beyond it or within 1e-6 of it), so that the outline does not cross its own horizon; then
    // rebuilds the bow shapes. False when no edge was split.
    bool InsertXCoordBelowChord();
    // The bow shapes: one per horizon edge between two different azimuths (areas 0).
    void SetBowShape();
    // Splits the edges where other edges of the polygon cross or overlap them.
    void CheckCross();
    // One step of the above: the segment p->q between vertices i and j against the other edges.
    void CheckCross(const CSphereCoordD2D& p, const CSphereCoordD2D& q, int i, int j);
    // The same step with the points' plan coordinates side by side, kept along with the points.
    void CheckCross(const CSphereCoordD2D& p, const CSphereCoordD2D& q, int i, int j, std::vector<double>& xs,
                    std::vector<double>& ys);
    void PlanCoordinates(std::vector<double>& xs, std::vector<double>& ys) const;
    // The first edge (its first vertex) crossed by the segment p->q, edges at vertex skip excluded; -1 when
    // none.
    int CheckCross(const CSphereCoordD2D& p, const CSphereCoordD2D& q, int skip) const;
    // The ray-crossing code of the edge a->b for the point (x, y) in the plan plane; dir receives the edge's
    // vertical direction.
    static int XCross(double x, double y, const CSphereCoordD2D& a, const CSphereCoordD2D& b, int* dir);
    // The plan point of p lies inside the polygon.
    bool InBlock(const CSphereCoordD2D& p) const;
    // A vertex's plan point lies within 1e-6 of p's on both axes.
    bool IsExist(const CSphereCoordD2D& p) const;
    // The first vertex reaching the chord between vertices a and b, -1 when none.
    int CheckNearPoint(int a, int b) const;
    // No vertex other than a, b and c reaches the chord between vertices a and c.
    bool CheckNearPoint(int a, int b, int c) const;
    void CheckAngle() {}
    void CheckCoordXY() {}
    // Divides the polygon along the line a->b of the angle plane into the output list; false when the line
    // meets it in fewer than two vertices.
    bool Divide(const CKivCoord2D& a, const CKivCoord2D& b, CSphereRatioBlockParamArray& out) const;
    void DividSub(const CSphereCoordD2DArray& list, std::vector<double> xs, CSphereRatioBlockParamArray& out,
                  bool* done) const;
    // The first vertex at (x, 0) of the line's frame within 1e-6, -1 when none.
    static int DividSearch(const CSphereCoordD2DArray& list, double x);
    // Inserts x into the ascending list unless an equal value is there.
    static void DivideAddXpos(std::vector<double>& xs, double x);

    // [from version 2: "CSphereRatioBlockParam"] area, [up to version 31: a spare double], bool merge mark,
    // points, bow shapes, [from version 2: triangles].
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1001: point count and points, triangle count and triangles, bow shapes, area (tag 1000:
    // then a spare double). The merge mark is not stored.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    static constexpr int TAG = 1001;
    static constexpr int MIN_FILE_BYTES = 24;
    static constexpr int MIN_ARCHIVE_BYTES = 17;
};

// The projected polygons of one check point.
class CSphereRatioBlockParamArray : public std::vector<CSphereRatioBlockParam> {
public:
    using std::vector<CSphereRatioBlockParam>::vector;

    // [from version 2: "CSphereRatioBlockParamArray"] int count, each polygon's form.
    bool Serialize(CKivArchiveCore& ar);
    // int count, then each polygon's record.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};
