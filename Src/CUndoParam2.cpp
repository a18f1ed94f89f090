/*
 * Builds, compares and empties snapshots of the calculation trees, taking from each floor nothing
 * but its figure list.
 */
#include "CUndoParam2.h"

#include "CFloorParam.h"

CUndoParam2::CUndoParam2(const CAreaTree& tree, const CFloorParamArray& floors, const CArea2ObjectArray& elements,
                         const CArea4ObjectArray& folders, int figureCounter, int itemCounter)
    : m_tree(tree), m_area2(elements), m_area4(folders), m_area1Counter(figureCounter), m_itemCounter(itemCounter)
{
    m_floorFigures.reserve(floors.size());
    for (const CFloorParam& floor : floors) {
        // A list is known only by its position, so two snapshots compare equal only if their
        // floors were passed in the same order.
        m_floorFigures.push_back(floor.m_figures);
    }
}

bool CUndoParam2::operator==(const CUndoParam2& other) const
{
    return m_tree == other.m_tree && m_floorFigures == other.m_floorFigures && m_area2 == other.m_area2 &&
           m_area4 == other.m_area4 && m_area1Counter == other.m_area1Counter &&
           m_itemCounter == other.m_itemCounter;
}

void CUndoParam2::clear()
{
    m_tree = CAreaTree();
    m_floorFigures.clear();
    m_area2.clear();
    m_area4.clear();
}
