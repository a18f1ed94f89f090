#pragma once

#include <cstdint>

#include "CCodeTableList.h"
#include "UniString.hpp"

// A numbering style: how an item's number is written.
class CItemType2Table {
public:
    enum ITEMTYPE : std::int32_t {
        STYLE_UNDEFINED = 0,        // 未定義
        STYLE_NUMBER = 1,           // 1,2,3
        STYLE_UPPER = 2,            // A,B,C
        STYLE_ROMAN = 3,            // I,II,III
        STYLE_LOWER = 4,            // a,b,c
        STYLE_KATAKANA_GOJUON = 5,  // ｱ,ｲ,ｳ (half-width)
        STYLE_KATAKANA_IROHA = 6,   // ｲ,ﾛ,ﾊ (half-width)
        STYLE_HIRAGANA_GOJUON = 7,  // あいう
        STYLE_HIRAGANA_IROHA = 8,   // いろは
    };

    CItemType2Table(ITEMTYPE code, const GS::uchar_t* text) : text(text), code(code) {}

    bool operator==(const CItemType2Table& other) const { return text == other.text && code == other.code; }
    bool operator!=(const CItemType2Table& other) const { return !(*this == other); }

    GS::UniString text;
    ITEMTYPE code;
};

// The numbering styles in the order offered (0, 1, 2, 4, 5, 6, 7, 8, 3), and the numbers written in them.
// A number is counted from 0: number n is the (n + 1)-th number, letter, numeral or sign of its style.
class CItemType2TableArray : public CCodeTableList<CItemType2Table> {
public:
    // Signs in each kana sequence.
    static constexpr int KANA_COUNT = 46;

    CItemType2TableArray();

    bool operator==(const CItemType2TableArray& other) const { return IsEqualTo(other); }
    bool operator!=(const CItemType2TableArray& other) const { return !IsEqualTo(other); }

    // The style's name ("未定義" without a row), with "*" in front when the code differs from the reference.
    GS::UniString GetItemType2Str(CItemType2Table::ITEMTYPE code, CItemType2Table::ITEMTYPE reference) const;

    // Number n written in the style: "未定義" for style 0; decimal n + 1 for style 1; A..Z, AA..ZZ (a..z,
    // aa..zz) for numbers 0 to 701; Roman numerals for 0 to 99; one or two kana signs for 0 to 2161. Numbers
    // out of a style's range, and codes without a style, give the empty text.
    static GS::UniString GetItemNoStr(CItemType2Table::ITEMTYPE style, int n);

    // The style in which number n reads as the text, trying 1, 2, 4, 5, 6, 7, 8 and then 3 (the first that
    // matches exactly wins); 0 when none does.
    static CItemType2Table::ITEMTYPE Search(const GS::UniString& text, int n);
    // The same for a narrow text in the host's default character code.
    static CItemType2Table::ITEMTYPE Search(const char* text, int n);

    // The Roman numeral of n + 1 for n from 0 to 99; the empty text otherwise.
    static GS::UniString GetGreekNumStr(int n);

    // Sign i (0 to 45) of the half-width katakana in gojūon order, in iroha order, and of the hiragana in
    // gojūon and iroha order; the empty text for any other i.
    static GS::UniString GetKatakana1(int i);
    static GS::UniString GetKatakana2(int i);
    static GS::UniString GetHirakana1(int i);
    static GS::UniString GetHirakana2(int i);
};
