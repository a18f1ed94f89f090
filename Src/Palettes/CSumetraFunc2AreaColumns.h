// The cell editors of the calculation-tree palette's area list: one class per editable column. Each writes its
// cell's text for any row and lays its dialog item (a pop-up, a text field or the pen control) over the cell of
// the selected row with the row's value.
#pragma once

#include <memory>

#include "CDGListItemParamCore.h"
#include "UniString.hpp"

class CAreaListItem;
class CAreaObject;
class CAreaTree;
class CArea2Object;
class CSumetraFunc2;
class CSumetraParam;

// What a cell editor shows of a row: its text, and how its item takes the row's value.
struct CAreaListCell {
    enum class Kind { PopUp, Text, Pen };
    GS::UniString text;
    Kind kind = Kind::PopUp;
    // The pop-up entry's user data or the pen index; none selects no entry.
    long long value = 0;
    bool hasValue = true;
    // The edit item is laid over the cell; false detaches it.
    bool editable = true;
};

// The common course of the area list's cell editors: a row without what the editor needs gets an empty cell
// and no item.
class CSumetraFunc2AreaColumn : public CDGListItemParamCore {
public:
    CSumetraFunc2AreaColumn(CSumetraFunc2* palette, CSumetraParam* param, short dialId, const CAreaListItem& column,
                            short width, short justification, short editItem);
    void Func(short row, short column, bool update) override;

protected:
    // The row's cell; false when the row lacks what the column needs.
    virtual bool Cell(CAreaTree* node, CAreaListCell& cell) = 0;
    CAreaObject* ObjectOf(const CAreaTree* node) const;

    CSumetraFunc2* m_palette;
    CSumetraParam* m_param;
};

#define SUMETRA_AREA_COLUMN(Name)                                                                          \
    class Name : public CSumetraFunc2AreaColumn {                                                          \
    public:                                                                                                \
        using CSumetraFunc2AreaColumn::CSumetraFunc2AreaColumn;                                            \
                                                                                                           \
    protected:                                                                                             \
        bool Cell(CAreaTree* node, CAreaListCell& cell) override;                                          \
    }

SUMETRA_AREA_COLUMN(CSumetraFunc2ItemType1);       // 記号: mark, pop-up 16
SUMETRA_AREA_COLUMN(CSumetraFunc2ItemType2);       // 番号: numbering style, pop-up 17
SUMETRA_AREA_COLUMN(CSumetraFunc2Operator);        // 符号: the node's operator, pop-up 19
SUMETRA_AREA_COLUMN(CSumetraFunc2Name);            // 名前(階): the story's name, text 20
SUMETRA_AREA_COLUMN(CSumetraFunc2ListType);        // 種類: list type, pop-up 22
SUMETRA_AREA_COLUMN(CSumetraFunc2Equation);        // 計算式: formula, text 29 in mode 2
SUMETRA_AREA_COLUMN(CSumetraFunc2OrgArea);         // 面積: area, text 30 in mode 2
SUMETRA_AREA_COLUMN(CSumetraFunc2RoundType);       // 端数処理: rounding type, pop-up 18
SUMETRA_AREA_COLUMN(CSumetraFunc2ShowTotal);       // 合計欄表示: show-total setting, pop-up 21
SUMETRA_AREA_COLUMN(CSumetraFunc2AutoCr);          // 改行: automatic line break, pop-up 23
SUMETRA_AREA_COLUMN(CSumetraFunc2BldRoundType);    // 丸目処理(建物): pop-up 24
SUMETRA_AREA_COLUMN(CSumetraFunc2BldRoundDigit);   // 丸目桁数(建物): pop-up 25
SUMETRA_AREA_COLUMN(CSumetraFunc2FlrRoundType);    // 丸目処理(各階): pop-up 26
SUMETRA_AREA_COLUMN(CSumetraFunc2FlrRoundDigit);   // 丸目桁数(各階): pop-up 27
SUMETRA_AREA_COLUMN(CSumetraFunc2AreaType);        // 集計面積: floor mode, pop-up 28
SUMETRA_AREA_COLUMN(CSumetraFunc2AreaColor);       // 色: colour, pen control 31

#undef SUMETRA_AREA_COLUMN

// The column of a shown column id: a cell editor, or a plain column for 記号番号 (3) and 端数処理後面積 (10);
// null for an id without a column.
std::unique_ptr<CDGListItemParamCore> MakeAreaListColumn(CSumetraFunc2* palette, CSumetraParam* param, short dialId,
                                                         const CAreaListItem& column);
