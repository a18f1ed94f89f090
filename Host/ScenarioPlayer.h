// Plays a scenario against the loaded add-on: every action as the user does it, the answers queued before it
// runs, and what the user sees written to the transcript. The play stops at the first error.
#pragma once

#include "APIGuid.hpp"
#include "ControlNames.h"
#include "DGTest.hpp"
#include "HostSession.h"
#include "OutputFolder.h"
#include "Scenario.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class DialogView;

struct RunError {
    int line = 0;
    std::string action;
    std::string message;
    int exitCode = 3;  // 2 a name error, 3 the run failed
};

class ScenarioPlayer {
public:
    ScenarioPlayer(const Scenario::File& file, HostSession& session, const ControlNames& names);
    ~ScenarioPlayer();
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    // Plays every action until the end or the first error; the transcript holds what was shown.
    void Play();

    const std::optional<RunError>& Error() const { return error_; }
    const std::vector<std::string>& Transcript() const { return transcript_; }
    // The files the run wrote into the output folder, relative to it, in the order they first changed.
    const std::vector<std::string>& Written() const { return written_; }

private:
    // Where the controls of a line are: the current palette, or a modal dialog that a script plays.
    struct Context {
        short dialogId = 0;  // a modal dialog; 0 for the current palette
        short resId = 0;
    };
    struct DialogPlan {
        const Scenario::Answer* answer = nullptr;
        short resId = 0;
        bool used = false;
    };

    void PlayTop(const Scenario::Action& action);
    void RunVerb(const Scenario::Action& action);
    bool QueueAnswers(const Scenario::Action& action);
    void CheckAnswersUsed(const Scenario::Action& action);
    void CheckFaults(const Scenario::Action& action);

    void Setup(const Scenario::Action& action);
    void SetupShape(const Scenario::Action& action);
    void SetupFile(const Scenario::Action& action, const std::filesystem::path& target);
    void Menu(const Scenario::Action& action);
    void Palette(const Scenario::Action& action);
    void Story(const Scenario::Action& action);
    void Plan(const Scenario::Action& action);
    // A plan element by its setup name, or a figure by its mark and number on the current story; false (the
    // error set) when none has the name.
    bool FindPlanElement(const Scenario::Action& action, const std::string& name, API_Guid* guid);
    void PlanEdit(const Scenario::Action& action);
    void UndoRedo(const Scenario::Action& action);
    void Reshape(const Scenario::Action& action);
    void Save(const Scenario::Action& action);
    void Open(const Scenario::Action& action, const std::string& file);
    void Show(const Scenario::Action& action, const Context& context);
    void ShowPlan(const Scenario::Action& action);
    void ShowFile(const Scenario::Action& action);
    void ShowUndo();
    void ShowWorksheet(const Scenario::Action& action);
    void WindowPlan(const Scenario::Action& action);
    void Teamwork(const Scenario::Action& action);
    void PlayControl(const Scenario::Action& action, const Context& context);
    void PlayDialog(DialogPlan& plan, short dialId);
    short AnswerAlert(const DGTest::AlertRecord& alert);

    // The view of the context's palette or dialog; null (with the error set) when it is not shown.
    std::unique_ptr<DialogView> ViewOf(const Scenario::Action& action, const Context& context);
    std::unique_ptr<DialogView> PaletteView(const Scenario::Action& action, short resId, const std::string& title);
    std::string StoryName(short index) const;
    bool StoryIndex(const Scenario::Action& action, const std::string& name, short* index);
    std::string InOut(const std::string& text) const;  // the output folder's path as <out>
    bool OutFile(const Scenario::Action& action, const std::string& name, std::filesystem::path* path);

    void Say(const std::string& line);
    void Effect(const std::string& line);
    void Fail(int line, const std::string& action, const std::string& message, int exitCode = 3);
    void Fail(const Scenario::Action& action, const std::string& message, int exitCode = 3);
    void NoteWritten(const std::string& relative);

    const Scenario::File& file_;
    HostSession& session_;
    const ControlNames& names_;
    OutputFolder folder_;
    std::vector<std::string> transcript_;
    std::vector<std::string> written_;
    std::optional<RunError> error_;
    const Scenario::Action* current_ = nullptr;  // the action, or the dialog script's line, that runs

    std::optional<short> palette_;  // resource id of the current palette
    std::string paletteTitle_;
    std::map<std::string, API_Guid> setupNames_;
    std::string lastSaved_;
    std::size_t undoShown_ = 0;
    std::map<short, short> closedWith_;  // modal dialog id -> the answer of the click that closed it

    // The current top-level action's answers.
    std::deque<const Scenario::Answer*> alerts_;
    std::vector<const Scenario::Answer*> points_;
    std::vector<const Scenario::Answer*> files_;
    std::vector<std::unique_ptr<DialogPlan>> dialogs_;
    std::set<std::string> reported_;  // files this action reported itself
    std::set<std::string> placed_;    // files this action's setup placed: not written by the add-on
};
