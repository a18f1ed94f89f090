#pragma once

#include <string>
#include <vector>

#include "CDivLine.h"
#include "CKivAreaCoord2D.h"
#include "CKivObjectArray.h"
#include "CVcellCore.h"
#include "KivZoneOldRecords.h"

class CKivArchiveCore;
class CKivHSite;

// The calculation range of the shadow regulation, kept by the library's caller; the zones read its rectangle.
class CRglCalcArea {
public:
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
};

// The conditions of one shadow-regulation zone (日影規制): the two regulated shadow times and the height of the
// measuring plane. 24 h 0 min and a height of 300 or more stand for no regulation.
class CRglTable {
public:
    CVcellTime2 regTime1 = NoRegulation();
    CVcellTime2 regTime2 = NoRegulation();
    double height = 300.0;
    double avgGroundHeight = 0.0;

    // Regulated unless both times are 24 h 0 min and the height is 300 or more.
    bool GetFlag() const;

    // The times by their fields, the heights within 2.5e-5 (nearly: the times nearly, the heights within 0.0005).
    bool operator==(const CRglTable& other) const;
    bool operator!=(const CRglTable& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CRglTable& other) const;
    void CompareData(const char* label, const CRglTable& other, std::vector<std::string>& lines) const;

    // [from version 2: "CRglTable"] double height, double ground height, the two times. A height 300 above the
    // ground height (within 0.001) becomes 300 over ground 0 afterwards, in both directions.
    bool Serialize(CKivArchiveCore& ar);

private:
    static CVcellTime2 NoRegulation();
};

// One shadow-regulation zone: a polygon with its conditions.
class CAreaRgl : public CKivAreaCoord2D {
public:
    CRglTable table;

    CAreaRgl() = default;
    CAreaRgl(const CAreaRgl&) = default;
    CAreaRgl& operator=(const CAreaRgl&) = default;
    ~CAreaRgl() override = default;

    bool operator==(const CAreaRgl& other) const;
    bool operator!=(const CAreaRgl& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CAreaRgl& other) const;
    // The conditions alone, polygons ignored.
    bool CheckSyasenCheckCondition(const CAreaRgl& other) const;
    // The polygon's lines, then the table's.
    void CompareData(const char* label, const CAreaRgl& other, std::vector<std::string>& lines) const;
    // [from version 2: "CAreaRgl"] the table's form, the polygon's. Reading changes the zone only when the whole
    // record was read.
    bool Serialize(CKivArchiveCore& ar);

    // The polygon and extents become the range's rectangle; the area stays.
    void copy_carea_data(const CRglCalcArea& range);

    // The old flat form: both times and the height, and the regulated flag (1 or 0).
    RGL_ARY GetOldTbl() const;
    unsigned short GetOldFlg() const;
};

// The shadow-regulation zones of a site.
class CAreaRglArray : public CKivObjectVector<CAreaRgl> {
public:
    // One unregulated zone over the calculation range; false, and no zones, for a site without points.
    bool default_regulate_data(const CKivHSite& site, const CRglCalcArea& range);
    // Whether any zone is regulated.
    bool IsRglSet() const;
    // The first zone holding p inside or on its boundary; -1 when none.
    int GetRegArea2(const CKivCoord2D& p) const;
    // That zone's measuring height; 300 when none.
    double GetRegHeight2(const CKivCoord2D& p) const;
    // The zone that governs p and (when `regulated` is given) whether it is regulated: without zones 0 inside
    // the site or on its boundary and -1 outside, never regulated; with one zone that zone; with several the
    // first holding p strictly, else of the zones with p on their boundary the one with the shortest first
    // time (then the lowest measuring height) among the regulated, the first such zone when none improves on
    // it; -1 and not regulated when no zone holds p.
    int check_regulate(const CKivHSite& site, const CKivCoord2D& p, int* regulated) const;

    // The same count and every zone's conditions equal in order.
    bool CheckSyasenCheckCondition(const CAreaRglArray& other) const;
    bool operator==(const CAreaRglArray& other) const;
    bool operator!=(const CAreaRglArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CAreaRglArray& other) const;
    void CompareData(const CAreaRglArray& other, std::vector<std::string>& lines) const;

    // Table-driven storage: Serialize2 of the list `list` points to; the other arguments are not used.
    static bool Serialize(CKivArchiveCore& ar, int unused, void* list, void* unusedToo);
    // [from version 2: "CAreaRglArray"] int32 count, the zones; the list changes only when read whole.
    bool Serialize2(CKivArchiveCore& ar);

    // The old flat form: per zone its times and height, its regulated flag and its polygon record, and one
    // array of points. FromOldParam rebuilds the zones from n records (n below 1 empties the list), checking
    // every zone's points against the pointCount points (false, and the list unchanged, when one does not
    // fit); the flags are not read, the ground height and area become 0. GetOldParam allocates the four arrays
    // (the caller releases them with delete[]) and refuses, with all four null, zones whose point counts or
    // first point indices do not fit the records' 16-bit fields.
    bool FromOldParam(int n, const RGL_ARY* tables, const unsigned short* flags, const SITESAREATag* areas,
                      const XY_FPAIR* points, int pointCount);
    bool GetOldParam(RGL_ARY*& tables, unsigned short*& flags, SITESAREATag*& areas, XY_FPAIR*& points) const;
};

// The boundary lines between shadow-regulation zones.
class CRglLineArray : public CDivLineArray {
public:
    static bool Serialize(CKivArchiveCore& ar, int unused, void* list, void* unusedToo);
    // [from version 2: "CRglLineArray"] the dividing lines' form.
    bool Serialize2(CKivArchiveCore& ar);
};
