#pragma once

#include <string>
#include <vector>

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivHsiteSphereTable.h"
#include "CLineCondExCondition.h"
#include "KivHsiteOldRecords.h"

class CAreaUsg;
class CKivHSite;
class CKivArchiveCore;

// A road line of one site edge: its begin and end with their heights, its direction and plan length, and (for
// the centre line) the offsets of the line from the edge's vertices before the projection.
struct CRoadLineParam {
    CKivCoord3D begin;
    CKivCoord3D end;
    double cos = 0.0;
    double sin = 0.0;
    double length = 0.0;
    double beginOffset = 0.0;
    double endOffset = 0.0;
};

// One edge of a site (敷地): vertex i and the boundary from it to vertex i + 1. The edge is adjacent land (隣地),
// a road (道路) or a corner cut (隅切り) between two roads; the site lies on its left and its road on its right.
// A road edge carries the road's width at both ends, its heights, the relaxations of the setback-line rules and
// the distance to a specified road (特定道路). Every edge carries its setback-line conditions and its check
// values. Metres and radians.
class CKivSiteTable : public CKivCoord2D {
public:
    enum TYPE : int { RINCHI = 0, ROAD = 1, SUMIKIRI = 2 };
    // Bits of the flags.
    enum FLAG : short {
        FLAG_ROAD = 0x1,
        FLAG_HEIGHT1 = 0x2,     // road height 1 is not zero
        FLAG_HEIGHT2 = 0x4,     // road height 2 is not zero
        FLAG_RELAX1 = 0x8,      // relaxation width 1 is positive
        FLAG_RELAX2 = 0x10,     // relaxation width 2 is positive
        FLAG_SPECIFIED = 0x20,  // the specified-road relaxation applies
        FLAG_FRONTAGE = 0x100,  // in a run of roads and corner cuts at least 2.0 long
        FLAG_SUMIKIRI = 0x200,
    };
    // Width types: the smaller end width counts, or the adopted width.
    enum WIDTHTYPE { WIDTH_MIN = 0, WIDTH_ADOPTED = 1 };

    short flag = 0;
    // The index of the edge's road in the site's road list; -1 for none.
    short optno = -1;
    float rinchiHeight = 0.0f;
    double roadWidthBeg = 0.0;
    double roadWidthEnd = 0.0;
    double adoptRoadWidth = 0.0;
    int widthType = WIDTH_MIN;
    float roadHeight1 = 0.0f;
    float roadHeight2 = 0.0f;
    float specifiedRoadDistance = 70.0f;
    float relaxWidth1 = 0.0f;
    float relaxWidth2 = 0.0f;
    CLineCondExCondition condition;
    CKivHsiteSphereTable sphere;

    CKivSiteTable() = default;
    explicit CKivSiteTable(const CKivCoord2D& p) : CKivCoord2D(p) {}

    // Vertices by their coincidence, flags and road number exactly, the other numbers within 2.5e-5, the
    // sphere tables and conditions equal.
    bool operator==(const CKivSiteTable& other) const;
    bool operator!=(const CKivSiteTable& other) const { return !(*this == other); }
    // Vertices and numbers of the edge itself within 0.0005; sphere table and condition left out.
    bool IsNearlyEqual(const CKivSiteTable& other) const;
    // As operator==, with the sphere tables compared without their corner points.
    bool CheckSyasenCheckCondition(const CKivSiteTable& other) const;
    // One line "label, field, own, other" for each field that differs exactly.
    void CompareData(const char* label, const CKivSiteTable& other, std::vector<std::string>& lines) const;

    int GetType() const;
    bool IsRoad() const { return (flag & FLAG_ROAD) != 0; }
    bool IsSumikiri() const { return (flag & FLAG_SUMIKIRI) != 0; }
    bool IsRinchi() const { return (flag & (FLAG_ROAD | FLAG_SUMIKIRI)) == 0; }

    // Validates the edge for a kind and, unless checkOnly, normalises it. 0 accepted; 1 a road end width not
    // positive; 2 a specified-road distance without a counted width in [6, 12); 3 a negative specified-road
    // distance. A refused edge is left as it was. defaultDistance is the site's specified-road reach.
    int SetFlag(TYPE type, double defaultDistance, bool checkOnly);
    // The counted width: the adopted width (width type 1), the smaller end width (0), else 0.
    double GetCountedRoadWidth() const;
    // The counted width plus relaxation width 1 unless withoutRelaxation.
    double GetAdoptRoadWidth(bool withoutRelaxation) const;
    double GetMinRoadWidth() const;
    // With width type 0 the adopted width becomes the smaller end width.
    void CheckRoadWuser();
    // The reach of the wide-road rule: 2W, or 10 - W/2 below 4 m, at most 35.
    double _2A_and_35() const;
    // The direction of the far road boundary against an edge of length L: sine (begin - end width) / L.
    double GetRoadCos(double length) const;
    double GetRoadSin(double length) const;

    // The far boundary of the road in front of the edge to the next vertex.
    CRoadLineParam GetRoadLineParam(bool withoutRelaxation, const CKivCoord2D& next) const;
    // The road's centre line, with the road heights at its ends.
    CRoadLineParam GetRoadCenterLine(bool withoutRelaxation, const CKivCoord2D& next) const;
    // The plan points of the far boundary without relaxation.
    void calc_roadline2(const CKivCoord2D& next, CKivCoord2D* begin, CKivCoord2D* end) const;
    // The road height at p along the centre line.
    double GetRoadHeight(const CKivCoord2D& next, const CKivCoord2D& p) const;
    // The road height at p with the end of the edge from the sphere table, raised by half of what the ground
    // stands more than 1 m above it.
    double GetRoadHeight(double groundHeight, const CKivCoord2D& p) const;
    // The signed distance of p from the far boundary, positive on the site side.
    double GetRoadWidth(const CKivCoord2D& next, const CKivCoord2D& p) const;
    // The distance from the begin point at which the ground stands exactly 1.0 above the road; false for an
    // edge that is no road or whose road heights are equal.
    bool CalKanwaPosition2(double groundHeight, double* position) const;

    // The setbacks in effect from the condition.
    void SetBldBack();
    // The adjacent land's height for the setback lines: raised by half of what it stands more than 1 m above
    // the ground.
    double GetRinchiHeight(double groundHeight) const;

    // The building setback from the edge that applies in a use zone, and the shift of an adjacent-land
    // boundary there (CAreaUsg.cpp).
    double GetBldDistance(const CAreaUsg& zone) const;
    double GetRinchiAdoptiveDistance(const CAreaUsg& zone) const;
    // The end treatment of the edge's road in the site, 0 to 3 (2 the begin, 1 the end); the edge's road number
    // and the road's crossings must name elements of the site's lists (CKivHSiteRoads.cpp).
    int GetRoadShape(const CKivHSite& site) const;

    LCONDITION GetOldLineCond() const;

    // [from version 2: "CKivSiteTable"] short flags, short road number, float adjacent-land height, road widths
    // (below version 17 one float, the counted width), float road heights 1 and 2, specified-road distance,
    // relaxation widths 1 and 2, the vertex, [from version 20: the condition, the sphere table], [from version
    // 25: int width type, double adopted width].
    bool Serialize(CKivArchiveCore& ar);
};
