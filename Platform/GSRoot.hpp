// The host's base library in one include: types, memory, characters, texts,
// containers, GUIDs and debug output.
#pragma once

#include "APIGuid.hpp"
#include "GSArray.hpp"
#include "GSCharacters.hpp"
#include "GSDebug.hpp"
#include "GSGuid.hpp"
#include "GSHashSet.hpp"
#include "GSHashTable.hpp"
#include "GSMemory.hpp"
#include "GSTypes.hpp"
#include "UniString.hpp"
