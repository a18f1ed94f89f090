#pragma once

#include <string>
#include <vector>

#include "CKivBlockCubeArray.h"
#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivCoord3DEx.h"
#include "CSphereRatioParam.h"
#include "CSyasenCheckBlockEdgePoint.h"
#include "CSyasenCheckCalcKind.h"
#include "CSyasenCheckCpntlineArray.h"
#include "CSyasenCheckSectionLine.h"
#include "CoordLine3D.h"

class CKivArchiveCore;
class CKivFileIO;
class CKivHSite;
class CSyasenCheck;
class CSyasenCheckBlock;
class CSyasenCheckGroupParam;
struct CRoadLineParam;

// Distinct road distances, in the order they were added.
class CSyasenCheckRoadDistanceArray : public std::vector<double> {
public:
    using std::vector<double>::vector;

    // Appends d unless a value exactly equal to it is in the list.
    void Add(double d);

    // [from version 2: "CSyasenCheckRoadDistanceArray"] int32 count, the doubles.
    bool Serialize(CKivArchiveCore& ar);
};

// Everything one setback-line check (斜線) of one site edge needs and produces: the edge and the two points
// between which it is checked, the calculation kinds, the source blocks of the envelope (slopeBlocks, prisms
// whose tops are the setback planes) and of the ground (siteBlocks), the generated blocks (envelope blocks,
// retaining-wall envelope blocks and planned-building blocks), the check points of the basic and the radial
// calculation with their sky-factor data, the check-point lines, the section lines and block edge points, and
// the check-point pitch. The generation operations are members:
// - the envelope (CSyasenCheckBlockParamEnvelope.cpp): corner cuts and bounds across the edge trim the source
//   prisms to the part that belongs to the edge, for the basic calculation and per radial check point;
// - the check-point line (CSyasenCheckBlockParamCpnt.cpp): its extent along the edge, its heights and the arcs
//   around the site corners;
// - the planned building (CSyasenCheckBlockParamPlan.cpp): the caller's planned-building blocks clipped to the
//   edge's regions beside the envelope, with a report of whether they changed, and the distance lines of the
//   check points.
// Plan conventions: left of a directed line p -> q is where (q - p) x (v - p) is positive; the left normal of a
// unit direction d is (-d.y, d.x); site edges wrap around.
class CSyasenCheckBlockParam {
public:
    enum DATATYPE { DATA_AUTO = 0, DATA_ARBITRARY = 1, DATA_COMPOSITE = 2, DATA_REDISTRICT = 3 };

    static constexpr int TAG = 1023;
    static constexpr int FIRST_TAG = 1000;
    // The least bytes of a set's file record (the oldest tags) and archive form (archive version 1).
    static constexpr int MIN_FILE_BYTES = 28;
    static constexpr int MIN_ARCHIVE_BYTES = 250;

    int blockNo = -1;
    int edgeNo = 0;             // -1: no edge
    int groupNo = -1;           // stored and compared only
    double spare1 = 0.0;        // spare1 to spare4: copied, compared and in the archive form only
    double spare2 = 0.0;
    double spare3 = 1.0;
    int spare4 = -1;
    CSyasenCheckRoadDistanceArray roadDistances;
    double groundHeight = 0.0;
    int refNo = -1;             // the distance lines of the check-point lines are made only while negative
    double spare5 = 0.0;        // spare5 to spare7: stored and compared only
    double spare6 = 0.0;
    double spare7 = 0.0;
    CSyasenCheckCalcKind calcKind;
    CKivBlockCubeArray blocks;
    CSphereRatioParamArray chkPoints;
    CSphereRatioParamArray radialChkPoints;
    CKivBlockCubeArray slopeBlocks;
    CKivBlockCubeArray siteBlocks;
    CSyasenCheckCpntlineArray cpntLines;
    CSyasenCheckBlockEdgePointBase baseEdgePoint;
    CSyasenCheckBlockEdgePointPlan planEdgePoint;
    double pitchBaseWidth = 0.0;
    double cpntPitch = 0.0;     // 0: not set
    double baseHeight1 = 0.0;
    double baseHeight2 = 0.0;
    CKivCoord2D begPoint;
    CKivCoord2D endPoint;
    double lineLength = 0.0;
    double rangeBeg = 0.0;
    double rangeEnd = 0.0;      // negative: up to lineLength
    bool optionFlag = false;    // stored and compared only
    CKivCoord3D refPoint;       // stored and copied only
    double usedPitch = 0.0;
    int dataType = DATA_AUTO;
    CSyasenCheckSectionLineArray sectionLines;

    // Every field but refPoint equal: numbers exactly, points within 2.5e-5, lists element by element.
    bool operator==(const CSyasenCheckBlockParam& other) const;
    bool operator!=(const CSyasenCheckBlockParam& other) const { return !(*this == other); }

    // "自動", "任意", "複合隣地", "再地区"; "不明" for any other value.
    static std::string GetDataTypeName(int type);
    std::string GetDataTypeName() const { return GetDataTypeName(dataType); }
    // An unset pitch (exactly 0) becomes half of pitchBaseWidth.
    void GetCpntPitch();
    // The plan area of the closed polygon through the points, positive counter-clockwise; 0 for none.
    static double CalcArea(const std::vector<CKivCoord3DEx>& points);

    // A legacy block list: int32 polygon count, per polygon an int32 vertex count and its vertices (x, y, top
    // and bottom height).
    static bool SaveBlockData(CKivFileIO& file, const std::vector<std::vector<CKivCoord3DEx>>& polygons);

    // [from version 2: "CSyasenCheckBlockParam"] blockNo, edgeNo, groupNo, the road distances (below version 16
    // the first only), the heights, pitches and ranges, [from 26: spare1 to spare3, from 27: spare4], the
    // calculation kinds, the block lists, check points, lines, edge points, begin and end point, refPoint,
    // [from 14: the section lines]. A set that cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1023; tags 1000 to 1022 are read too, their missing fields converted or kept. A set that
    // cannot be read whole stays as it was.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    // ---- the setback envelope
    // Removes from every block what lies on the mask side of the directed line p -> q (2 right, 1 left, 0
    // nothing); blocks crossing it are divided, blocks lying on it removed.
    static void CutBlock(std::vector<CKivBlockCube>& list, const CKivCoord2D& p, const CKivCoord2D& q,
                         CKivBlockCube::DELETEMASK mask);
    // The corner cuts at edge e: half cuts along the corner's half-angle line, vertical cuts at a corner where
    // the boundary turns right, the extension cut along the edge's own line.
    void DoBegHalfCut(CSyasenCheck* check, CKivHSite* site, std::vector<CKivBlockCube>& list, int edge);
    void DoEndHalfCut(CSyasenCheck* check, CKivHSite* site, std::vector<CKivBlockCube>& list, int edge);
    void DoBegVertCut(CSyasenCheck* check, CKivHSite* site, std::vector<CKivBlockCube>& list, int edge);
    void DoEndVertCut(CSyasenCheck* check, CKivHSite* site, std::vector<CKivBlockCube>& list, int edge);
    void DoHorzCut(CSyasenCheck* check, CKivHSite* site, std::vector<CKivBlockCube>& list, int edge);
    // Every source block trimmed by the corner cuts and the bounds of calcKind, marked as an envelope block
    // (a planned-building block when plan is true); point: the radial check point, or none.
    CKivBlockCubeArray CreateBaseBlock(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk,
                                       CKivBlockCubeArray source, bool plan, CSphereRatioParam* point);
    // The retaining-wall (擁壁) blocks: the ground-level site blocks from the bottom up to the ground height,
    // while the ground stands above one of the base heights.
    CKivBlockCubeArray CreateYouhekiBlock(double bottom);
    // The basic calculation: the envelope and retaining-wall envelope into blocks, then, when asked and a check
    // is given, the check-point line and its check points.
    void CreateBlock1(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, double bottom, bool makePoints);
    // The radial calculation: the check points over the check range, then each one's own envelope.
    void CreateBlock2(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, double bottom);
    // Adds the envelope of the source blocks to every radial check point's own blocks.
    void CreateBlock2(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, CKivBlockCubeArray source,
                      bool plan);

    // ---- the check-point line
    // The extent of the check-point line along the edge's reference line (1e38 and -1e38 when there is none).
    void CreateChkPntPos(CSyasenCheck* check, CKivHSite* site, double* beg, double* end);
    // The check-point line over that extent, into cpntLines.
    void CalcChkPntEx(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, double beg, double end);
    // The far point of the arc around the beginning (end) corner; false when the corner takes no arc.
    bool GetBegArcParam(CSyasenCheck* check, CKivHSite* site, const CRoadLineParam& line, bool half,
                        CKivCoord2D* out);
    bool GetEndArcParam(CSyasenCheck* check, CKivHSite* site, const CRoadLineParam& line, bool half,
                        CKivCoord2D* out);
    // The first site edge whose begin point (as its sphere table keeps it) is the point, within 2.5e-5.
    bool SearchSiteNo(CSyasenCheck* check, CKivHSite* site, const CKivCoord2D& point, int* edge);

    // ---- the planned building
    // Rebuilds the planned-building blocks: mode bit 1 those of blocks, bit 2 those of every radial check
    // point (whose plan results are dropped when its blocks changed). True when they changed.
    bool CreatePlanBlock(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, CKivBlockCubeArray& planSource,
                         int mode, double bottom, CKivBlockCubeArray& extraSource);
    void CreatePlanBlock1(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk,
                          CKivBlockCubeArray& planSource, double bottom, CKivBlockCubeArray& extraSource);
    void CreatePlanBlock2(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk,
                          CKivBlockCubeArray& planSource, double bottom, CKivBlockCubeArray& extraSource);
    // The same for a group of block sets: its block list, its envelope list as the region, its check points.
    bool CreateGroupPlanBlock(CSyasenCheck* check, CKivBlockCubeArray& planSource, int mode, double bottom,
                              CKivBlockCubeArray& extraSource, CSyasenCheckGroupParam* group);
    void CreateGroupPlanBlock1(CSyasenCheck* check, CKivBlockCubeArray& planSource, double bottom,
                               CKivBlockCubeArray& extraSource, CSyasenCheckGroupParam* group);
    void CreateGroupPlanBlock2(CSyasenCheck* check, CKivBlockCubeArray& planSource, double bottom,
                               CKivBlockCubeArray& extraSource, CSyasenCheckGroupParam* group);
    // The common step: the planned building clipped to the envelope pieces of the target outside the region
    // (and to the region when withRegion), the extra blocks to both, marked as planned-building blocks and
    // added to the target; when the ground stands above the bottom, the ground mass under the blocks the
    // target held before.
    static void CreatePlanBlockSub(bool withRegion, CKivBlockCubeArray planSource, CKivBlockCubeArray& region,
                                   CKivBlockCubeArray extraSource, CKivBlockCubeArray* target, double ground,
                                   double bottom);
    // The parts of the list's blocks inside the plan of the clip blocks, their bottoms set; the list keeps the
    // rest.
    static CKivBlockCubeArray ClipBlock(CKivBlockCubeArray& clips, CKivBlockCubeArray& list, double bottom);
    // Clips inside by one convex block: what lies outside it moves to outside.
    static void ClipBlock(const CKivBlockCube* clip, double bottom, CKivBlockCubeArray& inside,
                          CKivBlockCubeArray& outside);
    // Removes the planned-building blocks from the list, copying them to removed when given.
    static void ClearPlan(CKivBlockCubeArray& list, CKivBlockCubeArray* removed);
    // Whether the planned-building blocks of the list differ, in order, from before.
    static bool IsPlanBlockChanged(const CKivBlockCubeArray& list, const CKivBlockCubeArray& before);

    // ---- distance lines
    // From the nearest envelope boundary on or left of the axis through origin along (cos, sin), square to it,
    // to the point; appended unless it repeats the last line.
    void CreateAreaEdgeLineDistance(CKivCoord2D origin, double cos, double sin, CKivCoord3D point,
                                    std::vector<CoordLine3D>& lines);
    // From the farthest envelope vertex behind the point on the normal through its foot, to the point.
    void CreateAreaEdgeLineDistanceNorthside(const CKivCoord2D& origin, double cos, double sin,
                                             const CKivCoord3D& point, std::vector<CoordLine3D>& lines);
    // The distance lines of all check-point lines, square to the road line (or to the angle when given).
    void CreateAreaEdgeLine3(const CRoadLineParam& line, std::vector<CoordLine3D>& lines, const double* angle);
    // Where the rays from a radial check point towards its reference points meet its envelope.
    void CreateAreaEdgeLine2(const CSphereRatioParam& point, CKivCoord2D& begOut, CKivCoord2D& endOut);

    // The reference line of a site edge: for a road edge the far boundary of its road with the relaxation
    // width (its ends at the road heights there), for another edge the edge from its point to the next edge's
    // point with the direction and length its sphere table keeps, at the height given. False, with the line
    // untouched, for an index that names no edge.
    static bool GetEdgeLine(const CKivHSite* site, int edge, double height, CRoadLineParam* line);

private:
    // The road line of the set's edge from the block object, zeroed first; false without an object or when the
    // record has no unit direction. The bounds across the edge and the check-point line are then left out.
    bool RoadLine(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, CRoadLineParam* line);
    // The bounds across the edge at the beginning and at the end, and the radial bound from a reference point
    // towards the check point: the blocks wholly on beyondSide of that ray are kept only, cut twice, when the
    // point's second flag is set.
    void BoundBegin(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, std::vector<CKivBlockCube>& work,
                    CSphereRatioParam* point);
    void BoundEnd(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, std::vector<CKivBlockCube>& work,
                  CSphereRatioParam* point);
    void BoundRadial(CKivHSite* site, std::vector<CKivBlockCube>& work, const CSphereRatioParam& point,
                     const CKivCoord2D& from, int beyondSide);
    // The check points along the check-point lines at the set's pitch.
    void MakeCheckPoints(CSphereRatioParamArray& points);
    // Whether the planned building is also clipped to the region of the edge.
    bool PlanWithRegion(const CKivHSite* site) const;
};

// The block sets of a site's setback checks.
class CSyasenCheckBlockParamArray : public std::vector<CSyasenCheckBlockParam> {
public:
    using std::vector<CSyasenCheckBlockParam>::vector;

    // A list record of `size` bytes: int32 count, then the sets' file records, each set numbered by its
    // position. True only when the sets use up exactly the size; a list that cannot be read stays as it was.
    // The pointer arguments are not used.
    bool ReadData(CKivFileIO& file, int size, void* unused = nullptr, void* unused2 = nullptr);
    bool ReadData2(CKivFileIO& file, int size, void* unused = nullptr, void* unused2 = nullptr);
    bool SaveData(CKivFileIO& file, void* unused = nullptr, void* unused2 = nullptr) const;
    // The number of sets made automatically (data type 0).
    int GetCurrentAutoBlockSize() const;
    // [from version 2: "CSyasenCheckBlockParamArray"] int32 count, the sets' forms.
    bool Serialize(CKivArchiveCore& ar);
};
