#pragma once

#include <string>
#include <vector>

#include "CKivArea.h"
#include "CKivObject.h"
#include "CKivObjectArray.h"
#include "CKivSiteTable.h"
#include "CSiteCross.h"
#include "CSiteRoad.h"
#include "CXYtemp2.h"
#include "KivHsiteOldRecords.h"

class CKivArchiveCore;

// The main site (本敷地): a closed polygon of site edges, counter-clockwise once its area is set, with the
// site's planning values (floor-area and coverage ratios, the roads that decide the deemed road width and the
// floor-area ratio), its road list and its crossing list. The point-container operations edit its vertices;
// CheckError normalises the edge kinds, CheckRoadWidth marks the frontage and CalcSiteMaxRoad picks the deciding
// roads. Every index into the edge, road and crossing lists is checked (the standard out-of-range error).
class CKivHSite : public CKivArea<CKivSiteTable>, public CKivObject {
public:
    static constexpr float DEFAULT_REACH = 70.0f;

    float floorAreaRatio = 0.0f;
    float coverageRatio = 0.0f;
    // The edge of the road that gives the deemed road width, and that width (its counted width plus relaxation
    // width 1); -1 when CalcSiteMaxRoad found none.
    short deemedRoadNo = 0;
    float deemedRoadWidth = 0.0f;
    // The edge of the road whose width sets the floor-area ratio, that width with the specified-road relaxation,
    // and the relaxation added (-1 when none applied).
    short floorAreaRoadNo = 0;
    float floorAreaRoadWidth = 0.0f;
    float relaxWidth = 0.0f;
    // The distance from a specified road at which its relaxation ends.
    float specifiedReach = DEFAULT_REACH;
    CSiteRoad roads;
    CSiteCross crosses;

    CKivHSite() = default;
    // One default edge per point, in order.
    explicit CKivHSite(const std::vector<CKivCoord2D>& points);
    CKivHSite(const CKivHSite&) = default;
    CKivHSite& operator=(const CKivHSite&) = default;
    CKivHSite(CKivHSite&&) noexcept = default;
    CKivHSite& operator=(CKivHSite&&) noexcept = default;
    ~CKivHSite() override = default;

    // Empties edges, roads and crossings and resets the area and the site values; the extents stay.
    void Init();

    // Point container over the edges.
    int GetSize() const override { return static_cast<int>(size()); }
    bool IsClosed() const override { return true; }
    // Vertex i with z 0; i may lie one period out of range either way.
    CKivCoord3D GetCoord3D(int index) const override;
    CKivCoord3D GetFrontCoord3D() const override;
    CKivCoord3D GetBackCoord3D() const override;
    // Empties the edges only.
    void Clear() override;
    // A new vertex after vertex i: a copy of edge i (a default edge after a corner cut); a road edge's heights
    // are split at the new vertex. Roads of later edges move up by one.
    void InsertPoint(int index, CKivCoord3D point) override;
    void MovePoint(int index, CKivCoord3D point) override;
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override;
    // Removes edge i; a corner cut left without a road on one side becomes adjacent land. Roads of edge i and
    // later edges move down by one.
    void DeletePoint(int index) override;
    void Append(CKivCoord3D point) override;
    // Exchanges the vertex coordinates of two edges; the other fields stay with their records.
    void SwapCoord(int i, int j) override;
    // Moves edge i parallel to itself: through p, or by d to its left (inwards).
    void MoveLine(int index, CKivCoord3D point);
    void MoveLine(int index, double d);

    // [from version 2: "CKivHSite"] float floor-area ratio, float coverage ratio, short deemed road number,
    // float deemed road width, short floor-area road number, float floor-area road width, float relaxation
    // width, float specified-road reach, the polygon, the roads, the crossings. A failed read leaves the site.
    bool Serialize2(CKivArchiveCore& ar);
    // The site record; the other arguments are not used.
    bool Serialize(CKivArchiveCore& ar, int = 0, void* = nullptr, void* = nullptr) { return Serialize2(ar); }

    // The polygons equal, the values within 1e-5 (the road numbers exactly), roads and crossings equal; the
    // reach is not compared.
    bool operator==(const CKivHSite& other) const;
    bool operator!=(const CKivHSite& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivHSite& other) const;
    bool CheckSyasenCheckCondition(const CKivHSite& other) const;
    // One line per differing value ("本敷地, 容積率, ..."), then each edge's lines under "本敷地, k"; only
    // "本敷地, 辺数, n, m" when the edge counts differ.
    void CompareData(const CKivHSite& other, std::vector<std::string>& lines) const;

    // The kind of edge i; false for a site without edges.
    bool IsRoad(int index) const;
    bool IsRinchi(int index) const;
    bool IsSumikiri(int index) const;

    // Validates (and unless checkOnly normalises) every edge by its kind; the first refusal: 1 to 3 as
    // CKivSiteTable::SetFlag, 4 a corner cut not between two roads. 0 when all are accepted.
    int CheckError(bool checkOnly);
    // When edge i is no road, a corner cut before or after it becomes adjacent land.
    void CheckSumikiri(int index);
    // A corner cut at i lies between two roads; for a list, every index does (false for an empty list).
    bool CheckEnableCut(int index) const;
    bool CheckEnableCut(const std::vector<int>& indices) const;
    // Sets the frontage flag on runs of roads and corner cuts at least 2.0 long (across vertex 0 too).
    void CheckRoadWidth();
    // Picks the frontage roads that give the deemed road width and the floor-area ratio's road width.
    void CalcSiteMaxRoad();
    // The setbacks in effect of every edge.
    void SetBldBack();
    // Whether the edge counts, or some edge's condition or sphere table, differ.
    bool IsSphereParamChanged(const CKivHSite& other) const;
    // One flag per edge: its setback lines need recomputing against the other site.
    std::vector<bool> GetLineCondChangeFlag(const CKivHSite& other) const;

    // Legacy flat records.
    void FromOldParam(const XY_FPAIR* points, const SITECELL& cell, const SITEAREA& area,
                      const LCONDITION* conditions, const MTG_CELL& mtg);
    // A new array of one record per edge for the caller to release (null for a site without edges).
    void GetOldLineCond(LCONDITION*& out) const;
    SITECELL GetOldSiteInf() const;
    MTG_CELL GetOldSiteMtg() const;

    // Corner geometry for the setback checks (CKivHSiteCorner.cpp), from the edges' sphere tables and kinds.
    // Begin and end point of edge i as the checks see them: a neighbouring corner cut's corner point stands in
    // by its corner mode.
    CKivCoord2D GetBegC(int index) const;
    CKivCoord2D GetEndC(int index) const;
    // Where the nearest neighbour that is no corner cut lies against edge i: bit 0 behind (or level) along it,
    // bit 1 on its inner side (or on its line).
    int GetBegEdgeType(int index) const;
    int GetEndEdgeType(int index) const;
    // Whether the boundary runs on straight (within 0.001) from the previous road along edge i, or from edge i
    // into the next road.
    bool IsCrankBeg(int index) const;
    bool IsCrankEnd(int index) const;
    // The turning angle at vertex i, at the end of edge i, and the interior angle at vertex i (a reflex one
    // less 2 pi), from the sphere tables' begin points.
    double GetAngle(int index) const;
    double GetNextAngle(int index) const;
    double GetPrevAngle(int index) const;
    // Whether the boundary does not fold back at vertex i within the limit.
    bool CheckGroupAngle(int index, double limit) const;
    // The bearing of edge i (from vertex next to vertex i when reverse is non-zero), counter-clockwise from
    // north; 0 for a site without edges.
    double CalcRelAngle(int index, int reverse) const;
    // The unit direction bisecting the corner between edge i and the nearest neighbour before (after) it that
    // is no corner cut, pointing out of the site.
    void CalcBegHalfCutAngle(int index, double* cos, double* sin) const;
    void CalcEndHalfCutAngle(int index, double* cos, double* sin) const;
    // The same from the sphere tables' begin points and direction; p does not change the result.
    void CalcEndHalfCutAngle(CKivCoord2D p, int index, double* cos, double* sin) const;
    // The road width that applies at the begin (end) of edge i against edge j, and edge j's adopted distance;
    // plus edge i's effective setback 1 when withSetback is non-zero.
    double GetBegRoadWidth(int i, int j, int withSetback) const;
    double GetEndRoadWidth(int i, int j, int withSetback) const;
    double GetRoadAdoptiveDistance(int i, int j, int withSetback) const;

    // Road and crossing construction (CKivHSiteRoads.cpp).
    // A new road list for the current edges; every edge's road number is set.
    CSiteRoad CalcRoadData();
    CKivCoord2D CalcRoadDataPrev(int i, const CKivCoord2D& a, const CKivCoord2D& b, const CXYtemp2& far, int cls) const;
    CKivCoord2D CalcRoadDataNext(int j, const CKivCoord2D& a, const CKivCoord2D& b, const CXYtemp2& far, int cls) const;
    // Vertex i: -1 convex, 0 straight (within 9 degrees), 1 reflex; between two roads their far boundaries
    // decide.
    int check_point0(int index) const;
    // The trimmed ends of edge i's road: 2 the begin, plus 1 the end; the vertex classes written out.
    int get_roadflag(int index, int* begin, int* end) const;
    // A crossing list for the road list; the roads are marked and linked to it in place.
    CSiteCross SetCrossRoad(CSiteRoad& roads) const;
    // 2, 1, -1, -2 or 0: how road b, after road a across a corner cut, meets it.
    int CheckNewCross(const CSiteRoadTable& a, const CSiteRoadTable& b) const;
    // Gives the road the shape when it is allowed, moving its free ends.
    void ChangeRoadStatus(CSiteRoadTable* road, int shape) const;
    // Rebuilds roads and crossings, keeping road shapes by edge and crossing statuses by road pair; heights.
    void ResetRoadCrossData();
    // Rebuilds the crossings of the current roads, keeping the statuses by road indices.
    void ResetCrossData();
    // The road heights at every corner of the roads and crossings.
    void SetRoadHeight();
    // The road height of edge i at p's projection on its centre line; 0 for an index that names no edge.
    double ChangeHeight(const CKivCoord2D& p, int index) const;
    // The crossing before edge i: its index (-1 when none), or the crossing itself (null when none).
    int SCrossTargetNo(int index) const;
    CSiteCrossTable* SCrossTarget(int index);
    // The shape of edge i's road; edge i must be a road.
    int GetRoadShape(int index) const;

private:
    CKivSiteTable& Edge(int index) { return at(static_cast<std::size_t>(index)); }
    const CKivSiteTable& Edge(int index) const { return at(static_cast<std::size_t>(index)); }
    int Next(int index) const { return index + 1 < GetSize() ? index + 1 : 0; }
    int Prev(int index) const { return index > 0 ? index - 1 : GetSize() - 1; }
    // Makes edge i adjacent land: no road, the reach as its distance, no flags.
    void MakeRinchi(int index);
    // The nearest edge before (after) edge i that is no corner cut; after a whole turn of corner cuts, the
    // edge next to i.
    int NonCutBefore(int index) const;
    int NonCutAfter(int index) const;
    // The edge index of a road of the list; -1 when the road index names no road.
    int RoadEdge(const CSiteRoad& roads, int road) const;
    // Whether the site values (all but the reach) and the roads and crossings match by the comparisons given.
    template <class SameValue, class SameLists>
    bool SameSiteValues(const CKivHSite& other, SameValue sameValue, SameLists sameLists) const;
};

// A list of main sites.
class CKivHSiteArray : public CKivObjectVector<CKivHSite> {
public:
    using CKivObjectVector<CKivHSite>::CKivObjectVector;

    bool operator==(const CKivHSiteArray& other) const;
    bool operator!=(const CKivHSiteArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivHSiteArray& other) const;
};
