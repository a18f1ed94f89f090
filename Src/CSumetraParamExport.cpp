// The whole-data export and import: the project data, the project's zones and the placement of every figure's
// object in one file, read back into another project.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ACAPI.hpp"
#include "AreaArcFigure.h"
#include "AreaFigureCommon.h"
#include "CAreaArc.h"
#include "CAreaArc3Point.h"
#include "CAreaArcCenter.h"
#include "CAreaCircle.h"
#include "CAreaEllipse.h"
#include "CAreaRectSlant.h"
#include "CAreaTrapezoid.h"
#include "CAreaTriangle.h"
#include "CFileArchiveNew.h"
#include "CGSElementMemo.h"
#include "CGSStorySettings.h"
#include "CSumetraParam.h"
#include "CWholeDataFile.h"
#include "GSWriteReport.h"

namespace {

// Writes the project data to one file and rebuilds it from such a file. On export, Serialize
// writes the data and then gathers the zones and figure placements into a CWholeDataPlan, which
// goes last. On import the same Serialize fills a second CSumetraParam and a plan; only when the
// file has been read to its last byte does that object replace the current one, inside one
// undoable command that also creates the zones and places the figures. KindValues and PlaceObject
// share an order of values for each figure kind, so a change to one needs the same change in the
// other.
const GS::uchar_t* const kCannotSaveText = u"が保存できません";
const GS::uchar_t* const kOtherVersionText = u" は読み込めません。ファイルのバージョンが異なります";
const GS::uchar_t* const kDamagedText = u" は読み込めません。求積データのファイルではないか、ファイルが壊れています";
// The host shows this text as the name of the undo step.
const GS::uchar_t* const kImportCommand = u"スメトラ[インポート]";
// The versions of the file family: a file whose first int32 lies outside them is no whole-data file at all.
constexpr int kFirstFileVersion = 1000;
constexpr int kLastFileVersion = 1999;
// The element ID text that every zone made by an import carries.
const GS::uchar_t* const kImportedZoneText = u"test";

// ---- Export ----------------------------------------------------------------------------------------------------

template <class T>
bool HandleHolds(T** handle, long long count)
{
    // A count of 0 passes without looking at the handle, which may then be null. The product is
    // formed in long long so that a large count cannot overflow. With nCoords = 4 the caller asks
    // for 5 coordinates of 16 bytes, so the handle must have at least 80 bytes.
    return count == 0 || (handle != nullptr && static_cast<long long>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(
                                                    handle))) >= count * static_cast<long long>(sizeof(T)));
}

// The zone's record; false when the zone or its polygon cannot be read.
bool ReadZone(const API_Guid& guid, CWholeDataZone& zone)
{
    API_Element element = {};
    element.header.guid = guid;
    if (ACAPI_Element_Get(&element) != NoError) {
        return false;
    }
    // Only the polygon part of the memo is requested, because the record takes nothing else from
    // it.
    CGSElementMemo memo;
    if (ACAPI_Element_GetMemo(guid, memo.Get(), APIMemoMask_Polygon) != NoError) {
        return false;
    }
    const API_Polygon& poly = element.zone.poly;
    // Coordinates and subpolygon ends have one leading entry at index 0 that their counts leave
    // out, hence the + 1; arcs have none. The sizes are checked before the copies below, which
    // would otherwise read past the handles.
    if (poly.nCoords < 0 || poly.nSubPolys < 0 || poly.nArcs < 0 || !HandleHolds(memo->coords, poly.nCoords + 1LL) ||
        !HandleHolds(memo->pends, poly.nSubPolys + 1LL) || !HandleHolds(memo->parcs, poly.nArcs)) {
        return false;
    }
    zone.m_guid = APIGuid2GSGuid(guid);
    zone.m_story = element.header.floorInd;
    zone.m_layer = element.header.layer;
    zone.m_pos1 = element.zone.pos;
    zone.m_pos2 = element.zone.pos;
    zone.m_name = GS::UniString(element.zone.roomName);
    // The leading entry is copied too, so the vector holds nCoords + 1 elements. CreateZone takes
    // the 1 off again when it sets the counts.
    zone.m_coords.assign(*memo->coords, *memo->coords + poly.nCoords + 1);
    zone.m_ends.assign(*memo->pends, *memo->pends + poly.nSubPolys + 1);
    // Without arcs the handle may be null and must not be dereferenced; two null pointers then
    // form an empty range.
    zone.m_arcs.assign(poly.nArcs == 0 ? nullptr : *memo->parcs,
                       poly.nArcs == 0 ? nullptr : *memo->parcs + poly.nArcs);
    return true;
}

// The values of the figure kind's GDL parameters on the object; 0 for each that cannot be read.
std::vector<double> KindValues(const API_Guid& guid, std::int32_t kind)
{
    // ValueCount is negative for a kind it does not know, and the clamp to 0 then gives an empty
    // list instead of a huge size. The slots indexed below must stay within the count for their
    // kind.
    std::vector<double> values(static_cast<std::size_t>(std::max(CWholeDataFigure::ValueCount(kind), 0)), 0.0);
    double* v = values.data();
    // A value that cannot be read stays 0, as the record of such an object says: the read's error is not needed.
    int unread = NoError;
    switch (kind) {
    case CArea1Object::TYPE_TRIANGLE: unread = ReadFigureNumbers(guid, {{"dx", &v[0]}}); break;
    case CArea1Object::TYPE_ARC3POINT:
        // The slots are x1, y1, x2, y2, x3, y3 in that order; PlaceObject picks the points out by
        // these indexes.
        unread = ReadFigureNumbers(
            guid, {{"x1", &v[0]}, {"y1", &v[1]}, {"x2", &v[2]}, {"y2", &v[3]}, {"x3", &v[4]}, {"y3", &v[5]}});
        break;
    // Both arc kinds store the radius in slot 0 and the angle in slot 1.
    case CArea1Object::TYPE_ARCCENTER:
    case CArea1Object::TYPE_ARC: unread = ReadArcRadiusAndAngle(guid, &v[0], &v[1]); break;
    case CArea1Object::TYPE_TRAPEZOID: unread = ReadFigureNumbers(guid, {{"dx", &v[0]}, {"dx2", &v[1]}}); break;
    case CArea1Object::TYPE_CIRCLE: unread = ReadFigureNumbers(guid, {{"ArcRadius", &v[0]}}); break;
    case CArea1Object::TYPE_ELLIPSE:
        unread = ReadFigureNumbers(guid, {{"ArcRadiusX", &v[0]}, {"ArcRadiusY", &v[1]}});
        break;
    default: break;
    }
    static_cast<void>(unread);
    return values;
}

// Joins two sources: layer, story, ratios, position and angle come from the placed object, while
// code, mark, number and rounding come from the project data. A user may have moved the object
// since the figure's copy was taken, so the host's state goes first.
CWholeDataFigure FigureRecord(const CArea1Object& figure)
{
    // The object as the host has it now; the figure's copy of it when the host cannot read it.
    API_ObjectType object = figure.m_object;
    API_Element element = {};
    element.header.guid = figure.m_object.head.guid;
    // The type is checked as well because the element is a union: its object member means
    // something only for an object.
    if (ACAPI_Element_Get(&element) == NoError && element.header.typeID == API_ObjectID) {
        object = element.object;
    }
    CWholeDataFigure record;
    record.m_kind = figure.m_type;
    record.m_layer = object.head.layer;
    record.m_story = object.head.floorInd;
    // PlaceObject gives these two back for triangles, rectangles and trapezoids. The arcs, circles
    // and ellipses are sized from m_values alone.
    record.m_a = object.xRatio;
    record.m_b = object.yRatio;
    record.m_origin = object.pos;
    record.m_angle = object.angle;
    record.m_code = figure.m_code;
    record.m_sortIndex = figure.m_sortIndex;
    record.m_itemNo = figure.m_itemNo;
    record.m_mark = figure.m_mark;
    record.m_style = figure.m_style;
    record.m_roundType = figure.m_roundType;
    record.m_crMarks = figure.m_crMarks;
    record.m_autoArea = figure.m_autoArea;
    record.m_autoCr = figure.m_autoCr;
    record.m_values = KindValues(figure.m_object.head.guid, figure.m_type);
    return record;
}

// ---- Import ----------------------------------------------------------------------------------------------------

template <class T>
T** NewHandle(const std::vector<T>& values)
{
    // An empty list gives a null handle, so a zone without arcs goes to the host with no arc data.
    if (values.empty()) {
        return nullptr;
    }
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(values.size() * sizeof(T)), ALLOCATE_CLEAR, 0);
    if (handle == nullptr) {
        return nullptr;
    }
    std::copy(values.begin(), values.end(), reinterpret_cast<T*>(*handle));
    return reinterpret_cast<T**>(handle);
}

// Both ends of the range count: with stories -1 to 3, story 3 passes and story 4 does not. When
// the story settings cannot be read the answer is false, and CreateZone then leaves the zone on
// the story of the default element.
bool IsProjectStory(short story)
{
    const CGSStorySettings stories;
    return stories.Ok() && story >= stories.Info().firstStory && story <= stories.Info().lastStory;
}

// Makes the zone again from the host's default zone with the stored name, stamp position and polygon; a zone
// that cannot be made is passed over.
void CreateZone(const CWholeDataZone& zone)
{
    API_Element element = {};
    element.header.typeID = API_ZoneID;
    // The defaults fill the fields that the code below does not set, so this must come before the
    // record's values.
    if (ACAPI_Element_GetDefaults(&element, nullptr) != NoError) {
        return;
    }
    // The zone goes back onto its story when the project has that story.
    if (IsProjectStory(zone.m_story)) {
        element.header.floorInd = zone.m_story;
    }
    const std::u16string name = zone.m_name.ToU16String();
    // Zeroing the whole array first ends the name properly, since the copy below brings no
    // terminator and stops at API_UniLongNameLen - 1 characters. A name of 3 characters leaves
    // zeros from index 3 on.
    std::fill(std::begin(element.zone.roomName), std::end(element.zone.roomName), GS::uchar_t(0));
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), API_UniLongNameLen - 1), element.zone.roomName);
    element.zone.pos = zone.m_pos2;
    // The stored polygon is the zone's own outline.
    element.zone.manual = true;
    element.zone.refPolyUsed = false;
    // Takes off the leading entry that ReadZone copied along: 5 stored coordinates make nCoords 4,
    // and 2 stored ends make nSubPolys 1. Arcs have no such entry, so their size is the count.
    element.zone.poly.nCoords = static_cast<Int32>(zone.m_coords.size()) - 1;
    element.zone.poly.nSubPolys = static_cast<Int32>(zone.m_ends.size()) - 1;
    element.zone.poly.nArcs = static_cast<Int32>(zone.m_arcs.size());
    CGSElementMemo memo;
    memo->coords = NewHandle(zone.m_coords);
    memo->pends = NewHandle(zone.m_ends);
    memo->parcs = NewHandle(zone.m_arcs);
    if (ACAPI_Element_Create(&element, memo.Get()) != NoError) {
        return;
    }
    // The ID text is set by guid, and the host fills in the guid when it creates the element, so
    // this cannot move before the creation.
    GS::UniString text(kImportedZoneText);
    ACAPI_Database(APIDb_ChangeElementInfoStringID, &element.header.guid, &text);
}

// Guards the static casts in PlaceObject. The kind comes from the file's plan and the figure from
// the floor list, so they could disagree, and a cast to the wrong class would be undefined
// behaviour. Both rectangle kinds are held by the same class.
bool IsOfKind(CArea1Object& figure, std::int32_t kind)
{
    switch (kind) {
    case CArea1Object::TYPE_TRIANGLE: return dynamic_cast<CAreaTriangle*>(&figure) != nullptr;
    case CArea1Object::TYPE_RECT:
    case CArea1Object::TYPE_RECTSLANT: return dynamic_cast<CAreaRectSlant*>(&figure) != nullptr;
    case CArea1Object::TYPE_ARC3POINT: return dynamic_cast<CAreaArc3Point*>(&figure) != nullptr;
    case CArea1Object::TYPE_ARCCENTER: return dynamic_cast<CAreaArcCenter*>(&figure) != nullptr;
    case CArea1Object::TYPE_TRAPEZOID: return dynamic_cast<CAreaTrapezoid*>(&figure) != nullptr;
    case CArea1Object::TYPE_ARC: return dynamic_cast<CAreaArc*>(&figure) != nullptr;
    case CArea1Object::TYPE_CIRCLE: return dynamic_cast<CAreaCircle*>(&figure) != nullptr;
    case CArea1Object::TYPE_ELLIPSE: return dynamic_cast<CAreaEllipse*>(&figure) != nullptr;
    default: return false;
    }
}

// Places the figure's object again from the record (the figure is of the record's kind).
int PlaceObject(CSumetraParam* param, CArea1Object& figure, const CWholeDataFigure& r)
{
    const short layer = static_cast<short>(r.m_layer);
    const CKivCoord2D origin(r.m_origin.x, r.m_origin.y);
    // The indexes used below follow the order in which KindValues filled the list for the same
    // kind.
    const std::vector<double>& v = r.m_values;
    switch (r.m_kind) {
    case CArea1Object::TYPE_TRIANGLE:
        return static_cast<CAreaTriangle&>(figure).CreateObject(param, r.m_story, layer, origin, r.m_a, r.m_b, v[0],
                                                                r.m_angle);
    case CArea1Object::TYPE_RECT:
    case CArea1Object::TYPE_RECTSLANT:
        return static_cast<CAreaRectSlant&>(figure).CreateObject(param, r.m_story, layer, origin, r.m_a, r.m_b,
                                                                 r.m_angle);
    case CArea1Object::TYPE_ARC3POINT: {
        // The stored first, second and third points are the list's second, third and first.
        CKivAreaCoord2D points;
        // Stored values 1, 2, 3, 4, 5, 6 give the list (5, 6), (1, 2), (3, 4).
        points.push_back(CKivCoord2D(v[4], v[5]));
        points.push_back(CKivCoord2D(v[0], v[1]));
        points.push_back(CKivCoord2D(v[2], v[3]));
        return static_cast<CAreaArc3Point&>(figure).CreateObject(param, r.m_story, layer, points, origin, r.m_angle);
    }
    case CArea1Object::TYPE_ARCCENTER:
        return static_cast<CAreaArcCenter&>(figure).CreateObject(param, r.m_story, layer, origin, r.m_angle, v[0],
                                                                 v[1]);
    case CArea1Object::TYPE_TRAPEZOID:
        return static_cast<CAreaTrapezoid&>(figure).CreateObject(param, r.m_story, layer, origin, r.m_a, r.m_b, v[0],
                                                                 v[1], r.m_angle);
    case CArea1Object::TYPE_ARC:
        return static_cast<CAreaArc&>(figure).CreateObject(param, r.m_story, layer, origin, r.m_angle, v[0], v[1]);
    // The circle is placed without the stored angle, as turning it does not change its shape.
    case CArea1Object::TYPE_CIRCLE:
        return static_cast<CAreaCircle&>(figure).CreateObject(param, r.m_story, layer, origin, v[0]);
    case CArea1Object::TYPE_ELLIPSE:
        return static_cast<CAreaEllipse&>(figure).CreateObject(param, r.m_story, layer, origin, v[0], v[1],
                                                               r.m_angle);
    // PlaceImportedFigures does not get here, because IsOfKind already turns down the kinds that
    // have no case above. A new kind needs a case in both switches and in KindValues if it has
    // values.
    default: return APIERR_BADPARS;
    }
}

} // namespace

// ---- The file's sections ---------------------------------------------------------------------------------------

bool CSumetraParam::Serialize(CFileArchiveNew& ar, CWholeDataPlan& plan)
{
    // Reading and writing run through the same calls, so their order is the file's layout. Moving,
    // adding or dropping one makes files already written under the same version unreadable.
    CArchive& archive = ar;
    m_floors.Serialize(archive, this);
    m_mainTree.Serialize(archive, this);
    if (!m_area2.Serialize(archive, this) || !m_area4.Serialize(archive, this)) {
        return false;
    }
    archive.Serialize(m_newMark);
    archive.Serialize(m_newStyle);
    archive.Serialize(m_area1Counter);
    archive.Serialize(m_itemCounter);
    m_env.Serialize(archive, false);
    m_newCutType.Serialize(archive);
    archive.Serialize(m_currentTree);
    // When writing, the plan is gathered only now, from the host's current state. When loading, it
    // must not be gathered, since it is filled from the file just below.
    if (!ar.IsLoading()) {
        CollectWholeDataPlan(plan);
    }
    plan.Serialize(archive);
    return true;
}

// Both lists are emptied first, so a plan that is used again gets no doubled records. Zones come
// from the host's element list and figures from the project's floors, in the order held there.
void CSumetraParam::CollectWholeDataPlan(CWholeDataPlan& plan)
{
    plan.m_zones.clear();
    plan.m_figures.clear();
    GS::Array<API_Guid> zones;
    if (ACAPI_Element_GetElemList(API_ZoneID, &zones) == NoError) {
        for (const API_Guid& guid : zones) {
            if (!ACAPI_Element_Filter(guid, APIFilt_None)) {
                continue;
            }
            CWholeDataZone zone;
            if (!ReadZone(guid, zone)) {
                break;
            }
            plan.m_zones.push_back(std::move(zone));
        }
    }
    for (const CFloorParam& floor : m_floors) {
        for (const CArea1ObjectPtr& figure : floor.m_figures) {
            // A record of no known kind would end the list early.
            if (CWholeDataFigure::ValueCount(figure->m_type) >= 0) {
                plan.m_figures.push_back(FigureRecord(*figure));
            }
        }
    }
}

// ---- Export and import -------------------------------------------------------------------------------------------

int CSumetraParam::Export(GS::UniString path)
{
    CFileArchiveNew ar;
    if (ar.Save(path, ArchiveVersion) == CFileArchiveNew::ERROR_NONE) {
        CWholeDataPlan plan;
        bool written = false;
        // Writing can fail in two ways, by a false result or by a thrown unsigned int; both end in
        // the same flag.
        try {
            written = Serialize(ar, plan);
        } catch (unsigned int) {
            written = false;
        }
        // An incomplete file is given up with Abort. A complete one counts as exported only when
        // Close succeeds too, since an error there falls through to the report.
        if (!written) {
            ar.Abort();
        } else if (ar.Close() == CFileArchiveNew::ERROR_NONE) {
            return NoError;
        }
    }
    // Reached when opening, writing or closing failed; the caller gets the same general error for
    // all three.
    GSWriteReport(path + GS::UniString(kCannotSaveText));
    return APIERR_GENERAL;
}

int CSumetraParam::Import(GS::UniString path)
{
    CFileArchiveNew ar;
    const int opened = ar.Open(path);
    // A file that cannot be opened ends the import as a cancel, without a report from here.
    if (opened == CFileArchiveNew::ERROR_OPEN) {
        return APIERR_CANCEL;
    }
    const int version = ar.GetVersion();
    // Tells a file of another version from one that is no whole-data file. A first number of 2500
    // lies above 1999, so it skips this message and ends at the one for damaged files.
    if (opened == CFileArchiveNew::ERROR_NONE && version != ArchiveVersion && version >= kFirstFileVersion &&
        version <= kLastFileVersion) {
        GSWriteReport(path + GS::UniString(kOtherVersionText));
        return APIERR_GENERAL;
    }
    // The whole file is read before anything of the project changes.
    CSumetraParam read(*this);
    CWholeDataPlan plan;
    bool whole = opened == CFileArchiveNew::ERROR_NONE && version == ArchiveVersion;
    if (whole) {
        // The copy is emptied so that nothing of the current project mixes with what is read.
        // LoadDefault then sets m_envPath and m_envLoaded, which the file does not hold; the
        // settings in m_env are read from the file afterwards.
        read.Clear();
        read.LoadDefault();
        try {
            // Bytes left over after the last section count as damage, even if every section was
            // read.
            whole = read.Serialize(ar, plan) && ar.GetReadRemaining() == 0;
        } catch (unsigned int) {
            whole = false;
        }
    }
    if (!whole) {
        GSWriteReport(path + GS::UniString(kDamagedText));
        return APIERR_GENERAL;
    }
    // The codes are put in order on the copy, before it replaces the project data and its figures
    // are placed.
    read.CheckImported();

    int placed = NoError;
    const GSErrCode command = ACAPI_CallUndoableCommand(GS::UniString(kImportCommand), [&]() -> GSErrCode {
        *this = std::move(read);
        for (const CWholeDataZone& zone : plan.m_zones) {
            CreateZone(zone);
        }
        // The figures are searched in m_floors, so the data read must already have been moved into
        // this object.
        placed = PlaceImportedFigures(plan.m_figures);
        // Success is returned even if a figure could not be placed, so the host keeps the zones
        // and figures that were made. The placing error travels out through the captured variable.
        return NoError;
    });
    // An error of the command itself goes first: if the host never ran the function, placed still
    // says NoError.
    const int result = command != NoError ? command : placed;
    GSWriteReport(result);
    return result;
}

void CSumetraParam::CheckImported()
{
    // The containers name no item, codes handed out later never meet the stored ones, and the current tree is
    // one of the trees.
    m_mainTree.m_code = 0;
    // New codes are counted up from m_itemCounter. With a counter of 5 and a stored code of 9 the
    // counter becomes 9, so the next new item gets 10 and not a code in use.
    for (const CArea2Object& element : m_area2) {
        m_itemCounter = std::max(m_itemCounter, element.m_code);
    }
    for (const CArea4Object& folder : m_area4) {
        m_itemCounter = std::max(m_itemCounter, folder.m_code);
    }
    // Figures have a counter of their own, raised the same way.
    for (const CFloorParam& floor : m_floors) {
        for (const CArea1ObjectPtr& figure : floor.m_figures) {
            m_area1Counter = std::max(m_area1Counter, figure->m_code);
        }
    }
    CheckCurrentTree();
}

// Goes through the whole list even after an error and returns the first one: results of 0, -5 and
// -7 give -5.
int CSumetraParam::PlaceImportedFigures(const std::vector<CWholeDataFigure>& records)
{
    int first = NoError;
    for (const CWholeDataFigure& record : records) {
        CFloorParam* floor = m_floors.Search(record.m_story);
        const CArea1ObjectPtr figure = floor != nullptr ? floor->m_figures.Search(record.m_code) : nullptr;
        // A record whose story, code or kind matches no figure read from the file is passed over
        // and is not an error.
        if (!figure || !IsOfKind(*figure, record.m_kind)) {
            continue;
        }
        // The record first, so that the placed object shows the figure's mark and number.
        figure->m_mark = static_cast<CItemType1Table::ITEMTYPE>(record.m_mark);
        figure->m_style = static_cast<CItemType2Table::ITEMTYPE>(record.m_style);
        figure->m_itemNo = record.m_itemNo;
        figure->m_sortIndex = record.m_sortIndex;
        figure->m_roundType = static_cast<CRoundTypeTable::ROUNDTYPE>(record.m_roundType);
        figure->m_crMarks = record.m_crMarks;
        figure->m_autoArea = record.m_autoArea;
        figure->m_autoCr = record.m_autoCr;
        // Placing stores the figure's record in the new object; the texts are then written from its geometry.
        int err = PlaceObject(this, *figure, record);
        // The texts are rewritten only on an object that was really placed; otherwise the placing
        // error is kept.
        if (err == NoError) {
            err = figure->ChangeParam(this, true);
        }
        if (first == NoError) {
            first = err;
        }
    }
    return first;
}
