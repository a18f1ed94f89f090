#pragma once

#include <cstddef>

#include "CKivCoord2D.h"
#include "CLineCondExCondition.h"

// The begin and end points of a site edge as the setback checks see them, over a list of site edges (any list
// of CKivSiteTable or of types derived from it): a neighbouring corner cut's corner point stands in for the
// plain point by the corner cut's corner mode. Indices are bounds-checked (std::out_of_range).

// The begin point of edge i: edge i's sphere-table begin point, or the previous edge's corner point 1 or 2.
template <class Edges>
CKivCoord2D KivEdgeBeginForChecks(const Edges& edges, int index)
{
    const auto& edge = edges.at(static_cast<std::size_t>(index));
    const auto& prev = edges.at(index > 0 ? static_cast<std::size_t>(index - 1) : edges.size() - 1);
    if (prev.IsSumikiri()) {
        if (prev.condition.cornerMode == CLineCondExCondition::CORNER_POINT1) return prev.sphere.cornerPoint1;
        if (prev.condition.cornerMode == CLineCondExCondition::CORNER_POINT2) return prev.sphere.cornerPoint2;
    }
    return edge.sphere.beginPoint;
}

// The end point of the edge before edge `next`: edge next's sphere-table begin point, or its corner point 1 or
// 3 when it is a corner cut.
template <class Edges>
CKivCoord2D KivEdgeEndForChecks(const Edges& edges, int next)
{
    const auto& edge = edges.at(static_cast<std::size_t>(next));
    if (edge.IsSumikiri()) {
        if (edge.condition.cornerMode == CLineCondExCondition::CORNER_POINT1) return edge.sphere.cornerPoint1;
        if (edge.condition.cornerMode == CLineCondExCondition::CORNER_POINT2) return edge.sphere.cornerPoint3;
    }
    return edge.sphere.beginPoint;
}
