#pragma once

#include "ACAPI.hpp"

// While it lives, the floor plan is the current database: the figures' objects and the sources of automatic areas
// lie there, and an output reads them while one of its worksheets is current. The database that was current comes
// back when it goes. Result() is the error of reading or changing the current database (the reads then go to the
// current one).
class CFloorPlanScope {
public:
    CFloorPlanScope()
    {
        m_err = ACAPI_Database(APIDb_GetCurrentDatabaseID, &m_before);
        if (m_err == NoError && m_before.typeID != APIWind_FloorPlanID) {
            API_DatabaseInfo plan = {};
            plan.typeID = APIWind_FloorPlanID;
            m_err = ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &plan);
            m_switched = m_err == NoError;
        }
    }
    ~CFloorPlanScope()
    {
        if (m_switched) ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &m_before);
    }
    CFloorPlanScope(const CFloorPlanScope&) = delete;
    CFloorPlanScope& operator=(const CFloorPlanScope&) = delete;

    int Result() const { return m_err; }

private:
    API_DatabaseInfo m_before = {};
    bool m_switched = false;
    int m_err = NoError;
};
