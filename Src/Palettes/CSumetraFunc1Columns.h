// The cell editors of the area-figure palette's figure list: the columns 記号, 番号, 端数処理 and 改行, whose
// pop-up lies over the cell of the first selected row and shows that figure's value.
#pragma once

#include "CArea1ObjectArray.h"
#include "CDGListItemParamCore.h"

class CSumetraFunc1;
class CSumetraParam;

// A column whose figure value is edited with a pop-up of code-table rows (the code as each entry's value).
// Func with update writes the cell's text; without, it lays the pop-up over the row's cell and selects the
// figure's value there. No row (row below 1) takes the pop-up off; a row without a figure is left as it is.
class CSumetraFunc1Column : public CDGListItemParamCore {
public:
    CSumetraFunc1Column(const CSumetraFunc1* palette, CSumetraParam* param, short dialId, short listItem, short width,
                        const char16_t* header, short justification, short editItem);
    void Func(short row, short column, bool update) override;

    // The figure's value as the pop-up's entries carry it, and its cell text.
    virtual long long Value(const CArea1Object& figure) const = 0;
    virtual GS::UniString CellText(CArea1Object& figure) const = 0;

protected:
    const CSumetraFunc1* m_palette;
    CSumetraParam* m_param;
};

// 記号: the mark.
class CSumetraFunc1ItemType1 : public CSumetraFunc1Column {
public:
    CSumetraFunc1ItemType1(const CSumetraFunc1* palette, CSumetraParam* param, short dialId, short listItem);
    long long Value(const CArea1Object& figure) const override { return figure.m_mark; }
    GS::UniString CellText(CArea1Object& figure) const override;
};

// 番号: the numbering style, by its name ("1,2,3").
class CSumetraFunc1ItemType2 : public CSumetraFunc1Column {
public:
    CSumetraFunc1ItemType2(const CSumetraFunc1* palette, CSumetraParam* param, short dialId, short listItem);
    long long Value(const CArea1Object& figure) const override { return figure.m_style; }
    GS::UniString CellText(CArea1Object& figure) const override;
};

// 端数処理: the figure's own rounding type.
class CSumetraFunc1RoundType : public CSumetraFunc1Column {
public:
    CSumetraFunc1RoundType(const CSumetraFunc1* palette, CSumetraParam* param, short dialId, short listItem);
    long long Value(const CArea1Object& figure) const override { return figure.m_roundType; }
    GS::UniString CellText(CArea1Object& figure) const override;
};

// 改行: the automatic-line-break flag, "自動" (1) or "手動" (0).
class CSumetraFunc1AutoCr : public CSumetraFunc1Column {
public:
    CSumetraFunc1AutoCr(const CSumetraFunc1* palette, CSumetraParam* param, short dialId, short listItem);
    long long Value(const CArea1Object& figure) const override { return figure.m_autoCr ? 1 : 0; }
    GS::UniString CellText(CArea1Object& figure) const override;
};
