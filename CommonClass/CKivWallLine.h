#pragma once

#include <vector>

#include "CKivCoord2D.h"

// One straight wall piece from begin to end. The inner flag marks a stretch
// shared by two outlines that run over it in opposite directions.
class CKivWallLine {
public:
    CKivWallLine() = default;
    CKivWallLine(const CKivCoord2D& b, const CKivCoord2D& e, bool isInner) : begin(b), end(e), inner(isInner) {}

    CKivCoord2D begin;
    CKivCoord2D end;
    bool inner = false;
};

// Wall lines in the order they were stored.
class CKivWallLineArray : public std::vector<CKivWallLine> {
public:
    // Appends (begin, end, flag) unless begin and end are nearly equal (0.0005 on each axis).
    void Add(const CKivCoord2D& begin, const CKivCoord2D& end, bool flag);
};
