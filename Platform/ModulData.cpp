// Module data of the project (ACAPI_ModulData_*) and its test interface.
#include "ModulData.hpp"

#include "APIErrors.hpp"
#include "PlatformState.hpp"

#include <algorithm>

namespace {

struct Store {
    std::vector<std::pair<GS::UniString, ModulDataStore::Record>> records;  // in order of first store
    GSErrCode failStore = NoError;
    GSErrCode failGet = NoError;
    int stores = 0;
};

// Built on first use, so access during static initialization finds a ready store.
Store& Data()
{
    static Store store;
    return store;
}

// Clears the records, both pending failures and the store count, whereas Clear removes only the
// records.
void Reset() { Data() = Store(); }

const PlatformResetRegistration registration(&Reset);

// The pointer leads into the vector: adding or erasing a record can make it invalid, so use it at
// once.
ModulDataStore::Record* Lookup(const GS::UniString& name)
{
    auto& records = Data().records;
    const auto found = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.first == name; });
    return found == records.end() ? nullptr : &found->second;
}

// Clears the code as it is read, so one injected failure hits one call.
GSErrCode TakeFailure(GSErrCode& failure)
{
    const GSErrCode error = failure;
    failure = NoError;
    return error;
}

}  // namespace

GSErrCode ACAPI_ModulData_Store(const API_ModulData* info, const GS::UniString& modulName)
{
    // Counted before any check, so failed calls are included in StoreCount.
    ++Data().stores;
    // Tested before the failure is taken: a call with null info leaves the injected failure
    // pending for the next one.
    if (info == nullptr) return APIERR_BADPARS;
    if (const GSErrCode error = TakeFailure(Data().failStore); error != NoError) return error;
    ModulDataStore::Record record;
    record.version = info->dataVersion;
    record.platformSign = info->platformSign;
    // A null handle is accepted and stores a record with version and platform sign but no bytes.
    if (info->dataHdl != nullptr) {
        const auto size = static_cast<std::size_t>(BMGetHandleSize(info->dataHdl));
        record.bytes.assign(*info->dataHdl, *info->dataHdl + size);
    }
    // Replacing in place keeps the record's position, so storing A, B and A again still lists A,
    // B.
    if (ModulDataStore::Record* existing = Lookup(modulName); existing != nullptr) {
        *existing = std::move(record);
    } else {
        Data().records.emplace_back(modulName, std::move(record));
    }
    return NoError;
}

GSErrCode ACAPI_ModulData_GetInfo(API_ModulData* info, const GS::UniString& modulName)
{
    if (info == nullptr) return APIERR_BADPARS;
    // Reads the header values only: the data handle is left alone and a failure set for Get stays
    // pending.
    const ModulDataStore::Record* record = Lookup(modulName);
    if (record == nullptr) return APIERR_NOMODULEDATA;
    info->dataVersion = record->version;
    info->platformSign = record->platformSign;
    return NoError;
}

GSErrCode ACAPI_ModulData_Get(API_ModulData* info, const GS::UniString& modulName)
{
    if (info == nullptr) return APIERR_BADPARS;
    // Taken before the lookup, so a call for an unknown name uses it up too.
    if (const GSErrCode error = TakeFailure(Data().failGet); error != NoError) return error;
    const ModulDataStore::Record* record = Lookup(modulName);
    if (record == nullptr) return APIERR_NOMODULEDATA;
    // A new block for each call, so the caller's changes do not reach the store.
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(record->bytes.size()), 0, 0);
    if (handle == nullptr) return APIERR_MEMFULL;
    std::copy(record->bytes.begin(), record->bytes.end(), *handle);
    // The info is written only once nothing more can fail; on any error it keeps its old values.
    info->dataVersion = record->version;
    info->platformSign = record->platformSign;
    info->dataHdl = handle;
    return NoError;
}

GSErrCode ACAPI_ModulData_Delete(const GS::UniString& modulName)
{
    auto& records = Data().records;
    const auto found =
        std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.first == modulName; });
    if (found == records.end()) return APIERR_NOMODULEDATA;
    records.erase(found);
    return NoError;
}

GSErrCode ACAPI_ModulData_GetList(GS::Array<GS::UniString>* modulNameList)
{
    if (modulNameList == nullptr) return APIERR_BADPARS;
    // Old entries are removed first, so a project without module data gives an empty list and
    // NoError.
    modulNameList->Clear();
    for (const auto& [name, record] : Data().records) modulNameList->Push(name);
    return NoError;
}

namespace ModulDataStore {

// Writes to the store directly, so it neither raises the store count nor uses up an injected
// failure.
void Put(const GS::UniString& name, Int32 version, std::vector<char> bytes, unsigned short platformSign)
{
    // The values follow the order of the record's fields, which differs from that of the
    // parameters.
    Record record{version, platformSign, std::move(bytes)};
    if (Record* existing = Lookup(name); existing != nullptr) {
        *existing = std::move(record);
    } else {
        Data().records.emplace_back(name, std::move(record));
    }
}

// Returns a copy, which stays valid when the store changes later.
std::optional<Record> Find(const GS::UniString& name)
{
    const Record* record = Lookup(name);
    return record != nullptr ? std::optional<Record>(*record) : std::nullopt;
}

std::vector<GS::UniString> Names()
{
    std::vector<GS::UniString> names;
    for (const auto& [name, record] : Data().records) names.push_back(name);
    return names;
}

void Clear() { Data().records.clear(); }

void FailNextStore(GSErrCode error) { Data().failStore = error; }

void FailNextGet(GSErrCode error) { Data().failGet = error; }

int StoreCount() { return Data().stores; }

}  // namespace ModulDataStore
