#pragma once

#include <cmath>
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
//
// Do makes the decisions of the recursion Divid, SearchIndex2, SearchIndex and CheckIndex and gives the same
// triangles, but without their exhaustive searches (CDividTriangleLists.cpp): the partner search tries the
// vertices in the order of their angles and stops at the first that fits, the halves of a split are checked for
// crossings only along the new diagonal when the list they come from crosses nowhere, and coinciding vertices are
// counted once per list. DoPlain runs the recursion itself.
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
    bool DoPlain(int mode);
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
    struct Lists;
    struct Chain;
    struct ChainSplit;

    // Two vertices coincide, a vertex lies on a line, a half's area has a sign.
    static constexpr double kTol = 2e-12;
    // Polygons of at most this area give no triangles.
    static constexpr double kMinArea = 2e-9;
    // Smallest base and height kept with a negative mode; tolerances of the partner's inside test.
    static constexpr double kMinSide = 1e-5;
    // Largest distance of a computed crossing point from the edge's line.
    static constexpr double kOnEdge = 3e-6;
    // Lists at least this long are divided on a linked chain when they can be.
    static constexpr std::size_t kChainMin = 32;

    // A position given in or one period out of range, brought into range.
    static std::size_t Pos(int p, std::size_t n);
    // The position of the first vertex at the origin, the list's length when none is.
    int Centre(const IndexList& idx) const;
    // The diagonal SearchIndex2 tries for position i: to the centre vertex, or across a quadrilateral; false
    // when there is none.
    bool CentreDiagonal(const IndexList& idx, int i, int centre, int& a, int& b) const;
    // How far vertex k lies left of the direction from vertex i to vertex j, measured from vertex i or from
    // vertex j.
    double Turn(const IndexList& idx, int i, int j, int k, bool fromMiddle) const;
    // The first position i whose next vertex j turns right (clockwise beyond the tolerance) on the way to the
    // one after, skip(j) passed over; -1 when there is none.
    template <class Skip>
    int FirstReflex(const IndexList& idx, Skip skip) const
    {
        const int n = static_cast<int>(idx.size());
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            if (skip(j))
                continue;
            const double h = Turn(idx, i, j, (i + 2) % n, false);
            if (!(h > 0.0 || std::fabs(h) <= kTol))
                return i;
        }
        return -1;
    }
    // The halves of the list along the diagonal a-b, as CheckIndex cuts them; false when one is too short.
    static bool SplitAt(const IndexList& idx, int a, int b, IndexList& left, IndexList& right);
    // The area rule of CheckIndex: false for a half running clockwise, a half of no area emptied.
    bool KeepHalves(IndexList& left, IndexList& right) const;

    // Puts candidates gathered by angle into the order of SearchIndex's list: angles that agree within the
    // tolerance by distance, the others by angle, and at one angle and one distance by position. False when that
    // is no plain order: the angles do not fall into groups that agree all within the tolerance, or, where the
    // indexes are not positions, two candidates stand at one angle and one distance.
    static bool OrderGroup(std::vector<_DividTriangleWork>& group, bool positions);
    // The point list as an index list, counter-clockwise.
    IndexList Start() const;
    // Whether the edge q1->q2 crosses the diagonal that starts at a in the unit direction (c, s) and has the
    // length len, the test CheckCross makes of each edge.
    static bool EdgeCrosses(const CKivCoord2D& a, double c, double s, double len, const CKivCoord2D& q1,
                            const CKivCoord2D& q2);
    // The recursion of Divid with the searches of CDividTriangleLists.cpp. clean tells that no edge of the list
    // crosses another (CheckCross of each edge finds none).
    bool DividLists(int mode, IndexList& idx, bool clean, Lists& lists);
    bool SearchIndex2Lists(const IndexList& idx, int i, int centre, bool clean, IndexList& left, IndexList& right,
                           bool& leftClean, bool& rightClean, Lists& lists);
    int SearchIndexLists(const IndexList& idx, int i, int j, int k, bool clean, IndexList& left, IndexList& right,
                         bool& leftClean, bool& rightClean, Lists& lists);
    bool CheckIndexLists(const IndexList& idx, int a, int b, bool clean, IndexList& left, IndexList& right,
                         bool& leftClean, bool& rightClean, Lists& lists);
    // DividLists, or for a long list that crosses nowhere and whose vertices stand apart from one another and
    // from the origin, the same decisions taken on a linked chain (CDividTriangleChain.cpp).
    bool DivideList(int mode, IndexList& idx, bool clean, Lists& lists);
    bool DivideLong(int mode, const IndexList& idx, Lists& lists);
    bool DivideChain(int mode, Chain& chain, Lists& lists);
    int ChainPartner(Chain& chain, int i, int j, int k, ChainSplit& split);
    ChainSplit ChainCheck(Chain& chain, int a, int b);
    static void ChainKeep(Chain& chain, int first, int last, int count, double area);
    // A half of a split crosses itself, its other edges known not to cross one another: only the diagonal that
    // closes it (from its last entry to its first) is tested.
    bool DiagonalCrosses(const IndexList& half) const;
    // No edge of the list crosses another.
    bool IsClean(const IndexList& idx) const;
    const CKivCoord2D& Vertex(const IndexList& idx, int position) const;
    bool Coincide(const IndexList& idx, int p, int q) const;
    // Recurses into the halves that hold three entries or more; true when all succeed.
    bool DividHalves(int mode, IndexList& left, IndexList& right, int depth);
    // Appends the triangle when the mode's dimension rule keeps it.
    void AddTriangle(int mode, const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, bool checkSquare);

    const CSphereCoordD2DArray* points = nullptr;
    CSphereTriangleDataArray triangles;
};
