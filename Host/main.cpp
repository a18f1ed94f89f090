// sumetra-host: plays a scenario of what a user does with the add-on loaded into the stand-in host (see
// HostCommand.h and docs/scenarios.md).
#include "HostCommand.h"
#include "SumetraAddOn.h"

int main(int argc, char** argv) { return HostMain(argc, argv, SumetraAddOn()); }
