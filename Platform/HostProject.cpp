// Stories, project information, place and teamwork of the host model.
#include "HostProject.hpp"

#include "APITeamwork.hpp"
#include "HostEvents.hpp"
#include "HostRequests.hpp"
#include "HostState.hpp"

#include <cstring>

using namespace HostModel;

namespace {

// 'GSTO' par1 API_StoryInfo* out.
GSErrCode GetStories(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    auto& info = *static_cast<API_StoryInfo*>(par1);
    const State& host = Host();
    // The ends of the list are the lowest and highest index because SetStories numbers the stories
    // in a row. Both calls need at least one story.
    info.firstStory = host.stories.front().index;
    info.lastStory = host.stories.back().index;
    info.actStory = host.actStory;
    // One cleared record per story; the handle passes to the caller through info.data.
    GSHandle raw = BMAllocateHandle(static_cast<GSSize>(host.stories.size() * sizeof(API_StoryType)), ALLOCATE_CLEAR, 0);
    info.data = reinterpret_cast<API_StoryType**>(raw);
    // info.data is already null here, so the caller is not left with an old handle.
    if (raw == nullptr) return APIERR_MEMFULL;
    for (std::size_t i = 0; i < host.stories.size(); ++i) {
        API_StoryType& story = (*info.data)[i];
        story.index = host.stories[i].index;
        story.level = host.stories[i].level;
        CopyUStr(story.uName, API_UniLongNameLen, host.stories[i].name);
    }
    return NoError;
}

// 'CSTO' par1 const API_StoryCmdType*: APIStory_GoTo makes the story
// current and sends the story-change event.
GSErrCode ChangeStories(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    const auto& command = *static_cast<const API_StoryCmdType*>(par1);
    if (command.action != APIStory_GoTo) return APIERR_BADPARS;
    State& host = Host();
    // Testing against the two ends is enough, since the indices between them have no gaps.
    if (command.index < host.stories.front().index || command.index > host.stories.back().index) return APIERR_BADINDEX;
    // Going to the story that is already current succeeds without an event. The event follows the
    // change, so a handler that asks for the stories sees the new one.
    const bool changed = host.actStory != command.index;
    host.actStory = command.index;
    if (changed) HostEvents::PostProjectEvent(APINotify_ChangeFloor);
    return NoError;
}

// 'PROJ' par1 API_ProjectInfo*: fills the given location, path and name
// objects of a saved solo project.
GSErrCode GetProject(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    auto& info = *static_cast<API_ProjectInfo*>(par1);
    const State& host = Host();
    info.untitled = host.untitled;
    info.teamwork = host.teamwork;
    // A solo project has no team member, which is reported as 0.
    info.userId = host.teamwork ? host.userId : 0;
    // An untitled or teamwork project gets an empty location, path and name instead of an error.
    const bool hasFile = !host.untitled && !host.teamwork;
    const IO::Location file = hasFile ? host.projectLocation : IO::Location();
    // The three objects belong to the caller and are optional; the null ones are passed over.
    if (info.location != nullptr) *info.location = file;
    if (info.projectPath != nullptr) {
        GS::UniString path;
        if (hasFile) file.ToPath(&path);
        *info.projectPath = path;
    }
    if (info.projectName != nullptr) {
        // The name is given without its extension: a file "House.pln" gives "House".
        IO::Name name;
        if (hasFile) file.GetLastLocalName(&name);
        *info.projectName = name.DeleteExtension().ToString();
    }
    return NoError;
}

// 'GPLA' par1 API_PlaceInfo* out; 'CPLA' par1 const API_PlaceInfo*.
GSErrCode GetPlace(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    *static_cast<API_PlaceInfo*>(par1) = Host().place;
    return NoError;
}

GSErrCode ChangePlace(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    // The whole record is replaced, so a caller that means to change one field reads the place
    // first and sends it back.
    Host().place = *static_cast<const API_PlaceInfo*>(par1);
    return NoError;
}

// A solo project is reported as such before the connection is looked at. Reserving and releasing
// both ask this before they look up an element.
GSErrCode CheckReservationPossible()
{
    if (!Host().teamwork) return APIERR_NOTEAMWORKPROJECT;
    if (!Host().online) return APIERR_REFUSEDCMD;
    return NoError;
}

}  // namespace

void HostModel::RegisterEnvironmentRequests()
{
    HostRequests::Register(HostRequestFamily::Environment, APIEnv_GetStorySettingsID, GetStories);
    HostRequests::Register(HostRequestFamily::Environment, APIEnv_ChangeStorySettingsID, ChangeStories);
    HostRequests::Register(HostRequestFamily::Environment, APIEnv_ProjectID, GetProject);
    HostRequests::Register(HostRequestFamily::Environment, APIEnv_GetPlaceSetsID, GetPlace);
    HostRequests::Register(HostRequestFamily::Environment, APIEnv_ChangePlaceSetsID, ChangePlace);
}

namespace HostProject {

void SetStories(short firstIndex, const std::vector<double>& levels, const std::vector<GS::UniString>& names)
{
    // Keeps the list from becoming empty, which the calls of front() and back() in this code rely
    // on.
    if (levels.empty()) return;
    State& host = Host();
    host.stories.clear();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Story story;
        story.index = static_cast<short>(firstIndex + static_cast<short>(i));
        story.level = levels[i];
        story.name = i < names.size() ? names[i] : GS::UniString();
        host.stories.push_back(story);
    }
    const short last = host.stories.back().index;
    // First index -1 with three levels gives the stories -1, 0 and 1, with 0 current; first index
    // 1 with two levels gives 1 and 2, with 1 current. No event is sent, unlike a change through
    // 'CSTO'.
    host.actStory = firstIndex <= 0 && last >= 0 ? 0 : firstIndex;
}

short CurrentStory() { return Host().actStory; }

// Sets the index as given and sends no event; the caller passes the index of an existing story.
void SetCurrentStory(short index) { Host().actStory = index; }

// The teamwork setting is left alone, and GetProject hands out the location only while the project
// is not a teamwork one.
void SetSaved(const IO::Location& projectFile)
{
    Host().untitled = false;
    Host().projectLocation = projectFile;
}

void SetUntitled()
{
    Host().untitled = true;
    Host().projectLocation = IO::Location();
}

void SetTeamwork(bool teamwork, short userId, bool online)
{
    Host().teamwork = teamwork;
    // Without teamwork the user id is 0, the value that marks an element header as unreserved, and
    // the project is never online.
    Host().userId = teamwork ? userId : 0;
    Host().online = teamwork && online;
}

// A solo project stays offline whatever is asked.
void SetOnline(bool online) { Host().online = Host().teamwork && online; }

API_PlaceInfo Place() { return Host().place; }

void SetPlace(const API_PlaceInfo& place) { Host().place = place; }

}  // namespace HostProject

bool ACAPI_TeamworkControl_HasConnection() { return Host().teamwork; }

bool ACAPI_TeamworkControl_IsOnline() { return Host().teamwork && Host().online; }

GSErrCode ACAPI_TeamworkControl_ReserveElements(const GS::Array<API_Guid>& objects,
                                                GS::HashTable<API_Guid, short>* conflicts, bool /*enableDialogs*/)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::Reserve)) return fault;
    if (const GSErrCode err = CheckReservationPossible()) return err;
    std::vector<StoredElement*> elements;
    // All elements are looked up before the first is reserved, so an error return leaves the
    // reservations as they were.
    if (const GSErrCode err = FindLiveElements(objects, &elements)) return err;
    const short user = Host().userId;
    GS::HashTable<API_Guid, short> reserved;
    for (StoredElement* stored : elements) {
        API_Elem_Head& head = stored->element.header;
        // For user 1 and elements held by 0, 1 and 2, the first becomes reserved, the second is
        // passed over as already the user's, and the third goes into conflicts with owner 2. A
        // conflict does not fail the call.
        if (head.userId == 0) {
            head.userId = user;
            reserved.Put(head.guid, user);
        } else if (head.userId != user && conflicts != nullptr) {
            conflicts->Put(head.guid, head.userId);
        }
    }
    // The host tells the reservation handler of what changed once the request is done.
    if (!reserved.IsEmpty()) HostEvents::PostReservationChange(reserved, {}, {});
    return NoError;
}

GSErrCode ACAPI_TeamworkControl_ReleaseElements(const GS::Array<API_Guid>& objects, bool /*enableDialogs*/)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::Release)) return fault;
    if (const GSErrCode err = CheckReservationPossible()) return err;
    // Deleted elements are passed over: deleting released them.
    std::vector<StoredElement*> elements;
    for (const API_Guid& guid : objects) {
        StoredElement* stored = FindElement(guid);
        // An unknown GUID fails the call before anything is released, because the releasing waits
        // for the second loop.
        if (stored == nullptr) return APIERR_BADID;
        if (!stored->deleted) elements.push_back(stored);
    }
    GS::HashSet<API_Guid> released;
    for (StoredElement* stored : elements) {
        // Elements held by someone else, or by nobody, are passed over without an error.
        if (stored->element.header.userId == Host().userId) {
            stored->element.header.userId = 0;
            released.Add(stored->element.header.guid);
        }
    }
    // The event goes out only when a reservation really ended.
    if (!released.IsEmpty()) HostEvents::PostReservationChange({}, released, {});
    return NoError;
}
