/*
 * Fills the table of marks and looks them up in both directions, from code to symbol and from
 * symbol back to row. Both work on the rows that the constructor adds.
 */
#include "CItemType1Table.h"

CItemType1TableArray::CItemType1TableArray()
{
    emplace_back(CItemType1Table::MARK_UNDEFINED, u"未定義");
    emplace_back(CItemType1Table::MARK_CIRCLE, u"○");
    emplace_back(CItemType1Table::MARK_SQUARE, u"□");
    emplace_back(CItemType1Table::MARK_DIAMOND, u"◇");
    emplace_back(CItemType1Table::MARK_BULLSEYE, u"◎");
    emplace_back(CItemType1Table::MARK_BLACKSQUARE, u"■");
    emplace_back(CItemType1Table::MARK_BLACKDIAMOND, u"◆");
    emplace_back(CItemType1Table::MARK_NONE, u"無");
}

GS::UniString CItemType1TableArray::GetMarkStr(CItemType1Table::ITEMTYPE code) const
{
    return GetTextOf(code, GS::UniString());
}

GS::UniString CItemType1TableArray::GetMarkStr(CItemType1Table::ITEMTYPE code,
                                               CItemType1Table::ITEMTYPE reference) const
{
    return GetTextAgainst(code, reference);
}

// The pointer refers to a row inside this table, so it is of use only while the table lives and
// its rows are not moved.
const CItemType1Table* CItemType1TableArray::Search(const GS::UniString& text) const
{
    for (const CItemType1Table& row : *this) {
        if (row.text == text) {
            return &row;
        }
    }
    return nullptr;
}

const CItemType1Table* CItemType1TableArray::Search(const char* text) const
{
    // A null text is looked up as the empty text.
    return Search(GS::UniString(text != nullptr ? text : ""));
}
