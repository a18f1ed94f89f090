#pragma once

#include <array>

#include "CKivCoord2D.h"
#include "CSyasenCheckCalcFlag.h"

class CKivArchiveCore;
class CLineCondExCondition;

// The check values that every site edge carries for the sky-factor and setback checks: the building setbacks in
// effect and as entered, the edge's begin point and the corner points a corner cut gives its neighbours as the
// checks see them, the edge's direction and length, the calculation flags, and values that are only stored.
class CKivHsiteSphereTable {
public:
    // Setbacks in effect: for zones of usage code 3 and above, and below 3.
    double effectiveSetback1 = 0.0;
    double effectiveSetback2 = 0.0;
    // Setbacks as entered, taken into effect when the condition's setback source is non-zero.
    double enteredSetback1 = 0.0;
    double enteredSetback2 = 0.0;
    CKivCoord2D beginPoint;
    // A corner cut's corner points: 1 stands for both neighbours (corner mode 1); with corner mode 2, point 2 is
    // the begin of the following edge and point 3 the end of the preceding one.
    CKivCoord2D cornerPoint1;
    CKivCoord2D cornerPoint2;
    CKivCoord2D cornerPoint3;
    double dirCos = 0.0;
    double dirSin = 0.0;
    double edgeLength = 0.0;
    CSyasenCheckCalcFlag calcFlag;
    // Stored and copied only.
    short storedShort1 = 0;
    short storedShort2 = 0;
    // Stored doubles 1 to 8, then 9 (stored from version 25).
    std::array<double, 9> storedDouble{};
    int storedInt = 0;

    // The setbacks, the four points (coincidence), direction, length (exactly) and the calculation flags.
    bool operator==(const CKivHsiteSphereTable& other) const;
    bool operator!=(const CKivHsiteSphereTable& other) const { return !(*this == other); }
    // As operator== without the corner points.
    bool CheckSyasenCheckCondition(const CKivHsiteSphereTable& other) const;

    // Nothing below version 20. Then "CKivHsiteSphereTable", the four setbacks, direction cosine and sine, edge
    // length, [versions 20 to 29: the condition's option value as an int], two shorts, stored doubles 1 to 8,
    // the begin and corner points, the calculation flags, [from version 25: int stored int, stored double 9].
    bool Serialize(CKivArchiveCore& ar, CLineCondExCondition& condition);
};
