/*
 * Turns placed area figures into SVG path data and supplies the number formatting, escaping and
 * document head of the picture. FigureOf looks up the element, its library part and its
 * parameters; the part's name picks a shape, whose points are placed in plan coordinates. PathOf
 * then writes an outline edge by edge, with a signed sweep per edge, counter-clockwise positive
 * and 0 for a straight line. Lengths stay in plan units until they are written, and the shapes
 * widen the caller's box, from which SvgHead derives the view.
 */
#include "PlanShapes.h"

#include "HostText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace PlanShapes {

namespace {

// Turns the local point counter-clockwise about (0, 0) and then shifts it by origin: with a
// quarter turn, local (1, 0) lands at origin + (0, 1).
Point Rotated(Point origin, double angle, Point local)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {origin.x + local.x * c - local.y * s, origin.y + local.x * s + local.y * c};
}

double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The SVG command of an edge to q: a line, or an arc of the sweep.
std::string Edge(Point p, Point q, double sweep, Box* box)
{
    // The start p is not added here: PathOf adds the first point, and each later start was the end
    // of the edge before.
    box->Add(q);
    if (sweep == 0.0 || !std::isfinite(sweep)) return " L" + X(q.x) + " " + Y(q.y);
    // Follows from chord = 2 r sin(sweep / 2): a chord of 2 with a half-circle sweep gives radius
    // 1.
    const double radius = Distance(p, q) / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    // The arc's middle point, for the box: the chord's middle moved away from the centre.
    const Point mid{(p.x + q.x) / 2.0, (p.y + q.y) / 2.0};
    const double chord = Distance(p, q);
    if (chord > 0.0) {
        // The height of the arc over its chord. Beyond a half circle the cosine turns negative, so
        // the height exceeds the radius, as it should. From (0, 0) to (2, 0) with sweep Pi it is
        // 1, right is (0, -1), and the point added is (1, -1).
        const double sagitta = radius * (1.0 - std::cos(sweep / 2.0));
        // Counter-clockwise arcs bulge to the right of the chord's direction.
        const Point right{(q.y - p.y) / chord, -(q.x - p.x) / chord};
        const double side = sweep > 0.0 ? 1.0 : -1.0;
        box->Add({mid.x + side * right.x * sagitta, mid.y + side * right.y * sagitta});
    }
    // SVG draws the shorter of the two possible arcs unless this flag is 1, so sweeps beyond a
    // half circle need it.
    const int large = std::fabs(sweep) > Pi ? 1 : 0;
    // The picture shows the plan as it is seen, its y axis pointing down: an arc counter-clockwise on the plan is
    // counter-clockwise on the screen too, which is SVG's negative-angle sweep (flag 0).
    const int clockwiseOnScreen = sweep > 0.0 ? 0 : 1;
    return " A" + Fmt(radius * Scale) + " " + Fmt(radius * Scale) + " 0 " + std::to_string(large) + " " +
           std::to_string(clockwiseOnScreen) + " " + X(q.x) + " " + Y(q.y);
}

// Parameters of a placed object by name; angles as the object holds them (radians).
class Params {
public:
    explicit Params(const std::vector<HostLibParam>& params) : params_(params) {}
    // A missing parameter or one without numbers reads as 0, so callers need no check of their
    // own.
    double Number(const char* name) const
    {
        const HostLibParam* p = Find(name);
        return p != nullptr && !p->numbers.empty() ? p->numbers.front() : 0.0;
    }
    // An angle: radians when the parameter is of the angle type, else degrees turned into radians.
    double Angle(const char* name) const
    {
        const HostLibParam* p = Find(name);
        if (p == nullptr || p->numbers.empty()) return 0.0;
        return p->type == APIParT_Angle ? p->numbers.front() : p->numbers.front() * Pi / 180.0;
    }
    std::string Text(const char* name) const
    {
        const HostLibParam* p = Find(name);
        return p != nullptr && !p->texts.empty() ? Utf8(p->texts.front()) : std::string();
    }

private:
    const HostLibParam* Find(const char* name) const
    {
        for (const HostLibParam& p : params_) {
            if (p.name == name) return &p;
        }
        return nullptr;
    }
    // Held by reference: the vector must outlive this object, as the memo in FigureOf does.
    const std::vector<HostLibParam>& params_;
};

// A circular arc from a through m to b (points on one circle): its sweep, counter-clockwise positive.
double SweepThrough(Point a, Point m, Point b)
{
    // a, m, b in counter-clockwise order on their circle when they make a counter-clockwise triangle.
    const double turn = (m.x - a.x) * (b.y - a.y) - (m.y - a.y) * (b.x - a.x);
    // Centre of the circle through the three points.
    const double d = 2.0 * (a.x * (m.y - b.y) + m.x * (b.y - a.y) + b.x * (a.y - m.y));
    // Points on one line have no circle through them; the sweep 0 makes Edge draw a straight line.
    if (d == 0.0) return 0.0;
    const double a2 = a.x * a.x + a.y * a.y;
    const double m2 = m.x * m.x + m.y * m.y;
    const double b2 = b.x * b.x + b.y * b.y;
    const Point c{(a2 * (m.y - b.y) + m2 * (b.y - a.y) + b2 * (a.y - m.y)) / d,
                  (a2 * (b.x - m.x) + m2 * (a.x - b.x) + b2 * (m.x - a.x)) / d};
    // The difference of the two directions may be off by a full turn or run the wrong way round,
    // so the sign of turn decides. From (1, 0) to (-1, 0) it is Pi: through (0, 1) turn is 2 and
    // Pi stays, through (0, -1) turn is -2 and it becomes -Pi.
    double sweep = std::atan2(b.y - c.y, b.x - c.x) - std::atan2(a.y - c.y, a.x - c.x);
    if (turn > 0.0) {
        while (sweep <= 0.0) sweep += 2.0 * Pi;
    } else {
        while (sweep >= 0.0) sweep -= 2.0 * Pi;
    }
    return sweep;
}

// The figure of a figure part's object.
bool FigureOfPart(const std::string& part, const API_ObjectType& o, const Params& p, Box* box, Figure* figure)
{
    const Point origin{o.pos.x, o.pos.y};
    Outline outline;
    // Adds corners given in the object's own axes, turned by its angle about its position.
    const auto local = [&](std::initializer_list<Point> points) {
        for (const Point& q : points) outline.points.push_back(Rotated(origin, o.angle, q));
    };
    if (part == "OrvekSoftwareAreaTriangle") {
        local({{0, 0}, {o.xRatio, 0}, {p.Number("dx"), o.yRatio}});
    } else if (part == "OrvekSoftwareAreaRect") {
        local({{0, 0}, {o.xRatio, 0}, {o.xRatio, o.yRatio}, {0, o.yRatio}});
    } else if (part == "OrvekSoftwareAreaTrapezoid") {
        // The upper side is listed from dx2 back to dx, so that the corners follow one another
        // around the outline.
        local({{0, 0}, {o.xRatio, 0}, {p.Number("dx2"), o.yRatio}, {p.Number("dx"), o.yRatio}});
    } else if (part == "OrvekSoftwareAreaCircle") {
        const double r = p.Number("ArcRadius");
        // Two half circles, because an SVG arc whose start and end coincide draws nothing. The
        // object's rotation makes no difference to a circle.
        outline.points = {{origin.x + r, origin.y}, {origin.x - r, origin.y}};
        outline.arcs = {Pi, Pi};
    } else if (part == "OrvekSoftwareAreaEllipse") {
        // Edge draws circular arcs, so the ellipse writes its own path of two half arcs and
        // returns early, adding the four ends of its axes to the box itself.
        const double rx = p.Number("ArcRadiusX");
        const double ry = p.Number("ArcRadiusY");
        const Point a = Rotated(origin, o.angle, {rx, 0});
        const Point b = Rotated(origin, o.angle, {-rx, 0});
        for (const Point& q : {a, b, Rotated(origin, o.angle, {0, ry}), Rotated(origin, o.angle, {0, -ry})}) box->Add(q);
        // SVG takes the rotation in degrees and turns clockwise for positive values, hence the
        // minus: an object turned by 30 degrees gives -30.
        const std::string r = Fmt(rx * Scale) + " " + Fmt(ry * Scale) + " " + Fmt(-o.angle * 180.0 / Pi);
        figure->path = std::string("M").append(X(a.x)) + " " + Y(a.y) + " A" + r + " 0 1 " + X(b.x) + " " + Y(b.y) + " A" + r + " 0 1 " +
                       X(a.x) + " " + Y(a.y) + " Z";
        figure->label = origin;
        return true;
    } else if (part == "OrvekSoftwareAreaArc3Point") {
        const Point p0 = Rotated(origin, o.angle, {p.Number("x3"), p.Number("y3")});
        const Point p1 = Rotated(origin, o.angle, {p.Number("x1"), p.Number("y1")});
        const Point p2 = Rotated(origin, o.angle, {p.Number("x2"), p.Number("y2")});
        // The outline goes straight from p0 to p1 and returns on the arc through p2, which is a
        // point on the curve and not a corner.
        outline.points = {p0, p1};
        outline.arcs = {0.0, SweepThrough(p1, p2, p0)};
        figure->label = Centre({p0, p1, p2});
    } else if (part == "OrvekSoftwareAreaArcOrigo" || part == "OrvekSoftwareAreaArc") {
        const double r = p.Number("ArcRadius");
        const double t = p.Angle("ArcAngle");
        // The object's own angle gives the direction in which the arc starts, and ArcAngle is the
        // sweep from there. With r = 2, angle 0 and a quarter sweep, start is (2, 0) and end is
        // (0, 2) from the origin.
        const Point start{origin.x + r * std::cos(o.angle), origin.y + r * std::sin(o.angle)};
        const Point end{origin.x + r * std::cos(o.angle + t), origin.y + r * std::sin(o.angle + t)};
        if (part == "OrvekSoftwareAreaArc") {  // a sector
            outline.points = {origin, start, end};
            outline.arcs = {0.0, t, 0.0};
        } else {  // the segment between the arc and its chord
            outline.points = {start, end};
            outline.arcs = {t, 0.0};
        }
        figure->label = Centre({origin, start, end});
    } else {
        return false;
    }
    // Straight-sided figures have no arcs and take the mean of their corners as label point; the
    // arc shapes have set theirs above, and the circle uses its centre rather than its two path
    // points.
    if (outline.arcs.empty()) {
        figure->label = Centre(outline.points);
    } else if (part == "OrvekSoftwareAreaCircle") {
        figure->label = origin;
    }
    figure->path = PathOf(outline, box);
    return true;
}


}  // namespace

void Box::Add(Point p)
{
    minX_ = std::min(minX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxX_ = std::max(maxX_, p.x);
    maxY_ = std::max(maxY_, p.y);
}

// A number of the picture: two decimals at most, no "-0".
std::string Fmt(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // Once trailing zeros are gone a bare point may remain: "3.00" becomes "3." and then "3",
    // while "12.50" stops at "12.5".
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string X(double x) { return Fmt(x * Scale); }
std::string Y(double y) { return Fmt(-y * Scale); }

// Serves element text and double-quoted attributes alike. Working character by character keeps the
// '&' of an inserted entity from being escaped again.
std::string Xml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string PathOf(const Outline& outline, Box* box)
{
    if (outline.points.empty()) return std::string();
    const Point first = outline.points.front();
    box->Add(first);
    std::string d = std::string("M").append(X(first.x)).append(" ").append(Y(first.y));
    for (std::size_t i = 0; i < outline.points.size(); ++i) {
        const Point p = outline.points[i];
        // The index wraps, so the last edge leads back to the first point. arcs[i] belongs to the
        // edge that starts at point i, and edges beyond the end of arcs are straight. A square
        // without arcs gives one M, three L and Z.
        const Point q = outline.points[(i + 1) % outline.points.size()];
        const double sweep = i < outline.arcs.size() ? outline.arcs[i] : 0.0;
        if (i + 1 == outline.points.size() && sweep == 0.0) break;  // Z closes with a line
        d += Edge(p, q, sweep, box);
    }
    return d + " Z";
}

Point Centre(const std::vector<Point>& points)
{
    Point c;
    for (const Point& p : points) {
        c.x += p.x;
        c.y += p.y;
    }
    if (!points.empty()) {
        c.x /= static_cast<double>(points.size());
        c.y /= static_cast<double>(points.size());
    }
    return c;
}

// Returns false for an unknown guid, an element that is no object, a missing library part or a
// part that is no area figure; box and figure are then left unchanged.
bool FigureOf(const API_Guid& guid, Box* box, Figure* figure)
{
    const std::optional<API_Element> element = HostElements::Record(guid);
    if (!element || element->header.typeID != API_ObjectID) return false;
    const HostLibPartDef* part = HostLibrary::Part(element->object.libInd);
    if (part == nullptr) return false;
    const HostMemo memo = *HostElements::Memo(guid);
    const Params params(memo.params);
    if (!FigureOfPart(Utf8(part->name), element->object, params, box, figure)) return false;
    // The label text is the mark followed directly by the number, and a missing parameter adds
    // nothing.
    figure->text = params.Text("area_symbol_fig") + params.Text("area_symbol_str");
    return true;
}

std::string SvgHead(Box box, const std::string& title)
{
    const double margin = 0.5;
    // With nothing drawn, a square of one metre gives the view a valid size. The box is passed by
    // value, so the caller's stays empty.
    if (box.Empty()) {
        box.Add({0, 0});
        box.Add({1, 1});
    }
    const double left = (box.MinX() - margin) * Scale;
    // The picture's y points down, so the top edge comes from the largest plan y. A box from (0,
    // 0) to (4, 3) gives left -50, top -350, width 500 and height 400.
    const double top = -(box.MaxY() + margin) * Scale;
    const double width = (box.MaxX() - box.MinX() + 2 * margin) * Scale;
    const double height = (box.MaxY() - box.MinY() + 2 * margin) * Scale;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + Fmt(left) + " " + Fmt(top) + " " + Fmt(width) + " " +
           Fmt(height) + "\" width=\"" + Fmt(width * 2) + "\" height=\"" + Fmt(height * 2) + "\">\n";
    svg += "<title>" + Xml(title) + "</title>\n";
    svg += "<rect x=\"" + Fmt(left) + "\" y=\"" + Fmt(top) + "\" width=\"" + Fmt(width) + "\" height=\"" + Fmt(height) +
           "\" fill=\"white\"/>\n";
    // The svg element is left open for the caller to add its groups and close it.
    return svg;
}

}  // namespace PlanShapes
