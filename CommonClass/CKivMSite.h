#pragma once

#include "CClineData.h"
#include "CKivAreaCoord2D.h"
#include "CKivObjectArray.h"
#include "CXYtemp2.h"
#include "KivHsiteOldRecords.h"

class CKivArchiveCore;
class CKivHSite;

// A deemed site (みなし敷地): a plain polygon derived from the main site in which every road edge is replaced
// by a line inside the road, with two measurement lines around it and distance queries from outside points.
class CKivMSite : public CKivAreaCoord2D {
public:
    // The smallest distances of the first and second measurement lines.
    static const double m_MinRegLine1;
    static const double m_MinRegLine2;

    CClineData line1{0, 5.0};
    CClineData line2{1, 10.0};

    CKivMSite() = default;
    CKivMSite(const CKivMSite&) = default;
    CKivMSite& operator=(const CKivMSite&) = default;
    CKivMSite(CKivMSite&&) = default;
    CKivMSite& operator=(CKivMSite&&) = default;
    ~CKivMSite() override = default;

    // The polygons (CKivArea equality) and both lines equal.
    bool operator==(const CKivMSite& other) const;
    bool operator!=(const CKivMSite& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivMSite& other) const;

    // Table-driven storage: Serialize2 of the deemed site `site` points to; the other arguments are not used.
    static bool Serialize(CKivArchiveCore& ar, int unused, void* site, void* unusedToo);
    // [from version 2: "CKivMSite"] the polygon's form, the first line's, the second line's. Reading changes the
    // site only when the whole record was read.
    bool Serialize2(CKivArchiveCore& ar);

    // The deemed site equal to the main site: its vertices, extents and area (made counter-clockwise); the
    // measurement lines emptied. 0, with area and extents kept, for a site without edges, else 1.
    int default_minashi_data(const CKivHSite& site);
    // The polygon from the old flat site records: `area` names the number of points, which must lie within the
    // pointCount points given (false, and nothing changed, otherwise); the lines take the two distances.
    bool FromOldParam(const SITEAREA& area, const XY_FPAIR* points, int pointCount, double distance1,
                      double distance2);
    // Both measurement lines, at least at their smallest distances, built around the polygon started at its
    // topmost vertex.
    void CreateCheckLine();
    // Derives the deemed site from a copy of the main site: road edges whose width passes 10 m are split there,
    // each road edge is replaced by its line inside the road, corner cuts between such roads give way to the
    // meeting point of their neighbours' lines. The number of outline points (the polygon is set only from 3);
    // 0, and nothing changed, for a site without roads.
    int SiteMAutoSet(CKivHSite site);
    // The replacement line of edge i (wrapped once): 1 with the line (the centre line up to 10 m wide, the line
    // 5 m in from the far side from 10 m), 128 for a corner cut, 0 for any other edge or a road whose width
    // passes 10 m. An index outside the edges after wrapping: std::out_of_range.
    static int create_auto_line1(const CKivHSite& site, int edge, CXYtemp2* line);

    // The distance from p to the boundary, 2500 at the most: the vertex distances of the edges whose strip does
    // not hold p, and the distances to the edges p lies outside of.
    double CalcSiteDistance(const CKivCoord2D& p) const;
    // 0 for a point inside or on the boundary (the stored extents must be current); otherwise as
    // CalcSiteDistance.
    double CalcSiteDistance3(const CKivCoord2D& p) const;

    // Where two replacement lines meet: their crossing when it lies ahead of a's begin and before b's end, or
    // the ends they share when they are parallel. 1 with *point set, else 0.
    static int cross_auto_lines(const CXYtemp2* a, const CXYtemp2* b, CKivCoord2D* point);
    // The first edge of the area, in index order, that the segment from -> to crosses (edges sharing an end of
    // the segment, and the segment itself, left out): its vertices and the crossing.
    static bool CheckCrossLine(const CKivAreaCoord2D& area, const CKivCoord2D& from, const CKivCoord2D& to,
                               int* edgeBegin, int* edgeEnd, CKivCoord2D* point);
    // Inserts the self-crossings of the outline as vertices on both edges; true when any was inserted.
    static bool CheckCrossLine(CKivAreaCoord2D& area);
    // Of the two loops at the first repeated point, keeps the counter-clockwise one (the larger when both
    // are); the stored area and extents become 0.
    static void DeleteReveseArea(CKivAreaCoord2D& area);

private:
    bool Transfer(CKivArchiveCore& ar);
    // The distance query over the edges, starting with the edge that begins at vertex `first`.
    double DistanceOutside(const CKivCoord2D& p, std::size_t first) const;
};

// A list of deemed sites behind the object-list interface.
class CKivMSiteArray : public CKivObjectVector<CKivMSite> {
public:
    bool operator==(const CKivMSiteArray& other) const;
    bool operator!=(const CKivMSiteArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivMSiteArray& other) const;
};
