// Elements of the stand-in host, for tests and the command-line host: look
// at what the add-on created, changed and deleted, and place fixtures
// directly (without the checks of ACAPI_Element_Create).
//
// Host rules the ACAPI_Element calls follow:
// - They act on the current database (the floor plan while the 3-D window
//   is current). GUIDs come from the counter of GS::Guid.
// - Create, change, delete, user-data writes and the drawing-order tool
//   refuse elements on a locked layer (APIERR_LOCKEDLAY) or a hidden one
//   (APIERR_HIDDENLAY); in a teamwork project change, delete and user-data
//   writes also refuse elements the user does not hold (APIERR_NOTMINE).
//   A layer that does not exist gives APIERR_BADINDEX, a floor-plan story
//   outside the project's stories APIERR_INVALFLOOR.
// - Delete is all or nothing. A deleted element still answers Get, GetHeader
//   and GetUserData (with its data) with APIERR_DELETED; an unknown GUID
//   gives APIERR_BADID.
// - Polygon elements (polyline, fill, zone, slab, mesh) need their polygon
//   in the memo: coordinates numbered from 1, contour ends from 0 to
//   nCoords, closed contours (all but the polyline's) repeating their first
//   point, arcs between existing coordinates; else APIERR_BADPOLY.
// - An object takes the memo's parameters, or its library part's defaults;
//   a library-part index that does not exist gives APIERR_BADINDEX.
#pragma once

#include "APIAttributes.hpp"
#include "APIElements.hpp"
#include "HostLibrary.hpp"

#include <optional>
#include <string>
#include <vector>

// The variable parts of an element as the host keeps them.
struct HostMemo {
    std::vector<API_Coord> coords;  // entry 0 unused
    std::vector<Int32> pends;
    std::vector<API_PolyArc> parcs;
    std::vector<UInt32> vertexIDs;
    bool hasParams = false;
    std::vector<HostLibParam> params;
    bool hasText = false;
    std::string text;  // narrow, default code, without NUL
    std::vector<double> meshPolyZ;
    std::vector<API_Coord3D> meshLevelCoords;
    std::vector<Int32> meshLevelEnds;
    std::vector<API_Coord> addCoords;
    std::vector<Int32> addPends;
    std::vector<API_PolyArc> addParcs;
    std::vector<API_Guid> wallWindows;
    std::vector<API_Guid> wallDoors;
    std::vector<API_PenType> drawingPens;

    // One closed contour of the points (the first repeated at the end).
    static HostMemo Polygon(const std::vector<API_Coord>& points, const std::vector<API_PolyArc>& arcs = {});
};

namespace HostElements {

// Places an element in the current database as it stands (GUID, owner and
// drawing order are given by the host); returns its GUID. For polygon
// elements the record's poly counts are set from the memo.
API_Guid Add(API_Element element, const HostMemo& memo = HostMemo());

// Live (not deleted) elements of the current database, in creation order;
// API_ZombieElemID lists every type.
std::vector<API_Guid> List(API_ElemTypeID type = API_ZombieElemID);
bool Exists(const API_Guid& guid);     // live in the current database
bool IsDeleted(const API_Guid& guid);  // deleted in the current database
// The record and memo of an element of the current database, deleted ones
// included; nullopt when unknown.
std::optional<API_Element> Record(const API_Guid& guid);
std::optional<HostMemo> Memo(const API_Guid& guid);

// User data as stored.
bool HasUserData(const API_Guid& guid);
std::vector<char> UserDataBytes(const API_Guid& guid);
short UserDataVersion(const API_Guid& guid);
unsigned short UserDataPlatformSign(const API_Guid& guid);
GSFlags UserDataFlags(const API_Guid& guid);
void SetUserData(const API_Guid& guid, short version, const std::vector<char>& bytes,
                 unsigned short platformSign = GS_WIN_PLATFORM_SIGN);

bool IsObserved(const API_Guid& guid);
std::vector<API_Guid> Selection();

// Defaults that ACAPI_Element_GetDefaults hands out for element.header.typeID
// (the floor is always the current story).
void SetDefaults(const API_Element& element, const HostMemo& memo = HostMemo());

// The user draws a polygon element's outline anew with the host's own tools: the record's counts and the memo's
// polygon (coordinates, contour ends, arcs) replaced. false for an element that is unknown, deleted or holds no
// polygon. A zone's quantities given by SetQuantities stay until they are given again.
bool SetPolygon(const API_Guid& guid, const HostMemo& polygon);
void SetOwner(const API_Guid& guid, short userId);  // teamwork holder, 0 nobody
void SetHotlink(const API_Guid& guid, const API_Guid& hotlinkNode);
void SetInfoString(const API_Guid& guid, const GS::UniString& text);  // element ID text
void SetQuantities(const API_Guid& guid, const API_ElementQuantity& quantities);
int GroupCount();

}  // namespace HostElements
