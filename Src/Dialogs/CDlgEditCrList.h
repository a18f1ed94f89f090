// The line-break dialogs' shared list: one row per term of a formula, a "改行" column that shows "#" after a
// term followed by a line break, the check box over that column's cell in the first selected row (only while
// the breaks are set by hand), a preview of the formula with its real line breaks, and a splitter between the
// preview and the list.
#pragma once

#include <memory>
#include <vector>

#include "CCrMark.h"
#include "CDlgCheckList.h"

class CAreaTree;
class CSumetraParam;

// The "改行" column. A row's user data is the break mark after its term, or null where there is none; the last
// term has no break after it, so the last row never shows or edits one. While the breaks are set automatically
// the check box stays off the list.
class CDlgEditCrCheckBox : public CDlgCheckListMark {
public:
    static constexpr short Width = 70;

    // autoCr: the dialog's automatic-line-break flag.
    CDlgEditCrCheckBox(const bool* autoCr, short dialId, short listItem, short editItem);
    void Func(short row, short column, bool update) override;
    bool HasMark(DGUserData record) const override { return MarkOf(record) != nullptr; }
    bool IsMarked(DGUserData record) const override;
    void SetMarked(DGUserData record, bool marked) override;

    // The break mark a row's user data stands for: the mark itself unless a list keeps it in another record.
    virtual CCrMark* MarkOf(DGUserData record) const { return reinterpret_cast<CCrMark*>(record); }

private:
    const bool* m_autoCr;
};

// The figure's line-break dialog (32503): a row's user data is one of the figure's break marks.
class CDlgEditCr1CheckBox : public CDlgEditCrCheckBox {
public:
    using CDlgEditCrCheckBox::CDlgEditCrCheckBox;
};

// The calculation element's line-break dialog (32503): a row's user data is the break mark of an entry of the
// element's floor record.
class CDlgEditCr2CheckBox : public CDlgEditCrCheckBox {
public:
    using CDlgEditCrCheckBox::CDlgEditCrCheckBox;
};

// The subtotal folder's line-break dialog (32536): a row's user data is a child node of the folder (a
// CAreaTree*), whose break mark it edits.
class CDlgEditCr4CheckBox : public CDlgEditCrCheckBox {
public:
    using CDlgEditCrCheckBox::CDlgEditCrCheckBox;
    CCrMark* MarkOf(DGUserData record) const override;
};

// The base of the line-break dialogs: the term list with its columns "式" and "改行", the toggling of the
// selected rows' breaks, the splitter and the resizing. A dialog names its items, its terms, each row's user
// data and its preview.
class CDlgEditCrList : public CDlgCheckList {
public:
    struct Items {
        short check = 0;     // the check box of the "改行" column
        short preview = 0;   // the formula with its line breaks
        short list = 0;      // the term list
        short splitter = 0;  // between preview and list
    };

    // termWidth: the width of the "式" column.
    CDlgEditCrList(short resId, CSumetraParam* param, const Items& items, short termWidth, bool autoCr);

    bool GetAutoCr() const { return m_autoCr; }
    const std::vector<GS::UniString>& GetTerms() const { return m_terms; }

    // The columns, the stored widths, the rows, the preview, then UpdateData(dialId, false).
    void DoMsgInit(short dialId) override;
    // Code 2: the least client size (the resource width, the list's top + 90); code 1: the preview grows and the
    // list moves down and shrinks by the drag, unless the splitter would come above 105 or within 60 of the
    // bottom; every code but 2 records the position.
    void DoMsgSplitterDrag(short dialId, short item, DG::SplitterDragEventArg* event) override;
    // OK and Cancel move with the lower right corner; the preview and the splitter grow in width, the list in
    // both directions.
    void DoMsgResize(short dialId, DG::ResizeEventArg* event) override;

    GS::UniString GetName(DGUserData) const override { return GS::UniString(); }

protected:
    // The rows' user data, one per term.
    virtual DGUserData RowRecord(std::size_t term) const = 0;
    // Writes the preview.
    virtual void ShowEquation(short dialId) = 0;
    // The "改行" column of the dialog.
    virtual std::unique_ptr<CDlgEditCrCheckBox> MakeCheckBox(short dialId) = 0;
    // Items grown in width with the preview on a resize (besides it and the splitter).
    virtual std::vector<short> WideItems() const { return {}; }

    void SetHeaderList(short dialId) override;
    std::vector<DGUserData> GetRows() const override;
    GS::UniString GetRowText(short row, DGUserData) const override;

    // Every row deleted, then one row per term.
    void FillList(short dialId);
    // The radios of automatic and of manual breaks set from the flag.
    void ShowAutoCr(short dialId, short automatic, short manual) const;
    // The preview, the list and the splitter shown, the radios of automatic and of manual breaks enabled.
    void ShowTermList(short dialId, short automatic, short manual) const;
    // A change of the check box (the selected rows' breaks toggled, then the preview) or of the list's selection
    // (the check box follows it); false for any other item.
    bool DoMsgChangeTermList(short dialId, short item);
    // Toggling passes over the rows without a break and over the last row, whose break is never edited.
    bool TakesToggle(short dialId, short row, DGUserData record) const override;
    // The preview of the terms: each term followed by a line feed when the break after it is set.
    static GS::UniString PreviewText(const std::vector<GS::UniString>& terms,
                                     const std::vector<const CCrMark*>& marks);

    CSumetraParam* m_param;
    Items m_items;
    short m_termWidth;
    bool m_autoCr;
    std::vector<GS::UniString> m_terms;
    short m_splitterPos = 0;
};
