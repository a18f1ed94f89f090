#pragma once

#include <vector>

#include "CKivCoord2D.h"
#include "CSphereBlkDataLineArray.h"
#include "CSpherePolyArea.h"
#include "CSpherePolyCoordArray.h"
#include "CSpherePolyLine.h"
#include "CSphereRatioBlockParam.h"

class CKivProgressCore;
class CSphereAreaIndex;

// The bridge candidate of one hole: the outer polygon around it and the shortest bridge that crosses nothing.
struct SphereRatioBlockWorkParam {
    int outer = -1;       // position of the outer polygon in the list, -1 when none was found
    int hole = -1;        // position of the hole in the list
    double distance = 1e38; // plan length of the bridge
    int outerVertex = -1; // where the bridge starts on the outer polygon
    int holeVertex = -1;  // where it ends on the hole
};

// The merge of the projected outlines of one check point. The registration of projected faces adds one polygon
// per block over the shared point pool; CalcRatio inserts the crossings of overlapping polygons, drops the
// edges inside other polygons or shared by two, links the kept edges into chains, joins the chains into closed
// outlines and turns each into a CSphereRatioBlockParam. CalcSansya then bridges holes (or builds the
// side-bounded pieces of the fan-shape mode) and divides the polygons into triangles.
//
// All geometry is in the angle plane (azimuth, altitude). Result codes: 0 done, 1 cancelled, 4 the edges do
// not link into unambiguous chains, 5 a polygon cannot be divided into triangles (or a hole cannot be joined to
// its outline), 6 a chain does not close.
class CSphereBlkDataArrayNew {
public:
    CSpherePolyCoordArray pool;
    CSpherePolyAreaArray polygons;
    CSphereBlkDataLineArrayArray chainSet;
    CSphereExpandLineArray expandLines;

    CSphereBlkDataArrayNew() = default;
    // A copy's polygons refer to the copy's own pool.
    CSphereBlkDataArrayNew(const CSphereBlkDataArrayNew& other);
    CSphereBlkDataArrayNew& operator=(const CSphereBlkDataArrayNew& other);
    virtual ~CSphereBlkDataArrayNew() = default;

    // Adds the traced outline of a line set as a new polygon over this pool.
    void AddPolyLine(const CSpherePolyLineArray& lines);
    // Turns every polygon counter-clockwise and inserts the crossings of polygons whose boxes overlap; 0 or 1.
    int CalcCrossPoint(CKivProgressCore* progress);
    // Shows the progress position as a percentage text (" %3d.%d%% "); a range of 0 shows 0.0 and no more than
    // 100.0 is ever shown.
    static void ShowStepText(CKivProgressCore* progress);
    // Sets the edge states: shared edges run the other way -2, edges inside another polygon -1; 0 or 1.
    int DeletePointInArea(CKivProgressCore* progress);
    // Builds the chains from the kept edges; 0 or 1.
    int AddLineArray(CKivProgressCore* progress);
    // A chain end continues into two chains.
    bool CheckDupLine() const;
    // Joins chains that meet end to start; 0.
    int MergeLine();
    // Inserts point k into every polygon edge that passes through it.
    void CheckPoint(int k);
    // The whole merge; the polygons are appended to out. 0, 1, 4 or 6. The first pass meets each edge only with
    // the edges near it (CSphereBlkDataArrayNewIndexed.cpp) and gives the polygons, edge states and chains the
    // pairwise pass gives; polygons it cannot take on that way go through the pairwise pass.
    int CalcRatio(CKivProgressCore* progress, int step, CSphereRatioBlockParamArray& out);
    // The same merge with every polygon met with every other in each pass.
    int CalcRatioPairwise(CKivProgressCore* progress, int step, CSphereRatioBlockParamArray& out);
    // Merges chains that run together from a common end; 0.
    int CutDupLine();
    bool CutDupLineFront(CSphereBlkDataLineArray& first, CSphereBlkDataLineArray& second, CSphereBlkDataLineArray& out);
    bool CutDupLineBack(CSphereBlkDataLineArray& first, CSphereBlkDataLineArray& second, CSphereBlkDataLineArray& out);

    // Projected polygons from the merged outlines (CSphereBlkDataArrayNewRegist.cpp).
    // Converts the closed chains into polygons appended to out and rebuilds the expansion lines; 6 for an open
    // chain.
    int RegistBlock(int step, CSphereRatioBlockParamArray& out);
    CSphereExpandLineArray CreateExpandLine() const;

    // Hole bridging and triangle division (CSphereBlkDataArrayNewSansya.cpp).
    int CalcSansya(int mode, CSphereRatioBlockParamArray& list, int step, bool sideBounded, bool noBridging,
                   CSphereFunShapeParamArray& fans);
    // Bridges holes into the outlines around them, or removes them with noBridging; then thins horizon
    // vertices.
    void Merge(CSphereRatioBlockParamArray& list, int step, bool noBridging);
    bool SearchMergeParam(const CSphereRatioBlockParamArray& list, const CSphereRatioBlockParam& hole,
                          SphereRatioBlockWorkParam& record) const;
    static void MergeBlock(CSphereCoordD2DArray& outer, const CSphereCoordD2DArray& hole, int outerVertex,
                           int holeVertex);
    // Gives polygon p a vertex at every azimuth of q's vertices that falls inside one of its edges.
    static void InsertPoint1(CSphereRatioBlockParam& p, const CSphereRatioBlockParam& q);
    // Inserts a vertex at the azimuth on the edge a->b of p after position; true when afterwards no edge of p
    // crosses another.
    static bool InsertPoint1Sub1(const CSphereCoordD2D& a, const CSphereCoordD2D& b, double azimuth,
                                 CSphereRatioBlockParam& p, int position);
    // Fills every polygon's triangle list; 0 or 5.
    int CreateSansya(int mode, CSphereRatioBlockParamArray& list) const;
    // Widens a triangle whose base p0-p1 is the chord of an expansion line (either way round) out to the line's
    // middle point when that lies beyond the base; false when none applies.
    bool Expand(CKivCoord2D& p0, CKivCoord2D& p1, CKivCoord2D& p2) const;

    // Side-bounded sky polygons of the fan-shape mode (CSphereBlkDataArrayNewSide2.cpp); angle points.
    using PointList = std::vector<CKivCoord2D>;
    CSphereRatioBlockParamArray Side2_CreateBoundaryLine(const CSphereRatioBlockParamArray& polygons,
                                                         CSphereFunShapeParamArray& fans) const;
    static void Side2_EraseLine(PointList& line, double smallest, double largest);
    static int Side2_SearchSite(const PointList& polygon, const CKivCoord2D& p, CKivCoord2D& foot);
    static bool Side2_DividArea(const PointList& polygon, PointList& piece1, PointList& piece2, const PointList& line);
    static void Side2_DividArea(std::vector<PointList>& pieces, std::vector<PointList>& others, const PointList& line);
    static void Side2_AddArea(CSphereRatioBlockParamArray& result, const PointList& points);
    static void Side2_AddArea(CSphereRatioBlockParamArray& result, const std::vector<PointList>& lists);

private:
    // The shortest bridge from the outer polygon to the hole that crosses neither outline (vertex indices in
    // the record); false when every bridge crosses one.
    static bool ShortestBridge(const CSphereRatioBlockParam& outer, const CSphereRatioBlockParam& hole,
                               SphereRatioBlockWorkParam& record);
    // The point list cleaned into a polygon of the fan-shape mode; false when two points or fewer remain.
    static bool Side2_Clean(const PointList& points, CSphereRatioBlockParam& polygon);
    // Joins a floating outline (negative area) as a hole into the free piece around it; false when no piece
    // holds it or no bridge is free.
    static bool Side2_JoinHole(CSphereRatioBlockParamArray& pieces, const CSphereRatioBlockParam& hole);
    // A first pass that leaves the polygons to the pairwise one.
    static constexpr int kPairwise = -1;

    int RunMerge(CKivProgressCore* progress, int step, CSphereRatioBlockParamArray& out, bool indexed);
    // The crossings, edge states and chains with indexed edges: 0, 1 when cancelled, or kPairwise when the
    // polygons hold a configuration that only the pairwise pass settles as it does.
    int FirstPassIndexed(CKivProgressCore* progress);
    // The chains neither branch nor, once joined (MergeLine), stay open.
    bool ChainsClose();
    // The three steps of DeletePointInArea: the angle polygons; the shared edges among the given positions of
    // each polygon (every edge without a list); the edges inside other polygons, tested through the indexes when
    // given.
    int FillAnglePolygons(CKivProgressCore* progress);
    int MarkSharedEdges(CKivProgressCore* progress, const std::vector<std::vector<int>>* candidates);
    int MarkInnerEdges(CKivProgressCore* progress, const std::vector<CSphereAreaIndex>* indexes);
    // Per polygon, the positions of the edges whose two ends another polygon holds too, off the horizon.
    std::vector<std::vector<int>> SharedEdgeCandidates() const;
    // Per polygon and entry, the points inside the horizon edge that starts there (none for another edge).
    using HorizonSplits = std::vector<std::vector<const std::vector<int>*>>;
    // AddLineArray with the horizon edges cut at their points.
    int LinkStretches(CKivProgressCore* progress, const HorizonSplits& splits);
    void RedirectPolygons();
    // Clears the chains, the edge states and the angle polygons before a further pass.
    void ResetPass(bool clearExcluded);
    int StepPolygon(CKivProgressCore* progress) const;
};
