#pragma once

#include <vector>

#include "CKivCoord2D.h"

// One circular wall piece from begin to end about centre, counter-clockwise
// when ccw is set, clockwise otherwise.
class CKivWallArc {
public:
    CKivWallArc() = default;
    // Note the order of the flags: turning sense first, then inner.
    CKivWallArc(const CKivCoord2D& b, const CKivCoord2D& e, const CKivCoord2D& c, bool isCcw, bool isInner)
        : begin(b), end(e), centre(c), inner(isInner), ccw(isCcw)
    {
    }

    // Angles of begin and end about the centre, in radians. The begin angle of a
    // counter-clockwise arc is never within 1e-6 of pi and its end angle never
    // within 1e-6 of -pi (they are taken one turn lower or higher); a clockwise
    // arc is the other way round.
    double GetBegAng() const;
    double GetEndAng() const;

    CKivCoord2D begin;
    CKivCoord2D end;
    CKivCoord2D centre;
    bool inner = false;
    bool ccw = true;
};

// Wall arcs in the order they were added.
class CKivWallArcArray : public std::vector<CKivWallArc> {
public:
    // Appends the arc unchanged unless begin and end are nearly equal (0.0005 on each axis).
    void Add(const CKivCoord2D& begin, const CKivCoord2D& end, const CKivCoord2D& centre, bool ccw, bool inner);
    // As Add, but an arc that passes the angle pi about its centre is stored as two
    // arcs meeting at (centre.x - r, centre.y).
    void Add2(const CKivCoord2D& begin, const CKivCoord2D& end, const CKivCoord2D& centre, bool ccw, bool inner);
};
