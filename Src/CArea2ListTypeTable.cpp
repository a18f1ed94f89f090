/*
 * Fills the table of list types with their names and looks up a name by its code.
 */
#include "CArea2ListTypeTable.h"

CArea2ListTypeTableArray::CArea2ListTypeTableArray()
{
    emplace_back(CArea2ListTypeTable::LISTTYPE_FORMULA, u"計算式集計");
    emplace_back(CArea2ListTypeTable::LISTTYPE_LIST, u"一覧表集計");
}

GS::UniString CArea2ListTypeTableArray::GetListTypeStr(CArea2ListTypeTable::LISTTYPE code) const
{
    return GetTextOf(code, GS::UniString(u"未定義"));
}
