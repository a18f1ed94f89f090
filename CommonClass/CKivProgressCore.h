// The progress interface of long operations: a range or a number of phases
// with their ranges, steps, and the user's cancel. Narrow texts are UTF-8.
// CDlgProgress shows it in the host's process window.
#pragma once

class CKivProgressCore {
public:
    virtual ~CKivProgressCore() = default;

    virtual void IncrementPhase() = 0;
    virtual void Close() = 0;
    virtual void DebugText(const char* /*text*/) {}
    // Starts a range of max steps with the text; the position becomes 0.
    virtual void SetRange(int max, const char* text) = 0;
    // Advances the position by one; returns the host's result.
    virtual int StepIt() = 0;
    // Sets the position; returns it.
    virtual int SetPos(int pos) = 0;
    virtual void Cancel() = 0;
    // True when the user asked to cancel.
    virtual bool CheckAbort() = 0;
    virtual int GetPos() = 0;
    virtual int GetRange() = 0;
    virtual void SetPhase(int phases, const char* text) = 0;
    virtual void SetText(const char* text) = 0;
    virtual int OpenProgress(const char* title, bool flag) = 0;
};
