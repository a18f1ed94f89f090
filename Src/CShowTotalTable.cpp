/*
 * Sets up the rows of the total-row display and finds a row, or its text, by code.
 */
#include "CShowTotalTable.h"

CShowTotalTableArray::CShowTotalTableArray()
{
    emplace_back(CArea2Object::SHOWTOTAL_NONE, u"表示しない");
    emplace_back(CArea2Object::SHOWTOTAL_MARK, u"表示(記号有)");
    emplace_back(CArea2Object::SHOWTOTAL_NOMARK, u"表示(記号無)");
}

const CShowTotalTable* CShowTotalTableArray::SearchFromCode(CArea2Object::SHOWTOTAL code) const
{
    // The first match wins, and the returned pointer holds only until rows are added or removed.
    for (const CShowTotalTable& row : *this) {
        if (row.m_code == code) {
            return &row;
        }
    }
    return nullptr;
}

GS::UniString CShowTotalTableArray::GetShowTotalStr(CArea2Object::SHOWTOTAL code) const
{
    const CShowTotalTable* row = SearchFromCode(code);
    return row != nullptr ? row->m_text : GS::UniString(u"未定義");
}
