#pragma once

#include "StoredValueEquality.h"
#include "UniString.hpp"

class CArchive;
class CFileArchive;

// How the building-area table worksheets draw.
class CAttributeTotalAreaParam {
public:
    // Every field equal in the sense of SameStoredValue (a NaN equals a NaN).
    bool operator==(const CAttributeTotalAreaParam& other) const;

    // Settings file (gated by the file version) and module data (gated by the archive version), both in the
    // order text pen, second pen, line pen, text size, font, column width, row height, table gap, gap rows. A
    // record that cannot be read whole stays as it was.
    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    int colWidth = 15;    // width of a table column, in text sizes
    int rowHeight = 2;    // height of a row, in text sizes
    short textPen = 1;    // pen of the table texts
    short secondPen = 1;  // stored and compared only
    double textSize = 5.0; // size of the table texts; stored as a short before archive 1047 and file version 24
    short linePen = 1;    // pen of the table lines
    GS::UniString font = GS::UniString(u"ＭＳ ゴシック 日本語"); // stored and compared only
    // From archive 1018 and file version 10.
    int tableGap = 2; // space between two tables, in text sizes
    int gapRows = 1;  // blank rows below a table

private:
    // The fields in their order, for the equality.
    auto Values() const
    {
        return std::tie(colWidth, rowHeight, textPen, secondPen, textSize, linePen, font, tableGap, gapRows);
    }
};

inline bool CAttributeTotalAreaParam::operator==(const CAttributeTotalAreaParam& other) const
{
    return SameStoredValues(Values(), other.Values());
}
