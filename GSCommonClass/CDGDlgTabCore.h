#pragma once

#include "APIElements.hpp"
#include "APINotify.hpp"
#include "DG.h"
#include "GSHashSet.hpp"
#include "GSHashTable.hpp"

// Base of a tab page of a dialog. It has the handlers of a dialog without the DG plumbing: the dialog that
// owns the tab control sets the page's DG id (DGTabControlGetTabPageId) before it calls DoMsgInit, passes
// on the messages whose dialog id is the page's, and asks every page's UpdateData(true) on OK.
class CDGDlgTabCore {
public:
    explicit CDGDlgTabCore(short resId) : m_resId(resId) {}
    CDGDlgTabCore(const CDGDlgTabCore&) = delete;
    CDGDlgTabCore& operator=(const CDGDlgTabCore&) = delete;
    virtual ~CDGDlgTabCore() = default;

    virtual void DoMsgChange(short item, long long msgData) = 0;
    virtual void SetEnableItem() = 0;
    virtual bool UpdateData(bool save) = 0;
    virtual void DoMsgInit() = 0;
    virtual void DoMsgClick(short item, long long msgData) = 0;
    virtual void DoMsgDoubleClick(short, long long) {}
    virtual void DoMsgTrack(short item, long long msgData) = 0;
    virtual void DoMsgClose() = 0;
    virtual void DoMsgActivate(long long) {}
    virtual void DoMsgUpdate(short, long long) {}
    virtual short DoMsgUser(short, short, long long) { return 0; }
    virtual void DoMsgResize(DG::ResizeEventArg*) {}
    virtual void DoMsgGrow(short, short) {}
    virtual bool DoMsgListHeaderClick(short, DG::ListBoxHeaderEventArg*) { return false; }
    virtual short DoMsgDragDrop(short, DG::DragDropEventArg*) { return 0; }
    virtual void DoMsgSplitterDrag(short, DG::SplitterDragEventArg*) {}
    virtual short DoMsgTopStatusChange(short, DG::PanelTopStatusChangeEventArg*) { return 0; }
    virtual short DoMsgListHeaderResize(short, DG::ListBoxHeaderEventArg*) { return 0; }
    virtual GSErrCode ElementEventHandlerProc(const API_NotifyElementType*) { return NoError; }
    virtual void ProjectionNotification(API_NotifyEventID) {}
    virtual GSErrCode SelectionChangeHandler(const API_Neig*) { return NoError; }
    virtual GSErrCode ElementReservationChangeHandler(const GS::HashTable<API_Guid, short>&,
                                                      const GS::HashSet<API_Guid>&, const GS::HashSet<API_Guid>&)
    {
        return NoError;
    }
    virtual void ChangeTab() {}

    // Enables or disables an item of the page.
    void EnableItem(short item, bool enable);

    short GetDialId() const { return m_dialId; }
    void SetDialId(short dialId) { m_dialId = dialId; }
    short GetResId() const { return m_resId; }

protected:
    short m_dialId = 0;
    short m_resId;
};
