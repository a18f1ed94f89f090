#pragma once

#include <vector>

#include "CSphereCoordD2D.h"
#include "CSphereTriangleData.h"

// One candidate of the partner search: a position, the angle at the origin between its direction and the
// reflex vertex's (0 to pi) and its distance from the origin.
struct _DividTriangleWork {
    int index = -1;
    double angle = 0.0;
    double distance = 0.0;
};

// Cuts one projected polygon (its points' plan positions on the sky circle) into triangles. The polygon may be
// non-convex and may touch itself, as where a hole has been joined to its outline by a bridge. Diagonals to a
// vertex at the centre of the sky circle are preferred; a reflex vertex is joined to the vertex whose direction
// from the centre is nearest its own. The work is done on lists of point numbers (index lists); the points are
// never changed.
//
// Use: construct, SetPoints, Do(mode), then GetSize and GetTriangle. The mode is the rounding mode of the
// triangles' dimensions (CSphereTriangleData::GetTriangleData); only its sign matters here.
class CDividTriangle {
public:
    using IndexList = std::vector<int>;

    CDividTriangle() = default;
    CDividTriangle(const CDividTriangle&) = delete;
    CDividTriangle& operator=(const CDividTriangle&) = delete;
    virtual ~CDividTriangle() = default;

    // The polygon's points; they must outlive the object.
    void SetPoints(const CSphereCoordD2DArray* list) { points = list; }

    // Triangulates the whole point list; true on success. Triangles are appended to the list.
    bool Do(int mode);
    int GetSize() const { return static_cast<int>(triangles.size()); }
    CSphereTriangleData* GetTriangle(int i) { return &triangles[static_cast<std::size_t>(i)]; }
    const CSphereTriangleDataArray& GetTriangles() const { return triangles; }

    // Signed area, positive counter-clockwise.
    double CalcArea(const IndexList& idx) const;
    bool Divid(int mode, IndexList& idx, int depth);
    // A fan from the first vertex; consumes the list.
    bool CreateTriangle(int mode, IndexList& idx);
    bool CreateTriangle2(int mode, IndexList& idx);
    // Split along a diagonal to the centre vertex, or of a quadrilateral.
    bool SearchIndex2(IndexList idx, int i, IndexList& left, IndexList& right);
    // The diagonal partner of vertex j (neighbours i and k): its position, -1 when none fits.
    int SearchIndex(IndexList idx, int i, int j, int k, IndexList& left, IndexList& right);
    // Splits along the diagonal a-b and accepts or rejects the halves.
    bool CheckIndex(IndexList idx, int a, int b, IndexList& left, IndexList& right);
    // The position at which the first edge crossed by the diagonal a-b starts, -1 when none.
    int CheckCross(const IndexList& idx, int a, int b) const;
    // Vertex j coincides with the vertex of another position.
    bool CheckPoint2(const IndexList& idx, int j) const;
    int CheckInnerLine(const IndexList& idx, int j) const;
    // Removes spikes that run out and straight back.
    void EraseNeedleShape(IndexList& idx) const;

private:
    const CKivCoord2D& Vertex(const IndexList& idx, int position) const;
    bool Coincide(const IndexList& idx, int p, int q) const;
    // Recurses into the halves that hold three entries or more; true when all succeed.
    bool DividHalves(int mode, IndexList& left, IndexList& right, int depth);
    // Appends the triangle when the mode's dimension rule keeps it.
    void AddTriangle(int mode, const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, bool checkSquare);

    const CSphereCoordD2DArray* points = nullptr;
    CSphereTriangleDataArray triangles;
};
