// The area-figure palette (resource 32408): the figures of the current story's floor, one row each, with the
// buttons that draw the nine figure kinds, delete, renumber, turn the base and edit the line breaks of the
// selected figures, the pop-ups of the mark and numbering style of new figures, and the start number of new
// figures. Pop-ups laid over the cells of the first selected row edit the rounding type, mark, numbering style
// and line-break mode of the selected figures; rows are reordered by dragging and sorted by header clicks.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CArea1ObjectArray.h"
#include "CDGListItemParamArray.h"
#include "CRenumberWork.h"
#include "CSelectList.h"
#include "CSumetraSubPalette.h"

class CFloorParam;

class CSumetraFunc1 : public CSumetraSubPalette {
public:
    explicit CSumetraFunc1(CDGPaletteCore* parent);
    ~CSumetraFunc1() override;

    // ---- The palette and its list (CSumetraFunc1.cpp) -------------------------------------------------------------
    // Saving does nothing; loading refreshes the list (busy) and the items' states. True.
    bool UpdateData(short dialId, bool save) override;
    // Items 1 and the close box go back to the main palette; items 6 to 18 run their commands, whose error is
    // shown. Every click first releases the creation buttons other than the item.
    short DoMsgClick(short dialId, short item, long long msgData) override;
    // Items 2 to 5 (cell editors), 19 and 20 (mark and numbering style of new figures), 22 (the start number)
    // and 25 (the list's selection).
    void DoMsgChange(short dialId, short item, long long msgData) override;
    void DoMsgTrack(short, short, long long) override {}
    short DoMsgClose(short dialId, short item) override;
    void DoMsgInit(short dialId) override;
    // Items 1 to 20 and 22 to 25.
    void EnableItem(short dialId) override;
    void DoMsgResize(short dialId, DG::ResizeEventArg* event) override;
    short DoMsgDragDrop(short dialId, short item, DG::DragDropEventArg* event) override;
    bool DoMsgListHeaderClick(short dialId, short item, DG::ListBoxHeaderEventArg* event) override;
    short DoMsgListHeaderResize(short dialId, short item, DG::ListBoxHeaderEventArg* event) override;
    // The plan's selection selects the rows of its figures. 0.
    GSErrCode SelectionChangeHandler(const API_Neig* neig) override;
    GSErrCode ElementEventHandlerProc(const API_NotifyElementType*) override { return NoError; }
    void ProjectionNotification(API_NotifyEventID) override {}
    void OnUpdate(HINT hint) override;

    // The columns of the list, the stored widths, the pushable header and the header fonts.
    void SetListHeader(short dialId);
    // One row per figure of the current story's floor, row = sort index + 1; every row deselected.
    void SetListItem(short dialId);
    // The row's colour and cells from the figure (nothing for a row the list does not have).
    void SetListItem(short dialId, short row, CArea1Object* figure);
    // Item 23: "( " + the start number written in the current numbering style + " )".
    void ShowNo(short dialId);
    // Item 24: the figure rounding of the current tree's rounding set.
    void ShowDefaultRoundType(short dialId);
    // Item 22: the number after the largest of the current mark and numbering style on the current story.
    void SetStartNo(short dialId);
    // The plan selection becomes the objects of the selected rows' figures; the host's error.
    int ListChangeSelection(short dialId);
    void ElementSelectionChange(short dialId);

    // The selected rows (1-based, ascending).
    CSelectList GetSelList(short dialId) const;
    // The figures of the selected rows, in row order; rows without a figure passed over.
    CArea1ObjectPtrArray GetSelection(short dialId) const;
    // The figure of the row: its user data when that is a figure the last whole-list refresh listed; null for
    // any other row (none, or outside the list).
    CArea1ObjectPtr FigureOfRow(short dialId, short row) const;
    // The floor of the current story; null when the story has none.
    CFloorParam* CurrentFloor() const;

    // ---- Creation (CSumetraFunc1Create.cpp) -------------------------------------------------------------------------
    // Each repeats point input and the placing of one figure, each figure its own undoable command
    // "スメトラ[求積図形作成]", until the input is cancelled or fails; that error (the cancel code when the user
    // ended it).
    int DoCreateTriangle(short dialId);
    int DoCreateRect(short dialId);
    int DoCreateRectSlant(short dialId);
    int DoCreateTrapezoid(short dialId);
    int DoCreateCircle(short dialId);
    int DoCreateEllipse(short dialId);
    int DoCreateArc(short dialId);
    int DoCreateArc3Point(short dialId);
    int DoCreateArcCenter(short dialId);
    // Every creation button other than the item is released.
    void ClearPushButton(short dialId, short item);

    // ---- Edits (CSumetraFunc1Edit.cpp) ------------------------------------------------------------------------------
    int DoDelete(short dialId);
    int DoRenumber(short dialId);
    // Every group of the list numbered from 1 in list order, without asking; the first error.
    int DoRenumberAll(short dialId);
    int DoRotate(short dialId);
    int DoEditCr(short dialId);

    // ---- Cell editors, reordering and sorting (CSumetraFunc1List.cpp) -------------------------------------------------
    // Whether rows A and B are to be exchanged when sorting by the column in the arrow's direction (1 ascending).
    bool CheckSort(short dialId, short column, int rowA, int rowB, short arrow);

    // The undo titles of the palette's commands.
    static const GS::uchar_t* const CreateCommand;
    static const GS::uchar_t* const DeleteCommand;
    static const GS::uchar_t* const RenumberCommand;
    static const GS::uchar_t* const RotateCommand;
    static const GS::uchar_t* const LineBreakCommand;
    static const GS::uchar_t* const RoundTypeCommand;
    static const GS::uchar_t* const MarkCommand;
    static const GS::uchar_t* const StyleCommand;
    static const GS::uchar_t* const ListOrderCommand;
    // The texts the palette shows.
    static const GS::uchar_t* const RenumberQuestion;
    static const GS::uchar_t* const RenumberOverlap;

private:
    // The figure's number and floor of one creation command.
    struct CreateState {
        short dialId = 0;
        short story = 0;
        CFloorParam* floor = nullptr;
        int number = 0;  // 0-based: the number given last, or item 22 - 1 before the first
    };
    // The command loop of every kind: the pass runs inside its own undoable command until it returns non-zero.
    int DoCreate(short dialId, const std::function<int(CreateState&)>& place);
    // The pass of a kind that the project data makes (triangle, rectangle, trapezoid, arc).
    template <class Trace, class Add>
    int CreateByParam(CreateState& state, Add add);
    // The pass of a kind that the palette makes itself (slanted rectangle, circle, ellipse, arcs by 3 points and
    // by centre).
    template <class Trace, class Figure>
    int CreateByPalette(CreateState& state);
    // After a pass: the list refreshed (busy) and the start number moved after the number given.
    void AfterCreate(CreateState& state);

    // The list refreshed under the busy flag.
    void RefreshBusy(short dialId);
    // The cell editors laid over the first selected row, the rows redrawn.
    void SetList();
    bool& Busy();
    // The objects of the figures, null GUIDs left out.
    static GS::Array<API_Guid> ObjectsOf(const CArea1ObjectPtrArray& figures);
    // The figures of every row that has one, from the top.
    CArea1ObjectPtrArray RowFigures(short dialId) const;

    // The cell edits of items 2 to 5; each the host's error of its command.
    int ChangeRoundType(short dialId, long long value);
    int ChangeMarkOrStyle(short dialId, short item, long long value);
    int ChangeAutoCr(short dialId);
    // Drop of the selected rows after row `after` (0: at the top); one undoable command.
    int MoveSelectedRows(short dialId, short after);
    // The figures in this order get the sort indices 0, 1, ...; the changed records saved.
    static int StoreOrder(const CArea1ObjectPtrArray& order, CDlgProgress* progress);
    // Builds the renumbering groups of every row with a figure, flagged when `flagged` says so.
    CRenumberWorkItemArray MakeGroups(short dialId, const std::function<bool(short row)>& flagged) const;

    // The figures of the last whole-list refresh by their rows' user data: a row's figure stays valid until the
    // next refresh, whatever the floor's list does meanwhile.
    std::unordered_map<DGUserData, CArea1ObjectPtr> m_rowFigures;
    std::unique_ptr<CDGListItemParamArray> m_columns;
    std::vector<std::unique_ptr<CDGListItemParamCore>> m_columnObjects;
    // The busy flag when the palette has no main palette (tests of the palette alone).
    bool m_ownBusy = false;
};
