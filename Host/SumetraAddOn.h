// The add-on as sumetra-host loads it: its resources in Src/Resources and its entry functions.
#pragma once

#include "AddOnEntry.h"

AddOnEntryPoints SumetraAddOn();
