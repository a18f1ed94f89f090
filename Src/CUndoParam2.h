#pragma once

#include <vector>

#include "CArea1ObjectArray.h"
#include "CArea2Object.h"
#include "CArea4Object.h"
#include "CAreaTree.h"

class CFloorParamArray;

// One snapshot of the calculation trees: a copy of the main tree, each floor's figure list (sharing the figure
// records), copies of the calculation elements and subtotal folders, and the two code counters.
class CUndoParam2 {
public:
    CUndoParam2() = default;
    CUndoParam2(const CAreaTree& tree, const CFloorParamArray& floors, const CArea2ObjectArray& elements,
                const CArea4ObjectArray& folders, int figureCounter, int itemCounter);

    // Equal trees, the same figures in the same order on every floor list, equal items and counters.
    bool operator==(const CUndoParam2& other) const;
    bool operator!=(const CUndoParam2& other) const { return !(*this == other); }

    // Empties tree, floor lists and items; the counters stay.
    void clear();

    CAreaTree m_tree;
    std::vector<CArea1ObjectArray> m_floorFigures;
    CArea2ObjectArray m_area2;
    CArea4ObjectArray m_area4;
    int m_area1Counter = 0;
    int m_itemCounter = 0;
};

// The snapshot stack; the last snapshot is the top. It has no depth limit.
class CUndoParam2Array : public std::vector<CUndoParam2> {};
