// The main palette (resource 32400): where the user enters the add-on. Opening it loads the project's area
// data; it shows the calculation trees and the current tree's rounding set in two pop-ups, the current story,
// the teamwork state of the story's floor, and the buttons of the floor, output, settings and tree commands and
// of the three sub-palettes.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "CElementChangeCore.h"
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
    // Button presses; the palette stays open whatever was pressed (0).
    short DoMsgClick(short dialId, short item, long long msgData) override;
    // The tree and rounding-set pop-ups and the include-table check box.
    void DoMsgChange(short dialId, short item, long long msgData) override;
    // Items 1 to 4 and 16, only while the floor plan is the current database (elsewhere nothing, silently). An
    // error of the command is reported and the items are then left as they are; otherwise they are enabled.
    void CallSumetraFunction(short dialId, short item);

    // The floor dialog's OK: its floor records and the floors' common flag replace the project's; hint 10. The
    // data is written at the next write.
    void ApplyFloorSettings(const CFloorParamArray& floors, bool commonFlag);
    // The reference-floor copy as the undoable command "スメトラ[基準階]"; hint 1 afterwards, whatever came of it.
    // The copy's result.
    int DoFloorCopy(const std::function<int()>& copy);

    // The groups of settings that differ between the settings in use and those the settings dialog accepted.
    struct SettingsChanges {
        bool rounding = false;    // rounding sets, length snap, number-text switches
        bool drawing = false;     // fill pens, the figure kinds' and the marks' drawing attributes
        bool lists = false;       // renumbering, schedule lists, total areas, tree display, output layer
        bool conversion = false;  // the m²-to-坪 factor
        bool patterns = false;    // the calculation patterns
        bool Any() const { return rounding || drawing || lists || conversion || patterns; }
        bool operator==(const SettingsChanges&) const = default;
    };
    // patternsGiven: the calculation patterns as the dialog received them.
    static SettingsChanges CompareSettings(const CEnvParam& inUse, const CEnvParam& accepted,
                                           const CSumetraParamArray& patternsGiven);
    // The settings dialog's OK: its stored settings copy and path are taken at once; when any group of the
    // accepted settings differs and the user agrees to the question, they become the settings in use, the
    // figures are re-applied inside "スメトラ[環境設定]" when their rounding, drawing or lists changed (or the
    // renumbering switch is on; hints 7 and 11 before), and the data is written. The first error of the
    // re-application and the write.
    int ApplySettings(short dialId, const CEnvParam& accepted, const CEnvParam& storedCopy,
                      const GS::UniString& path, const CSumetraParamArray& patternsGiven);

    // Item 5: a calculation tree from a pattern the user chooses (APIERR_CANCEL when the choice is cancelled).
    int DoTreeInsert(short dialId);
    // The pattern's tree appended to the project's trees as a new current tree, on the layer given (the
    // settings' layer keeps the tree without a layer of its own); hint 14; the data written (its result).
    int InsertPatternTree(short dialId, int pattern, short layer);
    // Item 6: a copy of the current tree appended and made current; hint 14; the data written (its result).
    int DoTreeCopy(short dialId);
    // Item 7: after the user agrees, the tree chosen in the pop-up removed (its items stay in the project data)
    // and the first tree made current; hint 15; the data written (its result). 0 when the user declines.
    int DoTreeDelete(short dialId);
    // Item 9: the current tree takes the chosen rounding set; when its angle rule, length rule or pi row differ
    // from the old set's, the figures are re-applied inside "求積図形更新" and the data is written.
    int ChangeRoundSet(short dialId);

    // ---- Whole-data export and import (CSumetraPaletteWholeData.cpp) -------------------------------------------
    // The file that Export writes and Import reads.
    static const GS::uchar_t* const WholeDataPath;
    // The project data, its zones and its figures' placements written to the file; the result of the export
    // (which reports its own failure).
    int Export();
    // The file read into the project (Import reports what it refuses); after a file taken, the pop-ups show the
    // project's trees and the open sub-palettes get hint 10.
    int Import();

    // ---- Sub-palettes and update hints (CSumetraPaletteSubPalettes.cpp) ----------------------------------------
    // OnUpdate of each sub-palette that exists and is open, in the order of Sub.
    void SendUpdateMessage(HINT hint);
    // The sub-palette, made at the first press of its button; null before.
    CSumetraSubPalette* GetSubPalette(Sub which) const;
    // Makes the sub-palette at the first call, hides the main palette and opens it.
    void ShowSubPalette(Sub which);

    // ---- Events (CSumetraPaletteEvents.cpp) ------------------------------------------------------------------
    // New project, new and reset, open and close: the palette closes and the data is cleared (also when it is
    // closed). Before saving: the data is written while the palette is open, a failure reported. The current
    // story changed: while the palette is open, hint 1 (not while busy), the story's name and, in teamwork, the
    // floor's reservation state. Every event then goes to the open sub-palettes.
    void ProjectionNotification(API_NotifyEventID event) override;
    // A plan selection change goes to the open sub-palettes unless the palette is busy. 0.
    GSErrCode SelectionChangeHandler(const API_Neig* neig) override;
    // Element events go to the open sub-palettes first. Then each event of a kind that a change record takes is
    // collected in the pending record of its kind; code -1 drops the pending records; at the end of the batch
    // (-2) every pending record applies its changes, and when the project data changed the open sub-palettes
    // get hint 13 under the busy flag and the data is written. A batch that added or removed figures empties the
    // calculation tree's own undo, whose snapshots hold the figure lists of before. The write's error (reported),
    // else 0.
    GSErrCode ElementEventHandlerProc(const API_NotifyElementType* event) override;
    // The records of the batch that runs.
    const CElementChangeCoreArray& PendingChanges() const { return m_changes; }

    // ---- Teamwork (CSumetraPaletteTeamwork.cpp) ------------------------------------------------------------------
    // The host changed reservations: the floor's state is worked out again and shown. 0.
    GSErrCode ElementReservationChangeHandler();
    // Whether the current story's floor counts as reserved by the user: every figure's object, every source of
    // an automatic area that is not hotlinked, the area-drawing worksheets of the floor and, when the include
    // flag is set, the building-area tables. False for a story without a floor.
    bool GetTeamworkStatus2();
    // Items 14 to 16 as the floor-reserved flag says.
    void SetTeamworkStatus2(short dialId);
    // Item 16, online only: reserves what the floor needs when it is not reserved, else releases it. The first
    // error; the flag follows from the host's report of the new reservations.
    int DoTeamwork(short dialId);
    bool IsFloorReserved() const { return m_floorReserved; }

protected:
    // The sub-palette a button makes at its first press; null for one that does not exist.
    virtual std::unique_ptr<CSumetraSubPalette> MakeSubPalette(Sub which);

    // The dialogs of items 1 to 5 (CSumetraPaletteDialogs.cpp). Each returns the host's error of its command, 0
    // when the user cancelled.
    // Item 1: the floor dialog on a copy of the floors; its OK goes to ApplyFloorSettings.
    virtual int RunFloorDialog(short dialId);
    // Item 2: the floor-copy dialog and the copying, through DoFloorCopy.
    virtual int RunFloorCopy(short dialId);
    // Item 3: the output dialog and the output it chooses.
    virtual int RunOutput(short dialId);
    // Item 4: the settings dialog; its OK goes to ApplySettings.
    virtual int RunSettingsDialog(short dialId);
    // Item 5: the pattern dialog, opened on the first pattern and the given layer; false when cancelled.
    virtual bool ChoosePattern(short dialId, int& pattern, short& layer);

    // The worksheets' part of a floor's reservation (CSumetraPaletteTeamwork.cpp): the add-on's elements in the
    // story's area-drawing worksheets and in the building-area tables.
    virtual bool FloorSheetsReserved(short story);
    virtual bool TableSheetsReserved();
    virtual int ReserveFloorSheets(short story);
    virtual int ReserveTableSheets();
    virtual int ReleaseFloorSheets(short story);
    virtual int ReleaseTableSheets();

private:
    void InstallHandlers();
    void RemoveHandlers();
    // The re-application of accepted settings inside "スメトラ[環境設定]".
    int ReapplySettings(bool keepLayout);
    // The steps that follow a tree's insertion, copy or deletion: pop-ups, layers, the hint, the write.
    int AfterTreeChange(short dialId, HINT hint);
    // The current story changed while the palette is open.
    void StoryChanged();
    // The end of a batch of element events: the pending records applied, hint 13 and the write when the data
    // changed; the write's error.
    GSErrCode EndElementBatch(const API_NotifyElementType* event);
    // The floor-reserved flag worked out again (false offline) and shown.
    void RefreshTeamworkState(short dialId);

    bool m_busy = false;
    CSumetraParam m_param;
    // The element changes of the batch that runs, and the entries of deleted figures kept for undo.
    CElementChangeCoreArray m_changes;
    bool m_floorReserved = false;
    std::array<std::unique_ptr<CSumetraSubPalette>, SubCount> m_subPalettes;
    // The horizontal edges of the tree pop-up when the palette opened; resizes lay both pop-ups out from them.
    short m_treeLeft = 0;
    short m_treeRight = 0;
};
