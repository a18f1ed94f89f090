#pragma once

#include <cstdint>

#include "CCodeTableList.h"
#include "UniString.hpp"

// A mark: the symbol written in front of an item's number.
class CItemType1Table {
public:
    enum ITEMTYPE : std::int32_t {
        MARK_UNDEFINED = 0,    // 未定義
        MARK_CIRCLE = 1,       // ○
        MARK_SQUARE = 2,       // □
        MARK_DIAMOND = 3,      // ◇
        MARK_BULLSEYE = 4,     // ◎
        MARK_BLACKSQUARE = 5,  // ■
        MARK_BLACKDIAMOND = 6, // ◆
        MARK_NONE = 7,         // 無: no mark
    };

    CItemType1Table(ITEMTYPE code, const GS::uchar_t* text) : text(text), code(code) {}

    bool operator==(const CItemType1Table& other) const { return text == other.text && code == other.code; }
    bool operator!=(const CItemType1Table& other) const { return !(*this == other); }

    GS::UniString text;
    ITEMTYPE code;
};

// The marks in code order 0 to 7.
class CItemType1TableArray : public CCodeTableList<CItemType1Table> {
public:
    CItemType1TableArray();

    bool operator==(const CItemType1TableArray& other) const { return IsEqualTo(other); }
    bool operator!=(const CItemType1TableArray& other) const { return !IsEqualTo(other); }

    // The mark's symbol; the empty text for a code without a row.
    GS::UniString GetMarkStr(CItemType1Table::ITEMTYPE code) const;
    // The mark's symbol ("未定義" without a row), with "*" in front when the code differs from the reference.
    GS::UniString GetMarkStr(CItemType1Table::ITEMTYPE code, CItemType1Table::ITEMTYPE reference) const;

    // The first row whose text equals the text exactly (the row of code 0 takes part); null when none does.
    const CItemType1Table* Search(const GS::UniString& text) const;
    // The same for a narrow text in the host's default character code.
    const CItemType1Table* Search(const char* text) const;
};
