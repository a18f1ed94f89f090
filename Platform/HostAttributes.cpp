// Attributes: get, count, search by name, create and modify.
#include "HostAttributes.hpp"

#include "GSCharacters.hpp"
#include "HostState.hpp"

#include <cstring>

using namespace HostModel;

namespace {

// Keeps attributes in one list per type in the host state and serves them to the ACAPI_Attribute
// calls and the HostAttributes helpers. Both ways of creating end in Append, which numbers a
// record by its place in the list, so deletion only sets a flag and the other indexes hold. The
// name lives beside the record as a Unicode string: storing clears the record's own name fields,
// and ACAPI_Attribute_Get fills them again. The ACAPI calls check the type, ask HostFaults for an
// error to return and note changes; the helpers do none of this.
bool KnownType(Int32 type) { return type >= API_PenID && type <= API_LastAttributeID; }

// The Unicode name wins when the caller supplies one. Otherwise the narrow field is read up to
// API_AttrNameLen bytes at most, so a field filled to its end without a terminator is not overrun.
GS::UniString NameOf(const API_Attr_Head& head)
{
    if (head.uniStringNamePtr != nullptr) return *head.uniStringNamePtr;
    return GS::UniString(std::string(head.name, strnlen(head.name, API_AttrNameLen)), CC_Default);
}

// The record as the caller sees it: both name forms filled.
void FillRecord(const StoredAttribute& stored, API_Attribute* attribute)
{
    // The record assignment below overwrites the whole header, including the caller's pointer to
    // its own string, so the pointer is saved first and put back afterwards.
    GS::UniString* nameOut = attribute->header.uniStringNamePtr;
    *attribute = stored.attribute;
    const GS::UniString::CStr narrow = stored.name.ToCStr(CC_Default);
    CHTruncate(narrow.Get(), attribute->header.name, API_AttrNameLen, CC_Default);
    attribute->header.uniStringNamePtr = nameOut;
    if (nameOut != nullptr) *nameOut = stored.name;
}

// Scans in index order and gives the first live match. Deleted entries are passed over, so their
// names can be used again; 0 can mean "none" because Append numbers from 1.
short FindByName(Int32 type, const GS::UniString& name)
{
    const auto it = Host().attributes.find(type);
    if (it == Host().attributes.end()) return 0;
    for (const StoredAttribute& stored : it->second) {
        if (!stored.deleted && stored.name == name) return stored.attribute.header.index;
    }
    return 0;
}

// Copies the definitions out of the caller's handles, which stay the caller's. With null defs or a
// null handle the stored list is left as it was.
void ReadDefs(Int32 type, const API_Attribute& attribute, const API_AttributeDef* defs, StoredAttribute& stored)
{
    if (defs == nullptr) return;
    if (type == API_LayerCombID && defs->layer_statItems != nullptr) {
        const auto entries = static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(defs->layer_statItems))) /
                             sizeof(API_LayerStat);
        // Takes the smaller of what the handle holds and what the record claims, with a negative
        // claim counted as 0. A handle of 5 entries with lNumb 8 gives 5, with lNumb 3 gives 3.
        const std::size_t count = std::min(entries, static_cast<std::size_t>(std::max(attribute.layerComb.lNumb, 0)));
        stored.layerStats.assign(*defs->layer_statItems, *defs->layer_statItems + count);
        // The stored count follows the entries really copied, so the record and the list agree.
        stored.attribute.layerComb.lNumb = static_cast<Int32>(count);
    }
    if (type == API_ZoneCatID && defs->zone_addParItems != nullptr) stored.stampParams = ParamsFromHandle(defs->zone_addParItems);
}

// Checks neither the type nor whether the name is taken; a caller that cares must do so first.
short Append(const API_Attribute& attribute, const GS::UniString& name, const API_AttributeDef* defs)
{
    const Int32 type = attribute.header.typeID;
    auto& list = Host().attributes[type];
    StoredAttribute stored;
    stored.attribute = attribute;
    // Computed before the push: with two entries in the list the new one gets 3, which is also the
    // size returned at the end.
    stored.attribute.header.index = static_cast<short>(list.size() + 1);
    // The string behind this pointer belongs to the caller and may be gone later, so the stored
    // record must not keep it.
    stored.attribute.header.uniStringNamePtr = nullptr;
    BNZeroMemory(stored.attribute.header.name, API_AttrNameLen);
    stored.name = name;
    ReadDefs(type, attribute, defs, stored);
    list.push_back(std::move(stored));
    return static_cast<short>(list.size());
}

}  // namespace

namespace HostAttributes {

// Unlike ACAPI_Attribute_Create, accepts an empty name or one already in use.
short Add(const API_Attribute& attribute, const GS::UniString& name) { return Append(attribute, name, nullptr); }

short Add(API_AttrTypeID type, const GS::UniString& name)
{
    API_Attribute attribute = {};
    attribute.header.typeID = type;
    return Append(attribute, name, nullptr);
}

short AddLayer(const GS::UniString& name, GSFlags flags)
{
    API_Attribute attribute = {};
    attribute.header.typeID = API_LayerID;
    attribute.header.flags = flags;
    return Append(attribute, name, nullptr);
}

void Delete(API_AttrTypeID type, short index)
{
    // The entry stays in its list, so later attributes keep their indexes. An index with no
    // attribute is ignored.
    if (StoredAttribute* stored = FindAttribute(type, index)) stored->deleted = true;
}

const API_Attribute* Get(API_AttrTypeID type, short index)
{
    const StoredAttribute* stored = FindAttribute(type, index);
    // Points into the store, not to a copy, so later changes to the attribute show through it.
    return stored == nullptr || stored->deleted ? nullptr : &stored->attribute;
}

// Unlike Get, still answers for a deleted attribute; the name is empty only when the index has no
// entry.
GS::UniString Name(API_AttrTypeID type, short index)
{
    const StoredAttribute* stored = FindAttribute(type, index);
    return stored == nullptr ? GS::UniString() : stored->name;
}

short Find(API_AttrTypeID type, const GS::UniString& name) { return FindByName(type, name); }

// Deleted entries are counted too, so this is the upper bound for a loop over indexes, not the
// number of live attributes.
Int32 Count(API_AttrTypeID type)
{
    const auto it = Host().attributes.find(type);
    return it == Host().attributes.end() ? 0 : static_cast<Int32>(it->second.size());
}

GSFlags LayerFlags(short layer)
{
    GSFlags flags = 0;
    // The qualifier is needed: a plain LayerFlags here would find this one-parameter function
    // instead.
    HostModel::LayerFlags(layer, &flags);
    return flags;
}

void SetLayerFlags(short layer, GSFlags flags)
{
    if (StoredAttribute* stored = FindAttribute(API_LayerID, layer)) stored->attribute.header.flags = flags;
}

std::vector<API_LayerStat> LayerCombination(short index)
{
    const StoredAttribute* stored = FindAttribute(API_LayerCombID, index);
    return stored == nullptr ? std::vector<API_LayerStat>() : stored->layerStats;
}

Int32 ZoneCategoryParamCount(short index)
{
    const StoredAttribute* stored = FindAttribute(API_ZoneCatID, index);
    return stored == nullptr ? 0 : static_cast<Int32>(stored->stampParams.size());
}

}  // namespace HostAttributes

GSErrCode ACAPI_Attribute_Get(API_Attribute* attribute)
{
    if (attribute == nullptr) return APIERR_BADPARS;
    // Asked before the type is checked, while the other calls ask after it, so here the fault can
    // be returned even for an unknown type.
    if (const GSErrCode fault = HostFaults::Take(HostOp::AttributeGet)) return fault;
    if (!KnownType(attribute->header.typeID)) return APIERR_BADPARS;
    const StoredAttribute* stored = FindAttribute(attribute->header.typeID, attribute->header.index);
    if (stored == nullptr) return APIERR_BADINDEX;
    if (stored->deleted) return APIERR_DELETED;
    FillRecord(*stored, attribute);
    return NoError;
}

GSErrCode ACAPI_Attribute_GetNum(API_AttrTypeID typeID, Int32* count)
{
    if (count == nullptr || !KnownType(typeID)) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::AttributeGetNum)) return fault;
    *count = HostAttributes::Count(typeID);
    return NoError;
}

GSErrCode ACAPI_Attribute_Search(API_Attr_Head* attrHead)
{
    if (attrHead == nullptr || !KnownType(attrHead->typeID)) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::AttributeSearch)) return fault;
    const short index = FindByName(attrHead->typeID, NameOf(*attrHead));
    if (index == 0) return APIERR_BADNAME;
    // Only the index is written; the name in the caller's header stays as it was given.
    attrHead->index = index;
    return NoError;
}

GSErrCode ACAPI_Attribute_Create(API_Attribute* attribute, API_AttributeDef* defs)
{
    if (attribute == nullptr || !KnownType(attribute->header.typeID)) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::AttributeCreate)) return fault;
    const GS::UniString name = NameOf(attribute->header);
    if (name.IsEmpty()) return APIERR_BADNAME;
    if (const short existing = FindByName(attribute->header.typeID, name)) {
        // The caller gets the index of the attribute that holds the name along with the error, and
        // can go on with that one.
        attribute->header.index = existing;
        return APIERR_ATTREXIST;
    }
    attribute->header.index = Append(*attribute, name, defs);
    NoteChange(AttributeChangeKind(attribute->header.typeID), "ACAPI_Attribute_Create");
    return NoError;
}

GSErrCode ACAPI_Attribute_Modify(API_Attribute* attribute, API_AttributeDef* defs)
{
    if (attribute == nullptr || !KnownType(attribute->header.typeID)) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::AttributeModify)) return fault;
    const Int32 type = attribute->header.typeID;
    StoredAttribute* stored = FindAttribute(attribute->header.typeID, attribute->header.index);
    if (stored == nullptr) return APIERR_BADINDEX;
    if (stored->deleted) return APIERR_DELETED;
    const GS::UniString name = NameOf(attribute->header);
    if (name.IsEmpty()) return APIERR_BADNAME;
    const short other = FindByName(type, name);
    // Keeping the present name is allowed, since the search then finds the attribute itself.
    // Giving attribute 3 the name held by attribute 5 is refused.
    if (other != 0 && other != attribute->header.index) return APIERR_ATTREXIST;
    // Replaces the whole record, not chosen fields, so the caller should start from one read with
    // ACAPI_Attribute_Get. The name fields are then cleared as in Append.
    stored->attribute = *attribute;
    stored->attribute.header.uniStringNamePtr = nullptr;
    BNZeroMemory(stored->attribute.header.name, API_AttrNameLen);
    stored->name = name;
    ReadDefs(type, *attribute, defs, *stored);
    NoteChange(AttributeChangeKind(attribute->header.typeID), "ACAPI_Attribute_Modify");
    return NoError;
}

// The output is cleared before the lookup, so after a bad index or a deleted attribute it holds no
// handles. Types without definitions succeed with it empty. The handles are new copies, to be
// released with ACAPI_DisposeAttrDefsHdls.
GSErrCode ACAPI_Attribute_GetDef(API_AttrTypeID typeID, short index, API_AttributeDef* defs)
{
    if (defs == nullptr || !KnownType(typeID)) return APIERR_BADPARS;
    *defs = API_AttributeDef();
    const StoredAttribute* stored = FindAttribute(typeID, index);
    if (stored == nullptr) return APIERR_BADINDEX;
    if (stored->deleted) return APIERR_DELETED;
    if (typeID == API_LayerCombID) {
        const std::size_t bytes = stored->layerStats.size() * sizeof(API_LayerStat);
        GSHandle handle = BMAllocateHandle(static_cast<GSSize>(bytes), ALLOCATE_CLEAR, 0);
        if (handle == nullptr) return APIERR_MEMFULL;
        // An empty vector may give a null data pointer, which must not go to memcpy.
        if (bytes > 0) std::memcpy(*handle, stored->layerStats.data(), bytes);
        defs->layer_statItems = reinterpret_cast<API_LayerStat**>(handle);
    }
    if (typeID == API_ZoneCatID) defs->zone_addParItems = ParamsToHandle(stored->stampParams);
    return NoError;
}

GSErrCode ACAPI_DisposeAttrDefsHdls(API_AttributeDef* defs)
{
    if (defs == nullptr) return NoError;
    GSHandle stats = reinterpret_cast<GSHandle>(defs->layer_statItems);
    BMKillHandle(&stats);
    // The handle was killed through a local copy, so the field has to be cleared separately or it
    // would point to freed memory.
    defs->layer_statItems = nullptr;
    DisposeParamsHandle(&defs->zone_addParItems);
    return NoError;
}
