#pragma once

#include <cstdint>

#include "CCodeTableList.h"
#include "UniString.hpp"

// How a calculation element or subtotal folder lists its terms in its formula and schedule.
class CArea2ListTypeTable {
public:
    enum LISTTYPE : std::int32_t {
        LISTTYPE_LIST = 0,    // 一覧表集計: totals by list
        LISTTYPE_FORMULA = 1, // 計算式集計: totals by formula
    };

    CArea2ListTypeTable(LISTTYPE code, const GS::uchar_t* text) : text(text), code(code) {}

    bool operator==(const CArea2ListTypeTable& other) const { return text == other.text && code == other.code; }
    bool operator!=(const CArea2ListTypeTable& other) const { return !(*this == other); }

    GS::UniString text;
    LISTTYPE code;
};

// The list types in the order offered: 計算式集計, 一覧表集計.
class CArea2ListTypeTableArray : public CCodeTableList<CArea2ListTypeTable> {
public:
    CArea2ListTypeTableArray();

    bool operator==(const CArea2ListTypeTableArray& other) const { return IsEqualTo(other); }
    bool operator!=(const CArea2ListTypeTableArray& other) const { return !IsEqualTo(other); }

    // The list type's name; "未定義" for a code without a row.
    GS::UniString GetListTypeStr(CArea2ListTypeTable::LISTTYPE code) const;
};
