#pragma once

#include <functional>
#include <unordered_map>

class CArea1Object;
class CSumetraParam;

// The pens of the figures by the calculation elements of the current tree that hold them on their floors. A
// figure's pen is its one holding element's colour, 0 when none or several hold it. A pass over many figures
// (the load's text check) finds each floor's holdings once instead of searching the tree for every figure.
class CFigureColorIndex {
public:
    // Calls visit(figure, colour) for each entry of each calculation element of the current tree on the floor,
    // in the tree's order; an element without a record of the floor is given an empty one, as everywhere an
    // element's floor is looked up.
    static void ForEachHolding(CSumetraParam* param, short floor,
                               const std::function<void(const CArea1Object*, int)>& visit);
    // The figure's pen, searched in the tree for this figure alone.
    static int ColorOf(CSumetraParam* param, const CArea1Object& figure);

    // The figure's pen from the index, its floor's holdings found on first use. The tree and the elements'
    // entries must not change while the index is in use.
    int Color(CSumetraParam* param, const CArea1Object& figure);

private:
    struct Holding {
        int hits = 0;
        int color = 0;
    };
    std::unordered_map<short, std::unordered_map<const CArea1Object*, Holding>> m_floors;
};
