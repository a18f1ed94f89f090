// Queries on a measurement line and the walks that feed a stretch of it to a pick-up.
#include <cmath>
#include <numbers>

#include "CClineData.h"
#include "CClineDataPickup.h"
#include "KivCommon.h"

namespace {

// The pick-up walks treat an entry of kind 10 or more as an arc centre.
constexpr short kWalkCentre = 10;

// The angle of x about the centre c, measured from the direction c -> first.
double AngleFromFirst(const CKivCoord2D& first, const CKivCoord2D& x, const CKivCoord2D& c)
{
    // The cross and dot product of the two directions go into atan2, so neither needs unit length
    // and the result lies in -pi to pi, positive anticlockwise. With c -> first = (1, 0) and c ->
    // x = (0, 2) it is atan2(2, 0), a quarter turn.
    const double ux = first.x - c.x;
    const double uy = first.y - c.y;
    const double wx = x.x - c.x;
    const double wy = x.y - c.y;
    return std::atan2(ux * wy - uy * wx, ux * wx + uy * wy);
}

void StartWalk(CClineDataPickupCore* pick, double pitch, double distance)
{
    pick->pitch = pitch;
    // The pitch as an angle on an arc of radius distance: 0.5 along a radius of 4 is 0.125 rad.
    pick->angularPitch = pitch / distance;
    // The carry lives in the pick-up and outlasts a walk, so a reused pick-up must start from zero
    // again.
    pick->carry = 0.0;
}

} // namespace

int CClineData::FindChkLinePoint(CKivCoord2D p, double* nearest, CKivCoord2D* foot) const
{
    // With fewer than two entries there is no element, and neither output is touched.
    if (points.size() < 2) return -1;
    int found = -1;
    Element e;
    for (int i = 0; GetElement(i, e); i = e.end) {
        CKivCoord2D f;
        const double d = e.IsArc() ? arcdist(distance, Point(e.start), Point(e.end), Point(e.centre), p, &f)
                                   : linedist(Point(e.start), Point(e.end), p, &f);
        // *nearest is input as well as output: the caller's value is the limit an element must
        // beat. Starting from 5 with elements at 7, 3 and 3, the second is found and *nearest
        // becomes 3. The strict test keeps the first of equal distances, and -1 means that nothing
        // came below the limit.
        if (d < *nearest) {
            *nearest = d;
            if (foot != nullptr) *foot = f;
            found = e.start;
        }
    }
    return found;
}

int CClineData::cross_checkline(double north, CKivCoord2D* from, CKivCoord2D* through, CKivCoord2D* crossing) const
{
    const int n = GetSize();
    if (n < 3) return -1;
    int found = -1;
    double best = 0.0;
    Element e;
    // An element may start at entry n - 3 at the latest, the same last start the closed walk in
    // pickup_points uses.
    for (int i = 0; i <= n - 3 && GetElement(i, e); i = e.end) {
        KivCoord2DList x;
        if (e.IsArc()) {
            x = cross_arcline(Point(e.start), Point(e.end), Point(e.centre), *from, *through);
        } else {
            x = cross_line0(Point(e.start), Point(e.end), *from, *through, nullptr);
            // The crossing is kept only if it lies between the element's ends, with a margin of
            // 1e-5.
            if (!x.empty() && !check_range(Point(e.start), Point(e.end), x[0], 1e-5)) x.clear();
        }
        // One crossing per element is judged, the first in the list, and it must also pass the
        // north test seen from *from.
        if (x.empty() || !check_north(north, *from, x[0])) continue;
        const double d = length_2point(*from, x[0]);
        // found < 0 marks that no crossing is held yet, so the initial best of 0 is not compared
        // with anything.
        if (found < 0 || d < best) {
            best = d;
            // An arc is named by its centre entry, a straight element by its start entry;
            // FindChkLinePoint names both by the start.
            found = e.IsArc() ? e.centre : e.start;
            if (crossing != nullptr) *crossing = x[0];
        }
    }
    return found;
}

int CClineData::check_cross_cline(int kind, CKivCoord2D& start, CKivCoord2D& end, CKivCoord2D& centre, int offset,
                                  int* crossingKind, CKivCoord2D* crossing) const
{
    if (points.size() < 2) return -1;
    // Offset 2 leaves out the last element for each kind, offset 3 only when the kind passed in is
    // an arc.
    const bool skipLast = offset == 2 || (offset == 3 && kind >= CCrspnt::KIND_CENTER);
    int result = -1;
    Element e;
    // An element starts at a point entry, so a leading centre is stepped over.
    for (int i = Kind(0) >= CCrspnt::KIND_CENTER ? 1 : 0; GetElement(i, e); i = e.end) {
        // A straight element has no centre; its end merely fills the argument.
        const CKivCoord2D& c = Point(e.IsArc() ? e.centre : e.end);
        if (!calc_cross_cline(Kind(e.start + 1), Point(e.start), Point(e.end), c, kind, start, end, centre, crossing))
            continue;
        // A crossing with the element just before the end mark does not count, and the answer is
        // the one found before it.
        if (skipLast && Kind(e.end + 1) == CCrspnt::KIND_END) return result;
        if (crossingKind != nullptr) *crossingKind = Kind(e.start + 1);
        // Later crossings overwrite earlier ones, so the last crossed element wins: offset 3 and
        // end entry 4 give 7.
        result = offset + e.end;
    }
    return result;
}

void CClineData::IncN(int backwards, int count, int* previous, int* index)
{
    *previous = *index;
    // count is the highest index of the ring, not its size. With count 4, going back from 0 gives
    // 4 and going on from 4 gives 0.
    if (backwards != 0)
        *index = *index <= 0 ? count : *index - 1;
    else
        *index = *index >= count ? 0 : *index + 1;
}

int CClineData::pickup_points(CClineDataPickupCore* pick, CClineCoord from, CClineCoord to, int direction,
                              double pitch) const
{
    if (GetSize() < 3) return 0;
    StartWalk(pick, pitch, distance);
    // Walks run round the entries 0 to last; the final two entries are outside the ring. Six
    // entries give a ring of 0 to 3.
    const int last = GetSize() - 3;
    const bool backwards = direction != 0;
    const auto step = [last](int i, bool back) {
        int previous = 0;
        IncN(back ? 1 : 0, last, &previous, &i);
        return i;
    };
    const auto ahead = [&step, backwards](int i) { return step(i, backwards); };
    // Walking backwards, an element is entered at its far end.
    const auto farEnd = [this, &step](int i) {
        i = step(i, false);
        return Kind(i) >= kWalkCentre ? step(i, false) : i;
    };
    if (backwards) {
        // Both indices must be moved, because the walk compares current with to.index.
        from.index = farEnd(from.index);
        to.index = farEnd(to.index);
    }

    int current = from.index;
    CKivCoord2D here = from.point;
    // Hands the piece from `here` to the entry ahead of `current` (round the centre when that entry is one) and
    // moves on to the entry reached.
    const auto handPiece = [&](int flags) {
        const int k = ahead(current);
        if (Kind(k) >= kWalkCentre) {
            const int after = ahead(k);
            CKivCoord2D centre = Point(k);
            CKivCoord2D end = Point(after);
            pick->from_circle(flags, &here, &end, &centre, distance);
            current = after;
        } else {
            CKivCoord2D end = Point(k);
            pick->from_line(0, &here, &end);
            current = k;
        }
        // After the first piece the walk continues from stored entries, no longer from from.point.
        here = Point(current);
    };

    if (current == to.index) {
        const int k = ahead(current);
        const CKivCoord2D& first = Point(current);
        if (Kind(k) >= kWalkCentre) {
            CKivCoord2D centre = Point(k);
            const double fromAngle = AngleFromFirst(first, here, centre);
            double toAngle = AngleFromFirst(first, to.point, centre);
            // Lifts an end beyond the half turn above the start: from 170 degrees to -170 degrees
            // becomes 170 to 190, which counts as ahead.
            if (fromAngle >= 0.0 && toAngle < 0.0) toAngle += 2.0 * std::numbers::pi;
            if (!backwards && toAngle >= fromAngle) return pick->from_circle(1, &here, &to.point, &centre, distance);
            if (backwards && toAngle <= fromAngle)
                return pick->from_circle(direction | 1, &here, &to.point, &centre, distance);
        } else if (length_2point(to.point, first) > length_2point(here, first)) {
            // Equal distances fail this strict test, so coinciding points on a straight element go
            // round the whole line, while on an arc equal angles give a single piece.
            return pick->from_line(1, &here, &to.point);
        }
        // `to` lies behind `from`: the walk goes all the way round.
        handPiece(direction);
    }

    // The count bounds the walk to one circuit even if to.index is an entry that the steps pass
    // over, such as a centre.
    for (int count = 0; count <= last && current != to.index; ++count) handPiece(direction);

    const int k = ahead(current);
    if (Kind(k) >= kWalkCentre) {
        CKivCoord2D centre = Point(k);
        return pick->from_circle(direction | 1, &here, &to.point, &centre, distance);
    }
    return pick->from_line(1, &here, &to.point);
}

bool CClineData::pickup_points1(CClineDataPickupCore* pick, int startIndex, CKivCoord2D* start, int endIndex,
                                CKivCoord2D* end, double pitch) const
{
    if (points.empty()) return false;
    const bool open = SignOf(distance, 1e-5) == 0;
    StartWalk(pick, pitch, distance);
    const int n = GetSize();
    const int last = n - 3;
    // An open line runs on towards entry n (reading it is out of range); a closed one wraps after last.
    const auto next = [open, last](int i) { return open || i < last ? i + 1 : 0; };
    // A centre index stands for its arc, whose start is the entry before it; current rests on
    // point entries only.
    if (Kind(startIndex) >= kWalkCentre) --startIndex;
    if (Kind(endIndex) >= kWalkCentre) --endIndex;

    int current = startIndex;
    CKivCoord2D here = *start;
    // One full circuit without meeting the end element ends the walk.
    for (int walked = 0; current != endIndex; ++walked) {
        if (walked > n) return false;
        const int k = next(current);
        int answer = 0;
        if (Kind(k) >= kWalkCentre) {
            const int after = next(k);
            CKivCoord2D centre = Point(k);
            CKivCoord2D reached = Point(after);
            answer = pick->from_circle(0, &here, &reached, &centre, distance);
            current = after;
        } else if (open && Kind(k) == CCrspnt::KIND_START) {
            // A new piece begins: nothing joins the pieces, and the new piece's first point is taken.
            CKivCoord2D own = Point(current);
            // A piece that ends where it began, except right after the start, where it still runs
            // from *start to this entry.
            answer = pick->from_line(0, &here, &own);
            pick->carry = 0.0;
            current = k;
        } else {
            CKivCoord2D reached = Point(k);
            answer = pick->from_line(0, &here, &reached);
            current = k;
        }
        // A non-zero answer from the pick-up ends the walk early with success.
        if (answer != 0) return true;
        here = Point(current);
    }

    // When both indices name the same element the loop is skipped, and the piece runs straight
    // from *start to *end, whichever comes first.
    const int k = next(current);
    if (Kind(k) >= kWalkCentre) {
        CKivCoord2D centre = Point(k);
        return pick->from_circle(1, &here, end, &centre, distance) != 0;
    }
    return pick->from_line(1, &here, end) != 0;
}
