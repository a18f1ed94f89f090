// CGSUtil: layer states, attribute look-ups by name, layer combinations.
#include "CGSUtil.h"

#include "GSCharacters.hpp"

#include <cstring>

namespace {

// Reads and changes layer attributes through the host and finds or creates attributes by name.
// Layer work starts from a freshly read attribute record: the flag helpers test or alter one bit
// of its header, and the public lock, visibility and wire methods only choose the bit and its
// sense. Name look-ups share one search that gives index 0 when nothing matches, and layer
// creation builds on that. Saving a combination walks the layer indices, collects their current
// flags and hands them to the host as one new attribute. No state is held between calls.
GSErrCode ReadLayer(short layer, API_Attribute& attribute)
{
    attribute = API_Attribute();
    attribute.header.typeID = API_LayerID;
    attribute.header.index = layer;
    return ACAPI_Attribute_Get(&attribute);
}

GSErrCode GetLayerFlag(short layer, GSFlags flag, bool* set)
{
    API_Attribute attribute = {};
    if (const GSErrCode err = ReadLayer(layer, attribute)) return err;
    if (set != nullptr) *set = (attribute.header.flags & flag) != 0;
    return NoError;
}

// Sets or clears one flag of the layer; writes only when it changes.
GSErrCode SetLayerFlag(short layer, GSFlags flag, bool set)
{
    // Modify receives the whole attribute, so it must be read first; a record with only the flag
    // filled in would not carry the layer's other settings.
    API_Attribute attribute = {};
    if (const GSErrCode err = ReadLayer(layer, attribute)) return err;
    if (((attribute.header.flags & flag) != 0) == set) return NoError;
    attribute.header.flags = set ? attribute.header.flags | flag : attribute.header.flags & ~flag;
    return ACAPI_Attribute_Modify(&attribute, nullptr);
}

}  // namespace

GSErrCode CGSUtil::GetLayerLockStatus(short layer, bool* locked) { return GetLayerFlag(layer, APILay_Locked, locked); }

GSErrCode CGSUtil::GetLayerVisibleStatus(short layer, bool* visible)
{
    // The host stores the opposite sense, a hidden flag, so the value is read into a local and
    // inverted. On an error *visible keeps its old value.
    bool hidden = false;
    const GSErrCode err = GetLayerFlag(layer, APILay_Hidden, &hidden);
    if (err == NoError && visible != nullptr) *visible = !hidden;
    return err;
}

GSErrCode CGSUtil::GetLayerForceToWire(short layer, bool* wire) { return GetLayerFlag(layer, APILay_ForceToWire, wire); }

GSErrCode CGSUtil::SetLayerLockStatus(short layer, bool lock) { return SetLayerFlag(layer, APILay_Locked, lock); }

// Showing means clearing the hidden flag, hence the negation.
GSErrCode CGSUtil::SetLayerVisibleStatusNew(short layer, bool show) { return SetLayerFlag(layer, APILay_Hidden, !show); }

GSErrCode CGSUtil::SetLayerForceToWire(short layer, bool wire) { return SetLayerFlag(layer, APILay_ForceToWire, wire); }

// Unlike SetLayerVisibleStatusNew, this one takes care of an open 3-D window by leaving it for the
// floor plan while the layer is changed.
GSErrCode CGSUtil::SetLayerVisibleStatusOld(short layer, bool show)
{
    API_Attribute attribute = {};
    if (const GSErrCode err = ReadLayer(layer, attribute)) return err;
    const bool hidden = (attribute.header.flags & APILay_Hidden) != 0;
    // The two values have opposite senses, so being different means there is nothing to do: hidden
    // false with show true is already visible. Hidden true with show true are equal, and the flag
    // must change.
    if (hidden != show) return NoError;
    attribute.header.flags = show ? attribute.header.flags & ~APILay_Hidden : attribute.header.flags | APILay_Hidden;
    API_WindowInfo window{};
    // The window record is kept because it is also the target for switching back after the change.
    const bool in3D = ACAPI_Database(APIDb_GetCurrentWindowID, &window) == NoError && window.typeID == APIWind_3DModelID;
    if (!in3D) {
        ACAPI_Attribute_Modify(&attribute, nullptr);
        return NoError;
    }
    // The 3-D window shows the change only when it is brought back.
    API_WindowInfo floorPlan{};
    floorPlan.typeID = APIWind_FloorPlanID;
    ACAPI_Automate(APIDo_ChangeWindowID, &floorPlan);
    ACAPI_Attribute_Modify(&attribute, nullptr);
    // After showing a layer the earlier 3-D window is brought back; after hiding one, 3-D is
    // entered through the command that shows the selection.
    if (show) ACAPI_Automate(APIDo_ChangeWindowID, &window);
    else ACAPI_Automate(APIDo_ShowSelectionIn3DID);
    return NoError;
}

short CGSUtil::GSSearchAttribute(API_AttrTypeID type, const GS::UniString& name)
{
    API_Attr_Head head{};
    head.typeID = type;
    // The header takes a pointer to a string that is not const, so a local copy is lent to it for
    // the duration of the search.
    GS::UniString text = name;
    head.uniStringNamePtr = &text;
    // Zero can stand for "not found" because attribute indices start at 1.
    return ACAPI_Attribute_Search(&head) == NoError ? head.index : 0;
}

short CGSUtil::GSSearchFont(const GS::UniString& name) { return GSSearchAttribute(API_FontID, name); }
short CGSUtil::GSSearchMaterial(const GS::UniString& name) { return GSSearchAttribute(API_MaterialID, name); }
short CGSUtil::GSSearchFilltype(const GS::UniString& name) { return GSSearchAttribute(API_FilltypeID, name); }
short CGSUtil::GSSearchLinetype(const GS::UniString& name) { return GSSearchAttribute(API_LinetypeID, name); }

// The group is used only when the layer has to be created; an existing layer keeps the
// intersection group it has. A result of 0 means that it was neither found nor created.
short CGSUtil::GSSelectLayer(const GS::UniString& name, int group)
{
    if (const short index = GSSearchAttribute(API_LayerID, name)) return index;
    API_Attribute layer = {};
    layer.header.typeID = API_LayerID;
    GS::UniString text = name;
    layer.header.uniStringNamePtr = &text;
    layer.layer.conClassId = group;
    return ACAPI_Attribute_Create(&layer, nullptr) == NoError ? layer.header.index : 0;
}

GSErrCode CGSUtil::ShowAndUnlockLayer(short layer)
{
    // Unlocking is tried even when showing fails. If both fail, the error from showing is the one
    // returned.
    const GSErrCode shown = SetLayerVisibleStatusNew(layer, true);
    const GSErrCode unlocked = SetLayerLockStatus(layer, false);
    return shown != NoError ? shown : unlocked;
}

GSErrCode CGSUtil::GetAttrName(API_AttrTypeID type, short index, GS::UniString& name)
{
    API_Attribute attribute = {};
    attribute.header.typeID = type;
    attribute.header.index = index;
    GS::UniString read;
    attribute.header.uniStringNamePtr = &read;
    const GSErrCode err = ACAPI_Attribute_Get(&attribute);
    // The name is read into a local string first, so the caller's string is unchanged after an
    // error.
    if (err == NoError) name = read;
    return err;
}

GSErrCode CGSUtil::SaveLayerComb(const char* name)
{
    // A name that does not fit the attribute's name field is refused rather
    // than cut to another name.
    if (name == nullptr || std::strlen(name) >= static_cast<std::size_t>(API_AttrNameLen)) return APIERR_BADNAME;
    Int32 count = 0;
    if (const GSErrCode err = ACAPI_Attribute_GetNum(API_LayerID, &count)) return err;
    API_AttributeDef defs = {};
    // Room is made for the highest possible number of entries. From here on the handle belongs to
    // this method, and each way out must dispose of it.
    defs.layer_statItems = reinterpret_cast<API_LayerStat**>(
        BMAllocateHandle(static_cast<GSSize>(count) * static_cast<GSSize>(sizeof(API_LayerStat)), ALLOCATE_CLEAR, 0));
    if (defs.layer_statItems == nullptr) return APIERR_MEMFULL;
    Int32 filled = 0;
    for (Int32 index = 1; index <= count; ++index) {
        API_Attribute layer = {};
        const GSErrCode err = ReadLayer(static_cast<short>(index), layer);
        // Deleted layers leave gaps in the numbering, so the read index and the fill position run
        // separately. With count 5 and layer 3 deleted, entries 0 to 3 hold layers 1, 2, 4 and 5.
        if (err == APIERR_DELETED) continue;
        if (err != NoError) {
            ACAPI_DisposeAttrDefsHdls(&defs);
            return err;
        }
        (*defs.layer_statItems)[filled++] =
            API_LayerStat{index, static_cast<short>(layer.header.flags), layer.layer.conClassId};
    }
    API_Attribute combination = {};
    combination.header.typeID = API_LayerCombID;
    std::strcpy(combination.header.name, name);
    // The number of entries filled, not the number allocated, so the cleared ones at the end are
    // not taken for layers.
    combination.layerComb.lNumb = filled;
    const GSErrCode err = ACAPI_Attribute_Create(&combination, &defs);
    ACAPI_DisposeAttrDefsHdls(&defs);
    return err;
}

// Splits at the first dot and drops all dots: "A.B.C" gives "A" and "BC", and a name without a dot
// goes wholly to first. Characters are appended, so both outputs should be empty on entry.
void CGSUtil::SeparateLayerName(std::string name, std::string& first, std::string& second)
{
    bool afterDot = false;
    for (char c : name) {
        if (c == '.') {
            afterDot = true;
            continue;
        }
        (afterDot ? second : first).push_back(c);
    }
}
