#pragma once

#include "CAutoAreaParam.h"
#include "CDGDlgCore.h"
#include "CItemType1Table.h"
#include "CItemType2Table.h"

class CSumetraParam;

// 自動分割作成 (dialog 32504): how the selected zones, fills, slabs and closed polylines are divided into
// figures, the mark and numbering style of the new figures and the number they start from. The caller sets the
// fields before DoModal and reads them after OK; nothing is refused.
//
// The start is held 0-based, as item numbers are (0 is the first number of every style), and shown 1-based:
// item 15 holds m_start + 1, so that the user reads the same first number here as in the area-figure
// palette's 1-based start-number field.
class CDlgAutoAreaCreate : public CDGDlgCore {
public:
    enum {
        ResId = 32504,
        ItemTriangles = 4,   // radio: cut type 1
        ItemXStrips = 5,     // radio: cut type 2
        ItemYStrips = 6,     // radio: cut type 3
        ItemReference = 7,   // radio: cut type 4
        ItemAlong = 8,       // radio: cut type 4 cuts along the reference direction (crossCut off)
        ItemAcross = 9,      // radio: cut type 4 cuts across it (crossCut on)
        ItemDominant = 10,   // check box: the reference direction is the most frequent edge direction
        ItemOpenings = 11,   // check box: the openings are divided too
        ItemMark = 12,       // pop-up: the marks but 未定義, each entry's value its code
        ItemStyle = 13,      // pop-up: the numbering styles but 未定義, likewise
        ItemStart = 15,      // integer field: the first number, 1-based
        ItemPreview = 16,    // static text: "( " + the first number in the style + " )"
    };

    explicit CDlgAutoAreaCreate(CSumetraParam* param) : CDGDlgCore(ResId), m_param(param) {}

    void DoMsgInit(short dialId) override;
    // false: the fields into the items. true: the cut type from the radios and the openings switch from its
    // check box (the other fields follow their items as they change); always true.
    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    short DoMsgClose(short, short item) override { return item; }

    // Item 16 from the numbering style and the start.
    void ShowNo(short dialId);
    // The direction controls (8, 9, 10) only for cut type 4; the other controls stay enabled.
    void EnableItem(short dialId);
    // The start proposed for the mark and style: one after the highest number of the current story's
    // figures of that mark and style, 0 when there are none (or the story has no floor).
    int ProposedStart() const;

    CAutoCutType m_cutType;
    CItemType1Table::ITEMTYPE m_mark = CItemType1Table::MARK_UNDEFINED;
    CItemType2Table::ITEMTYPE m_style = CItemType2Table::STYLE_UNDEFINED;
    int m_start = 0;

private:
    CSumetraParam* m_param;
};
