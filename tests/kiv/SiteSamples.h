#pragma once

#include <initializer_list>
#include <vector>

#include "CKivCoord2D.h"
#include "CKivHSite.h"

// A main site or a zone polygon over the points with its extents and area set (made counter-clockwise).
template <class Area>
Area MeasuredArea(std::initializer_list<CKivCoord2D> points)
{
    Area area;
    area.assign(points);
    area.SetMaxMin();
    area.SetArea();
    return area;
}

inline CKivHSite MeasuredSite(std::initializer_list<CKivCoord2D> points)
{
    CKivHSite site{std::vector<CKivCoord2D>(points)};
    site.SetMaxMin();
    site.SetArea();
    return site;
}
