// What the main palette shares with its three sub-palettes (area figures, calculation tree, automatic
// division): the update hints, the busy flag and the base class the sub-palettes derive from.
#pragma once

#include "CDGPaletteCore.h"

class CSumetraPalette;
class CSumetraParam;

// What changed, as the main palette tells the open sub-palettes through their OnUpdate. No other value is sent.
enum HINT : int {
    HINT_STORY = 1,           // the current story changed, or figures were copied between floors
    HINT_ROUNDING = 7,        // the accepted settings changed their rounding group (sent before the re-application)
    HINT_FLOORS = 10,         // the floor records or the current calculation tree changed
    HINT_SETTINGS = 11,       // the settings are about to be re-applied to the figures
    HINT_ELEMENTS = 13,       // element changes of the plan were applied to the project data
    HINT_TREE_INSERTED = 14,  // a calculation tree was inserted, copied or chosen
    HINT_TREE_DELETED = 15,   // a calculation tree was deleted
    HINT_TREE_EDITED = 16,    // a tree item was edited (the calculation-tree palette, to itself only)
};

// Sets the palettes' shared busy flag for its own lifetime and then gives the flag back as it found it: a
// refresh nested in another does not clear the outer one's flag, and an early return never leaves it set.
// While the flag is set the main palette passes no plan selection on and sends no story-change hint, and the
// sub-palettes take no list selection as the user's.
class CSumetraBusyGuard {
public:
    explicit CSumetraBusyGuard(bool& busy) : m_busy(busy), m_before(busy) { m_busy = true; }
    ~CSumetraBusyGuard() { m_busy = m_before; }
    CSumetraBusyGuard(const CSumetraBusyGuard&) = delete;
    CSumetraBusyGuard& operator=(const CSumetraBusyGuard&) = delete;

private:
    bool& m_busy;
    bool m_before;
};

// Base of the sub-palettes. The main palette makes each at the first press of its button, with itself as the
// parent, and keeps it until the add-on is unloaded; the sub-palette's dialog is made anew at every opening.
// While one is shown the main palette is hidden. The main palette hands every update hint, plan selection
// change, element event and project event on to the sub-palettes that are open.
class CSumetraSubPalette : public CDGPaletteCore {
public:
    // parent is the main palette; any other parent leaves the main palette, project data and busy flag null.
    // The host-control flags get the bit 4 that sub-palettes are registered with.
    CSumetraSubPalette(short resId, CDGPaletteCore* parent);

    // The main palette's news; what each hint refreshes is the sub-palette's own matter.
    virtual void OnUpdate(HINT hint) = 0;

    void OpenPalette() override { CmdOpenPalette(); }
    void ClosePalette() override { DoPaletteClose(); }

    CSumetraPalette* GetMainPalette() const { return m_main; }

protected:
    // For item 1 and the close box: shows the main palette again and gives back the item, whose non-zero
    // answer to the click closes this palette.
    short BackToMainPalette(short item);

    CSumetraPalette* m_main = nullptr;
    CSumetraParam* m_param = nullptr;
    bool* m_busy = nullptr;
};
