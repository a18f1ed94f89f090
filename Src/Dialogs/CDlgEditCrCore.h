#pragma once

#include <cstddef>
#include <vector>

#include "CCrMark.h"
#include "CDlgCheckList.h"

class CDlgEditCrCore;
class CSumetraParam;

// The "改行" column of a formula's term list: "#" after a term followed by a line break. While the breaks are set
// by hand, the dialog's check box lies over the cell of the first selected row and shows its break; a term
// without a break of its own and the last term (nothing follows it) have none.
class CDlgEditCrCoreCheckBox : public CDGListItemParamCore {
public:
    CDlgEditCrCoreCheckBox(CDlgEditCrCore* dialog, short dialId, short listItem, short editItem);
    void Func(short row, short column, bool update) override;

private:
    CDlgEditCrCore* m_dialog;
};

// What the line-break dialogs of a formula share (a figure's, a calculation element's 32503 and a subtotal
// folder's 32536): the user chooses automatic breaks (radio 3), placed by line length, or manual ones (radio 4),
// set term by term in a list of the formula's terms whose check box sets or clears the break after every
// selected term; a preview shows the formula with its line breaks, and a splitter lies between preview and list.
// The dialog works on copies of the breaks; the caller takes them back after OK.
class CDlgEditCrCore : public CDlgCheckList {
public:
    enum { ItemAutomatic = 3, ItemManual = 4 };

    // Whether the breaks are placed automatically: the check box then stays off the list.
    virtual bool IsAutomatic() const = 0;

    bool IsMarked(DGUserData record) const override;
    void SetMarked(DGUserData record, bool marked) override;
    GS::UniString GetName(DGUserData) const override { return GS::UniString(); }

    void DoMsgInit(short dialId) override;
    // The preview and the splitter widen with the dialog, the list grows both ways, OK and Cancel follow the
    // lower right corner.
    void DoMsgResize(short dialId, DG::ResizeEventArg* event) override;
    // The splitter gives the preview what it takes from the list, within 105 pixels from the top and 60 from
    // the bottom; the smallest size leaves the list 90 pixels.
    void DoMsgSplitterDrag(short dialId, short item, DG::SplitterDragEventArg* event) override;

    // The formula's terms, in order.
    std::vector<GS::UniString> m_terms;

protected:
    // The term column's width; the preview, the list and the splitter of the dialog.
    CDlgEditCrCore(short resId, CSumetraParam* param, short termWidth, short listItem, short editItem,
                   short previewItem, short splitterItem);

    // The break after term k (from 0) in the dialog's copy; null for a term without one.
    virtual CCrMark* MarkOfTerm(std::size_t k) = 0;
    // What else widens with the dialog.
    virtual void GrowWithDialog(short, short) {}

    // The columns "式" and "改行" and the filler, then the stored widths and the header.
    void SetHeaderList(short dialId) override;
    std::vector<DGUserData> GetRows() const override;
    // Empties the list, then one row per term, its user data the break after it.
    void FillList(short dialId);
    // The row's term and its break.
    void DrawRow(short dialId, short row);
    // The preview: the terms in order, each followed by a line feed where its break is set.
    void ShowEquation(short dialId);
    // Gives the break of every selected row the check box's state (rows without a break, and the last row,
    // whose break nothing follows, stay as they are), then the preview.
    void ToggleSelected(short dialId);

    CSumetraParam* m_param;

private:
    short m_termWidth;
    short m_previewItem;
    short m_splitterItem;
    // The splitter's position at the last drag.
    short m_splitterPos = 0;
    // The breaks of the rows as the list was last filled.
    std::vector<CCrMark*> m_rowMarks;
};
