// CGSUtil: element creators. Each starts from the host's defaults of its
// element type and overrides only what the caller asks for.
#include "CGSUtil.h"
#include "CGSElementMemo.h"

#include "Geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Pen 0 means "keep the host's default". Otherwise the whole record is cleared before the index is
// set, so nothing else the default pen record carried stays beside the new index.
void SetPen(API_ExtendedPenType& record, short pen)
{
    if (pen == 0) return;
    record = API_ExtendedPenType{};
    record.penIndex = pen;
}

// Layer 0 keeps the default layer, but the floor needs its own marker, DefaultFloor, because 0 is
// a real floor index in Archicad.
void SetLayerAndFloor(API_Elem_Head& head, short layer, short floor)
{
    if (layer != 0) head.layer = layer;
    if (floor != CGSUtil::DefaultFloor) head.floorInd = floor;
}

// Defaults of the type into a cleared element (and memo, when given).
GSErrCode Defaults(API_ElemTypeID type, API_Element& element, CGSElementMemo* memo)
{
    // The element is cleared first because the host reads the type from the header to pick the
    // defaults; callers must therefore make their overrides after this call, or they are wiped.
    element = API_Element();
    element.header.typeID = type;
    return ACAPI_Element_GetDefaults(&element, memo != nullptr ? memo->Get() : nullptr);
}

// After a successful creation: the GUID, the copy, the tag record and the
// observer, in this order; the first error stops.
GSErrCode Finish(const API_Element& element, GS::Array<API_Guid>* guids, API_Element* copy, CMyUserDataCore* tag,
                 bool observe)
{
    // The GUID and the copy are handed out before the steps that can fail. If the tag or the
    // observer returns an error, the element is already in the project and the caller can still
    // find it through either of them.
    if (guids != nullptr) guids->Push(element.header.guid);
    if (copy != nullptr) *copy = element;
    if (tag != nullptr) {
        if (const GSErrCode err = tag->SetUserData(&element.header)) return err;
    }
    return observe ? ACAPI_Element_AttachObserver(element.header.guid, 0) : NoError;
}

// Creates the element with the memo (none when null).
GSErrCode CreateAndFinish(API_Element& element, CGSElementMemo* memo, GS::Array<API_Guid>* guids, API_Element* copy,
                          CMyUserDataCore* tag, bool observe)
{
    // The host writes the new GUID into the element's header here, and Finish depends on it. On
    // failure the GUID list and the caller's copy stay untouched.
    const GSErrCode err = ACAPI_Element_Create(&element, memo != nullptr ? memo->Get() : nullptr);
    return err != NoError ? err : Finish(element, guids, copy, tag, observe);
}

// The count is in elements, not bytes. No constructors run, so T has to be a plain record for
// which zeroed bytes are a valid start.
template <class T>
T** ClearedHandle(std::size_t count)
{
    return reinterpret_cast<T**>(BMAllocateHandle(static_cast<GSSize>(count * sizeof(T)), ALLOCATE_CLEAR, 0));
}

// One contour of the coordinates (numbered from 1) and arcs into the memo,
// in place of what it held; the polygon record receives the counts.
GSErrCode FillPolygon(const std::vector<API_Coord>& coords, const std::vector<API_PolyArc>& arcs, API_Polygon& poly,
                      CGSElementMemo& holder)
{
    // Drops what Defaults loaded into the memo. Anything else the memo must carry has to be set
    // after this function, as CreateMesh does with its heights.
    holder.Release();
    API_ElementMemo& memo = *holder;
    const std::size_t n = coords.size();
    // One slot more than there are points, because the host leaves index 0 unused: a closed square
    // has 5 points, takes 6 slots and uses 1 to 5.
    memo.coords = ClearedHandle<API_Coord>(n + 1);
    // Two entries describe one contour: entry 0 stays zero from the cleared allocation, and entry
    // 1 gets the index of the last point.
    memo.pends = ClearedHandle<Int32>(2);
    memo.parcs = ClearedHandle<API_PolyArc>(arcs.size());
    // Handles that were allocated before a failure stay in the memo, which the caller's holder
    // owns.
    if (memo.coords == nullptr || memo.pends == nullptr || memo.parcs == nullptr) return APIERR_MEMFULL;
    std::copy(coords.begin(), coords.end(), *memo.coords + 1);
    (*memo.pends)[1] = static_cast<Int32>(n);
    // The arc array itself starts at 0, unlike the coordinates, while the indices stored inside
    // each arc refer to the points numbered from 1.
    std::copy(arcs.begin(), arcs.end(), *memo.parcs);
    // Counts the points without the unused slot 0, but with the closing point that repeats the
    // first one.
    poly.nCoords = static_cast<Int32>(n);
    poly.nSubPolys = 1;
    poly.nArcs = static_cast<Int32>(arcs.size());
    return NoError;
}

API_Coord Add(const API_Coord& a, const API_Coord& b) { return API_Coord{a.x + b.x, a.y + b.y}; }
API_Coord Sub(const API_Coord& a, const API_Coord& b) { return API_Coord{a.x - b.x, a.y - b.y}; }
API_Coord Scale(const API_Coord& a, double f) { return API_Coord{a.x * f, a.y * f}; }
// The two points must differ: the difference is divided by its length, so a zero distance gives no
// usable direction.
API_Coord Unit(const API_Coord& from, const API_Coord& to)
{
    const API_Coord d = Sub(to, from);
    const double length = std::hypot(d.x, d.y);
    return API_Coord{d.x / length, d.y / length};
}

// The fill attributes shared by the hatch creators.
void SetHatchAttributes(API_HatchType& hatch, short pen, short fill, short layer, short fillPen, short lineType,
                        short floor)
{
    SetPen(hatch.contPen, pen);
    if (fill != 0) hatch.fillInd = fill;
    SetLayerAndFloor(hatch.head, layer, floor);
    SetPen(hatch.fillPen, fillPen);
    if (lineType != 0) hatch.contLtype = lineType;
}

// A fill of one contour with arcs; the slot-shaped fills attach no observer.
GSErrCode CreateShapedHatch(const std::vector<API_Coord>& coords, const std::vector<API_PolyArc>& arcs, short pen,
                            short fill, short layer, short fillPen, short lineType, short floor, short bkgPen,
                            GS::Array<API_Guid>* guids, API_Element* copy, CMyUserDataCore* tag)
{
    API_Element element = {};
    CGSElementMemo memo;
    if (const GSErrCode err = Defaults(API_HatchID, element, &memo)) return err;
    SetHatchAttributes(element.hatch, pen, fill, layer, fillPen, lineType, floor);
    if (bkgPen != 0) element.hatch.bkgPenInd = bkgPen;
    // Comes after Defaults because it replaces the default memo content, and before creation
    // because it also writes the counts into the element's polygon record.
    if (const GSErrCode err = FillPolygon(coords, arcs, element.hatch.poly, memo)) return err;
    return CreateAndFinish(element, &memo, guids, copy, tag, false);
}

// An arc or circle of the defaults with the centre, radius, axis direction
// 0 and axis ratio 1.0.
GSErrCode CircularDefaults(API_ElemTypeID type, double x, double y, double radius, short pen, short lineType,
                           short layer, short floor, API_Element& element)
{
    if (const GSErrCode err = Defaults(type, element, nullptr)) return err;
    // Circles are written through the arc member too, since both types use the same record in
    // API_Element.
    SetPen(element.arc.linePen, pen);
    if (lineType != 0) element.arc.ltypeInd = lineType;
    SetLayerAndFloor(element.header, layer, floor);
    element.arc.origC = API_Coord{x, y};
    element.arc.r = radius;
    // The defaults may describe a rotated ellipse; a zero axis direction and a ratio of 1.0 make
    // the radius hold all round.
    element.arc.angle = 0.0;
    element.arc.ratio = 1.0;
    return NoError;
}

}  // namespace

GSErrCode CGSUtil::CreateLine(double x1, double y1, double x2, double y2, short pen, short lineType, short layer,
                              short floor, GS::Array<API_Guid>* guids, API_ArrowData* arrow, API_Element* element,
                              CMyUserDataCore* tag, bool observe)
{
    // A line without length is skipped and still reported as success, so NoError does not prove
    // that a GUID was added or the element copy filled. The comparison is exact, with no
    // tolerance.
    if (x1 == x2 && y1 == y2) return NoError;
    API_Element line = {};
    if (const GSErrCode err = Defaults(API_LineID, line, nullptr)) return err;
    SetPen(line.line.linePen, pen);
    if (lineType != 0) line.line.ltypeInd = lineType;
    SetLayerAndFloor(line.header, layer, floor);
    // Without arrow data the line gets no arrow at all, even if the default line has one.
    // CreatePolyLine differs: there the default arrow stays.
    if (arrow != nullptr) std::memcpy(&line.line.arrowData, arrow, sizeof(API_ArrowData));
    else line.line.arrowData.arrowType = APIArr_None;
    line.line.begC = API_Coord{x1, y1};
    line.line.endC = API_Coord{x2, y2};
    return CreateAndFinish(line, nullptr, guids, element, tag, observe);
}

// The points are used as given and no closing point is added; for a closed shape the caller
// repeats the first point at the end.
GSErrCode CGSUtil::CreatePolyLine(std::vector<API_Coord>& points, short pen, short lineType, short layer, short floor,
                                  GS::Array<API_Guid>* guids, API_ArrowData* arrow, API_Element* element,
                                  CMyUserDataCore* tag, bool observe)
{
    API_Element polyLine = {};
    CGSElementMemo memo;
    if (const GSErrCode err = Defaults(API_PolyLineID, polyLine, &memo)) return err;
    SetPen(polyLine.polyLine.linePen, pen);
    if (lineType != 0) polyLine.polyLine.ltypeInd = lineType;
    SetLayerAndFloor(polyLine.header, layer, floor);
    if (arrow != nullptr) std::memcpy(&polyLine.polyLine.arrowData, arrow, sizeof(API_ArrowData));
    if (const GSErrCode err = FillPolygon(points, {}, polyLine.polyLine.poly, memo)) return err;
    return CreateAndFinish(polyLine, &memo, guids, element, tag, observe);
}

// The angles go to the host unchanged and so are in radians, unlike the angle of CreateText, which
// is in degrees.
GSErrCode CGSUtil::CreateArc(double x, double y, double radius, double startAngle, double endAngle, short pen,
                             short lineType, short layer, short floor, GS::Array<API_Guid>* guids, API_Element* element,
                             CMyUserDataCore* tag, bool observe)
{
    API_Element arc = {};
    if (const GSErrCode err = CircularDefaults(API_ArcID, x, y, radius, pen, lineType, layer, floor, arc)) return err;
    arc.arc.begAng = startAngle;
    arc.arc.endAng = endAngle;
    return CreateAndFinish(arc, nullptr, guids, element, tag, observe);
}

GSErrCode CGSUtil::CreateCircle(double x, double y, double radius, short pen, short lineType, short layer, short floor,
                                GS::Array<API_Guid>* guids, API_Element* element, CMyUserDataCore* tag, bool observe)
{
    API_Element circle = {};
    if (const GSErrCode err = CircularDefaults(API_CircleID, x, y, radius, pen, lineType, layer, floor, circle)) {
        return err;
    }
    // Makes the circle complete, whatever begin and end angles the defaults hold.
    circle.circle.whole = true;
    return CreateAndFinish(circle, nullptr, guids, element, tag, observe);
}

GSErrCode CGSUtil::CreateHatch(std::vector<API_Coord> contour, short pen, short fill, short layer, short fillPen,
                               short hatchFlags, short lineType, short floor, GS::Array<API_Guid>* guids,
                               API_Element* element, CMyUserDataCore* tag, bool observe)
{
    API_Element hatch = {};
    CGSElementMemo memo;
    if (const GSErrCode err = Defaults(API_HatchID, hatch, &memo)) return err;
    SetHatchAttributes(hatch.hatch, pen, fill, layer, fillPen, lineType, floor);
    // Written unconditionally, so 0 clears the default flags instead of keeping them as a 0 pen or
    // fill would.
    hatch.hatch.hatchFlags = hatchFlags;
    // The contour is a by-value copy, so closing it leaves the caller's points alone. Callers pass
    // it open: three corners become four points, the fourth equal to the first. An empty contour
    // has no front to repeat.
    if (!contour.empty()) contour.push_back(contour.front());
    if (const GSErrCode err = FillPolygon(contour, {}, hatch.hatch.poly, memo)) return err;
    return CreateAndFinish(hatch, &memo, guids, element, tag, observe);
}

// Builds a slot of half width r around the segment p1 to p2, which must have a length. For (0,0),
// (10,0) and r = 1, m is (0,-1) and the points are (0,-1), (0,1), (10,1), (10,-1), (0,-1).
GSErrCode CGSUtil::CreateArcHatch(API_Coord p1, API_Coord p2, double r, short pen, short fill, short layer,
                                  short fillPen, short lineType, short floor, GS::Array<API_Guid>* guids, short bkgPen,
                                  API_Element* element, CMyUserDataCore* tag, bool /*observe*/)
{
    const API_Coord u = Unit(p1, p2);
    const API_Coord m = Scale(API_Coord{u.y, -u.x}, r);
    const std::vector<API_Coord> coords = {Add(p1, m), Sub(p1, m), Sub(p2, m), Add(p2, m), Add(p1, m)};
    // Each half circle turns clockwise, like the contour, so the ends bulge outwards: in the
    // example from (0,-1) through (-1,0) to (0,1), and from (10,1) through (11,0) to (10,-1).
    // Changing the point order means changing the signs.
    const std::vector<API_PolyArc> arcs = {{1, 2, -Pi}, {3, 4, -Pi}};
    return CreateShapedHatch(coords, arcs, pen, fill, layer, fillPen, lineType, floor, bkgPen, guids, element, tag);
}

// Builds a curved slot of half width w along the arc from a to b. With centre (0,0), a = (10,0), b
// = (0,10) and w = 1, the points are (9,0), (11,0), (0,11), (0,9), (9,0).
GSErrCode CGSUtil::CreateArcArcHatch(API_Coord a, API_Coord b, API_Coord centre, bool counterClockwise, double w,
                                     short pen, short fill, short layer, short fillPen, short lineType, short floor,
                                     GS::Array<API_Guid>* guids, short bkgPen, API_Element* element,
                                     CMyUserDataCore* tag, bool /*observe*/)
{
    // The radius comes from a alone; b only supplies a direction. Neither may coincide with the
    // centre, and w must stay below the radius, or the inner points land on or beyond the centre.
    const double radius = std::hypot(a.x - centre.x, a.y - centre.y);
    const API_Coord ua = Unit(centre, a);
    const API_Coord ub = Unit(centre, b);
    const API_Coord first = Add(centre, Scale(ua, radius - w));
    const std::vector<API_Coord> coords = {first, Add(centre, Scale(ua, radius + w)),
                                           Add(centre, Scale(ub, radius + w)), Add(centre, Scale(ub, radius - w)),
                                           first};
    const double end = counterClockwise ? Pi : -Pi;
    const double sweep = Geometry::GetViewAngle(centre, a, b);
    const double outer = counterClockwise ? sweep : -sweep;
    // The outer edge runs from a's side to b's and the inner edge runs back, hence the opposite
    // signs. The end caps turn with the outer edge so that they bulge away from the slot:
    // counterclockwise from (9,0) to (11,0) passes (10,-1) in the example.
    const std::vector<API_PolyArc> arcs = {{1, 2, end}, {2, 3, outer}, {3, 4, end}, {4, 5, -outer}};
    return CreateShapedHatch(coords, arcs, pen, fill, layer, fillPen, lineType, floor, bkgPen, guids, element, tag);
}

GSErrCode CGSUtil::CreateCircleHatch(API_Coord centre, double r, short pen, short fill, short layer, short fillPen,
                                     short lineType, short floor, GS::Array<API_Guid>* guids, short bkgPen,
                                     API_Element* element, CMyUserDataCore* tag, bool /*observe*/)
{
    const API_Coord bottom{centre.x, centre.y - r};
    const std::vector<API_Coord> coords = {bottom, API_Coord{centre.x, centre.y + r}, bottom};
    // Two half circles, because an arc is given by two different end points and an angle. For
    // centre (0,0) and r = 2 the first goes from (0,-2) through (-2,0) to (0,2), the second back
    // through (2,0).
    const std::vector<API_PolyArc> arcs = {{1, 2, -Pi}, {2, 3, -Pi}};
    return CreateShapedHatch(coords, arcs, pen, fill, layer, fillPen, lineType, floor, bkgPen, guids, element, tag);
}

GSErrCode CGSUtil::CreateText(double x, double y, const char* text, double size, double angle, bool flag,
                              API_AnchorID anchor, API_JustID just, short font, short pen, short layer, short floor,
                              GS::Array<API_Guid>* guids, API_Element* element, CMyUserDataCore* tag, bool observe)
{
    API_Element label = {};
    CGSElementMemo memo;
    if (const GSErrCode err = Defaults(API_TextID, label, &memo)) return err;
    memo.Release();  // the text gets a content of its own
    // Text never reads upside down.
    if (angle > 90.0) angle -= 180.0;
    else if (angle < -90.0) angle += 180.0;
    // The angle arrives in degrees and is stored in radians. 120 has become -60 and -135 has
    // become 45, while exactly 90 or -90 stays. Only one half turn is applied, so input is
    // expected within -270 to 270.
    label.text.angle = angle * Pi / 180.0;
    label.text.anchor = anchor;
    label.text.just = just;
    if (pen != 0) label.text.pen = pen;
    if (font != 0) label.text.font = font;
    if (layer != 0) label.header.layer = layer;
    if (size != 0.0) label.text.size = size;
    if (floor != DefaultFloor) label.header.floorInd = floor;
    label.text.loc = API_Coord{x, y};
    label.text.fixedSize = flag;
    label.text.styleVersion = 1;
    label.text.contentVersion = 1;

    // A null text is treated as an empty one, so an element is still created.
    const char* content = text == nullptr ? "" : text;
    // The terminating zero is counted and copied too, as the content is a C string.
    const std::size_t bytes = std::strlen(content) + 1;
    memo->textContent = reinterpret_cast<char**>(BMAllocateHandle(static_cast<GSSize>(bytes), ALLOCATE_CLEAR, 0));
    if (memo->textContent == nullptr) return APIERR_MEMFULL;
    std::memcpy(*memo->textContent, content, bytes);
    return CreateAndFinish(label, &memo, guids, element, tag, observe);
}

GSErrCode CGSUtil::Create3DLine(Int32 libInd, double x1, double y1, double z1, double x2, double y2, double z2,
                                bool show2D, short pen, short lineType, short layer, short floor,
                                GS::Array<API_Guid>* guids, API_Element* element, CMyUserDataCore* tag, bool observe)
{
    API_ParamOwnerType owner{};
    owner.libInd = libInd;
    owner.typeID = API_ObjectID;
    // Opens the part's parameter set in the host. The changes below act on that open set, so they
    // and the read-back must happen before it is closed.
    GSErrCode err = ACAPI_Goodies(APIAny_OpenParametersID, &owner);
    const struct {
        const char* name;
        double value;
    } values[] = {{"begX", x1}, {"begY", y1}, {"begZ", z1}, {"endX", x2},
                  {"endY", y2}, {"endZ", z2}, {"Show2D", show2D ? 1.0 : 0.0}};
    for (const auto& value : values) {
        // The first failure skips the remaining values and the read-back, but not the closing call
        // below.
        if (err != NoError) break;
        err = ChangeObjectParameter(value.name, value.value, 0, 0);
    }
    // Zeroed so that the parameter handle is null, not garbage, when the read-back is skipped and
    // the memo takes it over.
    API_GetParamsType params{};
    if (err == NoError) err = ACAPI_Goodies(APIAny_GetActParametersID, &params);
    // Its result is ignored so that err keeps the first error, and it runs on the error path too,
    // so the parameter set is not left open for the next user.
    ACAPI_Goodies(APIAny_CloseParametersID);
    // The memo owns the parameters from here on, whichever way the call ends.
    CGSElementMemo memo;
    memo->params = params.params;
    params.params = nullptr;
    if (err != NoError) return err;

    API_Element object = {};
    // No memo is passed, because the default parameters would take the place of the ones just
    // collected.
    if ((err = Defaults(API_ObjectID, object, nullptr)) != NoError) return err;
    API_ObjectType& record = object.object;
    if (layer != 0) object.header.layer = layer;
    if (pen != 0) record.pen = pen;
    if (lineType != 0) record.ltypeInd = lineType;
    // The default floor is corrected by the story offset before that offset is zeroed below: index
    // 2 with offset 1 gives floor 1. Swapping the two steps would lose the correction.
    object.header.floorInd =
        floor != DefaultFloor ? floor : static_cast<short>(object.header.floorInd - record.storyOffset);
    record.storyOffset = 0;
    record.storyOffsetOn = false;
    record.libInd = libInd;
    // With the part's own pens and line types switched off, the pen and line type of the record
    // take effect.
    record.useObjPens = false;
    record.useObjLtypes = false;
    record.offset = API_Coord{0.0, 0.0};
    record.bottomOffset = 0.0;
    record.fixedSize = true;
    record.useObjMaterials = true;
    record.reflected = false;
    // The part's z coordinates are absolute.
    record.level = -GetFlrLevel(object.header.floorInd);

    return CreateAndFinish(object, &memo, guids, element, tag, observe);
}

GSErrCode CGSUtil::CreateMesh(std::vector<API_Height>& vertices, short pen, short material, short layer, short floor,
                              CMyUserDataCore* tag)
{
    // Starting value above any real height, so the first vertex replaces it. At least one vertex
    // is needed, since base goes into the level and the heights.
    double base = 1e38;
    for (const API_Height& vertex : vertices) base = std::min(base, vertex.bottom);

    API_Element mesh = {};
    API_Element withMemo = {};
    CGSElementMemo memo;
    if (const GSErrCode err = Defaults(API_MeshID, mesh, nullptr)) return err;
    if (const GSErrCode err = Defaults(API_MeshID, withMemo, &memo)) return err;

    if (layer != 0) mesh.header.layer = layer;
    // The floor is used directly, here and for the level, with no test for DefaultFloor; callers
    // pass a real floor index.
    mesh.header.floorInd = floor;
    // The level is relative to the floor and the vertex heights are relative to base. With bottoms
    // 2.0 and 2.5 on a floor at 3.0, base is 2.0 and the level -1.0; a top of 2.75 is stored as
    // 0.75.
    mesh.mesh.level = base - GetFlrLevel(floor);
    mesh.mesh.skirtLevel = 0.0;
    // All three surfaces are overridden with the same material, and 0 is not treated as "keep the
    // default" here.
    mesh.mesh.topMat = API_OverriddenAttribute{true, material};
    mesh.mesh.sideMat = API_OverriddenAttribute{true, material};
    mesh.mesh.botMat = API_OverriddenAttribute{true, material};
    SetPen(mesh.mesh.contPen, pen);

    std::vector<API_Coord> coords;
    // The leading zero fills the unused slot 0, so that each height has the same index as its
    // coordinate.
    std::vector<double> heights = {0.0};
    for (const API_Height& vertex : vertices) {
        coords.push_back(API_Coord{vertex.x, vertex.y});
        heights.push_back(vertex.top - base);
    }
    if (!vertices.empty()) {
        coords.push_back(coords.front());
        // Index 1 is the first vertex, after the filler; the closing point must repeat its height
        // as well as its position.
        heights.push_back(heights[1]);
    }
    GSErrCode err = FillPolygon(coords, {}, mesh.mesh.poly, memo);
    if (err == NoError) {
        // Has to follow FillPolygon, which empties the memo first. The size already includes slot
        // 0 and the closing point, matching the coordinates.
        memo->meshPolyZ = ClearedHandle<double>(heights.size());
        if (memo->meshPolyZ == nullptr) err = APIERR_MEMFULL;
        else std::copy(heights.begin(), heights.end(), *memo->meshPolyZ);
    }
    if (err == NoError) err = ACAPI_Element_Create(&mesh, memo.Get());
    if (err == NoError && tag != nullptr) err = tag->SetUserData(&mesh.header);
    return err;
}
