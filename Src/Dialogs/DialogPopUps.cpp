/*
 * Fills pop-ups with digit counts and rounding types, each entry carrying its value through
 * PopUpInsert.
 */
#include "DialogPopUps.h"

#include <string>

#include "CDGDlgCore.h"

GS::UniString DigitText(int digits)
{
    GS::UniString text(u"小数点第");
    text += GS::UniString(std::to_string(digits));
    text += u"位";
    return text;
}

void PopUpInsertDigits(short dialId, short item, int from, int to)
{
    // Both ends are included: 1 to 3 adds three entries, and a from above to adds none.
    for (int digits = from; digits <= to; ++digits) {
        CDGDlgCore::PopUpInsert(dialId, item, DigitText(digits), digits);
    }
}

void PopUpInsertRoundTypes(short dialId, short item, const CRoundTypeTableArray& table,
                           const std::function<bool(CRoundTypeTable::ROUNDTYPE)>& offered)
{
    for (const CRoundTypeTable& row : table) {
        if (offered(row.code)) CDGDlgCore::PopUpInsert(dialId, item, row.text, row.code);
    }
}
