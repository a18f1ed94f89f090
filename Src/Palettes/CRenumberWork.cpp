/*
 * Gathers figures into groups of one mark and numbering style and gives the flagged ones
 * consecutive numbers. Add builds the groups; inside a group, SetItemNo numbers the flagged
 * entries in the order they stand, so Sort has to run first where sort order matters. Overlaps
 * changes nothing and tells beforehand whether the range would meet an unflagged figure's number.
 */
#include "CRenumberWork.h"

#include <algorithm>

#include "CDlgProgress.h"

void CRenumberWorkItem::Sort()
{
    std::vector<std::size_t> places;
    std::vector<CRenumberWork> flagged;
    // With flags yes, no, yes and sort indices 5, 1, 2, places becomes 0, 2 and the entries end up
    // as 2, 1, 5.
    for (std::size_t k = 0; k < size(); ++k) {
        if ((*this)[k].m_flagged) {
            places.push_back(k);
            flagged.push_back((*this)[k]);
        }
    }
    std::stable_sort(flagged.begin(), flagged.end(), [](const CRenumberWork& a, const CRenumberWork& b) {
        return a.m_figure->m_sortIndex < b.m_figure->m_sortIndex;
    });
    for (std::size_t k = 0; k < places.size(); ++k) (*this)[places[k]] = flagged[k];
}

int CRenumberWorkItem::SetItemNo(CSumetraParam* param, CDlgProgress* progress, int start)
{
    if (progress != nullptr) progress->SetRange(static_cast<int>(size()), GS::UniString());
    int result = 0;
    int number = start;
    for (CRenumberWork& work : *this) {
        if (work.m_flagged) {
            if (work.m_figure->m_itemNo != number) {
                work.m_figure->m_itemNo = number;
                const int rewritten = work.m_figure->ChangeParam(param, true);
                const int saved = work.m_figure->Save();
                if (result == 0) result = rewritten != 0 ? rewritten : saved;
            }
            // A figure that already has its number still uses it up.
            ++number;
        }
        if (progress != nullptr) progress->StepIt();
    }
    return result;
}

bool CRenumberWorkItem::Overlaps(int start) const
{
    const auto flagged = std::count_if(begin(), end(), [](const CRenumberWork& work) { return work.m_flagged; });
    return std::any_of(begin(), end(), [&](const CRenumberWork& work) {
        // Start 4 with three flagged figures covers 4, 5 and 6.
        return !work.m_flagged && work.m_figure->m_itemNo >= start && work.m_figure->m_itemNo < start + flagged;
    });
}

void CRenumberWorkItemArray::Add(const CRenumberWork& work)
{
    for (CRenumberWorkItem& group : *this) {
        const CArea1Object& first = *group.front().m_figure;
        if (first.m_mark == work.m_figure->m_mark && first.m_style == work.m_figure->m_style) {
            group.push_back(work);
            return;
        }
    }
    emplace_back(work);
}
