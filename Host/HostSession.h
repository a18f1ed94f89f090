// One run of the stand-in host with an add-on loaded: the run's own folders (the add-on's folder, the user's
// settings root and the temporary folder, all under the output folder), the add-on's resources, and its
// entry functions called as the host calls them.
#pragma once

#include "AddOnEntry.h"

#include <filesystem>
#include <string>

struct RunFolders {
    std::filesystem::path out;
    std::filesystem::path addOn;  // the add-on's own folder (its bundle lies there)
    std::filesystem::path user;   // the per-user settings root
    std::filesystem::path temp;

    // The folders of a run under the output folder.
    static RunFolders Under(const std::filesystem::path& out);
};

class HostSession {
public:
    HostSession(RunFolders folders, AddOnEntryPoints addOn);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // A fresh host with the run's folders, the add-on's resources read, and CheckEnvironment, RegisterInterface
    // and Initialize called; false with the reason when any of it fails.
    bool Load(std::string* error);
    // The user quits: the project closes (the add-on gets its close event) and FreeData runs.
    void Unload();

    const RunFolders& Folders() const { return folders_; }
    const std::string& AddOnName() const { return name_; }

private:
    RunFolders folders_;
    AddOnEntryPoints addOn_;
    std::string name_;
    bool loaded_ = false;
};
