/*
 * Turns an open dialog into transcript lines and turns the names a scenario writes into a dialog
 * id and item number. Both directions go through the same names data and the same `#n` fallback.
 * Resolve fills a Control, which ShowControl, FindRows and FindTreeItems then take as their
 * starting point. Items, pages, rows and tree nodes are read from DG again on each call and none
 * are kept, so a result describes the dialog only at that moment.
 */
#include "DialogView.h"

#include "DG.h"
#include "DGTest.hpp"
#include "HostText.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace {

std::string Indent(int indent) { return std::string(static_cast<std::size_t>(indent), ' '); }

// A text after the item's head; a text of several lines goes on with each further line on a line of its own,
// indented under the head, so that every transcript line is one line.
void AppendText(const std::string& head, int indent, const std::string& text, std::vector<std::string>* out)
{
    // `\r\n`, a lone `\r` and a lone `\n` each end one line. With head `#4:` and indent 0,
    // "a\r\nb" gives `#4: a` and then `  b`. An empty text still gives one line, the head and a
    // space.
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        out->push_back(first ? head + " " + line : Indent(indent + 2) + line);
        first = false;
        if (end == std::string::npos) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// `#n` as n; 0 when the word is not of that form.
int NumberRef(const std::string& word)
{
    // The whole word has to be consumed: `#12` gives 12, while `#`, `#0`, `#-3`, `#12a` and a
    // number too large for int all give 0. Callers can therefore use 0 as "not a number
    // reference".
    if (word.size() < 2 || word[0] != '#') return 0;
    int n = 0;
    const auto [end, ec] = std::from_chars(word.data() + 1, word.data() + word.size(), n);
    return ec == std::errc() && end == word.data() + word.size() && n > 0 ? n : 0;
}

bool Exists(short dialId, short item)
{
    const std::vector<short> items = DGTest::ItemNumbers(dialId);
    return std::find(items.begin(), items.end(), item) != items.end();
}

std::string Trim(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::string();
    const std::size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// A tree item's name: its text before "[".
std::string TreeName(const std::string& text) { return Trim(text.substr(0, text.find('['))); }

// The tree's items from the top, each with its depth.
void WalkTree(short dialId, short item, Int32 parent, int depth, const std::function<void(Int32, int)>& visit)
{
    // Visits a node before its children and its children before its next sibling, which is the
    // order from top to bottom that `#n` counts in. It does not ask whether a branch is expanded.
    for (Int32 node = DGTreeViewGetItem(dialId, item, parent, DG_TVG_CHILD); node != DG_TVI_NONE;
         node = DGTreeViewGetItem(dialId, item, node, DG_TVG_NEXT)) {
        visit(node, depth);
        WalkTree(dialId, item, node, depth + 1, visit);
    }
}

// The list's columns a user sees (tab fields of non-zero width), from 1.
std::vector<short> ShownColumns(short dialId, short item)
{
    // Holds the original field numbers, not positions among the shown ones: with field 2 of 3 at
    // zero width the result is 1, 3. The numbers can thus go straight back into the DG list calls.
    std::vector<short> columns;
    const short count = DGListGetTabFieldCount(dialId, item);
    for (short tab = 1; tab <= count; ++tab) {
        if (DGListGetTabFieldEndPosition(dialId, item, tab) > DGListGetTabFieldBegPosition(dialId, item, tab)) {
            columns.push_back(tab);
        }
    }
    return columns;
}

std::string Row(const std::vector<std::string>& cells)
{
    std::string row = "|";
    for (const std::string& cell : cells) row += " " + cell + " |";
    return row;
}

// The kinds whose text is a fixed caption and may serve as a name. The text of an edit field is
// its value, so it is not accepted here.
bool Clickable(short kind)
{
    return kind == DG_ITM_BUTTON || kind == DG_ITM_CHECKBOX || kind == DG_ITM_RADIOBUTTON || kind == DG_ITM_ICON ||
           kind == DG_ITM_PUSHCHECK;
}

}  // namespace

// The names and the registry are kept by pointer and reference, so both must outlive this view.
DialogView::DialogView(short dialId, const DialogNames* names, std::string title, const ControlNames& registry)
    : dialId_(dialId), names_(names), title_(std::move(title)), registry_(registry)
{
}

// The view's own dialog uses the names handed to the constructor, which may be null. Any other id,
// such as a tab page's, is looked up through its resource id, because names files are keyed by
// resource and not by the id of the open dialog.
const DialogNames* DialogView::NamesOf(short dialId) const
{
    return dialId == dialId_ ? names_ : registry_.ByResource(DGTest::ResourceOf(dialId));
}

// Covers the tab controls that lie directly on this dialog, with shown and hidden pages alike.
// Each page is a dialog with its own id and item numbers, so an item number means nothing without
// the page's dialId.
std::vector<DialogView::Page> DialogView::Pages() const
{
    std::vector<Page> pages;
    for (short item : DGTest::ItemNumbers(dialId_)) {
        if (DGGetItemKind(dialId_, item) != DG_ITM_TABCONTROL) continue;
        const short count = DGTabControlGetTabCount(dialId_, item);
        for (short index = 1; index <= count; ++index) {
            Page page;
            page.tabItem = item;
            page.index = index;
            page.dialId = DGTabControlGetTabPageId(dialId_, item, index);
            page.names = registry_.ByResource(DGTest::ResourceOf(page.dialId));
            // The name from the names file wins over the page's title, and Resolve compares
            // against this caption, so a page that has a names file is not found by its title.
            page.caption = page.names != nullptr ? page.names->name : Utf8(DGGetDialogTitle(page.dialId));
            pages.push_back(page);
        }
    }
    return pages;
}

// Takes the last entry as the highest, which relies on ItemNumbers returning the numbers in
// ascending order.
short DialogView::LastItemOf(short dialId)
{
    const std::vector<short> items = DGTest::ItemNumbers(dialId);
    return items.empty() ? short(0) : items.back();
}

std::string DialogView::ItemName(short dialId, const DialogNames* names, short item)
{
    const std::string name = names != nullptr ? names->NameOf(item, LastItemOf(dialId)) : std::string();
    return name.empty() ? std::string("#").append(std::to_string(item)) : name;
}

// Tries the named items, then the radio groups, then the captions. On failure the control may
// already be partly filled, so callers must not use it unless the result is true.
bool DialogView::ResolveIn(short dialId, const DialogNames* names, const std::string& name, Control* control) const
{
    control->dialId = dialId;
    control->name = name;
    if (names != nullptr) {
        // Item gives 0 for an unknown name, while LastItem is -1 and so also enters this branch. A
        // name that is known but whose item is absent now fails here and does not go on to the
        // captions.
        if (const short item = names->Item(name)) {
            control->item = item == DialogNames::LastItem ? LastItemOf(dialId) : item;
            return Exists(dialId, control->item);
        }
        if (const RadioGroupNames* group = names->Group(name)) {
            control->kind = Control::Kind::Group;
            control->group = group;
            return true;
        }
    }
    // Buttons and check boxes by their captions, when exactly one has it.
    short found = 0;
    for (short item : DGTest::ItemNumbers(dialId)) {
        if (Clickable(DGGetItemKind(dialId, item)) && Utf8(DGGetItemText(dialId, item)) == name) {
            // A second control with the same caption makes the name ambiguous, so neither is
            // chosen.
            if (found != 0) return false;
            found = item;
        }
    }
    control->item = found;
    return found != 0;
}

// The first match wins, in this order: `#n`, the dialog's own items and groups, page captions,
// items of the pages now showing, cell editors. A name on the dialog therefore hides the same name
// on a page.
bool DialogView::Resolve(const std::string& name, Control* control, std::string* why) const
{
    *control = Control();
    // A word of the form `#n` refers to the dialog itself and is decided here, without going on to
    // tab pages or captions.
    if (const int number = NumberRef(name)) {
        control->dialId = dialId_;
        control->item = static_cast<short>(number);
        control->name = name;
        // The bound is tested on the int because the item has already been narrowed to short:
        // `#65537` would otherwise pass as item 1.
        if (number <= 32767 && Exists(dialId_, control->item)) return true;
        *why = title_ + " has no item " + name;
        return false;
    }
    if (ResolveIn(dialId_, names_, name, control)) return true;
    const std::vector<Page> pages = Pages();
    for (const Page& page : pages) {
        // A page is found by its caption even when another page is showing, so a scenario can name
        // the page it wants to switch to.
        if (page.caption == name) {
            *control = Control();
            control->kind = Control::Kind::Page;
            control->dialId = dialId_;
            control->item = page.tabItem;
            control->page = page.index;
            control->name = name;
            return true;
        }
    }
    for (const Page& page : pages) {
        // The value of a tab control is the index of its showing page. Items on the other pages
        // are left out, as the user cannot see them.
        if (DGGetItemValLong(dialId_, page.tabItem) == page.index && ResolveIn(page.dialId, page.names, name, control)) {
            return true;
        }
    }
    // A cell editor: LIST.HEADER, the item laid on the column of that header.
    const std::size_t dot = name.find('.');
    // The split is at the first dot, so `LIST.A.B` means the header `A.B` of `LIST`. The part
    // before it has no dot, which keeps the recursion below to one level.
    if (dot != std::string::npos && dot > 0) {
        Control list;
        std::string ignored;
        // The list may itself be given as `#n` or lie on a showing page. The inner reason is
        // dropped because the message at the end names the full text the scenario wrote.
        if (Resolve(name.substr(0, dot), &list, &ignored) && list.kind == Control::Kind::Item &&
            DGGetItemKind(list.dialId, list.item) == DG_ITM_LISTBOX) {
            const std::string header = name.substr(dot + 1);
            const short headers = DGListGetHeaderItemCount(list.dialId, list.item);
            for (short h = 1; h <= headers; ++h) {
                if (Utf8(DGListGetHeaderItemText(list.dialId, list.item, h)) != header) continue;
                const short editor = DGListGetDialItemOnTabField(list.dialId, list.item, h);
                // The result is true with item 0 and a non-zero list. Callers must check the item
                // before using it: this pair means that the column exists but no row is selected
                // for an editor to lie on.
                if (editor == 0 && DGListGetSelCount(list.dialId, list.item) == 0) {
                    // Cell editors are laid over a selected row: none now.
                    *control = Control();
                    control->dialId = list.dialId;
                    control->list = list.item;
                    control->name = name;
                    return true;
                }
                if (editor == 0) {
                    *why = "the column " + header + " of " + name.substr(0, dot) + " has no cell editor";
                    return false;
                }
                *control = Control();
                // The editor's own item number goes together with its list. ShowControl uses the
                // list to tell a cell editor from an ordinary user control.
                control->dialId = list.dialId;
                control->item = editor;
                control->list = list.item;
                control->name = name;
                return true;
            }
        }
    }
    *why = "unknown control " + name + " in " + title_ + "; expected one of: " + Joined(KnownNames());
    return false;
}

// Follows the lookup in Resolve: the dialog's names and captions, all page captions, then the
// contents of the showing pages only.
std::vector<std::string> DialogView::KnownNames() const
{
    std::vector<std::string> known;
    const auto add = [&](short dialId, const DialogNames* names) {
        if (names != nullptr) {
            for (const auto& [name, item] : names->items) {
                if (Exists(dialId, item)) known.push_back(name);
            }
            for (const RadioGroupNames& group : names->groups) known.push_back(group.name);
        }
        for (short item : DGTest::ItemNumbers(dialId)) {
            if (!Clickable(DGGetItemKind(dialId, item))) continue;
            const std::string caption = Utf8(DGGetItemText(dialId, item));
            // Skips a caption that is already in the list, for example when the names file uses
            // the caption as the item's name.
            if (!caption.empty() && std::find(known.begin(), known.end(), caption) == known.end()) known.push_back(caption);
        }
    };
    add(dialId_, names_);
    for (const Page& page : Pages()) {
        known.push_back(page.caption);
        if (DGGetItemValLong(dialId_, page.tabItem) == page.index) add(page.dialId, page.names);
    }
    return known;
}

void DialogView::Show(std::vector<std::string>* out) const { ShowItems(dialId_, names_, 0, out); }

void DialogView::ShowItems(short dialId, const DialogNames* names, int indent, std::vector<std::string>* out) const
{
    // A radio group gives one line, at the place of its first visible button. The groups already
    // written are remembered so that its other buttons add nothing.
    std::vector<const RadioGroupNames*> shownGroups;
    for (short item : DGTest::ItemNumbers(dialId)) {
        if (!DGIsItemVisible(dialId, item)) continue;
        const short kind = DGGetItemKind(dialId, item);
        const std::string name = ItemName(dialId, names, item);
        const std::string head = Indent(indent) + name + ":";
        switch (kind) {
        case DG_ITM_STATICTEXT:
        case DG_ITM_TEXTEDIT: AppendText(head, indent, Utf8(DGGetItemText(dialId, item)), out); break;
        case DG_ITM_INTEDIT: out->push_back(head + " " + std::to_string(DGGetItemValLong(dialId, item))); break;
        case DG_ITM_REALEDIT: out->push_back(head + " " + NumberText(DGGetItemValDouble(dialId, item))); break;
        case DG_ITM_POPUP: {
            // Entries count from 1, so a selection of 0 means none and is shown as `[]`.
            const short selected = DGPopUpGetSelected(dialId, item);
            const std::string entry = selected > 0 ? Utf8(DGPopUpGetItemText(dialId, item, selected)) : std::string();
            out->push_back(head + " [" + entry + "]");
            break;
        }
        case DG_ITM_CHECKBOX: out->push_back(head + (DGGetItemValLong(dialId, item) != 0 ? " on" : " off")); break;
        case DG_ITM_RADIOBUTTON: {
            const RadioGroupNames* group = names != nullptr ? names->GroupOf(item) : nullptr;
            if (group == nullptr) {
                out->push_back(head + (DGGetItemValLong(dialId, item) != 0 ? " on" : " off"));
                break;
            }
            if (std::find(shownGroups.begin(), shownGroups.end(), group) != shownGroups.end()) break;
            shownGroups.push_back(group);
            // Stays `-` when no button of the group is on. All members are read, including hidden
            // ones, so a choice made on a hidden button still appears.
            std::string value = "-";
            for (const auto& [member, number] : group->members) {
                if (DGGetItemValLong(dialId, number) != 0) value = member;
            }
            out->push_back(Indent(indent) + group->name + ": " + value);
            break;
        }
        case DG_ITM_LISTBOX:
            out->push_back(head);
            ShowList(dialId, item, indent + 2, out);
            break;
        case DG_ITM_TREEVIEW:
            out->push_back(head);
            ShowTree(dialId, item, indent + 2, out);
            break;
        case DG_ITM_TABCONTROL: {
            const short shown = static_cast<short>(DGGetItemValLong(dialId, item));
            for (const Page& page : Pages()) {
                if (page.tabItem != item || page.index != shown) continue;
                out->push_back(head + " [" + page.caption + "]");
                // The page's items are written with the page's own id and names, two spaces
                // deeper. That indent is also what keeps them apart from the dialog's own lines in
                // ShowControl.
                ShowItems(page.dialId, page.names, indent + 2, out);
            }
            break;
        }
        default: break;  // buttons, push checks, icons, user controls and splitters show no value
        }
    }
}

// The header and the rows use the same column list, so their cells line up. A list without header
// items gives rows only.
void DialogView::ShowList(short dialId, short item, int indent, std::vector<std::string>* out) const
{
    const std::vector<short> columns = ShownColumns(dialId, item);
    const short headers = DGListGetHeaderItemCount(dialId, item);
    if (headers > 0) {
        std::vector<std::string> cells;
        // A shown column may lie beyond the last header item and then gets an empty cell. Columns
        // 1, 3 and 4 with three headers A, B, C give `| A | C |  |`.
        for (short tab : columns) cells.push_back(tab <= headers ? Utf8(DGListGetHeaderItemText(dialId, item, tab)) : "");
        out->push_back(Indent(indent) + Row(cells));
    }
    const short rows = DGListGetItemCount(dialId, item);
    for (short row = 1; row <= rows; ++row) {
        std::vector<std::string> cells;
        for (short tab : columns) cells.push_back(Utf8(DGListGetTabItemText(dialId, item, row, tab)));
        out->push_back(Indent(indent) + Row(cells));
    }
}

// Writes the full text of each node, including the part from "[" on that FindTreeItems leaves out
// when it matches names.
void DialogView::ShowTree(short dialId, short item, int indent, std::vector<std::string>* out) const
{
    WalkTree(dialId, item, DG_TVI_ROOT, 0, [&](Int32 node, int depth) {
        out->push_back(Indent(indent + 2 * depth) + Utf8(DGTreeViewGetItemText(dialId, item, node)));
    });
}

void DialogView::ShowControl(const Control& control, std::vector<std::string>* out) const
{
    if (control.kind == Control::Kind::Item) {
        const short kind = DGGetItemKind(control.dialId, control.item);
        if (kind == DG_ITM_LISTBOX) return ShowList(control.dialId, control.item, 0, out);
        if (kind == DG_ITM_TREEVIEW) return ShowTree(control.dialId, control.item, 0, out);
        // A user control named on its own shows its value (a pen control: the pen's index) while the user sees it:
        // shown, or laid as a cell editor on its list.
        if (kind == DG_ITM_USERCONTROL) {
            // An editor on a list skips the visibility test, since being laid over the list is
            // what makes it count as seen.
            if (control.list == 0 && !DGIsItemVisible(control.dialId, control.item)) return;
            const std::string name =
                control.list != 0 ? control.name : ItemName(control.dialId, NamesOf(control.dialId), control.item);
            out->push_back(name + ": " + std::to_string(DGGetItemValLong(control.dialId, control.item)));
            return;
        }
    }
    // Any other control: its own line, as the palette shows it.
    std::vector<std::string> all;
    // The dialog is rendered in full and then filtered, so a single control reads exactly as it
    // does in Show, and a hidden one gives no line.
    const DialogNames* names = NamesOf(control.dialId);
    ShowItems(control.dialId, names, 0, &all);
    const std::string prefix = (control.kind == Control::Kind::Group ? control.group->name
                                                                      : ItemName(control.dialId, names, control.item)) + ":";
    // The prefix ends in a colon, so `A` does not match `AB:`. Lines of a tab page's items are
    // indented and so do not match; a Page control gives just the line of its tab control with the
    // page now showing.
    for (const std::string& line : all) {
        if (line.compare(0, prefix.size(), prefix) == 0) out->push_back(line);
    }
}

// Fills the list's key template from one row. With the template `{Mark}-{#3}`, a row with C1 under
// Mark and 200 in column 3 has the key `C1-200`. Without a template the key is the text of the
// first shown column.
std::string DialogView::RowKey(short dialId, const DialogNames* names, short list, short row, std::string* why) const
{
    std::string pattern;
    if (names != nullptr) {
        auto found = names->rowKeys.find(list);
        // A template stored under the list's real number comes first; the one for the last item is
        // used only when this list is the highest item now.
        if (found == names->rowKeys.end() && list == LastItemOf(dialId)) found = names->rowKeys.find(DialogNames::LastItem);
        if (found != names->rowKeys.end()) pattern = found->second;
    }
    if (pattern.empty()) {
        const std::vector<short> columns = ShownColumns(dialId, list);
        return columns.empty() ? std::string() : Utf8(DGListGetTabItemText(dialId, list, row, columns.front()));
    }
    std::string key;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t open = pattern.find('{', i);
        const std::size_t close = open == std::string::npos ? std::string::npos : pattern.find('}', open);
        // An opening brace that is never closed is kept as plain text, together with the rest of
        // the template.
        if (close == std::string::npos) {
            key += pattern.substr(i);
            break;
        }
        key += pattern.substr(i, open - i);
        const std::string column = pattern.substr(open + 1, close - open - 1);
        // `{#n}` picks the column by number and skips the header search, so it also works for a
        // column without a header text.
        short tab = static_cast<short>(NumberRef(column));
        const short headers = DGListGetHeaderItemCount(dialId, list);
        for (short h = 1; tab == 0 && h <= headers; ++h) {
            if (Utf8(DGListGetHeaderItemText(dialId, list, h)) == column) tab = h;
        }
        // The reason is what signals failure here, because an empty key is a valid result for a
        // row with empty cells.
        if (tab == 0) {
            *why = "the row key names the column " + column + ", which the list's header does not have";
            return std::string();
        }
        key += Utf8(DGListGetTabItemText(dialId, list, row, tab));
        i = close + 1;
    }
    return key;
}

// The result has one row for each key, in the order of the keys, and repeats are kept. The reason
// must be empty on entry, since any text in it after a RowKey call is taken as a failure. After a
// false return the rows may be half filled.
bool DialogView::FindRows(const Control& list, const std::vector<std::string>& keys, std::vector<short>* rows,
                          std::string* why) const
{
    rows->clear();
    const short count = DGListGetItemCount(list.dialId, list.item);
    std::vector<std::string> rowKeys;
    for (short row = 1; row <= count; ++row) {
        rowKeys.push_back(RowKey(list.dialId, NamesOf(list.dialId), list.item, row, why));
        if (!why->empty()) return false;
    }
    // Only the keys asked for have to be unique. With row keys A, B, A, asking for B gives row 2,
    // while asking for A fails and names rows 1 and 3.
    for (const std::string& key : keys) {
        const int number = NumberRef(key);
        if (number > 0) {
            if (number > count) {
                *why = list.name + " has no row " + key + " (it has " + std::to_string(count) + ")";
                return false;
            }
            rows->push_back(static_cast<short>(number));
            continue;
        }
        short found = 0;
        for (short row = 1; row <= count; ++row) {
            if (rowKeys[static_cast<std::size_t>(row - 1)] != key) continue;
            if (found != 0) {
                *why = "the row key " + key + " of " + list.name + " is ambiguous (rows " + std::to_string(found) + " and " +
                       std::to_string(row) + "); expected #n";
                return false;
            }
            found = row;
        }
        if (found == 0) {
            *why = "no row " + key + " in " + list.name + "; expected one of: " + Joined(rowKeys);
            return false;
        }
        rows->push_back(found);
    }
    return true;
}

// Nodes are numbered from the top through all levels: for a root R1 with the child C, followed by
// a root R2, `#2` is C and `#3` is R2. A name is compared at any depth, so the same name in two
// branches is ambiguous.
bool DialogView::FindTreeItems(const Control& tree, const std::vector<std::string>& names, std::vector<Int32>* items,
                               std::string* why) const
{
    items->clear();
    std::vector<std::pair<Int32, std::string>> nodes;
    WalkTree(tree.dialId, tree.item, DG_TVI_ROOT, 0, [&](Int32 node, int) {
        nodes.emplace_back(node, TreeName(Utf8(DGTreeViewGetItemText(tree.dialId, tree.item, node))));
    });
    for (const std::string& name : names) {
        const int number = NumberRef(name);
        if (number > 0) {
            if (number > static_cast<int>(nodes.size())) {
                *why = tree.name + " has no item " + name + " (it has " + std::to_string(nodes.size()) + ")";
                return false;
            }
            items->push_back(nodes[static_cast<std::size_t>(number - 1)].first);
            continue;
        }
        // Here 0 means not found yet, which relies on no tree item having 0 as its id.
        Int32 found = 0;
        for (const auto& [node, text] : nodes) {
            if (text != name) continue;
            if (found != 0) {
                *why = "the name " + name + " of " + tree.name + " is ambiguous; expected #n";
                return false;
            }
            found = node;
        }
        if (found == 0) {
            std::vector<std::string> known;
            for (const auto& [node, text] : nodes) known.push_back(text);
            *why = "no item " + name + " in " + tree.name + "; expected one of: " + Joined(known);
            return false;
        }
        items->push_back(found);
    }
    return true;
}

// Looks at the dialog's own items and not at its tab pages. With several trees the control is left
// holding the last one, so it may be used only when the result is true.
bool DialogView::OnlyTree(Control* tree) const
{
    int count = 0;
    for (short item : DGTest::ItemNumbers(dialId_)) {
        if (DGGetItemKind(dialId_, item) != DG_ITM_TREEVIEW) continue;
        ++count;
        *tree = Control();
        tree->dialId = dialId_;
        tree->item = item;
        tree->name = ItemName(dialId_, names_, item);
    }
    return count == 1;
}
