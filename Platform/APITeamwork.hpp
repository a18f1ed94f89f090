// Teamwork: connection state and reservation of elements.
#pragma once

#include "APIGuid.hpp"
#include "GSArray.hpp"
#include "GSHashTable.hpp"

// A teamwork project has a connection; reservations need it online.
bool ACAPI_TeamworkControl_HasConnection();
bool ACAPI_TeamworkControl_IsOnline();
// Reserves every element that is free or already the user's; an element held
// by another user is not reserved and appears in conflicts (GUID -> owner's
// team-member id) when a table is given. The result is NoError also when
// there are conflicts. The elements that became the user's are reported to
// the reservation handler (ACAPI_Notify_CatchElementReservationChange) once
// the request is done.
GSErrCode ACAPI_TeamworkControl_ReserveElements(const GS::Array<API_Guid>& objects,
                                                GS::HashTable<API_Guid, short>* conflicts = nullptr,
                                                bool enableDialogs = true);
// Releases the listed elements that the user holds; deleted ones are passed
// over, an unknown GUID gives APIERR_BADID. The released ones are reported to
// the reservation handler.
GSErrCode ACAPI_TeamworkControl_ReleaseElements(const GS::Array<API_Guid>& objects, bool enableDialogs = true);
