// The main palette (resource 32400): where the user enters the add-on. Opening it loads the project's area
// data; it shows the calculation trees and the current tree's rounding set in two pop-ups, the current story,
// the teamwork state of the story's floor, and the buttons of the floor, output, settings and tree commands and
// of the three sub-palettes.
#pragma once

#include <array>
#include <memory>

#include "CSumetraParam.h"
#include "CSumetraSubPalette.h"

class CSumetraPalette : public CDGPaletteCore {
public:
    // The sub-palettes, in the order in which hints and events are handed to them.
    enum class Sub : int { AreaFigures = 0, CalculationTree = 1, AutoDivision = 2 };
    static constexpr std::size_t SubCount = 3;

    CSumetraPalette();
    // Releases the sub-palettes and the project data. Calls no host: at unload the dialogs are gone.
    ~CSumetraPalette() override;

    CSumetraParam& Param() { return m_param; }
    bool& BusyFlag() { return m_busy; }
    bool IsBusy() const { return m_busy; }

    // ---- Opening, loading and closing (CSumetraPalette.cpp) ------------------------------------------------
    bool IsToolPaletteOpened() const { return IsOn(); }
    // The add-on's layer chosen and shown, the project data loaded (inside the undoable command "求積読込"),
    // then the palette shown, the menu text changed and the element, selection and reservation handlers
    // installed. A load refused (a record of a newer version, which is reported here, or an unreadable one,
    // which the load reported) leaves the palette closed. Nothing when it is open.
    void OpenPalette() override;
    // Closes the palette's dialog and clears the project data.
    void ClosePalette() override;
    // The menu command's closing: the project data is written first, so that what changed since the last
    // write is not lost. A write that fails is reported and the palette stays open with its data.
    void CloseFromMenu();
    void DoMsgInit(short dialId) override;
    // Closes the open sub-palettes, removes the handlers and gives the menu item its closed text; the project
    // data stays (ClosePalette clears it).
    short DoMsgClose(short dialId, short item) override;
    void EnableItem(short dialId) override;
    // The width of a resize is shared between the two pop-ups; the story name grows with it.
    void DoMsgResize(short dialId, DG::ResizeEventArg* event) override;
    short DoMsgDragDrop(short, short, DG::DragDropEventArg*) override { return 0; }
    bool DoMsgListHeaderClick(short, short, DG::ListBoxHeaderEventArg*) override { return false; }
    void DoMsgSplitterDrag(short, short, DG::SplitterDragEventArg*) override {}

    // Refills the tree pop-up (a tree that differs from its reference tree is marked "*") and selects the
    // tree of the code. Without arguments: the palette's own dialog and the current tree, when it is open.
    void SetTreeItem(short dialId, int code);
    void SetTreeItem();
    // Refills the rounding-set pop-up for the current tree; nothing when no tree is current.
    void SetRoundTypeItem(short dialId);
    // Shows and unlocks the current tree's layer and hides the layers of the other trees.
    void SetLayerStatus();
    void ShowCurFloor(short dialId);
    // The resource size, 28 pixels taller with a teamwork connection for the teamwork items.
    void SetDialogSize(short dialId);

    // ---- Commands (CSumetraPaletteCommands.cpp) ---------------------------------------------------------------
    short DoMsgClick(short dialId, short item, long long msgData) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;

    // ---- Sub-palettes and update hints (CSumetraPaletteSubPalettes.cpp) ----------------------------------------
    // OnUpdate of each sub-palette that exists and is open, in the order of Sub.
    void SendUpdateMessage(HINT hint);
    // The sub-palette, made at the first press of its button; null before.
    CSumetraSubPalette* GetSubPalette(Sub which) const;
    // Makes the sub-palette at the first call, hides the main palette and opens it.
    void ShowSubPalette(Sub which);

protected:
    // The sub-palette a button makes at its first press; null for one that does not exist.
    virtual std::unique_ptr<CSumetraSubPalette> MakeSubPalette(Sub which);

private:
    void InstallHandlers();
    void RemoveHandlers();

    bool m_busy = false;
    CSumetraParam m_param;
    std::array<std::unique_ptr<CSumetraSubPalette>, SubCount> m_subPalettes;
    // The horizontal edges of the tree pop-up when the palette opened; resizes lay both pop-ups out from them.
    short m_treeLeft = 0;
    short m_treeRight = 0;
};
