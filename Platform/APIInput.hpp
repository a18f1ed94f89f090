// Interactive input of the host: point, line, polygon and arc input
// (ACAPI_Interface 'IPOI', 'ILIN', 'IPOL', 'IARC') and the rubber bands an
// add-on draws while the user moves the cursor ('DRLI', 'DRAR').
//
//   API_GetPointType point = {};
//   CHTruncate(prompt, point.prompt, sizeof(point.prompt));
//   err = ACAPI_Interface(APIIo_GetPointID, &point, reinterpret_cast<void*>(&MyRubberBand));
//
// par1 is the input record, par2 the rubber-band callback or null. While the
// input runs the host calls the callback with every cursor position; only
// inside the callback may it draw rubber lines and arcs. A cancelled input
// gives APIERR_CANCEL. Records are plain data: clear them before use.
#pragma once

#include "APIBasicTypes.hpp"

// Prompt texts of the input records: narrow text in the default code, NUL
// included.
inline constexpr Int32 API_InputPromptLen = 256;

// What the host reports to the rubber-band callback: the cursor.
struct API_RubberLineInfo {
    API_Coord3D actCoord;
};

using RubberLineInfoProc = void(const API_RubberLineInfo* info);

// 'IPOI': one point.
struct API_GetPointType {
    char prompt[API_InputPromptLen];
    bool changeFilter;
    bool changePlane;
    API_Coord3D pos;  // the point given
};

// 'ILIN': a line from a given start; the host draws its own rubber line from
// the start to the cursor.
struct API_GetLineType {
    char prompt[API_InputPromptLen];
    bool changeFilter;
    bool changePlane;
    API_Coord3D startCoord;  // in: where the line starts
    API_Coord3D endCoord;    // the line's end
};

// How 'IPOL' asks for the polygon.
enum API_PolyInputMethod : Int32 {
    APIPolyGetMethod_General = 0,
    APIPolyGetMethod_Rect = 1,     // rectangle with sides along the axes: the opposite corner
    APIPolyGetMethod_RotRect = 2,  // rotated rectangle: the end of the first side, then the width
};

// 'IPOL': a polygon from a given first point. The answer's coordinates are
// numbered from 1 and the contour repeats its first point as its last; the
// caller releases the three handles (BMKillHandle).
struct API_GetPolyType {
    char prompt[API_InputPromptLen];
    bool changeFilter;
    bool changePlane;
    API_Coord3D startCoord;  // in: the first point
    API_PolyInputMethod method;
    Int32 nCoords;
    Int32 nSubPolys;
    Int32 nArcs;
    API_Coord** coords;
    Int32** pends;
    API_PolyArc** parcs;
};

// 'IARC': an arc about a given centre. With startCoordGiven the arc starts
// at the given start point and the user gives its end; otherwise the user
// gives both.
struct API_GetArcType {
    char prompt[API_InputPromptLen];
    bool startCoordGiven;
    bool changeFilter;
    bool changePlane;
    API_Coord3D origo;       // in: the centre
    API_Coord3D startCoord;  // in with startCoordGiven, else the start given
    API_Coord3D endCoord;    // the end given
    bool negArc;             // the arc was dragged clockwise
};

// 'DRLI': a rubber line. drawmode is the line thickness value.
struct API_RubberLineType {
    API_Coord3D c1;
    API_Coord3D c2;
    Int32 drawmode;
};

// 'DRAR': a rubber arc of an ellipse about origC with the main semi-axis r
// in the direction angle and the axis ratio ratio. arcForm 0 gives it by the
// angles begAng to endAng (radians, counter-clockwise), arcForm 1 by the
// points begC and endC; with sign set it runs clockwise. drawmode is the
// line thickness value.
struct API_RubberArcType {
    API_Coord3D origC;
    double r;
    double angle;
    double ratio;
    double begAng;
    double endAng;
    API_Coord3D begC;
    API_Coord3D endC;
    Int32 arcForm;
    bool sign;
    Int32 drawmode;
};
