#pragma once

#include <vector>

#include "CCrMark.h"
#include "CDlgEditCrList.h"

class CSumetraParam;

// 改行 for one area figure: automatic line breaks (placed by the line length of the figure list's schedule) or
// manual ones set term by term, with a preview of the formula. Works on copies of the figure's break marks and
// automatic-line-break flag; after OK the caller reads them back with GetAutoCr and GetMarks.
class CDlgEditCr1 : public CDlgEditCrList {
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
    static constexpr short TermWidth = 200;

    // terms: the figure's formula cut at every join; marks: its break marks; autoCr: its flag.
    CDlgEditCr1(CSumetraParam* param, std::vector<GS::UniString> terms, const CCrMarkArray& marks, bool autoCr);

    const CCrMarkArray& GetMarks() const { return m_marks; }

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
    // The line length of automatic breaks: the second column width of the figure list's schedule.
    int LineLength() const;

    CCrMarkArray m_marks;
};
