#pragma once

class CWindowPort;

// The drawing interface of a display: the library hands shapes to it. Only
// the arc operation is used by the geometry classes.
class CDrawCore {
public:
    virtual ~CDrawCore() = default;
    // An arc about (cx, cy, cz) of radius r from (startX, startY) to (stopX, stopY).
    virtual void Arc(CWindowPort* port, double cx, double cy, double cz, double r, double startX, double startY,
                     double stopX, double stopY) = 0;

protected:
    CDrawCore() = default;
    CDrawCore(const CDrawCore&) = default;
    CDrawCore& operator=(const CDrawCore&) = default;
};
