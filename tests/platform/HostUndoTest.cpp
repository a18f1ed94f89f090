// The host's undoable steps, their undo and redo with the element events the host sends, and the user's own
// moves, copies and deletions of plan elements.
#include "HostFixture.h"
#include "HostProject.hpp"
#include "HostProjectFile.hpp"

#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

using Log = std::vector<std::string>;

// What the handlers got: "observer 13 line" and the like, named by the test.
Log eventLog;
// Points into the running test's fixture, since the handlers are free functions. It is set in
// SetUp and cleared in TearDown, and NameOf reads through it without a check, so events for
// elements may come only in between.
std::map<std::string, std::string>* names = nullptr;
// Runs inside the observer handler for every event that is not an end of a batch.
std::function<void(const API_NotifyElementType&)> onEvent;

// A null GUID, as in the event that ends a batch, gives "-"; an element that the test has not
// named yet gives "?".
std::string NameOf(const API_Guid& guid)
{
    if (IsNullGuid(guid)) return "-";
    // The raw bytes of the GUID serve as the key, with an explicit length because they may contain
    // zeros. Named must build its key in the same way.
    const std::string key(reinterpret_cast<const char*>(&guid), sizeof guid);
    const auto found = names->find(key);
    return found == names->end() ? "?" : found->second;
}

GSErrCode Note(const char* handler, const API_NotifyElementType* event)
{
    // The event is logged before the hook runs, so whatever the hook sets off comes later in the
    // log. An end of batch such as -2 is logged too but does not reach the hook.
    eventLog.push_back(std::string(handler) + " " + std::to_string(event->notifID) + " " + NameOf(event->elemHead.guid));
    if (event->notifID > 0 && onEvent) onEvent(*event);
    return NoError;
}

// Two handlers with different words, so the log shows through which registration an event came:
// observed elements report to "observer", and copies and pastes arrive as "new".
GSErrCode Observer(const API_NotifyElementType* event) { return Note("observer", event); }
GSErrCode NewElements(const API_NotifyElementType* event) { return Note("new", event); }

class HostUndoTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // The log and the hook are globals that outlive a test, so they are reset before the
        // handlers are installed.
        eventLog.clear();
        onEvent = nullptr;
        names = &m_names;
        ASSERT_EQ(ACAPI_Notify_InstallElementObserver(Observer), NoError);
        ASSERT_EQ(ACAPI_Notify_CatchNewElement(nullptr, NewElements), NoError);
    }
    void TearDown() override
    {
        // The hook may capture a test's locals by reference and names points at a member of this
        // object, so both are dropped before the base class tears down.
        onEvent = nullptr;
        names = nullptr;
        HostFixture::TearDown();
    }

    // Hands the GUID back so that it can wrap the call that makes the element. Naming an element
    // again replaces its name.
    API_Guid Named(const API_Guid& guid, const std::string& name)
    {
        m_names[std::string(reinterpret_cast<const char*>(&guid), sizeof guid)] = name;
        return guid;
    }

    // A line made by the add-on's own call, observed and carrying 4 bytes of user data.
    static API_Guid CreateLine(double x)
    {
        API_Element line = {};
        line.header.typeID = API_LineID;
        line.header.layer = 1;
        line.line.begC = {x, 0.0};
        line.line.endC = {x + 1.0, 0.0};
        // EXPECT is used because a fatal assertion needs a function that returns void. The call
        // fills in the GUID that the next two steps depend on.
        EXPECT_EQ(ACAPI_Element_Create(&line, nullptr), NoError);
        SetData(line.header.guid, 700);
        EXPECT_EQ(ACAPI_Element_AttachObserver(line.header.guid, 0), NoError);
        return line.header.guid;
    }

    // The handle can be freed straight after the call, as the host keeps its own copy of the
    // bytes. The error is returned and not checked here, so that a hook can check it as well.
    static GSErrCode SetData(const API_Guid& guid, Int32 value)
    {
        API_Elem_Head head = {};
        head.guid = guid;
        API_ElementUserData data = {};
        data.dataVersion = 1;
        data.dataHdl = BMAllocateHandle(sizeof value, 0, 0);
        std::memcpy(*data.dataHdl, &value, sizeof value);
        const GSErrCode err = ACAPI_Element_SetUserData(&head, &data);
        BMKillHandle(&data.dataHdl);
        return err;
    }

    // Gives 0 when there are no data or their size is not 4 bytes. The tests store 700 and above,
    // so 0 cannot be mistaken for a stored value.
    static Int32 Data(const API_Guid& guid)
    {
        const std::vector<char> bytes = HostElements::UserDataBytes(guid);
        Int32 value = 0;
        if (bytes.size() == sizeof value) std::memcpy(&value, bytes.data(), sizeof value);
        return value;
    }

    // Reads the host's record directly and dereferences it unchecked, so the GUID must be one the
    // host knows.
    static double BeginX(const API_Guid& guid) { return HostElements::Record(guid)->line.begC.x; }

    static GSErrCode MoveLine(const API_Guid& guid, double x)
    {
        API_Element line = *HostElements::Record(guid);
        API_Element mask = {};
        line.line.begC.x = x;
        // Only the start point is marked as changed, so the end point stays where it was:
        // MoveLine(kept, 2.0) takes a line from x 0 to 1 and leaves it running from 2 to 1.
        std::memset(&mask.line.begC, 0xFF, sizeof mask.line.begC);
        return ACAPI_Element_Change(&line, &mask, nullptr, 0, true);
    }

    // Empties the log as it returns it, so each check sees just the events since the one before.
    static Log TakeEvents() { return std::exchange(eventLog, {}); }

    std::map<std::string, std::string> m_names;
};

TEST_F(HostUndoTest, UndoTakesACommandBackAndRedoMakesItAgainWithTheirEvents)
{
    const API_Guid kept = Named(CreateLine(0.0), "kept");
    const API_Guid doomed = Named(CreateLine(5.0), "doomed");
    const API_Guid plain = Named(AddLine(9, 0, 10, 0), "plain");  // no observer
    API_Guid made = APINULLGuid;
    // The order matters for the events checked later: made is created first, then kept is changed
    // twice, then doomed and plain are deleted.
    ASSERT_EQ(ACAPI_CallUndoableCommand(u"スメトラ[編集]", [&] {
                  made = Named(CreateLine(20.0), "made");
                  EXPECT_EQ(MoveLine(kept, 2.0), NoError);
                  EXPECT_EQ(SetData(kept, 701), NoError);
                  GS::Array<API_Guid> guids;
                  guids.Push(doomed);
                  guids.Push(plain);
                  return ACAPI_Element_Delete(guids);
              }),
              NoError);
    EXPECT_EQ(HostUndo::UndoTitles(), std::vector<GS::UniString>{u"スメトラ[編集]"});
    // The command's own changes send nothing to the handlers; the events come with undo and redo.
    EXPECT_TRUE(TakeEvents().empty());

    ASSERT_EQ(HostUndo::Undo(), NoError);
    // Events in the reverse order in which the command first changed the elements; the element without observer
    // gets none.
    EXPECT_EQ(TakeEvents(), (Log{"observer 13 doomed", "observer 12 kept", "observer 11 made", "observer -2 -"}));
    EXPECT_TRUE(HostElements::IsDeleted(made));
    EXPECT_EQ(BeginX(kept), 0.0);
    EXPECT_EQ(Data(kept), 700);
    // The deleted elements are back live with their user data and observer.
    for (const API_Guid& guid : {doomed, plain}) EXPECT_TRUE(HostElements::Exists(guid));
    EXPECT_EQ(Data(doomed), 700);
    EXPECT_TRUE(HostElements::IsObserved(doomed));
    // Asked through the API as well, since an add-on would see APIERR_DELETED here if the element
    // were not fully back.
    API_Element back = {};
    back.header.guid = doomed;
    EXPECT_EQ(ACAPI_Element_Get(&back), NoError);
    EXPECT_TRUE(HostUndo::UndoTitles().empty());
    EXPECT_EQ(HostUndo::RedoTitles(), std::vector<GS::UniString>{u"スメトラ[編集]"});

    ASSERT_EQ(HostUndo::Redo(), NoError);
    // Redo goes forward in the order of the command, with 14, 15 and 16 as the counterparts of 11,
    // 12 and 13.
    EXPECT_EQ(TakeEvents(), (Log{"observer 14 made", "observer 15 kept", "observer 16 doomed", "observer -2 -"}));
    EXPECT_TRUE(HostElements::Exists(made));
    EXPECT_EQ(Data(made), 700);
    EXPECT_EQ(BeginX(kept), 2.0);
    EXPECT_EQ(Data(kept), 701);
    EXPECT_TRUE(HostElements::IsDeleted(doomed));
    EXPECT_TRUE(HostElements::IsDeleted(plain));
    // The only step has just been made again, so nothing is left to redo.
    EXPECT_EQ(HostUndo::Redo(), APIERR_REFUSEDCMD);
    // Undo and redo are the host's: they count as the user's changes, not the add-on's.
    EXPECT_TRUE(ChangesOutsideUndoableCommandsSince(HostEvents::Changes().size() - 4).empty());
}

TEST_F(HostUndoTest, StepsAreTheOutermostCommandsThatChangedElementsAndANewStepEndsTheRedo)
{
    const API_Guid line = CreateLine(0.0);
    EXPECT_EQ(HostUndo::Undo(), APIERR_REFUSEDCMD);  // changes outside any step cannot be undone
    // This command changes no element, so it leaves no step: its title is missing from the list
    // below.
    ASSERT_EQ(ACAPI_CallUndoableCommand(u"nothing", [] { return NoError; }), NoError);
    ASSERT_EQ(ACAPI_CallUndoableCommand(u"outer", [&] {
                  EXPECT_EQ(MoveLine(line, 1.0), NoError);
                  // Undo cannot run while a command is open; a nested command belongs to the outer step.
                  EXPECT_EQ(HostUndo::Undo(), APIERR_REFUSEDCMD);
                  // The inner command gets no step of its own, so undoing "outer" takes the line
                  // from 2 straight back to 0, without a stop at 1.
                  return ACAPI_CallUndoableCommand(u"inner", [&] { return MoveLine(line, 2.0); });
              }),
              NoError);
    ASSERT_EQ(ACAPI_CallUndoableCommand(u"second", [&] { return MoveLine(line, 3.0); }), NoError);
    EXPECT_EQ(HostUndo::UndoTitles(), (std::vector<GS::UniString>{u"outer", u"second"}));

    // The start point goes from 3 to 2 as "second" is undone, then to 0 with "outer", and back to
    // 2 when "outer" is made again.
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_EQ(BeginX(line), 2.0);
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_EQ(BeginX(line), 0.0);
    ASSERT_EQ(HostUndo::Redo(), NoError);
    EXPECT_EQ(BeginX(line), 2.0);
    // At this point "second" could still be redone. The new step discards it, since it was built
    // on a state that no longer follows.
    ASSERT_EQ(ACAPI_CallUndoableCommand(u"third", [&] { return MoveLine(line, 4.0); }), NoError);
    EXPECT_TRUE(HostUndo::RedoTitles().empty());
    EXPECT_EQ(HostUndo::UndoTitles(), (std::vector<GS::UniString>{u"outer", u"third"}));

    // A new, opened or closed project has nothing to undo.
    HostProjectFile::New();
    EXPECT_TRUE(HostUndo::UndoTitles().empty());
    EXPECT_EQ(HostUndo::Undo(), APIERR_REFUSEDCMD);
}

TEST_F(HostUndoTest, TheUsersEditsSendTheirEventsAndTheHandlersChangesAreUndoneWithThem)
{
    const API_Guid line = Named(CreateLine(0.0), "line");
    // The handler rewrites the element's data while it handles the move: outside any undoable command.
    onEvent = [&](const API_NotifyElementType& event) { EXPECT_EQ(SetData(event.elemHead.guid, 702), NoError); };
    // Also the position at which the move itself will be recorded, which is used below to look at
    // that entry.
    const std::size_t before = HostEvents::Changes().size();
    // Both ends shift by (1.5, 2): the line from (0, 0) to (1, 0) now runs from (1.5, 2) to (2.5,
    // 2).
    ASSERT_EQ(HostUndo::Move(line, 1.5, 2.0), NoError);
    EXPECT_EQ(TakeEvents(), (Log{"observer 4 line", "observer -2 -"}));
    const API_Element moved = *HostElements::Record(line);
    EXPECT_EQ(moved.line.begC.x, 1.5);
    EXPECT_EQ(moved.line.endC.y, 2.0);
    // The move is marked as the user's and so is left out. What remains is the handler's write, an
    // add-on change made with no command open.
    const std::vector<HostChange> outside = ChangesOutsideUndoableCommandsSince(before);
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_STREQ(outside[0].call, "ACAPI_Element_SetUserData");
    EXPECT_EQ(outside[0].guid, line);
    EXPECT_TRUE(HostEvents::Changes()[before].byUser);
    // There is one title, not two: the handler's write has joined the step of the move that caused
    // it.
    EXPECT_EQ(HostUndo::UndoTitles(), std::vector<GS::UniString>{HostUndo::MoveTitle});

    // While undo's events are handled, nothing joins a step: redo brings the move and its rewrite back.
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_EQ(TakeEvents(), (Log{"observer 12 line", "observer -2 -"}));
    EXPECT_EQ(BeginX(line), 0.0);
    EXPECT_EQ(Data(line), 702);  // written by the handler during the undo
    // Without the hook, no write from the handler can mix with what redo brings back.
    onEvent = nullptr;
    ASSERT_EQ(HostUndo::Redo(), NoError);
    EXPECT_EQ(BeginX(line), 1.5);
    EXPECT_EQ(Data(line), 702);
    // Drops the events of the redo, so that the next check starts from an empty log.
    TakeEvents();

    // A copy keeps everything of the original, user data and observer too, under its own GUID.
    API_Guid copy = APINULLGuid;
    ASSERT_EQ(HostUndo::Copy(line, 0.0, 3.0, &copy), NoError);
    Named(copy, "copy");
    EXPECT_NE(copy, line);
    // The copy was not named yet when its event came.
    EXPECT_EQ(TakeEvents(), (Log{"new 2 ?", "observer -2 -"}));
    // The original stood at y 2 after the move was made again, and the copy is shifted by 3.
    EXPECT_EQ(HostElements::Record(copy)->line.begC.y, 5.0);
    EXPECT_EQ(Data(copy), 702);
    EXPECT_TRUE(HostElements::IsObserved(copy));

    ASSERT_EQ(HostUndo::Delete(line), NoError);
    EXPECT_EQ(TakeEvents(), (Log{"observer 5 line", "observer -2 -"}));
    EXPECT_TRUE(HostElements::IsDeleted(line));
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_EQ(TakeEvents(), (Log{"observer 13 line", "observer -2 -"}));
    ASSERT_EQ(HostUndo::Undo(), NoError);
    // The copy was announced through the handler for new elements, but its undo reaches the
    // observer, because the copy took over the original's observer.
    EXPECT_EQ(TakeEvents(), (Log{"observer 11 copy", "observer -2 -"}));
    EXPECT_TRUE(HostElements::IsDeleted(copy));
    EXPECT_EQ(HostUndo::UndoTitles(), std::vector<GS::UniString>{HostUndo::MoveTitle});
}

TEST_F(HostUndoTest, APasteOnAnotherStoryIsANewElementThere)
{
    // Three levels from index -1 give stories -1, 0 and 1. The line is made on story 0, so the
    // loop pastes once below it and once above.
    HostProject::SetStories(-1, {-3.0, 0.0, 3.0});
    const API_Guid line = Named(CreateLine(0.0), "line");
    for (const short story : {short(-1), short(1)}) {
        SCOPED_TRACE(story);
        API_Guid pasted = APINULLGuid;
        ASSERT_EQ(HostUndo::Paste(line, story, 1.0, 0.0, &pasted), NoError);
        // A paste is announced with 1, where a copy on the same plan gets 2.
        EXPECT_EQ(TakeEvents(), (Log{"new 1 ?", "observer -2 -"}));
        const API_Element record = *HostElements::Record(pasted);
        EXPECT_EQ(record.header.floorInd, story);
        EXPECT_EQ(record.line.begC.x, 1.0);
        EXPECT_EQ(Data(pasted), 700);
        EXPECT_EQ(HostUndo::UndoTitles().back(), GS::UniString(HostUndo::PasteTitle));
    }
    // Story 2 lies one above the highest, so the paste is refused and sends no events.
    EXPECT_EQ(HostUndo::Paste(line, 2, 0.0, 0.0), APIERR_INVALFLOOR);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(HostUndoTest, TheHostRefusesEditsOfElementsTheUserMayNotChange)
{
    const short locked = HostAttributes::AddLayer(u"locked", APILay_Locked);
    const API_Guid onLocked = AddLine(0, 0, 1, 0, locked);
    const API_Guid line = CreateLine(0.0);
    GS::Array<API_Guid> guids;
    guids.Push(line);
    // Deleted outside an undoable command, so this leaves no step and the list of undo titles is
    // still empty when the cases start.
    ASSERT_EQ(ACAPI_Element_Delete(guids), NoError);
    const API_Guid unknown = GSGuid2APIGuid(GS::Guid::CreateNew());
    API_Element curtainWall = {};
    curtainWall.header.typeID = API_CurtainWallID;
    curtainWall.header.layer = 1;
    // Put straight into the host's records, as an example of a kind that Move does not accept.
    const API_Guid unmovable = HostElements::Add(curtainWall);
    struct Case {
        const char* what;
        // The edits are stored as functions so that they run inside the loop, under their own
        // trace, and not while the table is being built.
        std::function<GSErrCode()> edit;
        GSErrCode expected;
    };
    const std::vector<Case> cases = {
        {"move on a locked layer", [&] { return HostUndo::Move(onLocked, 1, 0); }, APIERR_LOCKEDLAY},
        {"delete on a locked layer", [&] { return HostUndo::Delete(onLocked); }, APIERR_LOCKEDLAY},
        {"move a deleted one", [&] { return HostUndo::Move(line, 1, 0); }, APIERR_DELETED},
        {"copy an unknown one", [&] { return HostUndo::Copy(unknown, 1, 0); }, APIERR_BADID},
        {"move a kind that does not move", [&] { return HostUndo::Move(unmovable, 1, 0); },
         APIERR_BADELEMENTTYPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused edit must leave no trace: the right error comes back, no handler hears of it
        // and no step is added.
        EXPECT_EQ(c.edit(), c.expected);
        EXPECT_TRUE(TakeEvents().empty());
        EXPECT_TRUE(HostUndo::UndoTitles().empty());
    }
    // The refused move has not shifted the line either.
    EXPECT_EQ(HostElements::Record(onLocked)->line.begC.x, 0.0);
}

}  // namespace
