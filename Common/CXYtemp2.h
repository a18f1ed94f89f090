#pragma once

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"

// An auxiliary line of two plan points, lengthened to trim segment ends.
class CXYtemp2 {
public:
    CXYtemp2() = default;
    CXYtemp2(const CKivCoord2D& b, const CKivCoord2D& e) : begin(b), end(e) {}

    // Lengthens the line by 5.0 at both ends along its direction.
    void point_of_line1();
    // Line a-c, lengthened; b becomes its end (height 0) when that end lies
    // ahead of a along a->b.
    void SetEndPos(CKivCoord3D& a, CKivCoord3D& b, const CKivCoord2D& c);
    // Line c-b, lengthened; a becomes its begin (height 0) when that begin lies
    // before b along a->b.
    void SetBegPos(CKivCoord3D& a, CKivCoord3D& b, const CKivCoord2D& c);

    CKivCoord2D begin;
    CKivCoord2D end;
};
