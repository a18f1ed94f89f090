#pragma once

#include "CKivFileIO.h"
#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "MemoryKivArchive.h"

// CheckStoredRecord for a record of the common library's archive (bool Serialize(CKivArchiveCore&)) at the
// version.
template <class Record>
void CheckKivRecord(int version, const FuzzBytes& bytes, const Record& start,
                    FailedRead failed = FailedRead::KeepsRecord)
{
    CheckStoredRecord(
        start, bytes,
        [version](Record& record, const FuzzBytes& input) {
            MemoryKivArchive in(version, input);
            return record.Serialize(in) && in.GetError() == 0;
        },
        [version](const Record& record) {
            MemoryKivArchive out(version);
            Record written = record;
            FUZZ_CHECK(written.Serialize(out) && out.GetError() == 0, "a record cannot be written");
            return out.Bytes();
        },
        failed);
}

// CheckStoredRecord for a file record of the common library: LoadData(CKivFileIO&[, int* remaining]) over a
// file holding the bytes (the whole file as the budget), SaveData(CKivFileIO&).
template <class Record>
void CheckKivFileRecord(const FuzzBytes& bytes, const Record& start, FailedRead failed = FailedRead::KeepsRecord)
{
    const std::filesystem::path path = FuzzScratchFolder() / "record.bin";
    CheckStoredRecord(
        start, bytes,
        [&path](Record& record, const FuzzBytes& input) {
            WriteFuzzFile(path, input);
            CKivFileIO file;
            FUZZ_CHECK(file.Open(path.string().c_str()), "the scratch file cannot be opened");
            if constexpr (requires(int* remaining) { record.LoadData(file, remaining); }) {
                int remaining = static_cast<int>(input.size());
                return record.LoadData(file, &remaining);
            } else {
                return record.LoadData(file);
            }
        },
        [&path](const Record& record) {
            {
                CKivFileIO file;
                FUZZ_CHECK(file.Create(path.string().c_str()), "the scratch file cannot be created");
                FUZZ_CHECK(record.SaveData(file), "a record cannot be written");
            }
            return ReadFuzzFile(path);
        },
        failed);
}
