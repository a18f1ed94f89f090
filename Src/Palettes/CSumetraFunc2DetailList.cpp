// The calculation-tree palette's detail list: every figure of the current story's floor with its entry in the
// selected calculation element, the pop-ups that take figures in, change their operator or rounding type or take
// them out, the drop of rows on a calculation element of the tree, and the plan selection of the rows.
#include <unordered_map>
#include <unordered_set>

#include "ACAPI.hpp"
#include "CAreaTree.h"
#include "CDGDlgCore.h"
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

const GS::uchar_t* const kNotFigureMode = u"計算要素の集計面積タイプが、求積区画に設定されていません";

// The floor's figures by address, for entries that share the floor's figure.
std::unordered_map<const CArea1Object*, CArea1ObjectPtr> OwnedFigures(const CFloorParam* floor)
{
    // A list row yields a plain pointer, but a new entry is built from the floor's
    // CArea1ObjectPtr. This map leads from one to the other. A null floor gives an empty map, so
    // no figure can be added.
    std::unordered_map<const CArea1Object*, CArea1ObjectPtr> owned;
    if (floor != nullptr) {
        for (const CArea1ObjectPtr& figure : floor->m_figures) owned.emplace(figure.get(), figure);
    }
    return owned;
}

// Runs the change over the figure of every selected row under the progress window, refilling each row.
template <class Change>
void ForSelectedFigures(CSumetraFunc2& palette, short dialId, Change change)
{
    // The selection is read once, before any row is refilled. Each row is refilled right after its
    // own change so that it shows the new state of the entry; a row whose figure is no longer
    // valid is skipped. The change must leave the figure itself in place, since the refill uses it
    // again.
    const CSelectList rows = palette.GetSelDetailList(dialId);
    CDlgProgress progress;
    progress.OpenProgress("", false);
    progress.SetRange(static_cast<int>(rows.size()), "");
    for (const int row : rows) {
        CArea1Object* figure = palette.DetailRowFigure(dialId, static_cast<short>(row));
        if (figure == nullptr) continue;
        change(*figure);
        progress.StepIt();
        palette.SetDetailListItem(dialId, static_cast<short>(row), figure);
    }
    progress.Close();
}

// Entries may be set by hand only in these two modes. MODE_AUTO is left out, so the figures of
// such a record come from its automatic areas and the handlers below answer with kNotFigureMode.
bool TakesFigures(const CArea2ObjectFloor& record)
{
    return record.m_mode == CArea2ObjectFloor::MODE_AREA1 || record.m_mode == CArea2ObjectFloor::MODE_AUTOAREA1;
}

}  // namespace

void CSumetraFunc2::SetDetailListHeader(short dialId)
{
    const auto plain = [&](short width, const char16_t* header, short justification) {
        return std::make_unique<CDGListItemParamCore>(dialId, DetailList, width,
                                                      reinterpret_cast<const unsigned short*>(header), justification,
                                                      0, 0);
    };
    // Tab numbers follow the order of these calls. FillDetailRow writes tabs 1, 3, 5, 6 and 7 by
    // number, while 2 and 4 are filled by the operator and rounding columns, so the two places
    // must be changed together.
    MakeColumnSet(dialId, DetailList, m_detailColumns);
    AddColumn(m_detailColumns, plain(50, u"求積図形", DG_IS_LEFT));
    AddColumn(m_detailColumns, std::make_unique<CSumetraDetail2Operator>(this, m_param, dialId));
    AddColumn(m_detailColumns, plain(80, u"面積", DG_IS_RIGHT));
    AddColumn(m_detailColumns, std::make_unique<CSumetraDetail2RoundType>(this, m_param, dialId));
    AddColumn(m_detailColumns, plain(80, u"端数処理後面積", DG_IS_RIGHT));
    AddColumn(m_detailColumns, plain(80, u"自動", DG_IS_RIGHT));
    AddColumn(m_detailColumns, plain(80, u"割当先", DG_IS_LEFT));
    AddColumn(m_detailColumns, plain(0, u"", DG_IS_RIGHT));
    FinishListHeader(dialId, DetailList, m_detailColumns);
}

CArea1Object* CSumetraFunc2::DetailRowFigure(short dialId, short row) const
{
    // Rows count from 1. The stored address is only compared with those in m_detailRows, not
    // dereferenced, so a row whose figure is not from the latest fill gives null.
    if (row < 1 || row > DGListGetItemCount(dialId, DetailList)) return nullptr;
    auto* figure = reinterpret_cast<CArea1Object*>(DGListGetItemUserData(dialId, DetailList, row));
    return m_detailRows.count(figure) != 0 ? figure : nullptr;
}

CSelectList CSumetraFunc2::GetSelDetailList(short dialId) const { return SelectedRowsOf(dialId, DetailList); }

CArea2Object* CSumetraFunc2::GetSelectedElement(short dialId)
{
    // The flag, not the pointer, decides whether the kept answer is used. A pass started with no
    // element selected therefore keeps answering null without asking the tree again.
    return m_elementPass ? m_passElement : ElementOf(GetSelectedTreeItem(dialId));
}

// Only the outermost pass looks up the element and later clears it. A pass opened inside another
// remembers that in m_outer and does nothing, so its end does not cut the outer one short.
CSumetraFunc2::SelectedElementPass::SelectedElementPass(CSumetraFunc2& palette, short dialId)
    : m_palette(palette), m_outer(palette.m_elementPass)
{
    if (m_outer) return;
    // The lookup must come before the flag is set: once m_elementPass is true, GetSelectedElement
    // returns m_passElement itself, and the tree selection would never be read.
    m_palette.m_passElement = m_palette.GetSelectedElement(dialId);
    m_palette.m_elementPass = true;
}

CSumetraFunc2::SelectedElementPass::~SelectedElementPass()
{
    if (m_outer) return;
    m_palette.m_elementPass = false;
    m_palette.m_passElement = nullptr;
}

void CSumetraFunc2::SetDetailListItem(short dialId)
{
    // FillDetailRow asks for the selected element on every row; the pass lets all of them share
    // one lookup.
    const SelectedElementPass element(*this, dialId);
    m_detailRows.clear();
    const short story = CGSUtil::GetActStory();
    const CFloorParam* floor = m_param->m_floors.Search(story);
    // A story without a floor shows no figures.
    const CArea1ObjectArray figures = floor != nullptr ? floor->m_figures : CArea1ObjectArray();
    if (m_detailColumns.IsBuilt()) m_detailColumns.array->SetItemCount(static_cast<short>(figures.size()));
    // The addresses are registered before any row is filled, because DetailRowFigure accepts only
    // figures found in this set.
    for (const CArea1ObjectPtr& figure : figures) m_detailRows.insert(figure.get());
    // The targets of every figure in one pass over the tree, not one pass per row.
    std::unordered_map<const CArea1Object*, std::vector<GS::UniString>> targets;
    if (floor != nullptr) {
        const CSumetraParam::ItemCodePass codes(*m_param);
        CSelectList items;
        SetTreeID(dialId, DG_TVI_ROOT, items);
        // The node set is collected once here and handed to each NodeOf call of the loop.
        const NodeSet nodes = CurrentNodes();
        for (const int item : items) {
            CArea2Object* element = ElementOf(NodeOf(dialId, item, nodes));
            if (element == nullptr) continue;
            std::unordered_set<const CArea1Object*> held;
            for (const CArea2List& entry : element->m_floors.SearchFloor(story)->m_list) {
                // The held set keeps an element's name from appearing twice when a figure has
                // several entries in it. A figure entered twice in A and once in B gets the names
                // A and B. Entries without a figure are passed over.
                if (entry.m_figure != nullptr && held.insert(entry.m_figure.get()).second) {
                    targets[entry.m_figure.get()].push_back(element->m_names.m_name);
                }
            }
        }
    }
    const short rows = DGListGetItemCount(dialId, DetailList);
    for (const CArea1ObjectPtr& figure : figures) {
        // The row comes from the figure's m_sortIndex, which counts from 0, and not from its place
        // in the array: index 0 goes to row 1 and index 3 to row 4. A figure whose index falls
        // outside the list gets no row.
        const int row = figure->m_sortIndex + 1;
        if (row < 1 || row > rows) continue;
        DGListSetItemUserData(dialId, DetailList, static_cast<short>(row), reinterpret_cast<DGUserData>(figure.get()));
        const auto found = targets.find(figure.get());
        FillDetailRow(dialId, static_cast<short>(row), figure.get(),
                      found != targets.end() ? JoinNames(found->second) : GS::UniString());
    }
    m_detailColumns.HideItem();
    DGListSelectItem(dialId, DetailList, 0);
    ShowDefaultRoundType(dialId);
}

// Refills one row and finds its targets with a separate walk over the tree. It does not store the
// figure's address in the row, so the row must already have been linked by the full fill above.
void CSumetraFunc2::SetDetailListItem(short dialId, short row, CArea1Object* figure)
{
    if (row < 1 || row > DGListGetItemCount(dialId, DetailList) || figure == nullptr) return;
    FillDetailRow(dialId, row, figure, GetArea1Target(dialId, figure));
}

void CSumetraFunc2::FillDetailRow(short dialId, short row, CArea1Object* figure, const GS::UniString& targets)
{
    DGListSetTabItemText(dialId, DetailList, row, 1, figure->GetMarkStr(m_param) + figure->GetItemNoStr(m_param));
    // Figures on a layer other than the palette's current one stay in the list but are written in
    // grey. The channels run to 65535, so 50000 is a light grey of about 76 percent.
    const bool onLayer = figure->m_object.head.layer == m_param->GetLayer();
    const unsigned short grey = 50000;
    DGListSetItemColor(dialId, DetailList, row, onLayer ? DGColor{0, 0, 0} : DGColor{grey, grey, grey});
    for (std::size_t k = 0; m_detailColumns.IsBuilt() && k < m_detailColumns.columns.size(); ++k) {
        if (m_detailColumns.columns[k]->m_editItem > 0) m_detailColumns.columns[k]->Func(row, static_cast<short>(k + 1), true);
    }
    CArea2Object* element = GetSelectedElement(dialId);
    CArea2ObjectFloor* record = element != nullptr ? CurrentFloorRecord(*element) : nullptr;
    // Without a selected element, a floor record or an entry for the figure, entry is null. The
    // area cells are then written as empty strings, which clears what the row showed before, for
    // example after its entry was taken out.
    const CArea2List* entry = record != nullptr ? record->m_list.Search(figure) : nullptr;
    DGListSetTabItemText(dialId, DetailList, row, 3, entry != nullptr ? entry->GetOrgAreaStr(m_param) : GS::UniString());
    DGListSetTabItemText(dialId, DetailList, row, 5, entry != nullptr ? entry->GetRoundAreaStr(m_param) : GS::UniString());
    CFloorParam* floor = m_param->m_floors.Search(CGSUtil::GetActStory());
    // The figure carries the GUID of the automatic area it came from. If the floor has no area
    // with that GUID, the cell is left empty.
    const API_Guid source = GSGuid2APIGuid(figure->m_autoArea.m_guid);
    const CAutoAreaParam* autoArea = floor != nullptr ? floor->m_autoAreas.Search(&source) : nullptr;
    DGListSetTabItemText(dialId, DetailList, row, 6, autoArea != nullptr ? autoArea->GetName() : GS::UniString());
    DGListSetTabItemText(dialId, DetailList, row, 7, targets);
}

GS::UniString CSumetraFunc2::GetArea1Target(short dialId, CArea1Object* figure)
{
    std::vector<GS::UniString> names;
    GetArea1Target(dialId, CGSUtil::GetActStory(), figure, DGTreeViewGetItem(dialId, Tree, DG_TVI_ROOT, DG_TVG_CHILD),
                   names);
    return JoinNames(names);
}

void CSumetraFunc2::GetArea1Target(short dialId, short floor, CArea1Object* figure, Int32 tvItem,
                                   std::vector<GS::UniString>& names)
{
    if (m_param->m_floors.Search(floor) == nullptr) return;
    // Walks the siblings from tvItem onward and goes down into each one, so the names come in the
    // same tree order as in the full fill. The floor test above has to precede this loop, as the
    // element's floor record is dereferenced without a test.
    for (Int32 item = tvItem; item != DG_TVI_NONE; item = DGTreeViewGetItem(dialId, Tree, item, DG_TVG_NEXT)) {
        if (CArea2Object* element = ElementOf(NodeOf(dialId, item))) {
            if (element->m_floors.SearchFloor(floor)->m_list.Search(figure) != nullptr) {
                names.push_back(element->m_names.m_name);
            }
        }
        GetArea1Target(dialId, floor, figure, DGTreeViewGetItem(dialId, Tree, item, DG_TVG_CHILD), names);
    }
}

// ---- Selection ---------------------------------------------------------------------------------------------------

void CSumetraFunc2::DoMsgChangeDetailList(short dialId)
{
    // Returns at once if the palette is already busy, so a selection message raised during the
    // handler's own work does not start it a second time.
    if (Busy()) return;
    const CSumetraBusyGuard busy(Busy());
    DetailListChangeSelection(dialId);
    m_detailColumns.SetList();
}

int CSumetraFunc2::DetailListChangeSelection(short dialId)
{
    std::vector<API_Guid> guids;
    for (const int row : GetSelDetailList(dialId)) {
        if (const CArea1Object* figure = DetailRowFigure(dialId, static_cast<short>(row))) {
            // This is the GUID of the figure's own plan object, not of the automatic area it may
            // have come from.
            guids.push_back(figure->m_object.head.guid);
        }
    }
    return SelectOnPlan(guids);
}

// ---- Changes -----------------------------------------------------------------------------------------------------

void CSumetraFunc2::DoMsgChangeDetailRoundType(short dialId)
{
    CArea2Object* element = GetSelectedElement(dialId);
    CArea2ObjectFloor* record = element != nullptr ? CurrentFloorRecord(*element) : nullptr;
    if (record == nullptr) return;
    const long long value = CDGDlgCore::PopUpSelectedUserData(dialId, DetailRoundType);
    // With the value 0 no entry is changed; only the columns are set again to match the selection.
    if (value == 0) return m_detailColumns.SetList();
    ForSelectedFigures(*this, dialId, [&](CArea1Object& figure) {
        // A rounding type belongs to the entry, not to the figure, so the same figure may be
        // rounded differently in another element. Selected figures without an entry here stay as
        // they are; none is added.
        if (CArea2List* entry = record->m_list.Search(&figure)) {
            entry->m_roundType = static_cast<CRoundTypeTable::ROUNDTYPE>(value);
        }
    });
    m_detailColumns.SetList();
    SetAreaListItem(dialId);
    m_areaColumns.SetList();
    GSWriteReport(m_param->SaveData());
}

void CSumetraFunc2::DoMsgChangeDetailOperator(short dialId)
{
    CArea2Object* element = GetSelectedElement(dialId);
    CArea2ObjectFloor* record = element != nullptr ? CurrentFloorRecord(*element) : nullptr;
    if (record == nullptr) return;
    if (!TakesFigures(*record)) {
        GSWriteReport(GS::UniString(kNotFigureMode));
        return m_detailColumns.SetList();
    }
    const auto op = static_cast<COperatorTable::OPERATOR>(CDGDlgCore::PopUpSelectedUserData(dialId, DetailOperator));
    const auto owned = OwnedFigures(m_param->m_floors.Search(CGSUtil::GetActStory()));
    ForSelectedFigures(*this, dialId, [&](CArea1Object& figure) {
        // The index is searched anew for each figure because erasing an entry shifts those behind
        // it. A found entry gets the new operator, or is erased when the operator is undefined. A
        // figure without an entry is added with a defined operator, and with an undefined one
        // nothing happens.
        const int index = record->m_list.SearchIndex(&figure);
        if (index >= 0 && op != COperatorTable::OPERATOR_UNDEFINED) {
            record->m_list[static_cast<std::size_t>(index)].m_operator = op;
        } else if (index >= 0) {
            // Erases the element's entry only; the figure itself stays in the floor's m_figures
            // and keeps its row.
            record->m_list.erase(record->m_list.begin() + index);
        } else if (const auto found = owned.find(&figure); op != COperatorTable::OPERATOR_UNDEFINED && found != owned.end()) {
            record->m_list.emplace_back(found->second, op);
        }
    });
    m_detailColumns.SetList();
    SetAreaListItem(dialId);
    m_areaColumns.SetList();
    // Colouring comes after the loop, when all entries have their final state, and runs once as a
    // single undoable step.
    ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[]"), [&]() -> GSErrCode { return ChangeAreaColor(*element); });
    GSWriteReport(m_param->SaveData());
}

short CSumetraFunc2::DoDragDropDetailListToTree(short dialId, DG::DragDropEventArg* event)
{
    if (event == nullptr || event->relativePos != DG_DRAG_INSERT_ON) return 0;
    const CAreaTree* node = NodeOf(dialId, event->insertPos);
    CAreaObject* object = node != nullptr ? m_param->GetAreaObject(node->m_code) : nullptr;
    // A tree node whose code no longer leads to an area object ends the drop before any list is
    // refilled or saved.
    if (object == nullptr) return 0;
    if (CArea2Object* element = ElementOf(node)) {
        CArea2ObjectFloor* record = CurrentFloorRecord(*element);
        const CFloorParam* floor = m_param->m_floors.Search(CGSUtil::GetActStory());
        // A missing floor record or floor gets the same report as an unsuitable mode. The lists
        // are still refilled and the data saved afterwards.
        if (record == nullptr || floor == nullptr || !TakesFigures(*record)) {
            GSWriteReport(GS::UniString(kNotFigureMode));
        } else {
            const auto owned = OwnedFigures(floor);
            ForSelectedFigures(*this, dialId, [&](CArea1Object& figure) {
                if (CArea2List* entry = record->m_list.Search(&figure)) {
                    // A drop always means plus. A figure already entered keeps its entry and
                    // rounding type but has its operator replaced, so one that was subtracted is
                    // added from then on, and no second entry appears.
                    entry->m_operator = COperatorTable::OPERATOR_PLUS;
                } else if (const auto found = owned.find(&figure); found != owned.end()) {
                    record->m_list.emplace_back(found->second, COperatorTable::OPERATOR_PLUS);
                }
            });
            ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[]"),
                                      [&]() -> GSErrCode { return ChangeAreaColor(*element); });
        }
    }
    m_detailColumns.SetList();
    SetAreaListItem(dialId);
    SetAutoAreaListItem(dialId);
    m_areaColumns.SetList();
    GSWriteReport(m_param->SaveData());
    return 0;
}
