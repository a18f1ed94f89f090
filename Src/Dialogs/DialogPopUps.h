#pragma once

#include <functional>

#include "CRoundTypeTable.h"

// Pop-up contents that several dialogs share. Every entry carries its value, by which the dialogs select and
// read it.

// "小数点第%d位" of a digit count.
GS::UniString DigitText(int digits);

// Appends "小数点第%d位" for each digit count from `from` to `to`, the count as the value.
void PopUpInsertDigits(short dialId, short item, int from, int to);

// Appends the rows of the rounding-type table that are offered, in the table's order, each with its name and
// its code as the value.
void PopUpInsertRoundTypes(short dialId, short item, const CRoundTypeTableArray& table,
                           const std::function<bool(CRoundTypeTable::ROUNDTYPE)>& offered);
