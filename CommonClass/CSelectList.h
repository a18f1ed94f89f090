#pragma once

#include <string>
#include <vector>

class CKivArchiveCore;

// The selected row or node indices of a list box or tree, in the order the selection was made (not a sorted
// set). Callers also use it as a plain vector of int.
class CSelectList : public std::vector<int> {
public:
    // Not additive: the list becomes exactly the index. Additive: an index already in the list is removed,
    // any other is put in front.
    void AddSelect(int index, bool additive);
    // Removes the first occurrence; false when the index is not in the list.
    bool Delete(int index);
    bool IsSelected(int index) const;
    // The first element (after additive selections the one selected last); -1 when the list is empty.
    int GetSingleSel() const;
    // "n" (the index plus 1) for one element, "**" for several, "" for none.
    std::string GetCurSelName2() const;
    // Sorts the indices ascending.
    void Sort();

    bool operator==(const CSelectList& other) const;
    bool operator!=(const CSelectList& other) const { return !(*this == other); }

    // [from version 2: "CSelectList"] int32 count, then the indices as int32. A list that cannot be read
    // whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);
};
