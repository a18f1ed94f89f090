// The three lists beside the calculation tree: the area list (35), the detail list (36) and the automatic-area
// list (37), with their columns, rows, cell editors, sorting and drops. The frame calls them at the places where
// the lists are built, refilled and edited; until the lists are built here they stay empty and every call leaves
// them as they are.
#include "CSumetraFunc2.h"

#include "CSumetraFunc2Ids.h"

void CSumetraFunc2::SetAreaListHeader(short) {}

void CSumetraFunc2::SetDetailListHeader(short) {}

void CSumetraFunc2::SetAutoAreaListHeader(short) {}

void CSumetraFunc2::SetAreaListItem(short dialId) { ShowDefaultRoundType(dialId); }

void CSumetraFunc2::SetAreaListItem(short, short, CAreaTree*) {}

void CSumetraFunc2::SetDetailListItem(short dialId) { ShowDefaultRoundType(dialId); }

void CSumetraFunc2::SetAutoAreaListItem(short) {}

int CSumetraFunc2::DoEditAreaListItem(short) { return NoError; }

int CSumetraFunc2::DoMsgClickAutoAreaTarget(short) { return NoError; }

void CSumetraFunc2::DoMsgChangeListItem(short, short) {}

bool CSumetraFunc2::DoMsgListHeaderClick(short, short, DG::ListBoxHeaderEventArg*) { return false; }

short CSumetraFunc2::DoMsgDragDropAreaList(short, DG::DragDropEventArg*) { return 0; }

short CSumetraFunc2::DoDragDropDetailListToTree(short, DG::DragDropEventArg*) { return 0; }

short CSumetraFunc2::DoDragDropAutoAreaListToTree(short, DG::DragDropEventArg*) { return 0; }
