#pragma once

#include <cstdint>

#include "CCodeTableList.h"
#include "UniString.hpp"

// An operator with which an entry or a tree item enters its sum.
class COperatorTable {
public:
    enum OPERATOR : std::int32_t {
        OPERATOR_UNDEFINED = 0,
        OPERATOR_PLUS = 1,
        OPERATOR_MINUS = 2,
    };

    COperatorTable(OPERATOR code, const GS::uchar_t* text) : text(text), code(code) {}

    bool operator==(const COperatorTable& other) const { return text == other.text && code == other.code; }
    bool operator!=(const COperatorTable& other) const { return !(*this == other); }

    GS::UniString text;
    OPERATOR code;
};

// The operators in the order offered: 未定義, "+", "-".
class COperatorTableArray : public CCodeTableList<COperatorTable> {
public:
    COperatorTableArray();

    bool operator==(const COperatorTableArray& other) const { return IsEqualTo(other); }
    bool operator!=(const COperatorTableArray& other) const { return !IsEqualTo(other); }

    // The operator's text; "未定義" for a code without a row.
    GS::UniString GetOperatorStr(COperatorTable::OPERATOR code) const;
};
