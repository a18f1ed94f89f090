/*
 * Sets up the rounding types and answers a code's name or short name. Rows stand in the order
 * offered, not in code order: デフォルト has code 4 but comes second.
 */
#include "CRoundTypeTable.h"

CRoundTypeTableArray::CRoundTypeTableArray()
{
    emplace_back(CRoundTypeTable::ROUND_UNDEFINED, u"未定義", u"未");
    emplace_back(CRoundTypeTable::ROUND_DEFAULT, u"デフォルト", u"デ");
    emplace_back(CRoundTypeTable::ROUND_HALFUP, u"四捨五入", u"入");
    emplace_back(CRoundTypeTable::ROUND_DOWN, u"切り捨て", u"捨");
    emplace_back(CRoundTypeTable::ROUND_UP, u"切り上げ", u"上");
}

GS::UniString CRoundTypeTableArray::GetRoundTypeStr(CRoundTypeTable::ROUNDTYPE code) const
{
    return GetTextOf(code, GS::UniString(u"未定義"));
}

GS::UniString CRoundTypeTableArray::GetRoundTypeShortStr(CRoundTypeTable::ROUNDTYPE code) const
{
    // The short name is taken from the row itself, which is null for a code outside the table.
    const CRoundTypeTable* row = SearchFromCode(code);
    return row != nullptr ? row->shortText : GS::UniString(u"未");
}
