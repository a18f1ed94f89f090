// Module data of the project: named records of bytes with a data version and
// a platform sign, kept by the host with the project.
//   Store   copies the handle's bytes (a null handle stores no bytes) with
//           version and sign under the name, replacing a record of that name.
//   GetInfo fills version and sign (dataHdl is left as it is).
//   Get     fills version and sign and hands back a new handle with a copy of
//           the bytes in dataHdl; the caller frees it (BMKillHandle).
//   Delete  removes the record.
// A name without a record gives APIERR_NOMODULEDATA, a null record pointer
// APIERR_BADPARS.
#pragma once

#include "GSArray.hpp"
#include "GSMemory.hpp"
#include "UniString.hpp"

#include <optional>
#include <vector>

struct API_ModulData {
    Int32 dataVersion;
    unsigned short platformSign;
    GSHandle dataHdl;
};

GSErrCode ACAPI_ModulData_Store(const API_ModulData* info, const GS::UniString& modulName = GS::UniString());
GSErrCode ACAPI_ModulData_GetInfo(API_ModulData* info, const GS::UniString& modulName = GS::UniString());
GSErrCode ACAPI_ModulData_Get(API_ModulData* info, const GS::UniString& modulName = GS::UniString());
GSErrCode ACAPI_ModulData_Delete(const GS::UniString& modulName = GS::UniString());
// The names of all records, in the order they were first stored.
GSErrCode ACAPI_ModulData_GetList(GS::Array<GS::UniString>* modulNameList);

// Test interface.
namespace ModulDataStore {

struct Record {
    Int32 version = 0;
    unsigned short platformSign = 0;
    std::vector<char> bytes;
};

// Puts a record as it stands (e.g. a hand-built fixture or a corrupt one).
void Put(const GS::UniString& name, Int32 version, std::vector<char> bytes, unsigned short platformSign = 0x5757);
std::optional<Record> Find(const GS::UniString& name);
std::vector<GS::UniString> Names();
// Drops every record (a project without module data).
void Clear();
// The next Store (or Get) fails with the code and changes nothing.
void FailNextStore(GSErrCode error);
void FailNextGet(GSErrCode error);
// Stores made since the reset, successful or not.
int StoreCount();

}  // namespace ModulDataStore
