#pragma once

#include <functional>
#include <vector>

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivSiteTable.h"

class CKivHSite;

// A site edge that gives the inclined planes of the setback lines in front of it: from the far side of the
// road for a road edge (road slope), from the edge itself for adjacent land (adjacent-land slope). The edge's
// sphere table holds its begin point, direction and length.
class CLineCondSlope : public CKivSiteTable {
public:
    CLineCondSlope() = default;
    CLineCondSlope(const CKivSiteTable& edge) : CKivSiteTable(edge) {}

    // The far road line: the edge moved out by the road width, or the common outer tangent of the circles of
    // the two end widths about the edge's ends; with relaxation width 1 unless roadOnly. False, nothing
    // written, when the widths differ too much for a tangent. Every output may be null.
    bool CalcRoadLineParam(CKivCoord2D* begin, double* cosine, double* sine, double* length, bool roadOnly) const;
    // The end widths of a road edge, without and with relaxation width 1; 0 for any other edge.
    double GetBegRoadOnlyWidth() const;
    double GetEndRoadOnlyWidth() const;
    double GetBegRoadWidth() const;
    double GetEndRoadWidth() const;

    // Points of the road-slope plane rising by `gradient` per metre into the site from the far road line,
    // offset by distance * gradient: three points on the starting line (four when the road heights give a
    // point where the ground stands 1 m above the road), then one a metre in and `gradient` higher. Empty when
    // the far road line cannot be formed.
    std::vector<CKivCoord3D> GetRoadSlopeParamOnRoad(double groundHeight, double distance, double gradient) const;
    // The same from the line parallel to the edge at the smaller road width.
    std::vector<CKivCoord3D> GetRoadSlopeParamOnSite2(double groundHeight, double distance, double gradient) const;
    // Points of the adjacent-land slope plane rising from the edge: its begin and end at the rise height over
    // the ground (raised by half of what the adjacent land stands more than 1 m above it), and one a metre in.
    std::vector<CKivCoord3D> GetRinchiSlopeParam(double groundHeight, double distance, double gradient,
                                                 double adjacentHeight, double riseHeight) const;

private:
    // Where the road heights give a position k at which the ground stands 1 m above the road, the points at k,
    // k + 1 and k - 1 along the edge (atPosition); otherwise the start and a metre on along (c, s) at the road
    // height of the edge's begin plus the offset. Then the rise point a metre inwards.
    std::vector<CKivCoord3D> SlopePoints(double groundHeight, double offset, double gradient, const CKivCoord2D& start,
                                         double c, double s,
                                         const std::function<CKivCoord3D(double)>& atPosition) const;
};

// The slope edges of a whole site, one per edge in order.
class CLineCondSlopeArea : public std::vector<CLineCondSlope> {
public:
    CLineCondSlopeArea() = default;
    explicit CLineCondSlopeArea(const CKivHSite& site);

    // The begin and end point of entry i as the checks see them, beside corner cuts; bounds-checked
    // (std::out_of_range).
    CKivCoord2D GetBegC(int index) const;
    CKivCoord2D GetEndC(int index) const;
};
