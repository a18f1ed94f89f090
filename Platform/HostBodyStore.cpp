// Morph bodies: the body calls, the bodies morphs keep, and the solid links' list.
#include "HostBodyStore.hpp"

#include "HostFaults.hpp"
#include "PlatformState.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Builds bodies for the body calls, keeps a copy for each morph and holds the list of solid links,
// all in one state that a reset replaces. A caller creates a builder, adds vertices before the
// edges that use them, and edges and normals before polygons; finishing then checks the contours
// and hands out memo copies, and the builder is disposed separately. KeepMorphParts or AddMorph
// stores the parts under the element's guid. A generation number, raised when parts are stored,
// lets users of the bodies see that their results are out of date.
struct BodyState {
    std::unordered_map<API_Guid, HostModel::MorphParts> morphs;
    std::vector<HostSolidLink> links;
    UInt64 generation = 0;
    int openBodies = 0;
    int handedOut = 0;
};

// A function-local static is built on first use, so the state is ready even if another file's
// static initializer asks for it first.
BodyState& Bodies()
{
    static BodyState state;
    return state;
}

void ResetBodies()
{
    // Carried over the wipe and raised: generation 7 becomes 8. Starting again from 0 could climb
    // back to a number that a cache still remembers.
    const UInt64 generation = Bodies().generation + 1;
    Bodies() = BodyState();
    Bodies().generation = generation;  // a model cached before the reset is stale
}
const PlatformResetRegistration resetBodies(&ResetBodies);

bool Finite(double v) { return std::isfinite(v); }

// The vertex a signed edge number starts or ends at.
UInt32 StartOf(const HostBody& body, Int32 edge)
{
    // The sign gives the direction and the size the edge, counted from 1. If edge 2 runs from
    // vertex 3 to 4, then 2 starts at 3 and -2 at 4. The number must be in range and not 0, which
    // would index before the first edge.
    const HostBodyEdge& e = body.edges[static_cast<std::size_t>(std::abs(edge) - 1)];
    return edge > 0 ? e.vertex1 : e.vertex2;
}

UInt32 EndOf(const HostBody& body, Int32 edge)
{
    const HostBodyEdge& e = body.edges[static_cast<std::size_t>(std::abs(edge) - 1)];
    return edge > 0 ? e.vertex2 : e.vertex1;
}

// Every contour of the polygon holds three edges or more that join end to start all the way round.
bool IsWellFormed(const HostBody& body, const HostBodyPolygon& polygon)
{
    std::size_t first = 0;
    const std::vector<Int32>& edges = polygon.edges;
    // The test is <= so that an empty list or a trailing 0 is still seen as an empty contour. {1,
    // 2, 3} ends with first at 4, past the size 3, and passes; {1, 2, 3, 0} comes round with first
    // at 4, equal to the size, and is refused.
    while (first <= edges.size()) {
        std::size_t last = first;
        while (last < edges.size() && edges[last] != 0) ++last;
        if (last - first < 3) return false;  // empty contours included
        for (std::size_t i = first; i < last; ++i) {
            // The last edge of a contour is checked against the first of the same contour, which
            // closes the ring.
            const Int32 next = edges[i + 1 < last ? i + 1 : first];
            if (EndOf(body, edges[i]) != StartOf(body, next)) return false;
        }
        first = last + 1;
    }
    return true;
}

bool SameMaterial(const API_OverriddenAttribute& a, const API_OverriddenAttribute& b)
{
    return a.overridden == b.overridden && a.attributeIndex == b.attributeIndex;
}

// A linear search per polygon keeps the order of first appearance: polygons with materials A, B, A
// give the table A, B.
std::vector<API_OverriddenAttribute> MaterialTable(const HostBody& body)
{
    std::vector<API_OverriddenAttribute> table;
    for (const HostBodyPolygon& polygon : body.polygons) {
        bool known = false;
        for (const API_OverriddenAttribute& m : table) known = known || SameMaterial(m, polygon.material);
        if (!known) table.push_back(polygon.material);
    }
    return table;
}

// The pointer is taken by reference and cleared, so a second call does nothing and the handed-out
// count drops once per body.
void FreeMemoBody(API_MorphBody*& body)
{
    if (body == nullptr) return;
    delete body;
    body = nullptr;
    --Bodies().handedOut;
}

void FreeMemoMaterials(API_MorphMaterials*& materials)
{
    if (materials == nullptr) return;
    delete materials;
    materials = nullptr;
    --Bodies().handedOut;
}

}  // namespace

namespace HostModel {

// The element is looked up first, so kept parts count only while the guid still names a morph. The
// pointer stays valid when other morphs are added, because an unordered_map does not move its
// elements; a reset ends it.
const MorphParts* FindMorphParts(const API_Guid& guid)
{
    const StoredElement* stored = FindElement(guid);
    if (stored == nullptr || stored->element.header.typeID != API_MorphID) return nullptr;
    const auto it = Bodies().morphs.find(guid);
    return it == Bodies().morphs.end() ? nullptr : &it->second;
}

GSErrCode CheckMorphMemo(const API_ElementMemo* memo)
{
    // Only the body is required; KeepMorphParts works out a missing material table from the
    // polygons.
    return memo == nullptr || memo->morphBody == nullptr ? APIERR_BADPARS : NoError;
}

// The memo must have passed CheckMorphMemo, as its body is read without a test. Everything is
// copied, so the memo can be freed afterwards.
void KeepMorphParts(const API_Guid& guid, const API_ElementMemo& memo)
{
    MorphParts parts;
    parts.body = memo.morphBody->body;
    parts.materials = memo.morphMaterialMapTable != nullptr ? memo.morphMaterialMapTable->materials
                                                             : MaterialTable(parts.body);
    Bodies().morphs[guid] = std::move(parts);
    NoteBodyChange();
}

void DisposeMorphParts(API_ElementMemo* memo)
{
    FreeMemoBody(memo->morphBody);
    FreeMemoMaterials(memo->morphMaterialMapTable);
}

// Gives the live list, not a copy. Whoever changes it must call NoteBodyChange, since the
// generation does not move by itself.
std::vector<HostSolidLink>& Links() { return Bodies().links; }

UInt64 BodyGeneration() { return Bodies().generation; }

void NoteBodyChange() { ++Bodies().generation; }

}  // namespace HostModel

// The output is cleared before the fault is asked for, so a failed call leaves null there and not
// an old pointer.
GSErrCode ACAPI_Body_Create(API_BodyBuild** body)
{
    if (body == nullptr) return APIERR_BADPARS;
    *body = nullptr;
    if (const GSErrCode fault = HostFaults::Take(HostOp::BodyCreate)) return fault;
    *body = new API_BodyBuild();
    ++Bodies().openBodies;
    return NoError;
}

GSErrCode ACAPI_Body_AddVertex(API_BodyBuild* body, const API_Coord3D& coord, UInt32& index)
{
    if (body == nullptr || !Finite(coord.x) || !Finite(coord.y) || !Finite(coord.z)) return APIERR_BADPARS;
    body->body.vertices.push_back(coord);
    // The size after the push is the new vertex's number, so the first one is 1. On an error index
    // is left untouched.
    index = static_cast<UInt32>(body->body.vertices.size());
    return NoError;
}

GSErrCode ACAPI_Body_AddEdge(API_BodyBuild* body, UInt32 vertex1, UInt32 vertex2, Int32& index)
{
    if (body == nullptr) return APIERR_BADPARS;
    const std::size_t count = body->body.vertices.size();
    // The vertices must already be in the body. 0 is refused because numbers count from 1.
    if (vertex1 < 1 || vertex1 > count || vertex2 < 1 || vertex2 > count) return APIERR_BADINDEX;
    if (vertex1 == vertex2) return APIERR_BADPARS;
    body->body.edges.push_back(HostBodyEdge{vertex1, vertex2});
    index = static_cast<Int32>(body->body.edges.size());
    return NoError;
}

GSErrCode ACAPI_Body_AddPolyNormal(API_BodyBuild* body, const API_Vector3D& normal, Int32& index)
{
    if (body == nullptr || !Finite(normal.x) || !Finite(normal.y) || !Finite(normal.z)) return APIERR_BADPARS;
    // A zero vector has no direction. Other lengths are kept as given, without normalizing.
    if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 0.0) return APIERR_BADPARS;
    body->body.normals.push_back(normal);
    index = static_cast<Int32>(body->body.normals.size());
    return NoError;
}

GSErrCode ACAPI_Body_AddPolygon(API_BodyBuild* body, const GS::Array<Int32>& edges, Int32 polyNormal,
                                const API_OverriddenAttribute& material, UInt32& index)
{
    if (body == nullptr) return APIERR_BADPARS;
    const auto edgeCount = static_cast<std::int64_t>(body->body.edges.size());
    if (polyNormal < 1 || polyNormal > static_cast<Int32>(body->body.normals.size())) return APIERR_BADINDEX;
    HostBodyPolygon polygon;
    for (const Int32 edge : edges) {
        // Widened to 64 bits because the absolute value of the smallest Int32 does not fit in 32.
        // A 0 passes and is kept as the separator between contours; whether the edges join is
        // checked only by ACAPI_Body_Finish.
        if (std::abs(static_cast<std::int64_t>(edge)) > edgeCount) return APIERR_BADINDEX;
        polygon.edges.push_back(edge);
    }
    polygon.normal = polyNormal;
    polygon.material = material;
    body->body.polygons.push_back(std::move(polygon));
    index = static_cast<UInt32>(body->body.polygons.size());
    return NoError;
}

GSErrCode ACAPI_Body_Finish(API_BodyBuild* body, API_MorphBody** memoBody, API_MorphMaterials** materialTable)
{
    if (body == nullptr || memoBody == nullptr || materialTable == nullptr) return APIERR_BADPARS;
    if (body->body.polygons.empty()) return APIERR_IRREGULARPOLY;
    for (const HostBodyPolygon& polygon : body->body.polygons) {
        if (!IsWellFormed(body->body, polygon)) return APIERR_IRREGULARPOLY;
    }
    // Freed only after every check has passed, so a refused body leaves the caller's earlier
    // results alone. Both pointers must therefore be null or come from an earlier finish.
    FreeMemoBody(*memoBody);
    FreeMemoMaterials(*materialTable);
    *memoBody = new API_MorphBody{body->body};
    *materialTable = new API_MorphMaterials{MaterialTable(body->body)};
    // Body and table count separately, because each is freed by its own function. They are copies,
    // so the builder still has to be disposed.
    Bodies().handedOut += 2;
    return NoError;
}

GSErrCode ACAPI_Body_Dispose(API_BodyBuild** body)
{
    if (body == nullptr) return APIERR_BADPARS;
    // Disposing again does nothing, since the first call clears the pointer and the open count
    // drops only for a real builder.
    if (*body != nullptr) {
        delete *body;
        *body = nullptr;
        --Bodies().openBodies;
    }
    return NoError;
}

namespace HostBodies {

std::optional<HostBody> MorphBody(const API_Guid& morph)
{
    const HostModel::MorphParts* parts = HostModel::FindMorphParts(morph);
    return parts == nullptr ? std::nullopt : std::optional<HostBody>(parts->body);
}

std::vector<API_OverriddenAttribute> MorphMaterials(const API_Guid& morph)
{
    const HostModel::MorphParts* parts = HostModel::FindMorphParts(morph);
    return parts == nullptr ? std::vector<API_OverriddenAttribute>() : parts->materials;
}

API_Guid AddMorph(const HostBody& body, short layer, short floor, const double (&tranmat)[12])
{
    API_Element element = HostModel::Host().defaults[API_MorphID];
    element.header.typeID = API_MorphID;
    element.header.layer = layer;
    element.header.floorInd = floor;
    std::copy(std::begin(tranmat), std::end(tranmat), element.morph.tranmat);
    // The parts can be stored only after this, as they are filed under the guid that Add returns.
    const API_Guid guid = HostElements::Add(element);
    HostModel::MorphParts parts;
    parts.body = body;
    parts.materials = MaterialTable(body);
    Bodies().morphs[guid] = std::move(parts);
    HostModel::NoteBodyChange();
    return guid;
}

std::vector<HostSolidLink> SolidLinks() { return Bodies().links; }

int OpenBodies() { return Bodies().openBodies; }

int HandedOutBodyParts() { return Bodies().handedOut; }

}  // namespace HostBodies
