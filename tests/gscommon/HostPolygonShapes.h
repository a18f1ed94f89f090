// Host polygons for the tests of the host layer: contours with arc edges as
// drawn, walked the other way, turned into host memos and placed as elements.
#pragma once

#include "HostModel.hpp"

#include <utility>
#include <vector>

// One closed contour as drawn: its points (the first not repeated) and its arc
// edges, each as (k, sweep) for the edge from point k to point k + 1 (the last
// edge returns to point 0), the sweep signed, positive counter-clockwise.
struct Contour {
    std::vector<API_Coord> points;
    std::vector<std::pair<int, double>> arcs;
};

// The same contour walked the other way round.
inline Contour Reversed(const Contour& c)
{
    const int n = static_cast<int>(c.points.size());
    Contour r;
    r.points.push_back(c.points[0]);
    for (int i = n - 1; i >= 1; --i) r.points.push_back(c.points[static_cast<std::size_t>(i)]);
    for (const auto& [k, sweep] : c.arcs) r.arcs.emplace_back(n - 1 - k, -sweep);
    return r;
}

// A host polygon memo of the contours; backward records each arc from its
// edge's end to its start with the negated sweep.
inline HostMemo PolygonMemo(const std::vector<Contour>& contours, bool backward = false)
{
    HostMemo memo;
    memo.coords.push_back(API_Coord{0, 0});
    memo.pends.push_back(0);
    for (const Contour& c : contours) {
        const Int32 first = static_cast<Int32>(memo.coords.size());
        memo.coords.insert(memo.coords.end(), c.points.begin(), c.points.end());
        memo.coords.push_back(c.points.front());
        memo.pends.push_back(static_cast<Int32>(memo.coords.size() - 1));
        for (const auto& [k, sweep] : c.arcs) {
            const Int32 beg = first + k;
            memo.parcs.push_back(backward ? API_PolyArc{beg + 1, beg, -sweep} : API_PolyArc{beg, beg + 1, sweep});
        }
    }
    return memo;
}

inline API_Guid Place(API_ElemTypeID type, const HostMemo& memo)
{
    API_Element element = {};
    element.header.typeID = type;
    element.header.layer = 1;
    return HostElements::Add(element, memo);
}

inline Contour Square(double x0, double y0, double size)
{
    return Contour{{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}}, {}};
}
