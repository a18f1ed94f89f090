// The renumbering of the area-figure palette's figures: the figures of a floor gathered into groups of one mark
// and numbering style, each figure flagged when it is to take a new number.
#pragma once

#include <vector>

#include "CArea1Object.h"

class CDlgProgress;
class CSumetraParam;

// One figure in a renumbering, and whether it is renumbered (its row is selected).
class CRenumberWork {
public:
    CRenumberWork(CArea1ObjectPtr figure, bool flagged) : m_figure(std::move(figure)), m_flagged(flagged) {}

    CArea1ObjectPtr m_figure;
    bool m_flagged;
};

// One renumbering group: the figures of one mark and numbering style, in the order they were added.
class CRenumberWorkItem : public std::vector<CRenumberWork> {
public:
    explicit CRenumberWorkItem(const CRenumberWork& first) { push_back(first); }

    // The flagged entries in the order of their figures' sort indices; the others keep their places.
    void Sort();
    // The flagged entries numbered start, start + 1, ... in order: a figure whose number changes takes it, its
    // object is rewritten and its record saved; every entry steps the progress. A failure does not stop the
    // group; the first error, 0 when none.
    int SetItemNo(CSumetraParam* param, CDlgProgress* progress, int start);
    // Whether an unflagged figure of the group already holds one of the numbers that the flagged ones would
    // take (start, start + 1, ..., one per flagged figure).
    bool Overlaps(int start) const;
};

// All renumbering groups, in the order of their first figures.
class CRenumberWorkItemArray : public std::vector<CRenumberWorkItem> {
public:
    // Into the group of the figure's mark and numbering style; a new group when there is none.
    void Add(const CRenumberWork& work);
};

