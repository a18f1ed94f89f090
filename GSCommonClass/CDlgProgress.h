#pragma once

#include "CKivProgressCore.h"
#include "UniString.hpp"

// The progress of a long operation shown in the host's process window. Made on the caller's stack:
// OpenProgress(title), then SetRange(max, text) for one range or SetPhase(n, text) and one SetRange per
// phase, StepIt per unit and CheckAbort between units, Close. Nothing is shown before the first range or
// phase. The results of the host's requests are not looked at (StepIt passes its own on).
class CDlgProgress : public CKivProgressCore {
public:
    CDlgProgress() = default;
    CDlgProgress(const CDlgProgress&) = delete;
    CDlgProgress& operator=(const CDlgProgress&) = delete;
    // Closes the window when this object opened it.
    ~CDlgProgress() override;

    void IncrementPhase() override {}
    void Close() override;
    void SetRange(int max, const char* text) override;
    int StepIt() override;
    int SetPos(int pos) override;
    void Cancel() override {}
    bool CheckAbort() override;
    int GetPos() override { return m_position; }
    int GetRange() override { return m_range; }
    void SetPhase(int phases, const char* text) override;
    void SetText(const char*) override {}
    int OpenProgress(const char* title, bool flag) override;
    // Phase mode: unless the window is open, it opens with the text as its title and that many phases;
    // range and position restart at 0.
    virtual void SetPhase(int phases, GS::UniString text);

    int OpenProgress(GS::UniString title, bool flag);
    // In phase mode the window's next phase with the text and max; outside it only the first range opens
    // the window (with the title and one phase) and starts its phase. Range becomes max, position 0.
    void SetRange(int max, GS::UniString text);
    // "n " (the phase count and a blank) in phase mode, else empty.
    GS::UniString GetCurPhase() const;
    // SetRange with GetCurPhase() in front of the text.
    void SetRange2(int max, GS::UniString text);

    bool IsWindowOpen() const { return m_windowOpen; }
    bool IsPhaseMode() const { return m_phaseMode; }
    const GS::UniString& GetTitle() const { return m_title; }

private:
    void OpenWindow(const GS::UniString& title, int phases);

    bool m_phaseMode = false;
    int m_range = 0;
    int m_position = 0;
    bool m_firstRange = true;
    bool m_windowOpen = false;
    GS::UniString m_title;
    int m_phaseCount = 0;
};
