// Element records of the host, the element memo, element user data,
// selection records and quantities, and the ACAPI_Element calls.
//
// API_Element is a union of the per-type records; every record begins with
// the element header, so element.header.typeID tells which member is valid.
#pragma once

#include "APIBasicTypes.hpp"
#include "APIElemTypes.hpp"
#include "APIRequestCodes.hpp"
#include "GSArray.hpp"
#include "GSMemory.hpp"

#include <algorithm>

struct API_AddParType;

struct API_Elem_Head {
    API_ElemTypeID typeID;
    API_ElemVariationID variationID;
    API_Guid guid;
    short floorInd;       // story index
    short layer;          // layer attribute index
    short userId;         // team member who holds the element; 0 when nobody
    short drawIndex;      // drawing order, larger lies in front (as given at creation)
    API_Guid groupGuid;   // element group; null when ungrouped
    API_Guid hotlinkGuid; // hotlinked module that holds the element; null when none
    bool hasMemo;
};

// Arrowheads of lines and polylines (16 bytes).
enum API_ArrowID : Int32 {
    APIArr_None = 0,
    APIArr_OpenArrow = 1,
    APIArr_ClosedArrow = 2,
    APIArr_FullArrow = 3,
};

struct API_ArrowData {
    bool begArrow;
    bool endArrow;
    short arrowPen;
    API_ArrowID arrowType;  // the arrow kind
    double arrowSize;
};
static_assert(sizeof(API_ArrowData) == 16);

// Text anchors: the point of the text block placed at its location.
enum API_AnchorID : Int32 {
    APIAnc_LT = 0,
    APIAnc_MT = 1,
    APIAnc_RT = 2,
    APIAnc_LM = 3,
    APIAnc_MM = 4,
    APIAnc_RM = 5,
    APIAnc_LB = 6,
    APIAnc_MB = 7,
    APIAnc_RB = 8,
};

enum API_JustID : Int32 {
    APIJust_Left = 0,
    APIJust_Center = 1,
    APIJust_Right = 2,
    APIJust_Full = 3,
};

struct API_ObjectType {
    API_Elem_Head head;
    Int32 libInd;          // library part
    API_Coord pos;         // origin on the plan (metres)
    double level;          // elevation above the home story
    double angle;          // rotation, radians counter-clockwise
    double xRatio;         // x size
    double yRatio;         // y size
    short pen;
    short ltypeInd;
    short mat;
    bool useObjPens;       // the object's own pens and line types instead of
    bool useObjLtypes;     // the part's defaults
    API_Coord offset;      // placement offset of the origin
    double bottomOffset;
    short storyOffset;     // home story relative to the placement story
    bool storyOffsetOn;
    bool fixedSize;
    bool useObjMaterials;
    bool reflected;
};

struct API_LineType {
    API_Elem_Head head;
    API_ExtendedPenType linePen;
    short ltypeInd;
    API_Coord begC;
    API_Coord endC;
    API_ArrowData arrowData;
};

struct API_PolyLineType {
    API_Elem_Head head;
    API_ExtendedPenType linePen;
    short ltypeInd;
    API_Polygon poly;
    API_ArrowData arrowData;
};

// Arcs and circles (whole arcs); an elliptic arc has a ratio other than 1.
struct API_ArcType {
    API_Elem_Head head;
    API_ExtendedPenType linePen;
    short ltypeInd;
    API_Coord origC;
    double r;
    double angle;   // direction of the main axis
    double ratio;   // axis ratio
    double begAng;
    double endAng;
    bool whole;
};
using API_CircleType = API_ArcType;

struct API_HatchType {
    API_Elem_Head head;
    API_ExtendedPenType contPen;  // contour pen
    API_ExtendedPenType fillPen;  // fill pen
    short fillInd;                // fill type
    short contLtype;              // contour line type
    short hatchFlags;             // display settings of the fill
    short bkgPenInd;              // background pen; 0 transparent
    API_Polygon poly;
};

struct API_TextType {
    API_Elem_Head head;
    short pen;
    short font;
    double size;             // text height in millimetres
    double angle;            // radians
    API_Coord loc;
    API_AnchorID anchor;
    API_JustID just;
    bool fixedSize;          // size fixed on paper
    UInt8 styleVersion;
    Int32 contentVersion;
    Int32 nLine;             // lines of the content (set by the host)
};

struct API_MeshType {
    API_Elem_Head head;
    API_ExtendedPenType contPen;
    short ltypeInd;
    double level;            // base level above the home story
    double skirtLevel;
    short skirt;             // the mesh's skirt and ridge setting
    API_OverriddenAttribute topMat;
    API_OverriddenAttribute sideMat;
    API_OverriddenAttribute botMat;
    API_Polygon poly;
    Int32 nLevelLines;       // level lines in the memo (set by the host)
};

struct API_ZoneType {
    API_Elem_Head head;
    short catInd;            // zone category attribute
    GS::uchar_t roomName[API_UniLongNameLen];
    GS::uchar_t roomNoStr[API_UniLongNameLen];
    Int32 libInd;            // zone stamp
    API_ExtendedPenType pen;
    API_Coord pos;           // stamp position
    bool manual;             // the outline was drawn by hand
    bool refPolyUsed;        // the reference polygon (memo's additional polygon) defines the zone
    API_Polygon poly;
    API_Polygon refPoly;
};

struct API_SlabType {
    API_Elem_Head head;
    API_ExtendedPenType pen;
    double level;            // top level above the home story
    double thickness;
    API_OverriddenAttribute topMat;
    API_OverriddenAttribute sideMat;
    API_OverriddenAttribute botMat;
    short buildingMaterial;
    API_Polygon poly;
};

struct API_DrawingType {
    API_Elem_Head head;
    API_Guid drawingGuid;    // database shown
    API_Coord pos;
    double angle;
    double ratio;
    GS::uchar_t name[API_UniLongNameLen];
};

struct API_WallType {
    API_Elem_Head head;
    API_Coord begC;
    API_Coord endC;
    double height;
    double thickness;
    double bottomOffset;
};

struct API_CurtainWallType {
    API_Elem_Head head;
    double height;
    double angle;
    double base;             // the wall's base above its home story, as 'GCWB' reports it
};

struct API_MorphType {
    API_Elem_Head head;
    API_OverriddenAttribute material;
    short buildingMaterial;
    double tranmat[12];      // transformation, 3 x 4 row by row
};

// A plain C record, as the host has it: whoever declares one clears it (= {} or BNZeroMemory). "= {}" clears
// a union's first member only; the record's bytes below carry an initializer, so that "= {}" clears every byte
// of it, whatever the compiler, as the code that declares one means it to.
union API_Element {
    unsigned char bytes[std::max({sizeof(API_Elem_Head), sizeof(API_WallType), sizeof(API_ObjectType),
                                  sizeof(API_SlabType), sizeof(API_MeshType), sizeof(API_TextType),
                                  sizeof(API_ZoneType), sizeof(API_HatchType), sizeof(API_LineType),
                                  sizeof(API_PolyLineType), sizeof(API_ArcType), sizeof(API_DrawingType),
                                  sizeof(API_CurtainWallType), sizeof(API_MorphType)})] = {};
    API_Elem_Head header;
    API_WallType wall;
    API_ObjectType object;
    API_SlabType slab;
    API_MeshType mesh;
    API_TextType text;
    API_ZoneType zone;
    API_HatchType hatch;
    API_LineType line;
    API_PolyLineType polyLine;
    API_ArcType arc;
    API_CircleType circle;
    API_DrawingType drawing;
    API_CurtainWallType curtainWall;
    API_MorphType morph;
};

// Change masks: an API_Element whose bytes are set for every field to change.
#define ACAPI_ELEMENT_MASK_CLEAR(mask) BNZeroMemory(&(mask), sizeof(API_Element))
#define ACAPI_ELEMENT_MASK_SETFULL(mask) BNFillMemory(&(mask), sizeof(API_Element), 0xFF)
#define ACAPI_ELEMENT_MASK_SET(mask, type, field) \
    BNFillMemory(&reinterpret_cast<type*>(&(mask))->field, sizeof(reinterpret_cast<type*>(&(mask))->field), 0xFF)
#define ACAPI_ELEMENT_MASK_CHECK(mask, type, field) \
    (reinterpret_cast<const unsigned char*>(&reinterpret_cast<const type*>(&(mask))->field)[0] != 0)

// The element memo: the variable-length parts of an element, in handles
// that the host allocates (BMAllocateHandle) and ACAPI_DisposeElemMemoHdls
// frees. Counts follow from the element record (poly) or the handle sizes.
// A plain C record: whoever declares one clears it.
struct API_PenType;  // APIAttributes.hpp
struct API_MorphBody;       // a finished body and its material table (API3D.hpp)
struct API_MorphMaterials;

struct API_ElementMemo {
    API_Coord** coords;          // polygon coordinates, numbered from 1
    Int32** pends;               // contour ends, entry 0 is 0
    API_PolyArc** parcs;         // arc edges
    UInt32** vertexIDs;
    API_AddParType** params;     // library-part parameters (objects)
    char** textContent;          // narrow text in the default code, NUL-terminated
    double** meshPolyZ;          // heights of the mesh's polygon coordinates, numbered from 1
    API_Coord3D** meshLevelCoords;
    Int32** meshLevelEnds;       // end of each level line in meshLevelCoords
    API_Coord** additionalPolyCoords;  // the zone's reference polygon
    Int32** additionalPolyPends;
    API_PolyArc** additionalPolyParcs;
    API_Guid** wallWindows;      // GUIDs of the windows in a wall
    API_Guid** wallDoors;        // GUIDs of the doors in a wall
    API_PenType** drawingPens;   // the pen table of a drawing
    API_MorphBody* morphBody;                 // a morph's body, from ACAPI_Body_Finish
    API_MorphMaterials* morphMaterialMapTable;  // the materials of its polygons
};

// Memo parts for ACAPI_Element_GetMemo and ACAPI_Element_Change.
using API_MemoMask = UInt64;
inline constexpr API_MemoMask APIMemoMask_Polygon = 0x1;         // coords, pends, parcs, vertexIDs
inline constexpr API_MemoMask APIMemoMask_AddPars = 0x4;         // params
inline constexpr API_MemoMask APIMemoMask_TextContent = 0x10;
inline constexpr API_MemoMask APIMemoMask_MeshPolyZ = 0x20;
inline constexpr API_MemoMask APIMemoMask_MeshLevel = 0x40;
inline constexpr API_MemoMask APIMemoMask_AdditionalPolygon = 0x80;
inline constexpr API_MemoMask APIMemoMask_WallWindows = 0x40000;
inline constexpr API_MemoMask APIMemoMask_WallDoors = 0x80000;
inline constexpr API_MemoMask APIMemoMask_DrawingData = 0x100000;
inline constexpr API_MemoMask APIMemoMask_All = 0x3FFFFFFFBFFFFFFFull;

// User data of an element: one block of bytes with its version and the
// platform sign of its byte order.
struct API_ElementUserData {
    short dataVersion;
    unsigned short platformSign;
    GSFlags flags;
    GSHandle dataHdl;
};
inline constexpr unsigned short GS_WIN_PLATFORM_SIGN = 0x5757;
inline constexpr unsigned short GS_MAC_PLATFORM_SIGN = 0x4D4D;

// Filter flags of ACAPI_Element_Filter and ACAPI_Element_GetElemList.
using API_ElemFilterFlags = GSFlags;
inline constexpr API_ElemFilterFlags APIFilt_None = 0;
inline constexpr API_ElemFilterFlags APIFilt_OnVisLayer = 0x1;   // on a shown layer
inline constexpr API_ElemFilterFlags APIFilt_IsEditable = 0x2;   // on an unlocked layer and not held by another user
inline constexpr API_ElemFilterFlags APIFilt_OnActFloor = 0x4;   // on the current story
inline constexpr API_ElemFilterFlags APIFilt_IsInGroup = 0x8;

// A selected element (neighbour record).
struct API_Neig {
    API_NeigID neigID;
    API_Guid guid;
    Int32 inIndex;
};

enum API_SelTypeID : Int32 {
    API_SelEmpty = 0,
    API_SelElems = 1,
};

struct API_SelectionInfo {
    API_SelTypeID typeID;
    Int32 sel_nElem;
    Int32 sel_nElemEdit;
};

using API_SelRelativePosID = Int32;

// Quantities of an element.
struct API_ZoneAllQuantities {
    double area;       // m²
    double perimeter;  // m
};

struct API_CurtainWallQuantities {
    double length;
    double slantAngle;
};

struct API_ElementQuantity {
    API_ZoneAllQuantities zone;
    API_CurtainWallQuantities cwall;
};

struct API_Quantities {
    API_ElementQuantity* elements;
};

struct API_QuantityPar {
    double minOpeningSize;
};

struct API_QuantitiesMask {
    API_ElementQuantity elements;
};

#define ACAPI_ELEMENT_QUANTITY_MASK_CLEAR(mask) BNZeroMemory(&(mask), sizeof(API_QuantitiesMask))
#define ACAPI_ELEMENT_QUANTITY_MASK_SETFULL(mask) BNFillMemory(&(mask), sizeof(API_QuantitiesMask), 0xFF)
#define ACAPI_ELEMENT_QUANTITY_MASK_SET(mask, part, field) \
    BNFillMemory(&(mask).elements.part.field, sizeof((mask).elements.part.field), 0xFF)

// Elements of the current database. The element is named by
// element->header.guid; the other calls fill the record.
GSErrCode ACAPI_Element_Get(API_Element* element, UInt32 mask = 0);
GSErrCode ACAPI_Element_GetHeader(API_Elem_Head* elementHead, UInt32 mask = 0);
GSErrCode ACAPI_Element_GetMemo(const API_Guid& guid, API_ElementMemo* memo, API_MemoMask mask = APIMemoMask_All);
// Defaults of element->header.typeID; memo may be null.
GSErrCode ACAPI_Element_GetDefaults(API_Element* element, API_ElementMemo* memo);
// Creates the element; the host writes the new GUID and the record as
// created back into *element.
GSErrCode ACAPI_Element_Create(API_Element* element, API_ElementMemo* memo);
// Changes the fields set in mask and the memo parts of memoMask; on success
// *element receives the changed record. withdel is not used.
GSErrCode ACAPI_Element_Change(API_Element* element, const API_Element* mask, const API_ElementMemo* memo,
                               API_MemoMask memoMask, bool withdel);
// Deletes all or none of the elements.
GSErrCode ACAPI_Element_Delete(const GS::Array<API_Guid>& elemGuids);
bool ACAPI_Element_Filter(const API_Guid& guid, API_ElemFilterFlags filterBits = APIFilt_None);
// GUIDs of the elements of a type (API_ZombieElemID: all) in creation order.
GSErrCode ACAPI_Element_GetElemList(API_ElemTypeID typeID, GS::Array<API_Guid>* elemList,
                                    API_ElemFilterFlags filterBits = APIFilt_None,
                                    API_ElemVariationID variationID = APIVarId_Generic,
                                    const API_Guid& parentGuid = APINULLGuid);
GSErrCode ACAPI_Element_Select(const GS::Array<API_Neig>& selNeigs, bool add);
GSErrCode ACAPI_Element_DeselectAll();
GSErrCode ACAPI_Selection_Get(API_SelectionInfo* selectionInfo, GS::Array<API_Neig>* selNeigs, bool onlyEditable,
                              bool ignorePartialSelection = true, API_SelRelativePosID relativePosToMarquee = 0);
GSErrCode ACAPI_Element_GetQuantities(API_Guid elemGuid, const API_QuantityPar* params, API_Quantities* quantities,
                                      const API_QuantitiesMask* mask = nullptr);
GSErrCode ACAPI_ElementGroup_Create(const GS::Array<API_Guid>& elemGuids, API_Guid* groupGuid = nullptr,
                                    const API_Guid* parentGroupGuid = nullptr);
GSErrCode ACAPI_Element_Tool(const GS::Array<API_Guid>& elemGuids, API_ToolCmdID typeID, void* pars);

GSErrCode ACAPI_Element_AttachObserver(const API_Guid& elemGuid, GSFlags notifyFlags = 0);
GSErrCode ACAPI_Element_DetachObserver(const API_Guid& elemGuid);

// User data: Set stores a copy of the block; Get hands back a new handle
// that the caller frees (BMKillHandle).
GSErrCode ACAPI_Element_GetUserData(API_Elem_Head* elemHead, API_ElementUserData* userData, UInt32 mask = 0);
GSErrCode ACAPI_Element_SetUserData(API_Elem_Head* elemHead, const API_ElementUserData* userData);
GSErrCode ACAPI_Element_DeleteUserData(API_Elem_Head* elemHead);

// Frees every handle of the memo (the parameters included) and clears it.
GSErrCode ACAPI_DisposeElemMemoHdls(API_ElementMemo* memo);
