/*
 * Drives the host's process window through ACAPI_Interface. OpenProgress only stores the title;
 * the window opens with the first SetPhase or SetRange. After SetPhase, each SetRange begins the
 * next of the announced phases; without it, the first SetRange opens a window of one phase. Close
 * resets both modes, so the object can be used again.
 */
#include "CDlgProgress.h"

#include "APIRequests.hpp"

#include <string>

namespace {

GS::UniString FromUtf8(const char* text) { return GS::UniString(text != nullptr ? text : "", CC_UTF8); }

}  // namespace

CDlgProgress::~CDlgProgress()
{
    if (m_windowOpen) ACAPI_Interface(APIIo_CloseProcessWindowID);
}

void CDlgProgress::OpenWindow(const GS::UniString& title, int phases)
{
    // The host is given non-const pointers, so it gets local copies and not the caller's title.
    GS::UniString text = title;
    Int32 count = phases;
    ACAPI_Interface(APIIo_InitProcessWindowID, &text, &count);
    m_windowOpen = true;
}

int CDlgProgress::OpenProgress(const char* title, bool flag) { return OpenProgress(FromUtf8(title), flag); }

int CDlgProgress::OpenProgress(GS::UniString title, bool)
{
    m_title = std::move(title);
    return 0;
}

void CDlgProgress::SetPhase(int phases, const char* text) { SetPhase(phases, FromUtf8(text)); }

void CDlgProgress::SetPhase(int phases, GS::UniString text)
{
    m_phaseMode = true;
    if (!m_windowOpen) {
        m_title = std::move(text);
        OpenWindow(m_title, phases);
    }
    m_range = 0;
    m_position = 0;
    m_phaseCount = phases;
}

void CDlgProgress::SetRange(int max, const char* text) { SetRange(max, FromUtf8(text)); }

void CDlgProgress::SetRange(int max, GS::UniString text)
{
    Int32 maximum = max;
    bool showPercent = true;
    // Without phases only the first range reaches the host; later calls just reset the position
    // and range kept here, until Close sets m_firstRange again.
    if (m_phaseMode) {
        ACAPI_Interface(APIIo_SetNextProcessPhaseID, &text, &maximum, &showPercent);
    } else if (m_firstRange) {
        if (!m_windowOpen) OpenWindow(m_title, 1);
        ACAPI_Interface(APIIo_SetNextProcessPhaseID, &text, &maximum, &showPercent);
        m_firstRange = false;
    }
    m_position = 0;
    m_range = max;
}

int CDlgProgress::StepIt()
{
    Int32 increment = 1;
    const GSErrCode result = ACAPI_Interface(APIIo_IncProcessValueID, &increment);
    ++m_position;
    return result;
}

int CDlgProgress::SetPos(int pos)
{
    Int32 value = pos;
    ACAPI_Interface(APIIo_SetProcessValueID, &value);
    m_position = pos;
    return pos;
}

// The answer comes as the return code: any value but 0 means that the process was cancelled.
bool CDlgProgress::CheckAbort() { return ACAPI_Interface(APIIo_IsProcessCanceledID) != 0; }

void CDlgProgress::Close()
{
    if (m_windowOpen) {
        ACAPI_Interface(APIIo_CloseProcessWindowID);
        m_windowOpen = false;
    }
    m_firstRange = true;
    m_phaseMode = false;
}

GS::UniString CDlgProgress::GetCurPhase() const
{
    // After SetPhase with 3 phases the result is "3 ", so SetRange2 with "Walls" passes on "3
    // Walls". Outside phase mode nothing is put in front.
    if (!m_phaseMode) return GS::UniString();
    return GS::UniString(std::to_string(m_phaseCount) + " ", CC_UTF8);
}

void CDlgProgress::SetRange2(int max, GS::UniString text) { SetRange(max, GetCurPhase() + text); }
