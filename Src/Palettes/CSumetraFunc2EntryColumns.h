// The cell editors of the calculation-tree palette's detail list (a figure's operator and rounding type in the
// selected calculation element) and of its automatic-area list (whether the selected element takes the area in,
// and the button of the target dialog).
#pragma once

#include "CDGListItemParamCore.h"

class CArea2ObjectFloor;
class CSumetraFunc2;
class CSumetraParam;

// A cell editor of the palette's detail or automatic-area list.
class CSumetraFunc2EntryColumn : public CDGListItemParamCore {
public:
    CSumetraFunc2EntryColumn(CSumetraFunc2* palette, CSumetraParam* param, short dialId, short listItem, short width,
                             const char16_t* header, short justification, short editItem);

protected:
    // The pop-up laid over the cell with the entry of the value selected; taken off the column.
    void PlacePopUp(short row, short column, long long value);
    void Remove(short column);
    // The current story's record of the calculation element selected in the tree; null when none.
    CArea2ObjectFloor* SelectedRecord() const;
    // A row without what the column needs: an empty cell, and no item on it.
    void Clear(short row, short column, bool update);

    CSumetraFunc2* m_palette;
    CSumetraParam* m_param;
};

// 計算式 of the detail list: the operator of the figure's entry, pop-up 15 where the element's mode takes figures.
class CSumetraDetail2Operator : public CSumetraFunc2EntryColumn {
public:
    CSumetraDetail2Operator(CSumetraFunc2* palette, CSumetraParam* param, short dialId);
    void Func(short row, short column, bool update) override;
};

// 端数処理 of the detail list: the rounding type of the figure's entry, pop-up 14.
class CSumetraDetail2RoundType : public CSumetraFunc2EntryColumn {
public:
    CSumetraDetail2RoundType(CSumetraFunc2* palette, CSumetraParam* param, short dialId);
    void Func(short row, short column, bool update) override;
};

// 計算式 of the automatic-area list: "+" while the selected element takes the area in, pop-up 32.
class CSumetraAutoAreaOperator : public CSumetraFunc2EntryColumn {
public:
    CSumetraAutoAreaOperator(CSumetraFunc2* palette, CSumetraParam* param, short dialId);
    void Func(short row, short column, bool update) override;
};

// The button 33 of the target dialog, on the row when it is the only one selected.
class CSumetraAutoAreaTarget : public CSumetraFunc2EntryColumn {
public:
    CSumetraAutoAreaTarget(CSumetraFunc2* palette, CSumetraParam* param, short dialId);
    void Func(short row, short column, bool update) override;
};
