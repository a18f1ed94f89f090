// The stand-in's polygon memos and polygon records: any counts and handle contents are refused or taken whole,
// a memo taken is handed back as it was given, and a polygon record is oriented only when it can be, keeping
// its box. Input: one byte choosing the element type, int32 coordinate, contour and arc counts, then three
// handles, each an int16 byte size and its bytes (coordinates, contour ends, arcs).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ACAPI.hpp"
#include "CGSElementMemo.h"
#include "FuzzCheck.h"
#include "FuzzHost.h"
#include "Polygon2DData.hpp"

namespace {

struct Reader {
    const FuzzBytes& bytes;
    std::size_t at = 0;

    template <class T>
    T Take()
    {
        T value{};
        if (at + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + at, sizeof value);
        at += sizeof value;
        return value;
    }

    // A handle of the stored byte size (cut at the end of the input), or null for a negative size.
    template <class T>
    T** Handle()
    {
        const std::int16_t stored = Take<std::int16_t>();
        if (stored < 0) return nullptr;
        const std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(stored), at < bytes.size() ? bytes.size() - at : 0);
        GSHandle handle = BMAllocateHandle(static_cast<GSSize>(size), ALLOCATE_CLEAR, 0);
        FUZZ_CHECK(handle != nullptr, "no memory for a handle");
        if (size > 0) std::memcpy(*handle, bytes.data() + at, size);
        at += size;
        return reinterpret_cast<T**>(handle);
    }
};

template <class T>
FuzzBytes BytesOf(T** handle)
{
    if (handle == nullptr) return {};
    const char* data = reinterpret_cast<const char*>(*handle);
    return FuzzBytes(data, data + BMGetHandleSize(reinterpret_cast<GSConstHandle>(handle)));
}

template <class T>
T** CopyOf(T** handle)
{
    if (handle == nullptr) return nullptr;
    const FuzzBytes bytes = BytesOf(handle);
    GSHandle copy = BMAllocateHandle(static_cast<GSSize>(bytes.size()), 0, 0);
    FUZZ_CHECK(copy != nullptr, "no memory for a handle");
    if (!bytes.empty()) std::memcpy(*copy, bytes.data(), bytes.size());
    return reinterpret_cast<T**>(copy);
}

// The first entries of a handle, as many as the counts name (entry 0 included).
template <class T>
FuzzBytes Entries(T** handle, Int32 count)
{
    FuzzBytes bytes = BytesOf(handle);
    bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(count + 1) * sizeof(T)));
    return bytes;
}

void CheckMemo(API_ElemTypeID type, Int32 nCoords, Int32 nSubPolys, Int32 nArcs, API_ElementMemo& memo)
{
    API_Element element = {};
    element.header.typeID = type;
    FUZZ_CHECK(ACAPI_Element_GetDefaults(&element, nullptr) == NoError, "no defaults");
    API_Polygon* poly = type == API_HatchID ? &element.hatch.poly : type == API_PolyLineID ? &element.polyLine.poly
                                                                                          : &element.slab.poly;
    poly->nCoords = nCoords;
    poly->nSubPolys = nSubPolys;
    poly->nArcs = nArcs;
    if (ACAPI_Element_Create(&element, &memo) != NoError) return;

    CGSElementMemo back;
    FUZZ_CHECK(ACAPI_Element_GetMemo(element.header.guid, back.Get(), APIMemoMask_Polygon) == NoError,
               "a memo taken is lost");
    FUZZ_CHECK(Entries(back->coords, nCoords) == Entries(memo.coords, nCoords), "coordinates came back changed");
    FUZZ_CHECK(Entries(back->pends, nSubPolys) == Entries(memo.pends, nSubPolys), "contour ends came back changed");
    GS::Array<API_Guid> created;
    created.Push(element.header.guid);
    FUZZ_CHECK(ACAPI_Element_Delete(created) == NoError, "a created element cannot be deleted");
}

void CheckPolygon(Int32 nCoords, Int32 nSubPolys, Int32 nArcs, const API_ElementMemo& memo)
{
    Geometry::Polygon2DData polygon;
    Geometry::InitPolygon2DData(&polygon);
    polygon.nVertices = nCoords;
    polygon.vertices = CopyOf(memo.coords);
    polygon.nContours = nSubPolys;
    polygon.contourEnds = CopyOf(memo.pends);
    polygon.nArcs = nArcs;
    polygon.arcs = CopyOf(memo.parcs);
    const bool readable = Geometry::IsPolygon2DDataReadable(polygon);
    const bool valid = Geometry::IsPolygon2DDataValid(polygon);
    FUZZ_CHECK(readable || !valid, "a valid record that cannot be read");
    API_Box box = {};
    Geometry::GetPolygon2DDataBoundBox(polygon, &box);
    const FuzzBytes vertices = BytesOf(polygon.vertices);
    const GSErrCode oriented = Geometry::OrientPolygon2DData(&polygon);
    if (!valid) {
        FUZZ_CHECK(oriented == Geometry::Polygon2DData_Invalid, "a record that is not valid was oriented");
        FUZZ_CHECK(BytesOf(polygon.vertices) == vertices, "a refused orientation changed the record");
    } else if (oriented == NoError) {
        FUZZ_CHECK(Geometry::IsPolygon2DDataValid(polygon), "orienting spoilt the record");
        API_Box after = {};
        Geometry::GetPolygon2DDataBoundBox(polygon, &after);
        // Within rounding at the scale of the whole box: an arc's circle is found from its chord, so a point of
        // it lies off by rounding of the chord's size, however near zero the point itself lies.
        double scale = 1.0;
        for (double v : {box.xMin, box.yMin, box.xMax, box.yMax, after.xMin, after.yMin, after.xMax, after.yMax}) {
            if (std::isfinite(v)) scale = std::max(scale, std::fabs(v));
        }
        const auto same = [scale](double a, double b) {
            return a == b || (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) <= 1e-9 * scale;
        };
        FUZZ_CHECK(same(box.xMin, after.xMin) && same(box.yMin, after.yMin) && same(box.xMax, after.xMax) &&
                       same(box.yMax, after.yMax),
                   "orienting moved the box");
    }
    Geometry::FreePolygon2DData(&polygon);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzHost();  // each run creates an element, which the host keeps after its deletion
    const FuzzBytes bytes(data, data + size);
    Reader in{bytes};
    static constexpr API_ElemTypeID kTypes[] = {API_HatchID, API_PolyLineID, API_SlabID};
    const API_ElemTypeID type = kTypes[in.Take<std::uint8_t>() % 3];
    const auto nCoords = in.Take<Int32>();
    const auto nSubPolys = in.Take<Int32>();
    const auto nArcs = in.Take<Int32>();
    CGSElementMemo memo;
    memo->coords = in.Handle<API_Coord>();
    memo->pends = in.Handle<Int32>();
    memo->parcs = in.Handle<API_PolyArc>();
    CheckMemo(type, nCoords, nSubPolys, nArcs, *memo);
    CheckPolygon(nCoords, nSubPolys, nArcs, *memo);
    return 0;
}
