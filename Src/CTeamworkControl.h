#pragma once

#include "APIGuid.hpp"
#include "GSArray.hpp"

// The reservation of one element for the time of a scope, in a teamwork project that is online: made on the
// stack around a change of the element, it asks the host to reserve the element and releases it again when it
// goes. Outside teamwork, or offline, it reserves and releases nothing.
class CTeamworkControl {
public:
    explicit CTeamworkControl(API_Guid guid);
    ~CTeamworkControl();
    CTeamworkControl(const CTeamworkControl&) = delete;
    CTeamworkControl& operator=(const CTeamworkControl&) = delete;

private:
    // The reserved element, or none.
    GS::Array<API_Guid> m_guids;
};
