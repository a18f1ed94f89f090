// The entry points of an add-on as the host reaches them. The host loads its resources (string lists, dialog
// layouts and built-in library parts from the resource folders), then calls CheckEnvironment,
// RegisterInterface and Initialize in this order, and FreeData when the run ends; everything else the add-on
// installs itself (its menu handler and project-event handler through Initialize, the element, selection and
// reservation handlers when its palette opens).
#pragma once

#include "APIEnvironment.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct AddOnEntryPoints {
    std::vector<std::filesystem::path> resourceFolders;  // *.strings, *.dialogs, *.libparts
    std::function<int(API_EnvirParams*)> checkEnvironment;
    std::function<GSErrCode()> registerInterface;
    std::function<GSErrCode()> initialize;
    std::function<GSErrCode()> freeData;
    // Brings the add-on's own static state back to how the bundle is after loading (null: nothing to do); the
    // host calls it before CheckEnvironment, so that several runs in one process start alike.
    std::function<void()> atLoad;
};
