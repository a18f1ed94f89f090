// The host's add-on interface in one include: records, error codes, element
// types, request codes and every ACAPI_ call of the stand-in host.
#pragma once

#include "API3D.hpp"
#include "APIAttributes.hpp"
#include "APIBasicTypes.hpp"
#include "APIDatabase.hpp"
#include "APIElemTypes.hpp"
#include "APIElements.hpp"
#include "APIEnvironment.hpp"
#include "APIErrors.hpp"
#include "APIInput.hpp"
#include "APIInterface.hpp"
#include "APILibParts.hpp"
#include "APINotify.hpp"
#include "APIRequestCodes.hpp"
#include "APIRequests.hpp"
#include "APITeamwork.hpp"
