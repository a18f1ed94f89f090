// The worksheet output: the area-drawing worksheets of every floor, then the building-area tables.
#include "CDlgProgress.h"
#include "CSumetraParam.h"
#include "CWorksheetFloor.h"
#include "CWorksheetTotal.h"

int CSumetraParam::Output()
{
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), true);
    progress.SetPhase(static_cast<int>(m_mainTree.m_children.size() * m_floors.size()), GS::UniString());
    const int remembered = m_currentTree;
    int result = NoError;
    for (CFloorParam& floor : m_floors) {
        result = CWorksheetFloor(this).DoCreate(progress, &floor);
        if (result != NoError) break;
    }
    m_currentTree = remembered;
    progress.Close();
    // A building-area table that could not be written (a sheet another team member holds, a host error) is
    // reported like a failing floor, so that the user does not take the old table for the new one.
    if (result == NoError && (!ACAPI_TeamworkControl_HasConnection() || m_tableInTeamwork)) {
        result = CWorksheetTotal(this).DoCreate();
    }
    return result;
}
