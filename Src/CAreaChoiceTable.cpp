/*
 * Fills the fixed choice lists of the figures' drawing settings, each in its constructor. The two
 * templates let lists of different table types share the same rows.
 */
#include "CAreaChoiceTable.h"

namespace {

template <class Table>
void FillPerlineForms(Table& table)
{
    table.emplace_back(0, u"ﾀｲﾌﾟ1");
    table.emplace_back(1, u"ﾀｲﾌﾟ2");
    table.emplace_back(2, u"なし");
}

template <class Table>
void FillHatches(Table& table)
{
    table.emplace_back(0, u"×");
    table.emplace_back(1, u"／");
    table.emplace_back(2, u"＼");
    table.emplace_back(3, u"なし");
}

} // namespace

CTriangleAreaPerlineFormArray::CTriangleAreaPerlineFormArray() { FillPerlineForms(*this); }

CTriangleAreaInTypeArray::CTriangleAreaInTypeArray() { FillHatches(*this); }

CRectAreaInTypeArray::CRectAreaInTypeArray() { FillHatches(*this); }

CTrapezoidPerlineFormArray::CTrapezoidPerlineFormArray() { FillPerlineForms(*this); }

// Codes start at 1 here, unlike in the other lists, so a code is not the row's index: 左 is row 0
// with code 1.
CTrapezoidPerlineTypeArray::CTrapezoidPerlineTypeArray()
{
    emplace_back(1, u"左");
    emplace_back(2, u"中");
    emplace_back(3, u"右");
}

CTrapezoidAreaInTypeArray::CTrapezoidAreaInTypeArray() { FillHatches(*this); }
