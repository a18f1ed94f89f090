#pragma once

#include "StoredValueEquality.h"
#include "UniString.hpp"

class CArchive;
class CFileArchive;

// How an area schedule draws (the figure, element, subtotal and floor sheet lists of the settings). The first
// fourteen fields go to the GDL parameters of the area-schedule object "OrvekSoftwareAreaSchedule".
class CAreaListAttr {
public:
    // Every field equal in the sense of SameStoredValue (a NaN equals a NaN).
    bool operator==(const CAreaListAttr& other) const;

    // Settings file (gated by the file version) and module data (gated by the archive version); a record that
    // cannot be read whole stays as it was.
    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    int colW1 = 3;                                             // matrix_colw1
    int colW2 = 45;                                            // matrix_colw2, also the automatic formula break width
    int colW3 = 12;                                            // matrix_colw3
    int rowH = 2;                                              // matrix_rowh
    short matrixPen = 4;                                       // matrix_pen
    short textPen = 1;                                         // text_pen
    short textPenMinus = 20;                                   // text_pen_minus
    bool titleShow = true;                                     // matrix_title_b
    bool headShow = true;                                      // head_show
    bool totalShow = true;                                     // total_show
    double textSize = 5.0;                                     // text_size
    GS::UniString textFont = GS::UniString(u"ＭＳ ゴシック 日本語"); // text_font
    // Area-drawing worksheets: the schedule starts this many text sizes to the right, and this many blank rows
    // follow it. The settings record sets them per list. From archive 1018 and file version 10.
    int indent = 1;
    int gapRows = 1;
    // From archive 1023 and file version 13.
    int rowsPerObject = 100; // the most rows one schedule object lists
    bool markShow = true;    // show_mark

private:
    // The fields in their order, for the equality.
    auto Values() const
    {
        return std::tie(colW1, colW2, colW3, rowH, matrixPen, textPen, textPenMinus, titleShow, headShow, totalShow,
                        textSize, textFont, indent, gapRows, rowsPerObject, markShow);
    }
};

inline bool CAreaListAttr::operator==(const CAreaListAttr& other) const
{
    return SameStoredValues(Values(), other.Values());
}
