#pragma once

#include <cmath>

// Tolerances of the library's geometry, in metres.
inline constexpr double KIV_EPS_COINCIDE = 2.5e-5; // coincidence of points (both bounds exclusive)
inline constexpr double KIV_EPS_NEARLY = 0.0005;   // near equality (inclusive)

// A coordinate difference that counts as coincidence: -2.5e-5 < d < 2.5e-5.
inline bool KivIsCoincident(double d)
{
    return -KIV_EPS_COINCIDE < d && d < KIV_EPS_COINCIDE;
}

// A coordinate difference that counts as near equality: |d| <= 0.0005.
inline bool KivIsNearly(double d)
{
    return std::fabs(d) <= KIV_EPS_NEARLY;
}
