#pragma once

#include <cstdint>

#include "CCodeTableList.h"
#include "UniString.hpp"

// A rounding type with its name and its one-character short name.
class CRoundTypeTable {
public:
    enum ROUNDTYPE : std::int32_t {
        ROUND_UNDEFINED = 0, // 未定義
        ROUND_HALFUP = 1,    // 四捨五入
        ROUND_DOWN = 2,      // 切り捨て
        ROUND_UP = 3,        // 切り上げ
        ROUND_DEFAULT = 4,   // デフォルト: the type of the rounding rule in force
    };

    CRoundTypeTable(ROUNDTYPE code, const GS::uchar_t* text, const GS::uchar_t* shortText)
        : text(text), shortText(shortText), code(code)
    {
    }

    bool operator==(const CRoundTypeTable& other) const
    {
        return text == other.text && shortText == other.shortText && code == other.code;
    }
    bool operator!=(const CRoundTypeTable& other) const { return !(*this == other); }

    GS::UniString text;
    GS::UniString shortText;
    ROUNDTYPE code;
};

// The rounding types in the order offered: 未定義, デフォルト, 四捨五入, 切り捨て, 切り上げ.
class CRoundTypeTableArray : public CCodeTableList<CRoundTypeTable> {
public:
    CRoundTypeTableArray();

    bool operator==(const CRoundTypeTableArray& other) const { return IsEqualTo(other); }
    bool operator!=(const CRoundTypeTableArray& other) const { return !IsEqualTo(other); }

    // The type's name; "未定義" for a code without a row.
    GS::UniString GetRoundTypeStr(CRoundTypeTable::ROUNDTYPE code) const;
    // The type's short name; "未" for a code without a row.
    GS::UniString GetRoundTypeShortStr(CRoundTypeTable::ROUNDTYPE code) const;
};
