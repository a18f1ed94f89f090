#pragma once

#include <string>
#include <vector>

#include "CDivLine.h"
#include "CKivAreaCoord2D.h"
#include "CKivObjectArray.h"
#include "KivHsiteOldRecords.h"
#include "KivZoneOldRecords.h"

class CKivArchiveCore;
class CAreaRglArray;
class CKivHSite;

// One record of the default zone conditions: the zone's name and the values a new zone takes from it.
struct CUsgDefaultItem {
    std::string name;
    unsigned short value = 0; // becomes the zone's first carried value
    double roadWidthFactor = 0.0;
    double roadSlope = 0.0;
    double rinchiSlope = 0.0;
    double rinchiHeight = 0.0;
    int adxCode = 0;
};

// The table of default zone conditions, filled by the library's caller: for each classification (0 the old,
// 1 the current one) the records indexed by zone code.
class CUsgDefaultTable {
public:
    std::vector<CUsgDefaultItem> items[2];

    // The record of a classification and code; null when the table has none.
    const CUsgDefaultItem* Find(int isNewUsg, int zoneCode) const;
};

// The planning conditions of one use zone (用途地域). Ratios are plain (2.0 = 200 %).
class CUsgTable {
public:
    signed char zoneCode = 14;
    signed char isNewUsg = 1; // 1 the current classification of zone codes, 0 the old one
    float designatedCapacity = 0.0f;
    float capacity = 0.0f; // the floor-area ratio after the road-width limit
    float coverage = 0.0f;
    unsigned short useParam1 = 0;
    unsigned short useParam2 = 0;
    float roadWidthFactor = 0.0f;
    float roadSlope = 0.0f;
    float rinchiSlope = 0.0f;
    float rinchiHeight = 0.0f;

    // capacity from the designated ratio, limited by roadWidthFactor times a road width below 12 m.
    void calc_usage_capacity(double roadWidth);
    // Flags of missing values (1 coverage, 2 designated ratio); a missing capacity is filled on the way.
    int check_usage_data(double roadWidth);

    // The grouping of zone codes the calculations use.
    int GetUsageCode() const;
    double GetAbsHeight() const;
    double GetRoadSlope(int alternative) const;
    double GetRoadSlope1() const;
    double GetRoadSlope2() const;
    double GetRinchiHeight() const;
    double GetRinchiSlope() const;
    double GetNorthHeight() const;
    double GetNorthSlope(const CAreaRglArray& regulations) const;
    int Get56_4Mode() const;
    // The name and code of this zone's default record ("" and 0 when the table has none).
    std::string GetUsgName(const CUsgDefaultTable& defaults) const;
    int GetAdxCode(const CUsgDefaultTable& defaults) const;

    // Integers exactly, floats within 2.5e-5 (nearly: 0.0005).
    bool operator==(const CUsgTable& other) const;
    bool operator!=(const CUsgTable& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CUsgTable& other) const;
    void CompareData(const char* label, const CUsgTable& other, std::vector<std::string>& lines) const;

    // [from version 2: "CUsgTable"] int8 code, int8 classification, float designated ratio, capacity,
    // coverage, uint16 carried values 1 and 2, float road-width factor, road slope, adjacent-land slope and
    // height.
    bool Serialize(CKivArchiveCore& ar);
};

// One use zone: a polygon of the site with its conditions.
class CAreaUsg : public CKivAreaCoord2D {
public:
    CUsgTable table;

    CAreaUsg() = default;
    // The site polygon's vertices, area and extents, with a default table.
    explicit CAreaUsg(const CKivHSite& site);
    CAreaUsg(const CAreaUsg&) = default;
    CAreaUsg& operator=(const CAreaUsg&) = default;
    CAreaUsg(CAreaUsg&&) = default;
    CAreaUsg& operator=(CAreaUsg&&) = default;
    ~CAreaUsg() override = default;

    bool operator==(const CAreaUsg& other) const;
    bool operator!=(const CAreaUsg& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CAreaUsg& other) const;
    // The polygon's lines, then the table's.
    void CompareData(const char* label, const CAreaUsg& other, std::vector<std::string>& lines) const;
    // [from version 2: "CAreaUsg"] the polygon's form, the table's. Reading changes the zone only when the whole
    // record was read.
    bool Serialize(CKivArchiveCore& ar);

    // The old flat form: code and classification in one value (the code in the low byte), the designated
    // ratio, the ratios with the area, and the carried values with the factor, slopes and height.
    unsigned short GetOldUsg() const;
    float GetOldCap() const;
    SITECELL GetOldInf() const;
    SITEPARM GetOldParm() const;
};

// The use zones of a site.
class CAreaUsgArray : public CKivObjectVector<CAreaUsg> {
public:
    // One zone over the whole site with the site's ratios and the default record of code 14; false, and no
    // zones, for a site without points.
    bool default_usage_data(const CKivHSite& site, const CUsgDefaultTable& defaults);
    // The site's floor-area and coverage ratios as the area-weighted means of the zones (nothing for no area).
    void CalcSitedata(CKivHSite& site) const;
    // Every zone's capacity from the width of the road that sets the site's floor-area ratio.
    void UsageCapacity(const CKivHSite& site);
    // The flags of missing values of the zone at `index`, or of all zones for an index outside the list.
    int CheckUsageData(const CKivHSite& site, int index);
    // The zone holding p and its usage code: without zones 0 inside the site or on its boundary and -1
    // outside; with one zone that zone; with several the first holding p strictly, else of the zones with p on
    // their boundary the first with the highest usage code; -1 (usage 0) when none holds it.
    int check_usage(const CKivHSite& site, const CKivCoord2D& p, int* usage) const;
    // The zone polygons and the site made counter-clockwise with their areas, then the capacities and ratios.
    void ResetSitearea(CKivHSite& site);
    // The site's area as the sum of the zone areas, then the capacities and ratios.
    void Separate_site_data(CKivHSite& site);
    // Sums of the zone areas weighted by the floor-area ratio and by the coverage ratio.
    double CalKenpeiArea() const;
    double CalKentikuArea() const;
    // The application distance of the road slant line for the zone at `index` and a floor-area ratio.
    double get_darealen(int index, double ratio) const;
    bool IsOldUsg() const;

    bool operator==(const CAreaUsgArray& other) const;
    bool operator!=(const CAreaUsgArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CAreaUsgArray& other) const;
    void CompareData(const CAreaUsgArray& other, std::vector<std::string>& lines) const;

    // Table-driven storage: Serialize2 of the list `list` points to; the other arguments are not used.
    static bool Serialize(CKivArchiveCore& ar, int unused, void* list, void* unusedToo);
    // [from version 2: "CAreaUsgArray"] int32 count, the zones; the list changes only when read whole.
    bool Serialize2(CKivArchiveCore& ar);

    // The old flat form: per zone its code, designated ratio, ratios with area, polygon record and carried
    // values, and one array of points. FromOldParam rebuilds the zones from n records (n below 1 empties the
    // list), checking every zone's points against the pointCount points (false, and the list unchanged, when
    // one does not fit); area and extents are taken as stored. GetOldParam allocates the six arrays (the caller
    // releases them with delete[]) and refuses, with all six null, zones whose point counts or first point
    // indices do not fit the records' 16-bit fields.
    bool FromOldParam(int n, const SITEUSG* usages, const float* designated, const SITECELL* cells,
                      const SITESAREATag* areas, const SITEPARM* params, const XY_FPAIR* points, int pointCount);
    bool GetOldParam(SITEUSG*& usages, float*& designated, SITECELL*& cells, SITESAREATag*& areas,
                     SITEPARM*& params, XY_FPAIR*& points) const;
};

// The boundary lines between use zones.
class CUsgLineArray : public CDivLineArray {
public:
    static bool Serialize(CKivArchiveCore& ar, int unused, void* list, void* unusedToo);
    // [from version 2: "CUsgLineArray"] the dividing lines' form.
    bool Serialize2(CKivArchiveCore& ar);
};
