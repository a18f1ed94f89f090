#pragma once

#include <vector>

#include "CArea2Object.h"
#include "CDlgEditCrList.h"

// 改行 (32503) for a calculation element: the line breaks of its formula on the current story, one term per
// figure entry of its floor record in the formula's order. After OK the caller takes the automatic flag
// (GetAutoCr) and, when it is off, the breaks of the floor record's copy, entry by entry.
class CDlgEditCr2 : public CDlgEditCrList {
public:
    enum {
        ResId = 32503,
        ItemAuto = 3,      // radio: automatic line breaks
        ItemManual = 4,    // radio: manual line breaks
        ItemCheck = 5,     // check box over the "改行" cell of the selected row
        ItemPreview = 6,   // the formula with its line breaks
        ItemList = 7,      // the terms
        ItemSplitter = 8,  // between preview and list
    };
    static constexpr short TermWidth = 50;

    // Copies the element's floor record of the current story and its automatic flag; the terms are the
    // element's formula of its entries with a break at every join.
    CDlgEditCr2(CSumetraParam* param, const CArea2Object& element);

    const CArea2ObjectFloor& GetFloor() const { return m_floor; }

    // Loading: radio 3 from the flag, radio 4 from its negation; both ways true.
    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    // The preview, list and splitter shown, the radios enabled.
    void EnableItem(short dialId);
    void ShowEquation(short dialId) override;

protected:
    DGUserData RowRecord(std::size_t term) const override;
    std::unique_ptr<CDlgEditCrCheckBox> MakeCheckBox(short dialId) override;

private:
    CArea2ObjectFloor m_floor;
    // The entries of the copy in the formula's order.
    std::vector<CArea2List*> m_order;
};
