// The main palette's host events: project events, plan selection changes and element events (collected in the
// element-change records and applied at the end of each batch), handed on to the open sub-palettes.
#include "CSumetraPalette.h"

#include "ACAPI.hpp"
#include "GSWriteReport.h"

void CSumetraPalette::ProjectionNotification(API_NotifyEventID event)
{
    switch (event) {
    case APINotify_New:
    case APINotify_NewAndReset:
    case APINotify_Open:
    case APINotify_Close: ClosePalette(); break;
    // What is in memory reaches the saved project even when no command has written it.
    case APINotify_PreSave:
        if (IsOn()) GSWriteReport(m_param.SaveData());
        break;
    case APINotify_ChangeFloor:
        if (IsOn()) StoryChanged();
        break;
    default: break;
    }
    for (const auto& sub : m_subPalettes) {
        if (sub != nullptr && sub->IsOn()) sub->ProjectionNotification(event);
    }
}

void CSumetraPalette::StoryChanged()
{
    // While a sub-palette refreshes, the story change must not start a second refresh inside it.
    if (!m_busy) {
        const CSumetraBusyGuard busy(m_busy);
        SendUpdateMessage(HINT_STORY);
    }
    ShowCurFloor(m_dialId);
    if (ACAPI_TeamworkControl_HasConnection()) RefreshTeamworkState(m_dialId);
}

GSErrCode CSumetraPalette::SelectionChangeHandler(const API_Neig* neig)
{
    // A selection the palettes make themselves while busy is not the user's.
    if (m_busy) return NoError;
    for (const auto& sub : m_subPalettes) {
        if (sub != nullptr && sub->IsOn()) sub->SelectionChangeHandler(neig);
    }
    return NoError;
}

GSErrCode CSumetraPalette::ElementEventHandlerProc(const API_NotifyElementType* event)
{
    if (event == nullptr) return NoError;
    for (const auto& sub : m_subPalettes) {
        if (sub != nullptr && sub->IsOn()) sub->ElementEventHandlerProc(event);
    }
    GSErrCode result = NoError;
    if (event->notifID == APINotifyElement_EndEvents) {
        result = EndElementBatch(event);
    } else if (event->notifID == APINotifyElement_ClearNotification) {
        m_changes.clear();
    } else if (CElementChangeCore* record = m_changes.ForEvent(event->notifID)) {
        record->Begin(&m_param, event);
    }
    GSWriteReport(result);
    return result;
}

GSErrCode CSumetraPalette::EndElementBatch(const API_NotifyElementType* event)
{
    bool figureLists = false;
    if (!m_changes.End(&m_param, event, &figureLists)) return NoError;
    // The calculation tree's own undo would put back figure lists that no longer match the plan.
    if (figureLists) m_param.ClearUndo2();
    {
        // The sub-palettes' own selections while they refresh are not the user's.
        const CSumetraBusyGuard busy(m_busy);
        SendUpdateMessage(HINT_ELEMENTS);
    }
    return m_param.SaveData();
}
