#pragma once

// Figures made from divided outlines, looked at as the plan shows them: each figure's shape and unrounded area
// are read from its placed object (position, rotation, sizes and GDL parameters), not from the figure classes,
// so that the division's result is measured independently of the code that made it.

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "CArea1ObjectWork.h"
#include "FigureFixture.h"

// The plan region of one placed figure.
struct PlacedShape {
    enum Kind { Polygon, Sector, Segment };
    Kind kind = Polygon;
    std::vector<CKivCoord2D> points; // polygon corners, counter-clockwise
    CKivCoord2D centre;              // arcs: centre, radius, start direction and counter-clockwise sweep
    double radius = 0.0;
    double start = 0.0;
    double sweep = 0.0;
    double area = 0.0; // unrounded, m²
    int op = 0;

    // Strictly inside (boundary points may go either way; the sampling keeps clear of them).
    bool Contains(const CKivCoord2D& p) const
    {
        if (kind == Polygon) return InPolygon(points, p);
        const double dx = p.x - centre.x;
        const double dy = p.y - centre.y;
        if (std::hypot(dx, dy) >= radius) return false;
        double a = std::atan2(dy, dx) - start;
        while (a < 0.0) a += 2.0 * std::numbers::pi;
        while (a >= 2.0 * std::numbers::pi) a -= 2.0 * std::numbers::pi;
        if (!(a > 0.0 && a < sweep)) return false;
        if (kind == Sector) return true;
        // A segment: beyond the chord from the arc's start to its end.
        const CKivCoord2D s(centre.x + radius * std::cos(start), centre.y + radius * std::sin(start));
        const CKivCoord2D e(centre.x + radius * std::cos(start + sweep), centre.y + radius * std::sin(start + sweep));
        return (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x) < 0.0;
    }

    // Even-odd crossing test.
    static bool InPolygon(const std::vector<CKivCoord2D>& poly, const CKivCoord2D& p)
    {
        bool inside = false;
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const CKivCoord2D& a = poly[i];
            const CKivCoord2D& b = poly[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    }
};

class DivisionFixture : public FigureFixture {
protected:
    // Runs the body inside the undoable command that the division runs in; the body's result.
    static int InCommand(const std::function<int()>& body)
    {
        return ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[自動作成区画作成]"),
                                         [&]() -> GSErrCode { return body(); });
    }

    // The shape of a placed figure, from its object alone.
    static PlacedShape ShapeOf(const CArea1Object& figure, int op)
    {
        const API_Guid guid = figure.m_object.head.guid;
        const API_ObjectType o = Record(guid);
        PlacedShape shape;
        shape.op = op;
        const double c = std::cos(o.angle);
        const double s = std::sin(o.angle);
        const auto plan = [&](double x, double y) {
            return CKivCoord2D(o.pos.x + x * c - y * s, o.pos.y + x * s + y * c);
        };
        const double a = o.xRatio;
        const double b = o.yRatio;
        switch (figure.m_type) {
        case CArea1Object::TYPE_TRIANGLE: {
            const double dx = Number(guid, "dx");
            shape.points = {plan(0, 0), plan(a, 0), plan(dx, b)};
            shape.area = a * b / 2.0;
            break;
        }
        case CArea1Object::TYPE_RECTSLANT:
            shape.points = {plan(0, 0), plan(a, 0), plan(a, b), plan(0, b)};
            shape.area = a * b;
            break;
        case CArea1Object::TYPE_TRAPEZOID: {
            const double dx = Number(guid, "dx");
            const double dx2 = Number(guid, "dx2");
            shape.points = {plan(0, 0), plan(a, 0), plan(dx2, b), plan(dx, b)};
            shape.area = (a + dx2 - dx) * b / 2.0;
            break;
        }
        case CArea1Object::TYPE_ARC:
        case CArea1Object::TYPE_ARCCENTER: {
            shape.kind = figure.m_type == CArea1Object::TYPE_ARC ? PlacedShape::Sector : PlacedShape::Segment;
            shape.centre = CKivCoord2D(o.pos.x, o.pos.y);
            shape.radius = Number(guid, "ArcRadius");
            shape.sweep = Number(guid, "ArcAngle");
            shape.start = o.angle;
            const double r2 = shape.radius * shape.radius;
            shape.area = shape.kind == PlacedShape::Sector ? r2 * shape.sweep / 2.0
                                                            : r2 * (shape.sweep - std::sin(shape.sweep)) / 2.0;
            break;
        }
        default:
            ADD_FAILURE() << "unexpected figure kind " << figure.m_type;
        }
        return shape;
    }

    static std::vector<PlacedShape> Shapes(const CArea1ObjectWorkArray& work)
    {
        std::vector<PlacedShape> shapes;
        for (const CArea1ObjectWork& w : work) shapes.push_back(ShapeOf(*w.figure, w.op));
        return shapes;
    }

    // The pieces' areas summed with their operators.
    static double SignedArea(const std::vector<PlacedShape>& shapes)
    {
        double sum = 0.0;
        for (const PlacedShape& s : shapes) sum += s.op == COperatorTable::OPERATOR_MINUS ? -s.area : s.area;
        return sum;
    }

    // Samples the box on a grid offset from every round coordinate: no two pieces of one operator overlap, and
    // at every sample the pieces added less the pieces subtracted cover the room exactly once (0 outside).
    static void ExpectTiling(const std::vector<PlacedShape>& shapes, const std::function<bool(CKivCoord2D)>& inRoom,
                             double x0, double y0, double x1, double y1, double step = 0.1)
    {
        int failures = 0;
        for (double x = x0 + 0.01372; x < x1 && failures < 5; x += step) {
            for (double y = y0 + 0.02913; y < y1 && failures < 5; y += step) {
                const CKivCoord2D p(x, y);
                int plus = 0;
                int minus = 0;
                for (const PlacedShape& s : shapes) {
                    if (!s.Contains(p)) continue;
                    (s.op == COperatorTable::OPERATOR_MINUS ? minus : plus) += 1;
                }
                const int expected = inRoom(p) ? 1 : 0;
                if (plus > 1 || minus > 1 || plus - minus != expected) {
                    ADD_FAILURE() << "at (" << x << ", " << y << "): " << plus << " added, " << minus
                                  << " subtracted, room " << expected;
                    ++failures;
                }
            }
        }
    }

    static CKivAreaCoord2D Polygon(std::vector<CKivCoord2D> points)
    {
        CKivAreaCoord2D polygon;
        polygon.assign(points.begin(), points.end());
        return polygon;
    }
};
