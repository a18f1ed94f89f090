// The host's file access in one include: names, locations, folders, files,
// special locations and the add-on's own location.
#pragma once

#include "IOErrors.hpp"
#include "IOFile.hpp"
#include "IOFileSystem.hpp"
#include "IOFolder.hpp"
#include "IOLocation.hpp"
#include "IOName.hpp"
#include "OwnLocation.hpp"
