// Scripted user input of the stand-in host, for tests and the command-line
// host: the answers of point, line, polygon and arc input ('IPOI', 'ILIN',
// 'IPOL', 'IARC') come from a queue, and the rubber bands that the add-on
// draws ('DRLI', 'DRAR') are recorded.
//
//   HostInput::Click(0.0, 0.0);   // answers the next point input
//   HostInput::Click(4.0, 0.0);   // ... the line input after it
//   HostInput::Cancel();          // the user cancels the input after that
//
// How the inputs take their answers:
// - 'IPOI' and 'ILIN' take one click: the point, or the line's end.
// - 'IPOL' with the rectangle method takes one click (the opposite corner);
//   with the rotated rectangle two (the end of the first side, then a point
//   whose distance from that side is the width); a Polygon answer is
//   returned as it stands whatever the method.
// - 'IARC' takes one click, the end, when the record gives the start point,
//   else two: the start and the end.
// - Before an input returns a click, it passes the cursor positions of the
//   click (the moves before it, then the click itself) to the rubber-band
//   callback when one was given; a SnappedClick reports one position to the
//   callback and returns another, as a host that snaps the click does.
// - An empty queue, or a Cancel answer, ends the input with APIERR_CANCEL;
//   a Fail answer with its error. An answer of the wrong kind (a Polygon for
//   a point input) ends it with APIERR_BADPARS and is used up.
// - 'DRLI' and 'DRAR' work only inside a rubber-band callback
//   (APIERR_GENERAL otherwise); each drawing is recorded with the number of
//   the callback call (the frame, from 1) that drew it.
#pragma once

#include "APIInput.hpp"
#include "APIRequestCodes.hpp"
#include "UniString.hpp"

#include <cstddef>
#include <vector>

// One input request as the host received it.
struct HostInputRequest {
    API_InterfaceID code = 0;
    GS::UniString prompt;
    API_Coord3D start = {};     // 'ILIN', 'IPOL': the start; 'IARC': the centre
    API_Coord3D arcStart = {};  // 'IARC': the start point when given
    bool startGiven = false;    // 'IARC'
    Int32 method = 0;           // 'IPOL'
    bool rubberBand = false;    // a callback was given
    GSErrCode result = NoError;
};

struct HostRubberLine {
    int frame = 0;
    API_RubberLineType line = {};
};

struct HostRubberArc {
    int frame = 0;
    API_RubberArcType arc = {};
};

namespace HostInput {

// Answers, in the order the inputs will take them.
void Click(double x, double y, double z = 0.0);
void Click(const API_Coord3D& point, const std::vector<API_Coord3D>& movesBefore);
void SnappedClick(const API_Coord3D& cursor, const API_Coord3D& answer);
void Polygon(const std::vector<API_Coord>& coords);  // the answer's coordinates 1, 2, ...
void Cancel();
void Fail(GSErrCode error);

// Answers not taken yet.
std::size_t Pending();
// How many inputs found no answer left (and ended as cancelled).
int Unanswered();

// Input requests since the last reset, in order.
const std::vector<HostInputRequest>& Requests();
// Rubber bands drawn since the last reset, in order, and how often a
// rubber-band callback was called.
const std::vector<HostRubberLine>& RubberLines();
const std::vector<HostRubberArc>& RubberArcs();
int RubberFrames();

}  // namespace HostInput
