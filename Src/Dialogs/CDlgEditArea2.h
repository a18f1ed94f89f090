#pragma once

#include "CArea2Object.h"
#include "CDlgEditAreaCore.h"

// Dialog 32522: one calculation element of the current calculation tree on the active floor: its name, the two
// rounding rules of its node (デフォルト may be chosen, 未定義 never), how its area is found on the floor (the
// mode) and, for 手動入力, the formula and the area the user types. For the top item of the tree view it also
// edits the calculation tree's name. The caller fills the members before DoModal and copies them back after OK.
class CDlgEditArea2 : public CDlgEditAreaCore {
public:
    enum {
        ResId = 32522,
        ItemHeading = 3,
        ItemModeLabel = 15,
        ItemModeArea1 = 16,
        ItemModeAuto = 17,
        ItemModeAutoArea1 = 18,
        ItemModeManual = 19,
        ItemFormula = 21,
        ItemArea = 23,
    };

    // The project data, whether item 7 (the element's name) and item 5 (the tree's name) are edited.
    CDlgEditArea2(CSumetraParam* param, bool nameEditable, bool treeNameEditable)
        : CDlgEditAreaCore(ResId, param, nameEditable, treeNameEditable, u"要素名を入力してください")
    {
    }

    void EnableItem(short dialId);

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    void DoMsgInit(short dialId) override;
    void DoMsgResize(short dialId, DG::ResizeEventArg* event) override;

    CArea2ObjectFloor::MODE m_mode = CArea2ObjectFloor::MODE_AREA1;
    GS::UniString m_manualEquation;
    // 1e-6 m².
    long long m_manualArea = 0;

private:
    // The digit count of the area text: the figure rule's of the current tree's rounding set, else all six.
    int AreaDigits() const;
    // The area text read as it was typed; a text that is no number leaves the area and is refused on OK.
    void ReadArea(short dialId);

    // Whether the area text holds a number (what the dialog showed, or a number typed since).
    bool m_areaTextValid = true;
};
