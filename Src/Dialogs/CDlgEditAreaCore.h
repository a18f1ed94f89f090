#pragma once

#include "CAreaNameArray.h"
#include "CDGDlgCore.h"
#include "CRoundTypeParam.h"

class CSumetraParam;

// What the edit dialogs of a tree item share (the subtotal folder's 32532 and the calculation element's 32522):
// the item's common name (item 7), the name of its parent, the calculation tree or pattern, for the top item of
// a tree view (item 5), and the two rounding rules of its node, the all-floor total rule (pop-ups 10 type and 11
// digits) and the per-floor rule (pop-ups 13 and 14). The caller fills the members before DoModal and copies
// them back after OK; the per-floor names pass through unchanged.
class CDlgEditAreaCore : public CDGDlgCore {
public:
    enum {
        ItemTreeName = 5,
        ItemName = 7,
        ItemTotalType = 10,
        ItemTotalDigits = 11,
        ItemFloorType = 13,
        ItemFloorDigits = 14,
    };

    short DoMsgClose(short, short item) override { return item; }

    CAreaNameArray m_names;
    GS::UniString m_treeName;
    CRoundTypeItem m_totalRule;
    CRoundTypeItem m_floorRule;

protected:
    // The data object (the project, or the pattern being edited), whether item 7 and item 5 are edited, and the
    // refusal of an empty item name.
    CDlgEditAreaCore(short resId, CSumetraParam* param, bool nameEditable, bool treeNameEditable,
                     const GS::uchar_t* emptyNameRefusal);

    // The rounding types each rule's pop-up offers (a real type set, 1 to 3: only those three; デフォルト: it and
    // the three; otherwise all five in table order) and the digit counts of both rules.
    void FillRulePopUps(short dialId);
    // The editable names and the rules' entries shown (a pop-up without the value keeps its selection).
    void ShowNamesAndRules(short dialId);
    // The editable names read back, an empty one refused with its alert (false); then the rules.
    bool ReadNamesAndRules(short dialId);
    // A new choice in a type pop-up (10 or 13) becomes its rule's type, unless it is 未定義, or デフォルト where
    // the dialog does not accept it; a choice refused is undone by selecting the rule's type again.
    void ChangeType(short dialId, short item, bool acceptDefault);
    // Items 5 and 7 enabled as their flags say.
    void EnableNames(short dialId);

    CSumetraParam* m_param;
    bool m_treeNameEditable;
    bool m_nameEditable;

private:
    GS::UniString m_emptyNameRefusal;
};
