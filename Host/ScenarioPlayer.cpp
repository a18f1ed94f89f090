/*
 * Plays a parsed scenario against the test host: runs its actions in order, writes what they cause
 * as transcript lines, and keeps the first mismatch as the run's one error. The answers under an
 * action are queued first, then its verb runs, then unused answers, host faults and changed output
 * files are looked at. Alerts and modal dialogs come back as callbacks while the verb is still
 * running, so the answer queues and the pointer to the current line are state shared between the
 * verb and those callbacks. Control actions go through a DialogView made for that one action, with
 * a context telling a dialog's script line from a top-level action.
 */
#include "ScenarioPlayer.h"

#include "DG.h"
#include "DialogView.h"
#include "HostModel.hpp"
#include "HostProjectFile.hpp"
#include "HostText.h"
#include "ModulData.hpp"
#include "PlanPicture.h"
#include "WorksheetPicture.h"
#include "SetupShapes.h"

#include <cmath>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Where the add-on finds its files: its calculation patterns beside its bundle, its settings in the user's
// settings folder.
const char* const PatternFileName = "スメトラ　計算パターン.txt";
// Folder levels, outermost first; Setup appends them one by one below the user folder of the
// session, so their order is the path.
const char* const SettingsFolder[] = {"ORVEK Software", "ArchiCAD25", "スメトラ"};
const char* const SettingsFileName = "スメトラ　設定ファイル Pelko.dat";
// The user's team-member number in a teamwork project that a scenario sets up.
constexpr short TeamworkUser = 1;

// The texts of the words in the half-open range from..to, cut off at the end of the list. For the
// arguments `LIST a b -> c`, the range 1 to 3 gives a and b.
std::vector<std::string> Texts(const std::vector<Scenario::Word>& words, std::size_t from, std::size_t to)
{
    std::vector<std::string> texts;
    for (std::size_t k = from; k < to && k < words.size(); ++k) texts.push_back(words[k].text);
    return texts;
}

// Names the codes a scenario is likely to meet; any other code is told by its number, so no
// failure goes without a trace in the message.
std::string ErrorName(GSErrCode err)
{
    switch (err) {
    case NoError: return "OK";
    case APIERR_CANCEL: return "APIERR_CANCEL";
    case APIERR_GENERAL: return "APIERR_GENERAL";
    case APIERR_BADPARS: return "APIERR_BADPARS";
    case APIERR_BADID: return "APIERR_BADID";
    case APIERR_BADINDEX: return "APIERR_BADINDEX";
    case APIERR_NOTMINE: return "APIERR_NOTMINE";
    case APIERR_LOCKEDLAY: return "APIERR_LOCKEDLAY";
    case APIERR_HIDDENLAY: return "APIERR_HIDDENLAY";
    default: return "error " + std::to_string(static_cast<int>(err));
    }
}

// A file name inside the output folder: no folders, nothing absolute.
bool PlainName(const std::string& name)
{
    // An empty name is refused too, because joined to the output folder it would name the folder
    // itself.
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// A relative path that stays inside its folder: no folder above it, nothing absolute.
bool StaysInside(const std::string& path)
{
    // The check is on the written parts and does not look at the disk. Even `a/../b`, which would
    // end up inside, is refused because one of its parts is `..`.
    if (path.empty() || fs::path(path).is_absolute()) return false;
    for (const fs::path& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

// The file a scenario names: `<out>/PATH` in the output folder, another relative PATH in the given folder; false
// when it would leave its folder.
bool Locate(const std::string& given, const fs::path& out, const fs::path& folder, fs::path* path)
{
    const std::string prefix = "<out>/";
    // `<out>/tmp/a.txt` leaves `tmp/a.txt` to be joined to the output folder, while `a.txt` is
    // joined to the given folder. A bare `<out>/` leaves an empty rest, which StaysInside refuses.
    // The caller's path is written only when the result is true.
    const bool inOut = given.compare(0, prefix.size(), prefix) == 0;
    const std::string rest = inOut ? given.substr(prefix.size()) : given;
    if (!StaysInside(rest)) return false;
    *path = (inOut ? out : folder) / rest;
    return true;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty search text is found at every position, so the loop below would not come to an end.
    if (from.empty()) return;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

API_Guid Null() { return APINULLGuid; }

// A story's name, safe as a file name.
std::string FileNameOf(const std::string& name)
{
    std::string safe;
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative. The test for c
    // >= 0 keeps them out of the control characters, since otherwise each byte of a Japanese story
    // name would become an underscore.
    for (char c : name) safe += (c == '/' || c == '\\' || (c >= 0 && c < 0x20)) ? '_' : c;
    // An empty name and the two folder names cannot be files, so they become `story`; a name like
    // `1/2` has already become `1_2` above.
    return safe.empty() || safe == "." || safe == ".." ? "story" : safe;
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(const Scenario::File& file, HostSession& session, const ControlNames& names)
    : file_(file), session_(session), names_(names), folder_(session.Folders().out, {"tmp", "transcript.txt", ".sumetra-host-output"})
{
    // Both callbacks hold this player, and the host calls them from inside the add-on's own calls.
    // They stay set until the destructor takes them away.
    DGTest::SetAlertAnswerer([this](const DGTest::AlertRecord& alert) { return AnswerAlert(alert); });
    DGTest::SetModalFallback([this](short dialId) {
        const short resId = DGTest::ResourceOf(dialId);
        const DialogNames* names = names_.ByResource(resId);
        const std::string title = names != nullptr ? names->name : std::to_string(resId);
        Fail(0, "", "dialog " + title + " (" + std::to_string(resId) +
                        ") was shown and the scenario does not answer it; expected `dialog " + title +
                        "` with its lines and an `end` under the action");
    });
}

// The callbacks and the queued dialog expectations point into this object, so they must be gone
// before it is.
ScenarioPlayer::~ScenarioPlayer()
{
    DGTest::SetAlertAnswerer(nullptr);
    DGTest::SetModalFallback(nullptr);
    DGTest::ClearExpectations();
}

// ---- Transcript and errors ----------------------------------------------------------------------------------

std::string ScenarioPlayer::InOut(const std::string& text) const
{
    std::string result = text;
    const fs::path out = session_.Folders().out;
    std::error_code ec;
    const std::string canonical = fs::weakly_canonical(out, ec).string();
    // The resolved path is replaced before the given one because it may contain it. With
    // `/tmp/run` resolving to `/private/tmp/run`, the other order would leave `/private<out>` in
    // the text. When the path cannot be resolved, only the given form is replaced.
    if (!ec && canonical != out.string()) ReplaceAll(result, canonical, "<out>");
    ReplaceAll(result, out.string(), "<out>");
    return result;
}

// Transcript lines go through InOut, so that runs in different output folders give the same text.
void ScenarioPlayer::Say(const std::string& line) { transcript_.push_back(InOut(line)); }

// The indent sets what an action caused apart from the action's own `> ` line.
void ScenarioPlayer::Effect(const std::string& line) { Say("  " + line); }

void ScenarioPlayer::Fail(int line, const std::string& action, const std::string& message, int exitCode)
{
    // Only the first error counts. Later ones are often its consequences, and the callbacks may
    // still report while the verb winds down.
    if (error_) return;
    if (line == 0 && current_ != nullptr) return Fail(*current_, message, exitCode);
    error_ = RunError{line, action, InOut(message), exitCode};
}

void ScenarioPlayer::Fail(const Scenario::Action& action, const std::string& message, int exitCode)
{
    Fail(action.line, action.echo, message, exitCode);
}

void ScenarioPlayer::NoteWritten(const std::string& relative)
{
    // Keeps the files in the order they were first written, each once, however often later actions
    // write them again.
    if (std::find(written_.begin(), written_.end(), relative) == written_.end()) written_.push_back(relative);
}

// ---- Playing ------------------------------------------------------------------------------------------------

void ScenarioPlayer::Play()
{
    Say("# scenario: " + file_.title + " (" + file_.name + ")");
    for (const Scenario::Action& action : file_.actions) {
        PlayTop(action);
        // The error is looked at after the action, so the transcript still has the failing
        // action's line and its file changes.
        if (error_) break;
    }
}

// Plays one top-level action from its echo to its file list. The order matters: the folder is
// recorded before anything runs, the answers wait before the verb asks for them, and the queues
// are emptied at the end whether the action succeeded or not.
void ScenarioPlayer::PlayTop(const Scenario::Action& action)
{
    // A heading is only echoed: it has no answers and no effects, and current_ stays as it was.
    if (action.verb == "##") {
        Say(action.echo);
        return;
    }
    Say("> " + action.echo);
    current_ = &action;
    const OutputFolder::Snapshot before = folder_.Take();
    // Both sets hold for one action: reported_ has the files whose transcript line the verb wrote
    // itself, placed_ has the files that setup put there as input.
    reported_.clear();
    placed_.clear();
    // When an answer cannot be queued the verb is not run at all, but the clearing and the file
    // list below still happen.
    if (QueueAnswers(action)) {
        const int unansweredBefore = HostInput::Unanswered();
        // The host's records grow over the whole run, so the counts before the verb are needed to
        // tell this action's requests from earlier ones.
        const std::size_t fileDialogsBefore = DGTest::FileDialogs().size();
        RunVerb(action);
        if (!error_ && HostInput::Unanswered() > unansweredBefore) {
            Fail(action, "the add-on asked for a point and no answer was left; expected `point X Y` or `cancel` under "
                         "the action");
        }
        const std::size_t shown = DGTest::FileDialogs().size() - fileDialogsBefore;
        if (!error_ && shown > files_.size()) {
            // Picks the first dialog beyond the answers. With 3 dialogs recorded earlier, 1 answer
            // queued and 2 shown now, the record at 3 + 1 = 4 is the second one of this action.
            const DGTest::FileDialogRecord& dialog = DGTest::FileDialogs()[fileDialogsBefore + files_.size()];
            Fail(action, "a file dialog \"" + Utf8(dialog.title) + "\" was shown and not answered; expected "
                         "`file-dialog PATH` or `file-dialog cancel` under the action");
        }
        // This check does nothing after an error, as answers left over by a broken-off verb would
        // say nothing new. The fault check still runs then, so that faults are taken from the host
        // in the action that caused them.
        CheckAnswersUsed(action);
        CheckFaults(action);
    }
    // The expectations go first, because their callbacks hold raw pointers to the plans that
    // dialogs_ owns. The other queues point at answers of this action.
    DGTest::ClearExpectations();
    alerts_.clear();
    points_.clear();
    files_.clear();
    dialogs_.clear();
    for (const auto& [path, size] : OutputFolder::Changes(before, folder_.Take())) {
        // A file that setup placed is input of the scenario, so it is neither told nor noted as
        // written. A file in reported_ is noted as written but gets no second transcript line.
        if (placed_.count(path) != 0) continue;
        NoteWritten(path);
        if (reported_.count(path) == 0) Effect("[file] " + path + " (" + std::to_string(size) + " bytes)");
    }
}

// Hands the answers to the host in the order they are written. Each is also kept in a list of the
// player, which lets the checks afterwards name the line of an answer that was not used. Returns
// false once an answer has failed.
bool ScenarioPlayer::QueueAnswers(const Scenario::Action& action)
{
    for (const Scenario::Answer& answer : action.answers) {
        switch (answer.kind) {
        case Scenario::Answer::Kind::Point:
            HostInput::Click(answer.x, answer.y);
            // Points and cancels share one list, as the host takes both from the same sequence;
            // CheckAnswersUsed counts back from its end.
            points_.push_back(&answer);
            break;
        case Scenario::Answer::Kind::Cancel:
            HostInput::Cancel();
            points_.push_back(&answer);
            break;
        // Alerts are not given to the host. AnswerAlert takes them from this queue when the host
        // asks.
        case Scenario::Answer::Kind::Alert: alerts_.push_back(&answer); break;
        case Scenario::Answer::Kind::FileDialog:
            if (answer.path) {
                fs::path located;
                // A relative path counts from the folder of the scenario file, so a scenario finds
                // its files wherever the run is started.
                if (!Locate(*answer.path, session_.Folders().out, fs::path(file_.path).parent_path(), &located)) {
                    Fail(answer.line, answer.echo, "the file " + *answer.path + " lies outside the run's folders; "
                                                   "expected <out>/FILE or a path inside the scenario's folder", 2);
                    return false;
                }
                DGTest::ExpectFileDialog(IO::Location(located.lexically_normal().string().c_str(), CC_UTF8));
            } else {
                DGTest::ExpectFileDialogCancel();
            }
            files_.push_back(&answer);
            break;
        case Scenario::Answer::Kind::Dialog: {
            const DialogNames* names = names_.Find(DialogNames::Kind::Dialog, answer.name);
            short resId = names != nullptr ? names->resId : 0;
            if (resId == 0) {
                double number = 0.0;
                // A number is tried only after the name table found nothing. It must be whole and
                // fit a positive short (1 to 32767) before the cast, so 3.5 and 40000 are both
                // refused, and the host must have such a resource.
                if (Scenario::ParseNumber(answer.name, &number) && number >= 1 && number <= 32767 &&
                    number == std::floor(number) && DGTest::HasResource(static_cast<short>(number))) {
                    resId = static_cast<short>(number);
                }
            }
            if (resId == 0) {
                Fail(answer.line, answer.echo, "unknown dialog " + answer.name + "; expected a dialog's name (" +
                                                   Joined(names_.Names(DialogNames::Kind::Dialog)) + ") or resource id",
                     2);
                return false;
            }
            // Each plan is allocated by itself: the callback keeps its address, which must not
            // move when dialogs_ grows with further answers.
            auto plan = std::make_unique<DialogPlan>();
            plan->answer = &answer;
            plan->resId = resId;
            DialogPlan* raw = plan.get();
            dialogs_.push_back(std::move(plan));
            DGTest::ExpectModal(resId, [this, raw](short dialId) { PlayDialog(*raw, dialId); });
            break;
        }
        }
    }
    return true;
}

// Reports the first answer the action left unused, looking at points, then file dialogs, dialogs
// and alerts. An unused answer is an error because the scenario expected a request that did not
// come.
void ScenarioPlayer::CheckAnswersUsed(const Scenario::Action& action)
{
    if (error_) return;
    const std::size_t pendingPoints = HostInput::Pending();
    if (pendingPoints > 0) {
        // The host uses points from the front, so the pending ones are the tail of the list. With
        // 3 answers and 1 pending, index 3 - 1 = 2 is the first unused one.
        const Scenario::Answer* unused = points_[points_.size() - pendingPoints];
        Fail(unused->line, unused->echo, "this point answer was not used; expected the action to ask for as many points "
                                         "as the answers under it");
        return;
    }
    const std::size_t pendingFiles = DGTest::PendingFileDialogAnswers();
    if (pendingFiles > 0) {
        // The same count from the end as for points, over the file dialog answers.
        const Scenario::Answer* unused = files_[files_.size() - pendingFiles];
        Fail(unused->line, unused->echo, "no file dialog was shown for this answer; expected the action to show one");
        return;
    }
    for (const auto& plan : dialogs_) {
        // PlayDialog sets this mark when the host shows the dialog, even if the script then fails.
        if (!plan->used) {
            Fail(plan->answer->line, plan->answer->echo,
                 "dialog " + plan->answer->name + " was not shown; expected the action to show it");
            return;
        }
    }
    // AnswerAlert removes an entry as soon as an alert comes, so what is left here was not shown.
    if (!alerts_.empty()) {
        Fail(alerts_.front()->line, alerts_.front()->echo,
             "the alert " + Quoted(alerts_.front()->text) + " was not shown; expected the action to show it");
    }
    (void)action;
}

void ScenarioPlayer::CheckFaults(const Scenario::Action& action)
{
    const std::vector<std::string> faults = DGTest::TakeFaults();
    // One fault is enough for the message; the others are taken from the host with it and dropped.
    if (!faults.empty()) Fail(action, "host fault: " + faults.front() + "; expected the add-on to use the host correctly");
}

// Leads each verb to its method. The methods index the arguments without checking how many there
// are, so an action must have been checked for its verb's form before it is played.
void ScenarioPlayer::RunVerb(const Scenario::Action& a)
{
    const std::string& v = a.verb;
    if (v == "setup") return Setup(a);
    if (v == "menu") return Menu(a);
    if (v == "palette") return Palette(a);
    if (v == "story") return Story(a);
    if (v == "plan") return Plan(a);
    if (v == "undo" || v == "redo") return UndoRedo(a);
    if (v == "save") return Save(a);
    if (v == "close") {
        HostProjectFile::Close();
        // The list of undo commands is shown from this count on; with the project closed, the next
        // one starts from the beginning.
        undoShown_ = 0;
        return;
    }
    if (v == "open") return Open(a, a.args[0].text);
    if (v == "reopen") {
        if (lastSaved_.empty()) return Fail(a, "nothing was saved; expected a `save FILE` before `reopen`");
        // Open receives lastSaved_ by reference and assigns the name back to it, which leaves the
        // string unchanged.
        return Open(a, lastSaved_);
    }
    if (v == "show") return Show(a, Context());
    if (v == "window") return WindowPlan(a);
    if (v == "teamwork") return Teamwork(a);
    // Any other verb works on a control. The empty context has dialog 0, which stands for the
    // chosen palette.
    PlayControl(a, Context());
}

// ---- Setup --------------------------------------------------------------------------------------------------

void ScenarioPlayer::Setup(const Scenario::Action& a)
{
    // The first word tells what is set up; a word not handled below is the kind of a plan element.
    // Stories should be set up before anything that names one, since names are looked up in the
    // host's current list.
    const std::string& what = a.args[0].text;
    if (what == "stories") {
        std::vector<double> levels;
        std::vector<GS::UniString> names;
        for (std::size_t k = 1; k < a.args.size(); ++k) {
            std::string name;
            double level = 0.0;
            // Each argument holds a story's name and level in one text. The two lists are filled
            // together, so entry k of one belongs to entry k of the other.
            SplitStory(a.args[k].text, &name, &level);
            names.push_back(FromUtf8(name));
            levels.push_back(level);
        }
        HostProject::SetStories(0, levels, names);
        return;
    }
    if (what == "story") {
        short index = 0;
        if (!StoryIndex(a, a.args[1].text, &index)) return;
        // Sets the story directly in the host's project, unlike the verb `story`, which asks
        // through the API and can be refused.
        HostProject::SetCurrentStory(index);
        return;
    }
    if (what == "teamwork") {
        HostProject::SetTeamwork(true, TeamworkUser, true);
        return;
    }
    if (what == "pattern-file") return SetupFile(a, session_.Folders().addOn / PatternFileName);
    if (what == "settings-file") {
        fs::path target = session_.Folders().user;
        for (const char* folder : SettingsFolder) target /= folder;
        return SetupFile(a, target / SettingsFileName);
    }
    SetupShape(a);
}

void ScenarioPlayer::SetupFile(const Scenario::Action& a, const fs::path& target)
{
    std::error_code ec;
    const std::string& given = a.args[1].text;
    // Noted before the file is touched, so that both placing and removing it stay out of the
    // action's file list. The path is relative to the output folder with forward slashes, to
    // compare equal with the paths of the folder's changes.
    placed_.insert(target.lexically_relative(session_.Folders().out).generic_string());
    // The bare word none takes the file away; a quoted "none" is a file of that name. Removing a
    // file that is not there is no error.
    if (given == "none" && !a.args[1].quoted) {
        fs::remove(target, ec);
        return;
    }
    fs::path source;
    if (!StaysInside(given)) {
        return Fail(a, "the file " + given + " lies outside the scenario's folder; expected a path inside it or none", 2);
    }
    source = fs::path(file_.path).parent_path() / given;
    if (!fs::is_regular_file(source, ec)) {
        return Fail(a, "no file " + given + " beside the scenario; expected a file of the scenario's folder or none", 2);
    }
    // The result of this call is not looked at by itself: if the folder could not be made, the
    // copy fails and sets the same error code anew.
    fs::create_directories(target.parent_path(), ec);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) Fail(a, "cannot place " + given + ": " + ec.message() + "; expected the run's folder to be writable");
}

// Builds an element from the host's defaults, adds it, and keeps its guid under its setup name for
// later plan actions. Inside this method the bare name means the method, so the parsed shape's
// type needs its leading `::`.
void ScenarioPlayer::SetupShape(const Scenario::Action& a)
{
    ::SetupShape shape;
    std::string why;
    ParseSetupShape(a.args, &shape, &why);
    // The name is the key to the element for the rest of the scenario; a second use would hide the
    // first element from later actions.
    if (setupNames_.count(shape.name) != 0) {
        return Fail(a, "the name " + shape.name + " is set up twice; expected each plan element's name once", 2);
    }
    short story = 0;
    if (!StoryIndex(a, shape.story, &story)) return;

    API_Element element = {};
    element.header.typeID = shape.kind == "zone" ? API_ZoneID
                          : shape.kind == "fill" ? API_HatchID
                          : shape.kind == "slab" ? API_SlabID
                                                 : API_PolyLineID;
    // The type must be set before this call, since it decides which defaults are filled in. Story
    // and layer come after it, as the defaults would overwrite them.
    ACAPI_Element_GetDefaults(&element, nullptr);
    element.header.floorInd = story;
    element.header.layer = 1;

    const HostMemo memo = OutlineMemo(shape.contours);
    if (shape.kind == "zone") {
        const std::u16string name = FromUtf8(shape.name).ToU16String();
        const std::u16string number = FromUtf8(shape.number).ToU16String();
        // Lengths count UTF-16 units, so a character outside the basic plane counts twice. The
        // comparison with >= keeps one unit of the fixed array for the closing zero.
        if (name.size() >= static_cast<std::size_t>(API_UniLongNameLen) || number.size() >= static_cast<std::size_t>(API_UniLongNameLen)) {
            return Fail(a, "the zone's name or number is too long; expected at most 255 characters", 2);
        }
        std::copy(name.begin(), name.end(), element.zone.roomName);
        std::copy(number.begin(), number.end(), element.zone.roomNoStr);
        element.zone.catInd = 0;
        if (!shape.category.empty()) {
            const GS::UniString category = FromUtf8(shape.category);
            // Index 0 means that no such category exists. It is then added, so the first zone
            // naming a category creates it and later zones share it.
            short index = HostAttributes::Find(API_ZoneCatID, category);
            if (index == 0) index = HostAttributes::Add(API_ZoneCatID, category);
            element.zone.catInd = index;
        }
        // The zone's position is the mean of the outer contour's vertices, not the centre of its
        // area. Corners (0,0), (4,0), (4,2) and (0,2) add up to 8 and 4, which divided by 4 gives
        // (2,1). Holes do not count.
        double x = 0.0;
        double y = 0.0;
        for (const ShapeVertex& v : shape.contours.front()) {
            x += v.x;
            y += v.y;
        }
        element.zone.pos = API_Coord{x / static_cast<double>(shape.contours.front().size()),
                                     y / static_cast<double>(shape.contours.front().size())};
    }
    const API_Guid guid = HostElements::Add(element, memo);
    if (!shape.id.empty()) HostElements::SetInfoString(guid, FromUtf8(shape.id));
    if (shape.kind == "zone") HostElements::SetQuantities(guid, ZoneQuantities(shape.contours));
    // A negative value means that the shape names no holder and the owner stays as the host set
    // it. 0 is passed on and stands for a free element, as Teamwork reads it.
    if (shape.held >= 0) HostElements::SetOwner(guid, static_cast<short>(shape.held));
    setupNames_[shape.name] = guid;
}

// ---- Menu, palette, story, plan -------------------------------------------------------------------------------

void ScenarioPlayer::Menu(const Scenario::Action& a)
{
    const std::string& name = a.args[0].text;
    // Collects the texts met on the way, so that an unknown command can be answered with the whole
    // list. The first item with the text is taken, even when it is disabled.
    std::vector<std::string> known;
    for (short menu : HostMenus::Registered()) {
        for (Int32 item = 1; item <= HostMenus::ItemCount(menu); ++item) {
            const std::string text = Utf8(HostMenus::ItemText(menu, item));
            known.push_back(text);
            if (text != name) continue;
            if ((HostMenus::ItemFlags(menu, item) & API_MenuItemDisabled) != 0) {
                return Fail(a, "the menu command " + name + " is disabled; expected it enabled");
            }
            // NoError is 0, so the condition holds just for a failure, and err is known only
            // inside it.
            if (const GSErrCode err = HostMenus::Choose(menu, item)) {
                Fail(a, "the menu command answered " + ErrorName(err) + "; expected it to run");
            }
            return;
        }
    }
    Fail(a, "no menu command " + name + "; expected one of: " + Joined(known), 2);
}

void ScenarioPlayer::Palette(const Scenario::Action& a)
{
    const std::string& name = a.args[0].text;
    const DialogNames* names = names_.Find(DialogNames::Kind::Palette, name);
    double number = 0.0;
    short resId = names != nullptr ? names->resId : 0;
    // The table of names comes first and a number second, within the positive range of a short.
    // Whether such a palette exists is not asked here; ViewOf below fails if it is not shown.
    if (resId == 0 && Scenario::ParseNumber(name, &number) && number >= 1 && number <= 32767 && number == std::floor(number)) {
        resId = static_cast<short>(number);
    }
    if (resId == 0) {
        return Fail(a, "unknown palette " + name + "; expected one of: " + Joined(names_.Names(DialogNames::Kind::Palette)),
                    2);
    }
    // Set before ViewOf, which reads both members. They stay for the control actions that follow,
    // until another `palette` action.
    palette_ = resId;
    paletteTitle_ = names != nullptr ? names->name : name;
    ViewOf(a, Context());  // the palette must be shown now
}

// Gives an empty text when the host does not answer or no story has the index; callers print it as
// it is.
std::string ScenarioPlayer::StoryName(short index) const
{
    API_StoryInfo info = {};
    if (ACAPI_Environment(APIEnv_GetStorySettingsID, &info) != NoError || info.data == nullptr) return std::string();
    std::string name;
    // The entries count from 0 while story indexes may start below it. Stories -1 to 2 make 2 -
    // (-1) + 1 = 4 entries, k from 0 to 3, so the entry's own index is compared and not k.
    for (short k = 0; k <= info.lastStory - info.firstStory; ++k) {
        const API_StoryType& story = (*info.data)[k];
        if (story.index == index) name = Utf8(GS::UniString(story.uName));
    }
    // The API hands the story list over to the caller, who must free it; the entries must not be
    // read after this.
    BMKillHandle(reinterpret_cast<GSHandle*>(&info.data));
    return name;
}

// Finds a story by its name and reports the failure itself, so callers just return on false. With
// two stories of one name the first in the list is taken, and the index is left alone when none is
// found.
bool ScenarioPlayer::StoryIndex(const Scenario::Action& a, const std::string& name, short* index)
{
    API_StoryInfo info = {};
    std::vector<std::string> known;
    bool found = false;
    if (ACAPI_Environment(APIEnv_GetStorySettingsID, &info) == NoError && info.data != nullptr) {
        for (short k = 0; k <= info.lastStory - info.firstStory; ++k) {
            const API_StoryType& story = (*info.data)[k];
            const std::string text = Utf8(GS::UniString(story.uName));
            known.push_back(text);
            if (text == name && !found) {
                *index = story.index;
                found = true;
            }
        }
        BMKillHandle(reinterpret_cast<GSHandle*>(&info.data));
    }
    if (!found) Fail(a, "unknown story " + name + "; expected one of: " + Joined(known), 2);
    return found;
}

void ScenarioPlayer::Story(const Scenario::Action& a)
{
    short index = 0;
    if (!StoryIndex(a, a.args[0].text, &index)) return;
    API_StoryCmdType command = {};
    command.action = APIStory_GoTo;
    command.index = index;
    // The change goes through the API as an add-on would ask for it, so the host's refusal is an
    // error of the run.
    if (const GSErrCode err = ACAPI_Environment(APIEnv_ChangeStorySettingsID, &command)) {
        Fail(a, "the host refused the story change with " + ErrorName(err) + "; expected the story to become current");
    }
}

// Looks for a name given in setup first, on whatever story, then for a figure on the current
// story. A figure goes by its mark and number joined: mark `A` and number `1` answer to `A1`.
// Reports the failure itself.
bool ScenarioPlayer::FindPlanElement(const Scenario::Action& a, const std::string& name, API_Guid* guid)
{
    const short story = HostProject::CurrentStory();
    API_Guid found = Null();
    const auto named = setupNames_.find(name);
    if (named != setupNames_.end()) found = named->second;
    std::vector<std::string> figures;
    for (const API_Guid& object : HostElements::List(API_ObjectID)) {
        const API_Element element = *HostElements::Record(object);
        if (element.header.floorInd != story) continue;
        const HostLibParam* mark = HostLibrary::ElementParam(object, "area_symbol_fig");
        const HostLibParam* number = HostLibrary::ElementParam(object, "area_symbol_str");
        // An object without both parameters, or with an empty one, is no figure and cannot be
        // named.
        if (mark == nullptr || number == nullptr || mark->texts.empty() || number->texts.empty()) continue;
        const std::string text = Utf8(mark->texts.front()) + Utf8(number->texts.front());
        figures.push_back(text);
        // The first figure with the text wins, and a setup name goes before any figure.
        if (text == name && IsNullGuid(found)) found = object;
    }
    // A deleted setup element keeps its entry, so its guid is found but no longer exists. That
    // ends here as not found, even when a figure has the same text.
    if (IsNullGuid(found) || !HostElements::Exists(found)) {
        std::vector<std::string> known;
        for (const auto& [setup, element] : setupNames_) {
            if (HostElements::Exists(element)) known.push_back(setup);
        }
        known.insert(known.end(), figures.begin(), figures.end());
        Fail(a, "no plan element " + name + " on " + StoryName(story) + "; expected a name given in setup or a "
                "figure's mark and number: " + Joined(known),
             2);
        return false;
    }
    *guid = found;
    return true;
}

void ScenarioPlayer::Plan(const Scenario::Action& a)
{
    const std::string& what = a.args[0].text;
    if (what == "reshape") return Reshape(a);
    if (what != "select" && what != "deselect") return PlanEdit(a);
    // Done for both verbs, so `select` replaces the earlier selection and does not add to it.
    ACAPI_Element_DeselectAll();
    if (what == "select") {
        GS::Array<API_Neig> selection;
        for (std::size_t k = 1; k < a.args.size(); ++k) {
            API_Neig neig{};
            if (!FindPlanElement(a, a.args[k].text, &neig.guid)) return;
            selection.Push(neig);
        }
        if (const GSErrCode err = ACAPI_Element_Select(selection, true)) {
            return Fail(a, "the host refused the selection with " + ErrorName(err));
        }
    }
    // The host tells of the change once, after the whole selection stands. A name that is not
    // found returns before this, with no event.
    HostEvents::PostSelectionChange();
}

void ScenarioPlayer::PlanEdit(const Scenario::Action& a)
{
    const std::string& what = a.args[0].text;
    API_Guid guid = Null();
    if (!FindPlanElement(a, a.args[1].text, &guid)) return;
    double dx = 0.0;
    double dy = 0.0;
    // A deletion has no offsets, so its argument list ends after the name and must not be read
    // further.
    if (what != "delete") {
        Scenario::ParseNumber(a.args[2].text, &dx);
        Scenario::ParseNumber(a.args[3].text, &dy);
    }
    GSErrCode err = NoError;
    if (what == "move") {
        err = HostUndo::Move(guid, dx, dy);
    } else if (what == "delete") {
        err = HostUndo::Delete(guid);
    } else if (a.args.size() == 6) {
        // Copied and pasted on another story: the host reports a new element there.
        short story = 0;
        if (!StoryIndex(a, a.args[5].text, &story)) return;
        err = HostUndo::Paste(guid, story, dx, dy);
    } else {
        err = HostUndo::Copy(guid, dx, dy);
    }
    // The branches above leave their result in err, so a refusal reads the same for each kind of
    // edit.
    if (err != NoError) {
        Fail(a, "the host refused the " + what + " with " + ErrorName(err) +
                    "; expected an element the user may change (on a shown, unlocked layer, and held in teamwork)");
    }
}

void ScenarioPlayer::UndoRedo(const Scenario::Action& a)
{
    const bool undo = a.verb == "undo";
    // Both calls answer something other than NoError when there is no step to take, which is told
    // as an error of the scenario.
    if ((undo ? HostUndo::Undo() : HostUndo::Redo()) != NoError) {
        Fail(a, std::string("nothing to ") + a.verb + "; expected " +
                    (undo ? "a change of the plan before it" : "an undo before it, with no change since"));
    }
}

// Gives an element of setup a new outline, as if the user had edited it. Figures cannot be
// reshaped by this action; they are not in setupNames_.
void ScenarioPlayer::Reshape(const Scenario::Action& a)
{
    const std::string& name = a.args[1].text;
    const auto named = setupNames_.find(name);
    if (named == setupNames_.end()) {
        std::vector<std::string> known;
        for (const auto& [setup, guid] : setupNames_) known.push_back(setup);
        return Fail(a, "no plan element " + name + "; expected a name given in setup: " + Joined(known), 2);
    }
    const API_Guid guid = named->second;
    ShapeContours contours;
    std::string why;
    // The outline starts at argument 3, behind the action's own words. The first contour is the
    // outline and the others are its holes.
    ParseOutline(a.args, 3, true, &contours, &why);
    const std::optional<API_Element> element = HostElements::Record(guid);
    // Both tests are needed: a record may be missing, and a record that is still there may belong
    // to a deleted element.
    if (!element || HostElements::IsDeleted(guid)) return Fail(a, "the plan element " + name + " is deleted");
    const bool polyline = element->header.typeID == API_PolyLineID;
    if (polyline && contours.size() > 1) return Fail(a, "a polyline has no holes; expected its outline alone", 2);
    if (!HostElements::SetPolygon(guid, OutlineMemo(contours))) return Fail(a, "the host refused the outline of " + name);
    // A zone's quantities follow from its contours and must be set again before the event below,
    // so that an observer reading them gets the new values.
    if (element->header.typeID == API_ZoneID) HostElements::SetQuantities(guid, ZoneQuantities(contours));
    // The host tells the observers of the element of the user's edit, in a batch of its own.
    HostEvents::NotifyElement(APINotifyElement_Edit, guid);
    // Ends the batch, so this edit is not joined with events of later actions.
    HostEvents::EndElementEvents();
}

// ---- Project ------------------------------------------------------------------------------------------------

bool ScenarioPlayer::OutFile(const Scenario::Action& a, const std::string& name, fs::path* path)
{
    if (!PlainName(name)) {
        Fail(a, "the file " + name + " is not a plain name; expected a file name in the output folder", 2);
        return false;
    }
    *path = session_.Folders().out / name;
    return true;
}

void ScenarioPlayer::Save(const Scenario::Action& a)
{
    const std::string& name = a.args[0].text;
    fs::path path;
    if (!OutFile(a, name, &path)) return;
    std::string why;
    if (!HostProjectFile::Save(path, &why)) return Fail(a, "the project was not saved: " + why);
    // Set after the save has succeeded, as `reopen` must name a file that is there.
    lastSaved_ = name;
    const std::optional<ModulDataStore::Record> record = ModulDataStore::Find(u"SUMETRA");
    const std::string version = record ? "SUMETRA " + std::to_string(record->version) : "no SUMETRA data";
    Effect("[saved] " + name + " (" + version + ")");
    // The `[saved]` line already tells of the file; without this entry PlayTop would add a
    // `[file]` line for it.
    reported_.insert(name);
    NoteWritten(name);
}

void ScenarioPlayer::Open(const Scenario::Action& a, const std::string& name)
{
    fs::path path;
    if (!OutFile(a, name, &path)) return;
    std::string why;
    if (!HostProjectFile::Open(path, &why)) {
        return Fail(a, "the project file was refused: " + why + "; expected a project file this host saved");
    }
    // An opened file counts too, so `reopen` takes the last file saved or opened. It is set after
    // success only.
    lastSaved_ = name;
    undoShown_ = 0;
}

// ---- Show ---------------------------------------------------------------------------------------------------

void ScenarioPlayer::Show(const Scenario::Action& a, const Context& context)
{
    const Scenario::Word& first = a.args[0];
    // The bare words undo and plan have this meaning outside a dialog's script only. Quoted, or
    // inside a dialog, they are the names of controls.
    if (!first.quoted && a.args.size() == 1 && context.dialogId == 0) {
        if (first.text == "undo") return ShowUndo();
        if (first.text == "plan") return ShowPlan(a);
    }
    if (!first.quoted && a.args.size() == 2) {
        if (first.text == "file") return ShowFile(a);
        return ShowWorksheet(a);
    }
    const std::string& name = first.text;
    const DialogNames* palette = names_.Find(DialogNames::Kind::Palette, name);
    const DialogNames* dialog = context.dialogId != 0 ? names_.ByResource(context.resId) : nullptr;
    // The name of the dialog being played goes before a palette of the same name. A dialog without
    // an entry in the names goes by its resource number.
    const bool ownDialog = context.dialogId != 0 && name == (dialog != nullptr ? dialog->name : std::to_string(context.resId));
    std::vector<std::string> lines;
    // A named palette is shown whole, whether or not it is the chosen one, and also from within a
    // dialog's script. The chosen palette does not change by it.
    if (!ownDialog && palette != nullptr) {
        const std::unique_ptr<DialogView> view = PaletteView(a, palette->resId, palette->name);
        if (view == nullptr) return;
        view->Show(&lines);
    } else {
        const std::unique_ptr<DialogView> view = ViewOf(a, context);
        if (view == nullptr) return;
        if (ownDialog) {
            view->Show(&lines);
        } else {
            DialogView::Control control;
            std::string why;
            if (!view->Resolve(name, &control, &why)) return Fail(a, why, 2);
            view->ShowControl(control, &lines);
        }
    }
    // The heading comes after the lines are complete, so a failure above leaves no heading without
    // content.
    Effect("== " + name + " (" + StoryName(HostProject::CurrentStory()) + ") ==");
    for (const std::string& line : lines) Effect(line);
}

void ScenarioPlayer::ShowUndo()
{
    const std::vector<HostUndoRecord>& commands = HostEvents::UndoCommands();
    // The host's list is shorter than at the last time, so it has been started anew and is shown
    // from its beginning.
    if (undoShown_ > commands.size()) undoShown_ = 0;
    Effect("== undo (" + StoryName(HostProject::CurrentStory()) + ") ==");
    for (std::size_t k = undoShown_; k < commands.size(); ++k) {
        // Only outermost commands are told. Nested ones are passed over but still counted: after 3
        // shown and 5 present, entries 3 and 4 are looked at, and the next call starts at 5.
        if (commands[k].depth == 0) Effect(Utf8(commands[k].title) + " → " + ErrorName(commands[k].result));
    }
    undoShown_ = commands.size();
}

void ScenarioPlayer::ShowFile(const Scenario::Action& a)
{
    const std::string& name = a.args[1].text;
    fs::path path;
    // Both folders are the output folder, so `a.txt` and `<out>/a.txt` name the same file.
    if (!Locate(name, session_.Folders().out, session_.Folders().out, &path)) {
        return Fail(a, "the file " + name + " lies outside the output folder; expected a path inside it", 2);
    }
    std::string bytes;
    if (!ReadWholeFile(path, &bytes)) return Fail(a, "no file " + name + " in the output folder; expected the run to write it");
    Effect("== " + name + " ==");
    // The closing `$` makes blanks at the end of a line visible in the transcript.
    for (const std::string& line : SplitLines(bytes)) Effect(line + "$");
}

void ScenarioPlayer::ShowPlan(const Scenario::Action& a)
{
    const short story = HostProject::CurrentStory();
    const std::string storyName = StoryName(story);
    const std::string name = FileNameOf(storyName) + ".svg";
    const std::string svg = PlanSvg(story, storyName);
    std::ofstream out(session_.Folders().out / name, std::ios::binary | std::ios::trunc);
    out << svg;
    // Closed before the stream is tested, because a write error may show only when the buffer is
    // written out.
    out.close();
    if (!out) return Fail(a, "cannot write " + name + "; expected the output folder to be writable");
    Effect("[file] " + name + " (" + std::to_string(svg.size()) + " bytes)");
    // The line is written here and not left to PlayTop: a picture equal to the one already there
    // might not count as a change of the folder.
    reported_.insert(name);
    NoteWritten(name);
}

void ScenarioPlayer::ShowWorksheet(const Scenario::Action& a)
{
    const std::string& name = a.args[1].text;
    WorksheetPicture picture;
    std::vector<std::string> names;
    // One call gives the text lines, the picture and the names of the worksheets, which serve the
    // error message when the name is not among them.
    if (!WorksheetOf(name, &picture, &names)) {
        return Fail(a, "no worksheet " + name + "; expected one of the project's worksheets: " + Joined(names));
    }
    Effect("== " + name + " ==");
    for (const std::string& line : picture.lines) Effect(line);
    const std::string file = FileNameOf(name) + ".svg";
    std::ofstream out(session_.Folders().out / file, std::ios::binary | std::ios::trunc);
    out << picture.svg;
    // As for the plan, closing first brings a late write error into the stream's state.
    out.close();
    if (!out) return Fail(a, "cannot write " + file + "; expected the output folder to be writable");
    Effect("[file] " + file + " (" + std::to_string(picture.svg.size()) + " bytes)");
    reported_.insert(file);
    NoteWritten(file);
}

// ---- Windows and teamwork -----------------------------------------------------------------------------------

void ScenarioPlayer::WindowPlan(const Scenario::Action& a)
{
    API_WindowInfo plan = {};
    plan.typeID = APIWind_FloorPlanID;
    // The host may refuse to change the window, for which the scenario is stopped.
    if (const GSErrCode err = ACAPI_Automate(APIDo_ChangeWindowID, &plan)) {
        Fail(a, "the host refused to bring the plan to the front with " + ErrorName(err));
    }
}

// Plays another member of the team who reserves or releases a worksheet's elements. The elements'
// owners are changed first and the add-on is told at the end, in one event.
void ScenarioPlayer::Teamwork(const Scenario::Action& a)
{
    API_ProjectInfo project = {};
    ACAPI_Environment(APIEnv_ProjectID, &project);
    if (!project.teamwork) return Fail(a, "the project is not a teamwork project; expected `setup teamwork` first");
    double number = 0.0;
    Scenario::ParseNumber(a.args[0].text, &number);
    const auto member = static_cast<short>(number);
    if (member == project.userId) {
        return Fail(a, "team member " + a.args[0].text + " is the user; expected another team member's number", 2);
    }
    const bool reserves = a.args[1].text == "reserves";
    const std::string& name = a.args[3].text;
    // The elements are listed with the worksheet as the current database, so the one that was
    // current is kept here to be set again.
    const API_DatabaseInfo before = HostDatabases::Current();
    std::vector<std::string> names;
    bool found = false;
    for (const API_DatabaseInfo& sheet : HostDatabases::OfType(APIWind_WorksheetID)) {
        names.push_back(Utf8(GS::UniString(sheet.name)));
        // The loop goes on after the match to complete the names, and `found` keeps a second
        // worksheet of the same name from taking its place.
        if (names.back() != name || found) continue;
        found = true;
        HostDatabases::SetCurrent(sheet);
    }
    if (!found) return Fail(a, "no worksheet " + name + "; expected one of the project's worksheets: " + Joined(names));
    // The member takes what is free, or gives back what the member holds.
    GS::HashTable<API_Guid, short> reserved;
    GS::HashSet<API_Guid> released;
    for (const API_Guid& guid : HostElements::List()) {
        const short holder = HostElements::Record(guid)->header.userId;
        // Holder 0 is free. A reservation takes free elements and a release gives back this
        // member's own, so what the user or a third member holds stays untouched.
        if (reserves && holder == 0) {
            HostElements::SetOwner(guid, member);
            reserved.Put(guid, member);
        } else if (!reserves && holder == member) {
            HostElements::SetOwner(guid, 0);
            released.Add(guid);
        }
    }
    // Put back before the event below, so that the add-on's handler finds the database that was
    // current before the action.
    HostDatabases::SetCurrent(before);
    const std::size_t count = reserves ? reserved.GetSize() : released.GetSize();
    Effect("[teamwork] member " + a.args[0].text + (reserves ? " reserved " : " released ") + std::to_string(count) +
           " elements of " + name);
    HostEvents::PostReservationChange(reserved, released, {});
}

// ---- Controls -----------------------------------------------------------------------------------------------

std::unique_ptr<DialogView> ScenarioPlayer::ViewOf(const Scenario::Action& a, const Context& context)
{
    if (context.dialogId != 0) {
        // An earlier line of the script may have closed the dialog, after which its controls
        // cannot be asked.
        if (!DGIsDialogOpen(context.dialogId)) {
            Fail(a, "the dialog is closed; expected its script to end with the click that closes it");
            return nullptr;
        }
        const DialogNames* names = names_.ByResource(context.resId);
        return std::make_unique<DialogView>(context.dialogId, names,
                                            names != nullptr ? names->name : std::to_string(context.resId), names_);
    }
    if (!palette_) {
        Fail(a, "no palette is chosen; expected `palette NAME` before the palette's controls");
        return nullptr;
    }
    return PaletteView(a, *palette_, paletteTitle_);
}

std::unique_ptr<DialogView> ScenarioPlayer::PaletteView(const Scenario::Action& a, short resId, const std::string& title)
{
    const short dialId = DGTest::FindModeless(resId);
    // A palette may exist and still be hidden. The user could not reach its controls then, so both
    // count as not shown.
    if (dialId == 0 || !DGIsModelessDialogVisible(dialId)) {
        std::vector<std::string> shown;
        for (short id : DGTest::OpenDialogs()) {
            const short other = DGTest::ResourceOf(id);
            // Leaves modal dialogs and hidden palettes out of the message: an open dialog is
            // listed when looking up its resource among the palettes leads back to the same id.
            if (DGTest::FindModeless(other) != id || !DGIsModelessDialogVisible(id)) continue;
            const DialogNames* names = names_.ByResource(other);
            shown.push_back(names != nullptr ? names->name : std::to_string(other));
        }
        Fail(a, "palette " + title + " is not shown; expected it open and in front (shown: " + Joined(shown) + ")");
        return nullptr;
    }
    return std::make_unique<DialogView>(dialId, names_.ByResource(resId), title, names_);
}

// Plays one action on a control: finds it by name, checks that the user could reach it, then acts
// through the host's test functions. Names of entries, rows and members are compared exactly, and
// a failure lists what there was where it can.
void ScenarioPlayer::PlayControl(const Scenario::Action& a, const Context& context)
{
    if (a.verb == "show") return Show(a, context);
    const std::unique_ptr<DialogView> view = ViewOf(a, context);
    if (view == nullptr) return;
    DialogView::Control control;
    std::string why;
    if (!view->Resolve(a.args[0].text, &control, &why)) return Fail(a, why, 2);
    // A control tied to a list edits a cell of the selected row, so without a selection it has no
    // row to act on.
    if (control.list != 0 && DGListGetSelCount(control.dialId, control.list) == 0) {
        return Fail(a, control.name + " shows over no row; expected a row of its list selected first");
    }

    // What the user can reach: a shown, enabled control (a cell editor over a selected row of its list).
    const auto reachable = [&](short dialId, short item) {
        if (!DGIsItemEnabled(dialId, item)) {
            Fail(a, a.args[0].text + " is disabled; expected it enabled");
            return false;
        }
        if (DGIsItemVisible(dialId, item)) return true;
        // Such a cell editor may be hidden as an item while its row is selected. The selection is
        // taken as the sign that it can be reached.
        if (control.list != 0 && DGListGetSelCount(dialId, control.list) > 0) return true;
        Fail(a, a.args[0].text + (control.list != 0 ? " shows over no row; expected a row of its list selected first"
                                                    : " is hidden; expected it shown"));
        return false;
    };
    const std::string& v = a.verb;
    // Only a single item has a kind to ask for. Pages and groups keep 0 and are told apart by
    // control.kind in their branches.
    const short kind = control.kind == DialogView::Control::Kind::Item ? DGGetItemKind(control.dialId, control.item) : 0;
    if (control.kind == DialogView::Control::Kind::Page) {
        if (v != "click" && v != "choose") return Fail(a, control.name + " is a tab page; expected click " + control.name, 2);
        // A page is no item of its own: the tab control gets the page's number as its value.
        if (reachable(control.dialId, control.item)) DGTest::SetValue(control.dialId, control.item, control.page);
    } else if (v == "click") {
        if (control.kind == DialogView::Control::Kind::Group) {
            return Fail(a, control.name + " is a group of radio buttons; expected `set " + control.name + " MEMBER`", 2);
        }
        if (!reachable(control.dialId, control.item)) return;
        const short answer = DGTest::Click(control.dialId, control.item);
        // Click answers with a number other than 0 when the dialog is to close. PlayDialog reads
        // it from here to tell how the dialog ended.
        if (answer != 0 && context.dialogId != 0) closedWith_[context.dialogId] = answer;
    } else if (v == "set") {
        const std::string& value = a.args[1].text;
        if (control.kind == DialogView::Control::Kind::Group) {
            for (const auto& [member, item] : control.group->members) {
                if (member != value) continue;
                // A radio button that is already on is left alone, since the user's click on it
                // would change nothing; setting it would look like a change to the add-on.
                if (reachable(control.dialId, item) && DGGetItemValLong(control.dialId, item) == 0) {
                    DGTest::SetValue(control.dialId, item, 1);
                }
                return;
            }
            std::vector<std::string> members;
            for (const auto& [member, item] : control.group->members) members.push_back(member);
            return Fail(a, control.name + " has no member " + value + "; expected one of: " + Joined(members), 2);
        }
        if (!reachable(control.dialId, control.item)) return;
        double number = 0.0;
        if (kind == DG_ITM_CHECKBOX || kind == DG_ITM_RADIOBUTTON) {
            if (value != "on" && value != "off") return Fail(a, "a check box is set on or off; expected on or off", 2);
            const long wanted = value == "on" ? 1 : 0;
            // As with radio buttons, a check box that already has the wanted state is not touched.
            if (DGGetItemValLong(control.dialId, control.item) != wanted) DGTest::SetValue(control.dialId, control.item, wanted);
        } else if (kind == DG_ITM_INTEDIT || kind == DG_ITM_USERCONTROL) {
            // The comparison with floor refuses 2.5 here, which the cast below would otherwise cut
            // to 2.
            if (!Scenario::ParseNumber(value, &number) || number != std::floor(number)) {
                return Fail(a, value + " is not a whole number; expected an integer for " + control.name, 2);
            }
            DGTest::SetValue(control.dialId, control.item, static_cast<long>(number));
        } else if (kind == DG_ITM_REALEDIT) {
            if (!Scenario::ParseNumber(value, &number)) return Fail(a, value + " is not a number; expected a number", 2);
            DGTest::SetReal(control.dialId, control.item, number);
        } else {
            return Fail(a, control.name + " takes no value; expected set on a check box, a number field or a radio group "
                                          "(choose for a pop-up, type for a text)",
                        2);
        }
    } else if (v == "choose") {
        if (kind != DG_ITM_POPUP) return Fail(a, control.name + " is not a pop-up; expected choose on a pop-up", 2);
        if (!reachable(control.dialId, control.item)) return;
        const short count = DGPopUpGetItemCount(control.dialId, control.item);
        std::vector<std::string> entries;
        // Entries are numbered from 1 in the dialog functions, so the loop's number can be set as
        // the value. Of two equal entries the first is chosen.
        for (short entry = 1; entry <= count; ++entry) {
            entries.push_back(Utf8(DGPopUpGetItemText(control.dialId, control.item, entry)));
            if (entries.back() == a.args[1].text) {
                DGTest::SetValue(control.dialId, control.item, entry);
                return;
            }
        }
        Fail(a, control.name + " has no entry " + a.args[1].text + "; expected one of: " + Joined(entries));
    } else if (v == "sort") {
        // A click on the list's header, by the header's text or its number (#n).
        if (kind != DG_ITM_LISTBOX) return Fail(a, control.name + " is not a list; expected sort on a list", 2);
        if (!reachable(control.dialId, control.item)) return;
        std::vector<std::string> headers;
        for (short header = 1; header <= DGListGetHeaderItemCount(control.dialId, control.item); ++header) {
            headers.push_back(Utf8(DGListGetHeaderItemText(control.dialId, control.item, header)));
            // `#2` means the second header whatever its text, which also reaches headers that have
            // no text or share one.
            if (headers.back() == a.args[1].text || a.args[1].text == "#" + std::to_string(header)) {
                DGTest::ClickListHeader(control.dialId, control.item, header);
                return;
            }
        }
        Fail(a, control.name + " has no header " + a.args[1].text + "; expected one of: " + Joined(headers), 2);
    } else if (v == "type") {
        if (kind != DG_ITM_TEXTEDIT) return Fail(a, control.name + " is not a text field; expected type on a text field", 2);
        if (reachable(control.dialId, control.item)) DGTest::Type(control.dialId, control.item, FromUtf8(a.args[1].text));
    } else if (v == "select" || v == "drag") {
        // The index of the arrow parts what is dragged from where it is dropped. `drag LIST a b ->
        // above c` has it at 3, so the keys are a and b, and the target is above and c. For
        // `select` it lies at the end, and all words after the control are keys.
        std::size_t arrow = a.args.size();
        if (v == "drag") {
            // The search starts behind the control's name and counts only an unquoted arrow, so a
            // row called "->" can still be named. It has no bound of its own: a `drag` must come
            // here with such an arrow.
            arrow = 1;
            while (!(a.args[arrow].text == "->" && !a.args[arrow].quoted)) ++arrow;
        }
        const std::vector<std::string> keys = Texts(a.args, 1, arrow);
        if (kind == DG_ITM_TREEVIEW) {
            std::vector<Int32> items;
            if (!view->FindTreeItems(control, keys, &items, &why)) return Fail(a, why);
            if (!reachable(control.dialId, control.item)) return;
            // A drag starts from the selection, so the items are selected first in both cases, as
            // the user would do.
            DGTest::SelectTreeItems(control.dialId, control.item, items);
            if (v == "select") return;
            // The drop: on an item of the same tree, or above or below one.
            const std::vector<std::string> target = Texts(a.args, arrow + 1, a.args.size());
            short relation = DG_DRAG_INSERT_ON;
            if (target[0] == "above" || target[0] == "below") {
                relation = target[0] == "above" ? DG_DRAG_INSERT_ABOVE : DG_DRAG_INSERT_UNDER;
            } else if (target.size() != 1) {
                return Fail(a, "a tree's items drop on one item of it; expected `-> NAME`, `-> above NAME` or "
                               "`-> below NAME`",
                            2);
            }
            std::vector<Int32> at;
            // The target is looked up after the selection, in the same tree; one key is given, and
            // the first item found for it is used.
            if (!view->FindTreeItems(control, {target.back()}, &at, &why)) return Fail(a, why);
            DGTest::DragDrop(control.dialId, control.item, control.item, at.front(), relation);
            return;
        }
        if (kind != DG_ITM_LISTBOX) {
            return Fail(a, control.name + " is not a list; expected " + v + " on a list" + (v == "select" ? " or a tree" : ""), 2);
        }
        std::vector<short> rows;
        // The rows are looked up before the list is checked for reach, so an unknown row is told
        // even on a disabled list.
        if (!view->FindRows(control, keys, &rows, &why)) return Fail(a, why);
        if (!reachable(control.dialId, control.item)) return;
        DGTest::SelectListRows(control.dialId, control.item, rows);
        if (v == "select") return;
        // The drop: on a tree item, or above or below a row of the same list.
        const std::vector<std::string> target = Texts(a.args, arrow + 1, a.args.size());
        // Starts with the list itself as the target, which holds for above and below; a drop on a
        // tree replaces the item and the position further down.
        short targetItem = control.item;
        Int32 position = 0;
        short relation = DG_DRAG_INSERT_ON;
        if (target[0] == "above" || target[0] == "below") {
            std::vector<short> at;
            if (!view->FindRows(control, {target[1]}, &at, &why)) return Fail(a, why);
            position = at.front();
            relation = target[0] == "above" ? DG_DRAG_INSERT_ABOVE : DG_DRAG_INSERT_UNDER;
        } else {
            DialogView::Control tree;
            // Two words name the tree and its item. One word is an item of the only tree of the
            // view, and OnlyTree fails when that tree is not clear.
            if (target.size() == 2) {
                if (!view->Resolve(target[0], &tree, &why)) return Fail(a, why, 2);
            } else if (!view->OnlyTree(&tree)) {
                return Fail(a, "the drop names no tree; expected `-> TREE ITEM` where the palette has several trees or none", 2);
            }
            std::vector<Int32> items;
            if (!view->FindTreeItems(tree, {target.back()}, &items, &why)) return Fail(a, why);
            targetItem = tree.item;
            // For a tree the position is the number of the item dropped on, while above it was a
            // row of the list.
            position = items.front();
        }
        DGTest::DragDrop(control.dialId, control.item, targetItem, position, relation);
    }
}

// Plays the script of a dialog while the host has it open, called from inside the verb that showed
// it. A script line may show a further dialog, and this method is then entered again for that one.
void ScenarioPlayer::PlayDialog(DialogPlan& plan, short dialId)
{
    // Marked even when an earlier error ends the script at once, since the dialog was shown.
    plan.used = true;
    if (error_) return;
    const Context context{dialId, plan.resId};
    // Drops the answer of an earlier dialog that had the same id, which would otherwise be told as
    // the result of this one.
    closedWith_.erase(dialId);
    const DialogNames* names = names_.ByResource(plan.resId);
    const std::string title = names != nullptr ? names->name : std::to_string(plan.resId);
    for (const Scenario::Action& line : plan.answer->script) {
        if (!DGIsDialogOpen(dialId)) {
            return Fail(line, "dialog " + title + " is closed already; expected the click that closes it last");
        }
        // The outer action is kept and put back after each line, so that an error after the dialog
        // is told at the action that showed it. With nested dialogs each level puts back its own.
        const Scenario::Action* outer = current_;
        current_ = &line;  // what the line causes (an alert, a dialog) is told at its line
        PlayControl(line, context);
        current_ = outer;
        // Taken after each line, so that a fault is told at the script line that caused it and not
        // at the whole action.
        const std::vector<std::string> faults = DGTest::TakeFaults();
        if (!faults.empty()) Fail(line, "host fault: " + faults.front() + "; expected the add-on to use the host correctly");
        if (error_) return;
    }
    // The script must close its dialog itself; the outcome below is known only for a closed one.
    if (DGIsDialogOpen(dialId)) {
        return Fail(plan.answer->line, plan.answer->echo,
                    "the script left dialog " + title + " open; expected `click OK` or `click キャンセル` as its last line");
    }
    const auto closed = closedWith_.find(dialId);
    const short result = closed != closedWith_.end() ? closed->second : 0;
    // 1 and 2 are told as OK and cancel, any other answer by its number. A dialog closed without
    // an answering click has no entry and is told as #0.
    const std::string outcome = result == 1 ? "OK" : result == 2 ? "キャンセル" : "#" + std::to_string(result);
    Effect("[dialog " + std::to_string(plan.resId) + " " + title + "] → " + outcome);
}

// Called by the host for an alert and gives the number of the button pressed, counted from 1. The
// alert must be the next one in the queue, with the same text and a button of the answer's name.
short ScenarioPlayer::AnswerAlert(const DGTest::AlertRecord& alert)
{
    // After an error the first button is pressed without a look at the queue, so the add-on's call
    // can return and the first error stays.
    if (error_) return 1;
    std::string text = Utf8(alert.largeText);
    if (!alert.smallText.IsEmpty()) text += "\n" + Utf8(alert.smallText);
    // Paths in the alert become `<out>` before the comparison, so a scenario can write its
    // expected text without knowing the run's folder.
    text = InOut(text);
    std::vector<std::string> buttons;
    for (const GS::UniString* button : {&alert.button1, &alert.button2, &alert.button3}) {
        if (!button->IsEmpty()) buttons.push_back(Utf8(*button));
    }
    std::string shown;
    for (const std::string& button : buttons) shown += " [" + button + "]";
    if (alerts_.empty()) {
        Fail(0, "", "the alert " + Quoted(text) + " with buttons" + shown +
                        " was shown and not expected; expected `alert " + Quoted(text) + " -> BUTTON` under the action");
        return 1;
    }
    const Scenario::Answer* answer = alerts_.front();
    // Taken out before the texts are compared: an answer belongs to the alert that came at its
    // turn, right or wrong.
    alerts_.pop_front();
    if (answer->text != text) {
        Fail(answer->line, answer->echo, "the alert " + Quoted(text) + " was shown; expected " + Quoted(answer->text));
        return 1;
    }
    short position = 0;
    if (answer->button == "OK") position = 1;
    // One digit from 1 to 3 is a button's number and goes before a button with that text. `OK` has
    // become the first button just above, whatever its label is.
    if (answer->button.size() == 1 && answer->button[0] >= '1' && answer->button[0] <= '3') {
        position = static_cast<short>(answer->button[0] - '0');
    }
    // Runs only while no position is known. With the buttons `はい` and `いいえ`, the answer `いいえ`
    // matches at k = 1 and gives position 2.
    for (std::size_t k = 0; position == 0 && k < buttons.size(); ++k) {
        if (buttons[k] == answer->button) position = static_cast<short>(k + 1);
    }
    // Catches a text that matched no button, which left 0, and a number beyond the buttons shown,
    // such as 3 where there are two. The index in the line told below depends on it.
    if (position < 1 || position > static_cast<short>(buttons.size())) {
        Fail(answer->line, answer->echo, "the alert has no button " + answer->button + "; expected one of its buttons:" + shown);
        return 1;
    }
    Effect("[alert] " + Quoted(text) + " → " + buttons[static_cast<std::size_t>(position - 1)]);
    return position;
}
