/*
 * Builds the three operator rows in the order of their codes and looks an operator's text up among
 * them.
 */
#include "COperatorTable.h"

COperatorTableArray::COperatorTableArray()
{
    emplace_back(COperatorTable::OPERATOR_UNDEFINED, u"未定義");
    emplace_back(COperatorTable::OPERATOR_PLUS, u"+");
    emplace_back(COperatorTable::OPERATOR_MINUS, u"-");
}

GS::UniString COperatorTableArray::GetOperatorStr(COperatorTable::OPERATOR code) const
{
    return GetTextOf(code, GS::UniString(u"未定義"));
}
