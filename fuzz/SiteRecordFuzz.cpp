// The site and zoning records: the main site with its edges, their setback-line conditions and check values,
// roads and crossings; time and angle values; measurement lines; dividing lines; deemed sites; use zones and
// shadow-regulation zones; the old per-edge records. Their archive forms, their file records and the old flat
// records they are rebuilt from: every reader must refuse what it cannot read without changing its record (and
// the site or edge it reads into), and give back what it wrote.
// Input: one byte choosing the reader, an int32 (the archive's version; for a file record the bytes its budget
// holds back), then the bytes.
#include <algorithm>
#include <memory>

#include "BlockTestSupport.h"
#include "CAreaRgl.h"
#include "CAreaUsg.h"
#include "CClineData.h"
#include "CDivLine.h"
#include "CKivHSite.h"
#include "CKivMSite.h"
#include "CLineCondEx.h"
#include "CVcellCore.h"
#include "FuzzReaders.h"
#include "KivRecordCheck.h"
#include "SiteSamples.h"

namespace {

using block_test::Archived;

// The archive version of the newest layout of every record here.
constexpr int kNewestVersion = 36;

// The whole stored form of a record.
template <class Record>
FuzzBytes WholeForm(Record record)
{
    MemoryKivArchive whole(kNewestVersion);
    FUZZ_CHECK(record.Serialize(whole), "a record cannot be written");
    return whole.Bytes();
}

// A reader that reads into a record besides its own (the edge of a flag record, the site of the old per-edge
// records), which the check's record gives by Context(): its own form is checked as every record's, and a read
// that fails leaves the other record as it was. (Some older forms write a value from other fields than they
// read it into, so the other record need not come back whole from a round trip.)
template <class Record>
void CheckWithContext(int version, const FuzzBytes& bytes, const Record& start)
{
    CheckKivRecord(version, bytes, start);
    Record record = start;
    MemoryKivArchive in(version, bytes);
    if (record.Serialize(in) && in.GetError() == 0) return;
    FUZZ_CHECK(WholeForm(record.Context()) == WholeForm(Record(start).Context()),
               "a failed read changed the record it reads into");
}

// ---- start records away from their defaults

CLineCondExCondition Condition()
{
    CLineCondExCondition condition;
    condition.calcKind.calcType = CSyasenCheckCalcKind::CALC_RADIAL;
    condition.calcKind.begCpntOffset = 1.5;
    condition.optionNo = 3;
    condition.setbackMode = 2;
    condition.setbackDistance1 = 0.5;
    condition.cornerMode = CLineCondExCondition::CORNER_POINT2;
    return condition;
}

CKivHSite Site()
{
    CKivHSite site = MeasuredSite({{0.0, 0.0}, {20.0, 0.0}, {20.0, 15.0}, {0.0, 15.0}});
    site[0].flag = CKivSiteTable::FLAG_ROAD;
    site[0].roadWidthBeg = 6.0;
    site[0].roadWidthEnd = 8.0;
    site[0].roadHeight1 = 0.5f;
    site[0].condition = Condition();
    site[0].sphere.effectiveSetback1 = 1.0;
    site[0].sphere.storedDouble[8] = 2.5;
    site[1].rinchiHeight = 1.5f;
    site.floorAreaRatio = 2.0f;
    site.coverageRatio = 0.6f;
    site.ResetRoadCrossData();
    return site;
}

CKivSiteTable Edge() { return Site()[0]; }

template <class Time>
Time Value(short field1, short field2, short field3)
{
    Time time;
    time.field1 = field1;
    time.field2 = field2;
    time.field3 = field3;
    time.SetValue();
    return time;
}

CClineData Line()
{
    CClineData line(1, 10.0);
    line.points = {CCrspnt(0.0, 0.0, CCrspnt::KIND_START), CCrspnt(4.0, 0.0, CCrspnt::KIND_POINT),
                   CCrspnt(4.0, 2.0, CCrspnt::KIND_CENTER), CCrspnt(0.0, 0.0, CCrspnt::KIND_END)};
    return line;
}

CDivLine DivLine(double x)
{
    CDivLine line;
    line.points = {CKivCoord2D(x, 0.0), CKivCoord2D(x, 15.0), CKivCoord2D(x + 2.0, 20.0)};
    return line;
}

template <class Lines>
Lines DivLines()
{
    Lines lines;
    lines.push_back(DivLine(5.0));
    lines.push_back(DivLine(9.0));
    return lines;
}

CKivMSite Deemed()
{
    CKivMSite deemed = MeasuredArea<CKivMSite>({{0.0, 3.0}, {20.0, 3.0}, {20.0, 15.0}, {0.0, 15.0}});
    deemed.line1 = Line();
    return deemed;
}

CAreaUsg Usage()
{
    CAreaUsg zone = MeasuredArea<CAreaUsg>({{0.0, 0.0}, {10.0, 0.0}, {10.0, 15.0}, {0.0, 15.0}});
    zone.table.zoneCode = 5;
    zone.table.designatedCapacity = 2.0f;
    zone.table.coverage = 0.6f;
    zone.table.useParam1 = 7;
    zone.table.roadSlope = 1.25f;
    return zone;
}

CAreaUsgArray Usages()
{
    CAreaUsgArray zones;
    zones.push_back(Usage());
    zones.push_back(MeasuredArea<CAreaUsg>({{10.0, 0.0}, {20.0, 0.0}, {20.0, 15.0}}));
    return zones;
}

CAreaRgl Regulation()
{
    CAreaRgl zone = MeasuredArea<CAreaRgl>({{0.0, 0.0}, {30.0, 0.0}, {30.0, 30.0}, {0.0, 30.0}});
    zone.table.regTime1 = Value<CVcellTime2>(4, 0, 0);
    zone.table.regTime2 = Value<CVcellTime2>(2, 30, 0);
    zone.table.height = 4.0;
    zone.table.avgGroundHeight = 0.5;
    return zone;
}

CAreaRglArray Regulations()
{
    CAreaRglArray zones;
    zones.push_back(Regulation());
    zones.push_back(MeasuredArea<CAreaRgl>({{30.0, 0.0}, {40.0, 0.0}, {40.0, 5.0}}));
    return zones;
}

// ---- records read with a context

// The calculation flags with or without their edge: up to version 19 three of their bytes belong to its
// condition.
struct FlagOfEdge {
    CSyasenCheckCalcFlag flag;
    CKivSiteTable edge = Edge();
    bool withEdge = true;
    bool Serialize(CKivArchiveCore& ar) { return flag.Serialize(ar, withEdge ? &edge : nullptr); }
    CKivSiteTable& Context() { return edge; }
};

// The check values of an edge, whose older forms carry its condition's option value.
struct SphereOfEdge {
    CKivHsiteSphereTable sphere = Edge().sphere;
    CLineCondExCondition condition = Condition();
    bool Serialize(CKivArchiveCore& ar) { return sphere.Serialize(ar, condition); }
    CLineCondExCondition& Context() { return condition; }
};

// The old per-edge record, read into and written from its edge.
struct OldEdgeRecord {
    CKivSiteTable edge = Edge();
    bool Serialize(CKivArchiveCore& ar) { return CLineCondEx().Serialize(ar, &edge); }
    CKivSiteTable& Context() { return edge; }
};

// The old per-edge record list, read into and written from the site's edges.
struct OldEdgeRecords {
    CLineCondExArea list;
    CKivHSite site = Site();
    OldEdgeRecords() { list.SetSize(3); }
    bool Serialize(CKivArchiveCore& ar) { return list.SerializeOld(ar, &site); }
    CKivHSite& Context() { return site; }
};

// A time or angle value in the base class's form.
template <class Time>
struct CoreForm {
    Time time;
    bool Serialize(CKivArchiveCore& ar) { return time.CVcellCore::Serialize(ar); }
};

// ---- the archive forms

void CheckSiteForm(int version, const FuzzBytes& bytes) { CheckKivRecord(version, bytes, Archived<CKivHSite>(Site())); }

void CheckEdgeForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Edge());
    CheckWithContext(version, bytes, SphereOfEdge());
}

void CheckRoadForms(int version, const FuzzBytes& bytes)
{
    const CKivHSite site = Site();
    CheckKivRecord(version, bytes, site.roads);
    if (!site.roads.empty()) CheckKivRecord(version, bytes, site.roads[0]);
}

void CheckCrossForms(int version, const FuzzBytes& bytes)
{
    CSiteCrossTable cross;
    cross.status = CSiteCrossTable::ADJACENT;
    cross.roadA = 1;
    cross.point[1] = CoordRoadCross(CKivCoord2D(3.0, 4.0));
    cross.point[1].height1 = 0.5;
    CheckKivRecord(version, bytes, cross.point[1]);
    CheckKivRecord(version, bytes, cross);
    CheckKivRecord(version, bytes, CSiteCross{cross, CSiteCrossTable()});
}

void CheckConditionForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Condition());
    CheckKivRecord(version, bytes, Condition().calcKind);
    CheckWithContext(version, bytes, FlagOfEdge());
    FlagOfEdge alone;
    alone.withEdge = false;
    alone.flag.flag2 = 4;
    CheckWithContext(version, bytes, alone);
}

void CheckTimeForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Value<CVcellTime1>(9, 30, 0));
    CheckKivRecord(version, bytes, Value<CVcellTime2>(4, 0, 0));
    CheckKivRecord(version, bytes, Value<CVcellDeltaTime>(1, 15, 30));
    CheckKivRecord(version, bytes, Value<CVcellDiff>(-2, 30, 0));
    CheckKivRecord(version, bytes, Value<CVcellAngle>(35, 40, 12));
    CheckKivRecord(version, bytes, Value<CVcellSunLat>(34, 0, 0));
    CheckKivRecord(version, bytes, Value<CVcellDirection>(-15, 30, 0));
    CheckKivRecord(version, bytes, CoreForm<CVcellTime1>{Value<CVcellTime1>(10, 0, 0)});
    CheckKivRecord(version, bytes, CoreForm<CVcellDirection>{Value<CVcellDirection>(5, 5, 5)});
}

void CheckLineForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Line().points[1]);
    CheckKivRecord(version, bytes, Line());
}

void CheckDividingLineForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, DivLine(1.0));
    CheckKivRecord(version, bytes, DivLines<CDivLineArray>());
    CheckKivRecord(version, bytes, Archived<CUsgLineArray>(DivLines<CUsgLineArray>()));
    CheckKivRecord(version, bytes, Archived<CRglLineArray>(DivLines<CRglLineArray>()));
}

void CheckDeemedForm(int version, const FuzzBytes& bytes) { CheckKivRecord(version, bytes, Archived<CKivMSite>(Deemed())); }

void CheckUsageForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Usage().table);
    CheckKivRecord(version, bytes, Usage());
    CheckKivRecord(version, bytes, Archived<CAreaUsgArray>(Usages()));
}

void CheckRegulationForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Regulation().table);
    CheckKivRecord(version, bytes, Regulation());
    CheckKivRecord(version, bytes, Archived<CAreaRglArray>(Regulations()));
}

void CheckOldEdgeForms(int version, const FuzzBytes& bytes)
{
    CheckWithContext(version, bytes, OldEdgeRecord());
    CheckWithContext(version, bytes, OldEdgeRecords());
}

// ---- the file records

void CheckConditionRecords(int heldBack, const FuzzBytes& bytes)
{
    const int budget = FileRecordBudget(heldBack, bytes.size());
    CheckKivFileRecord(bytes, budget, Condition().calcKind);
    CSyasenCheckCalcFlag flag;
    flag.flag1 = 1;
    flag.flag3 = 9;
    CheckKivFileForm(
        bytes, budget, flag,
        [heldBack](CSyasenCheckCalcFlag& f, CKivFileIO& file, int* remaining) {
            return f.LoadData(file, remaining, heldBack);
        },
        [heldBack](const CSyasenCheckCalcFlag& f, CKivFileIO& file) { return f.SaveData(file, heldBack); });
}

template <class Time>
void CheckTimeRecord(const FuzzBytes& bytes, int budget, const Time& start)
{
    CheckKivFileRecord(bytes, budget, start);
    CheckKivFileForm(
        bytes, kNoFileBudget, start, [](Time& time, CKivFileIO& file, int*) { return time.LoadData(file); },
        [](const Time& time, CKivFileIO& file) { return time.SaveData(file); });
}

void CheckTimeRecords(int heldBack, const FuzzBytes& bytes)
{
    const int budget = FileRecordBudget(heldBack, bytes.size());
    CheckTimeRecord(bytes, budget, Value<CVcellTime1>(9, 30, 0));
    CheckTimeRecord(bytes, budget, Value<CVcellDiff>(-2, 30, 0));
    CheckTimeRecord(bytes, budget, Value<CVcellAngle>(35, 40, 12));
    CheckTimeRecord(bytes, budget, Value<CVcellDirection>(-15, 30, 0));
}

void CheckOldEdgeRecords(int heldBack, const FuzzBytes& bytes)
{
    const int budget = FileRecordBudget(heldBack, bytes.size());
    CLineCondExArea list;
    list.SetSize(4);
    CheckKivFileRecord(bytes, budget, list);
    CheckKivFileForm(
        bytes, budget, CLineCondEx(),
        [](CLineCondEx& entry, CKivFileIO& file, int* remaining) { return entry.LoadData(file, remaining, true); },
        [](const CLineCondEx& entry, CKivFileIO& file) { return entry.SaveData(file); });
}

// ---- the old flat records

// The elements of an array the record gives, released with delete[].
template <class T>
std::vector<T> Released(T* items, int count)
{
    const std::unique_ptr<T[]> owned(items);
    return items != nullptr && count > 0 ? std::vector<T>(items, items + count) : std::vector<T>();
}

// The number of elements to hand a reader that takes `n` records from each of the arrays: n itself when below
// 1, otherwise no more than every array holds.
template <class... Arrays>
int CountFitting(int n, const Arrays&... arrays)
{
    if (n < 1) return n;
    return std::min({n, static_cast<int>(arrays.size())...});
}

template <class Count>
int StatedOr(int stated, const Count& items)
{
    return stated < 0 ? stated : static_cast<int>(items.size());
}

// Input: SITECELL, MTG_CELL, SITEAREA, the points, the edge records (no more edges than both arrays hold).
void CheckOldSite(int /*unused*/, const FuzzBytes& bytes)
{
    CheckOldRecords(
        bytes, Site(),
        [](CKivHSite& site, OldRecordInput& in) {
            const SITECELL cell = in.Value<SITECELL>();
            const MTG_CELL mtg = in.Value<MTG_CELL>();
            SITEAREA area = in.Value<SITEAREA>();
            const std::vector<XY_FPAIR> points = in.Array<XY_FPAIR>();
            const std::vector<LCONDITION> conditions = in.Array<LCONDITION>();
            area.count = static_cast<short>(CountFitting(area.count, points, conditions));
            site.FromOldParam(points.data(), cell, area, conditions.data(), mtg);
            return true;
        },
        WriteOldSite);
}

// Input: the road records; then the crossing records.
void CheckOldRoads(int /*unused*/, const FuzzBytes& bytes)
{
    CheckOldRecords(
        bytes, Site().roads,
        [](CSiteRoad& roads, OldRecordInput& in) {
            int stated = 0;
            const std::vector<RD_CELL> cells = in.Array<RD_CELL>(&stated);
            roads.FromOldParam(StatedOr(stated, cells), cells.data());
            return true;
        },
        [](const CSiteRoad& roads, OldRecordForm& out) {
            RD_CELL* cells = nullptr;
            const int count = roads.GetOldParam(cells);
            out.Array(Released(cells, count));
        });
    CheckOldRecords(
        bytes, Site().crosses,
        [](CSiteCross& crosses, OldRecordInput& in) {
            in.Array<RD_CELL>();
            int stated = 0;
            const std::vector<CRS_ROAD> cells = in.Array<CRS_ROAD>(&stated);
            crosses.FromOldParam(StatedOr(stated, cells), cells.data());
            return true;
        },
        [](const CSiteCross& crosses, OldRecordForm& out) {
            CRS_ROAD* cells = nullptr;
            const int count = crosses.GetOldParam(cells);
            out.Array<RD_CELL>(nullptr, 0).Array(Released(cells, count));
        });
}

// Input: one VCELLTag.
void CheckOldTime(int /*unused*/, const FuzzBytes& bytes)
{
    CheckOldRecords(
        bytes, Value<CVcellAngle>(35, 40, 12),
        [](CVcellAngle& angle, OldRecordInput& in) {
            angle.FromOldParam(in.Value<VCELLTag>(), nullptr);
            return true;
        },
        [](const CVcellAngle& angle, OldRecordForm& out) { out.Value(angle.GetOldParam()); });
}

// Input: the entries.
void CheckOldLine(int /*unused*/, const FuzzBytes& bytes)
{
    CheckOldRecords(
        bytes, Line(),
        [](CClineData& line, OldRecordInput& in) {
            int stated = 0;
            const std::vector<CRS_PNT> entries = in.Array<CRS_PNT>(&stated);
            return line.FromOldParam(StatedOr(stated, entries), entries.data());
        },
        [](const CClineData& line, OldRecordForm& out) {
            CRS_PNT* entries = nullptr;
            const int count = line.GetOldParam(entries);
            out.Array(Released(entries, count));
        });
}

// Input: int32 line count, the start indices, the points.
void CheckOldDividingLines(int /*unused*/, const FuzzBytes& bytes)
{
    CheckOldRecords(
        bytes, DivLines<CDivLineArray>(),
        [](CDivLineArray& lines, OldRecordInput& in) {
            const int n = in.Value<std::int32_t>();
            const std::vector<unsigned short> starts = in.Array<unsigned short>();
            const std::vector<XY_FPAIR> points = in.Array<XY_FPAIR>();
            return lines.FromOldParam(n, starts.data(), static_cast<int>(starts.size()), points.data(),
                                      static_cast<int>(points.size()));
        },
        [](const CDivLineArray& lines, OldRecordForm& out) {
            unsigned short* starts = nullptr;
            XY_FPAIR* points = nullptr;
            FUZZ_CHECK(lines.GetOldParam(starts, points), "lines read from old records cannot be written back");
            const int n = static_cast<int>(lines.size());
            const int total = lines.GetPntMax();
            out.Value<std::int32_t>(n).Array(Released(starts, n > 0 ? n + 1 : 0)).Array(Released(points, total));
        });
}

// Input: SITEAREA, the two line distances as doubles, the points.
void CheckOldDeemed(int /*unused*/, const FuzzBytes& bytes)
{
    CheckOldRecords(
        bytes, Deemed(),
        [](CKivMSite& deemed, OldRecordInput& in) {
            const SITEAREA area = in.Value<SITEAREA>();
            const double distance1 = in.Value<double>();
            const double distance2 = in.Value<double>();
            const std::vector<XY_FPAIR> points = in.Array<XY_FPAIR>();
            return deemed.FromOldParam(area, points.data(), static_cast<int>(points.size()), distance1, distance2);
        },
        [](const CKivMSite& deemed, OldRecordForm& out) {
            SITEAREA area;
            area.count = static_cast<short>(deemed.size());
            std::vector<XY_FPAIR> points;
            for (const CKivCoord2D& p : deemed) points.push_back(KivToOldPoint(p));
            out.Value(area).Value(deemed.line1.distance).Value(deemed.line2.distance).Array(points);
        });
}

template <class Zones>
int TotalPoints(const Zones& zones)
{
    int total = 0;
    FUZZ_CHECK(KivZonesFitOld(zones, &total), "zones read from old records do not fit them");
    return total;
}

// Input: int32 zone count, the codes, the designated ratios, the ratios with areas, the polygon records, the
// carried values, the points.
void CheckOldUsages(int /*unused*/, const FuzzBytes& bytes)
{
    CheckOldRecords(
        bytes, Usages(),
        [](CAreaUsgArray& zones, OldRecordInput& in) {
            const int n = in.Value<std::int32_t>();
            const std::vector<SITEUSG> usages = in.Array<SITEUSG>();
            const std::vector<float> designated = in.Array<float>();
            const std::vector<SITECELL> cells = in.Array<SITECELL>();
            const std::vector<SITESAREATag> areas = in.Array<SITESAREATag>();
            const std::vector<SITEPARM> params = in.Array<SITEPARM>();
            const std::vector<XY_FPAIR> points = in.Array<XY_FPAIR>();
            return zones.FromOldParam(CountFitting(n, usages, designated, cells, areas, params), usages.data(),
                                      designated.data(), cells.data(), areas.data(), params.data(), points.data(),
                                      static_cast<int>(points.size()));
        },
        [](const CAreaUsgArray& zones, OldRecordForm& out) {
            SITEUSG* usages = nullptr;
            float* designated = nullptr;
            SITECELL* cells = nullptr;
            SITESAREATag* areas = nullptr;
            SITEPARM* params = nullptr;
            XY_FPAIR* points = nullptr;
            FUZZ_CHECK(zones.GetOldParam(usages, designated, cells, areas, params, points),
                       "zones read from old records cannot be written back");
            const int n = static_cast<int>(zones.size());
            out.Value<std::int32_t>(n).Array(Released(usages, n)).Array(Released(designated, n));
            out.Array(Released(cells, n)).Array(Released(areas, n)).Array(Released(params, n));
            out.Array(Released(points, TotalPoints(zones)));
        });
}

// Input: int32 zone count, the times and heights, the regulated flags, the polygon records, the points.
void CheckOldRegulations(int /*unused*/, const FuzzBytes& bytes)
{
    CheckOldRecords(
        bytes, Regulations(),
        [](CAreaRglArray& zones, OldRecordInput& in) {
            const int n = in.Value<std::int32_t>();
            const std::vector<RGL_ARY> tables = in.Array<RGL_ARY>();
            const std::vector<unsigned short> flags = in.Array<unsigned short>();
            const std::vector<SITESAREATag> areas = in.Array<SITESAREATag>();
            const std::vector<XY_FPAIR> points = in.Array<XY_FPAIR>();
            return zones.FromOldParam(CountFitting(n, tables, flags, areas), tables.data(), flags.data(),
                                      areas.data(), points.data(), static_cast<int>(points.size()));
        },
        [](const CAreaRglArray& zones, OldRecordForm& out) {
            RGL_ARY* tables = nullptr;
            unsigned short* flags = nullptr;
            SITESAREATag* areas = nullptr;
            XY_FPAIR* points = nullptr;
            FUZZ_CHECK(zones.GetOldParam(tables, flags, areas, points),
                       "zones read from old records cannot be written back");
            const int n = static_cast<int>(zones.size());
            out.Value<std::int32_t>(n).Array(Released(tables, n)).Array(Released(flags, n));
            out.Array(Released(areas, n)).Array(Released(points, TotalPoints(zones)));
        });
}

constexpr std::array<FuzzReader, 23> kReaders = {
    CheckSiteForm,        CheckEdgeForms,       CheckRoadForms,         CheckCrossForms,  CheckConditionForms,
    CheckTimeForms,       CheckLineForms,       CheckDividingLineForms, CheckDeemedForm,  CheckUsageForms,
    CheckRegulationForms, CheckOldEdgeForms,    CheckConditionRecords,  CheckTimeRecords, CheckOldEdgeRecords,
    CheckOldSite,         CheckOldRoads,        CheckOldTime,           CheckOldLine,     CheckOldDividingLines,
    CheckOldDeemed,       CheckOldUsages,       CheckOldRegulations,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return RunFuzzReader(kReaders, data, size);
}
