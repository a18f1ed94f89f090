#pragma once

#include "CCodeTableList.h"
#include "UniString.hpp"

// Whether a formula breaks its lines automatically (true) or where the user put the breaks (false).
class CAutoCrTable {
public:
    CAutoCrTable(bool code, const GS::uchar_t* text) : code(code), text(text) {}

    bool code;
    GS::UniString text;
};

// The line-break modes in the order offered: 自動, 手動. Both values of the flag have a row.
class CAutoCrTableArray : public CCodeTableList<CAutoCrTable> {
public:
    CAutoCrTableArray();
};
