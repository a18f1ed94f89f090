// Databases and windows of the project: floor plan, 3-D window, layouts,
// master layouts and worksheets ('GWIN', 'GDAT', 'CDAT', 'GMDI', 'GWDI',
// 'GDBI', 'NDAT', 'GSCL', 'GEIS'; ACAPI_Automate 'CHWD').
#pragma once

#include "APIBasicTypes.hpp"

enum API_DatabaseTypeID : Int32 {
    APIWind_FloorPlanID = 1,
    APIWind_SectionID = 2,
    APIWind_DetailID = 3,
    APIWind_3DModelID = 4,
    APIWind_LayoutID = 5,
    APIWind_DrawingID = 6,
    APIWind_MasterLayoutID = 7,
    APIWind_ElevationID = 8,
    APIWind_InteriorElevationID = 9,
    APIWind_DocumentFrom3DID = 10,
    APIWind_WorksheetID = 12,
};
using API_WindowTypeID = API_DatabaseTypeID;

// Identity of a database (16 bytes).
struct API_DatabaseUnId {
    API_Guid elemSetId;
};

bool operator==(const API_DatabaseUnId& a, const API_DatabaseUnId& b);
inline bool operator!=(const API_DatabaseUnId& a, const API_DatabaseUnId& b) { return !(a == b); }

// A database or window. For the floor plan and the 3-D window the type alone
// names it; the others are named by databaseUnId.
struct API_DatabaseInfo {
    API_DatabaseTypeID typeID;
    short index;
    API_DatabaseUnId databaseUnId;
    API_DatabaseUnId masterLayoutUnId;          // 'NDAT' of a layout: its master
    GS::uchar_t name[API_UniLongNameLen];
    GS::uchar_t ref[API_UniLongNameLen];        // reference id
};
using API_WindowInfo = API_DatabaseInfo;
