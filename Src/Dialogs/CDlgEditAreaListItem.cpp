/*
 * Hands the shared check list one row per column of the dialog's own copy, each row carrying the
 * address of its column, through which its title is read back.
 */
#include "CDlgEditAreaListItem.h"

#include "CDlgCheckListColumns.h"

namespace {

constexpr short kNameWidth = 100;

} // namespace

CDlgEditAreaListItem::CDlgEditAreaListItem(const CAreaListItemArray* columns)
    : CDlgCheckList(ResId, ItemList, ItemCheck), m_columns(*columns)
{
}

GS::UniString CDlgEditAreaListItem::GetName(DGUserData record) const
{
    return record != 0 ? reinterpret_cast<const CAreaListItem*>(record)->m_title : GS::UniString();
}

void CDlgEditAreaListItem::SetHeaderList(short dialId)
{
    SetNameAndMarkColumns(dialId, std::make_unique<CDlgEditAreaListItemCheck>(dialId, ItemList, ItemCheck),
                          kNameWidth, DG_IS_LEFT);
}

std::vector<DGUserData> CDlgEditAreaListItem::GetRows() const
{
    std::vector<DGUserData> rows;
    for (const CAreaListItem& column : m_columns) {
        // These addresses point into m_columns, so the array must keep its size while rows refer
        // to it.
        rows.push_back(reinterpret_cast<DGUserData>(&column));
    }
    return rows;
}
