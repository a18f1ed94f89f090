#pragma once

#include "UniString.hpp"

// The file dialog of an import (open one file) or an export (save a file) of one kind of file.
struct CFileBrowseKind {
    const char16_t* openName;   // the file-type manager's name when opening
    const char16_t* saveName;   // and when saving
    const char* extension;      // of the file type, without the point
    const char16_t* filterText; // shown for the filter
};

// Shows the file dialog in the folder of the path, with the path preselected. True when the user chose a file,
// whose full path is then written into the path; false (the path unchanged) when the user cancelled.
bool DoBrowseFile(const CFileBrowseKind& kind, bool open, GS::UniString& path);
