/*
 * Receives the pieces of a stretch one by one and turns them into a list. CClineDataPickup takes
 * points at a fixed pitch and keeps the unused rest in carry, so pieces must arrive in walking
 * order and one object should serve one stretch. CClineDataPickup2 ignores pitch and carry and
 * stores each piece as entries.
 */
#include "CClineDataPickup.h"

#include <cmath>
#include <numbers>

#include "KivCommon.h"

namespace {

// Below this a carry counts as none and a piece as empty.
constexpr double kTiny = 1e-5;
// Arc ends closer than this give no arc.
constexpr double kSameEnd = 0.001;

} // namespace

void CClineDataPickup::AddPoint(CKivCoord2D& point)
{
    // The joint of two pieces can be offered by both and is kept once.
    if (!points.empty() && points.back() == point) return;
    points.push_back(point);
}

// Steps *a itself along the piece, so the caller's point is changed. With pitch 3, carry 0 and
// length 10 it takes 0, 3, 6 and 9, and carry becomes 3 - 1 = 2: the next piece takes its first
// point 2 along.
int CClineDataPickup::from_line(int last, CKivCoord2D* a, CKivCoord2D* b)
{
    double c = 0.0;
    double s = 0.0;
    double length = 0.0;
    CalcCosSin(*a, *b, &c, &s, &length);
    if (length < kTiny) {
        if (last != 0) AddPoint(*b);
        return 0;
    }
    double step = carry;
    if (step < kTiny) {
        AddPoint(*a);
        step = pitch;
    }
    // A pitch that is not positive takes no points between the ends.
    while (length > step && step > 0.0) {
        a->x += step * c;
        a->y += step * s;
        AddPoint(*a);
        length -= step;
        step = pitch;
    }
    carry = step - length;
    if (last != 0 && carry >= kTiny) AddPoint(*b);
    return 0;
}

int CClineDataPickup::from_circle(int flags, CKivCoord2D* a, CKivCoord2D* b, CKivCoord2D* centre, double radius)
{
    if (length_2point(*a, *b) < kSameEnd) return 0;
    double angle = std::atan2(a->y - centre->y, a->x - centre->x);
    const double endAngle = std::atan2(b->y - centre->y, b->x - centre->x);
    if (std::fabs(endAngle - angle) < kTiny) return 0;
    const bool clockwise = flags > 1;
    double sweep = endAngle - angle;
    if (clockwise) sweep = -sweep;
    // From 170 to -170 degrees the difference is -340: counter-clockwise this becomes 20,
    // clockwise 340.
    if (sweep < 0.0) sweep += 2.0 * std::numbers::pi;

    // Carry is a distance, shared with from_line, so it is turned into an angle here and back at
    // the end. At radius 2 and angular pitch 0.5, carry 0.4 and a sweep of 1 take points at 0.2
    // and 0.7, leaving (0.5 - 0.3) * 2 = 0.4.
    double step = carry / radius;
    if (step < kTiny) {
        AddPoint(*a);
        step = angularPitch;
    }
    while (sweep > step && step > 0.0) {
        angle += clockwise ? -step : step;
        a->x = centre->x + radius * std::cos(angle);
        a->y = centre->y + radius * std::sin(angle);
        AddPoint(*a);
        sweep -= step;
        step = angularPitch;
    }
    carry = (step - sweep) * radius;
    if ((flags & 1) != 0 && carry >= kTiny) AddPoint(*b);
    return 0;
}

void CClineDataPickup2::AddPoint(CKivCoord2D& /*point*/) {}

int CClineDataPickup2::from_line(int /*last*/, CKivCoord2D* a, CKivCoord2D* b)
{
    // Each piece brings its own start entry, and no terminator is written.
    points.emplace_back(*a, CCrspnt::KIND_START);
    points.emplace_back(*b, CCrspnt::KIND_POINT);
    return 0;
}

int CClineDataPickup2::from_circle(int flags, CKivCoord2D* a, CKivCoord2D* b, CKivCoord2D* centre, double /*radius*/)
{
    // A clockwise arc is copied from its far end, so that it runs counter-clockwise.
    const bool reversed = (flags & 2) != 0;
    // Going clockwise from a to b covers the same arc as counter-clockwise from b to a, so
    // swapping the ends suffices.
    points.emplace_back(reversed ? *b : *a, CCrspnt::KIND_START);
    points.emplace_back(*centre, CCrspnt::KIND_CENTER);
    points.emplace_back(reversed ? *a : *b, CCrspnt::KIND_POINT);
    return 0;
}
