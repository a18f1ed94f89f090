// The scenario names of the add-on's palettes, dialogs and tab pages and of their controls: one file per
// palette, dialog or page in Host/Names/ (`*.names`, format in docs/scenarios.md):
//
//   palette 32400 メイン          (or `dialog RESID NAME`, `page RESID NAME`)
//   item 1 階設定
//   group 表示 9 自動分割区画リスト 10 面積リスト 11 詳細リスト
//   rows 25 {記号番号}
//
// A palette or dialog without a file is still reached by its resource id, and its controls by `#item`.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct RadioGroupNames {
    std::string name;
    std::vector<std::pair<std::string, short>> members;  // member name, item
};

struct DialogNames {
    enum class Kind { Palette, Dialog, Page };
    // The item number of `item last NAME` and `rows last KEY`: the item numbered highest when the dialog shows,
    // which is the one a dialog appends last at run time.
    static constexpr short LastItem = -1;
    Kind kind = Kind::Dialog;
    short resId = 0;
    std::string name;
    std::string source;  // file, for messages
    std::vector<std::pair<std::string, short>> items;  // name, item (or LastItem); in file order
    std::vector<RadioGroupNames> groups;
    std::map<short, std::string> rowKeys;  // list item -> key template ({HEADER} or {#column} for cells)

    // The item of a name (LastItem for the last item), 0 when none.
    short Item(const std::string& itemName) const;
    // The name of an item, empty when it has none; lastItem: the dialog's highest item number now.
    std::string NameOf(short item, short lastItem = 0) const;
    const RadioGroupNames* Group(const std::string& groupName) const;
    const RadioGroupNames* GroupOf(short item) const;
};

class ControlNames {
public:
    // Reads every "*.names" file of the folder in name order; false with "FILE:LINE: reason" at the first fault.
    bool LoadFolder(const std::filesystem::path& folder, std::string* error);
    bool LoadText(const std::string& text, const std::string& source, std::string* error);

    const DialogNames* ByResource(short resId) const;
    // A palette (or dialog, or page) by its name or its resource id written as digits; null when none.
    const DialogNames* Find(DialogNames::Kind kind, const std::string& nameOrId) const;
    // The names of the kind, sorted by resource id.
    std::vector<std::string> Names(DialogNames::Kind kind) const;

private:
    std::map<short, DialogNames> byResource_;
};
