/*
 * Keeps a selection as a plain vector whose order carries meaning: additive picks go to the front,
 * so the front element stands for the latest pick until Sort reorders the list.
 */
#include "CSelectList.h"

#include <algorithm>

#include "CKivArchiveCore.h"

void CSelectList::AddSelect(int index, bool additive)
{
    if (!additive) {
        assign(1, index);
        return;
    }
    // Picking a listed index again removes it: additive picks of 3 and 5 give {5, 3}, and a second
    // 5 leaves {3}.
    const auto found = std::find(begin(), end(), index);
    if (found != end()) {
        erase(found);
    } else {
        insert(begin(), index);
    }
}

bool CSelectList::Delete(int index)
{
    const auto found = std::find(begin(), end(), index);
    if (found == end()) {
        return false;
    }
    erase(found);
    return true;
}

bool CSelectList::IsSelected(int index) const
{
    return std::find(begin(), end(), index) != end();
}

int CSelectList::GetSingleSel() const
{
    return empty() ? -1 : front();
}

std::string CSelectList::GetCurSelName2() const
{
    if (empty()) {
        return std::string();
    }
    if (size() > 1) {
        return "**";
    }
    // Widened first, so that adding 1 to the largest int cannot overflow.
    return std::to_string(static_cast<long long>(front()) + 1);
}

void CSelectList::Sort()
{
    std::sort(begin(), end());
}

bool CSelectList::operator==(const CSelectList& other) const
{
    return static_cast<const std::vector<int>&>(*this) == static_cast<const std::vector<int>&>(other);
}

bool CSelectList::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CSelectList");
    return ar.SerializeList(*this, 4, [&](int& index) {
        ar.Serialize(index);
        return true;
    });
}
