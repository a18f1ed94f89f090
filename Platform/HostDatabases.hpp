// Databases and windows of the stand-in host, for tests and the command-line
// host. A reset project has the floor plan, current and in front; the 3-D
// window shows the floor plan's elements. Worksheets, layouts and master
// layouts are made with 'NDAT' or Add.
#pragma once

#include "APIDatabase.hpp"
#include "APIElemTypes.hpp"
#include "UniString.hpp"

#include <vector>

namespace HostDatabases {

API_DatabaseInfo FloorPlan();
API_DatabaseInfo Add(API_DatabaseTypeID type, const GS::UniString& name, const GS::UniString& ref = GS::UniString());
std::vector<API_DatabaseInfo> OfType(API_DatabaseTypeID type);

// The current database as 'GDAT' answers, and the window in front.
API_DatabaseInfo Current();
API_WindowInfo FrontWindow();
// Makes a database current, as 'CDAT' does; false when it does not exist.
bool SetCurrent(const API_DatabaseInfo& info);
// Brings the 3-D window to the front and makes it current.
void Show3DWindow();

// 'CHWD' requests in order, and how many 'SS3D' requests came.
const std::vector<API_WindowInfo>& WindowCommands();
int Show3DCount();

void SetDrawingScale(const API_DatabaseUnId& id, double scale);
// Live elements of any database, in creation order.
std::vector<API_Guid> Elements(const API_DatabaseUnId& id, API_ElemTypeID type = API_ZombieElemID);

}  // namespace HostDatabases
