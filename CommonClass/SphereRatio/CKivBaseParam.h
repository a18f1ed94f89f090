#pragma once

#include <vector>

#include "CKivCoord2D.h"
#include "CKivHSite.h"

// An area of the site at a fixed height (metres): a plan outline that becomes a block between 0 and that
// height when a section cuts the check's blocks.
struct CKivHeightArea {
    std::vector<CKivCoord2D> outline;
    float height = 0.0f;
};

// The base settings of a project that the sky-factor and setback-line checks read: the plan direction of the
// check points (radians), whether times are given as standard time (non-zero) or as solar time, the main site
// and the height areas. A plain record owned and filled by the caller; further settings are added as members.
struct CKivBaseParam {
    double directionAngle = 0.0;
    short timeConvert = 0;
    CKivHSite mainSite;
    std::vector<CKivHeightArea> heightAreas;
};
