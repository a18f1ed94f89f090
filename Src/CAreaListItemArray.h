#pragma once

#include <vector>

#include "UniString.hpp"

class CDGListItemParamCore;

// One column of the calculation-tree palette's area list: its id (1 to 18), the list column built for it while
// it is shown (not owned), whether it is shown, and its header text.
class CAreaListItem {
public:
    CAreaListItem(int id, const unsigned short* title, bool shown, CDGListItemParamCore* column);

    int m_id;
    CDGListItemParamCore* m_column;
    bool m_shown;
    GS::UniString m_title;
};

// The columns of the area list, in the list's left-to-right order.
class CAreaListItemArray : public std::vector<CAreaListItem> {};
