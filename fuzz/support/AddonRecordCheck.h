#pragma once

#include <algorithm>
#include <cstring>

#include "CFileArchive.h"
#include "CHandleArchive.h"
#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "GSMemory.hpp"
#include "UniString.hpp"

// CheckStoredRecord for the add-on's records in both of their forms.

// A handle holding the bytes, for CHandleArchive::StartReading.
inline GSHandle HandleOf(const FuzzBytes& bytes)
{
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(bytes.size()), 0, 0);
    FUZZ_CHECK(handle != nullptr, "no memory for a handle");
    if (!bytes.empty()) std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

// The bytes that transfer(archive) writes through a CHandleArchive of the version (the module data's and user
// data's transport); the write must succeed.
template <class Transfer>
FuzzBytes WriteThroughHandle(int version, Transfer transfer)
{
    CHandleArchive out;
    FUZZ_CHECK(out.StartWriting(version), "no memory for a handle");
    transfer(static_cast<CArchive&>(out));
    FUZZ_CHECK(!out.IsWriteFailed(), "a record cannot be written");
    const char* data = *out.GetHandle();
    return FuzzBytes(data, data + out.GetDataSize());
}

// Reads the bytes through transfer(archive) from a CHandleArchive of the version: true when no exception of the
// archive left the transfer.
template <class Transfer>
bool ReadThroughHandle(int version, const FuzzBytes& bytes, Transfer transfer)
{
    CHandleArchive in;
    in.StartReading(HandleOf(bytes), version);
    try {
        transfer(static_cast<CArchive&>(in));
        return true;
    } catch (unsigned int code) {
        FUZZ_CHECK(code == CArchive::NoDataException || code == CArchive::ReadPastEndException,
                   "an archive threw a code of its own");
        return false;
    }
}

// A record's module-data form: Serialize(CArchive&), read at the version. A record whose writer always writes
// its whole current layout, whatever the archive's version, names the first version that reads all of it as
// `wholeFrom`: what it wrote is read again at that version (or the input's, when higher).
template <class Record>
void CheckArchiveRecord(int version, const FuzzBytes& bytes, const Record& start, int wholeFrom = 0)
{
    const int written = std::max(version, wholeFrom);
    bool first = true;
    CheckStoredRecord(
        start, bytes,
        [version, written, &first](Record& record, const FuzzBytes& input) {
            const int at = first ? version : written;
            first = false;
            return ReadThroughHandle(at, input, [&record](CArchive& ar) { record.Serialize(ar); });
        },
        [written](const Record& record) {
            Record copy = record;
            return WriteThroughHandle(written, [&copy](CArchive& ar) { copy.Serialize(ar); });
        });
}

// A record's settings-file form: Read(CFileArchive&) and Write(CFileArchive&) after the file's int32 version.
template <class Record>
void CheckSettingsFileRecord(int version, const FuzzBytes& bytes, const Record& start)
{
    const std::filesystem::path file = FuzzScratchFolder() / "settings.dat";
    const GS::UniString path(file.string(), CC_UTF8);
    CheckStoredRecord(
        start, bytes,
        [&](Record& record, const FuzzBytes& input) {
            FuzzBytes stored(sizeof version);
            std::memcpy(stored.data(), &version, sizeof version);
            stored.insert(stored.end(), input.begin(), input.end());
            WriteFuzzFile(file, stored);
            CFileArchive in(path);
            FUZZ_CHECK(in.Open() == 0 && in.GetError() == 0, "a settings file with its version cannot be opened");
            record.Read(in);
            return in.GetError() == 0;
        },
        [&](const Record& record) {
            {
                CFileArchive out(path);
                FUZZ_CHECK(out.Save(version) == 0, "a settings file cannot be created");
                record.Write(out);
                FUZZ_CHECK(out.Close() == 0, "a record cannot be written to a settings file");
            }
            const FuzzBytes stored = ReadFuzzFile(file);
            FUZZ_CHECK(stored.size() >= sizeof version, "a settings file lacks its version");
            return FuzzBytes(stored.begin() + sizeof version, stored.end());
        });
}

// Both forms of a record that has both.
template <class Record>
void CheckBothForms(int version, const FuzzBytes& bytes, const Record& start)
{
    CheckArchiveRecord(version, bytes, start);
    CheckSettingsFileRecord(version, bytes, start);
}
