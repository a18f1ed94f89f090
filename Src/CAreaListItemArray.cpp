#include "CAreaListItemArray.h"

CAreaListItem::CAreaListItem(int id, const unsigned short* title, bool shown, CDGListItemParamCore* column)
    : m_id(id), m_column(column), m_shown(shown),
      m_title(title == nullptr ? GS::UniString() : GS::UniString(title))
{
}
