// Plane-geometry functions over plan points: distances, direction angles,
// sides, perpendicular feet, range tests, crossings of lines, circles and
// arcs, parallel offsets and plane intersections.
//
// Arcs are given by their two ends and their centre and run counter-clockwise
// from the first end to the second with the radius of the first end.
// Bearings are measured counter-clockwise from +y: direction (-sin, cos).
#pragma once

#include <vector>

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"

using KivCoord2DList = std::vector<CKivCoord2D>;

// Tolerance compare: 0 when |d| <= 0.0005, else the sign of d.
int fcmpNearly(double d);

double length_2point(const CKivCoord2D& a, const CKivCoord2D& b);

// Unit direction and length from a to b; null outputs are skipped.
// Coincident points give 0/0 (not a number) as in the stored data.
void CalcCosSin(const CKivCoord2D& a, const CKivCoord2D& b, double* cos, double* sin, double* len);

// 0 when |v| < tol, else the sign of v.
int SignOf(double v, double tol);

// 1 when a - b > 0.0002, -1 when a - b < -0.0002, else 0.
int check_value(double a, double b);

// sqrt(v) for v > 0, else 0.
double asqrt(double v);

// Roots of a*x^2 + b*x + c = 0, with + and - the root of the discriminant.
double CalcSub1(double a, double b, double c);
double CalcSub2(double a, double b, double c);

// Pseudo-angle without trigonometry, monotone in the true direction.
double SSTCang(double x, double y);

// Direction of a->b in (-pi, pi]: mode 0 from +y counter-clockwise,
// any other mode from +x. Components below 1e-5 count as 0.
double arc_radian(int mode, const CKivCoord2D& a, const CKivCoord2D& b);

// Counter-clockwise angle in [0, 2pi) from direction c->a to direction c->b.
double arc_radian1(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c);

// True when the bearing of a->b lies within 90 degrees (exclusive) of north.
bool check_north(double north, const CKivCoord2D& a, const CKivCoord2D& b);

// Length of the clockwise arc from a to b about c.
double length_arc(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c);

// Side of (x, y) against the directed line (x1, y1)->(x2, y2):
// 1 right, -1 left, 0 within 1e-5 of the line.
int HalfPlane(double x, double y, double x1, double y1, double x2, double y2);
int HalfPlane(const CKivCoord2D& p, const CKivCoord2D& a, const CKivCoord2D& b);

// Side of p against a->b by twice the triangle area: 1 left, -1 right,
// 0 when the doubled area is within 1e-5.
int check_side(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p);

// Foot of the perpendicular from p on line ab (axis-parallel within 1e-5).
CKivCoord2D get_vtpoint(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p);
// The same with the foot written to out first (the form the figure input uses).
CKivCoord2D get_vtpoint(CKivCoord2D& out, const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p);

// p inside the box of a and b widened by m + 0.0002 (bounds inclusive).
bool check_range(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p, double m);

// Both coordinate differences strictly below 0.001.
bool check_point(const CKivCoord2D& a, const CKivCoord2D& b);

// 0 with out = the foot when the foot lies on segment ab; otherwise -1 with
// out = a or 1 with out = b, whichever end is nearer the foot.
int check_3side(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p, CKivCoord2D* out);

// Distance from p to segment ab and the nearest point.
double linedist(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p, CKivCoord2D* out);

// Distance from p to the counter-clockwise arc s->e about c of radius r.
double arcdist(double r, const CKivCoord2D& s, const CKivCoord2D& e, const CKivCoord2D& c,
               const CKivCoord2D& p, CKivCoord2D* out);

// Moves a and b by d along the left normal (-uy, ux) of the unit direction (ux, uy).
void ShiftAlongNormal(CKivCoord2D& a, CKivCoord2D& b, double ux, double uy, double d);

// Parallel moves of the line ab: through p, or by d to the left.
void CalcMoveLine(CKivCoord2D& a, CKivCoord2D& b, const CKivCoord2D& p);
void CalcMoveLine(CKivCoord2D& a, CKivCoord2D& b, double d);

// out = a moved by d along the left normal of a->b; 1 when a->b is too short.
int CalcVlinepos(const CKivCoord2D& a, const CKivCoord2D& b, CKivCoord2D* out, double d);

// Crossing of the infinite lines ab and cd; *parallel (when given) 1 for parallel lines.
KivCoord2DList cross_line0(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c,
                           const CKivCoord2D& d, int* parallel = nullptr);
// The crossing kept only within both segments' boxes.
KivCoord2DList cross_line(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c,
                          const CKivCoord2D& d, int* parallel = nullptr);

// Crossing of line ab with the line through p of bearing theta.
KivCoord2DList angle_line0(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p, double theta);
// The same, kept only on the ray from p and within the box of ab.
KivCoord2DList angle_line(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p, double theta);

// Crossings of the circle about c (radius r, or through a) with the infinite line pq.
KivCoord2DList cross_circleline(double r, const CKivCoord2D& c, const CKivCoord2D& p, const CKivCoord2D& q);
KivCoord2DList cross_circleline(const CKivCoord2D& a, const CKivCoord2D& c, const CKivCoord2D& p,
                                const CKivCoord2D& q);

// Crossings of the circle about c1 through a and the circle about c2 through b.
KivCoord2DList cross_circle(const CKivCoord2D& a, const CKivCoord2D& c1, const CKivCoord2D& b,
                            const CKivCoord2D& c2);

// Box of the arc a->b about c (or of its complement); true when the sweep is at most pi.
bool get_ArcRange(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, CKivCoord2D* lo,
                  CKivCoord2D* hi);

// Crossings of the line through p of bearing theta with the arc a1->a2 about c.
KivCoord2DList arc_line(const CKivCoord2D& a1, const CKivCoord2D& a2, const CKivCoord2D& c,
                        const CKivCoord2D& p, double theta);
// Crossings of segment pq with the arc a1->a2 about c.
KivCoord2DList cross_arcline(const CKivCoord2D& a1, const CKivCoord2D& a2, const CKivCoord2D& c,
                             const CKivCoord2D& p, const CKivCoord2D& q);
// Crossings of the arcs a1->a2 about c1 and b1->b2 about c2.
KivCoord2DList cross_arc(const CKivCoord2D& a1, const CKivCoord2D& a2, const CKivCoord2D& c1,
                         const CKivCoord2D& b1, const CKivCoord2D& b2, const CKivCoord2D& c2);

// Crossing of two outline elements: a segment (kind below 11) or an arc (11 or more).
bool calc_cross_cline(int k1, const CKivCoord2D& p1, const CKivCoord2D& p2, const CKivCoord2D& c1, int k2,
                      const CKivCoord2D& q1, const CKivCoord2D& q2, const CKivCoord2D& c2, CKivCoord2D* out);

// How the horizontal line through p meets segment ab: 1 strictly between
// the ends' levels, -1 level with a, -2 level with b, 0 otherwise.
// dir receives the segment's vertical direction (+1, -1, 0 level).
int XCross3(const CKivCoord2D& p, const CKivCoord2D& a, const CKivCoord2D& b, int& dir, double tol);

// Plane through pts[0..2] as a unit normal (a, b, c) and d.
bool V3SetPlane(const CKivCoord3D* pts, double* a, double* b, double* c, double* d);

// Line where two planes meet, as two points p and q.
bool LineEquatinFromPlanes(double a1, double b1, double c1, double d1, double a2, double b2, double c2,
                           double d2, CKivCoord3D* p, CKivCoord3D* q);

// Splits the segment from line's first to last point by the line through p
// with direction (cos, sin): the left part goes to first, the right to second.
bool DivideLine(const std::vector<CKivCoord2D>& line, const CKivCoord2D& p, double cos, double sin,
                std::vector<CKivCoord2D>* first, std::vector<CKivCoord2D>* second);

// Contact point of a circle of radius r with a rectangle of half sizes c, d
// turned by the direction (a, b).
CKivCoord2D CalcCantactCoordRectAndCircle(double r, double a, double b, double c, double d);

// A stored line and its crossing with another line (shared file-level state).
void SetCPlane(double x1, double y1, double x2, double y2);
bool CPlane(double x3, double y3, double x4, double y4, double* x, double* y);
