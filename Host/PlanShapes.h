// Drawing on the plan's scale for the host's SVG pictures: numbers and coordinates as the pictures write them, a
// growing bounding box, outlines with arcs as SVG path data, and an area figure drawn from its placed object
// (position, rotation, sizes and GDL parameters, as the figure's library part draws it) with its mark and number.
// One plan metre is 100 units; the plan's y axis points up, the picture's down.
#pragma once

#include "HostModel.hpp"

#include <limits>
#include <string>
#include <vector>

namespace PlanShapes {

constexpr double Scale = 100.0;  // picture units per metre
constexpr double Pi = 3.14159265358979323846;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// A closed outline; arcs[i] is the sweep in radians (counter-clockwise positive) of the edge from points[i] to
// the next point, 0 for a straight edge.
struct Outline {
    std::vector<Point> points;
    std::vector<double> arcs;
};

class Box {
public:
    void Add(Point p);
    bool Empty() const { return minX_ > maxX_; }
    double MinX() const { return minX_; }
    double MinY() const { return minY_; }
    double MaxX() const { return maxX_; }
    double MaxY() const { return maxY_; }

private:
    double minX_ = std::numeric_limits<double>::infinity();
    double minY_ = std::numeric_limits<double>::infinity();
    double maxX_ = -std::numeric_limits<double>::infinity();
    double maxY_ = -std::numeric_limits<double>::infinity();
};

// A number of the picture: two decimals at most (or the given count), no "-0".
std::string Fmt(double value, int decimals = 2);
// Plan coordinates in picture units.
std::string X(double x);
std::string Y(double y);
std::string Xml(const std::string& text);

std::string PathOf(const Outline& outline, Box* box);
Point Centre(const std::vector<Point>& points);

struct Figure {
    std::string path;
    Point label;
    std::string text;
};

// The figure drawn from a placed object of the current database: its outline when its library part is one of the
// figure parts, its mark and number; false for other elements.
bool FigureOf(const API_Guid& guid, Box* box, Figure* figure);

// The SVG document's frame around the box (half a metre of margin; a unit square when the box is empty), with the
// title and a white background; the caller appends its groups and "</svg>\n".
std::string SvgHead(Box box, const std::string& title);

}  // namespace PlanShapes
