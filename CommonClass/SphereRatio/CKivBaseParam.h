#pragma once

#include <vector>

#include "CAreaRgl.h"
#include "CKivCoord2D.h"
#include "CKivHSite.h"
#include "CKivMSite.h"

class CKivCpntTable;
struct CKivBaseParam;

// An area of the site at a fixed height (metres): a plan outline that becomes a block between 0 and that
// height when a section cuts the check's blocks.
struct CKivHeightArea {
    std::vector<CKivCoord2D> outline;
    float height = 0.0f;
};

// The shadow-time calculation of the measurement points, supplied by the caller: it prepares once with the
// base settings, then computes a point twice (the first and the second calculation); each calculation writes
// the point's shadow time (shadowTime, milliseconds).
class CKivShadowTimeCalculator {
public:
    virtual ~CKivShadowTimeCalculator() = default;
    virtual void Prepare(const CKivBaseParam& base) = 0;
    virtual void CalcFirst(CKivCpntTable& point) = 0;
    virtual void CalcSecond(CKivCpntTable& point) = 0;
};

// The base settings of a project that the sky-factor, setback-line and shadow checks read: the plan direction of
// the check points (radians), whether times are given as standard time (non-zero) or as solar time, the main
// site, the height areas, the shadow-regulation zones, the deemed site with the distances of its first and
// second measurement lines (metres), and the shadow-time calculator (none: no shadow times are computed). A
// plain record owned and filled by the caller; the calculator is the caller's and outlives the record's use.
struct CKivBaseParam {
    double directionAngle = 0.0;
    short timeConvert = 0;
    CKivHSite mainSite;
    std::vector<CKivHeightArea> heightAreas;
    CAreaRglArray regulations;
    CKivMSite measureSite;
    double lineDistance1 = 5.0;
    double lineDistance2 = 10.0;
    CKivShadowTimeCalculator* shadowTime = nullptr;
};
