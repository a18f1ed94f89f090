// Scripted point, line, polygon and arc input and the rubber bands drawn
// during it.
#include "HostInput.hpp"

#include "APIErrors.hpp"
#include "GSDebug.hpp"
#include "GSMemory.hpp"
#include "HostRequests.hpp"
#include "HostState.hpp"
#include "PlatformState.hpp"

#include <cmath>
#include <cstring>
#include <deque>

namespace {

// Click serves point, line and arc inputs and the corners of rectangles; Polygon serves only
// 'IPOL'; Fail ends whichever input takes it.
enum class AnswerKind { Click, Polygon, Fail };

// One scripted answer of the user. The kind decides which of the fields are read.
struct Answer {
    AnswerKind kind = AnswerKind::Click;
    std::vector<API_Coord3D> cursor;  // positions reported to the rubber band
    API_Coord3D point = {};           // the click returned
    std::vector<API_Coord> coords;    // Polygon
    GSErrCode error = NoError;        // Fail
};

// The script still to be played, and the record of what the inputs asked for and what was drawn
// meanwhile.
struct InputState {
    std::deque<Answer> script;
    std::vector<HostInputRequest> requests;
    std::vector<HostRubberLine> lines;
    std::vector<HostRubberArc> arcs;
    int frames = 0;
    // Stamped on each rubber line and arc, so that a test can tell which ones were drawn in the
    // same call.
    int drawingFrame = 0;  // the callback call that runs, 0 outside one
    int unanswered = 0;    // inputs that found no answer
};

InputState& Input()
{
    static InputState state;
    return state;
}

// Assigning a fresh state drops unused answers as well as the records and counters, so nothing
// carries over to the next test.
void ResetInput() { Input() = InputState(); }
const PlatformResetRegistration resetInput(&ResetInput);

// The length is bounded because a prompt that fills its field may have no NUL at the end.
GS::UniString PromptOf(const char* prompt)
{
    return GS::UniString(std::string(prompt, strnlen(prompt, API_InputPromptLen)), CC_Default);
}

RubberLineInfoProc* CallbackOf(void* par2) { return reinterpret_cast<RubberLineInfoProc*>(par2); }

// Runs the rubber-band callback once for a cursor position. Without a callback no frame is
// counted.
void Report(RubberLineInfoProc* callback, const API_Coord3D& cursor)
{
    if (callback == nullptr) return;
    InputState& input = Input();
    API_RubberLineInfo info = {};
    info.actCoord = cursor;
    // Kept and put back afterwards, so that an input started inside the callback does not end the
    // outer frame.
    const int outer = input.drawingFrame;
    // Incremented before use: frames count from 1, which leaves 0 free to mean that no callback
    // runs.
    input.drawingFrame = ++input.frames;
    callback(&info);
    input.drawingFrame = outer;
}

// Takes the next click of the script: the cursor positions go to the
// callback, the click to *point. The error that ends the input otherwise.
GSErrCode TakeClick(RubberLineInfoProc* callback, API_Coord3D* point)
{
    auto& script = Input().script;
    if (script.empty()) {
        // A script that has run out behaves like a user who cancels; the counter lets a test tell
        // this from a scripted Cancel.
        ++Input().unanswered;
        return APIERR_CANCEL;
    }
    Answer answer = std::move(script.front());
    // The answer leaves the script before it is judged and before the callback runs. An answer of
    // the wrong kind is therefore used up, and an input started in the callback takes the next
    // one.
    script.pop_front();
    if (answer.kind == AnswerKind::Fail) return answer.error;
    if (answer.kind != AnswerKind::Click) {
        DBPrintf("HostInput: a polygon answer was given to an input that wants a click\n");
        return APIERR_BADPARS;
    }
    // A click with two moves before it calls the callback three times, the last time at the
    // clicked point. A snapped click calls it once, at the cursor instead of the point returned.
    for (const API_Coord3D& cursor : answer.cursor) Report(callback, cursor);
    *point = answer.point;
    return NoError;
}

HostInputRequest NewRequest(API_InterfaceID code, const char* prompt, void* par2)
{
    HostInputRequest request;
    request.code = code;
    request.prompt = PromptOf(prompt);
    request.rubberBand = par2 != nullptr;
    return request;
}

// Logs the request with its result and passes the result through, so that handlers can return it
// directly. Requests are logged when they end; one that fails on a null par1 is not logged.
GSErrCode Record(HostInputRequest request, GSErrCode result)
{
    request.result = result;
    Input().requests.push_back(std::move(request));
    return result;
}

// 'IPOI' par1 API_GetPointType*, par2 RubberLineInfoProc* or null.
GSErrCode GetPoint(void* par1, void* par2, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    auto& point = *static_cast<API_GetPointType*>(par1);
    HostInputRequest request = NewRequest(APIIo_GetPointID, point.prompt, par2);
    // A local target keeps the caller's position unchanged when the input fails.
    API_Coord3D given = {};
    const GSErrCode err = TakeClick(CallbackOf(par2), &given);
    if (err == NoError) point.pos = given;
    return Record(std::move(request), err);
}

// 'ILIN' par1 API_GetLineType*, par2 RubberLineInfoProc* or null.
GSErrCode GetLine(void* par1, void* par2, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    auto& line = *static_cast<API_GetLineType*>(par1);
    HostInputRequest request = NewRequest(APIIo_GetLineID, line.prompt, par2);
    request.start = line.startCoord;
    API_Coord3D end = {};
    const GSErrCode err = TakeClick(CallbackOf(par2), &end);
    if (err == NoError) line.endCoord = end;
    return Record(std::move(request), err);
}

// The closed contour of the corners, numbered from 1.
std::vector<API_Coord> Closed(std::vector<API_Coord> corners)
{
    // Entry 0 is a filler, since coordinates count from 1.
    corners.insert(corners.begin(), API_Coord{0.0, 0.0});
    // After the insertion, index 1 is the first corner. Four corners thus give six entries: the
    // filler, the corners and the repeated first one.
    corners.push_back(corners[1]);
    return corners;
}

// Builds the rectangle from the start point and one click (Rect) or two (RotRect). *coords is
// written only on success.
GSErrCode RectangleCoords(const API_GetPolyType& poly, RubberLineInfoProc* callback, std::vector<API_Coord>* coords)
{
    const API_Coord s = {poly.startCoord.x, poly.startCoord.y};
    API_Coord3D first = {};
    if (const GSErrCode err = TakeClick(callback, &first)) return err;
    // The click is the opposite corner: start (1,1) and click (5,3) give (1,1), (5,1), (5,3),
    // (1,3).
    if (poly.method == APIPolyGetMethod_Rect) {
        *coords = Closed({s, {first.x, s.y}, {first.x, first.y}, {s.x, first.y}});
        return NoError;
    }
    API_Coord3D second = {};
    if (const GSErrCode err = TakeClick(callback, &second)) return err;
    // The first click ends the base side; the second sets only the width, by its distance from the
    // line through that side.
    const double dx = first.x - s.x;
    const double dy = first.y - s.y;
    const double length = std::hypot(dx, dy);
    // Unit normal to the left of the base. A base of no length gets a zero normal instead of a
    // division by zero, and all corners then fall on the start point.
    const double nx = length > 0.0 ? -dy / length : 0.0;
    const double ny = length > 0.0 ? dx / length : 0.0;
    // Signed, so the rectangle lies on the side of the second click. Base (0,0) to (4,0) has the
    // normal (0,1): a click at (3,2) gives width 2 and corners (4,2), (0,2); a click at (3,-2)
    // gives width -2 and corners below the base.
    const double width = (second.x - s.x) * nx + (second.y - s.y) * ny;
    *coords = Closed({s, {first.x, first.y}, {first.x + width * nx, first.y + width * ny},
                      {s.x + width * nx, s.y + width * ny}});
    return NoError;
}

// Copies the values bytewise into a new handle, so T must be trivially copyable. Null when the
// allocation fails.
template <typename T>
T** HandleOf(const std::vector<T>& values)
{
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(values.size() * sizeof(T)), ALLOCATE_CLEAR, 0);
    if (handle != nullptr && !values.empty()) std::memcpy(*handle, values.data(), values.size() * sizeof(T));
    return reinterpret_cast<T**>(handle);
}

// Moves the contour into the caller's record. On success the handles belong to the caller; on
// failure none is left behind and the counts stay at zero.
GSErrCode HandOver(const std::vector<API_Coord>& coords, API_GetPolyType& poly)
{
    // The filler entry is not counted: six entries give nCoords 5 and contour ends {0, 5}.
    const Int32 count = coords.empty() ? 0 : static_cast<Int32>(coords.size()) - 1;
    poly.coords = HandleOf(coords);
    poly.pends = HandleOf(std::vector<Int32>{0, count});
    poly.parcs = HandleOf(std::vector<API_PolyArc>{});
    if (poly.coords == nullptr || poly.pends == nullptr || poly.parcs == nullptr) {
        BMKillHandle(reinterpret_cast<GSHandle*>(&poly.coords));
        BMKillHandle(reinterpret_cast<GSHandle*>(&poly.pends));
        BMKillHandle(reinterpret_cast<GSHandle*>(&poly.parcs));
        return APIERR_MEMFULL;
    }
    poly.nCoords = count;
    poly.nSubPolys = 1;
    poly.nArcs = 0;
    return NoError;
}

// 'IPOL' par1 API_GetPolyType*, par2 RubberLineInfoProc* or null.
GSErrCode GetPoly(void* par1, void* par2, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    auto& poly = *static_cast<API_GetPolyType*>(par1);
    // Cleared before any answer is taken, so that a cancelled or failed input leaves no stale
    // counts or handles in the record.
    poly.nCoords = 0;
    poly.nSubPolys = 0;
    poly.nArcs = 0;
    poly.coords = nullptr;
    poly.pends = nullptr;
    poly.parcs = nullptr;
    HostInputRequest request = NewRequest(APIIo_GetPolyID, poly.prompt, par2);
    request.start = poly.startCoord;
    request.method = poly.method;

    auto& script = Input().script;
    std::vector<API_Coord> coords;
    GSErrCode err = NoError;
    // A polygon answer is accepted for every method, rectangles included. It must be looked for
    // here, because TakeClick refuses it.
    if (!script.empty() && script.front().kind == AnswerKind::Polygon) {
        coords = {API_Coord{0.0, 0.0}};
        // The points are taken as scripted; unlike a rectangle, the contour is not closed here, so
        // the test repeats the first point itself when it wants that.
        coords.insert(coords.end(), script.front().coords.begin(), script.front().coords.end());
        script.pop_front();
    } else if (poly.method == APIPolyGetMethod_Rect || poly.method == APIPolyGetMethod_RotRect) {
        err = RectangleCoords(poly, CallbackOf(par2), &coords);
    } else {
        // Only a polygon answer draws a general polygon.
        API_Coord3D ignored = {};
        // Uses up the front answer: a Fail gives its own error, an empty script cancels, and a
        // click, which cannot make a polygon, becomes APIERR_BADPARS.
        err = TakeClick(nullptr, &ignored);
        if (err == NoError) err = APIERR_BADPARS;
    }
    if (err == NoError) err = HandOver(coords, poly);
    return Record(std::move(request), err);
}

// 'IARC' par1 API_GetArcType*, par2 RubberLineInfoProc* or null.
GSErrCode GetArc(void* par1, void* par2, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    auto& arc = *static_cast<API_GetArcType*>(par1);
    HostInputRequest request = NewRequest(APIIo_GetArcID, arc.prompt, par2);
    request.start = arc.origo;
    request.startGiven = arc.startCoordGiven;
    request.arcStart = arc.startCoord;
    API_Coord3D start = arc.startCoord;
    API_Coord3D end = {};
    // Takes one click when the caller gave the start and two otherwise; an error at the first
    // leaves the second answer in the script.
    GSErrCode err = arc.startCoordGiven ? NoError : TakeClick(CallbackOf(par2), &start);
    if (err == NoError) err = TakeClick(CallbackOf(par2), &end);
    if (err == NoError) {
        // Written only after both points are known, so a cancelled second click leaves the
        // caller's start point alone.
        arc.startCoord = start;
        arc.endCoord = end;
        arc.negArc = false;
    }
    return Record(std::move(request), err);
}

// 'DRLI' par1 const API_RubberLineType*.
GSErrCode DrawRubberLine(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    InputState& input = Input();
    // Rubber lines are accepted only while a rubber-band callback runs, as there is no frame to
    // file them under otherwise.
    if (input.drawingFrame == 0) return APIERR_GENERAL;
    input.lines.push_back({input.drawingFrame, *static_cast<const API_RubberLineType*>(par1)});
    return NoError;
}

// 'DRAR' par1 const API_RubberArcType*.
GSErrCode DrawRubberArc(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    InputState& input = Input();
    if (input.drawingFrame == 0) return APIERR_GENERAL;
    input.arcs.push_back({input.drawingFrame, *static_cast<const API_RubberArcType*>(par1)});
    return NoError;
}

void Push(Answer answer) { Input().script.push_back(std::move(answer)); }

}  // namespace

// Binds the input and drawing handlers to their interface request codes; each handler has the same
// four-pointer signature and casts the parameters it uses.
void HostModel::RegisterInputRequests()
{
    HostRequests::Register(HostRequestFamily::Interface, APIIo_GetPointID, GetPoint);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_GetLineID, GetLine);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_GetPolyID, GetPoly);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_GetArcID, GetArc);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_DrawRubberLineID, DrawRubberLine);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_DrawRubberArcID, DrawRubberArc);
}

namespace HostInput {

void Click(double x, double y, double z) { Click(API_Coord3D{x, y, z}, {}); }

void Click(const API_Coord3D& point, const std::vector<API_Coord3D>& movesBefore)
{
    Answer answer;
    answer.cursor = movesBefore;
    // The clicked point is always the last cursor position, so the band is last drawn where the
    // input ends.
    answer.cursor.push_back(point);
    answer.point = point;
    Push(std::move(answer));
}

// The band sees only the cursor, while the input returns the other point, as when the host snaps
// to something nearby.
void SnappedClick(const API_Coord3D& cursor, const API_Coord3D& given)
{
    Answer answer;
    answer.cursor = {cursor};
    answer.point = given;
    Push(std::move(answer));
}

void Polygon(const std::vector<API_Coord>& coords)
{
    Answer answer;
    answer.kind = AnswerKind::Polygon;
    answer.coords = coords;
    Push(std::move(answer));
}

void Cancel() { Fail(APIERR_CANCEL); }

void Fail(GSErrCode error)
{
    Answer answer;
    answer.kind = AnswerKind::Fail;
    answer.error = error;
    Push(std::move(answer));
}

// Answers not yet taken; zero at the end of a test shows that the whole script was used.
std::size_t Pending() { return Input().script.size(); }

int Unanswered() { return Input().unanswered; }
const std::vector<HostInputRequest>& Requests() { return Input().requests; }
const std::vector<HostRubberLine>& RubberLines() { return Input().lines; }
const std::vector<HostRubberArc>& RubberArcs() { return Input().arcs; }
int RubberFrames() { return Input().frames; }

}  // namespace HostInput
