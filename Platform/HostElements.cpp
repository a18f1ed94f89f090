// Elements of the current database: read, defaults, create, change, delete,
// filter and list.
#include "HostBodyStore.hpp"
#include "HostElementMemo.hpp"
#include "HostState.hpp"

#include <algorithm>
#include <cstring>

using namespace HostModel;

namespace {

// Takes a plain number so that values outside the enumeration can be tested as well.
// API_ZombieElemID lies outside the range, so a caller that accepts it must test for it
// separately.
bool KnownType(Int32 type) { return type >= API_WallID && type <= API_LastElemTypeID; }

// The memo parts that elements of the type keep.
API_MemoMask CreateParts(API_ElemTypeID type)
{
    // Create reads only these parts and Change masks the caller's request with them, so a new memo
    // part has no effect through either until it is added here. A non-zero result also sets
    // hasMemo in FinishRecord.
    switch (type) {
    case API_ObjectID: return APIMemoMask_AddPars;
    case API_TextID: return APIMemoMask_TextContent;
    case API_MeshID: return APIMemoMask_Polygon | APIMemoMask_MeshPolyZ | APIMemoMask_MeshLevel;
    case API_ZoneID: return APIMemoMask_Polygon | APIMemoMask_AdditionalPolygon;
    case API_WallID: return APIMemoMask_WallWindows | APIMemoMask_WallDoors;
    case API_DrawingID: return APIMemoMask_DrawingData;
    default: return IsPolygonType(type) ? APIMemoMask_Polygon : 0;
    }
}

// Only the floor plan is tied to stories; in other databases any floor index passes. The story
// list must be non-empty and sorted by index, since just its two ends are compared. With stories
// -1 to 3, floor 0 passes while -2 and 4 are refused.
GSErrCode CheckFloor(short floor)
{
    if (CurrentDb().info.typeID != APIWind_FloorPlanID) return NoError;
    const State& host = Host();
    const short first = host.stories.front().index;
    const short last = host.stories.back().index;
    return floor < first || floor > last ? APIERR_INVALFLOOR : NoError;
}

// The order of the tests decides the error: a layer that is both locked and hidden is reported as
// locked.
GSErrCode CheckLayerUsable(short layer)
{
    GSFlags flags = 0;
    if (!LayerFlags(layer, &flags)) return APIERR_BADINDEX;
    if ((flags & APILay_Locked) != 0) return APIERR_LOCKEDLAY;
    if ((flags & APILay_Hidden) != 0) return APIERR_HIDDENLAY;
    return NoError;
}

// Counts the line breaks plus one, so "a\nb" and "a\n" both have 2 lines. Empty text has 0.
Int32 LineCount(const std::string& text)
{
    return text.empty() ? 0 : static_cast<Int32>(std::count(text.begin(), text.end(), '\n') + 1);
}

// Object parameters: the memo's, else the library part's defaults.
GSErrCode ObjectParams(const API_Element& element, MemoData& data)
{
    const auto& parts = Host().libParts;
    const Int32 libInd = element.object.libInd;
    // Library part indices count from 1, so index 1 is parts[0]. The index is checked even when
    // the memo brought its own parameters.
    if (libInd < 1 || libInd > static_cast<Int32>(parts.size())) return APIERR_BADINDEX;
    if (!data.hasParams) {
        data.hasParams = true;
        data.params = parts[static_cast<std::size_t>(libInd - 1)].params;
    }
    return NoError;
}

// Derives the record fields that depend on the memo, overriding what the caller put there. It
// needs the final memo contents, so it has to run before StoreMemo moves them away, or after a
// merge on the merged parts.
void FinishRecord(API_Element& element, const MemoData& data)
{
    element.header.hasMemo = CreateParts(element.header.typeID) != 0;
    if (element.header.typeID == API_TextID) element.text.nLine = LineCount(data.text);
    if (element.header.typeID == API_MeshID) element.mesh.nLevelLines = static_cast<Int32>(data.meshLevelEnds.size());
}

// The filter bits add up: each one set must hold, and a filter of 0 lets everything through. An
// unknown layer counts as not visible. Deleted elements are not looked at here, so callers have to
// leave them out first.
bool PassesFilter(const StoredElement& stored, API_ElemFilterFlags filter)
{
    const API_Elem_Head& head = stored.element.header;
    GSFlags flags = 0;
    const bool layerKnown = LayerFlags(head.layer, &flags);
    if ((filter & APIFilt_OnVisLayer) != 0 && (!layerKnown || (flags & APILay_Hidden) != 0)) return false;
    if ((filter & APIFilt_IsEditable) != 0 && CheckEditable(head) != NoError) return false;
    if ((filter & APIFilt_OnActFloor) != 0 && head.floorInd != Host().actStory) return false;
    if ((filter & APIFilt_IsInGroup) != 0 && IsNullGuid(head.groupGuid)) return false;
    return true;
}

}  // namespace

// A deleted element still has its record copied out, together with APIERR_DELETED. After any other
// error the caller's element is unchanged.
GSErrCode ACAPI_Element_Get(API_Element* element, UInt32 /*mask*/)
{
    if (element == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementGet)) return fault;
    const StoredElement* stored = FindElement(element->header.guid);
    if (stored == nullptr) return APIERR_BADID;
    *element = stored->element;
    return stored->deleted ? APIERR_DELETED : NoError;
}

GSErrCode ACAPI_Element_GetHeader(API_Elem_Head* elementHead, UInt32 /*mask*/)
{
    if (elementHead == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementGet)) return fault;
    const StoredElement* stored = FindElement(elementHead->guid);
    if (stored == nullptr) return APIERR_BADID;
    *elementHead = stored->element.header;
    return stored->deleted ? APIERR_DELETED : NoError;
}

// The memo is cleared before anything can fail, so after an error it holds no stale handles and
// may still be disposed. Clearing does not release handles already in it; the caller must have
// disposed of those. On success the caller owns the new handles.
GSErrCode ACAPI_Element_GetMemo(const API_Guid& guid, API_ElementMemo* memo, API_MemoMask mask)
{
    if (memo == nullptr) return APIERR_BADPARS;
    *memo = API_ElementMemo();
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementGetMemo)) return fault;
    StoredElement* stored = nullptr;
    if (const GSErrCode err = FindLiveElement(guid, &stored)) return err;
    WriteMemo(*stored, mask, memo);
    return NoError;
}

GSErrCode ACAPI_Element_GetDefaults(API_Element* element, API_ElementMemo* memo)
{
    if (element == nullptr) return APIERR_BADPARS;
    if (memo != nullptr) *memo = API_ElementMemo();
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementGetDefaults)) return fault;
    // The type is the only input taken from element. It is saved here because the whole record is
    // overwritten below, and it is then written back.
    const Int32 type = element->header.typeID;
    const auto it = Host().defaults.find(type);
    if (!KnownType(type) || it == Host().defaults.end()) return APIERR_BADELEMENTTYPE;
    *element = it->second;
    element->header.typeID = static_cast<API_ElemTypeID>(type);
    // The stored default may name any floor; the caller gets the active story instead.
    element->header.floorInd = Host().actStory;
    if (memo != nullptr) {
        // A type may have a default record without a default memo. The caller's memo then stays
        // cleared and the call still succeeds.
        const auto memoIt = Host().defaultMemos.find(type);
        if (memoIt != Host().defaultMemos.end()) WriteMemo(memoIt->second, APIMemoMask_All, memo);
    }
    return NoError;
}

// All checks come before the first change to the host, so a refused call adds nothing. The
// caller's memo is only read, and its handles stay with the caller.
GSErrCode ACAPI_Element_Create(API_Element* element, API_ElementMemo* memo)
{
    if (element == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementCreate)) return fault;
    const API_ElemTypeID type = element->header.typeID;
    if (!KnownType(type)) return APIERR_BADELEMENTTYPE;
    if (const GSErrCode err = CheckLayerUsable(element->header.layer)) return err;
    if (const GSErrCode err = CheckFloor(element->header.floorInd)) return err;

    MemoData data;
    if (const GSErrCode err = ReadMemo(*element, memo, CreateParts(type), data)) return err;
    if (type == API_ObjectID) {
        if (const GSErrCode err = ObjectParams(*element, data)) return err;
    }
    // This has to happen before the element is stored: KeepMorphParts runs only once the element
    // is in the database, when the call can no longer be refused.
    if (type == API_MorphID) {
        if (const GSErrCode err = CheckMorphMemo(memo)) return err;
    }

    State& host = Host();
    StoredElement stored;
    stored.element = *element;
    API_Elem_Head& head = stored.element.header;
    // The caller's guid, owner and group are ignored. A new element has a fresh guid, no group,
    // and owner 0 outside teamwork.
    head.guid = GSGuid2APIGuid(GS::Guid::CreateNew());
    head.userId = host.teamwork ? host.userId : 0;
    head.groupGuid = APINULLGuid;
    FinishRecord(stored.element, data);
    StoreMemo(stored, std::move(data));

    Database& db = CurrentDb();
    // The index keeps the element's position, so the size must be taken before the element is
    // appended. Delete only marks elements and does not remove them, which keeps these positions
    // valid.
    db.byGuid.Set(head.guid, db.elements.size());
    // head refers into stored, which is moved from here, so the lines below work with the copy in
    // the database.
    db.elements.push_back(std::move(stored));
    *element = db.elements.back().element;
    NoteElementTouched(db.elements.back(), true);
    if (type == API_MorphID) KeepMorphParts(element->header.guid, *memo);
    NoteChange(HostChangeKind::Element, "ACAPI_Element_Create", element->header.guid);
    return NoError;
}

// The new state is built in a copy, and the stored element is touched only after every check and
// the memo reading have passed. A null mask leaves the record's own fields alone, so that only the
// memo is changed. On success element receives the full resulting record.
GSErrCode ACAPI_Element_Change(API_Element* element, const API_Element* mask, const API_ElementMemo* memo,
                               API_MemoMask memoMask, bool /*withdel*/)
{
    if (element == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementChange)) return fault;
    StoredElement* stored = nullptr;
    if (const GSErrCode err = FindLiveElement(element->header.guid, &stored)) return err;
    if (const GSErrCode err = CheckEditable(stored->element.header)) return err;

    API_Element changed = stored->element;
    if (mask != nullptr) {
        const auto* from = reinterpret_cast<const unsigned char*>(element);
        const auto* bits = reinterpret_cast<const unsigned char*>(mask);
        auto* to = reinterpret_cast<unsigned char*>(&changed);
        // The mask works byte by byte: any non-zero mask byte takes over the byte at the same
        // offset. A field must be masked over its full size, because a half-masked double would
        // mix old and new bytes.
        for (std::size_t i = 0; i < sizeof(API_Element); ++i) {
            if (bits[i] != 0) to[i] = from[i];
        }
    }
    // The host keeps the identity, owner and memo state of the element.
    const API_Elem_Head& old = stored->element.header;
    // These are restored after the mask is applied, so even a mask with every byte set cannot
    // alter them.
    changed.header.typeID = old.typeID;
    changed.header.variationID = old.variationID;
    changed.header.guid = old.guid;
    changed.header.userId = old.userId;
    changed.header.groupGuid = old.groupGuid;
    changed.header.hotlinkGuid = old.hotlinkGuid;
    if (changed.header.layer != old.layer) {
        GSFlags flags = 0;
        if (!LayerFlags(changed.header.layer, &flags)) return APIERR_BADINDEX;
    }
    // The floor is tested only when it changes, so an element on a floor outside the present
    // stories can still be edited in other ways.
    if (changed.header.floorInd != old.floorInd) {
        if (const GSErrCode err = CheckFloor(changed.header.floorInd)) return err;
    }

    // Parts that the type does not keep are dropped silently rather than refused.
    API_MemoMask parts = memo == nullptr ? 0 : memoMask & CreateParts(old.typeID);
    // Without coordinates the polygon is taken as not given. If its bit stayed set, ReadMemo would
    // find too few entries and refuse the whole change.
    if (memo != nullptr && memo->coords == nullptr) parts &= ~APIMemoMask_Polygon;
    MemoData read;
    if (const GSErrCode err = ReadMemo(changed, memo, parts, read)) return err;
    // Nothing below can refuse the change any more. The call comes while the element still holds
    // its old record and memo, as it does in ACAPI_Element_Delete.
    NoteElementTouched(*stored);
    MergeMemo(*stored, std::move(read), memo, parts);
    // The merged memo is used, not the one just read, so a text keeps its line count when the
    // caller changed only the record.
    FinishRecord(changed, OtherParts(*stored));
    // old refers to the header overwritten here, so it no longer gives the previous values after
    // this line.
    stored->element = changed;
    *element = changed;
    NoteChange(HostChangeKind::Element, "ACAPI_Element_Change", changed.header.guid);
    return NoError;
}

// Works in passes so that deletion is all or nothing: the elements are first looked up, then all
// checked for editability, and only then marked. One element that may not be edited leaves the
// others untouched.
GSErrCode ACAPI_Element_Delete(const GS::Array<API_Guid>& elemGuids)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementDelete)) return fault;
    std::vector<StoredElement*> doomed;
    if (const GSErrCode err = FindLiveElements(elemGuids, &doomed)) return err;
    for (const StoredElement* stored : doomed) {
        if (const GSErrCode err = CheckEditable(stored->element.header)) return err;
    }
    auto& selection = Host().selection;
    for (StoredElement* stored : doomed) {
        NoteElementTouched(*stored);
        // The element stays in its database with a mark. ACAPI_Element_Get can thus still return
        // its record, and the positions in byGuid do not shift. Code that walks the elements has
        // to skip marked ones itself.
        stored->deleted = true;
        selection.erase(std::remove(selection.begin(), selection.end(), stored->element.header.guid), selection.end());
    }
    // One change is noted for the whole call, under the first element's guid. An empty list is
    // noted too, with the null guid.
    const API_Guid first = doomed.empty() ? APINULLGuid : doomed.front()->element.header.guid;
    NoteChange(HostChangeKind::Element, "ACAPI_Element_Delete", first);
    return NoError;
}

// A failed lookup gives false, not an error, and the short circuit keeps stored from being
// dereferenced in that case.
bool ACAPI_Element_Filter(const API_Guid& guid, API_ElemFilterFlags filterBits)
{
    StoredElement* stored = nullptr;
    return FindLiveElement(guid, &stored) == NoError && PassesFilter(*stored, filterBits);
}

// The list is cleared only after the checks, so on an error it keeps its old contents. Guids come
// in the order in which the elements were added. API_ZombieElemID stands for all types, and the
// variation and parent arguments have no effect.
GSErrCode ACAPI_Element_GetElemList(API_ElemTypeID typeID, GS::Array<API_Guid>* elemList,
                                    API_ElemFilterFlags filterBits, API_ElemVariationID /*variationID*/,
                                    const API_Guid& /*parentGuid*/)
{
    if (elemList == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementList)) return fault;
    if (typeID != API_ZombieElemID && !KnownType(typeID)) return APIERR_BADELEMENTTYPE;
    elemList->Clear();
    for (const StoredElement& stored : CurrentDb().elements) {
        if (stored.deleted) continue;
        if (typeID != API_ZombieElemID && stored.element.header.typeID != typeID) continue;
        if (PassesFilter(stored, filterBits)) elemList->Push(stored.element.header.guid);
    }
    return NoError;
}

// Attaching again replaces the earlier flags; they are not combined.
GSErrCode ACAPI_Element_AttachObserver(const API_Guid& elemGuid, GSFlags notifyFlags)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::ObserverAttach)) return fault;
    StoredElement* stored = nullptr;
    if (const GSErrCode err = FindLiveElement(elemGuid, &stored)) return err;
    stored->observed = true;
    stored->observerFlags = notifyFlags;
    return NoError;
}

// Succeeds as well for an element that was not observed. The old flags stay stored, so observed is
// the field to test.
GSErrCode ACAPI_Element_DetachObserver(const API_Guid& elemGuid)
{
    StoredElement* stored = nullptr;
    if (const GSErrCode err = FindLiveElement(elemGuid, &stored)) return err;
    stored->observed = false;
    return NoError;
}

// Makes a single closed contour from points given without the closing one, in the layout that
// ReadPolygon expects. Three points give five coordinate entries (filler, the three, the first
// again) and pends {0, 4}. With no points just the filler is left and pends is {0, 0}.
HostMemo HostMemo::Polygon(const std::vector<API_Coord>& points, const std::vector<API_PolyArc>& arcs)
{
    HostMemo memo;
    memo.coords.push_back(API_Coord{0.0, 0.0});
    memo.coords.insert(memo.coords.end(), points.begin(), points.end());
    if (!points.empty()) memo.coords.push_back(points.front());
    memo.pends = {0, static_cast<Int32>(memo.coords.size() - 1)};
    memo.parcs = arcs;
    return memo;
}

namespace HostElements {

namespace {

// Also finds elements marked as deleted, so functions that want live ones test the mark
// themselves.
StoredElement* Find(const API_Guid& guid) { return FindElement(guid); }

}  // namespace

// Puts the element straight into the current database. Unlike ACAPI_Element_Create it checks
// neither layer, floor nor polygon, takes no injected fault and notes no change. The group and a
// non-zero owner are kept as given, but the guid is always new.
API_Guid Add(API_Element element, const HostMemo& memo)
{
    if (API_Polygon* poly = ElementPolygon(element)) {
        // The counts are derived from the lists, overriding those in the record. The filler entry
        // and the leading 0 of pends are not counted: five coordinate entries and pends {0, 4}
        // give nCoords 4 and nSubPolys 1.
        poly->nCoords = memo.coords.empty() ? 0 : static_cast<Int32>(memo.coords.size() - 1);
        poly->nSubPolys = memo.pends.empty() ? 0 : static_cast<Int32>(memo.pends.size() - 1);
        poly->nArcs = static_cast<Int32>(memo.parcs.size());
    }
    MemoData data = memo;
    // The result is not used: with an unknown library part index the element is still added, with
    // the parameters it came with.
    if (element.header.typeID == API_ObjectID) ObjectParams(element, data);
    API_Elem_Head& head = element.header;
    head.guid = GSGuid2APIGuid(GS::Guid::CreateNew());
    // Only an owner of 0 is replaced, and only in teamwork, so a caller can place elements that
    // belong to another user.
    head.userId = Host().teamwork && head.userId == 0 ? Host().userId : head.userId;
    FinishRecord(element, data);
    StoredElement stored;
    StoreMemo(stored, std::move(data));
    stored.element = element;
    Database& db = CurrentDb();
    db.byGuid.Set(head.guid, db.elements.size());
    db.elements.push_back(std::move(stored));
    return head.guid;
}

// Like ACAPI_Element_GetElemList without filter bits, but no injected fault can make it fail and
// an unknown type simply gives an empty list.
std::vector<API_Guid> List(API_ElemTypeID type)
{
    std::vector<API_Guid> guids;
    for (const StoredElement& stored : CurrentDb().elements) {
        if (stored.deleted) continue;
        if (type == API_ZombieElemID || stored.element.header.typeID == type) guids.push_back(stored.element.header.guid);
    }
    return guids;
}

bool Exists(const API_Guid& guid)
{
    const StoredElement* stored = Find(guid);
    return stored != nullptr && !stored->deleted;
}

// This is not the opposite of Exists: for a guid that the lookup does not find, both are false.
bool IsDeleted(const API_Guid& guid)
{
    const StoredElement* stored = Find(guid);
    return stored != nullptr && stored->deleted;
}

// Returns a copy, and does so for deleted elements too; it is empty only when the guid is not
// found.
std::optional<API_Element> Record(const API_Guid& guid)
{
    const StoredElement* stored = Find(guid);
    return stored == nullptr ? std::nullopt : std::optional<API_Element>(stored->element);
}

// The parts come back as plain lists in a copy, so there are no handles to dispose of.
std::optional<HostMemo> Memo(const API_Guid& guid)
{
    const StoredElement* stored = Find(guid);
    return stored == nullptr ? std::nullopt : std::optional<HostMemo>(FullMemo(*stored));
}

bool HasUserData(const API_Guid& guid)
{
    const StoredElement* stored = Find(guid);
    return stored != nullptr && stored->userData.has_value();
}

// Missing user data and user data of zero bytes both give an empty vector; HasUserData tells them
// apart. The version, platform sign and flags below answer 0 for missing data in the same way.
std::vector<char> UserDataBytes(const API_Guid& guid)
{
    return HasUserData(guid) ? Find(guid)->userData->bytes : std::vector<char>();
}

short UserDataVersion(const API_Guid& guid) { return HasUserData(guid) ? Find(guid)->userData->version : 0; }

unsigned short UserDataPlatformSign(const API_Guid& guid)
{
    return HasUserData(guid) ? Find(guid)->userData->platformSign : 0;
}

GSFlags UserDataFlags(const API_Guid& guid) { return HasUserData(guid) ? Find(guid)->userData->flags : 0; }

// Replaces the user data as a whole. Flags set earlier are not carried over, because a new record
// is built, and an unknown guid is ignored.
void SetUserData(const API_Guid& guid, short version, const std::vector<char>& bytes, unsigned short platformSign)
{
    StoredElement* stored = Find(guid);
    if (stored == nullptr) return;
    StoredUserData data;
    data.version = version;
    data.platformSign = platformSign;
    data.bytes = bytes;
    stored->userData = std::move(data);
}

bool IsObserved(const API_Guid& guid)
{
    const StoredElement* stored = Find(guid);
    return stored != nullptr && stored->observed;
}

std::vector<API_Guid> Selection() { return Host().selection; }

// Record and memo are kept under the record's type exactly as given, replacing earlier defaults of
// that type. The memo is always stored, so leaving it empty also clears an older default memo.
void SetDefaults(const API_Element& element, const HostMemo& memo)
{
    Host().defaults[element.header.typeID] = element;
    Host().defaultMemos[element.header.typeID] = memo;
}

// Replaces the outline of a live polygon element and keeps its counts in step, without the checks
// of ReadPolygon. Other memo parts, such as mesh heights, stay as they were. False means that no
// live element was found or that its type has no polygon, and nothing has changed then.
bool SetPolygon(const API_Guid& guid, const HostMemo& polygon)
{
    StoredElement* stored = Find(guid);
    if (stored == nullptr || stored->deleted) return false;
    API_Polygon* poly = ElementPolygon(stored->element);
    if (poly == nullptr) return false;
    poly->nCoords = polygon.coords.empty() ? 0 : static_cast<Int32>(polygon.coords.size() - 1);
    poly->nSubPolys = polygon.pends.empty() ? 0 : static_cast<Int32>(polygon.pends.size() - 1);
    poly->nArcs = static_cast<Int32>(polygon.parcs.size());
    // An element without memo parts is stored with a null pointer, so one has to be made before
    // its lists can be set.
    if (stored->memo == nullptr) stored->memo = std::make_unique<MemoData>();
    stored->memo->coords = polygon.coords;
    stored->memo->pends = polygon.pends;
    stored->memo->parcs = polygon.parcs;
    stored->memo->vertexIDs = polygon.vertexIDs;
    return true;
}

// An unknown guid is ignored without notice, here and in the setters below. An element marked as
// deleted is still updated.
void SetOwner(const API_Guid& guid, short userId)
{
    if (StoredElement* stored = Find(guid)) stored->element.header.userId = userId;
}

void SetHotlink(const API_Guid& guid, const API_Guid& hotlinkNode)
{
    if (StoredElement* stored = Find(guid)) stored->element.header.hotlinkGuid = hotlinkNode;
}

void SetInfoString(const API_Guid& guid, const GS::UniString& text)
{
    if (StoredElement* stored = Find(guid)) stored->infoString = text;
}

void SetQuantities(const API_Guid& guid, const API_ElementQuantity& quantities)
{
    if (StoredElement* stored = Find(guid)) stored->quantities = quantities;
}

int GroupCount() { return Host().groupCount; }

}  // namespace HostElements
