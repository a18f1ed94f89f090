#pragma once

#include <string>
#include <vector>

#include "CKivProgressCore.h"

// A progress for tests: it counts its steps, keeps the texts it was shown and reports a cancel once the position
// reaches cancelAt, or at the cancelAtCheck-th question (0 never).
class KivFakeProgress : public CKivProgressCore {
public:
    void IncrementPhase() override {}
    void Close() override {}
    void SetRange(int max, const char* rangeText) override
    {
        range = max;
        text = rangeText;
        pos = 0;
    }
    int StepIt() override { return ++pos; }
    int SetPos(int value) override { return pos = value; }
    void Cancel() override {}
    bool CheckAbort() override
    {
        ++checks;
        return (cancelAt > 0 && pos >= cancelAt) || (cancelAtCheck > 0 && checks >= cancelAtCheck);
    }
    int GetPos() override { return pos; }
    int GetRange() override { return range; }
    void SetPhase(int, const char*) override {}
    void SetText(const char* shown) override { texts.emplace_back(shown); }
    int OpenProgress(const char*, bool) override { return 0; }

    int range = 0;
    int pos = 0;
    int cancelAt = 0;
    int cancelAtCheck = 0;
    int checks = 0;
    std::string text;
    std::vector<std::string> texts;
};
