/*
 * Plane geometry on double coordinates: tolerant comparisons, angles, distances, side tests and
 * crossings of lines, circles and arcs, with a few routines for planes in space. The crossings are
 * built in layers: the unbounded line or circle is solved first, then check_range cuts the result
 * to segments and OnArc cuts it to arcs, and an empty list means no crossing. Apart from
 * SetCPlane, which stores a line for later CPlane calls, the functions keep no state between
 * calls.
 */
#include "KivCommon.h"
#include "KivTolerance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The same value is applied to coordinate differences, slopes and cross products, so the distance
// it stands for varies from test to test.
constexpr double kEps = 1e-5;        // on-line and axis tests
constexpr double kArcEnd = 0.001;    // coincidence with an arc's end

// Folds an angle into [-pi, pi]; non-finite input is returned as it is.
double FoldPi(double a)
{
    if (!std::isfinite(a)) return a;
    // Beyond four turns fmod does the bulk and leaves the loops at most one step. Without it a
    // huge angle could absorb the subtraction of 2pi unchanged and the loop would not end.
    if (std::fabs(a) > 8.0 * kPi) a = std::fmod(a, kTwoPi);
    while (a > kPi) a -= kTwoPi;
    while (a < -kPi) a += kTwoPi;
    return a;
}

// Folds an angle into [0, 2pi).
double FoldTwoPi(double a)
{
    if (!std::isfinite(a)) return a;
    // fmod keeps the sign, so a negative angle still needs the loop: -9pi becomes -pi and then pi.
    if (std::fabs(a) > 8.0 * kPi) a = std::fmod(a, kTwoPi);
    while (a < 0.0) a += kTwoPi;
    while (a >= kTwoPi) a -= kTwoPi;
    return a;
}

double Direction(const CKivCoord2D& from, const CKivCoord2D& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

// Second point of the line through p with bearing theta.
CKivCoord2D BearingPoint(const CKivCoord2D& p, double theta)
{
    // Bearings count from +y, positive counterclockwise: theta 0 gives (p.x, p.y + 10) and pi/2
    // gives (p.x - 10, p.y). The 10 only spaces the two points that define the line.
    return CKivCoord2D(p.x + 10.0 * -std::sin(theta), p.y + 10.0 * std::cos(theta));
}

// Whether a point on the circle of the arc a->b about c lies on the arc.
bool OnArc(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, const CKivCoord2D& x)
{
    // Points near an end are accepted first, so rounding in the box test cannot lose them.
    if (check_point(x, a) || check_point(x, b)) return true;
    CKivCoord2D lo, hi;
    const bool minor = get_ArcRange(a, b, c, &lo, &hi);
    const bool inBox = check_range(lo, hi, x, kEps);
    // get_ArcRange boxes the arc itself if it is at most half a turn, otherwise its complement.
    // For a larger arc, being outside the box therefore means being on the arc.
    return minor ? inBox : !inBox;
}

// Roots of A*X^2 + B*X + C = 0 into X values: none, one (root below 1e-5) or two.
// Returns the number of roots; the + root comes first.
int QuadraticRoots(double A, double B, double C, double* x1, double* x2)
{
    // A must not be zero; the callers here pass 1 plus a square.
    const double disc = B * B - 4.0 * A * C;
    if (disc < 0.0) return 0;
    const double s = std::sqrt(disc);
    *x1 = (-B + s) / (2.0 * A);
    *x2 = (-B - s) / (2.0 * A);
    // Both roots are written even when they count as one. For 1, 0, -4 the discriminant is 16 and
    // the roots are 2 and -2.
    return s >= kEps ? 2 : 1;
}

double CPDX = 0.0;
double CPDY = 0.0;
double CP1 = 0.0;

}  // namespace

int fcmpNearly(double d)
{
    if (std::fabs(d) <= 0.0005) return 0;
    return d > 0.0 ? 1 : -1;
}

double length_2point(const CKivCoord2D& a, const CKivCoord2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

void CalcCosSin(const CKivCoord2D& a, const CKivCoord2D& b, double* cos, double* sin, double* len)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double l = std::hypot(dx, dy);
    // The points must differ: with l zero both quotients are NaN. Null may be passed for any
    // result that is not wanted.
    if (cos) *cos = dx / l;
    if (sin) *sin = dy / l;
    if (len) *len = l;
}

int SignOf(double v, double tol)
{
    if (std::fabs(v) < tol) return 0;
    return v > 0.0 ? 1 : -1;
}

int check_value(double a, double b)
{
    const double d = a - b;
    if (d > 0.0002) return 1;
    if (d < -0.0002) return -1;
    return 0;
}

double asqrt(double v)
{
    // A value that rounding has pushed just below zero gives 0 instead of NaN.
    return v > 0.0 ? std::sqrt(v) : 0.0;
}

double CalcSub1(double a, double b, double c)
{
    // Unlike QuadraticRoots nothing is checked here, so the caller must ensure a nonzero a and a
    // discriminant that is not negative. For 1, -3, 2 this gives 2, and CalcSub2 gives 1.
    return (-b + std::sqrt(b * b - 4.0 * a * c)) / (2.0 * a);
}

double CalcSub2(double a, double b, double c)
{
    return (-b - std::sqrt(b * b - 4.0 * a * c)) / (2.0 * a);
}

double SSTCang(double x, double y)
{
    if (x == 0.0 && y == 0.0) return 0.0;
    // The value orders directions without trigonometry and is not in radians. It grows clockwise
    // from just above -2 beside +y: (1, 0) gives -1, (0, -1) gives 0, (-1, 0) gives 1 and (0, 1)
    // gives 2.
    const double t = -x / (std::fabs(y) + std::fabs(x));
    if (y <= 0.0) return t;
    return (x > 0.0 ? -2.0 : 2.0) - t;
}

double arc_radian(int mode, const CKivCoord2D& a, const CKivCoord2D& b)
{
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    // Small components count as a positive zero, so that due south is +pi.
    if (std::fabs(dx) < kEps) dx = 0.0;
    if (std::fabs(dy) < kEps) dy = 0.0;
    if (dx == 0.0 && dy == 0.0) return 0.0;
    // Mode 0 measures from +y, positive towards -x, so due west is pi/2. Negating a zero dx would
    // give -0.0 and turn due south into -pi. Other modes measure from +x.
    if (mode == 0) return std::atan2(dx == 0.0 ? 0.0 : -dx, dy);
    return std::atan2(dy, dx);
}

double arc_radian1(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c)
{
    double d = Direction(c, b) - Direction(c, a);
    // The result is the counterclockwise turn from a to b. With a at 170 degrees and b at -170,
    // the difference of -340 becomes 20.
    if (d < 0.0) d += kTwoPi;
    if (d >= kTwoPi) d = 0.0;  // a tiny negative difference rounds up to a full turn
    return d;
}

bool check_north(double north, const CKivCoord2D& a, const CKivCoord2D& b)
{
    // Folding matters where the angles wrap: a direction of 170 degrees against a north of -170
    // differs by 340, which folds to -20 and passes. Exactly a quarter turn does not pass.
    const double angle = FoldPi(arc_radian(0, a, b) - north);
    return -kPi / 2.0 < angle && angle < kPi / 2.0;
}

double length_arc(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c)
{
    const double r = length_2point(a, c);
    const double alpha = Direction(c, a);
    double beta = Direction(c, b);
    // The length is measured clockwise from a to b, opposite to arc_radian1. With r 2, a at 0 and
    // b at 90 degrees, beta becomes -270 degrees and the length 3pi. Coinciding ends give 0.
    if (alpha < beta) beta -= kTwoPi;
    return (alpha - beta) * r;
}

int HalfPlane(double x, double y, double x1, double y1, double x2, double y2)
{
    // D is the signed distance from the line, positive to the right of the direction from point 1
    // to point 2. check_side uses the opposite sign. The two line points must differ.
    const double D = ((x - x1) * (y2 - y1) - (y - y1) * (x2 - x1)) / std::hypot(x2 - x1, y2 - y1);
    if (std::fabs(D) < kEps) return 0;
    return D > 0.0 ? 1 : -1;
}

int HalfPlane(const CKivCoord2D& p, const CKivCoord2D& a, const CKivCoord2D& b)
{
    return HalfPlane(p.x, p.y, a.x, a.y, b.x, b.y);
}

int check_side(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p)
{
    // Shift by the componentwise minimum to keep the products small.
    const double mx = std::min({a.x, b.x, p.x});
    const double my = std::min({a.y, b.y, p.y});
    const double px = p.x - mx, py = p.y - my;
    const double ax = a.x - mx, ay = a.y - my;
    const double bx = b.x - mx, by = b.y - my;
    // Shoelace sum over p, a, b: twice the signed area, positive when p is left of a->b.
    double s = 0.0;
    s += (bx - px) * (by + py);
    s += (px - ax) * (py + ay);
    s += (ax - bx) * (ay + by);
    // The sum is the distance of p times the length of a-b, so the zero band narrows as the line
    // grows: for a length of 100 it is 1e-7 wide on either side.
    if (s > kEps) return 1;
    if (s < -kEps) return -1;
    return 0;
}

CKivCoord2D get_vtpoint(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The axis cases also keep the divisor below away from zero. Coincident a and b end here and
    // give (a.x, p.y).
    if (std::fabs(dx) < kEps) return CKivCoord2D(a.x, p.y);
    if (std::fabs(dy) < kEps) return CKivCoord2D(p.x, a.y);
    // t is not limited to 0..1, so the foot may lie outside a-b. For a (0, 0), b (4, 4) and p (4,
    // 0), t is 0.5 and the foot (2, 2).
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    return CKivCoord2D(a.x + t * dx, a.y + t * dy);
}

CKivCoord2D get_vtpoint(CKivCoord2D& out, const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p)
{
    out = get_vtpoint(a, b, p);
    return out;
}

bool check_range(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p, double m)
{
    // The fixed margin comes on top of m, so a box without height or width, as from an
    // axis-parallel segment, still accepts points slightly off it.
    const double e = m + 0.0002;
    const double loX = std::min(a.x, b.x) - e, hiX = std::max(a.x, b.x) + e;
    const double loY = std::min(a.y, b.y) - e, hiY = std::max(a.y, b.y) + e;
    return loX <= p.x && p.x <= hiX && loY <= p.y && p.y <= hiY;
}

bool check_point(const CKivCoord2D& a, const CKivCoord2D& b)
{
    return std::fabs(a.x - b.x) < kArcEnd && std::fabs(a.y - b.y) < kArcEnd;
}

int check_3side(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p, CKivCoord2D* out)
{
    const CKivCoord2D f = get_vtpoint(a, b, p);
    if (check_range(a, b, f, kEps)) {
        if (out) *out = f;
        return 0;
    }
    // The foot is on the line but outside the segment, so the nearer end tells whether it lies
    // before a (-1) or beyond b (1).
    if (length_2point(f, a) < length_2point(f, b)) {
        if (out) *out = a;
        return -1;
    }
    if (out) *out = b;
    return 1;
}

double linedist(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p, CKivCoord2D* out)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The squared length is compared, so segments up to about 0.0032 count as a point. In that
    // case out is not written.
    if (len2 <= kEps) return length_2point(a, p);
    double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    const CKivCoord2D q(a.x + t * dx, a.y + t * dy);
    if (out) *out = q;
    return length_2point(p, q);
}

double arcdist(double r, const CKivCoord2D& s, const CKivCoord2D& e, const CKivCoord2D& c, const CKivCoord2D& p,
               CKivCoord2D* out)
{
    const int sideStart = check_side(s, c, p);  // -1: right of s->c
    const int sideEnd = check_side(c, e, p);    // -1: right of c->e
    // p is in the wedge counterclockwise from s to e, and the nearest arc point lies on the ray
    // from c through p. For s (1, 0), e (0, 1), r 1 and p (2, 2), d is 2.83 and the result 1.83. A
    // p on c yields 0 for both sides, so d is not zero here.
    if (sideStart == -1 && sideEnd == -1) {
        const double d = length_2point(p, c);
        if (out) *out = CKivCoord2D(c.x + r * (p.x - c.x) / d, c.y + r * (p.y - c.y) / d);
        return std::fabs(d - r);
    }
    if (sideStart == -1) {
        if (out) *out = e;
        return length_2point(e, p);
    }
    if (out) *out = s;
    // In the wedge opposite the arc a huge value is returned, which loses against ordinary
    // distances; out is nevertheless set to s.
    if (sideStart == 1 && sideEnd == 1) return 3.4e38;
    return length_2point(s, p);
}

void ShiftAlongNormal(CKivCoord2D& a, CKivCoord2D& b, double ux, double uy, double d)
{
    // (-uy, ux) is the left normal of the unit direction, so a positive d moves the line to its
    // left.
    const double mx = d * -uy;
    const double my = d * ux;
    a.x += mx;
    a.y += my;
    b.x += mx;
    b.y += my;
}

void CalcMoveLine(CKivCoord2D& a, CKivCoord2D& b, const CKivCoord2D& p)
{
    double ux, uy;
    CalcCosSin(a, b, &ux, &uy, nullptr);
    // k is the signed distance of p from the line, so the shifted line passes through p. For a (0,
    // 0), b (10, 0) and p (3, 4), k is 4.
    const double k = ux * (p.y - a.y) - uy * (p.x - a.x);
    ShiftAlongNormal(a, b, ux, uy, k);
}

void CalcMoveLine(CKivCoord2D& a, CKivCoord2D& b, double d)
{
    double ux, uy;
    CalcCosSin(a, b, &ux, &uy, nullptr);
    ShiftAlongNormal(a, b, ux, uy, d);
}

int CalcVlinepos(const CKivCoord2D& a, const CKivCoord2D& b, CKivCoord2D* out, double d)
{
    *out = a;
    const double len = length_2point(a, b);
    // With no direction to go by, out stays at a and the result is 1; success is 0.
    if (len < kEps) return 1;
    out->x = a.x + d * -(b.y - a.y) / len;
    out->y = a.y + d * (b.x - a.x) / len;
    return 0;
}

namespace {

// Crossing of the infinite lines ab and cd without building a list: true with
// *x set when there is one; *parallel tells whether the lines are parallel.
bool LineCrossing(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, const CKivCoord2D& d,
                  CKivCoord2D* x, bool* parallel)
{
    *parallel = false;
    const double dx1 = b.x - a.x, dy1 = b.y - a.y;
    const double dx2 = d.x - c.x, dy2 = d.y - c.y;
    // Near-vertical and near-horizontal lines are split off so that no slope is formed with a
    // divisor close to zero. A line that is both is a point.
    const bool vert1 = std::fabs(dx1) < kEps, hori1 = std::fabs(dy1) < kEps;
    const bool vert2 = std::fabs(dx2) < kEps, hori2 = std::fabs(dy2) < kEps;
    if (!vert2) {
        if (hori2) {
            if (hori1) *parallel = true;
            else if (vert1) *x = CKivCoord2D(a.x, c.y);
            else *x = CKivCoord2D(a.x + (dx1 / dy1) * (c.y - a.y), c.y);
        } else if (hori1) {
            *x = CKivCoord2D(c.x - (c.y - a.y) * (dx2 / dy2), a.y);
        } else if (vert1) {
            *x = CKivCoord2D(a.x, c.y - (c.x - a.x) * (dy2 / dx2));
        } else {
            const double k1 = dy1 / dx1;
            const double k2 = dy2 / dx2;
            if (std::fabs(k2 - k1) < kEps) {
                *parallel = true;
            } else {
                // Both lines are written as y = k*x + n and equated. For (0, 0)-(1, 1) and (0,
                // 4)-(1, 3) the slopes are 1 and -1, cx is 4 / 2 = 2 and the crossing (2, 2).
                const double cx = (k1 * a.x + (c.y - k2 * c.x) - a.y) / (k1 - k2);
                *x = CKivCoord2D(cx, (cx - a.x) * k1 + a.y);
            }
        }
        return !*parallel;
    }
    if (!hori2) {
        if (vert1) *parallel = true;
        else if (hori1) *x = CKivCoord2D(c.x, a.y);
        else *x = CKivCoord2D(c.x, a.y + (dy1 / dx1) * (c.x - a.x));
        return !*parallel;
    }
    // c-d is a point: it is the crossing when it lies on line ab.
    bool on;
    if (vert1) on = std::fabs(c.x - a.x) <= kEps;
    else if (hori1) on = std::fabs(c.y - a.y) <= kEps;
    else on = std::fabs(a.y + (dy1 / dx1) * (c.x - a.x) - c.y) <= kEps;
    // If the point is off the line, x is not written and *parallel stays false, so no crossing
    // does not imply parallel lines.
    if (on) *x = c;
    return on;
}

}  // namespace

KivCoord2DList cross_line0(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, const CKivCoord2D& d,
                           int* parallel)
{
    KivCoord2DList out;
    CKivCoord2D x;
    bool isParallel = false;
    if (LineCrossing(a, b, c, d, &x, &isParallel)) out.push_back(x);
    if (parallel) *parallel = isParallel ? 1 : 0;
    return out;
}

KivCoord2DList cross_line(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, const CKivCoord2D& d,
                          int* parallel)
{
    KivCoord2DList out;
    CKivCoord2D x;
    bool isParallel = false;
    // The list is made only for a crossing that is kept.
    if (LineCrossing(a, b, c, d, &x, &isParallel) && check_range(a, b, x, kEps) && check_range(c, d, x, kEps))
        out.push_back(x);
    // An empty list with parallel 0 can mean that the lines cross outside one of the segments.
    if (parallel) *parallel = isParallel ? 1 : 0;
    return out;
}

KivCoord2DList angle_line0(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p, double theta)
{
    return cross_line0(a, b, p, BearingPoint(p, theta), nullptr);
}

KivCoord2DList angle_line(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p, double theta)
{
    KivCoord2DList out = angle_line0(a, b, p, theta);
    if (out.empty()) return out;
    // The crossing was found on the whole line through p, so one behind p must go. A bearing
    // within a quarter turn of +y points up, and a crossing ahead is then not below p.
    const bool north = std::fabs(FoldPi(theta)) <= kPi / 2.0;
    const CKivCoord2D& x = out[0];
    const bool onRay = north ? x.y >= p.y : x.y <= p.y;
    if (!onRay || !check_range(a, b, x, kEps)) out.clear();
    return out;
}

KivCoord2DList cross_circleline(double r, const CKivCoord2D& c, const CKivCoord2D& p, const CKivCoord2D& q)
{
    KivCoord2DList out;
    if (std::fabs(q.x - p.x) < kEps) {
        const double h = r * r - (p.x - c.x) * (p.x - c.x);
        if (h < 0.0) return out;
        const double s = std::sqrt(h);
        out.emplace_back(p.x, c.y + s);
        if (s >= kEps) out.emplace_back(q.x, c.y - s);
        return out;
    }
    if (std::fabs(q.y - p.y) < kEps) {
        const double h = r * r - (p.y - c.y) * (p.y - c.y);
        if (h < 0.0) return out;
        const double s = std::sqrt(h);
        out.emplace_back(c.x + s, p.y);
        if (s >= kEps) out.emplace_back(c.x - s, q.y);
        return out;
    }
    // y = p.y + k(x - p.x), taken relative to the centre: Y = k*X + m.
    const double k = (q.y - p.y) / (q.x - p.x);
    // Working relative to the centre keeps large coordinates out of the squares. A is at least 1,
    // so the roots can be divided by it, and the crossing with the larger x comes first.
    const double m = k * (c.x - p.x) + (p.y - c.y);
    const double A = 1.0 + k * k;
    const double B = 2.0 * k * m;
    const double C = m * m - r * r;
    double x1, x2;
    const int n = QuadraticRoots(A, B, C, &x1, &x2);
    if (n >= 1) out.emplace_back(c.x + x1, p.y + k * (c.x + x1 - p.x));
    if (n == 2) out.emplace_back(c.x + x2, p.y + k * (c.x + x2 - p.x));
    return out;
}

KivCoord2DList cross_circleline(const CKivCoord2D& a, const CKivCoord2D& c, const CKivCoord2D& p, const CKivCoord2D& q)
{
    return cross_circleline(length_2point(a, c), c, p, q);
}

KivCoord2DList cross_circle(const CKivCoord2D& a, const CKivCoord2D& c1, const CKivCoord2D& b, const CKivCoord2D& c2)
{
    KivCoord2DList out;
    const double r1 = length_2point(a, c1);
    const double r2 = length_2point(b, c2);
    // Centres at equal height need their own case, because the general solution divides by Dy.
    if (std::fabs(c2.y - c1.y) < kEps) {
        if (std::fabs(c2.x - c1.x) < kEps) return out;  // concentric
        // This is where the common chord cuts the line of centres. With both radii 5 and centres
        // at x 0 and 6, x is 3 and h 16. A negative h covers circles apart as well as one inside
        // the other.
        const double x = (c2.x + (r1 * r1 - r2 * r2) / (c2.x - c1.x) + c1.x) / 2.0;
        const double h = r1 * r1 - (x - c1.x) * (x - c1.x);
        if (h < 0.0) return out;
        const double s = std::sqrt(h);
        out.emplace_back(x, c1.y + s);
        if (s >= kEps) out.emplace_back(x, c1.y - s);
        return out;
    }
    // Radical line relative to c1: Y = h0 - g*X with g = Dx/Dy; put into X^2 + Y^2 = r1^2.
    const double Dx = c2.x - c1.x;
    const double Dy = c2.y - c1.y;
    // For radii 5 and centres (0, 0) and (0, 6), g is 0 and h0 is 3, so the roots 4 and -4 give
    // (4, 3) and (-4, 3).
    const double g = Dx / Dy;
    const double h0 = (r1 * r1 - r2 * r2 + Dx * Dx + Dy * Dy) / (2.0 * Dy);
    const double A = 1.0 + g * g;
    const double B = -2.0 * g * h0;
    const double C = h0 * h0 - r1 * r1;
    double x1, x2;
    const int n = QuadraticRoots(A, B, C, &x1, &x2);
    if (n >= 1) out.emplace_back(c1.x + x1, c1.y + (h0 - g * x1));
    if (n == 2) out.emplace_back(c1.x + x2, c1.y + (h0 - g * x2));
    return out;
}

bool get_ArcRange(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, CKivCoord2D* lo, CKivCoord2D* hi)
{
    const double r = length_2point(a, c);
    const double alpha = FoldTwoPi(Direction(c, a));
    const double beta = FoldTwoPi(Direction(c, b));
    // Arcs run counterclockwise from a to b; swapping the ends therefore describes the complement.
    const double sweep = FoldTwoPi(beta - alpha);
    const bool minor = sweep <= kPi;
    // Box of the arc of sweep at most pi: a->b, or its complement b->a.
    const double start = minor ? alpha : beta;
    const double span = minor ? sweep : kTwoPi - sweep;
    double xMin = std::min(a.x, b.x), xMax = std::max(a.x, b.x);
    double yMin = std::min(a.y, b.y), yMax = std::max(a.y, b.y);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double dirAngle = quarter * (kPi / 2.0);
        // The box starts from the two ends and grows only where the arc passes an axis direction.
        // From 45 to 135 degrees that is just 90, so only yMax moves out to c.y + r.
        if (FoldTwoPi(dirAngle - start) > span) continue;
        switch (quarter) {
        case 0: xMax = c.x + r; break;
        case 1: yMax = c.y + r; break;
        case 2: xMin = c.x - r; break;
        default: yMin = c.y - r; break;
        }
    }
    if (lo) *lo = CKivCoord2D(xMin, yMin);
    if (hi) *hi = CKivCoord2D(xMax, yMax);
    return minor;
}

KivCoord2DList arc_line(const CKivCoord2D& a1, const CKivCoord2D& a2, const CKivCoord2D& c, const CKivCoord2D& p,
                        double theta)
{
    // The bearing line extends both ways, so crossings behind p are kept too, unlike in
    // angle_line.
    KivCoord2DList out = cross_circleline(a1, c, p, BearingPoint(p, theta));
    std::erase_if(out, [&](const CKivCoord2D& x) { return !OnArc(a1, a2, c, x); });
    return out;
}

KivCoord2DList cross_arcline(const CKivCoord2D& a1, const CKivCoord2D& a2, const CKivCoord2D& c, const CKivCoord2D& p,
                             const CKivCoord2D& q)
{
    KivCoord2DList out = cross_circleline(a1, c, p, q);
    std::erase_if(out, [&](const CKivCoord2D& x) { return !check_range(p, q, x, kEps) || !OnArc(a1, a2, c, x); });
    return out;
}

KivCoord2DList cross_arc(const CKivCoord2D& a1, const CKivCoord2D& a2, const CKivCoord2D& c1, const CKivCoord2D& b1,
                         const CKivCoord2D& b2, const CKivCoord2D& c2)
{
    KivCoord2DList out = cross_circle(a1, c1, b1, c2);
    // Concentric circles give no points, so arcs that overlap on one circle yield an empty list.
    std::erase_if(out, [&](const CKivCoord2D& x) { return !OnArc(a1, a2, c1, x) || !OnArc(b1, b2, c2, x); });
    return out;
}

bool calc_cross_cline(int k1, const CKivCoord2D& p1, const CKivCoord2D& p2, const CKivCoord2D& c1, int k2,
                      const CKivCoord2D& q1, const CKivCoord2D& q2, const CKivCoord2D& c2, CKivCoord2D* out)
{
    // Kinds from 11 upwards are arcs, and the rest are segments whose centre is not used.
    const bool arc1 = k1 >= 11;
    const bool arc2 = k2 >= 11;
    KivCoord2DList found;
    if (!arc1 && !arc2) {
        found = cross_line(p1, p2, q1, q2, nullptr);
        if (found.empty()) return false;
    } else if (arc1 != arc2) {
        const CKivCoord2D& s = arc1 ? p1 : q1;
        const CKivCoord2D& e = arc1 ? p2 : q2;
        const CKivCoord2D& c = arc1 ? c1 : c2;
        found = arc1 ? cross_arcline(s, e, c, q1, q2) : cross_arcline(s, e, c, p1, p2);
        if (found.empty()) return false;
        // The first crossing in the list is the one measured and returned; it must lie within half
        // a turn counterclockwise from the arc's start.
        if (arc_radian1(s, found[0], c) > kPi) return false;
    } else {
        found = cross_arc(p1, p2, c1, q1, q2, c2);
        if (found.size() != 1) return false;  // two crossings count as none
    }
    if (arc2 && arc_radian1(q1, q2, c2) > kPi) return false;
    if (out) *out = found[0];
    return true;
}

int XCross3(const CKivCoord2D& p, const CKivCoord2D& a, const CKivCoord2D& b, int& dir, double tol)
{
    const double dy = b.y - a.y;
    // dir reports whether the edge rises (1), falls (-1) or counts as level (0), and is set even
    // when the result is 0. x plays no part in the test.
    dir = std::fabs(dy) < tol ? 0 : (dy > 0.0 ? 1 : -1);
    if (dir == 0) return 0;
    const double e = p.y - a.y;
    // The ends have their own codes, -1 at a and -2 at b, so a caller can tell them from a true
    // pass, which is 1. For an edge from y 0 to 10, p.y 4 gives 1 and p.y 12 gives 0.
    if (std::fabs(e) < tol) return -1;
    if ((e > 0.0 ? 1 : -1) != dir) return 0;
    int s2 = SignOf(p.y - b.y, tol);
    // On a falling edge b is the lower end, so the sign is turned to keep -1 meaning not yet at b.
    if (dir < 0) s2 = -s2;
    if (s2 == -1) return 1;
    if (s2 == 1) return 0;
    return -2;
}

bool V3SetPlane(const CKivCoord3D* pts, double* a, double* b, double* c, double* d)
{
    const double ux = pts[1].x - pts[0].x, uy = pts[1].y - pts[0].y, uz = pts[1].z - pts[0].z;
    const double vx = pts[2].x - pts[0].x, vy = pts[2].y - pts[0].y, vz = pts[2].z - pts[0].z;
    // pts must hold three points. The normal is scaled to length 1, so a*x + b*y + c*z + d is a
    // signed distance: (0, 0, 5), (1, 0, 5), (0, 1, 5) give 0, 0, 1, -5.
    const double nx = uy * vz - uz * vy;
    const double ny = uz * vx - ux * vz;
    const double nz = ux * vy - uy * vx;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len == 0.0) {
        *a = *b = *c = *d = 0.0;
        return false;
    }
    *a = nx / len;
    *b = ny / len;
    *c = nz / len;
    *d = -(*a * pts[1].x + *b * pts[1].y + *c * pts[1].z);
    return true;
}

bool LineEquatinFromPlanes(double a1, double b1, double c1, double d1, double a2, double b2, double c2, double d2,
                           CKivCoord3D* p, CKivCoord3D* q)
{
    constexpr double tol = KIV_EPS_COINCIDE;
    // v is the cross product of the normals and gives the line's direction; q is p plus 100 v. Its
    // size depends on the lengths of the normals, and so does the parallel test.
    const double vx = b1 * c2 - c1 * b2;
    const double vy = c1 * a2 - a1 * c2;
    const double vz = a1 * b2 - b1 * a2;
    auto significant = [](double v) { return !(-tol < v && v < tol); };
    double x = 0.0, y = 0.0, z = 0.0;
    // A coordinate can be set to zero only if v has a real component along it. The planes x = 2
    // and y = 3 have vz 1 and give p (2, 3, 0) and q (2, 3, 100).
    if (significant(vz)) {  // z = 0: a*x + b*y = -d
        x = (-d1 * b2 + d2 * b1) / vz;
        y = (-a1 * d2 + a2 * d1) / vz;
    } else if (significant(vx)) {  // x = 0: b*y + c*z = -d
        y = (-d1 * c2 + d2 * c1) / vx;
        z = (-b1 * d2 + b2 * d1) / vx;
    } else if (significant(vy)) {  // y = 0: a*x + c*z = -d
        // det is -vy, matching the order in which x and z are solved.
        const double det = a1 * c2 - c1 * a2;
        x = (-d1 * c2 + d2 * c1) / det;
        z = (-a1 * d2 + a2 * d1) / det;
    } else {
        return false;  // parallel planes
    }
    *p = CKivCoord3D(x, y, z);
    *q = CKivCoord3D(x + 100.0 * vx, y + 100.0 * vy, z + 100.0 * vz);
    return true;
}

bool DivideLine(const std::vector<CKivCoord2D>& line, const CKivCoord2D& p, double cos, double sin,
                std::vector<CKivCoord2D>* first, std::vector<CKivCoord2D>* second)
{
    if (line.empty()) return false;
    // Neither output may be the input list, which would be emptied before its ends are read. Empty
    // input returns earlier and leaves both outputs as they were.
    first->clear();
    second->clear();
    const CKivCoord2D A = line.front();
    const CKivCoord2D B = line.back();
    // yA and yB are heights above the dividing line through p; the left side, where they are
    // positive, goes to first.
    const double yA = cos * (A.y - p.y) - sin * (A.x - p.x);
    const double yB = cos * (B.y - p.y) - sin * (B.x - p.x);
    // Equal heights mean a line parallel to the divider or a single point: the result is false and
    // both lists stay empty.
    if (yA == yB) return false;
    if (yA >= 0.0 && yB >= 0.0) {
        *first = line;
        return true;
    }
    if (yA <= 0.0 && yB <= 0.0) {
        *second = line;
        return true;
    }
    const double xA = cos * (A.x - p.x) + sin * (A.y - p.y);
    const double xB = cos * (B.x - p.x) + sin * (B.y - p.y);
    // The heights have opposite signs here, so the divisor is not zero. With the x axis as
    // divider, A (0, 2) and B (4, -2) give xs 2 and X (2, 0).
    const double xs = xA + (xB - xA) * (0.0 - yA) / (yB - yA);
    const CKivCoord2D X(p.x + xs * cos, p.y + xs * sin);
    // A split line is reduced to its ends and X, whereas an undivided one was copied with its
    // inner points.
    if (yA > yB) {
        *first = {A, X};
        *second = {X, B};
    } else {
        *second = {A, X};
        *first = {X, B};
    }
    return true;
}

CKivCoord2D CalcCantactCoordRectAndCircle(double r, double a, double b, double c, double d)
{
    // Corners of the turned rectangle; an edge meets the x-axis when its ends
    // are not both strictly on one side of it.
    const double cx[4] = {c, -c, -c, c};
    const double cy[4] = {d, d, -d, -d};
    double ys[4];
    // a and b act as cosine and sine of the turn, and only the turned y is needed for the test
    // against the x-axis.
    for (int i = 0; i < 4; ++i) ys[i] = b * cx[i] + a * cy[i];
    for (int i = 0; i < 4; ++i) {
        const double y0 = ys[i], y1 = ys[(i + 1) % 4];
        if (!((y0 > 0.0 && y1 > 0.0) || (y0 < 0.0 && y1 < 0.0))) return CKivCoord2D((r + c) * a, (r + c) * b);
    }
    return CKivCoord2D(0.0, 0.0);
}

void SetCPlane(double x1, double y1, double x2, double y2)
{
    // The line stays in force until the next call, and all callers share it.
    CPDX = x2 - x1;
    CPDY = y2 - y1;
    CP1 = y1 * x2 - x1 * y2;
}

bool CPlane(double x3, double y3, double x4, double y4, double* x, double* y)
{
    // Before any SetCPlane the stored values are zero, so det is 0 and the result false. det grows
    // with both lengths, so the parallel test is not purely one of angle.
    const double det = (y4 - y3) * CPDX - (x4 - x3) * CPDY;
    if (std::fabs(det) < kEps) {
        *x = x3;
        *y = y3;
        return false;
    }
    // Both lines count as infinite. With (0, 0)-(2, 2) stored and (0, 2)-(2, 0) passed in, det is
    // -8, c2 is 4 and the crossing (1, 1).
    const double c2 = y3 * x4 - x3 * y4;
    *x = ((x4 - x3) * CP1 - CPDX * c2) / det;
    *y = ((y4 - y3) * CP1 - c2 * CPDY) / det;
    return true;
}
