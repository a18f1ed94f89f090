#pragma once

#include "CSyasenCheckCalcKind.h"

class CKivArchiveCore;

// The setback-line (斜線) conditions of one site edge: the calculation kinds of its check, where the edge's
// building setbacks come from, which corner point of a neighbouring corner cut stands for the edge's end points,
// whether the planned building is also clipped to the check's base region, and option values that are only
// stored.
class CLineCondExCondition {
public:
    // Corner modes: which corner point of a neighbouring corner cut replaces the edge's end point.
    enum CORNERMODE { CORNER_PLAIN = 0, CORNER_POINT1 = 1, CORNER_POINT2 = 2 };

    CSyasenCheckCalcKind calcKind;
    int optionNo = -1;
    bool optionFlag1 = false;
    bool optionFlag2 = false;
    // 1: the edge's setback distances apply; any other value: they are zero.
    unsigned char setbackMode = 1;
    // With setback mode 1: non-zero takes the sphere table's entered setbacks, 0 the two distances below.
    unsigned char setbackSource = 1;
    double setbackDistance1 = 0.0;
    double setbackDistance2 = 0.0;
    // Non-zero also clips the planned building of the edge's check to the check's base region.
    int optionValue = 1;
    bool optionFlag3 = false;
    unsigned char cornerMode = CORNER_PLAIN;

    // Every field equal (the distances exactly; a NaN is unequal).
    bool operator==(const CLineCondExCondition& other) const;
    bool operator!=(const CLineCondExCondition& other) const { return !(*this == other); }

    // Nothing below version 12. From version 12: "CLineCondExCondition", the calculation kinds, int optionNo,
    // bool optionFlag1, optionFlag2, byte setbackMode, setbackSource, double setbackDistance1, setbackDistance2,
    // bool optionFlag3; from version 20 byte cornerMode; from version 36 int optionValue.
    bool Serialize(CKivArchiveCore& ar);
};
