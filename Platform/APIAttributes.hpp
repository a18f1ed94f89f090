// Attributes of the project (layers, fonts, materials, zone categories,
// layer combinations, building materials, ...) and the ACAPI_Attribute calls.
#pragma once

#include "APIBasicTypes.hpp"
#include "GSMemory.hpp"
#include "UniString.hpp"

#include <algorithm>

struct API_AddParType;

enum API_AttrTypeID : Int32 {
    API_ZombieAttrID = 0,
    API_PenID = 1,
    API_LayerID = 2,
    API_LinetypeID = 3,
    API_FilltypeID = 4,
    API_CompWallID = 5,
    API_MaterialID = 6,
    API_CityID = 7,
    API_LayerCombID = 8,
    API_ZoneCatID = 9,
    API_FontID = 10,
    API_ProfileID = 11,
    API_PenTableID = 12,
    API_DimStandID = 13,
    API_ModelViewOptionsID = 14,
    API_MEPSystemID = 15,
    API_OperationProfileID = 16,
    API_BuildingMaterialID = 17,
    API_LastAttributeID = 17,
};

// Flags of a layer (header.flags).
inline constexpr GSFlags APILay_Hidden = 0x1;
inline constexpr GSFlags APILay_Locked = 0x2;
inline constexpr GSFlags APILay_ForceToWire = 0x10;

// The name is given either as narrow text of the default code (name) or,
// when uniStringNamePtr is not null, as that UniString, which takes
// precedence; reading an attribute fills both.
struct API_Attr_Head {
    API_AttrTypeID typeID;
    short index;                   // from 1
    GSFlags flags;
    char name[API_AttrNameLen];
    GS::UniString* uniStringNamePtr;
};

struct API_LayerType {
    API_Attr_Head head;
    Int32 conClassId;              // intersection group
};

enum API_MaterTypeID : Int32 {
    APIMater_GeneralID = 0,
    APIMater_SimpleID = 1,
    APIMater_MatteID = 2,
    APIMater_GlassID = 6,
};

struct API_MaterialType {
    API_Attr_Head head;
    API_MaterTypeID mtype;
    short ambientPc;               // percentages
    short diffusePc;
    short specularPc;
    short transpPc;
    short shine;                   // shininess, 0 to 10000
    short transpAtt;
    short emissionAtt;
    API_RGBColor surfaceRGB;
    API_RGBColor specularRGB;
    API_RGBColor emissionRGB;
    short fillInd;
};

struct API_ZoneCatType {
    API_Attr_Head head;
    GS::uchar_t catCode[API_UniLongNameLen];
    GS::uchar_t stampName[API_UniLongNameLen];
    API_RGBColor rgb;
};

struct API_LayerCombType {
    API_Attr_Head head;
    Int32 lNumb;                   // items in the definitions' layer_statItems
};

// State of one layer inside a layer combination.
struct API_LayerStat {
    Int32 lInd;
    short lFlags;
    Int32 conClassId;
};

struct API_FontType {
    API_Attr_Head head;
};

struct API_LinetypeType {
    API_Attr_Head head;
};

struct API_FilltypeType {
    API_Attr_Head head;
};

struct API_PenType {
    API_Attr_Head head;
    API_RGBColor rgb;
    double width;  // mm on paper
};

struct API_BuildingMaterialType {
    API_Attr_Head head;
    Int32 connPriority;            // priority of intersection
    short cutFill;
    short cutMaterial;
};

// A plain C record, as the host has it: whoever declares one clears it (= {} or BNZeroMemory). Its bytes carry
// an initializer, so that "= {}" clears all of them and not the first member only (see API_Element).
union API_Attribute {
    unsigned char bytes[std::max({sizeof(API_Attr_Head), sizeof(API_PenType), sizeof(API_LayerType),
                                  sizeof(API_MaterialType), sizeof(API_LayerCombType), sizeof(API_ZoneCatType),
                                  sizeof(API_FontType), sizeof(API_BuildingMaterialType)})] = {};
    API_Attr_Head header;
    API_PenType pen;
    API_LayerType layer;
    API_LinetypeType linetype;
    API_FilltypeType filltype;
    API_MaterialType material;
    API_LayerCombType layerComb;
    API_ZoneCatType zoneCat;
    API_FontType font;
    API_BuildingMaterialType buildingMaterial;
};

// Variable parts of an attribute, in handles the caller frees with
// ACAPI_DisposeAttrDefsHdls. A plain C record: whoever declares one clears it.
struct API_AttributeDef {
    API_LayerStat** layer_statItems;   // layer combination
    API_AddParType** zone_addParItems; // zone category: the stamp's parameters
};

// attribute->header.typeID and index name the attribute. APIERR_BADINDEX for
// an index out of range, APIERR_DELETED for a deleted one.
GSErrCode ACAPI_Attribute_Get(API_Attribute* attribute);
// The highest index in use of the type (deleted ones included).
GSErrCode ACAPI_Attribute_GetNum(API_AttrTypeID typeID, Int32* count);
// Finds by type and name; sets header.index. APIERR_BADNAME when absent.
GSErrCode ACAPI_Attribute_Search(API_Attr_Head* attrHead);
// Creates the attribute; header.index receives its index. A name in use
// gives APIERR_ATTREXIST with header.index set to the existing attribute.
GSErrCode ACAPI_Attribute_Create(API_Attribute* attribute, API_AttributeDef* defs);
GSErrCode ACAPI_Attribute_Modify(API_Attribute* attribute, API_AttributeDef* defs);
GSErrCode ACAPI_Attribute_GetDef(API_AttrTypeID typeID, short index, API_AttributeDef* defs);
GSErrCode ACAPI_DisposeAttrDefsHdls(API_AttributeDef* defs);
