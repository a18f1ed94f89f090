// The texts that name an automatic area by its source element, read live from the host.
#include "CAutoAreaParam.h"

#include "ACAPI.hpp"
#include "CFloorPlanScope.h"

namespace {

const char16_t* const kPolylineName = u"(ﾎﾟﾘﾗｲﾝ)";
const char16_t* const kUndefined = u"未定義";
const char16_t* const kSlabSuffix = u"(ｽﾗﾌﾞ)";
const char16_t* const kFillSuffix = u"(塗りつぶし)";

// The source element, read on the floor plan whatever database is current; false when the host cannot give it.
bool Source(const API_Elem_Head& head, API_Element& element)
{
    element = {};
    element.header.guid = head.guid;
    const CFloorPlanScope plan;
    return ACAPI_Element_Get(&element) == NoError;
}

// The element ID text of a plan element; false when the host gives none.
bool ElementId(const API_Guid& guid, GS::UniString& text)
{
    const CFloorPlanScope plan;
    API_Guid asked = guid;
    GS::UniString read;
    if (ACAPI_Database(APIDb_GetElementInfoStringID, &asked, &read) != NoError) return false;
    text = read;
    return true;
}

GS::UniString ElementIdOrEmpty(const API_Guid& guid)
{
    GS::UniString text;
    ElementId(guid, text);
    return text;
}

// The zone's category attribute; false when it cannot be read.
bool ZoneCategory(const API_ZoneType& zone, API_Attribute& category)
{
    category = {};
    category.header.typeID = API_ZoneCatID;
    category.header.index = zone.catInd;
    return ACAPI_Attribute_Get(&category) == NoError;
}

// A zone's text field; the element ID of a slab, fill or polyline; "未定義" for another element.
GS::UniString ZoneTextOrId(const API_Elem_Head& head, GS::uchar_t (API_ZoneType::*field)[API_UniLongNameLen])
{
    API_Element element;
    if (!Source(head, element)) return GS::UniString();
    switch (element.header.typeID) {
    case API_ZoneID:
        return GS::UniString(element.zone.*field);
    case API_SlabID:
    case API_HatchID:
    case API_PolyLineID:
        return ElementIdOrEmpty(element.header.guid);
    default:
        return GS::UniString(kUndefined);
    }
}

} // namespace

GS::UniString CAutoAreaParam::GetName() const
{
    API_Element element;
    if (!Source(m_head, element)) return GS::UniString();
    GS::UniString name;
    switch (element.header.typeID) {
    case API_ZoneID:
        if (ElementId(element.header.guid, name)) name += u"(" + GS::UniString(element.zone.roomName) + u")";
        break;
    case API_SlabID:
        if (ElementId(element.header.guid, name)) name += kSlabSuffix;
        break;
    case API_HatchID:
        if (ElementId(element.header.guid, name)) name += kFillSuffix;
        break;
    default:
        break;
    }
    if (name.IsEmpty()) return GS::UniString(element.header.typeID == API_PolyLineID ? kPolylineName : kUndefined);
    return name;
}

GS::UniString CAutoAreaParam::GetRoomName() const { return ZoneTextOrId(m_head, &API_ZoneType::roomName); }

GS::UniString CAutoAreaParam::GetRoomNo() const { return ZoneTextOrId(m_head, &API_ZoneType::roomNoStr); }

GS::UniString CAutoAreaParam::GetInfo() const
{
    API_Element element;
    if (!Source(m_head, element)) return GS::UniString();
    switch (element.header.typeID) {
    case API_ZoneID:
    case API_SlabID:
    case API_HatchID:
        return ElementIdOrEmpty(element.header.guid);
    default:
        return GS::UniString();
    }
}

GS::UniString CAutoAreaParam::GetZoneCategory() const
{
    API_Element element;
    if (!Source(m_head, element) || element.header.typeID != API_ZoneID) return GS::UniString();
    API_Attribute category;
    if (!ZoneCategory(element.zone, category)) return GS::UniString();
    return GS::UniString(category.header.name, CC_Default);
}

API_RGBColor CAutoAreaParam::GetColor() const
{
    const API_RGBColor white{1.0, 1.0, 1.0};
    API_Element element;
    if (!Source(m_head, element) || element.header.typeID != API_ZoneID) return white;
    API_Attribute category;
    if (!ZoneCategory(element.zone, category)) return white;
    const API_RGBColor& rgb = category.zoneCat.rgb;
    if (rgb.f_red == 0.0 && rgb.f_green == 0.0 && rgb.f_blue == 0.0) return white;
    return rgb;
}
