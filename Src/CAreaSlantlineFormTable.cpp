/*
 * Builds the rows of slant-line forms on construction and finds a form's text by its code.
 */
#include "CAreaSlantlineFormTable.h"

CAreaSlantlineFormTableArray::CAreaSlantlineFormTableArray()
{
    // The codes run 4, 1, 2, 3, 0, so a row's index is not its code.
    emplace_back(CAreaSlantlineFormTable::LINEFORM_DEFAULT, u"デフォルト");
    emplace_back(CAreaSlantlineFormTable::LINEFORM_CROSS, u"×");
    emplace_back(CAreaSlantlineFormTable::LINEFORM_SLASH, u"／");
    emplace_back(CAreaSlantlineFormTable::LINEFORM_BACKSLASH, u"＼");
    emplace_back(CAreaSlantlineFormTable::LINEFORM_NONE, u"なし");
}

GS::UniString CAreaSlantlineFormTableArray::GetLineFormStr(CAreaSlantlineFormTable::LINEFORM code) const
{
    return GetTextOf(code, GS::UniString(u"なし"));
}
