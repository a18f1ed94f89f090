#pragma once

#include <vector>

#include "CArea4Object.h"
#include "CAreaTree.h"
#include "CDlgEditCrList.h"

// 改行(小計) (32536) for a subtotal folder: the line breaks of its formula on the current story, one term per
// child of its node, or a formula typed by hand for that story (radio 5, edit item 6). After OK the caller takes
// the hand-typed formula when its flag is set, else the automatic flag (GetAutoCr) and, when that is off, the
// children's breaks.
class CDlgEditCr4 : public CDlgEditCrList {
public:
    enum {
        ResId = 32536,
        ItemAuto = 3,       // radio: automatic line breaks
        ItemManual = 4,     // radio: manual line breaks
        ItemHandTyped = 5,  // radio: a formula typed by hand
        ItemFormula = 6,    // the hand-typed formula
        ItemPreview = 7,    // the formula with its line breaks
        ItemCheck = 8,      // check box over the "改行" cell of the selected row
        ItemList = 9,       // the terms
        ItemSplitter = 10,  // between preview and list
    };
    static constexpr short TermWidth = 50;

    // A working copy of the folder (without its hand-typed formulas, so that the terms are its children's) with
    // its automatic flag; the children of its node, copied once the terms have placed their automatic breaks;
    // the folder's hand-typed formula of the current story, when it has one.
    CDlgEditCr4(CSumetraParam* param, const CArea4Object& folder, const std::vector<CAreaTree>& children);

    const std::vector<CAreaTree>& GetChildren() const { return m_children; }
    bool IsHandTyped() const { return m_manual; }
    const GS::UniString& GetHandTyped() const { return m_manualEquation; }

    // Loading: the hand-typed formula into item 6 and the radio of the mode; both ways true.
    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    // The hand-typed formula in the place of the preview and the list, or they in its place.
    void EnableItem(short dialId);
    void ShowEquation(short dialId) override;

protected:
    DGUserData RowRecord(std::size_t term) const override;
    std::unique_ptr<CDlgEditCrCheckBox> MakeCheckBox(short dialId) override;
    std::vector<short> WideItems() const override { return {ItemFormula}; }

private:
    CArea4Object m_folder;
    std::vector<CAreaTree> m_children;
    bool m_manual = false;
    GS::UniString m_manualEquation;
};
