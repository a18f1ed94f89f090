// Test interface of the stand-in host model in one include. PlatformReset()
// (PlatformState.hpp) brings the whole stand-in back to its start state.
#pragma once

#include "ACAPI.hpp"
#include "HostAttributes.hpp"
#include "HostBodies.hpp"
#include "HostDatabases.hpp"
#include "HostElements.hpp"
#include "HostEvents.hpp"
#include "HostFaults.hpp"
#include "HostInput.hpp"
#include "HostLibrary.hpp"
#include "HostMenus.hpp"
#include "HostProject.hpp"
#include "HostRequests.hpp"
#include "HostResources.hpp"
#include "HostUndo.hpp"
