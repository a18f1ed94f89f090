// Library parts of the stand-in host, for tests and the command-line host:
// the registry of named parts with typed parameter definitions, the built-in
// library of the add-on, and a view on the parameter-list protocol
// ('OPAR', 'CHGP', 'GPAR', 'CPAR', 'GPVL' of ACAPI_Goodies).
//
// Protocol rules of the host: one list is open at a time ('OPAR' while one
// is open gives APIERR_NESTING); 'CHGP', 'GPAR' and 'GPVL' need an open list
// (APIERR_GENERAL otherwise); 'CHGP' of an unknown name gives APIERR_BADNAME,
// a text for a numeric parameter or a number for a text one APIERR_BADPARS,
// array indices outside the array APIERR_BADINDEX (an index 0 means 1);
// 'CPAR' without an open list does nothing and gives NoError. Numbers of
// angle parameters are taken in degrees and kept (and read back) in radians;
// booleans become 1 or 0, integer kinds are cut toward zero.
#pragma once

#include "APILibParts.hpp"

#include <string>
#include <vector>

// One parameter of a library part (and of a placed object's list). A plain
// parameter holds one number or one text; an array dim1 * dim2 of them, row
// by row. Angles in radians.
struct HostLibParam {
    API_AddParID type = APIParT_RealNum;
    std::string name;
    GS::UniString description;
    bool isArray = false;
    Int32 dim1 = 0;
    Int32 dim2 = 0;
    std::vector<double> numbers;
    std::vector<GS::UniString> texts;
    std::vector<API_VLNumType> numValueList;   // values 'GPVL' offers
    std::vector<GS::UniString> textValueList;
    UInt32 flags = 0;

    bool IsText() const { return type == APIParT_CString; }

    static HostLibParam Number(const char* name, API_AddParID type, double value);
    static HostLibParam Text(const char* name, const GS::UniString& value);
    // An array of dim1 rows and dim2 columns, all 0 or empty.
    static HostLibParam Array(const char* name, API_AddParID type, Int32 dim1, Int32 dim2);
};

struct HostLibPartDef {
    GS::UniString name;
    API_LibTypeID type = APILib_ObjectID;
    double a = 1.0;
    double b = 1.0;
    std::vector<HostLibParam> params;
    bool placeable = true;
};

// One 'CHGP' request as the host received it.
struct HostParamChange {
    std::string name;
    Int32 ind1 = 0;
    Int32 ind2 = 0;
    bool isText = false;
    double number = 0.0;
    GS::UniString text;
    GSErrCode result = NoError;
};

namespace HostLibrary {

// Adds a part to the loaded libraries; returns its index (from 1).
Int32 Register(const HostLibPartDef& part);
Int32 Count();
const HostLibPartDef* Part(Int32 index);

// The parts that ACAPI_Register_BuiltInLibrary loads; without them that
// call gives APIERR_NOLIB.
void SetBuiltInLibrary(std::vector<HostLibPartDef> parts);

// The parameter list.
bool IsParamListOpen();
int ListsOpened();
int ListsClosed();
const std::vector<HostParamChange>& Changes();

// A parameter of a placed object of the current database; null when the
// element or the name is unknown. The copy it points at stays until
// PlatformReset; a later call for the same parameter of the element updates
// it.
const HostLibParam* ElementParam(const API_Guid& guid, const char* name);

// The project's libraries ('GLIB', 'SLIB', 'ALIB') and how often 'SLIB'
// reloaded them.
const std::vector<API_LibraryInfo>& Libraries();
void SetLibraries(std::vector<API_LibraryInfo> libraries);
int LibraryReloads();

}  // namespace HostLibrary
