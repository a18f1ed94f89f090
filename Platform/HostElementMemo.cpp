// Element memos: reading the caller's memo into the host model, handing the
// stored parts back in new handles, and freeing memos.
#include "HostElementMemo.hpp"

#include "HostBodyStore.hpp"

#include <cstring>

namespace HostModel {

namespace {

// A null handle counts as 0 entries. Otherwise the byte size is divided by the entry size and a
// partial entry at the end is dropped, so 40 bytes of 16-byte entries give 2.
template <class T>
std::size_t Entries(T* const* handle)
{
    return handle == nullptr
               ? 0
               : static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(handle))) / sizeof(T);
}

// Copies the first count entries without looking at the handle's size, so the caller must already
// know that count does not exceed Entries(handle). With count 0 the handle is not dereferenced and
// may be null. The raw copy limits T to plain, trivially copyable records.
template <class T>
std::vector<T> ReadEntries(T* const* handle, std::size_t count)
{
    std::vector<T> values(count);
    if (count > 0) std::memcpy(values.data(), *handle, count * sizeof(T));
    return values;
}

// A null handle gives an empty vector, because Entries answers 0 for it.
template <class T>
std::vector<T> ReadAll(T* const* handle)
{
    return ReadEntries(handle, Entries(handle));
}

// The new handle belongs to whoever receives the memo and is released by
// ACAPI_DisposeElemMemoHdls. An empty vector still asks for a handle of size 0, and a failed
// allocation gives null.
template <class T>
T** MakeHandle(const std::vector<T>& values)
{
    GSHandle raw = BMAllocateHandle(static_cast<GSSize>(values.size() * sizeof(T)), ALLOCATE_CLEAR, 0);
    if (raw != nullptr && !values.empty()) std::memcpy(*raw, values.data(), values.size() * sizeof(T));
    return reinterpret_cast<T**>(raw);
}

// The handle is taken by reference so that the memo's own field becomes null and keeps no pointer
// to released memory.
template <class T>
void Kill(T**& handle)
{
    GSHandle raw = reinterpret_cast<GSHandle>(handle);
    BMKillHandle(&raw);
    handle = nullptr;
}

// The comparison is exact, with no tolerance: a closing point must carry the same values as the
// first one, not merely lie near it.
bool SamePoint(const API_Coord& a, const API_Coord& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// Keep these types in step with the cases of ElementPolygon: ReadMemo dereferences that function's
// result after testing only this one.
bool IsPolygonType(API_ElemTypeID type)
{
    return type == API_PolyLineID || type == API_HatchID || type == API_ZoneID || type == API_SlabID ||
           type == API_MeshID;
}

// The result points into the element passed in, so it is valid only as long as that element is.
// Types without a polygon give null, which callers use as a test.
const API_Polygon* ElementPolygon(const API_Element& element)
{
    switch (element.header.typeID) {
    case API_PolyLineID: return &element.polyLine.poly;
    case API_HatchID: return &element.hatch.poly;
    case API_ZoneID: return &element.zone.poly;
    case API_SlabID: return &element.slab.poly;
    case API_MeshID: return &element.mesh.poly;
    default: return nullptr;
    }
}

// Casting const away is allowed here because the element came in as non-const. It keeps a single
// switch for both overloads.
API_Polygon* ElementPolygon(API_Element& element)
{
    return const_cast<API_Polygon*>(ElementPolygon(static_cast<const API_Element&>(element)));
}

// Coordinates count from 1 and entry 0 is a filler, hence the extra entry in coords. Contour k
// runs from pends[k-1] + 1 to pends[k]. A closed square has nCoords 5, six coordinate entries and
// pends {0, 5}. The output is filled before the later checks, so use it only when NoError comes
// back.
GSErrCode ReadPolygon(const API_Polygon& poly, API_Coord* const* coords, Int32* const* pends,
                      API_PolyArc* const* parcs, bool closed, PolygonData& out)
{
    // Negative counts must be refused before the casts below, which would turn -1 into a huge
    // unsigned number.
    if (poly.nCoords < 2 || poly.nSubPolys < 1 || poly.nArcs < 0) return APIERR_BADPOLY;
    const auto nCoords = static_cast<std::size_t>(poly.nCoords);
    const auto nSubPolys = static_cast<std::size_t>(poly.nSubPolys);
    const auto nArcs = static_cast<std::size_t>(poly.nArcs);
    // Handles may hold more entries than the counts say; the surplus is ignored. A null arc handle
    // passes when nArcs is 0.
    if (Entries(coords) < nCoords + 1 || Entries(pends) < nSubPolys + 1 || Entries(parcs) < nArcs) {
        return APIERR_BADPOLY;
    }
    out.coords = ReadEntries(coords, nCoords + 1);
    out.pends = ReadEntries(pends, nSubPolys + 1);
    out.parcs = nArcs > 0 ? ReadEntries(parcs, nArcs) : std::vector<API_PolyArc>();
    if (out.pends[0] != 0 || out.pends[nSubPolys] != poly.nCoords) return APIERR_BADPOLY;
    for (std::size_t k = 1; k <= nSubPolys; ++k) {
        const Int32 previous = out.pends[k - 1];
        const Int32 last = out.pends[k];
        // The ends rise within the coordinates, so every contour lies inside them; checked before any
        // arithmetic on them, which could overflow on ends far outside.
        if (previous < 0 || last > poly.nCoords || last <= previous) return APIERR_BADPOLY;
        const Int32 first = previous + 1;
        // A closed contour needs at least three entries including the repeated first point, an
        // open one needs two. With pends {0, 5, 9} the second contour runs from 6 to 9, a
        // difference of 3, and passes either way.
        if (last - first < (closed ? 2 : 1)) return APIERR_BADPOLY;
        if (closed && !SamePoint(out.coords[static_cast<std::size_t>(first)], out.coords[static_cast<std::size_t>(last)])) {
            return APIERR_BADPOLY;
        }
    }
    // Arc ends use the same numbering from 1, so index 0, the filler entry, is refused as well.
    for (const API_PolyArc& arc : out.parcs) {
        if (arc.begIndex < 1 || arc.begIndex > poly.nCoords || arc.endIndex < 1 || arc.endIndex > poly.nCoords) {
            return APIERR_BADPOLY;
        }
    }
    return NoError;
}

// The polygon is read first because the mesh heights are sized from data.coords. A null memo is an
// error only if a polygon is asked of a polygon type; otherwise data is left as it came. After an
// error data may already hold some parts, so the caller must discard it.
GSErrCode ReadMemo(const API_Element& element, const API_ElementMemo* memo, API_MemoMask parts, MemoData& data)
{
    const API_ElemTypeID type = element.header.typeID;
    if ((parts & APIMemoMask_Polygon) != 0 && IsPolygonType(type)) {
        if (memo == nullptr) return APIERR_BADPOLY;
        // The polygon is read into a local, so data receives its lists only once all checks have
        // passed. A polyline is the one type here whose contours may stay open.
        PolygonData polygon;
        const GSErrCode err =
            ReadPolygon(*ElementPolygon(element), memo->coords, memo->pends, memo->parcs, type != API_PolyLineID, polygon);
        if (err != NoError) return err;
        data.coords = std::move(polygon.coords);
        data.pends = std::move(polygon.pends);
        data.parcs = std::move(polygon.parcs);
        data.vertexIDs = ReadAll(memo->vertexIDs);
    }
    if (memo == nullptr) return NoError;
    // The second polygon of a zone is optional and a null coordinate handle means there is none.
    // Once given, it must pass the closed-contour checks with the counts in refPoly.
    if ((parts & APIMemoMask_AdditionalPolygon) != 0 && type == API_ZoneID && memo->additionalPolyCoords != nullptr) {
        PolygonData polygon;
        const GSErrCode err = ReadPolygon(element.zone.refPoly, memo->additionalPolyCoords, memo->additionalPolyPends,
                                          memo->additionalPolyParcs, true, polygon);
        if (err != NoError) return err;
        data.addCoords = std::move(polygon.coords);
        data.addPends = std::move(polygon.pends);
        data.addParcs = std::move(polygon.parcs);
    }
    if ((parts & APIMemoMask_AddPars) != 0 && memo->params != nullptr) {
        data.hasParams = true;
        data.params = ParamsFromHandle(memo->params);
    }
    if ((parts & APIMemoMask_TextContent) != 0 && memo->textContent != nullptr) {
        const auto size = static_cast<std::size_t>(BMGetHandleSize(memo->textContent));
        data.hasText = true;
        // The length is bounded by the handle's size, so text without a terminator ends at the end
        // of the handle instead of being read past it.
        data.text.assign(*memo->textContent, strnlen(*memo->textContent, size));
    }
    if ((parts & APIMemoMask_MeshPolyZ) != 0 && type == API_MeshID && memo->meshPolyZ != nullptr) {
        data.meshPolyZ = ReadAll(memo->meshPolyZ);
        data.meshPolyZ.resize(data.coords.size(), 0.0);
    }
    // The ends handle alone decides whether level lines are present. An end may equal the number
    // of coordinates: with 8 of them, 0 to 8 pass and 9 is refused. With a null coordinate handle
    // only ends of 0 pass.
    if ((parts & APIMemoMask_MeshLevel) != 0 && type == API_MeshID && memo->meshLevelEnds != nullptr) {
        data.meshLevelCoords = ReadAll(memo->meshLevelCoords);
        data.meshLevelEnds = ReadAll(memo->meshLevelEnds);
        for (Int32 end : data.meshLevelEnds) {
            if (end < 0 || static_cast<std::size_t>(end) > data.meshLevelCoords.size()) return APIERR_BADPOLY;
        }
    }
    if ((parts & APIMemoMask_WallWindows) != 0 && memo->wallWindows != nullptr) data.wallWindows = ReadAll(memo->wallWindows);
    if ((parts & APIMemoMask_WallDoors) != 0 && memo->wallDoors != nullptr) data.wallDoors = ReadAll(memo->wallDoors);
    if ((parts & APIMemoMask_DrawingData) != 0 && type == API_DrawingID && memo->drawingPens != nullptr) {
        data.drawingPens = ReadAll(memo->drawingPens);
    }
    return NoError;
}

// A null handle in the caller's memo means that the stored part stays. The mask must be the one
// given to ReadMemo, since a part that was not read is empty in changed and would wipe the stored
// one.
void MergeMemo(MemoData& stored, MemoData&& changed, const API_ElementMemo* memo, API_MemoMask parts)
{
    if (memo == nullptr) return;
    // The four lists are replaced together because the contour ends and arcs are indices into the
    // coordinates. Without vertex IDs in the caller's memo the stored ones become empty.
    if ((parts & APIMemoMask_Polygon) != 0 && memo->coords != nullptr) {
        stored.coords = std::move(changed.coords);
        stored.pends = std::move(changed.pends);
        stored.parcs = std::move(changed.parcs);
        stored.vertexIDs = std::move(changed.vertexIDs);
    }
    if ((parts & APIMemoMask_AdditionalPolygon) != 0 && memo->additionalPolyCoords != nullptr) {
        stored.addCoords = std::move(changed.addCoords);
        stored.addPends = std::move(changed.addPends);
        stored.addParcs = std::move(changed.addParcs);
    }
    if ((parts & APIMemoMask_AddPars) != 0 && memo->params != nullptr) {
        stored.hasParams = true;
        stored.params = std::move(changed.params);
    }
    if ((parts & APIMemoMask_TextContent) != 0 && memo->textContent != nullptr) {
        stored.hasText = true;
        stored.text = std::move(changed.text);
    }
    if ((parts & APIMemoMask_MeshPolyZ) != 0 && memo->meshPolyZ != nullptr) stored.meshPolyZ = std::move(changed.meshPolyZ);
    if ((parts & APIMemoMask_MeshLevel) != 0 && memo->meshLevelEnds != nullptr) {
        stored.meshLevelCoords = std::move(changed.meshLevelCoords);
        stored.meshLevelEnds = std::move(changed.meshLevelEnds);
    }
    if ((parts & APIMemoMask_WallWindows) != 0 && memo->wallWindows != nullptr) stored.wallWindows = std::move(changed.wallWindows);
    if ((parts & APIMemoMask_WallDoors) != 0 && memo->wallDoors != nullptr) stored.wallDoors = std::move(changed.wallDoors);
    if ((parts & APIMemoMask_DrawingData) != 0 && memo->drawingPens != nullptr) {
        stored.drawingPens = std::move(changed.drawingPens);
    }
}

// Fields of parts that are absent or not asked for are left untouched, and a field that is set is
// overwritten without releasing its old handle. The caller therefore passes a non-null memo that
// was cleared beforehand.
void WriteMemo(const MemoData& data, API_MemoMask parts, API_ElementMemo* memo)
{
    if ((parts & APIMemoMask_Polygon) != 0 && !data.coords.empty()) {
        memo->coords = MakeHandle(data.coords);
        memo->pends = MakeHandle(data.pends);
        memo->parcs = MakeHandle(data.parcs);
        memo->vertexIDs = MakeHandle(data.vertexIDs);
    }
    if ((parts & APIMemoMask_AdditionalPolygon) != 0 && !data.addCoords.empty()) {
        memo->additionalPolyCoords = MakeHandle(data.addCoords);
        memo->additionalPolyPends = MakeHandle(data.addPends);
        memo->additionalPolyParcs = MakeHandle(data.addParcs);
    }
    if ((parts & APIMemoMask_AddPars) != 0 && data.hasParams) memo->params = ParamsToHandle(data.params);
    if ((parts & APIMemoMask_TextContent) != 0 && data.hasText) {
        // The stored string has no terminator in its length, so one is added: "abc" becomes a
        // 4-byte handle. Empty text that is present becomes one zero byte, which ReadMemo can tell
        // from a null handle.
        std::vector<char> text(data.text.begin(), data.text.end());
        text.push_back('\0');
        memo->textContent = MakeHandle(text);
    }
    if ((parts & APIMemoMask_MeshPolyZ) != 0 && !data.meshPolyZ.empty()) memo->meshPolyZ = MakeHandle(data.meshPolyZ);
    if ((parts & APIMemoMask_MeshLevel) != 0 && !data.meshLevelEnds.empty()) {
        memo->meshLevelCoords = MakeHandle(data.meshLevelCoords);
        memo->meshLevelEnds = MakeHandle(data.meshLevelEnds);
    }
    if ((parts & APIMemoMask_WallWindows) != 0 && !data.wallWindows.empty()) memo->wallWindows = MakeHandle(data.wallWindows);
    if ((parts & APIMemoMask_WallDoors) != 0 && !data.wallDoors.empty()) memo->wallDoors = MakeHandle(data.wallDoors);
    if ((parts & APIMemoMask_DrawingData) != 0 && !data.drawingPens.empty()) memo->drawingPens = MakeHandle(data.drawingPens);
}

namespace {

// Every list of MemoData apart from the parameters has to be named here. A part left out would be
// lost by StoreMemo whenever it is the only one an element has.
bool HasOtherParts(const MemoData& data)
{
    return !data.coords.empty() || !data.pends.empty() || !data.parcs.empty() || !data.vertexIDs.empty() ||
           data.hasText || !data.text.empty() || !data.meshPolyZ.empty() || !data.meshLevelCoords.empty() ||
           !data.meshLevelEnds.empty() || !data.addCoords.empty() || !data.addPends.empty() ||
           !data.addParcs.empty() || !data.wallWindows.empty() || !data.wallDoors.empty() || !data.drawingPens.empty();
}

StoredParams StoreParams(const ParamList& params) { return StoredParams(Host().paramLayouts.Intern(params), params); }

}  // namespace

// The parameters go to stored.params and are then cleared from data, so that they are not kept
// twice. An element with no other parts gets a null memo pointer, which every reader of
// stored.memo has to allow for.
void StoreMemo(StoredElement& stored, MemoData&& data)
{
    stored.params = data.hasParams ? StoreParams(data.params) : StoredParams();
    data.hasParams = false;
    data.params.clear();
    stored.memo = HasOtherParts(data) ? std::make_unique<MemoData>(std::move(data)) : nullptr;
}

void StoreMemo(StoredElement& stored, MemoData&& others, const ParamList* params)
{
    stored.params = params != nullptr ? StoreParams(*params) : StoredParams();
    others.hasParams = false;
    others.params.clear();
    stored.memo = HasOtherParts(others) ? std::make_unique<MemoData>(std::move(others)) : nullptr;
}

void MergeMemo(StoredElement& stored, MemoData&& changed, const API_ElementMemo* memo, API_MemoMask parts)
{
    if (memo == nullptr) return;
    if ((parts & APIMemoMask_AddPars) != 0 && memo->params != nullptr) stored.params = StoreParams(changed.params);
    const API_MemoMask others = parts & ~APIMemoMask_AddPars;
    if (others == 0) return;
    if (stored.memo == nullptr) stored.memo = std::make_unique<MemoData>();
    MergeMemo(*stored.memo, std::move(changed), memo, others);
}

void WriteMemo(const StoredElement& stored, API_MemoMask parts, API_ElementMemo* memo)
{
    if (stored.memo != nullptr) WriteMemo(*stored.memo, parts & ~APIMemoMask_AddPars, memo);
    // The parameter field is assigned whenever it is asked for, even if the element has no other
    // memo parts.
    if ((parts & APIMemoMask_AddPars) != 0) memo->params = stored.params.ToHandle();
}

// The reference is either to the element's own memo or to one shared empty object. It must not be
// held across a StoreMemo call, which replaces the memo.
const MemoData& OtherParts(const StoredElement& stored)
{
    static const MemoData none;
    return stored.memo != nullptr ? *stored.memo : none;
}

// Joins the two separately kept halves into an independent copy, so changes to the result do not
// reach the stored element.
MemoData FullMemo(const StoredElement& stored)
{
    MemoData data = OtherParts(stored);
    data.hasParams = stored.params.Has();
    data.params = stored.params.List();
    return data;
}

}  // namespace HostModel

// Each handle that WriteMemo can set must be released here, so a new memo part needs a line in
// both functions. The memo structure itself stays with the caller, and a null memo counts as
// nothing to do.
GSErrCode ACAPI_DisposeElemMemoHdls(API_ElementMemo* memo)
{
    using HostModel::Kill;
    if (memo == nullptr) return NoError;
    Kill(memo->coords);
    Kill(memo->pends);
    Kill(memo->parcs);
    Kill(memo->vertexIDs);
    HostModel::DisposeParamsHandle(&memo->params);
    Kill(memo->textContent);
    Kill(memo->meshPolyZ);
    Kill(memo->meshLevelCoords);
    Kill(memo->meshLevelEnds);
    Kill(memo->additionalPolyCoords);
    Kill(memo->additionalPolyPends);
    Kill(memo->additionalPolyParcs);
    Kill(memo->wallWindows);
    Kill(memo->wallDoors);
    Kill(memo->drawingPens);
    HostModel::DisposeMorphParts(memo);
    return NoError;
}
