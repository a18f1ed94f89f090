#pragma once

#include <cstdint>

#include "CCodeTableList.h"
#include "UniString.hpp"

// A form of the slant lines that fill a figure.
class CAreaSlantlineFormTable {
public:
    enum LINEFORM : std::int32_t {
        LINEFORM_NONE = 0,      // なし
        LINEFORM_CROSS = 1,     // ×
        LINEFORM_SLASH = 2,     // ／
        LINEFORM_BACKSLASH = 3, // ＼
        LINEFORM_DEFAULT = 4,   // デフォルト
    };

    CAreaSlantlineFormTable(LINEFORM code, const GS::uchar_t* text) : text(text), code(code) {}

    GS::UniString text;
    LINEFORM code;
};

// The slant-line forms in the order offered: デフォルト, ×, ／, ＼, なし.
class CAreaSlantlineFormTableArray : public CCodeTableList<CAreaSlantlineFormTable> {
public:
    CAreaSlantlineFormTableArray();

    // The form's text; "なし" for a code without a row.
    GS::UniString GetLineFormStr(CAreaSlantlineFormTable::LINEFORM code) const;
};
