// DG file dialogs. Headless: Invoke() takes the next answer a test queued
// with DGTest::ExpectFileDialog / ExpectFileDialogCancel and records the dialog
// (DGTest::FileDialogs); a dialog without a queued answer is a fault and
// counts as cancelled.
#pragma once

#include "FileTypeManager.hpp"
#include "IOLocation.hpp"
#include "UniString.hpp"

#include <optional>
#include <vector>

namespace DG {

class FileDialog {
public:
    enum Type {
        OpenFile = 0,         // open one file
        OpenMultiFile = 1,    // open several files
        OpenFolder = 2,       // choose one folder
        OpenMultiFolder = 3,  // choose several folders
        Save = 4,             // save a file
    };

    explicit FileDialog(Type type);

    Type GetType() const { return type_; }
    void SetTitle(const GS::UniString& title) { title_ = title; }
    // Adds a filter of a registered file type; returns its index from 0, or
    // GS::MaxUIndex (a fault) for an unknown type.
    GS::UIndex AddFilter(FTM::TypeID type, Int32 extensionOption = 0);
    void SetFilterText(GS::UIndex filter, const GS::UniString& text);
    GS::USize GetFilterCount() const { return static_cast<GS::USize>(filters_.size()); }
    bool SetFolder(const IO::Location& folder);
    // Preselects a file; false for an empty location.
    bool SelectFile(const IO::Location& file);
    // true when the user chose a file, false when cancelled.
    bool Invoke();
    GS::USize GetSelectionCount() const { return static_cast<GS::USize>(selection_.size()); }
    // The chosen file; an empty location (and a fault) for a bad index.
    const IO::Location& GetSelectedFile(GS::UIndex index) const;

private:
    struct Filter {
        FTM::TypeID type = FTM::UnknownType;
        Int32 extensionOption = 0;
        GS::UniString text;
    };

    Type type_;
    GS::UniString title_;
    std::vector<Filter> filters_;
    std::optional<IO::Location> folder_;
    std::optional<IO::Location> preselected_;
    std::vector<IO::Location> selection_;
};

}  // namespace DG
