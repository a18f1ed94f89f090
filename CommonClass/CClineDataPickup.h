#pragma once

#include <vector>

#include "CClineData.h"
#include "CKivCoord2D.h"

// A point on a measurement line and the start index of the element it lies on.
class CClineCoord {
public:
    CKivCoord2D point;
    int index = 0;

    CClineCoord() = default;
    CClineCoord(const CKivCoord2D& p, int elementIndex) : point(p), index(elementIndex) {}
};

// A receiver of the pieces of a stretch of a measurement line (CClineData::pickup_points, pickup_points1). A
// non-zero answer of from_circle or from_line ends pickup_points1 at once.
class CClineDataPickupCore {
public:
    double carry = 0.0;        // distance still to go before the next point; 0 takes the next piece's start
    double angularPitch = 0.0; // the pitch divided by the line's distance
    double pitch = 0.0;        // distance between taken points

    virtual void AddPoint(CKivCoord2D& point) = 0;
    // The arc from a around the centre to b: counter-clockwise, clockwise when flags > 1; bit 0x1 marks the
    // stretch's last piece.
    virtual int from_circle(int flags, CKivCoord2D* a, CKivCoord2D* b, CKivCoord2D* centre, double radius) = 0;
    // The straight piece from a to b; `last` marks the stretch's last piece.
    virtual int from_line(int last, CKivCoord2D* a, CKivCoord2D* b) = 0;

protected:
    CClineDataPickupCore() = default;
    CClineDataPickupCore(const CClineDataPickupCore&) = default;
    CClineDataPickupCore& operator=(const CClineDataPickupCore&) = default;
    ~CClineDataPickupCore() = default;
};

// Takes points along the stretch at the pitch, carrying the rest of a pitch over from piece to piece.
class CClineDataPickup : public CClineDataPickupCore {
public:
    std::vector<CKivCoord2D> points;

    // Appends the point unless it coincides with the last one.
    void AddPoint(CKivCoord2D& point) override;
    int from_circle(int flags, CKivCoord2D* a, CKivCoord2D* b, CKivCoord2D* centre, double radius) override;
    int from_line(int last, CKivCoord2D* a, CKivCoord2D* b) override;
};

// Copies the stretch as measurement-line entries, every arc counter-clockwise.
class CClineDataPickup2 : public CClineDataPickupCore {
public:
    std::vector<CCrspnt> points;

    void AddPoint(CKivCoord2D& point) override;
    int from_circle(int flags, CKivCoord2D* a, CKivCoord2D* b, CKivCoord2D* centre, double radius) override;
    int from_line(int last, CKivCoord2D* a, CKivCoord2D* b) override;
};
