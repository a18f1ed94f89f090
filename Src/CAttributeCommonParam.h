#pragma once

#include <vector>

#include "CItemType1Table.h"
#include "CItemType2Table.h"
#include "StoredValueEquality.h"
#include "UniString.hpp"

class CArchive;
class CFileArchive;

// How the figures of one pair of mark and numbering style draw their symbol, dimensions and fill; the fields go
// to the figure objects' GDL parameters named beside them.
class CAttributeCommonParam {
public:
    // Every field equal in the sense of SameStoredValue (a NaN equals a NaN).
    bool operator==(const CAttributeCommonParam& other) const;

    // Settings file (gated by the file version) and module data (gated by the archive version); a record that
    // cannot be read whole stays as it was.
    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    CItemType1Table::ITEMTYPE mark = CItemType1Table::MARK_CIRCLE;   // key
    CItemType2Table::ITEMTYPE style = CItemType2Table::STYLE_NUMBER; // key
    short symbolPen = 1;                                             // area_symbol_pen
    GS::UniString symbolFont = GS::UniString(u"ＭＳ ゴシック 日本語"); // area_symbol_font
    double symbolSize = 0.5;                                         // area_symbol_size
    bool sizeShow = true;                                            // area_size_f
    double dimSize = 0.5;                                            // area_dim_size
    short fill = 65;                                                 // area_fill
    short contPen = 1;                                               // area_cont_pen
    short fillPen = 19;                                              // area_fill_pen
    short fillBackPen = 0;                                           // area_fill_back_pen

private:
    // The fields in their order, for the equality.
    auto Values() const
    {
        return std::tie(mark, style, symbolPen, symbolFont, symbolSize, sizeShow, dimSize, fill, contPen, fillPen,
                        fillBackPen);
    }
};

inline bool CAttributeCommonParam::operator==(const CAttributeCommonParam& other) const
{
    return SameStoredValues(Values(), other.Values());
}

// The records of the pairs of mark and numbering style, at most one per pair, in the order the pairs were first
// asked for.
class CAttributeCommonParamArray : public std::vector<CAttributeCommonParam> {
public:
    // The record of the pair; when there is none, a default record of the pair is appended and returned. The
    // pointer is valid until the list changes.
    CAttributeCommonParam* Search(CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style);

    // int32 count, then the records; reading resizes the list to the count. A list that cannot be read whole
    // stays as it was.
    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);
};
