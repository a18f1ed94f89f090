// A small demonstration add-on for the host's tests, loaded through the same entry points as the real one:
// its menu (31990) opens the room palette of the gscommon demonstration (list with a cell editor, an add
// dialog that alerts on an empty name), draws triangles by point input in an undoable command, writes a CSV
// through a file dialog, asks before deleting every room, opens a palette with a tree and a list that take
// drops, and runs a settings dialog with two tab pages; its seventh item misuses the dialog manager (a dialog
// that is not open), as a faulty add-on would, and its eighth is disabled. The rooms are kept in module data "DEMO" when the
// project is saved; project events close its palettes.
#pragma once

#include "AddOnEntry.h"

#include <filesystem>

AddOnEntryPoints FakeAddOn();
// tests/host: its resources/ and names/ folders.
std::filesystem::path FakeAddOnFolder();
