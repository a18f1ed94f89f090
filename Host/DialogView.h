// What a user sees of an open palette or dialog and the controls the scenario names in it, read from the
// headless DG with the calls any add-on could make: item kinds, texts, values, pop-up entries, list rows with
// their header, tree items and tab pages. Nothing here knows a particular palette: names come from the
// palette's names file (ControlNames), else from `#item` and the captions of buttons and check boxes.
#pragma once

#include "ControlNames.h"
#include "GSTypes.hpp"

#include <string>
#include <vector>

class DialogView {
public:
    // dialId: the open dialog; names: its names file (null when it has none); title: its scenario name.
    DialogView(short dialId, const DialogNames* names, std::string title, const ControlNames& registry);

    short DialogId() const { return dialId_; }
    const std::string& Title() const { return title_; }

    struct Control {
        enum class Kind { Item, Group, Page };
        Kind kind = Kind::Item;
        short dialId = 0;     // the dialog or tab page that holds the item
        short item = 0;       // Item: the item; Page: the tab control
        short page = 0;       // Page: its place from 1
        const RadioGroupNames* group = nullptr;
        short list = 0;       // a cell editor: the list it lies on (0 otherwise)
        std::string name;
    };
    // Finds a control by its name, `#item`, its caption, `LIST.HEADER` (a cell editor), a radio group or a tab
    // page's caption; false with the reason otherwise.
    bool Resolve(const std::string& name, Control* control, std::string* why) const;
    // The names a scenario may use here, for messages.
    std::vector<std::string> KnownNames() const;

    // The palette's or dialog's own items as `NAME: value` lines, lists and trees below their name.
    void Show(std::vector<std::string>* out) const;
    // One control: a list's rows, a tree's items, or the item's line.
    void ShowControl(const Control& control, std::vector<std::string>* out) const;

    // Rows of a list by key (`#n` is row n); false with the reason when a key matches no row or several.
    bool FindRows(const Control& list, const std::vector<std::string>& keys, std::vector<short>* rows,
                  std::string* why) const;
    // Tree items by name (the text before "[", `#n` the n-th item from the top).
    bool FindTreeItems(const Control& tree, const std::vector<std::string>& names, std::vector<Int32>* items,
                       std::string* why) const;
    // The tree view of the dialog when it has exactly one.
    bool OnlyTree(Control* tree) const;

private:
    struct Page {
        short tabItem = 0;
        short index = 0;
        short dialId = 0;
        std::string caption;
        const DialogNames* names = nullptr;
    };
    std::vector<Page> Pages() const;
    bool ResolveIn(short dialId, const DialogNames* names, const std::string& name, Control* control) const;
    static std::string ItemName(short dialId, const DialogNames* names, short item);
    // The dialog's highest item number now (0 for none): the item of `item last`.
    static short LastItemOf(short dialId);
    void ShowItems(short dialId, const DialogNames* names, int indent, std::vector<std::string>* out) const;
    void ShowList(short dialId, short item, int indent, std::vector<std::string>* out) const;
    void ShowTree(short dialId, short item, int indent, std::vector<std::string>* out) const;
    std::string RowKey(short dialId, const DialogNames* names, short list, short row, std::string* why) const;
    const DialogNames* NamesOf(short dialId) const;

    short dialId_;
    const DialogNames* names_;
    std::string title_;
    const ControlNames& registry_;
};
