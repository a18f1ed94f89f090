// Dialog resources of the DG stand-in: the layouts of the add-on's dialogs,
// palettes and tab pages, read from text files "*.dialogs" (format in
// /work/shared/design/platform.md, "Dialog resources"):
//
//   # comment
//   dialog 32506 modal 300 120 grow=3 min=300,120 title="名前"
//   item 1 button 200 90 80 22 "OK"
//   item 5 edit 10 10 280 20 ""
//   end
//   icon 2701 "フロア未確保"
//
// An icon line, outside the dialogs, names an icon resource of the add-on that icon items can show
// (DGSetItemIcon); an id is given once.
//
// Resources read from a folder stay over PlatformReset; resources a test adds
// with LoadText are dropped by the reset.
#pragma once

#include "GSTypes.hpp"
#include "UniString.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace DGResources {

enum class DialogKind { Modal, Palette, Page };

struct ItemResource {
    short number = 0;
    short kind = 0;  // DGItemKind
    short left = 0;
    short top = 0;
    short width = 0;
    short height = 0;
    GS::UniString text;
    double value = 0.0;
    bool hasMin = false;
    bool hasMax = false;
    double minValue = 0.0;
    double maxValue = 0.0;
    bool disabled = false;
    bool hidden = false;
    short font = 0;
    short group = 0;
    short iconId = 0;
    short rowHeight = 18;
    short headerHeight = 0;
    bool multiSelect = false;
    std::vector<short> pages;  // tab control: page resource ids
};

struct DialogResource {
    short resId = 0;
    DialogKind kind = DialogKind::Modal;
    short width = 0;
    short height = 0;
    short growType = 0;
    short minWidth = 0;
    short minHeight = 0;
    GS::UniString title;
    std::vector<ItemResource> items;  // in the order of the file
    std::string source;               // file or source name, for messages
};

// Parses the text; on success adds its dialogs (kept until the next reset when
// kept is false). A malformed text adds nothing and gives the reason, with its
// line number, in *error.
bool LoadText(const std::string& text, const std::string& source, bool kept, std::string* error);
// Reads every "*.dialogs" file of the folder (in name order) once; files read
// before are skipped. false when a file cannot be read or parsed.
bool LoadFolder(const std::filesystem::path& folder, std::string* error);

const DialogResource* Find(short resId);
// The name of an icon resource; none when no icon line gives the id.
std::optional<GS::UniString> IconName(short iconId);

// Drops the resources added with kept == false (part of the DG reset).
void DropTestResources();

}  // namespace DGResources
