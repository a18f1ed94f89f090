/*
 * Appends straight wall pieces, leaving out those whose ends nearly coincide.
 */
#include "CKivWallLine.h"

void CKivWallLineArray::Add(const CKivCoord2D& begin, const CKivCoord2D& end, bool flag)
{
    if (begin.IsNearlyEqual(end))
        return;
    emplace_back(begin, end, flag);
}
