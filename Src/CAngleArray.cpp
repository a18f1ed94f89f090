/*
 * Tallies directions by linear search; the pointer SearchMaxItem returns aims into the vector
 * itself, so a later Add may invalidate it.
 */
#include "CAngleArray.h"

#include <cmath>

void CAngleArray::Add(double angle)
{
    for (CAngleItem& item : *this) {
        if (std::fabs(item.angle - angle) <= Tolerance) {
            ++item.count;
            return;
        }
    }
    push_back(CAngleItem{angle, 1});
}

const CAngleItem* CAngleArray::SearchMaxItem() const
{
    const CAngleItem* best = nullptr;
    for (const CAngleItem& item : *this) {
        if (best == nullptr || item.count > best->count) best = &item;
    }
    return best;
}
