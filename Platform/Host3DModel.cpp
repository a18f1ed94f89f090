// The 3-D model of the current database: the shapes of morphs and slabs with their solid operations done,
// numbered into bodies, polygons, polygon edges, edges and vertices, and read component by component.
#include "Host3DModel.hpp"

#include "HostElementMemo.hpp"
#include "HostFaults.hpp"
#include "HostRequests.hpp"
#include "HostSolidCut.hpp"
#include "PlatformState.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace HostModel {

namespace {

// A slab's contours from its memo, the first counter-clockwise and the holes clockwise, without the closing
// repetition (arcs are drawn straight).
std::vector<std::vector<API_Coord>> SlabContours(const MemoData& memo)
{
    std::vector<std::vector<API_Coord>> contours;
    for (std::size_t k = 1; k < memo.pends.size(); ++k) {
        std::vector<API_Coord> contour;
        // pends holds the index of each contour's last coordinate, the closing one. With pends {0,
        // 5, 9} the first contour takes coords 1 to 4 and the second coords 6 to 8.
        for (Int32 i = memo.pends[k - 1] + 1; i < memo.pends[k]; ++i) contour.push_back(memo.coords[static_cast<std::size_t>(i)]);
        double area = 0.0;
        // Sums twice the signed area, positive for counter-clockwise. j trails i and starts at the
        // last point, so the closing edge is counted too. For an empty contour j wraps around, but
        // the loop does not run.
        for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
            area += contour[j].x * contour[i].y - contour[i].x * contour[j].y;
        }
        if ((k == 1) != (area > 0.0)) std::reverse(contour.begin(), contour.end());
        if (contour.size() >= 3) contours.push_back(std::move(contour));
    }
    return contours;
}

// A prism of the contours from bottom to top (relative to the story): top, bottom and one side per edge.
HostBody Prism(const std::vector<std::vector<API_Coord>>& contours, double bottom, double top)
{
    // Each contour point gives two neighbouring vertices, the top one at an even offset from the
    // contour's first vertex and the bottom one right after it. The index arithmetic below depends
    // on this pairing.
    LoopBody loops;
    LoopPolygon topFace;
    LoopPolygon bottomFace;
    std::vector<LoopPolygon> sides;
    for (const std::vector<API_Coord>& contour : contours) {
        const auto first = static_cast<UInt32>(loops.vertices.size());
        const auto n = static_cast<UInt32>(contour.size());
        for (const API_Coord& p : contour) {
            loops.vertices.push_back(API_Coord3D{p.x, p.y, top});
            loops.vertices.push_back(API_Coord3D{p.x, p.y, bottom});
        }
        std::vector<UInt32> upper;
        std::vector<UInt32> lower;
        for (UInt32 i = 0; i < n; ++i) {
            const UInt32 j = (i + 1) % n;
            upper.push_back(first + 2 * i);
            // The bottom runs the other way round so that it faces down. For four points from
            // vertex 0 the upper contour is 0, 2, 4, 6 and the lower one 7, 5, 3, 1.
            lower.push_back(first + 2 * (n - 1 - i) + 1);
            LoopPolygon side;
            // Bottom i, bottom j, top j, top i: the first side of that example is 1, 3, 2, 0. With
            // the outer contour counter-clockwise and holes clockwise, this order turns the sides
            // away from the solid.
            side.contours.push_back({first + 2 * i + 1, first + 2 * j + 1, first + 2 * j, first + 2 * i});
            sides.push_back(std::move(side));
        }
        // Holes become further contours of the same two faces, not faces of their own.
        topFace.contours.push_back(std::move(upper));
        bottomFace.contours.push_back(std::move(lower));
    }
    loops.polygons.push_back(std::move(topFace));
    loops.polygons.push_back(std::move(bottomFace));
    loops.polygons.insert(loops.polygons.end(), sides.begin(), sides.end());
    return ToHostBody(loops);
}

// The element's shape before any solid link is applied. A morph without parts, or a slab without a
// usable contour or thickness, gives no bodies but also no error; types other than morph and slab
// give APIERR_NO3D.
Shape OwnShape(const StoredElement& stored)
{
    Shape shape;
    const API_Element& element = stored.element;
    switch (element.header.typeID) {
    case API_MorphID:
        if (const MorphParts* parts = FindMorphParts(element.header.guid)) {
            ShapeBody body;
            std::copy(std::begin(element.morph.tranmat), std::end(element.morph.tranmat), body.tranmat.begin());
            body.body = parts->body;
            shape.bodies.push_back(std::move(body));
        }
        break;
    case API_SlabID: {
        const std::vector<std::vector<API_Coord>> contours = SlabContours(OtherParts(stored));
        // Written as a negated comparison so that a NaN thickness is refused along with zero and
        // negative ones.
        if (contours.empty() || !(element.slab.thickness > 0.0)) break;
        ShapeBody body;
        // Element 11 is the z shift of the matrix. The prism itself stays relative to the story,
        // reaching down from the slab's level by its thickness: level 0 and thickness 0.3 span
        // -0.3 to 0.
        body.tranmat[11] = StoryLevel(element.header.floorInd);
        body.body = Prism(contours, element.slab.level - element.slab.thickness, element.slab.level);
        shape.bodies.push_back(std::move(body));
        break;
    }
    default:
        shape.error = APIERR_NO3D;
        break;
    }
    return shape;
}

// The model, numbered from 1 throughout, made again when the plan, a kept body, a solid link or a story has
// changed since it was made.
struct Model {
    // The element's range of body numbers, both ends included. The defaults 1 and 0 form an empty
    // range, so a loop from first to last does not run.
    struct Entry {
        GSErrCode error = NoError;
        Int32 firstBody = 1;
        Int32 lastBody = 0;
    };

    // These fields down to storyLevels record the state the model was made from; CurrentModel
    // compares them to decide whether it still holds.
    std::size_t database = 0;
    std::size_t elementCount = 0;
    std::size_t changeCount = 0;
    // Starts at the largest value, so an empty model would pass as current only if the body
    // generation had reached that number.
    UInt64 generation = std::numeric_limits<UInt64>::max();
    std::vector<double> storyLevels;

    std::unordered_map<API_Guid, Entry> elements;
    std::vector<API_3DBodyType> bodies;
    std::vector<API_3DPolygonType> polygons;
    // Signed edge numbers of the polygons one after another; each polygon record holds its first
    // and last position here.
    std::vector<Int32> polyEdges;
    std::vector<API_3DEdgeType> edges;
    std::vector<API_3DVertexType> vertices;
};

Model& CachedModel()
{
    static Model model;
    return model;
}

void ResetModel() { CachedModel() = Model(); }
// Registers the reset during static initialisation. The model is a local static of CachedModel, so
// it does not depend on the order in which globals are set up.
const PlatformResetRegistration resetModel(&ResetModel);

std::vector<double> StoryLevels()
{
    std::vector<double> levels;
    for (const Story& story : Host().stories) levels.push_back(story.level);
    return levels;
}

// The stored levels are plain copies of the stories' values, so exact comparison is right here and
// needs no tolerance.
bool SameStoryLevels(const std::vector<double>& levels)
{
    const std::vector<Story>& stories = Host().stories;
    if (levels.size() != stories.size()) return false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] != stories[i].level) return false;
    }
    return true;
}

// Appends one body and shifts its own numbering, which starts at 1, to that of the whole model. If
// the model already has 8 vertices, a body with 4 gets 9 to 12 and its edge 1-2 becomes 9-10.
void AddBody(Model& model, const API_Guid& guid, const ShapeBody& shape)
{
    const HostBody& body = shape.body;
    // The bases must be read before anything is appended, since the ranges and the shifted numbers
    // are counted from them.
    const auto vertexBase = static_cast<Int32>(model.vertices.size());
    const auto edgeBase = static_cast<Int32>(model.edges.size());
    API_3DBodyType record = {};
    record.firstVertex = vertexBase + 1;
    record.lastVertex = vertexBase + static_cast<Int32>(body.vertices.size());
    record.firstEdge = edgeBase + 1;
    record.lastEdge = edgeBase + static_cast<Int32>(body.edges.size());
    record.firstPolygon = static_cast<Int32>(model.polygons.size()) + 1;
    record.lastPolygon = static_cast<Int32>(model.polygons.size() + body.polygons.size());
    std::copy(shape.tranmat.begin(), shape.tranmat.end(), record.tranmat);
    record.elemGuid = guid;
    model.bodies.push_back(record);
    // Vertices stay in the body's own coordinates. The matrix travels in the body record, and
    // whoever needs placed points has to apply it, as CalcBounds does.
    for (const API_Coord3D& p : body.vertices) model.vertices.push_back(API_3DVertexType{p.x, p.y, p.z});
    for (const HostBodyEdge& e : body.edges) {
        model.edges.push_back(API_3DEdgeType{static_cast<Int32>(e.vertex1) + vertexBase, static_cast<Int32>(e.vertex2) + vertexBase});
    }
    for (const HostBodyPolygon& polygon : body.polygons) {
        API_3DPolygonType made = {};
        made.firstPolyEdge = static_cast<Int32>(model.polyEdges.size()) + 1;
        // The shift keeps the sign, and 0 passes through unchanged: with an edgeBase of 12, the
        // entries 3, -3 and 0 become 15, -15 and 0.
        for (const Int32 edge : polygon.edges) model.polyEdges.push_back(edge == 0 ? 0 : edge > 0 ? edge + edgeBase : edge - edgeBase);
        made.lastPolyEdge = static_cast<Int32>(model.polyEdges.size());
        made.material = polygon.material;
        model.polygons.push_back(made);
    }
}

// Returns the cached model while its recorded state matches, otherwise builds it anew as a whole.
// A rebuild replaces the contents of the same object, so pointers into its vectors and map must
// not be kept across calls.
const Model& CurrentModel()
{
    Model& model = CachedModel();
    const State& host = Host();
    const Database& db = CurrentDb();
    if (model.database == host.currentDb && model.elementCount == db.elements.size() &&
        model.changeCount == host.changes.size() && model.generation == BodyGeneration() &&
        SameStoryLevels(model.storyLevels)) {
        return model;
    }
    model = Model();
    model.database = host.currentDb;
    model.elementCount = db.elements.size();
    model.changeCount = host.changes.size();
    model.generation = BodyGeneration();
    model.storyLevels = StoryLevels();
    for (const StoredElement& stored : db.elements) {
        if (stored.deleted) continue;
        const Shape shape = ShapeOf(stored, Links());
        Model::Entry entry;
        entry.error = shape.error;
        // An element with an error or without bodies gets a last body one below its first, such as
        // 5 and 4, and still has an entry that carries its error.
        entry.firstBody = static_cast<Int32>(model.bodies.size()) + 1;
        if (shape.error == NoError) {
            for (const ShapeBody& body : shape.bodies) AddBody(model, stored.element.header.guid, body);
        }
        entry.lastBody = static_cast<Int32>(model.bodies.size());
        model.elements[stored.element.header.guid] = entry;
    }
    return model;
}

// The element's entry in the model, or the error that stands for it.
GSErrCode ModelEntry(const API_Guid& guid, const Model** model, const Model::Entry** entry)
{
    StoredElement* stored = nullptr;
    // A guid that FindLiveElement refuses returns here, ahead of the at() lookup, which throws for
    // a key the map does not hold.
    if (const GSErrCode err = FindLiveElement(guid, &stored)) return err;
    *model = &CurrentModel();
    *entry = &(*model)->elements.at(guid);
    return (*entry)->error;
}

// Turns a component number counted from 1 into a pointer, or null when out of range. Zero and
// negative numbers are ruled out before the cast to an unsigned type.
template <class T>
const T* At(const std::vector<T>& items, Int32 index)
{
    return index >= 1 && static_cast<std::size_t>(index) <= items.size() ? &items[static_cast<std::size_t>(index - 1)] : nullptr;
}

// The box of an object: the stand-in runs no library-part scripts, so an object's extent is the rectangle of its
// nominal size (A × B from its position, turned by its angle) at its level above its story.
API_Box3D ObjectBox(const API_Element& element)
{
    const API_ObjectType& o = element.object;
    const double c = std::cos(o.angle);
    const double s = std::sin(o.angle);
    const double z = StoryLevel(o.head.floorInd) + o.level;
    // Starts as the single corner at the object's position and is widened by the other three. zMin
    // and zMax stay equal, so the box is flat.
    API_Box3D box{o.pos.x, o.pos.y, z, o.pos.x, o.pos.y, z};
    // Corners as offsets along the object's own axes. With sizes 2 and 1, a quarter turn and
    // position (0,0) they land at (0,2), (-1,2) and (-1,0), so x spans -1 to 0 and y spans 0 to 2.
    for (const auto& [u, v] : {std::pair{o.xRatio, 0.0}, std::pair{o.xRatio, o.yRatio}, std::pair{0.0, o.yRatio}}) {
        const double x = o.pos.x + u * c - v * s;
        const double y = o.pos.y + u * s + v * c;
        box.xMin = std::min(box.xMin, x);
        box.yMin = std::min(box.yMin, y);
        box.xMax = std::max(box.xMax, x);
        box.yMax = std::max(box.yMax, y);
    }
    return box;
}

// Handler that reads an element head from par1 and writes a box to par2. Objects get their box
// from their nominal size, other elements from the placed vertices of their bodies in the model.
GSErrCode CalcBounds(void* par1, void* par2, void*, void*)
{
    auto* head = static_cast<API_Elem_Head*>(par1);
    auto* box = static_cast<API_Box3D*>(par2);
    if (head == nullptr || box == nullptr) return APIERR_BADPARS;
    // Objects must be answered before the model is asked, because OwnShape gives them APIERR_NO3D.
    if (const StoredElement* object = FindElement(head->guid); object != nullptr && !object->deleted &&
                                                               object->element.header.typeID == API_ObjectID) {
        *box = ObjectBox(object->element);
        return NoError;
    }
    const Model* model = nullptr;
    const Model::Entry* entry = nullptr;
    if (const GSErrCode err = ModelEntry(head->guid, &model, &entry)) return err;
    constexpr double big = std::numeric_limits<double>::max();
    // The inverted start values make the first vertex set all six bounds.
    API_Box3D bounds{big, big, big, -big, -big, -big};
    bool any = false;
    for (Int32 b = entry->firstBody; b <= entry->lastBody; ++b) {
        const API_3DBodyType& body = model->bodies[static_cast<std::size_t>(b - 1)];
        const double* m = body.tranmat;
        for (Int32 v = body.firstVertex; v <= body.lastVertex; ++v) {
            const API_3DVertexType& p = model->vertices[static_cast<std::size_t>(v - 1)];
            // The matrix is stored in rows of four, with the shifts at 3, 7 and 11.
            const double x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
            const double y = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7];
            const double z = m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11];
            bounds = API_Box3D{std::min(bounds.xMin, x), std::min(bounds.yMin, y), std::min(bounds.zMin, z),
                               std::max(bounds.xMax, x), std::max(bounds.yMax, y), std::max(bounds.zMax, z)};
            any = true;
        }
    }
    // Reached without a vertex when the entry has no error but an empty body range, as for a morph
    // without parts. The caller's box is then left as it was.
    if (!any) return APIERR_NO3D;
    *box = bounds;
    return NoError;
}

// Handler that reads a guid from par1 and writes a double to par2. The output is written only
// after the element is found and its type checked.
GSErrCode CurtainWallBase(void* par1, void* par2, void*, void*)
{
    const auto* guid = static_cast<const API_Guid*>(par1);
    auto* base = static_cast<double*>(par2);
    if (guid == nullptr || base == nullptr) return APIERR_BADPARS;
    StoredElement* stored = nullptr;
    if (const GSErrCode err = FindLiveElement(*guid, &stored)) return err;
    if (stored->element.header.typeID != API_CurtainWallID) return APIERR_BADELEMENTTYPE;
    *base = stored->element.curtainWall.base;
    return NoError;
}

}  // namespace

// Matches the story's index, not its position in the list. A story number that is not listed
// counts as level 0.
double StoryLevel(short story)
{
    for (const Story& s : Host().stories) {
        if (s.index == story) return s.level;
    }
    return 0.0;
}

// Links are applied in list order, each cutting the result of the ones before it, until one fails.
Shape ShapeOf(const StoredElement& element, const std::vector<HostSolidLink>& links)
{
    Shape shape = OwnShape(element);
    for (const HostSolidLink& link : links) {
        if (shape.error != NoError) break;
        if (link.target != element.element.header.guid) continue;
        StoredElement* operatorElement = nullptr;
        // A link whose operator is not found is passed over, and the target stays uncut by it.
        if (FindLiveElement(link.operatorGuid, &operatorElement) != NoError) continue;
        shape.error = Subtract(shape, *operatorElement);
    }
    // After an error no half-cut bodies are handed on.
    if (shape.error != NoError) shape.bodies.clear();
    return shape;
}

// Connects the two handlers above to their request ids. The parameters arrive as void pointers, so
// callers must pass the types the handlers cast to.
void RegisterBodyRequests()
{
    HostRequests::Register(HostRequestFamily::Database, APIDb_CalcBoundsID, CalcBounds);
    HostRequests::Register(HostRequestFamily::Goodies, APIAny_GetCWBaseID, CurtainWallBase);
}

}  // namespace HostModel

using namespace HostModel;

// Gives the element's range of body numbers for use with ACAPI_3D_GetComponent. NoError can come
// with an empty range, and on an error info3D is not written.
GSErrCode ACAPI_Element_Get3DInfo(const API_Elem_Head& elemHead, API_ElemInfo3D* info3D)
{
    if (info3D == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::Model3D)) return fault;
    const Model* model = nullptr;
    const Model::Entry* entry = nullptr;
    if (const GSErrCode err = ModelEntry(elemHead.guid, &model, &entry)) return err;
    info3D->firstBody = entry->firstBody;
    info3D->lastBody = entry->lastBody;
    return NoError;
}

// The caller sets the type and the index, counted from 1, in the header; the record is copied into
// the member for that type. An index out of range gives APIERR_BADINDEX, an unhandled type
// APIERR_BADPARS.
GSErrCode ACAPI_3D_GetComponent(API_Component3D* component)
{
    if (component == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::Model3D)) return fault;
    const Model& model = CurrentModel();
    const Int32 index = component->header.index;
    switch (component->header.typeID) {
    case API_3DBodyID:
        if (const auto* body = At(model.bodies, index)) {
            component->body = *body;
            return NoError;
        }
        return APIERR_BADINDEX;
    case API_3DPolygonID:
        if (const auto* polygon = At(model.polygons, index)) {
            component->polygon = *polygon;
            return NoError;
        }
        return APIERR_BADINDEX;
    case API_3DPolyEdgeID:
        // A stored edge number may be 0 or negative. At returns a pointer, so such a value is not
        // mistaken for a missing component.
        if (const auto* edge = At(model.polyEdges, index)) {
            component->polyEdge.edge = *edge;
            return NoError;
        }
        return APIERR_BADINDEX;
    case API_3DEdgeID:
        if (const auto* edge = At(model.edges, index)) {
            component->edge = *edge;
            return NoError;
        }
        return APIERR_BADINDEX;
    case API_3DVertexID:
        if (const auto* vertex = At(model.vertices, index)) {
            component->vertex = *vertex;
            return NoError;
        }
        return APIERR_BADINDEX;
    default:
        return APIERR_BADPARS;
    }
}

namespace HostBodies {

// The check works on the loop form, so the body is converted first, with its matrix.
bool IsClosed(const HostBody& body, const double (&tranmat)[12]) { return HostModel::IsClosed(ToLoopBody(body, tranmat)); }

}  // namespace HostBodies
