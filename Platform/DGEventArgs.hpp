// DG dialog manager: the event records that messages carry in their msgData
// (a pointer to the record, valid during the callback only). The codes of
// their sub-messages are in DGMessages.hpp.
#pragma once

#include "GSTypes.hpp"

namespace DG {

// DG_MSG_RESIZE: the dialog's client size changed by (hGrow, vGrow).
struct ResizeEventArg {
    short subMessage = 0;  // DG_RESIZE_BEGIN, DG_RESIZE_DONE, DG_RESIZE_END
    short hGrow = 0;
    short vGrow = 0;
};

// DG_MSG_DRAGDROP: one phase of a drag and drop between items.
struct DragDropEventArg {
    short subMessage = 0;     // DG_DRAG_STARTING .. DG_DRAG_DROP
    short effect = 0;         // drop effect the target accepts (set on DG_DRAG_ENTER)
    short feedback = 0;       // insertion feedback the target shows (set on DG_DRAG_ENTER / DG_DRAG_OVER)
    bool delayedData = true;  // on DG_DRAG_START: the data is asked for later; handlers may clear it
    short sourceDialId = 0;   // where the drag started
    short sourceItem = 0;
    Int32 insertPos = 0;      // the target row (list) or tree item (tree view) under the drop
    short relativePos = 0;    // DG_DRAG_INSERT_ON, DG_DRAG_INSERT_UNDER, DG_DRAG_INSERT_ABOVE
};

// DG_MSG_CHANGE of a tree view: what the user changed.
struct TreeViewChangeEventArg {
    short changeType = 0;  // DG_TVCH_SELECTION, DG_TVCH_EXPANDED, DG_TVCH_COLLAPSED
    Int32 treeItem = 0;    // the item expanded or collapsed (0 for a selection change)
};

// DG_MSG_UPDATE of a list box: the host asks the dialog to draw an owner-drawn cell. The drawing calls
// (DGDrawFrameRect and the others) take the context and work in the cell's own pixels, (0, 0) its top left.
struct ListBoxItemUpdateEventArg {
    short listItem = 0;      // the row, from 1
    short tabFieldIndex = 0; // the tab field, from 1
    void* drawContext = nullptr;
    short width = 0;         // the cell's size
    short height = 0;
};

// DG_MSG_LISTHEADERCLICK, DG_MSG_LISTHEADERDRAG, DG_MSG_LISTHEADERRESIZE.
struct ListBoxHeaderEventArg {
    short subMessage = 0;  // resize and drag: DG_HEADER_BEGIN, DG_HEADER_CHANGING, DG_HEADER_END
    short itemIndex = 0;   // the header item, counted from 1
    short growSize = 0;    // resize, DG_HEADER_CHANGING: the change of the header item's width
    short newPos = 0;      // drag: the place the header item was dragged to
};

// DG_MSG_SPLITTERDRAG.
struct SplitterDragEventArg {
    short subMessage = 0;  // DG_SPLITTER_BEGIN, DG_SPLITTER_END, DG_SPLITTER_LIMITS
    short position = 0;    // the splitter's place in the dialog (its left or top edge)
};

// DG_MSG_TOPSTATUSCHANGE: a palette became or stopped being the top window.
struct PanelTopStatusChangeEventArg {
    bool toTop = false;
};

// DG_MSG_BACKGROUNDPAINT: the dialog may paint its background in the rectangle.
struct PanelBackgroundPaintEventArg {
    void* drawContext = nullptr;
    short left = 0;
    short top = 0;
    short right = 0;
    short bottom = 0;
};

}  // namespace DG
