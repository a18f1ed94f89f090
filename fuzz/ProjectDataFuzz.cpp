// The project record "SUMETRA" as the main palette loads it, with the figures refreshed from objects on the
// plan; the area-list columns inside it; the old hotlink module data. A record that cannot be read leaves the
// project data empty, the stored record as it was and the plan's objects untouched, and the next save keeps
// it; a record that was read, saved, loaded and saved again gives the same bytes. Input: an int32 version (the
// record's), then the bytes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AddonRecordCheck.h"
#include "CAreaCircle.h"
#include "CAreaListItemArray.h"
#include "CSumetraParam.h"
#include "FuzzHost.h"
#include "HostModel.hpp"
#include "HostLibraryFiles.hpp"
#include "ModulData.hpp"
#include "ProcessWindow.hpp"

namespace {

const GS::UniString& ModuleName()
{
    static const GS::UniString name(u"SUMETRA");
    return name;
}

// A fresh host with the library, two stories and three figure objects: codes 1 and 2 on story 0 and a copy of
// code 2 on story 1, whose code a load renews and writes back. Returns the objects.
std::vector<API_Guid> SetUpPlan()
{
    ResetFuzzHost();
    ProcessWindow::RegisterRequests();
    LoadFuzzAddOnLibrary();
    HostProject::SetStories(0, {0.0, 3.0});
    CSumetraParam param;
    param.m_env.m_layer = 1;
    std::vector<API_Guid> objects;
    for (const auto& [story, code] : std::vector<std::pair<short, int>>{{0, 1}, {0, 2}, {1, 2}}) {
        CAreaCircle circle(&param, code, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, code);
        FUZZ_CHECK(circle.CreateObject(&param, story, 1, CKivCoord2D(code, story), 0.5) == NoError,
                   "a figure object cannot be placed");
        objects.push_back(circle.m_object.head.guid);
    }
    return objects;
}

std::vector<std::vector<char>> UserData(const std::vector<API_Guid>& objects)
{
    std::vector<std::vector<char>> data;
    for (const API_Guid& guid : objects) data.push_back(HostElements::UserDataBytes(guid));
    return data;
}

FuzzBytes StoredBytes()
{
    const auto record = ModulDataStore::Find(ModuleName());
    FUZZ_CHECK(record.has_value(), "the record is gone");
    return FuzzBytes(record->bytes.begin(), record->bytes.end());
}

// Loads the stored record as the main palette does and saves it; the bytes stored.
FuzzBytes SaveOfLoad()
{
    CSumetraParam param;
    param.m_env.m_layer = param.m_env.m_outputLayer = 1;
    const int result = param.LoadData2(false);
    FUZZ_CHECK(result == 0 || result == 1, "a saved record cannot be loaded");
    FUZZ_CHECK(param.SaveData() == NoError, "project data that was read cannot be saved");
    return StoredBytes();
}

// The record refused: nothing of it is in memory, the record and the objects are as they were, and a save
// stores nothing.
void CheckRefused(CSumetraParam& param, int version, const FuzzBytes& bytes, const std::vector<API_Guid>& objects,
                  const std::vector<std::vector<char>>& userData)
{
    FUZZ_CHECK(param.m_floors.empty() && param.m_area2.empty() && param.m_area4.empty() &&
                   param.m_mainTree.m_children.empty() && param.m_area1Counter == 0,
               "a refused record left project data");
    FUZZ_CHECK(UserData(objects) == userData, "a refused record changed the plan's objects");
    const int stores = ModulDataStore::StoreCount();
    FUZZ_CHECK(param.SaveData() == APIERR_CANCEL && ModulDataStore::StoreCount() == stores,
               "a refused record was written over");
    FUZZ_CHECK(ModulDataStore::Find(ModuleName())->version == version && StoredBytes() == bytes,
               "a refused record was changed");
}

void CheckProjectLoad(int version, const FuzzBytes& bytes)
{
    const std::vector<API_Guid> objects = SetUpPlan();
    const std::vector<std::vector<char>> userData = UserData(objects);
    ModulDataStore::Put(ModuleName(), version, std::vector<char>(bytes.begin(), bytes.end()));
    // As the main palette opens: both layers of the settings in use are the add-on's layer.
    CSumetraParam param;
    param.m_env.m_layer = param.m_env.m_outputLayer = 1;
    const int result = param.LoadData2(false);
    if (result == CSumetraParam::LoadNewerRecord) {
        FUZZ_CHECK(version > CSumetraParam::ArchiveVersion, "a readable version was refused as newer");
        return;
    }
    if (result == CSumetraParam::LoadNotRead) {
        CheckRefused(param, version, bytes, objects, userData);
        return;
    }
    FUZZ_CHECK(param.SaveData() == NoError, "project data that was read cannot be saved");
    // The first save holds what the load made of the record; reading a saved record may still complete it once
    // (a settings layer that no record named becomes the add-on's layer). From then on load and save agree.
    const FuzzBytes once = SaveOfLoad();
    FUZZ_CHECK(SaveOfLoad() == once, "a record loaded, saved, loaded and saved again gives other bytes");
}

// The old hotlink records: any version, any bytes; a list that cannot be read whole stays as it was.
void CheckHotLinkModule(int version, const FuzzBytes& bytes)
{
    SetUpFuzzHost();
    ModulDataStore::Put(GS::UniString(u"SUMETRA_HOTLINK"), version, std::vector<char>(bytes.begin(), bytes.end()));
    CHotLinkParamArray records;
    records.emplace_back().m_mark = CItemType1Table::MARK_SQUARE;
    records.LoadData();
    FUZZ_CHECK(version != 2001 ? records.empty() : !records.empty(), "the old hotlink records were mixed up");
}

CAreaListItemArray DefaultColumns()
{
    CAreaListItemArray columns;
    columns.Initialize();
    return columns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int version = 0;
    FuzzBytes bytes;
    if (!SplitVersion(data, size, version, bytes)) return 0;
    CheckProjectLoad(version, bytes);
    CheckArchiveRecord(version, bytes, DefaultColumns());
    CheckHotLinkModule(version, bytes);
    return 0;
}
