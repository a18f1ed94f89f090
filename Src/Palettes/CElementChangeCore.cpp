// The element-change records of the main palette: what each kind of element event does with its element at
// once, and what it applies to the project data at the end of the batch.
#include "CElementChangeCore.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "ACAPI.hpp"
#include "CArea1ObjectFactory.h"
#include "CSumetraParam.h"
#include "GSDebug.hpp"
#include "GSWriteReport.h"

namespace {

// The floor record of the header's story; null when the project has none.
CFloorParam* FloorOf(CSumetraParam* param, const API_Elem_Head& head) { return param->m_floors.Search(head.floorInd); }

// The automatic-area record of the source on the header's floor; null when it is no known source.
CAutoAreaParam* SourceOf(CSumetraParam* param, const API_Elem_Head& head)
{
    CFloorParam* floor = FloorOf(param, head);
    return floor == nullptr ? nullptr : floor->m_autoAreas.Search(&head.guid);
}

// A figure of the floors' lists with the header of its object as the event gave it.
struct HeadedFigure {
    CArea1ObjectPtr figure;
    API_Elem_Head head;
};

// Every figure of the floors whose object is one of the headers' on the header's floor, in floor and list order,
// each once; found in one pass over the figures.
std::vector<HeadedFigure> FiguresOf(CSumetraParam* param, const std::vector<API_Elem_Head>& heads)
{
    std::unordered_map<API_Guid, API_Elem_Head> wanted;
    for (const API_Elem_Head& head : heads) wanted.emplace(head.guid, head);
    std::vector<HeadedFigure> found;
    if (wanted.empty()) return found;
    for (CFloorParam& floor : param->m_floors) {
        for (const CArea1ObjectPtr& figure : floor.m_figures) {
            const auto head = wanted.find(figure->m_object.head.guid);
            if (head != wanted.end() && head->second.floorInd == floor.m_story) found.push_back({figure, head->second});
        }
    }
    return found;
}

// The GUIDs of the headers grouped by their floors, in the order the floors first occur; headers of stories
// without a floor are left out.
std::vector<std::pair<CFloorParam*, std::unordered_set<API_Guid>>> ByFloor(CSumetraParam* param,
                                                                           const std::vector<API_Elem_Head>& heads)
{
    std::vector<std::pair<CFloorParam*, std::unordered_set<API_Guid>>> floors;
    for (const API_Elem_Head& head : heads) {
        CFloorParam* floor = FloorOf(param, head);
        if (floor == nullptr) continue;
        auto group = std::find_if(floors.begin(), floors.end(), [floor](const auto& g) { return g.first == floor; });
        if (group == floors.end()) group = floors.insert(floors.end(), {floor, {}});
        group->second.insert(head.guid);
    }
    return floors;
}

// The GUIDs of the objects of all figures of the floors.
std::unordered_set<API_Guid> ListedObjects(CSumetraParam* param)
{
    std::unordered_set<API_Guid> listed;
    for (const CFloorParam& floor : param->m_floors) {
        for (const CArea1ObjectPtr& figure : floor.m_figures) listed.insert(figure->m_object.head.guid);
    }
    return listed;
}

void AddOnce(std::vector<CFloorParam*>& floors, CFloorParam* floor)
{
    if (std::find(floors.begin(), floors.end(), floor) == floors.end()) floors.push_back(floor);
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

// Re-reads the figure's whole record and its object's element record: the object is the authority.
void Reread(CSumetraParam* param, const CArea1ObjectPtr& figure, const API_Elem_Head& head)
{
    API_Elem_Head object = head;
    if (const int err = figure->Load(param, &object)) Report("Figure record not read", head, err);
    if (const int err = ReadObject(head, *figure)) Report("Figure object not read", head, err);
}

// Rewrites the derived parameters of the figure's object, keeping its layout; a failure goes to the debug
// output (an object the user cannot change keeps its texts until the next change).
void Rewrite(CSumetraParam* param, const CArea1ObjectPtr& figure)
{
    if (const int err = figure->ChangeParam(param, true)) Report("Figure not rewritten", figure->m_object.head, err);
}

// The key of a mark and numbering style on a story.
struct GroupKey {
    short story;
    CItemType1Table::ITEMTYPE mark;
    CItemType2Table::ITEMTYPE style;
    bool operator<(const GroupKey& other) const
    {
        return std::tie(story, mark, style) < std::tie(other.story, other.mark, other.style);
    }
};

}  // namespace

// ---- Entries of deleted figures and the figure index ---------------------------------------------------------------

void CElementChangeEntries::Remove(CSumetraParam* param, short story, const std::unordered_set<API_Guid>& objects)
{
    for (const API_Guid& object : objects) m_kept.erase(object);
    for (CArea2Object& element : param->m_area2) {
        CArea2ListArray& list = element.m_floors.SearchFloor(story)->m_list;
        std::size_t index = 0;
        std::erase_if(list, [&](const CArea2List& entry) {
            const std::size_t at = index++;
            if (!entry.m_figure || objects.count(entry.m_figure->m_object.head.guid) == 0) return false;
            m_kept[entry.m_figure->m_object.head.guid].push_back(Kept{element.m_code, at, entry});
            return true;
        });
    }
}

void CElementChangeEntries::Restore(CSumetraParam* param, const API_Elem_Head& object, const CArea1ObjectPtr& figure)
{
    const auto found = m_kept.find(object.guid);
    if (found == m_kept.end()) return;
    for (const Kept& kept : found->second) {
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
    m_kept.erase(found);
}

void CElementChangeEntries::KeepLinks(CSumetraParam* param, CAutoAreaParam& record)
{
    CArea1ObjectPtrArray figures = record.GetAutoArea(param);
    m_links[record.m_head.guid].assign(figures.begin(), figures.end());
}

void CElementChangeEntries::RestoreLinks(CSumetraParam* param, const API_Elem_Head& source)
{
    const auto found = m_links.find(source.guid);
    if (found == m_links.end()) return;
    CFloorParam* floor = FloorOf(param, source);
    if (floor != nullptr) {
        std::unordered_set<const CArea1Object*> listed;
        for (const CArea1ObjectPtr& figure : floor->m_figures) listed.insert(figure.get());
        for (const CArea1ObjectPtr& figure : found->second) {
            if (listed.count(figure.get()) != 0 && figure->m_autoArea.m_guid.IsNull()) {
                figure->m_autoArea.m_guid = APIGuid2GSGuid(source.guid);
            }
        }
    }
    m_links.erase(found);
}

CArea1ObjectPtr CElementChangeContext::Figure(CSumetraParam* param, const API_Elem_Head& head)
{
    if (!m_indexed) {
        for (const CFloorParam& floor : param->m_floors) {
            for (const CArea1ObjectPtr& figure : floor.m_figures) {
                m_figures.emplace(figure->m_object.head.guid, std::make_pair(floor.m_story, figure));
            }
        }
        m_indexed = true;
    }
    const auto found = m_figures.find(head.guid);
    if (found == m_figures.end() || found->second.first != head.floorInd) return nullptr;
    // The first floor of the story is the one the records work on.
    return FloorOf(param, head) != nullptr ? found->second.second : nullptr;
}

// ---- The records ---------------------------------------------------------------------------------------------------

bool CElementChangeCore::TakeAll()
{
    const bool any = !m_figures.empty() || !m_sources.empty();
    m_figures.clear();
    m_sources.clear();
    return any;
}

bool CElementChangeCore::IsFigure(CSumetraParam* param, const API_Elem_Head& head)
{
    if (m_context != nullptr) return m_context->Figure(param, head) != nullptr;
    const CFloorParam* floor = FloorOf(param, head);
    return floor != nullptr && floor->m_figures.Search(&head) != nullptr;
}

void CElementChangeNew::Begin(CSumetraParam*, const API_NotifyElementType* event)
{
    if (event->elemHead.typeID == API_ObjectID) m_figures.push_back(event->elemHead);
}

bool CElementChangeNew::End(CSumetraParam* param, const API_NotifyElementType*)
{
    bool changed = false;
    std::unordered_set<API_Guid> listed = ListedObjects(param);
    // The highest number of each mark and numbering style on each floor, as the new figures take theirs.
    std::map<GroupKey, int> highest;
    std::vector<CFloorParam*> floors;
    std::vector<CArea1ObjectPtr> made;
    for (const API_Elem_Head& head : m_figures) {
        CFloorParam* floor = FloorOf(param, head);
        // An object that is a figure already is not taken twice.
        if (floor == nullptr || listed.count(head.guid) != 0) continue;
        CArea1ObjectCore record;
        if (const int err = ReadRecord(head, record)) {
            // A plain object carries no user data; a record that cannot be read is named.
            if (err != APIERR_NOUSERDATA) Report("New object passed over", head, err);
            continue;
        }
        const GroupKey key{floor->m_story, record.m_mark, record.m_style};
        auto group = highest.find(key);
        if (group == highest.end()) {
            group = highest.emplace(key, floor->m_figures.GetMaxItemNo(param, record.m_mark, record.m_style)).first;
        }
        CArea1ObjectPtr figure = CreateArea1Object(param, record.m_type, param->m_area1Counter + 1, record.m_mark,
                                                   record.m_style, group->second + 1);
        if (figure == nullptr) continue;
        param->m_area1Counter = figure->m_code;
        figure->m_object.head.guid = head.guid;
        changed = true;
        if (const int err = ReadObject(head, *figure)) {
            Report("New object not read", head, err);
            continue;
        }
        group->second = figure->m_itemNo;
        listed.insert(head.guid);
        figure->m_sortIndex = -1;
        floor->m_figures.push_back(figure);
        AddOnce(floors, floor);
        made.push_back(figure);
    }
    // The sort indices renewed write the new figures' records with their codes and numbers.
    for (CFloorParam* floor : floors) floor->m_figures.SetSortIndex();
    for (const CArea1ObjectPtr& figure : made) Rewrite(param, figure);
    TakeAll();
    return changed;
}

void CElementChangeCopy::Begin(CSumetraParam* param, const API_NotifyElementType* event)
{
    if (SourceOf(param, event->elemHead) != nullptr) return;
    API_Elem_Head head = event->elemHead;
    // A copy that keeps the figure record would be taken for a second figure of the same code when the project is
    // read again: a failure is named.
    if (const GSErrCode err = ACAPI_Element_DetachObserver(head.guid)) Report("Copy keeps its observer", head, err);
    const GSErrCode err = ACAPI_Element_DeleteUserData(&head);
    if (err != NoError && err != APIERR_NOUSERDATA) Report("Copy keeps its record", head, err);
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
    for (const HeadedFigure& found : FiguresOf(param, m_figures)) Rewrite(param, found.figure);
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
            CAutoAreaParam* record = floor->m_autoAreas.Search(&guid);
            if (record != nullptr && m_context != nullptr) m_context->entries.KeepLinks(param, *record);
            floor->m_autoAreas.Remove(param, &guid);
        }
    }
    for (const auto& group : ByFloor(param, m_figures)) {
        CFloorParam* floor = group.first;
        const std::unordered_set<API_Guid>& objects = group.second;
        // The figures leave every calculation element (their entries kept for an undo) and their floor.
        if (m_context != nullptr) m_context->entries.Remove(param, floor->m_story, objects);
        std::erase_if(floor->m_figures, [&objects](const CArea1ObjectPtr& figure) {
            return objects.count(figure->m_object.head.guid) != 0;
        });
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
    for (const HeadedFigure& found : FiguresOf(param, m_figures)) Reread(param, found.figure, found.head);
    for (const API_Elem_Head& head : m_sources) {
        CFloorParam* floor = FloorOf(param, head);
        CAutoAreaParam* record = SourceOf(param, head);
        if (record == nullptr) continue;
        if (record->IsHaveData(param)) {
            // A record that cannot be read whole stays as it was; it is checked all the same.
            if (const int err = record->Load(param)) Report("Source record not read", head, err);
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
    // A record that cannot be read whole counts as none.
    if (const int err = record.Load(param)) {
        Report("Restored source passed over", head, err);
        return;
    }
    m_sources.push_back(head);
}

bool CElementChangeUndoDeleted::End(CSumetraParam* param, const API_NotifyElementType*)
{
    // The floors that took figures back, in the order they did.
    std::vector<CFloorParam*> floors;
    bool reread = false;
    std::unordered_set<API_Guid> listed = ListedObjects(param);
    for (const API_Elem_Head& head : m_figures) {
        CFloorParam* floor = FloorOf(param, head);
        if (floor == nullptr) continue;
        CArea1ObjectCore record;
        if (const int err = ReadRecord(head, record)) {
            Report("Restored object passed over", head, err);
            continue;
        }
        // An object whose figure is still listed takes no second one: the figure reads it again.
        if (listed.count(head.guid) != 0) {
            if (const CArea1ObjectPtr figure = floor->m_figures.Search(&head)) {
                Reread(param, figure, head);
                reread = true;
            }
            continue;
        }
        CArea1ObjectPtr figure =
            CreateArea1Object(param, record.m_type, record.m_code, record.m_mark, record.m_style, record.m_itemNo);
        if (figure == nullptr) continue;
        figure->m_object.head.guid = head.guid;
        if (const int err = ReadObject(head, *figure)) Report("Restored object not read", head, err);
        API_Elem_Head object = head;
        if (const int err = figure->Load(param, &object)) Report("Restored figure record not read", head, err);
        // No code handed out later may meet the figure's.
        param->m_area1Counter = std::max(param->m_area1Counter, figure->m_code);
        listed.insert(head.guid);
        floor->m_figures.push_back(figure);
        if (m_context != nullptr) m_context->entries.Restore(param, head, figure);
        AddOnce(floors, floor);
    }
    for (CFloorParam* floor : floors) {
        floor->m_figures.SetSortIndex();
        floor->m_figures.CheckItemNo(param);
    }
    for (const API_Elem_Head& head : m_sources) {
        CFloorParam* floor = FloorOf(param, head);
        if (floor == nullptr) continue;
        CAutoAreaParam record(&head);
        if (const int err = record.Load(param)) {
            Report("Restored source passed over", head, err);
            continue;
        }
        floor->m_autoAreas.Add(record);
        if (m_context != nullptr) m_context->entries.RestoreLinks(param, head);
    }
    const bool changed = !floors.empty() || reread || !m_sources.empty();
    TakeAll();
    return changed;
}

// ---- The pending records ------------------------------------------------------------------------------------------

template <class Record>
CElementChangeCore* CElementChangeCoreArray::Find()
{
    for (const std::unique_ptr<CElementChangeCore>& record : *this) {
        if (dynamic_cast<Record*>(record.get()) != nullptr) return record.get();
    }
    push_back(std::make_unique<Record>());
    back()->SetContext(&m_context);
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
    case APINotifyElement_Redo_Deleted: return Find<CElementChangeDeleted>();
    case APINotifyElement_Undo_Modified:
    case APINotifyElement_Redo_Modified: return Find<CElementChangeModified>();
    case APINotifyElement_Undo_Deleted:
    case APINotifyElement_Redo_Created: return Find<CElementChangeUndoDeleted>();
    default: return nullptr;
    }
}

bool CElementChangeCoreArray::End(CSumetraParam* param, const API_NotifyElementType* event, bool* figureLists)
{
    // From here the records change the figure lists: the index of the events is of no use any more.
    m_context.Forget();
    bool changed = false;
    if (figureLists != nullptr) *figureLists = false;
    for (const std::unique_ptr<CElementChangeCore>& record : *this) {
        if (!record->End(param, event)) continue;
        changed = true;
        if (figureLists != nullptr && record->ChangesFigureLists()) *figureLists = true;
    }
    clear();
    return changed;
}

void CElementChangeCoreArray::clear()
{
    std::vector<std::unique_ptr<CElementChangeCore>>::clear();
    m_context.Forget();
}
