// The element-change records of the main palette: what each kind of element event does with its element at
// once, and what it applies to the project data at the end of the batch.
#include "CElementChangeCore.h"

#include <algorithm>
#include <set>

#include "ACAPI.hpp"
#include "CArea1ObjectFactory.h"
#include "CSumetraParam.h"
#include "GSDebug.hpp"
#include "GSWriteReport.h"

namespace {

// The floor record of the header's story; null when the project has none.
CFloorParam* FloorOf(CSumetraParam* param, const API_Elem_Head& head) { return param->m_floors.Search(head.floorInd); }

bool IsFigure(CSumetraParam* param, const API_Elem_Head& head)
{
    const CFloorParam* floor = FloorOf(param, head);
    return floor != nullptr && floor->m_figures.Search(&head) != nullptr;
}

// The automatic-area record of the source on the header's floor; null when it is no known source.
CAutoAreaParam* SourceOf(CSumetraParam* param, const API_Elem_Head& head)
{
    CFloorParam* floor = FloorOf(param, head);
    return floor == nullptr ? nullptr : floor->m_autoAreas.Search(&head.guid);
}

// Every figure of the header's floor whose object is the header's.
template <class Action>
void ForEachFigure(CSumetraParam* param, const API_Elem_Head& head, Action action)
{
    CFloorParam* floor = FloorOf(param, head);
    if (floor == nullptr) return;
    // The action may renew the list's records, not the list itself.
    for (const CArea1ObjectPtr& figure : floor->m_figures) {
        if (figure->m_object.head.guid == head.guid) action(figure);
    }
}

// A host error of an element the records pass over, in the debug output as "(code)name".
void Report(const char* what, const API_Elem_Head& head, int err)
{
    DBPrintf("%s %s: %s\n", what, APIGuid2GSGuid(head.guid).ToUniString().ToCStr().Get(),
             GSErrorText(err).ToCStr().Get());
}

// The figure record on the object, read into a record of unknown kind; the stream's error, APIERR_NOUSERDATA
// for an object without user data.
int ReadRecord(const API_Elem_Head& head, CArea1ObjectCore& record)
{
    API_Elem_Head copy = head;
    return record.Load(&copy);
}

// The object's element record into the figure's copy of it; the host's error.
int ReadObject(const API_Elem_Head& head, CArea1Object& figure)
{
    API_Element element = {};
    element.header.guid = head.guid;
    const GSErrCode err = ACAPI_Element_Get(&element);
    if (err == NoError) figure.m_object = element.object;
    return err;
}

// Rewrites the derived parameters of the figures' objects, keeping their layout; failures go to the debug
// output (an object the user cannot change keeps its texts until the next change).
void Rewrite(CSumetraParam* param, const CArea1ObjectPtr& figure)
{
    if (const int err = figure->ChangeParam(param, true)) Report("Figure not rewritten", figure->m_object.head, err);
}

}  // namespace

// ---- Entries of deleted figures ------------------------------------------------------------------------------------

void CElementChangeEntries::Keep(CSumetraParam* param, const API_Elem_Head& object)
{
    std::erase_if(m_kept, [&](const Kept& kept) { return kept.object == object.guid; });
    for (CArea2Object& element : param->m_area2) {
        const CArea2ListArray& list = element.m_floors.SearchFloor(object.floorInd)->m_list;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].m_figure && list[i].m_figure->m_object.head.guid == object.guid) {
                m_kept.push_back(Kept{object.guid, element.m_code, i, list[i]});
                break;
            }
        }
    }
}

void CElementChangeEntries::Restore(CSumetraParam* param, const API_Elem_Head& object, const CArea1ObjectPtr& figure)
{
    for (const Kept& kept : m_kept) {
        if (kept.object != object.guid) continue;
        CArea2Object* element = param->m_area2.Search(kept.element);
        if (element == nullptr) continue;
        CArea2ListArray& list = element->m_floors.SearchFloor(object.floorInd)->m_list;
        const bool held = std::any_of(list.begin(), list.end(), [&](const CArea2List& entry) {
            return entry.m_figure && entry.m_figure->m_object.head.guid == object.guid;
        });
        if (held) continue;
        CArea2List entry = kept.entry;
        entry.m_figure = figure;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(kept.index, list.size())), std::move(entry));
    }
    std::erase_if(m_kept, [&](const Kept& kept) { return kept.object == object.guid; });
}

// ---- The records ---------------------------------------------------------------------------------------------------

bool CElementChangeCore::TakeAll()
{
    const bool any = !m_figures.empty() || !m_sources.empty();
    m_figures.clear();
    m_sources.clear();
    return any;
}

void CElementChangeNew::Begin(CSumetraParam*, const API_NotifyElementType* event)
{
    if (event->elemHead.typeID == API_ObjectID) m_figures.push_back(event->elemHead);
}

bool CElementChangeNew::End(CSumetraParam* param, const API_NotifyElementType*)
{
    bool changed = false;
    for (const API_Elem_Head& head : m_figures) {
        CFloorParam* floor = FloorOf(param, head);
        // An object that is a figure already is not taken twice.
        if (floor == nullptr || floor->m_figures.Search(&head) != nullptr) continue;
        CArea1ObjectCore record;
        if (const int err = ReadRecord(head, record)) {
            // A plain object carries no user data; a record that cannot be read is named.
            if (err != APIERR_NOUSERDATA) Report("New object passed over", head, err);
            continue;
        }
        const int number = floor->m_figures.GetMaxItemNo(param, record.m_mark, record.m_style) + 1;
        CArea1ObjectPtr figure =
            CreateArea1Object(param, record.m_type, param->m_area1Counter + 1, record.m_mark, record.m_style, number);
        if (figure == nullptr) continue;
        param->m_area1Counter = figure->m_code;
        figure->m_object.head.guid = head.guid;
        changed = true;
        if (const int err = ReadObject(head, *figure)) {
            Report("New object not read", head, err);
            continue;
        }
        figure->m_sortIndex = -1;
        floor->m_figures.push_back(figure);
        floor->m_figures.SetSortIndex();
        Rewrite(param, figure);
    }
    TakeAll();
    return changed;
}

void CElementChangeCopy::Begin(CSumetraParam* param, const API_NotifyElementType* event)
{
    if (SourceOf(param, event->elemHead) != nullptr) return;
    API_Elem_Head head = event->elemHead;
    ACAPI_Element_DetachObserver(head.guid);
    ACAPI_Element_DeleteUserData(&head);
}

bool CElementChangeCopy::End(CSumetraParam*, const API_NotifyElementType*)
{
    TakeAll();
    return false;
}

void CElementChangeEdit::Begin(CSumetraParam* param, const API_NotifyElementType* event)
{
    const API_Elem_Head& head = event->elemHead;
    if (IsFigure(param, head)) {
        m_figures.push_back(head);
    } else if (SourceOf(param, head) != nullptr) {
        m_sources.push_back(head);
    }
}

bool CElementChangeEdit::End(CSumetraParam* param, const API_NotifyElementType*)
{
    for (const API_Elem_Head& head : m_figures) {
        ForEachFigure(param, head, [&](const CArea1ObjectPtr& figure) { Rewrite(param, figure); });
    }
    for (const API_Elem_Head& head : m_sources) {
        if (CAutoAreaParam* record = SourceOf(param, head)) record->CheckAutoArea(param);
    }
    return TakeAll();
}

void CElementChangeDeleted::Begin(CSumetraParam* param, const API_NotifyElementType* event)
{
    const API_Elem_Head& head = event->elemHead;
    if (IsFigure(param, head)) m_figures.push_back(head);
    if (SourceOf(param, head) != nullptr) m_sources.push_back(head);
}

bool CElementChangeDeleted::End(CSumetraParam* param, const API_NotifyElementType*)
{
    for (const API_Elem_Head& head : m_sources) {
        if (CFloorParam* floor = FloorOf(param, head)) {
            API_Guid guid = head.guid;
            floor->m_autoAreas.Remove(param, &guid);
        }
    }
    // The floors that lost figures, in the order they did.
    std::vector<CFloorParam*> floors;
    for (const API_Elem_Head& head : m_figures) {
        CFloorParam* floor = FloorOf(param, head);
        if (floor == nullptr) continue;
        m_entries->Keep(param, head);
        param->m_area2.RemoveArea1(&head);
        while (floor->m_figures.Remove(&head)) {
        }
        if (std::find(floors.begin(), floors.end(), floor) == floors.end()) floors.push_back(floor);
    }
    for (CFloorParam* floor : floors) {
        floor->m_figures.SetSortIndex();
        floor->m_figures.CheckItemNo(param);
        for (const CArea1ObjectPtr& figure : floor->m_figures) Rewrite(param, figure);
    }
    return TakeAll();
}

void CElementChangeModified::Begin(CSumetraParam* param, const API_NotifyElementType* event)
{
    const API_Elem_Head& head = event->elemHead;
    if (head.typeID != API_ObjectID) {
        m_sources.push_back(head);
    } else if (IsFigure(param, head)) {
        m_figures.push_back(head);
    }
}

bool CElementChangeModified::End(CSumetraParam* param, const API_NotifyElementType*)
{
    for (const API_Elem_Head& head : m_figures) {
        ForEachFigure(param, head, [&](const CArea1ObjectPtr& figure) {
            // The object's record and its element record are the authority: both are read again.
            API_Elem_Head object = head;
            if (const int err = figure->Load(param, &object)) Report("Figure record not read", head, err);
            if (const int err = ReadObject(head, *figure)) Report("Figure object not read", head, err);
        });
    }
    for (const API_Elem_Head& head : m_sources) {
        CFloorParam* floor = FloorOf(param, head);
        CAutoAreaParam* record = SourceOf(param, head);
        if (record == nullptr) continue;
        if (record->IsHaveData(param)) {
            record->Load(param);
            record->CheckAutoArea(param);
        } else {
            API_Guid guid = head.guid;
            floor->m_autoAreas.Remove(param, &guid);
        }
    }
    return TakeAll();
}

void CElementChangeUndoDeleted::Begin(CSumetraParam* param, const API_NotifyElementType* event)
{
    const API_Elem_Head& head = event->elemHead;
    if (head.typeID == API_ObjectID) {
        m_figures.push_back(head);
        return;
    }
    CAutoAreaParam record(&head);
    if (!record.IsHaveData(param)) return;
    record.Load(param);
    m_sources.push_back(head);
}

bool CElementChangeUndoDeleted::End(CSumetraParam* param, const API_NotifyElementType*)
{
    // The floors that took figures back, in the order they did.
    std::vector<CFloorParam*> floors;
    bool reread = false;
    for (const API_Elem_Head& head : m_figures) {
        CFloorParam* floor = FloorOf(param, head);
        if (floor == nullptr) continue;
        CArea1ObjectCore record;
        if (const int err = ReadRecord(head, record)) {
            Report("Restored object passed over", head, err);
            continue;
        }
        // An object whose figure is still listed takes no second one: the figure reads it again.
        if (const CArea1ObjectPtr listed = floor->m_figures.Search(&head)) {
            API_Elem_Head object = head;
            listed->Load(param, &object);
            ReadObject(head, *listed);
            reread = true;
            continue;
        }
        CArea1ObjectPtr figure =
            CreateArea1Object(param, record.m_type, record.m_code, record.m_mark, record.m_style, record.m_itemNo);
        if (figure == nullptr) continue;
        figure->m_object.head.guid = head.guid;
        if (const int err = ReadObject(head, *figure)) Report("Restored object not read", head, err);
        API_Elem_Head object = head;
        figure->Load(param, &object);
        // No code handed out later may meet the figure's.
        param->m_area1Counter = std::max(param->m_area1Counter, figure->m_code);
        floor->m_figures.push_back(figure);
        m_entries->Restore(param, head, figure);
        if (std::find(floors.begin(), floors.end(), floor) == floors.end()) floors.push_back(floor);
    }
    for (CFloorParam* floor : floors) {
        floor->m_figures.SetSortIndex();
        floor->m_figures.CheckItemNo(param);
    }
    for (const API_Elem_Head& head : m_sources) {
        CFloorParam* floor = FloorOf(param, head);
        if (floor == nullptr) continue;
        CAutoAreaParam record(&head);
        record.Load(param);
        floor->m_autoAreas.Add(record);
    }
    const bool changed = !floors.empty() || reread || !m_sources.empty();
    TakeAll();
    return changed;
}

// ---- The pending records ------------------------------------------------------------------------------------------

template <class Record, class... Args>
CElementChangeCore* CElementChangeCoreArray::Find(Args... args)
{
    for (const std::unique_ptr<CElementChangeCore>& record : *this) {
        if (dynamic_cast<Record*>(record.get()) != nullptr) return record.get();
    }
    push_back(std::make_unique<Record>(args...));
    return back().get();
}

CElementChangeCore* CElementChangeCoreArray::ForEvent(API_NotifyElementID code)
{
    switch (code) {
    case APINotifyElement_New: return Find<CElementChangeNew>();
    case APINotifyElement_Copy: return Find<CElementChangeCopy>();
    case APINotifyElement_Edit: return Find<CElementChangeEdit>();
    case APINotifyElement_Delete:
    case APINotifyElement_Undo_Created:
    case APINotifyElement_Redo_Deleted: return Find<CElementChangeDeleted>(&m_entries);
    case APINotifyElement_Undo_Modified:
    case APINotifyElement_Redo_Modified: return Find<CElementChangeModified>();
    case APINotifyElement_Undo_Deleted:
    case APINotifyElement_Redo_Created: return Find<CElementChangeUndoDeleted>(&m_entries);
    default: return nullptr;
    }
}

bool CElementChangeCoreArray::End(CSumetraParam* param, const API_NotifyElementType* event)
{
    bool changed = false;
    for (const std::unique_ptr<CElementChangeCore>& record : *this) {
        if (record->End(param, event)) changed = true;
    }
    clear();
    return changed;
}
