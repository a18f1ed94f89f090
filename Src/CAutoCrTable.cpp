/*
 * Fills the table with its two fixed rows on construction.
 */
#include "CAutoCrTable.h"

CAutoCrTableArray::CAutoCrTableArray()
{
    emplace_back(true, u"自動");
    emplace_back(false, u"手動");
}
