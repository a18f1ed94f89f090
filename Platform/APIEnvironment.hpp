// Project environment records: stories ('GSTO', 'CSTO'), project information
// ('PROJ'), place ('GPLA', 'CPLA') and the add-on information that
// CheckEnvironment fills.
#pragma once

#include "APIBasicTypes.hpp"
#include "GSMemory.hpp"
#include "IOLocation.hpp"
#include "UniString.hpp"

struct API_StoryType {
    short index;
    double level;                          // metres
    GS::uchar_t uName[API_UniLongNameLen];
};

// 'GSTO': the stories from firstStory to lastStory in data (a handle the
// caller frees with BMKillHandle); (*data)[i] is story firstStory + i.
struct API_StoryInfo {
    short firstStory;
    short lastStory;
    short actStory;
    API_StoryType** data;
};

enum API_StoryCmdID : Int32 {
    APIStory_GoTo = 0,
};

// 'CSTO': action APIStory_GoTo makes story index current.
struct API_StoryCmdType {
    API_StoryCmdID action;
    short index;
};

// 'PROJ'. The location, path and name are written only where the caller
// gives a pointer to its own object; the host never allocates them.
struct API_ProjectInfo {
    bool untitled;
    bool teamwork;
    short userId;                   // team-member id; 0 outside teamwork
    IO::Location* location;         // the project file
    GS::UniString* projectPath;     // the project file's full path
    GS::UniString* projectName;     // the file name without extension
};

// 'GPLA', 'CPLA'. Latitude and longitude in degrees, north in radians.
struct API_PlaceInfo {
    double longitude;
    double latitude;
    double altitude;
    double north;
    double sumTime;
};

struct API_AddOnInfo {
    GS::UniString name;
    GS::UniString description;
};

struct API_EnvirParams {
    API_AddOnInfo addOnInfo;
};
