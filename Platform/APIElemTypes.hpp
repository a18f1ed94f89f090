// Element type numbers of the host and the neighbour (selection) kinds that
// belong to them.
#pragma once

#include "GSTypes.hpp"

enum API_ElemTypeID : Int32 {
    API_ZombieElemID = 0,  // no type; GetElemList with it lists every type
    API_WallID = 1,
    API_ColumnID = 2,
    API_BeamID = 3,
    API_WindowID = 4,
    API_DoorID = 5,
    API_ObjectID = 6,
    API_LampID = 7,
    API_SlabID = 8,
    API_RoofID = 9,
    API_MeshID = 10,
    API_DimensionID = 11,
    API_RadialDimensionID = 12,
    API_LevelDimensionID = 13,
    API_AngleDimensionID = 14,
    API_TextID = 15,
    API_LabelID = 16,
    API_ZoneID = 17,
    API_HatchID = 18,
    API_LineID = 19,
    API_PolyLineID = 20,
    API_ArcID = 21,
    API_CircleID = 22,
    API_SplineID = 23,
    API_HotspotID = 24,
    API_CutPlaneID = 25,
    API_CameraID = 26,
    API_CamSetID = 27,
    API_GroupID = 28,
    API_SectElemID = 29,
    API_DrawingID = 30,
    API_PictureID = 31,
    API_DetailID = 32,
    API_ElevationID = 33,
    API_InteriorElevationID = 34,
    API_WorksheetID = 35,
    API_HotlinkID = 36,
    API_CurtainWallID = 37,
    API_MorphID = 45,
    API_LastElemTypeID = 45,
};

// Variations of a type (library-part based subtypes); the stand-in knows
// only the generic one.
using API_ElemVariationID = GS::UInt32;
inline constexpr API_ElemVariationID APIVarId_Generic = 0;

// Neighbour kinds: every element type owns a range of them, starting at the
// value of this table (types 1 to 32; 0 where a type has no neighbours).
using API_NeigID = Int32;
inline constexpr API_NeigID APINeig_None = 0;

inline constexpr API_NeigID API_FirstNeigOfType[33] = {
    0,                                     // 0: no type
    1, 5, 6, 9, 11, 13, 14, 15, 17, 21,    // 1 to 10
    25, 28, 29, 30, 32, 33, 34, 38, 40,    // 11 to 19
    42, 44, 46, 48, 50, 51, 53, 54, 0,     // 20 to 28
    55, 0, 57, 58,                         // 29 to 32
};

// First neighbour kind of an element type; 0 for types without one.
constexpr API_NeigID API_FirstNeigIDOfType(Int32 typeID)
{
    return typeID >= 1 && typeID <= 32 ? API_FirstNeigOfType[typeID] : APINeig_None;
}
