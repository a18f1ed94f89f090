#pragma once

#include "APIUserControl.hpp"
#include "DG.h"

#include <string>
#include <vector>

// One font of the host: its name (narrow text as the font attribute gives it) and attribute index.
struct CStoreFontList {
    std::string name;
    short index = 0;
};

using CStoreFontListArray = std::vector<CStoreFontList>;

// Base of every modal dialog. DoModal runs the dialog resource resId of the add-on's own resource module
// with DlgCallBack, which turns each DG message into one virtual handler; every handler gets the DG dialog
// id first (for a modal dialog it equals the resource id). With the base DoMsgClick, item 1 closes with 1
// when UpdateData(dialId, true) accepts the values, item 2 closes with 2. The static helpers serve every
// dialog and palette.
class CDGDlgCore {
public:
    explicit CDGDlgCore(short resId) : m_resId(resId) {}
    CDGDlgCore(const CDGDlgCore&) = delete;
    CDGDlgCore& operator=(const CDGDlgCore&) = delete;

    // The item that ended the dialog (1 OK, 2 Cancel with the base DoMsgClick).
    virtual short DoModal();
    virtual void CloseDialog() {}
    // save false: the dialog's values into the items; true: back from the items, false to refuse them.
    virtual bool UpdateData(short dialId, bool save);
    virtual short DoMsgClick(short dialId, short item, long long msgData);
    virtual void DoMsgDoubleClick(short, short, long long) {}
    virtual void DoMsgChange(short dialId, short item, long long msgData) = 0;
    virtual void DoMsgTrack(short, short, long long) {}
    virtual void DoMsgInit(short dialId);
    virtual short DoMsgClose(short dialId, short item) = 0;
    virtual short DoMsgHotKey(short, short) { return 0; }
    virtual short DoMsgUser(short, short, short, long long) { return 0; }
    virtual void DoMsgTopStatusChange(short, DG::PanelTopStatusChangeEventArg*) {}
    virtual void DoMsgActivate(short, long long) {}
    virtual void DoMsgResize(short, DG::ResizeEventArg*) {}
    virtual void DoMsgGrow(short, short, short) {}
    virtual void DoMsgUpdate(short, short, long long) {}
    virtual short DoMsgDragDrop(short, short, DG::DragDropEventArg*) { return 0; }
    virtual bool DoMsgListHeaderClick(short, short, DG::ListBoxHeaderEventArg*) { return false; }
    virtual void DoMsgSplitterDrag(short, short, DG::SplitterDragEventArg*) {}
    virtual short DoMsgBackgroundPaint(short, short, DG::PanelBackgroundPaintEventArg*) { return 0; }
    virtual short DoMsgListHeaderResize(short, short, DG::ListBoxHeaderEventArg*) { return 0; }
    virtual ~CDGDlgCore() = default;

    // Opens the dialog modeless; keeps and returns its id.
    short DoModeless();
    short GetResId() const { return m_resId; }
    short GetDialId() const { return m_dialId; }

    // The DG callback of every dialog: userData is the dialog object. No exception leaves it.
    static short DlgCallBack(short message, short dialId, short item, DGUserData userData, DGMessageData msgData);

    // User controls made host attribute choosers; the host's error code.
    static int SetUserControlPen(short dialId, short item);
    static int SetUserControlPenWithNull(short dialId, short item);
    static int SetUserControlWallComposites(short dialId, short item);
    static int SetUserControlCompFill(short dialId, short item);
    static int SetUserControlMaterial(short dialId, short item);
    static int SetUserControlLayer(short dialId, short item);
    static int SetUserControlLineType(short dialId, short item);
    static int SetUserControlBuildingMaterial(short dialId, short item);
    static int SetUserControlFill(short dialId, short item, API_UserControlType type);

    // Pop-ups whose entries carry a 64-bit value.
    static void PopUpInsert(short dialId, short item, const GS::UniString& text, long long userData);
    // The entry (from 1) of the first value equal to userData; 0 when none.
    static short PopUpSearchIndex(short dialId, short item, long long userData);
    // The selected entry's value; 0 when nothing is selected.
    static long long PopUpSelectedUserData(short dialId, short item);
    // Selects the entry of the value (none when no entry has it).
    static void PopUpSelectItemUserData(short dialId, short item, long long userData);
    // As PopUpSelectItemUserData, but without a match the entry of the value 0.
    static void PopUpSelectItemUserData2(short dialId, short item, long long userData);
    // Selects the entry of *userData; without a match entry 1, whose value is written to *userData (an
    // empty pop-up selects nothing and leaves the value).
    static void PopUpSelectItemUserDataNew(short dialId, short item, int* userData);

    static GS::UniString GetItemText(short dialId, short item) { return DGGetItemText(dialId, item); }
    static void SetItemText(short dialId, short item, const GS::UniString& text) { DGSetItemText(dialId, item, text); }
    static void EnableItem(short dialId, short item, bool enable);

    // Fills the pop-up with the host's fonts (read once per load of the add-on into FontName), each with
    // its attribute index as value.
    static void SetUserControlFont(short dialId, short item);
    static GS::UniString FontGetSelectedName(short dialId, short item);
    // Selects the entry of the font of that name (none when the project has no such font).
    static void FontSelectItem(short dialId, short item, const GS::UniString& name);

    // Sizes the dialog to its resource client size grown by (dx, dy), when it is not that size already.
    static void SetDialogSize(short dialId, short dx, short dy);

    // The host's fonts, read at the first SetUserControlFont and kept until unload.
    static CStoreFontListArray FontName;

protected:
    short m_resId;
    short m_dialId = 0;
};
