#pragma once

#include <vector>

#include "CKivCoord2D.h"
#include "CKivWallArc.h"
#include "CKivWallLine.h"

// Collects the segments of one or more plan outlines as wall lines: collinear
// pieces that overlap are stored once, and a stretch that two outlines share
// while running over it in opposite directions is marked inner. One collector
// serves one merge: add every segment, then read the wall lines.
class CKivAreaToWall {
public:
    CKivAreaToWall() = default;
    ~CKivAreaToWall() = default;

    void SetEval(double tolerance) { m_eval = tolerance; }
    // 0 when |d| <= tolerance, else the sign of d.
    int fcmp(double d) const;
    // Both coordinate differences at most the tolerance.
    bool IsEqual(const CKivCoord2D& a, const CKivCoord2D& b) const;
    // The first wall line from a to b or from b to a, or null.
    CKivWallLine* Search(const CKivCoord2D& a, const CKivCoord2D& b);
    // Empties the wall lines; the wall arcs stay.
    void Clear() { m_lines.clear(); }

    // Adds the segment begin->end, merging it with the stored lines.
    void AddLine(CKivCoord2D begin, CKivCoord2D end);
    // Marks the part of the first stored line that begin->end overlaps as inner and
    // splits off its parts outside; begin->end itself is not stored.
    void AddLine2(CKivCoord2D begin, CKivCoord2D end);
    // Splits the first stored line that passes through p away from its ends.
    void AddPoint(CKivCoord2D p);

    // Adds the arc from begin to end about centre, merging it with the stored arcs
    // of the same circle. Arcs are kept within one turn by cutting them at the
    // angle pi about their centre.
    void AddArc(CKivCoord2D begin, CKivCoord2D end, CKivCoord2D& centre, bool ccw);
    // Marks the part of the first stored arc that the arc begin->end overlaps as
    // inner and splits off its parts outside; the arc itself is not stored.
    void AddArc2(CKivCoord2D begin, CKivCoord2D end, CKivCoord2D& centre, bool ccw);
    // The arc's begin and end angles are equal within the tolerance.
    bool IsEqualAngle(const CKivWallArc* arc) const;
    // Evaluates the arc's begin angle and returns its end angle.
    double CheckAngle(const CKivWallArc* arc) const;
    // Centre of the arc from p1 to p2 with the central angle (radians, positive
    // counter-clockwise); false with (0, 0) for an angle below 1e-5.
    static bool ArcGetOrigo(const CKivCoord2D* p1, const CKivCoord2D* p2, double angle, CKivCoord2D* out);

    const CKivWallLineArray& GetLines() const { return m_lines; }
    CKivWallLineArray& GetLines() { return m_lines; }
    const CKivWallArcArray& GetArcs() const { return m_arcs; }
    CKivWallArcArray& GetArcs() { return m_arcs; }

private:
    struct Overlap;

    // The first stored line that lies on the line of begin->end and overlaps it by
    // more than the tolerance.
    bool FindOverlap(const CKivCoord2D& begin, const CKivCoord2D& end, Overlap& found) const;
    // Merges one segment; the pieces left to add are returned in order.
    CKivWallLineArray MergeLine(const CKivCoord2D& begin, const CKivCoord2D& end);
    // Collects a piece unless its ends coincide within the tolerance (or are nearly equal).
    void CollectPiece(CKivWallLineArray& pieces, const CKivCoord2D& a, const CKivCoord2D& b) const;
    // A moved line whose ends now coincide is removed or replaced by the first piece.
    void SettleMovedLine(std::size_t index, CKivWallLineArray& pieces);
    // Adds each piece with AddLine, depth first in order, without deep recursion.
    void AddPieces(CKivWallLineArray pieces);

    struct ArcRange;
    // Within the tolerance of pi or of -pi.
    bool NearPi(double angle) const;
    // The angular range [low, high] about centre of a stored arc on the circle of
    // centre and radius, or false when it lies on another circle.
    bool StoredArcRange(const CKivWallArc& arc, const CKivCoord2D& centre, double radius, ArcRange& range) const;
    // Merges one arc; arcs still to add are pushed onto the pending stack, the
    // next one to add on top.
    void MergeArc(const CKivWallArc& arc, std::vector<CKivWallArc>& pending);
    // Adds the arcs in order, each with the arcs it leaves before the next.
    void AddArcs(std::vector<CKivWallArc> pending);
    // The arc's pieces and the arc itself after a merge: a moved arc whose
    // angles now coincide is removed or replaced by the first piece.
    void SettleMovedArc(std::size_t index, CKivWallArcArray& pieces);
    // Collects the stretch from lowEnd to highEnd (lowEnd at the lower angle) as
    // an arc about centre running in the given sense, unless its ends or its
    // sweep (radians) are within the tolerance.
    void CollectArcPiece(CKivWallArcArray& pieces, const CKivCoord2D& lowEnd, const CKivCoord2D& highEnd,
                         double sweep, const CKivCoord2D& centre, bool ccw, bool inner) const;

    CKivWallLineArray m_lines;
    CKivWallArcArray m_arcs;
    double m_eval = 1e-5;
};
