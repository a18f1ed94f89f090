#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "CKivAreaCoord3D.h"
#include "CKivBlockCubeArray.h"
#include "CKivCoord3D.h"
#include "CKivVector3D.h"

class CKivBrep;

// An edge between two vertices and the face groups whose faces use it, in the order the uses were added.
class CBrepEdge {
public:
    int from = 0;
    int to = 0;
    std::vector<int> faces;

    CBrepEdge() = default;
    CBrepEdge(int start, int end, int faceGroup) : from(start), to(end), faces{faceGroup} {}
};

// A closed loop of signed edge references: +(k + 1) is edge k in its own direction, -(k + 1) edge k run
// backwards.
class CBrepFace : public std::vector<int> {
public:
    void Add(int reference) { push_back(reference); }
    // The loop holds the reference or its negation.
    bool IsEdge(int reference) const;
    // Some reference of the other loop is one of this loop's, either way round.
    bool IsEdge(const CBrepFace& other) const;
};

// A face group: its faces (the first the outer loop) and an attribute.
class CBrepFaceArray2 : public std::vector<CBrepFace> {
public:
    int attribute = 0;

    // A face of this group and a face of the other share an edge.
    bool IsEdge(const CBrepFaceArray2& other) const;
    // The normal of the plane through the start points of the first face.
    CKivVector3D GetVector(const CKivBrep& brep) const;
};

class CBrepFaceArrayArray : public std::vector<CBrepFaceArray2> {};

// The vertices, each stored once.
class CBrepVertexArray : public std::vector<CKivCoord3D> {
public:
    // The index of the first vertex equal to p (within 2.5e-5 on each axis); otherwise p is appended.
    int Add(const CKivCoord3D& p);
};

class CBrepEdgeArray : public std::vector<CBrepEdge> {
public:
    // The reference of the first edge from-to (positive) or to-from (negative), the face group added to its
    // uses; otherwise a new edge and its positive reference.
    int Add(int from, int to, int faceGroup);
};

// One connected body: the indices of its face groups.
class CBrepBlock : public std::vector<int> {};

class CBrepBlockArray : public std::vector<CBrepBlock> {
public:
    // Puts face group g into the first body holding a group that shares an edge with it, or into a new body.
    void Add(const CBrepFaceArrayArray& groups, int g);
};

// A boundary representation of building volumes: shared vertices, edges that know the face groups using them,
// faces as loops of signed edge references, face groups, and bodies made of face groups that touch.
class CKivBrep {
public:
    CBrepBlockArray blocks;
    CBrepVertexArray vertices;
    CBrepEdgeArray edges;
    CBrepFaceArrayArray faces;

    // One face group per block: the loop of its vertices at their top heights, attribute the work number.
    void ToBrep(CKivBlockCubeArray& blocks);
    // One face group per polygon; with `solid` the polygons are closed into solids down to height 0.
    void ToBrep(const std::vector<CKivAreaCoord3D>& polygons, bool solid);
    // One face group per list of polygons, one face per polygon, attribute 0.
    void ToBrep(const std::vector<std::vector<CKivAreaCoord3D>>& groups);
    void Dump() const {}

    // The start vertex of a signed edge reference.
    const CKivCoord3D& StartPoint(int reference) const;

    // Prism blocks of the upward faces, one per face group.
    CKivBlockCubeArray ToKivBlock() const;
    std::vector<std::vector<CKivAreaCoord3D>> ToKivArea(int block) const;
    std::vector<std::vector<CKivAreaCoord3D>> ToKivArea() const;

private:
    // The vertices and edges made so far while a ToBrep builds the representation, hashed: they give the answers
    // of CBrepVertexArray::Add and CBrepEdgeArray::Add (the first equal vertex, the first edge between two
    // vertices) without searching the lists, so that building grows linearly.
    struct Lookup {
        std::unordered_map<std::uint64_t, std::vector<int>> cells;  // vertex indices by their coincidence cell
        std::unordered_map<std::uint64_t, int> edges;               // (lower, higher vertex) -> first edge index
        int Vertex(CBrepVertexArray& vertices, const CKivCoord3D& p);
        int Edge(CBrepEdgeArray& list, int from, int to, int faceGroup);
    };

    void Clear();
    // Adds the loop of points as one face of face group `group`.
    CBrepFace AddLoop(const std::vector<CKivCoord3D>& loop, int group);
    // Adds the edge a -> b for face group `group` to the face.
    void AddEdge(CBrepFace& face, const CKivCoord3D& a, const CKivCoord3D& b, int group);
    void FormBlocks();
    void CloseSolids(const std::vector<CKivAreaCoord3D>& polygons);
    // The start points of a face, in loop order.
    std::vector<CKivCoord3D> FacePoints(const CBrepFace& face) const;

    Lookup m_lookup;  // filled only while a ToBrep runs
};
