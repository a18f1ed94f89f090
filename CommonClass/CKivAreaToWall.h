#pragma once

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

    CKivWallLineArray m_lines;
    CKivWallArcArray m_arcs;
    double m_eval = 1e-5;
};
