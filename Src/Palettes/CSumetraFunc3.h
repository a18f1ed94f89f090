// The automatic-division palette (resource 32410): the automatic areas of the current story, that is the zones,
// fills, slabs and closed polylines whose outlines were divided into linked figures, with the commands that make
// them from the plan's selection, release them, check them against their sources and divide them anew. Every
// command runs as one undoable host command; the list follows the plan's selection and the plan the list's.
#pragma once

#include <memory>
#include <vector>

#include "CDGListItemParamArray.h"
#include "CSelectList.h"
#include "CSumetraSubPalette.h"

class CAutoAreaParam;
class CFloorParam;

class CSumetraFunc3 : public CSumetraSubPalette {
public:
    // parent: the main palette, whose project data and busy flag the palette uses.
    explicit CSumetraFunc3(CDGPaletteCore* parent);
    ~CSumetraFunc3() override;

    // ---- Frame and zone list (CSumetraFunc3.cpp) ---------------------------------------------------------------
    // Not saving: the buttons enabled as the list's selection allows. Always true.
    bool UpdateData(short dialId, bool save) override;
    // Item 1 and the close box show the main palette and close this one; items 2 to 5 run their commands and
    // report the command's error.
    short DoMsgClick(short dialId, short item, long long msgData) override;
    // The zone list's selection selects the sources on the plan.
    void DoMsgChange(short dialId, short item, long long msgData) override;
    // The column widths stored, the columns released.
    short DoMsgClose(short dialId, short item) override;
    // The columns made and the list filled.
    void DoMsgInit(short dialId) override;
    // Delete and update only with rows selected.
    void EnableItem(short dialId) override;
    // The zone list grows with the palette.
    void DoMsgResize(short dialId, DG::ResizeEventArg* event) override;
    short DoMsgDragDrop(short, short, DG::DragDropEventArg*) override { return 0; }
    // A click on a header of the zone list sorts the story's automatic areas by that column and stores the new
    // order; true.
    bool DoMsgListHeaderClick(short dialId, short item, DG::ListBoxHeaderEventArg* event) override;
    void DoMsgSplitterDrag(short dialId, short item, DG::SplitterDragEventArg* event) override;
    short DoMsgListHeaderResize(short dialId, short item, DG::ListBoxHeaderEventArg* event) override;
    // The plan's selection selects the rows of the selected sources. 0.
    GSErrCode SelectionChangeHandler(const API_Neig* neig) override;
    GSErrCode ElementEventHandlerProc(const API_NotifyElementType*) override { return NoError; }
    void ProjectionNotification(API_NotifyEventID) override {}
    // Story, floor and settings changes refill the list; element changes (13) first release the areas whose
    // sources lost their automatic-area data, deleting their figures.
    void OnUpdate(HINT hint) override;

    // The zone list's columns, with the widths stored for this palette.
    void SetListHeader(short dialId);
    // Fills the list with the current story's automatic areas, row i with area i.
    void SetAreaListItem(short dialId);
    void SetAreaListItem(short dialId, short row, const CAutoAreaParam& record);
    // The selected rows, ascending.
    CSelectList GetSelList(short dialId) const;
    // Unless the palettes are busy: the plan's selection becomes the sources of the selected rows.
    void ListChangeSelection(short dialId);
    // The rows of the sources selected on the plan become the list's selection.
    void ElementSelectionChange(short dialId);
    // The exchange sort of the story's automatic areas by the column, in the header arrow's direction.
    void CheckSortAutoAreaList(short dialId, short column);

    // ---- Commands (CSumetraFunc3Commands.cpp) ------------------------------------------------------------------
    // Each returns the host's error of the command; 0 also when the user cancelled its dialog.
    // Item 2: the creation dialog, then the automatic areas of the selected elements inside
    // "スメトラ[自動作成区画作成]".
    int DoCreate(short dialId);
    // The division of every selected source, numbering from start (0-based) on; the story's figures renumbered
    // and the data written when all went well.
    int DoCreateArea1(short dialId, int& start);
    // Item 3: the release dialog, then the selected areas released inside "スメトラ[自動作成区画削除]".
    int DoDelete(short dialId);
    // Item 4: the records rebuilt from the plan and the current story's areas compared with their sources
    // inside "スメトラ[自動作成区画変更チェック]".
    int DoCheck(short dialId);
    // Item 5: the selected changed areas divided anew inside "スメトラ[自動作成区画更新]". 0.
    int DoUpdate(short dialId);

    // The current story's floor of the project data; null when the story has none.
    CFloorParam* CurrentFloor() const;
    // The automatic area that the row shows; null for a row without one.
    CAutoAreaParam* RecordOfRow(short dialId, short row) const;

private:
    // The columns of the zone list; made by DoMsgInit and released by DoMsgClose.
    void ReleaseColumns();
    // Deletes the figures of the record (when asked), renumbers its floor, releases it and takes its source out
    // of the calculation elements. The error of the deletion or of the release.
    int ReleaseArea(CAutoAreaParam record, bool deleteFigures);
    // The list refilled with the busy flag set, so that the plan selection it causes is not taken as the user's.
    void RefillWhileBusy(short dialId);
    // Deselects every row and refills the list, then selects the (no) sources of the selected rows on the plan.
    void ResetList(short dialId);

    std::unique_ptr<CDGListItemParamArray> m_columnSet;
    std::vector<std::unique_ptr<CDGListItemParamCore>> m_columns;
    int m_splitterPosition = 0;
    // The busy flag when the palette has no main palette.
    bool m_ownBusy = false;
};
