/*
 * Builds a boundary model out of blocks or polygons and turns it back into them. Each ToBrep
 * clears the model, feeds the outlines through AddLoop and AddEdge, where coinciding points and
 * edges become shared, and lets FormBlocks gather the face groups into bodies. A face is a list of
 * signed edge references counted from 1: 3 is the edge at index 2 run forwards, -3 the same edge
 * run backwards. The lookup tables mirror the vertex and edge lists by index and are needed just
 * while building. ToKivBlock and ToKivArea walk bodies, groups and faces back to points.
 */
#include "CKivBrep.h"

#include "KivTolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The coincidence cell of a coordinate: points that coincide (closer than the tolerance) lie in the same or
// neighbouring cells. Coordinates far out or not numbers share the outermost cells.
std::int64_t CellIndex(double v)
{
    // Rounding down, not towards zero, keeps cells evenly wide around the origin: -0.5 cells falls
    // in cell -1, not 0.
    const double cell = std::floor(v / KIV_EPS_COINCIDE);
    constexpr double limit = 1e15;
    // The bounds keep the cast within the integer's range. A value that is not a number fails both
    // this test and the next, and so gets the lower outermost cell.
    if (cell < limit && cell > -limit) return static_cast<std::int64_t>(cell);
    return cell >= limit ? 1000000000000000LL : -1000000000000000LL;
}

// Different cells may share a key. That does no harm, since Lookup::Vertex compares the points
// themselves; it costs some extra comparisons.
std::uint64_t CellKey(std::int64_t x, std::int64_t y, std::int64_t z)
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

// The sign is ignored: a face shares an edge whichever way it runs along it.
bool CBrepFace::IsEdge(int reference) const
{
    return std::any_of(begin(), end(), [reference](int r) { return r == reference || r == -reference; });
}

bool CBrepFace::IsEdge(const CBrepFace& other) const
{
    return std::any_of(other.begin(), other.end(), [this](int r) { return IsEdge(r); });
}

bool CBrepFaceArray2::IsEdge(const CBrepFaceArray2& other) const
{
    for (const CBrepFace& face : *this) {
        for (const CBrepFace& otherFace : other) {
            if (face.IsEdge(otherFace)) {
                return true;
            }
        }
    }
    return false;
}

// The first face speaks for the whole group; further faces are not looked at.
CKivVector3D CBrepFaceArray2::GetVector(const CKivBrep& brep) const
{
    CKivAreaCoord3D polygon;
    if (!empty()) {
        for (int reference : front()) {
            polygon.push_back(brep.StartPoint(reference));
        }
    }
    polygon.CalcPlaneEquation();
    return polygon.GetVector();
}

int CBrepVertexArray::Add(const CKivCoord3D& p)
{
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i] == p) {
            return static_cast<int>(i);
        }
    }
    push_back(p);
    return static_cast<int>(size()) - 1;
}

// The first use fixes the edge's direction. If 0 -> 1 is added first and returns 1, a later 1 -> 0
// returns -1 and adds its group to the same edge.
int CBrepEdgeArray::Add(int from, int to, int faceGroup)
{
    for (std::size_t k = 0; k < size(); ++k) {
        CBrepEdge& edge = (*this)[k];
        if (edge.from == from && edge.to == to) {
            edge.faces.push_back(faceGroup);
            return static_cast<int>(k) + 1;
        }
        if (edge.from == to && edge.to == from) {
            edge.faces.push_back(faceGroup);
            return -(static_cast<int>(k) + 1);
        }
    }
    emplace_back(from, to, faceGroup);
    return static_cast<int>(size());
}

// The group joins the first body that fits and the search ends there. A group touching two bodies
// goes to the earlier one, and the two are not merged.
void CBrepBlockArray::Add(const CBrepFaceArrayArray& groups, int g)
{
    const CBrepFaceArray2& group = groups[static_cast<std::size_t>(g)];
    for (CBrepBlock& block : *this) {
        for (int member : block) {
            if (groups[static_cast<std::size_t>(member)].IsEdge(group)) {
                block.push_back(g);
                return;
            }
        }
    }
    CBrepBlock block;
    block.push_back(g);
    push_back(std::move(block));
}

// Gives the index a scan of the whole list would give, but looks at 27 cells. Points reach the
// tables through this method alone, so a vertex pushed onto the list elsewhere would not be found.
int CKivBrep::Lookup::Vertex(CBrepVertexArray& list, const CKivCoord3D& p)
{
    const std::int64_t cx = CellIndex(p.x);
    const std::int64_t cy = CellIndex(p.y);
    const std::int64_t cz = CellIndex(p.z);
    int found = -1;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
                const auto it = cells.find(CellKey(cx + dx, cy + dy, cz + dz));
                if (it == cells.end()) continue;
                for (const int i : it->second) {
                    // Several stored points can match within the tolerance; taking the lowest
                    // index makes the result independent of the order in which cells are visited.
                    if ((found < 0 || i < found) && list[static_cast<std::size_t>(i)] == p) found = i;
                }
            }
        }
    }
    if (found >= 0) return found;
    list.push_back(p);
    const int index = static_cast<int>(list.size()) - 1;
    // Filing the point under its own cell is enough, as every search also covers the neighbouring
    // cells.
    cells[CellKey(cx, cy, cz)].push_back(index);
    return index;
}

int CKivBrep::Lookup::Edge(CBrepEdgeArray& list, int from, int to, int faceGroup)
{
    // The smaller index goes into the upper half, so 2 -> 5 and 5 -> 2 share one key.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::min(from, to))) << 32) |
                              static_cast<std::uint32_t>(std::max(from, to));
    const auto it = edges.find(key);
    if (it == edges.end()) {
        list.emplace_back(from, to, faceGroup);
        const int k = static_cast<int>(list.size()) - 1;
        edges.emplace(key, k);
        return k + 1;
    }
    CBrepEdge& edge = list[static_cast<std::size_t>(it->second)];
    edge.faces.push_back(faceGroup);
    // Adding 1 before the sign is applied keeps the edge at index 0 distinguishable in both
    // directions. For an edge 2 -> 5 at index 3 the result is 4 when run as stored and -4 when
    // reversed.
    return edge.from == from && edge.to == to ? it->second + 1 : -(it->second + 1);
}

void CKivBrep::Clear()
{
    blocks.clear();
    vertices.clear();
    edges.clear();
    faces.clear();
    // The tables hold indices into the lists just emptied and would otherwise point at vertices
    // that are gone.
    m_lookup = Lookup();
}

// The reference must not be 0 and must belong to an existing edge. A backward reference starts at
// the edge's end.
const CKivCoord3D& CKivBrep::StartPoint(int reference) const
{
    const CBrepEdge& edge = edges[static_cast<std::size_t>(std::abs(reference) - 1)];
    return vertices[static_cast<std::size_t>(reference > 0 ? edge.from : edge.to)];
}

void CKivBrep::AddEdge(CBrepFace& face, const CKivCoord3D& a, const CKivCoord3D& b, int group)
{
    const int from = m_lookup.Vertex(vertices, a);
    const int to = m_lookup.Vertex(vertices, b);
    face.Add(m_lookup.Edge(edges, from, to, group));
}

// The closing edge comes first: the loop A, B, C yields C -> A, A -> B, B -> C. Points read back
// from the face therefore start with C.
CBrepFace CKivBrep::AddLoop(const std::vector<CKivCoord3D>& loop, int group)
{
    CBrepFace face;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        AddEdge(face, loop[i == 0 ? loop.size() - 1 : i - 1], loop[i], group);
    }
    return face;
}

// With groups 0 and 1 apart and group 2 touching both, the bodies become 0, 2 and 1.
void CKivBrep::FormBlocks()
{
    // As CBrepBlockArray::Add for every group in order: a group joins the first body holding a group that
    // shares an edge with it. Kept per edge: the first body holding a group that uses it.
    blocks.clear();
    std::unordered_map<int, std::size_t> firstBody;
    for (std::size_t g = 0; g < faces.size(); ++g) {
        // The number of bodies serves as "none found"; any body met through an edge is smaller and
        // wins the minimum.
        std::size_t body = blocks.size();
        for (const CBrepFace& face : faces[g]) {
            for (const int reference : face) {
                const auto it = firstBody.find(std::abs(reference));
                if (it != firstBody.end()) body = std::min(body, it->second);
            }
        }
        if (body == blocks.size()) blocks.emplace_back();
        blocks[body].push_back(static_cast<int>(g));
        for (const CBrepFace& face : faces[g]) {
            for (const int reference : face) {
                const auto [it, added] = firstBody.emplace(std::abs(reference), body);
                // An edge first seen in body 1 and now used by a group of body 0 must lead to 0,
                // or later groups on it would join the wrong body.
                if (!added) it->second = std::min(it->second, body);
            }
        }
    }
}

void CKivBrep::ToBrep(CKivBlockCubeArray& list)
{
    Clear();
    for (const CKivBlockCube& block : list) {
        std::vector<CKivCoord3D> loop;
        loop.reserve(block.Coords().size());
        for (const CKivBlockCoord& v : block.Coords()) {
            loop.emplace_back(v.X(), v.Y(), v.ZH());
        }
        CBrepFaceArray2 group;
        group.attribute = block.GetWork();
        // The group is not yet in the list, so the current size is the index it is about to get.
        group.push_back(AddLoop(loop, static_cast<int>(faces.size())));
        faces.push_back(std::move(group));
    }
    FormBlocks();
    m_lookup = Lookup();
}

void CKivBrep::ToBrep(const std::vector<CKivAreaCoord3D>& polygons, bool solid)
{
    Clear();
    for (const CKivAreaCoord3D& polygon : polygons) {
        CBrepFaceArray2 group;
        group.attribute = polygon.attribute;
        group.push_back(AddLoop(std::vector<CKivCoord3D>(polygon.begin(), polygon.end()), static_cast<int>(faces.size())));
        faces.push_back(std::move(group));
    }
    FormBlocks();
    if (solid) {
        // Runs before the lookup is reset, because walls and bottoms must find the outline's
        // vertices and edges to share them.
        CloseSolids(polygons);
    }
    m_lookup = Lookup();
}

void CKivBrep::ToBrep(const std::vector<std::vector<CKivAreaCoord3D>>& groups)
{
    Clear();
    for (const std::vector<CKivAreaCoord3D>& polygons : groups) {
        CBrepFaceArray2 group;
        // All polygons of one inner list carry the same group number, so they land in the same
        // body even without a common edge.
        const int index = static_cast<int>(faces.size());
        for (const CKivAreaCoord3D& polygon : polygons) {
            group.push_back(AddLoop(std::vector<CKivCoord3D>(polygon.begin(), polygon.end()), index));
        }
        faces.push_back(std::move(group));
    }
    FormBlocks();
    m_lookup = Lookup();
}

void CKivBrep::CloseSolids(const std::vector<CKivAreaCoord3D>& polygons)
{
    // The walls append edges of their own; the count taken beforehand keeps the loop to the
    // outline.
    const std::size_t outlineEdges = edges.size();
    for (std::size_t k = 0; k < outlineEdges; ++k) {
        // An edge used by two groups lies between neighbouring polygons and needs no wall.
        if (edges[k].faces.size() != 1) {
            continue;
        }
        // Copies are needed, since AddEdge can grow the vertex list and would leave references
        // dangling.
        const CKivCoord3D a = vertices[static_cast<std::size_t>(edges[k].from)];
        const CKivCoord3D b = vertices[static_cast<std::size_t>(edges[k].to)];
        // An edge with neither end above the ground has no height to close.
        if (!(a.z > 0.0) && !(b.z > 0.0)) {
            continue;
        }
        const CKivCoord3D a0(a.x, a.y, 0.0);
        const CKivCoord3D b0(b.x, b.y, 0.0);
        const int group = static_cast<int>(faces.size());
        CBrepFace face;
        // The wall runs a0, b0, b, a. For a = (0, 0, 3) and b = (4, 0, 3) it has four edges. An
        // end already at height 0 drops its upright, which would join a vertex to itself, and
        // leaves a triangle. The step from b to a runs against the outline edge, so the polygon
        // and its wall use it in opposite directions.
        AddEdge(face, a0, b0, group);
        if (!(b0 == b)) {
            AddEdge(face, b0, b, group);
        }
        AddEdge(face, b, a, group);
        if (!(a == a0)) {
            AddEdge(face, a, a0, group);
        }
        CBrepFaceArray2 wall;
        wall.push_back(std::move(face));
        faces.push_back(std::move(wall));
    }
    for (const CKivAreaCoord3D& polygon : polygons) {
        const std::size_t n = polygon.size();
        const int group = static_cast<int>(faces.size());
        // The bottom runs backwards through the outline, opposite to the lower edges of the walls,
        // so that it faces down.
        CBrepFace face;
        for (std::size_t i = 0; i < n; ++i) {
            // Edges 0 -> n-1, n-1 -> n-2, ..., 1 -> 0 at height 0.
            const CKivCoord3D& from = polygon[i == 0 ? 0 : n - i];
            const CKivCoord3D& to = polygon[n - 1 - i];
            AddEdge(face, CKivCoord3D(from.x, from.y, 0.0), CKivCoord3D(to.x, to.y, 0.0), group);
        }
        CBrepFaceArray2 bottom;
        bottom.push_back(std::move(face));
        faces.push_back(std::move(bottom));
    }
    // The bodies are formed anew with the walls and bottoms included. Those were appended, so the
    // polygons' own group numbers still hold.
    FormBlocks();
}

std::vector<CKivCoord3D> CKivBrep::FacePoints(const CBrepFace& face) const
{
    std::vector<CKivCoord3D> points;
    points.reserve(face.size());
    for (int reference : face) {
        // Start points suffice, because each edge of a closed loop ends where the next one starts.
        points.push_back(StartPoint(reference));
    }
    return points;
}

CKivBlockCubeArray CKivBrep::ToKivBlock() const
{
    CKivBlockCubeArray list;
    for (const CBrepBlock& body : blocks) {
        for (int g : body) {
            const CBrepFaceArray2& group = faces[static_cast<std::size_t>(g)];
            CKivBlockCube block;
            if (!group.empty()) {
                // Just the first face of a group becomes a block.
                for (const CKivCoord3D& p : FacePoints(group.front())) {
                    CKivBlockCoord vertex;
                    vertex.point.x = p.x;
                    vertex.point.y = p.y;
                    vertex.point.z = p.z;
                    block.Append(vertex);
                }
            }
            block.SetWork(group.attribute);
            block.GetPlaneEquation(false);
            block.GetPlaneEquation(true);
            // Walls have an upright plane with C = 0 and bottoms face down, so neither becomes a
            // block. The plane must be computed before this test, and a C that is not a number is
            // dropped too.
            if (!(block.PlaneC(false) > 0.0)) {
                continue;
            }
            block.SetMinMax();
            block.SetType();
            list.push_back(block);
        }
    }
    return list;
}

std::vector<std::vector<CKivAreaCoord3D>> CKivBrep::ToKivArea(int block) const
{
    std::vector<std::vector<CKivAreaCoord3D>> result;
    // An index outside the bodies gives an empty result, not an error.
    if (block < 0 || static_cast<std::size_t>(block) >= blocks.size()) {
        return result;
    }
    for (int g : blocks[static_cast<std::size_t>(block)]) {
        const CBrepFaceArray2& group = faces[static_cast<std::size_t>(g)];
        std::vector<CKivAreaCoord3D> polygons;
        for (const CBrepFace& face : group) {
            CKivAreaCoord3D polygon;
            for (const CKivCoord3D& p : FacePoints(face)) {
                polygon.push_back(p);
            }
            // The attribute is kept per group, so each polygon of the group receives the same one.
            polygon.attribute = group.attribute;
            polygon.SetMaxMin();
            polygon.CalcPlaneEquation();
            polygons.push_back(std::move(polygon));
        }
        result.push_back(std::move(polygons));
    }
    return result;
}

// Strings the groups of all bodies together in body order; the result no longer shows where one
// body ends.
std::vector<std::vector<CKivAreaCoord3D>> CKivBrep::ToKivArea() const
{
    std::vector<std::vector<CKivAreaCoord3D>> result;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        std::vector<std::vector<CKivAreaCoord3D>> part = ToKivArea(static_cast<int>(b));
        result.insert(result.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return result;
}
