// Library parts, their typed parameters and the parameter-list records of
// the ACAPI_Goodies requests 'OPAR', 'CHGP', 'GPAR', 'CPAR' and 'GPVL'.
#pragma once

#include "APIBasicTypes.hpp"
#include "APIElemTypes.hpp"
#include "GSArray.hpp"
#include "GSMemory.hpp"
#include "IOLocation.hpp"
#include "UniString.hpp"

// Kinds of library part. A search with a kind finds only parts of that kind.
enum API_LibTypeID : Int32 {
    API_ZombieLibID = 0,
    APILib_SpecID = 1,
    APILib_WindowID = 2,
    APILib_DoorID = 3,
    APILib_ObjectID = 4,
    APILib_LampID = 5,
    APILib_RoomID = 6,      // zone stamps
    APILib_PropertyID = 7,
    APILib_PlanSignID = 8,
    APILib_LabelID = 9,
    APILib_MacroID = 10,
    APILib_PictID = 11,
    APILib_ListSchemeID = 12,
    APILib_SkylightID = 13,
    APILib_OpeningID = 14,
};

struct API_LibPart {
    API_LibTypeID typeID;
    Int32 index;                                  // from 1
    GS::uchar_t docu_UName[API_UniLongNameLen];   // the part's name
    bool isPlaceable;
    bool isTemplate;
};

// Types of a parameter. Numbers travel as doubles; angle parameters are
// handed to 'CHGP' in degrees and read back in radians.
enum API_AddParID : Int32 {
    APIParT_Integer = 1,
    APIParT_Length = 2,
    APIParT_Angle = 3,
    APIParT_RealNum = 4,
    APIParT_LightSw = 5,
    APIParT_ColRGB = 6,
    APIParT_Intens = 7,
    APIParT_LineTyp = 8,
    APIParT_Mater = 9,
    APIParT_FillPat = 10,
    APIParT_PenCol = 11,
    APIParT_CString = 12,
    APIParT_Boolean = 13,
    APIParT_Separator = 14,
    APIParT_Title = 15,
    APIParT_BuildingMaterial = 16,
};

// One parameter of a list. A plain parameter (typeMod 0) holds its value in
// value.real or value.uStr; an array (typeMod API_ParArray) of dim1 rows and
// dim2 columns holds value.array: dim1 * dim2 doubles row by row, or as many
// NUL-terminated UTF-16 texts one after another.
inline constexpr short API_ParSimple = 0;
inline constexpr short API_ParArray = 2;

struct API_AddParType {
    API_AddParID typeID;
    short typeMod;
    short index;                                  // from 1, in the part's order
    char name[API_NameLen];
    GS::uchar_t uDescname[API_UniLongNameLen];
    Int32 dim1;
    Int32 dim2;
    union {
        double real;
        GS::uchar_t uStr[API_UniLongNameLen];
        GSHandle array;
    } value;
    UInt32 flags;
};

// Whose parameter list 'OPAR' opens: a placed element (guid not null) or a
// library part's defaults (libInd, with typeID the element type to place).
struct API_ParamOwnerType {
    Int32 libInd;
    API_ElemTypeID typeID;
    API_Guid guid;
};

// One change for 'CHGP': the parameter name, its array indices (0, 0 for a
// plain parameter; from 1 otherwise) and either the number (uStrValue null)
// or the UTF-16 text.
struct API_ChangeParamType {
    char name[API_NameLen];
    Int32 ind1;
    Int32 ind2;
    double realValue;
    GS::uchar_t* uStrValue;
};

// 'GPAR': the open list as a new parameter handle (ACAPI_DisposeAddParHdl).
struct API_GetParamsType {
    double a;
    double b;
    API_AddParType** params;
};

// One entry of a numeric value list: a single value, or a range when
// lowerLimit or upperLimit is set.
struct API_VLNumType {
    double value;
    bool lowerLimit;
    bool upperLimit;
    bool lowerEqual;
    bool upperEqual;
    double lowerValue;
    double upperValue;
};

// 'GPVL': the value list of a parameter of the open list, numeric (nVals
// records in realValues) or texts (nVals NUL-terminated UTF-16 texts one
// after another in strValues). Handles are null when there are none; the
// caller frees them (BMKillHandle).
struct API_GetParamValuesType {
    char name[API_NameLen];
    Int32 ind1;
    Int32 ind2;
    Int32 nVals;
    API_VLNumType** realValues;
    GS::uchar_t** strValues;
};

// A library of the project.
struct API_LibraryInfo {
    IO::Location location;
    GS::UniString name;
};

// Finds the part of libPart->docu_UName (and libPart->typeID when it is not
// 0); fills the record. APIERR_BADNAME when there is none.
GSErrCode ACAPI_LibPart_Search(API_LibPart* libPart, bool createIfMissing = false);
// Fills the record of the part libPart->index.
GSErrCode ACAPI_LibPart_Get(API_LibPart* libPart);
// The part's default sizes and parameters (a new handle).
GSErrCode ACAPI_LibPart_GetParams(Int32 libInd, double* a, double* b, Int32* addParNum, API_AddParType*** addPars);
// Frees a parameter handle and the array blocks inside it.
GSErrCode ACAPI_DisposeAddParHdl(API_AddParType*** addPars);
