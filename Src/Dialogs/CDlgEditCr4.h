#pragma once

#include <vector>

#include "CArea4Object.h"
#include "CAreaTree.h"
#include "CDlgEditCrCore.h"

// Dialog 32536 for a subtotal folder: the line breaks of its formula on the current story, one term per child of
// its node, or a formula typed by hand for that story (radio 5, edit item 6). After OK the caller takes the
// hand-typed formula when its flag is set, else the automatic flag and, when that is off, the children's breaks.
class CDlgEditCr4 : public CDlgEditCrCore {
public:
    enum {
        ResId = 32536,
        ItemHandTyped = 5,
        ItemFormula = 6,
        ItemPreview = 7,
        ItemCheck = 8,
        ItemList = 9,
        ItemSplitter = 10,
    };

    // A working copy of the folder (without its hand-typed formulas, so that the terms are its children's) with
    // its automatic flag; the children of its node, copied once the terms have placed their automatic breaks;
    // the folder's hand-typed formula of the current story, when it has one.
    CDlgEditCr4(CSumetraParam* param, const CArea4Object& folder, const std::vector<CAreaTree>& children);

    bool IsAutomatic() const override { return m_folder.m_autoCr; }
    void EnableItem(short dialId);

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;

    std::vector<CAreaTree> m_children;
    bool m_manual = false;
    GS::UniString m_manualEquation;
    CArea4Object m_folder;

protected:
    CCrMark* MarkOfTerm(std::size_t k) override;
    void GrowWithDialog(short dialId, short hGrow) override;
};
