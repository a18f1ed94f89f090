#pragma once

#include <vector>

#include "CArea2Object.h"
#include "UniString.hpp"

// One row of the code table of a calculation element's total-row display: its code and its text.
class CShowTotalTable {
public:
    CShowTotalTable(CArea2Object::SHOWTOTAL code, const GS::uchar_t* text) : m_text(text), m_code(code) {}

    bool operator==(const CShowTotalTable& other) const = default;

    GS::UniString m_text;
    CArea2Object::SHOWTOTAL m_code;
};

// The rows of the total-row display: 0 "表示しない", 1 "表示(記号有)", 2 "表示(記号無)".
class CShowTotalTableArray : public std::vector<CShowTotalTable> {
public:
    CShowTotalTableArray();

    // The row of the code; null when none has it.
    const CShowTotalTable* SearchFromCode(CArea2Object::SHOWTOTAL code) const;
    // The text of the code's row; "未定義" when none has it.
    GS::UniString GetShowTotalStr(CArea2Object::SHOWTOTAL code) const;
};
