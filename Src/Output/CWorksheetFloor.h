#pragma once

#include "ACAPI.hpp"
#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CMyUserData.h"
#include "GSArray.hpp"
#include "UniString.hpp"

class CArea2ObjectFloor;
class CAreaListAttr;
class CAreaTree;
class CDlgProgress;
class CFloorParam;
class CSelectList;
class CSumetraParam;

// The area-drawing worksheets (求積図): per floor, one worksheet for every calculation tree that the floor
// calculates and outputs, named after the tree's name on the floor and the floor. The sheet receives copies of
// the floor's figure objects on the tree's layer at their plan positions and, to their right, the tree's area
// schedules: the figure list, one schedule per subtotal folder, one per calculation element and, with the
// automatic-area switch on, one per automatic area of the floor, laid out by the output layout. Every output
// rewrites the sheet: what an earlier output put there is deleted first. Each sheet is written as one undoable
// command "スメトラ[出力]".
//
// Units: s is the drawing scale of the sheet; for a schedule record a, u(a) = s × text size / 1000 is one text
// height in model metres, W(a) = (the three column widths + the column gap) × u(a) one table width with its gap,
// R(a) = 2 × u(a) one row step. Schedules grow downward from their insertion point.
//
// Made on the caller's stack over the project data for one call.
class CWorksheetFloor {
public:
    explicit CWorksheetFloor(CSumetraParam* param) : m_param(param) {}

    // Writes the floor's sheets, one per calculation tree that has its folder, is calculated on the floor and is
    // not left out of its output; the current tree code becomes each tree in turn (the caller restores it). A
    // failing tree does not stop the others. The result of the last tree that reached its sheet, 0 when none did.
    [[nodiscard]] int DoCreate(CDlgProgress& progress, CFloorParam* floor);

    // The sheet's name: the tree's name, a blank and the floor's label (the story's name; without one "%d階"
    // counted from 1, or "B%d階" below the ground floor).
    static GS::UniString GetSheetName(const GS::UniString& name, short story);

    // Runs in the undoable command on the sheet, which is the current database: the earlier output deleted,
    // then the figure copies, the figure list, the folder and element schedules and the automatic-area
    // schedules. The first error.
    [[nodiscard]] int Create(CFloorParam* floor, CDlgProgress& progress);
    // Deletes from the current database the add-on's tagged objects, lines and texts and every object of the
    // figure parts, reserved first in teamwork. The reservation's or the deletion's error; nothing is deleted
    // when the reservation is incomplete.
    [[nodiscard]] int DeleteObject();
    // Copies the figures on the tree's layer onto the output layer, tagged, and moves P to the upper right
    // corner of their boxes. The progress steps once per figure; a cancel there ends the sheet (APIERR_CANCEL).
    [[nodiscard]] int DrawArea1Element(CFloorParam* floor, CDlgProgress& progress, CKivCoord3D& P);
    // The figure list's objects, the first column right of the copies, stacked downward. P.x moves past the
    // column gap; P.y stays.
    [[nodiscard]] int DrawArea1List(CFloorParam* floor, CDlgProgress& progress, CKivCoord3D& P);
    // The folder schedules, then the element schedules, from the tree's top item. P.x moves past the figure list.
    [[nodiscard]] int DrawArea2(CFloorParam* floor, CDlgProgress& progress, CKivCoord3D& P);
    // The schedules of the node's subtotal folder and of every folder below it, in pre-order, from the cursor,
    // which moves by the output layout.
    [[nodiscard]] int OutputArea4(CFloorParam* floor, CAreaTree* node, CDlgProgress& progress, CKivCoord2D& cursor,
                                  double scale);
    // The same for the calculation elements.
    [[nodiscard]] int OutputArea2(CFloorParam* floor, CAreaTree* node, CDlgProgress& progress, CKivCoord2D& cursor,
                                  double scale);
    // One schedule per automatic area of the floor, past the folder and element schedules.
    [[nodiscard]] int DrawAutoArea(CFloorParam* floor, CDlgProgress& progress, CKivCoord3D& P);

    // Places one schedule of an automatic area: its figures' entries in the record (mode 3), paged as every area
    // schedule is, with the record's total in the last object's total row. The host's error.
    [[nodiscard]] int CreateObject2(CSumetraParam* param, const GS::UniString& name, CArea2ObjectFloor* record,
                                    short layer, const CKivCoord2D& position, int* start, int rowsPerObject,
                                    int* rowsUsed);
    // Writes that object's parameters (the automatic-area schedule settings) into the owner's list and fetches
    // it; the first error.
    [[nodiscard]] int SetParam(CSumetraParam* param, const GS::UniString& name, CArea2ObjectFloor* record, int* start,
                               int rowsPerObject, int* rowsUsed, API_ParamOwnerType& owner, API_GetParamsType& params);

    // Teamwork on the add-on's elements of the story's existing sheets, every tree's whatever it calculates or
    // outputs; the current tree code stays. Reserve and release: the last host result, 0 when no tree had a
    // sheet. Status: whether all of them are the user's (true when no tree had a sheet).
    [[nodiscard]] int TeamworkReceive(short story);
    [[nodiscard]] int TeamworkRelease(short story);
    bool GetTeamworkStatus(short story);

private:
    // The output layout 1 to 3; any other stored value counts as 1.
    int Layout() const;
    const CAreaListAttr& Figures() const;
    const CAreaListAttr& Elements() const;
    const CAreaListAttr& Folders() const;
    const CAreaListAttr& AutoAreas() const;

    CSumetraParam* m_param;
};

// Deletes nothing: appends to guids the GUID of every element of the type in the current database that the
// search of CGSUtil::GSGetElement finds (with the record, those that carry its tag; objects only of the library
// part libInd; layers of the selection when one is given). The search's error.
[[nodiscard]] int GSDeleteObject(API_ElemTypeID type, CMyUserDataCore* record, int libInd, CMyUserDataCore::TYPE tag,
                                 CSelectList* selection, GS::Array<API_Guid>& guids);
