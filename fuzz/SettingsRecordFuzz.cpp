// The user's settings and the floor records of the project: the settings in their settings-file and
// module-data forms, a floor with its code sets and hotlink records, and the automatic-area records.
// Input: an int32 version (the archive's; for the settings file, the file's when it is one the file reads),
// then the bytes.
#include <cstring>

#include "AddonRecordCheck.h"
#include "CAutoAreaParam.h"
#include "CEnvParam.h"
#include "CFloorParam.h"
#include "CSumetraParam.h"
#include "FuzzHost.h"

namespace {

// The settings' module-data form, with the flag that has no effect.
struct SettingsInProject {
    CEnvParam settings;
    void Serialize(CArchive& ar) { settings.Serialize(ar, false); }
};

// A floor read and written with the project it belongs to.
struct Floor {
    CFloorParam floor;
    void Serialize(CArchive& ar)
    {
        static CSumetraParam project;
        floor.Serialize(ar, &project);
    }
};

// The settings file of the version: its int32 version, then the bytes.
void CheckSettingsFile(int version, const FuzzBytes& bytes)
{
    // A file of another version is refused before anything is read, and the user is told.
    if (version < CEnvParam::OldestFileVersion || version > CEnvParam::FileVersion) return;
    const std::filesystem::path file = FuzzScratchFolder() / "settings.dat";
    const GS::UniString path(file.string(), CC_UTF8);
    // Settings are always written at the current file version, and what was written is read again at it.
    bool first = true;
    CheckStoredRecord(
        CEnvParam(), bytes,
        [&](CEnvParam& settings, const FuzzBytes& input) {
            const int at = first ? version : CEnvParam::FileVersion;
            first = false;
            FuzzBytes stored(sizeof at);
            std::memcpy(stored.data(), &at, sizeof at);
            stored.insert(stored.end(), input.begin(), input.end());
            WriteFuzzFile(file, stored);
            CFileArchive in(path);
            FUZZ_CHECK(in.Open() == 0, "a settings file with its version cannot be opened");
            return settings.Serialize(in);
        },
        [&](const CEnvParam& settings) {
            {
                CFileArchive out(path);
                FUZZ_CHECK(out.Save(CEnvParam::FileVersion) == 0, "a settings file cannot be created");
                CEnvParam written = settings;
                FUZZ_CHECK(written.Serialize(out), "settings cannot be written");
                FUZZ_CHECK(out.Close() == 0, "settings cannot be written");
            }
            const FuzzBytes stored = ReadFuzzFile(file);
            FUZZ_CHECK(stored.size() >= sizeof(int), "a settings file lacks its version");
            return FuzzBytes(stored.begin() + sizeof(int), stored.end());
        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpFuzzHost();
    int version = 0;
    FuzzBytes bytes;
    if (!SplitVersion(data, size, version, bytes)) return 0;

    CheckSettingsFile(version, bytes);
    CheckArchiveRecord(version, bytes, SettingsInProject());
    CheckArchiveRecord(version, bytes, Floor());
    CTreeCodeArray codes;
    codes.Add(3);
    codes.Add(-4);
    CheckArchiveRecord(version, bytes, codes);
    CheckArchiveRecord(version, bytes, CAutoCutType());
    CheckArchiveRecord(version, bytes, CAutoAreaParamCodeList());
    CheckArchiveRecord(version, bytes, CAutoAreaParam());
    CheckArchiveRecord(version, bytes, CHotLinkParamArray());
    return 0;
}
