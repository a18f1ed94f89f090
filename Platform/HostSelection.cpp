// Selection, element groups, drawing order and quantities of elements, and
// the element requests of ACAPI_Goodies ('NETY', 'GETN', 'GHLG').
#include "HostElementMemo.hpp"
#include "HostRequests.hpp"
#include "HostState.hpp"

#include <algorithm>
#include <cmath>

using namespace HostModel;

namespace {

bool IsSelected(const API_Guid& guid)
{
    const auto& selection = Host().selection;
    return std::find(selection.begin(), selection.end(), guid) != selection.end();
}

// Signed area of one contour (positive counter-clockwise) and its length;
// an arc edge adds or takes away its circular segment.
void MeasureContour(const MemoData& memo, Int32 first, Int32 last, double* area, double* length)
{
    // Shoelace sum: each edge adds the cross product of its ends. The corners (0,0), (2,0), (2,1),
    // (0,1) give 0 + 2 + 2 + 0 = 4, an area of 2.
    double twiceArea = 0.0;
    double segments = 0.0;
    double perimeter = 0.0;
    // Edge k runs to point k + 1 and nothing wraps round, so the contour must repeat its first
    // point at index last.
    for (Int32 k = first; k < last; ++k) {
        const API_Coord& p = memo.coords[static_cast<std::size_t>(k)];
        const API_Coord& q = memo.coords[static_cast<std::size_t>(k + 1)];
        twiceArea += p.x * q.y - q.x * p.y;
        const double chord = std::hypot(q.x - p.x, q.y - p.y);
        double sweep = 0.0;
        for (const API_PolyArc& arc : memo.parcs) {
            // An arc noted against the direction of the edge turns the other way when walked along
            // it, hence the changed sign.
            if (arc.begIndex == k && arc.endIndex == k + 1) sweep = arc.arcAngle;
            if (arc.begIndex == k + 1 && arc.endIndex == k) sweep = -arc.arcAngle;
        }
        const double turn = std::fabs(sweep);
        // A straight edge has no segment to add, and a turn near zero would make the sine below
        // vanish as a divisor.
        if (turn < 1e-12 || chord == 0.0) {
            perimeter += chord;
            continue;
        }
        // From chord = 2 r sin(turn / 2). A half circle over a chord of 2 has turn pi: radius 1,
        // segment 1/2 * (pi - 0) = 1.571, arc length pi.
        const double radius = chord / (2.0 * std::sin(turn / 2.0));
        const double segment = radius * radius / 2.0 * (turn - std::sin(turn));
        segments += sweep > 0.0 ? segment : -segment;
        perimeter += radius * turn;
    }
    *area = twiceArea / 2.0 + segments;
    *length = perimeter;
}

// Area (outer contour less its holes) and perimeter of a polygon memo.
API_ZoneAllQuantities MeasurePolygon(const MemoData& memo)
{
    API_ZoneAllQuantities result{};
    // Contour k covers the points after pends[k - 1] up to pends[k]: with pends 0, 5, 10 these are
    // 1 to 5 and 6 to 10. With fewer than two entries the result stays zero.
    for (std::size_t k = 1; k < memo.pends.size(); ++k) {
        double area = 0.0;
        double length = 0.0;
        MeasureContour(memo, memo.pends[k - 1] + 1, memo.pends[k], &area, &length);
        // Absolute values make the result independent of the direction in which contours are
        // drawn: the first counts as outer, later ones are taken away. The perimeter includes the
        // edges of holes.
        result.area += k == 1 ? std::fabs(area) : -std::fabs(area);
        result.perimeter += length;
    }
    return result;
}

// Null for a type without a name here, which ElemTypeNameRequest turns into APIERR_BADELEMENTTYPE.
const char16_t* ElemTypeName(Int32 type)
{
    switch (type) {
    case API_WallID: return u"壁";
    case API_ColumnID: return u"柱";
    case API_BeamID: return u"梁";
    case API_WindowID: return u"窓";
    case API_DoorID: return u"ドア";
    case API_ObjectID: return u"オブジェクト";
    case API_LampID: return u"ランプ";
    case API_SlabID: return u"スラブ";
    case API_RoofID: return u"屋根";
    case API_MeshID: return u"メッシュ";
    case API_DimensionID: return u"寸法";
    case API_TextID: return u"テキスト";
    case API_LabelID: return u"ラベル";
    case API_ZoneID: return u"ゾーン";
    case API_HatchID: return u"塗りつぶし";
    case API_LineID: return u"線";
    case API_PolyLineID: return u"ポリライン";
    case API_ArcID: return u"円弧";
    case API_CircleID: return u"円";
    case API_DrawingID: return u"図面";
    case API_CurtainWallID: return u"カーテンウォール";
    case API_MorphID: return u"モルフ";
    default: return nullptr;
    }
}

// 'NETY' par1 const API_NeigID*, par2 API_ElemTypeID* out: the element type
// whose neighbour range holds the kind.
GSErrCode NeigToElemType(void* par1, void* par2, void*, void*)
{
    if (par1 == nullptr || par2 == nullptr) return APIERR_BADPARS;
    const API_NeigID neig = *static_cast<const API_NeigID*>(par1);
    Int32 found = API_ZombieElemID;
    // Looks for the type with the greatest first kind that is not above the given one, as the
    // ranges need not follow the order of the types. If two types start at 10 and 20, kind 25 fits
    // both tests and the one starting at 20 wins.
    for (Int32 type = 1; type <= 32; ++type) {
        const API_NeigID first = API_FirstNeigIDOfType(type);
        if (first != APINeig_None && first <= neig && (found == API_ZombieElemID || first > API_FirstNeigIDOfType(found))) {
            found = type;
        }
    }
    // The kind lies below the start of every range; the caller's output is left unwritten.
    if (found == API_ZombieElemID) return APIERR_BADPARS;
    *static_cast<API_ElemTypeID*>(par2) = static_cast<API_ElemTypeID>(found);
    return NoError;
}

// 'GETN' par1 const API_ElemTypeID*, par2 GS::UniString* out.
GSErrCode ElemTypeNameRequest(void* par1, void* par2, void*, void*)
{
    if (par1 == nullptr || par2 == nullptr) return APIERR_BADPARS;
    const char16_t* name = ElemTypeName(*static_cast<const API_ElemTypeID*>(par1));
    if (name == nullptr) return APIERR_BADELEMENTTYPE;
    *static_cast<GS::UniString*>(par2) = GS::UniString(name);
    return NoError;
}

// 'GHLG' par1 const API_Guid* element, par2 API_Guid* out: the hotlinked
// module that holds the element (null GUID when none).
GSErrCode HotlinkNodeRequest(void* par1, void* par2, void*, void*)
{
    if (par1 == nullptr || par2 == nullptr) return APIERR_BADPARS;
    StoredElement* stored = nullptr;
    // The lookup's own error goes back to the caller, with *par2 untouched.
    if (const GSErrCode err = FindLiveElement(*static_cast<const API_Guid*>(par1), &stored)) return err;
    *static_cast<API_Guid*>(par2) = stored->element.header.hotlinkGuid;
    return NoError;
}

}  // namespace

// Called by HostRequests when it first needs its table, in the mode where handlers registered
// earlier for these codes are kept.
void HostModel::RegisterElementRequests()
{
    HostRequests::Register(HostRequestFamily::Goodies, APIAny_NeigIDToElemTypeID, NeigToElemType);
    HostRequests::Register(HostRequestFamily::Goodies, APIAny_GetElemTypeNameID, ElemTypeNameRequest);
    HostRequests::Register(HostRequestFamily::Goodies, APIAny_GetHotlinkNodeGuidID, HotlinkNodeRequest);
}

// Adds the elements to the selection or, with add false, takes them out of it; the rest of the
// selection stays in both cases.
GSErrCode ACAPI_Element_Select(const GS::Array<API_Neig>& selNeigs, bool add)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementSelect)) return fault;
    GS::Array<API_Guid> guids;
    for (const API_Neig& neig : selNeigs) guids.Push(neig.guid);
    std::vector<StoredElement*> elements;
    // The found elements are not used further: the lookup is a check made before the selection
    // changes, so an error for one element leaves the selection whole.
    if (const GSErrCode err = FindLiveElements(guids, &elements)) return err;
    auto& selection = Host().selection;
    for (const API_Neig& neig : selNeigs) {
        // IsSelected sees the list as it grows, so an element named twice in selNeigs is still
        // added once.
        if (add && !IsSelected(neig.guid)) selection.push_back(neig.guid);
        if (!add) selection.erase(std::remove(selection.begin(), selection.end(), neig.guid), selection.end());
    }
    return NoError;
}

GSErrCode ACAPI_Element_DeselectAll()
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementSelect)) return fault;
    Host().selection.clear();
    return NoError;
}

// Reports the selected elements that can be found at present, in the order they were selected.
// selNeigs may be null when the counts are enough.
GSErrCode ACAPI_Selection_Get(API_SelectionInfo* selectionInfo, GS::Array<API_Neig>* selNeigs, bool onlyEditable,
                              bool /*ignorePartialSelection*/, API_SelRelativePosID /*relativePosToMarquee*/)
{
    if (selectionInfo == nullptr) return APIERR_BADPARS;
    *selectionInfo = API_SelectionInfo{};
    if (selNeigs != nullptr) selNeigs->Clear();
    Int32 count = 0;
    Int32 editable = 0;
    for (const API_Guid& guid : Host().selection) {
        StoredElement* stored = nullptr;
        if (FindLiveElement(guid, &stored) != NoError) continue;  // selected in another database
        const bool canEdit = CheckEditable(stored->element.header) == NoError;
        // Counted before the filter: with three elements, one of them locked, the counts are 3 and
        // 2, and with onlyEditable they are 2 and 2.
        editable += canEdit ? 1 : 0;
        if (onlyEditable && !canEdit) continue;
        ++count;
        if (selNeigs != nullptr) {
            API_Neig neig{};
            neig.neigID = API_FirstNeigIDOfType(stored->element.header.typeID);
            neig.guid = guid;
            selNeigs->Push(neig);
        }
    }
    selectionInfo->sel_nElem = count;
    selectionInfo->sel_nElemEdit = editable;
    selectionInfo->typeID = count > 0 ? API_SelElems : API_SelEmpty;
    // Having nothing to report is an error code here, though selectionInfo is filled in. Two
    // locked elements asked for with onlyEditable end this way.
    return count > 0 ? NoError : APIERR_NOSEL;
}

GSErrCode ACAPI_Element_GetQuantities(API_Guid elemGuid, const API_QuantityPar* /*params*/, API_Quantities* quantities,
                                      const API_QuantitiesMask* mask)
{
    if (quantities == nullptr || quantities->elements == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementQuantities)) return fault;
    StoredElement* stored = nullptr;
    if (const GSErrCode err = FindLiveElement(elemGuid, &stored)) return err;
    API_ElementQuantity values{};
    // Quantities stored with the element go first. Without them a zone is measured from its
    // polygon, and other types report zeros.
    if (stored->quantities.has_value()) {
        values = *stored->quantities;
    } else if (stored->element.header.typeID == API_ZoneID) {
        values.zone = MeasurePolygon(OtherParts(*stored));
    }
    const auto* from = reinterpret_cast<const unsigned char*>(&values);
    auto* to = reinterpret_cast<unsigned char*>(quantities->elements);
    // The mask has the layout of the quantities and is applied byte by byte: a nonzero mask byte
    // lets that byte through, and the caller's value stays where it is zero. No mask copies
    // everything.
    const auto* bits = mask == nullptr ? nullptr : reinterpret_cast<const unsigned char*>(&mask->elements);
    for (std::size_t i = 0; i < sizeof(API_ElementQuantity); ++i) {
        if (bits == nullptr || bits[i] != 0) to[i] = from[i];
    }
    return NoError;
}

// Puts the elements into one new group, overwriting the group each had before. All are looked up
// first, so a bad GUID changes none of them.
GSErrCode ACAPI_ElementGroup_Create(const GS::Array<API_Guid>& elemGuids, API_Guid* groupGuid,
                                    const API_Guid* /*parentGroupGuid*/)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementGroup)) return fault;
    if (elemGuids.IsEmpty()) return APIERR_BADPARS;
    std::vector<StoredElement*> members;
    if (const GSErrCode err = FindLiveElements(elemGuids, &members)) return err;
    const API_Guid group = GSGuid2APIGuid(GS::Guid::CreateNew());
    for (StoredElement* stored : members) {
        // Comes before the write, while the element still has its old group.
        NoteElementTouched(*stored);
        stored->element.header.groupGuid = group;
    }
    ++Host().groupCount;
    if (groupGuid != nullptr) *groupGuid = group;
    NoteChange(HostChangeKind::Element, "ACAPI_ElementGroup_Create");
    return NoError;
}

// Moves the elements to the front or back by giving them new drawing indices; other tool commands
// are not supported here.
GSErrCode ACAPI_Element_Tool(const GS::Array<API_Guid>& elemGuids, API_ToolCmdID typeID, void* /*pars*/)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::ElementTool)) return fault;
    if (typeID != APITool_BringToFront && typeID != APITool_SendToBack) return APIERR_NOTSUPPORTED;
    std::vector<StoredElement*> targets;
    if (const GSErrCode err = FindLiveElements(elemGuids, &targets)) return err;
    // A pass of its own, so that one element that cannot be edited stops the command before
    // another has moved.
    for (const StoredElement* stored : targets) {
        if (const GSErrCode err = CheckEditable(stored->element.header)) return err;
    }
    // Both ends start from 0, so the front is at least 1 and the back at most -1. With indices 3
    // and 5 in the database, two elements brought to front get 6 and 7; sent to back they get -1
    // and -2.
    short top = 0;
    short bottom = 0;
    for (const StoredElement& stored : CurrentDb().elements) {
        top = std::max(top, stored.element.header.drawIndex);
        bottom = std::min(bottom, stored.element.header.drawIndex);
    }
    // Drawing order is a 16-bit value: the ends of its range hold.
    for (StoredElement* stored : targets) {
        NoteElementTouched(*stored);
        // The end moves on with each target, so the targets are stacked in the order of elemGuids,
        // the last one outermost. The sum is done in int, where it cannot overflow before it is
        // limited.
        if (typeID == APITool_BringToFront) top = static_cast<short>(std::min<int>(top + 1, 32767));
        else bottom = static_cast<short>(std::max<int>(bottom - 1, -32768));
        stored->element.header.drawIndex = typeID == APITool_BringToFront ? top : bottom;
    }
    NoteChange(HostChangeKind::Element, "ACAPI_Element_Tool");
    return NoError;
}
