// The calculation-tree palette's automatic-area list: the automatic areas of the current story's floor with the
// calculation elements that take them in, the pop-up that takes an area into the selected element or out of it,
// the target dialog, the drop of rows on a calculation element of the tree, and the plan selection of the rows'
// sources.
#include "ACAPI.hpp"
#include "CAreaTree.h"
#include "CDGDlgCore.h"
#include "CDlgEditArea2Target.h"
#include "CDlgProgress.h"
#include "CFloorParam.h"
#include "CGSUtil.h"
#include "CSumetraFunc2.h"
#include "CSumetraFunc2EntryColumns.h"
#include "CSumetraFunc2Ids.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"

using namespace TreePaletteItem;

namespace {

const GS::uchar_t* const kNotAutoMode = u"計算要素の集計面積タイプが、自動作成区画に設定されていません";

// A MODE_AUTOAREA1 record passes this test and also TakesFigures of the detail list, so it accepts
// automatic areas as well as single figures. A MODE_AUTO record passes only here, and a MODE_AREA1
// record only there.
bool IsAutomatic(const CArea2ObjectFloor& record)
{
    return record.m_mode == CArea2ObjectFloor::MODE_AUTO || record.m_mode == CArea2ObjectFloor::MODE_AUTOAREA1;
}

// A colour channel of 0 to 1 in sixteen bits, truncated.
unsigned short Channel16(double value)
{
    const double scaled = value * 65535.0;
    // The comparison is negated so that NaN, which fails every ordered comparison, ends as 0
    // together with zero and negative values and never reaches the integer cast. Within the range,
    // 0.5 scales to 32767.5 and gives 32767.
    if (!(scaled > 0.0)) return 0;
    return scaled >= 65535.0 ? 65535 : static_cast<unsigned short>(scaled);
}

// Takes the automatic area's GUID and its figures out of the record; the figures whose entries went are added to
// removed.
void TakeOut(CSumetraParam* param, CAutoAreaParam& autoArea, CArea2ObjectFloor& record, CArea1ObjectPtrArray& removed)
{
    // A GUID the record does not hold gives a negative index and leaves both the record and
    // removed as they were. Otherwise the GUID and the figure entries must go together:
    // GetAutoAreaTarget looks at the GUIDs, while the detail list looks at m_list.
    const int index = CArea2Object::SearchAutoAreaIndex(&autoArea, &record.m_autoAreas);
    if (index < 0) return;
    record.m_autoAreas.erase(record.m_autoAreas.begin() + index);
    record.m_list.Remove(autoArea.GetAutoArea(param), &removed);
}

// Every figure rewrites its plan object; the first error, the others are rewritten all the same.
int RewriteFigures(CSumetraParam* param, const CArea1ObjectPtrArray& figures)
{
    int result = NoError;
    for (const CArea1ObjectPtr& figure : figures) {
        const int err = figure->ChangeParam(param, false);
        if (result == NoError) result = err;
    }
    return result;
}

}  // namespace

// A failed lookup gives an empty string, so the layer cell of the row is left blank and the error
// goes no further.
GS::UniString CSumetraFunc2::GetLayerName(short layer)
{
    GS::UniString name;
    return CGSUtil::GetAttrName(API_LayerID, layer, name) == NoError ? name : GS::UniString();
}

void CSumetraFunc2::SetAutoAreaListHeader(short dialId)
{
    const auto plain = [&](short width, const char16_t* header, short justification) {
        return std::make_unique<CDGListItemParamCore>(dialId, AutoAreaList, width,
                                                      reinterpret_cast<const unsigned short*>(header), justification,
                                                      0, 0);
    };
    // The order of the AddColumn calls fixes the tab numbers, counted from 1. SetAutoAreaListItem
    // writes its texts to tabs 1, 2, 3 and 5 by number and leaves 4 and 6 to the operator and
    // target columns, so a column inserted or moved here needs those numbers changed as well.
    MakeColumnSet(dialId, AutoAreaList, m_autoAreaColumns);
    AddColumn(m_autoAreaColumns, plain(60, u"ｿﾞｰﾝ名", DG_IS_LEFT));
    AddColumn(m_autoAreaColumns, plain(60, u"ｿﾞｰﾝｶﾃｺﾞﾘ", DG_IS_LEFT));
    AddColumn(m_autoAreaColumns, plain(100, u"ﾚｲﾔｰ", DG_IS_LEFT));
    AddColumn(m_autoAreaColumns, std::make_unique<CSumetraAutoAreaOperator>(this, m_param, dialId));
    AddColumn(m_autoAreaColumns, plain(100, u"割当先", DG_IS_LEFT));
    AddColumn(m_autoAreaColumns, std::make_unique<CSumetraAutoAreaTarget>(this, m_param, dialId));
    AddColumn(m_autoAreaColumns, plain(0, u"", DG_IS_RIGHT));
    FinishListHeader(dialId, AutoAreaList, m_autoAreaColumns);
}

// Turns a list row, counted from 1, back into its record. The address stored in the row is looked
// up in m_autoAreaRows before it is handed out, and the lookup does not dereference it, so an
// address that is not from the latest fill gives null. Callers must expect null.
CAutoAreaParam* CSumetraFunc2::AutoAreaRowRecord(short dialId, short row) const
{
    if (row < 1 || row > DGListGetItemCount(dialId, AutoAreaList)) return nullptr;
    auto* record = reinterpret_cast<CAutoAreaParam*>(DGListGetItemUserData(dialId, AutoAreaList, row));
    return m_autoAreaRows.count(record) != 0 ? record : nullptr;
}

CSelectList CSumetraFunc2::GetSelAutoAreaList(short dialId) const { return SelectedRowsOf(dialId, AutoAreaList); }

void CSumetraFunc2::SetAutoAreaListItem(short dialId)
{
    // While this guard lives, GetSelectedElement answers from the element found once at the start,
    // so the tree selection is not read again for each row.
    const SelectedElementPass element(*this, dialId);
    m_autoAreaRows.clear();
    CFloorParam* floor = m_param->m_floors.Search(CGSUtil::GetActStory());
    const std::size_t count = floor != nullptr ? floor->m_autoAreas.size() : 0;
    if (m_autoAreaColumns.IsBuilt()) m_autoAreaColumns.array->SetItemCount(static_cast<short>(count));
    // All addresses are registered before the first row is written, because AutoAreaRowRecord
    // answers null for an address missing from the set. They point into the floor's m_autoAreas,
    // so after a change that moves its elements the list must be filled again.
    for (std::size_t k = 0; k < count; ++k) m_autoAreaRows.insert(&floor->m_autoAreas[k]);
    for (std::size_t k = 0; k < count; ++k) SetAutoAreaListItem(dialId, static_cast<short>(k + 1), &floor->m_autoAreas[k]);
    m_autoAreaColumns.HideItem();
    DGListSelectItem(dialId, AutoAreaList, 0);
}

void CSumetraFunc2::SetAutoAreaListItem(short dialId, short row, CAutoAreaParam* record)
{
    if (row < 1 || row > DGListGetItemCount(dialId, AutoAreaList) || record == nullptr) return;
    // The record's address is stored before the columns run, since AutoAreaRowRecord can find the
    // record of a row only through this user data.
    DGListSetItemUserData(dialId, AutoAreaList, row, reinterpret_cast<DGUserData>(record));
    const API_RGBColor rgb = record->GetColor();
    const DGColor background{Channel16(rgb.f_red), Channel16(rgb.f_green), Channel16(rgb.f_blue)};
    // Every tab gets the area's colour, but only columns with an edit item fill their own cell
    // through Func. Index k is one less than the tab: the operator column at k = 3 is tab 4.
    for (std::size_t k = 0; m_autoAreaColumns.IsBuilt() && k < m_autoAreaColumns.columns.size(); ++k) {
        const auto tab = static_cast<short>(k + 1);
        DGListSetTabItemBackgroundColor(dialId, AutoAreaList, row, tab, background);
        if (m_autoAreaColumns.columns[k]->m_editItem > 0) m_autoAreaColumns.columns[k]->Func(row, tab, true);
    }
    DGListSetTabItemText(dialId, AutoAreaList, row, 1, record->GetName());
    DGListSetTabItemText(dialId, AutoAreaList, row, 2, record->GetZoneCategory());
    DGListSetTabItemText(dialId, AutoAreaList, row, 3, GetLayerName(record->m_head.layer));
    DGListSetTabItemText(dialId, AutoAreaList, row, 5, GetAutoAreaTarget(record));
}

// ---- Targets -----------------------------------------------------------------------------------------------------

GS::UniString CSumetraFunc2::GetAutoAreaTarget(CAutoAreaParam* record)
{
    CAreaTree* tree = m_param->GetTree();
    const short story = CGSUtil::GetActStory();
    // The recursive search below dereferences each element's record of this floor without a test,
    // so a story that has no floor is answered here with an empty string.
    if (tree == nullptr || m_param->m_floors.Search(story) == nullptr) return GS::UniString();
    CArea2ObjectPtrArray elements;
    GetAutoAreaTarget(story, record, tree, elements);
    std::vector<GS::UniString> names;
    for (const CArea2Object* element : elements) names.push_back(element->m_names.m_name);
    return JoinNames(names);
}

void CSumetraFunc2::GetAutoAreaTarget(short floor, CAutoAreaParam* record, CAreaTree* node,
                                      CArea2ObjectPtrArray& elements)
{
    // Only the children of node are tested, not node itself; the caller passes the tree's root.
    // Each element is added before those beneath it, which gives the names in tree order. A GUID
    // still listed in a record whose mode is no longer automatic does not count as a target.
    for (CAreaTree& child : node->m_children) {
        if (CArea2Object* element = ElementOf(&child)) {
            const CArea2ObjectFloor* floorRecord = element->m_floors.SearchFloor(floor);
            if (IsAutomatic(*floorRecord) && CArea2Object::SearchAutoAreaIndex(record, &floorRecord->m_autoAreas) >= 0) {
                elements.push_back(element);
            }
        }
        GetAutoAreaTarget(floor, record, &child, elements);
    }
}

// Collects item ids depth first: the item, everything beneath it, then its next sibling. With A
// holding A1 and A2 and followed by B, DG_TVI_ROOT gives A, A1, A2, B. Started from another item,
// the walk also takes in the siblings after that item, not just its own branch.
void CSumetraFunc2::SetTreeID(short dialId, Int32 tvItem, CSelectList& items) const
{
    const Int32 first = tvItem == DG_TVI_ROOT ? DGTreeViewGetItem(dialId, Tree, DG_TVI_ROOT, DG_TVG_CHILD) : tvItem;
    for (Int32 item = first; item != DG_TVI_NONE; item = DGTreeViewGetItem(dialId, Tree, item, DG_TVG_NEXT)) {
        items.push_back(static_cast<int>(item));
        const Int32 child = DGTreeViewGetItem(dialId, Tree, item, DG_TVG_CHILD);
        if (child != DG_TVI_NONE) SetTreeID(dialId, child, items);
    }
}

// Changes only the data of the current floor's record; colouring, refilling the lists and saving
// are left to the caller. A null area, a null element, a missing floor record and a mode that is
// not automatic all end in the same report and false, with nothing changed.
bool CSumetraFunc2::AddTarget(CAutoAreaParam* record, CArea2Object* element)
{
    CArea2ObjectFloor* floorRecord = element != nullptr ? CurrentFloorRecord(*element) : nullptr;
    if (record == nullptr || floorRecord == nullptr || !IsAutomatic(*floorRecord)) {
        GSWriteReport(GS::UniString(kNotAutoMode));
        return false;
    }
    floorRecord->m_autoAreas.Add(record->GetGuid());
    floorRecord->m_list.SetAutoArea(record->GetAutoArea(m_param));
    return true;
}

// ---- Selection ---------------------------------------------------------------------------------------------------

void CSumetraFunc2::DoMsgChangeAutoAreaList(short dialId)
{
    // A call that arrives while the palette is already busy returns at once. The guard is taken
    // after this test, otherwise the handler would always find itself busy, and it covers both the
    // plan selection and the column update.
    if (Busy()) return;
    const CSumetraBusyGuard busy(Busy());
    AutoAreaListChangeSelection(dialId);
    m_autoAreaColumns.SetList();
}

int CSumetraFunc2::AutoAreaListChangeSelection(short dialId)
{
    std::vector<API_Guid> guids;
    for (const int row : GetSelAutoAreaList(dialId)) {
        if (const CAutoAreaParam* record = AutoAreaRowRecord(dialId, static_cast<short>(row))) {
            // These are the GUIDs of the automatic areas' own sources, not of the figures made
            // from them. Rows without a valid record are skipped, and with no rows left the empty
            // list is still passed on.
            guids.push_back(record->m_head.guid);
        }
    }
    return SelectOnPlan(guids);
}

// ---- Changes -----------------------------------------------------------------------------------------------------

void CSumetraFunc2::DoMsgChangeAutoAreaOperator(short dialId)
{
    CArea2Object* element = GetSelectedElement(dialId);
    CArea2ObjectFloor* record = element != nullptr ? CurrentFloorRecord(*element) : nullptr;
    if (record == nullptr) return;
    const long long op = CDGDlgCore::PopUpSelectedUserData(dialId, AutoAreaOperator);
    const CSelectList rows = GetSelAutoAreaList(dialId);
    CDlgProgress progress;
    progress.OpenProgress("", false);
    progress.SetRange(static_cast<int>(rows.size()), "");
    // Gathers the figures taken out over all rows, so that the loop changes data only and the plan
    // objects are rewritten afterwards in a single undoable command.
    CArea1ObjectPtrArray removed;
    for (const int row : rows) {
        CAutoAreaParam* autoArea = AutoAreaRowRecord(dialId, static_cast<short>(row));
        if (autoArea == nullptr || !IsAutomatic(*record)) continue;
        const bool taken = CArea2Object::SearchAutoAreaIndex(autoArea, &record->m_autoAreas) >= 0;
        // The operator serves only as a switch here: undefined takes the area out, any other value
        // takes it in, and the value itself is not stored. An area already taken in stays
        // unchanged when a defined operator is chosen, as does an absent one when undefined is
        // chosen.
        if (taken && op == COperatorTable::OPERATOR_UNDEFINED) {
            TakeOut(m_param, *autoArea, *record, removed);
        } else if (!taken && op != COperatorTable::OPERATOR_UNDEFINED) {
            AddTarget(autoArea, element);
        }
        progress.StepIt();
        SetAutoAreaListItem(dialId, static_cast<short>(row), autoArea);
    }
    progress.Close();
    ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[]"), [&]() -> GSErrCode {
        // The figures are rewritten even when colouring fails; the colouring error then takes
        // precedence in the result.
        const int coloured = ChangeAreaColor(*element);
        const int rewritten = RewriteFigures(m_param, removed);
        return coloured != NoError ? coloured : rewritten;
    });
    m_autoAreaColumns.SetList();
    SetAreaListItem(dialId);
    m_areaColumns.SetList();
    GSWriteReport(m_param->SaveData());
}

int CSumetraFunc2::DoMsgClickAutoAreaTarget(short dialId)
{
    const CSelectList rows = GetSelAutoAreaList(dialId);
    // The dialog edits the targets of one area, so no selection or several selected rows end the
    // call without a message.
    CAutoAreaParam* autoArea = rows.size() == 1 ? AutoAreaRowRecord(dialId, static_cast<short>(rows.front())) : nullptr;
    CAreaTree* tree = m_param->GetTree();
    if (autoArea == nullptr || tree == nullptr) return NoError;
    const short story = CGSUtil::GetActStory();
    if (m_param->m_floors.Search(story) == nullptr) return NoError;
    CArea2ObjectPtrArray current;
    GetAutoAreaTarget(story, autoArea, tree, current);
    CSelectList items;
    SetTreeID(dialId, DG_TVI_ROOT, items);
    CDlgEditArea2Target dialog;
    for (const int item : items) {
        CArea2Object* element = ElementOf(NodeOf(dialId, item));
        if (element == nullptr) continue;
        const bool assigned = current.Search(element->m_code) != nullptr;
        // Both flags start with the same value: one keeps the state before the dialog, the other
        // is the mark the user may change. A line left alone stays equal and takes neither branch
        // after OK, so only real changes reach the records.
        dialog.GetWork().push_back({element, assigned, assigned});
    }
    // Nothing has been changed up to this point, so leaving the dialog by any way but OK needs no
    // undoing.
    if (dialog.DoModal() != DG_OK) return NoError;
    CArea1ObjectPtrArray removed;
    for (const CDlgEditArea2TargetWork& work : dialog.GetWork()) {
        if (work.assigned && !work.checked) {
            if (CArea2ObjectFloor* record = CurrentFloorRecord(*work.element)) TakeOut(m_param, *autoArea, *record, removed);
        } else if (!work.assigned && work.checked) {
            AddTarget(autoArea, work.element);
        }
    }
    ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[]"), [&]() -> GSErrCode {
        int result = NoError;
        // Every element listed in the dialog is coloured again, changed or not. An error does not
        // stop the loop, and the first one is kept for the result.
        for (const CDlgEditArea2TargetWork& work : dialog.GetWork()) {
            const int coloured = ChangeAreaColor(*work.element);
            if (result == NoError) result = coloured;
        }
        const int rewritten = RewriteFigures(m_param, removed);
        return result != NoError ? result : rewritten;
    });
    m_detailColumns.SetList();
    SetAreaListItem(dialId);
    SetAutoAreaListItem(dialId);
    m_areaColumns.SetList();
    GSWriteReport(m_param->SaveData());
    return NoError;
}

short CSumetraFunc2::DoDragDropAutoAreaListToTree(short dialId, DG::DragDropEventArg* event)
{
    // Only a drop directly on a tree item counts; one between items is ignored. The function
    // returns 0 on every path, whether or not something was assigned.
    if (event == nullptr || event->relativePos != DG_DRAG_INSERT_ON) return 0;
    const CAreaTree* node = NodeOf(dialId, event->insertPos);
    if (node == nullptr || m_param->GetAreaObject(node->m_code) == nullptr) return 0;
    if (CArea2Object* element = ElementOf(node)) {
        // The rows are assigned one by one, and AddTarget reports and skips those it refuses.
        // Colouring follows once for the element, after all rows are in.
        for (const int row : GetSelAutoAreaList(dialId)) AddTarget(AutoAreaRowRecord(dialId, static_cast<short>(row)), element);
        ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[]"), [&]() -> GSErrCode { return ChangeAreaColor(*element); });
    }
    m_detailColumns.SetList();
    SetAreaListItem(dialId);
    SetAutoAreaListItem(dialId);
    m_areaColumns.SetList();
    GSWriteReport(m_param->SaveData());
    return 0;
}
