/*
 * Keeps the single State that the host model works on and the lookups that reach into it. Host()
 * builds it on first use with a floor plan, element defaults, a layer, a pen and a story, and a
 * platform reset assigns a fresh one over it. Element lookups go through the current database's
 * GUID index and return pointers into its element list, while attributes are found by type and an
 * index from 1. Changes are appended to a log in the same State, and text helpers move UTF-16
 * between strings and fixed buffers.
 */
#include "HostState.hpp"

#include "GSCharacters.hpp"
#include "GSGuid.hpp"
#include "PlatformState.hpp"

#include <algorithm>

namespace HostModel {

namespace {

// Starts from a zeroed record and sets only what must differ from zero. Layer 1 is the one State's
// constructor creates; layer 0 would fail in FindAttribute, and with it CheckEditable.
API_Element DefaultElement(API_ElemTypeID type)
{
    API_Element element = {};
    element.header.typeID = type;
    element.header.layer = 1;
    switch (type) {
    case API_ObjectID:
        element.object.xRatio = 1.0;
        element.object.yRatio = 1.0;
        element.object.pen = 1;
        element.object.ltypeInd = 1;
        break;
    case API_LineID:
        element.line.linePen.penIndex = 1;
        element.line.ltypeInd = 1;
        element.line.arrowData.arrowType = APIArr_OpenArrow;
        element.line.arrowData.arrowSize = 2.0;
        break;
    case API_PolyLineID:
        element.polyLine.linePen.penIndex = 1;
        element.polyLine.ltypeInd = 1;
        element.polyLine.arrowData.arrowSize = 2.0;
        break;
    case API_ArcID:
    case API_CircleID:
        element.arc.linePen.penIndex = 1;
        element.arc.ltypeInd = 1;
        element.arc.ratio = 1.0;
        break;
    case API_HatchID:
        element.hatch.contPen.penIndex = 1;
        element.hatch.fillPen.penIndex = 1;
        element.hatch.fillInd = 1;
        element.hatch.contLtype = 1;
        break;
    case API_TextID:
        element.text.pen = 1;
        element.text.font = 1;
        element.text.size = 2.5;
        element.text.anchor = APIAnc_LB;
        element.text.just = APIJust_Left;
        break;
    case API_MeshID:
        element.mesh.contPen.penIndex = 1;
        element.mesh.ltypeInd = 1;
        element.mesh.skirt = 3;
        break;
    case API_SlabID:
        element.slab.pen.penIndex = 1;
        element.slab.thickness = 0.3;
        break;
    case API_ZoneID:
        element.zone.catInd = 1;
        element.zone.pen.penIndex = 1;
        break;
    case API_WallID:
        element.wall.height = 3.0;
        element.wall.thickness = 0.3;
        break;
    case API_DrawingID:
        element.drawing.ratio = 1.0;
        break;
    case API_MorphID:
        // The matrix is 3 x 4, row by row, so 0, 5 and 10 are its diagonal: no turn, no scaling,
        // no shift.
        element.morph.tranmat[0] = 1.0;
        element.morph.tranmat[5] = 1.0;
        element.morph.tranmat[10] = 1.0;
        break;
    default:
        break;
    }
    return element;
}

API_DatabaseInfo FloorPlanInfo()
{
    API_DatabaseInfo info{};
    info.typeID = APIWind_FloorPlanID;
    // A fixed id outside the counter's range, so that a reset takes no GUID.
    const GS::UInt8 tail[8] = {};
    info.databaseUnId.elemSetId = GSGuid2APIGuid(GS::Guid(1, 0, 0, tail));
    return info;
}

StoredAttribute NamedAttribute(API_AttrTypeID type, short index, const GS::UniString& name)
{
    StoredAttribute attribute;
    attribute.attribute.header.typeID = type;
    attribute.attribute.header.index = index;
    attribute.name = name;
    return attribute;
}

// Pointers and references into the old databases, attributes or stories must not be used after
// this.
void ResetHost() { Host() = State(); }
const PlatformResetRegistration resetHost(&ResetHost);

}  // namespace

State::State()
{
    Database floorPlan;
    floorPlan.info = FloorPlanInfo();
    databases.push_back(std::move(floorPlan));
    // Read from the list because floorPlan has been moved from.
    frontWindow = databases[0].info;

    for (Int32 type = API_WallID; type <= API_LastElemTypeID; ++type) {
        defaults[type] = DefaultElement(static_cast<API_ElemTypeID>(type));
    }

    // The first entry of the list must carry index 1, as FindAttribute turns index i into position
    // i - 1.
    attributes[API_LayerID].push_back(NamedAttribute(API_LayerID, 1, GS::UniString(u"ArchiCAD Layer")));
    attributes[API_PenID].push_back(NamedAttribute(API_PenID, 1, GS::UniString(u"Pen 1")));

    Story story;
    story.name = GS::UniString(u"1F");
    stories.push_back(story);
    place = API_PlaceInfo{};
}

// A local static is built at the first call, so code that runs during static initialization can
// use it too.
State& Host()
{
    static State state;
    return state;
}

void NoteChange(HostChangeKind kind, const char* call, const API_Guid& guid)
{
    State& host = Host();
    // Whether an undoable command is open is recorded at this moment; closing it later does not
    // alter the entry.
    host.changes.push_back(HostChange{kind, call, host.undoDepth > 0, guid, false});
}

void NoteUserChange(const char* call, const API_Guid& guid)
{
    // Logged as outside an undoable command even when one is open; the final true sets it apart
    // from the entries of NoteChange.
    Host().changes.push_back(HostChange{HostChangeKind::Element, call, false, guid, true});
}

HostChangeKind AttributeChangeKind(API_AttrTypeID type)
{
    return type == API_LayerID ? HostChangeKind::Layer : HostChangeKind::Attribute;
}

Database& CurrentDb() { return Host().databases[Host().currentDb]; }

// The pointer goes into a vector, so adding an element to the database may invalidate it. The
// positions in the index hold because deleted elements keep their place.
StoredElement* FindElement(const API_Guid& guid)
{
    Database& db = CurrentDb();
    const std::size_t* position = db.byGuid.Find(guid);
    return position == nullptr ? nullptr : &db.elements[*position];
}

GSErrCode FindLiveElement(const API_Guid& guid, StoredElement** element)
{
    StoredElement* found = FindElement(guid);
    *element = nullptr;
    if (found == nullptr) return APIERR_BADID;
    if (found->deleted) return APIERR_DELETED;
    *element = found;
    return NoError;
}

// A GUID given twice yields the same pointer twice.
GSErrCode FindLiveElements(const GS::Array<API_Guid>& guids, std::vector<StoredElement*>* elements)
{
    elements->clear();
    for (const API_Guid& guid : guids) {
        StoredElement* stored = nullptr;
        if (const GSErrCode err = FindLiveElement(guid, &stored)) {
            elements->clear();
            return err;
        }
        elements->push_back(stored);
    }
    return NoError;
}

Database* FindDatabase(const API_DatabaseUnId& id)
{
    for (Database& db : Host().databases) {
        if (db.info.databaseUnId == id) return &db;
    }
    return nullptr;
}

StoredAttribute* FindAttribute(API_AttrTypeID type, Int32 index)
{
    auto it = Host().attributes.find(type);
    // With three attributes of a type, indices 1 to 3 are valid; 0, negative values and 4 give
    // null.
    if (it == Host().attributes.end() || index < 1 || index > static_cast<Int32>(it->second.size())) return nullptr;
    return &it->second[static_cast<std::size_t>(index - 1)];
}

// When it returns false, flags keeps the caller's value.
bool LayerFlags(short layer, GSFlags* flags)
{
    const StoredAttribute* attribute = FindAttribute(API_LayerID, layer);
    if (attribute == nullptr || attribute->deleted) return false;
    *flags = attribute->attribute.header.flags;
    return true;
}

// The order decides which error is reported: a layer both locked and hidden gives
// APIERR_LOCKEDLAY, and ownership counts only once the layer passes.
GSErrCode CheckEditable(const API_Elem_Head& head)
{
    GSFlags flags = 0;
    if (!LayerFlags(head.layer, &flags)) return APIERR_BADINDEX;
    if ((flags & APILay_Locked) != 0) return APIERR_LOCKEDLAY;
    if ((flags & APILay_Hidden) != 0) return APIERR_HIDDENLAY;
    if (Host().teamwork && head.userId != Host().userId) return APIERR_NOTMINE;
    return NoError;
}

// The count is tested before the unit is read, so a full buffer without a NUL is not read past its
// end.
GS::UniString BoundedUStr(const GS::uchar_t* text, std::size_t count)
{
    std::size_t length = 0;
    while (length < count && text[length] != 0) ++length;
    return GS::UniString(text, static_cast<GS::USize>(length));
}

void CopyUStr(GS::uchar_t* dest, Int32 count, const GS::UniString& text)
{
    CopyUStr(dest, count, std::u16string_view(text.ToU16String()));
}

void CopyUStr(GS::uchar_t* dest, Int32 count, std::u16string_view units)
{
    // There is no room even for the NUL, and count - 1 would turn into a huge size when converted.
    if (count < 1) return;
    // One unit is kept for the NUL: a count of 4 and a text of 5 units copy 3, or 2 when the third
    // is the first half of a pair.
    std::size_t length = std::min(units.size(), static_cast<std::size_t>(count - 1));
    // Never leave half of a surrogate pair at the end.
    if (length > 0 && length < units.size() && units[length - 1] >= 0xD800 && units[length - 1] <= 0xDBFF) --length;
    std::copy_n(units.begin(), length, dest);
    dest[length] = 0;
}

}  // namespace HostModel

// Stands outside the namespace, beside the type it compares, so that argument-dependent lookup
// finds it; FindDatabase matches ids with it.
bool operator==(const API_DatabaseUnId& a, const API_DatabaseUnId& b) { return a.elemSetId == b.elemSetId; }
