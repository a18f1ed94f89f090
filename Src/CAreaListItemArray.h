#pragma once

#include <vector>

#include "UniString.hpp"

class CArchive;
class CDGListItemParamCore;

// One column of the calculation-tree palette's area list: its id (1 to 18), the list column built for it while
// it is shown (not owned), whether it is shown, and its header text.
class CAreaListItem {
public:
    CAreaListItem(int id, const unsigned short* title, bool shown, CDGListItemParamCore* column);

    // int32 id, then the shown flag as bool; title and column are not stored.
    void Serialize(CArchive& ar);

    int m_id;
    CDGListItemParamCore* m_column;
    bool m_shown;
    GS::UniString m_title;
};

// The columns of the area list, in the list's left-to-right order.
class CAreaListItemArray : public std::vector<CAreaListItem> {
public:
    // The 18 columns in their default order, each with its default shown flag and no list column.
    void Initialize();
    // The column of the id; null when none has it.
    CAreaListItem* Search(int id);
    // The n-th shown column (n from 0, counted over the shown columns in order); null when fewer are shown.
    CAreaListItem* SearchActIndex(int n);
    const CAreaListItem* SearchActIndex(int n) const;

    // The project record: int32 count, then per column its int32 id and shown flag. Reading sets the shown flag
    // of the column each entry names, over the columns already held (the defaults); a count of 0 or less names
    // none, an entry of an id that no column has is dropped. A record that cannot be read whole changes nothing;
    // the archive's exception passes to the caller.
    void Serialize(CArchive& ar);
};
