#include "CTeamworkControl.h"

#include "APITeamwork.hpp"

CTeamworkControl::CTeamworkControl(API_Guid guid)
{
    if (!ACAPI_TeamworkControl_HasConnection() || !ACAPI_TeamworkControl_IsOnline()) {
        return;
    }
    m_guids.Push(guid);
    // Whether the element became the user's shows when it is written: the host refuses the change otherwise.
    ACAPI_TeamworkControl_ReserveElements(m_guids, nullptr, true);
}

CTeamworkControl::~CTeamworkControl()
{
    if (!m_guids.IsEmpty()) {
        ACAPI_TeamworkControl_ReleaseElements(m_guids, true);
    }
}
