#pragma once

#include <vector>

#include "CKivAreaCoord2D.h"
#include "CKivCoord3DCrsPnt.h"
#include "CKivObject.h"

class CKivArc;
class CKivArchiveCore;
class CKivFileIO;

// A plan outline with circular arcs: its vertices are points of the contour or centres of the arcs between the
// point before and the point after them (kind 1 counter-clockwise, kind 2 clockwise). The outline is closed, its
// last vertex repeating its first; vertex 0 and the last vertex are points, and the radius of an arc is the
// distance from its centre to the vertex before it. The distinct vertices are 0 .. n - 2.
//
// Areas are signed: positive for a counter-clockwise outline, negative for a clockwise one (an opening), each
// arc counted on the side it really bulges to.
class CKivCoord3DCrsPntArray : public CKivObject, public std::vector<CKivCoord3DCrsPnt> {
public:
    CKivCoord3DCrsPntArray() = default;
    CKivCoord3DCrsPntArray(const CKivCoord3DCrsPntArray&) = default;
    CKivCoord3DCrsPntArray& operator=(const CKivCoord3DCrsPntArray&) = default;
    CKivCoord3DCrsPntArray(CKivCoord3DCrsPntArray&&) noexcept = default;
    CKivCoord3DCrsPntArray& operator=(CKivCoord3DCrsPntArray&&) noexcept = default;
    ~CKivCoord3DCrsPntArray() override = default;

    // Inserts a point after vertex i (i = -1 at the front).
    void InsertPoint(int index, CKivCoord3D point) override;
    // New coordinates for vertex i; its kind stays.
    void MovePoint(int index, CKivCoord3D point) override;
    void SwapCoord(int i, int j) override; // does nothing
    void Append(CKivCoord3D point) override;
    void DeletePoint(int index) override;
    CKivCoord3D GetCoord3D(int index) const override;
    int GetSize() const override;
    bool IsClosed() const override; // false
    void Clear() override;
    bool IsCenter(int index) const override;
    bool IsCCW() const override; // false
    // Moves every vertex in plan; heights and kinds stay.
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override;
    // Inserts an arc centre (kind 1) after vertex i; appends one.
    virtual void InsertCenter(int index, CKivCoord3D centre);
    virtual void AddCenter(CKivCoord3D centre);

    // The same number of vertices, each of the same kind with equal points.
    bool operator==(const CKivCoord3DCrsPntArray& other) const;
    bool operator!=(const CKivCoord3DCrsPntArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivCoord3DCrsPntArray& other) const;

    // The index k on the ring of distinct vertices: n - 1 becomes 0, -1 becomes n - 2.
    int GetNextNo(int k) const;
    // Reverses the vertex order and exchanges kinds 1 and 2, so that every arc stays the same arc.
    void Reverse();

    // Appends the straight polygon (the points from vertex 1 on, and the centres of arcs of a half turn or
    // more) to `polygon`, sets its extents and its signed area (emptying it when the area is exactly 0), and
    // appends each arc as an arc piece (centre, first end, second end, counter-clockwise) to the lists of
    // clockwise arcs of a half turn or more (inLarge) or less (inSmall), and of counter-clockwise ones (outLarge,
    // outSmall).
    void SeparateToPolygonAndArc(CKivAreaCoord2D& polygon, CKivAreaCoord2DArray& inLarge, CKivAreaCoord2DArray& inSmall,
                                 CKivAreaCoord2DArray& outLarge, CKivAreaCoord2DArray& outSmall) const;
    // The signed area: the straight polygon's, with the sectors of the large arcs and the circular segments of
    // the small ones added for counter-clockwise arcs and taken off for clockwise ones.
    double GetArea() const;
    // p lies on a straight edge within 1e-5 (arcs are not tested).
    bool IsOnline(const CKivCoord2D& p) const;
    // The outline runs counter-clockwise (its signed area is not negative).
    bool GetDirection() const;

    // Replaces every arc by points on a grid of whole multiples of an angle step, at least eight steps to the
    // arc and at most maxLength of arc to a step. An outline with a coordinate that is not finite is left as it
    // is.
    void ArcToPolyline(double maxLength);
    // The outline as a plan polygon, every arc replaced by points every 22.5 degrees (area and extents not set);
    // empty for an outline with a coordinate that is not finite.
    CKivAreaCoord2D ArcToPolyline() const;
    // Every coordinate is finite.
    bool IsFinite() const;
    // The outline moved by d to the right of its edges: straight edges move parallel, arcs keep their centres
    // and change their radii. Empty when an arc no longer meets its neighbour after the move.
    CKivCoord3DCrsPntArray Offset(double d) const;

    // One crossing of the arc's full circle with the line through a and b: of two, the one nearer the arc's
    // beginning in angle (at equal distance the second). False when they do not meet.
    static bool CalcCrossArcLine(const CKivArc& arc, const CKivCoord2D& a, const CKivCoord2D& b, CKivCoord2D* out);
    // One crossing of the two arcs' circles, chosen by its angle about arc2's centre from arc2's beginning.
    static bool CalcCrossArcArc(const CKivArc& arc1, const CKivArc& arc2, CKivCoord2D* out);

    // File record: int32 count, then the vertex records. An outline that cannot be read whole stays as it was.
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
    // [from version 2: "CKivCoord3DCrsPntArray"] int32 count, each vertex's form. An outline that cannot be read
    // whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);

private:
    bool ValidIndex(int index) const { return index >= 0 && index < GetSize(); }
};

// The outlines of one plan polygon in order: the outer contour first, then its openings.
class CKivCoord3DCrsPntArrayArray : public std::vector<CKivCoord3DCrsPntArray> {
public:
    using std::vector<CKivCoord3DCrsPntArray>::vector;
};
