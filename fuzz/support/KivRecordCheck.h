#pragma once

#include <cstddef>

#include "CKivFileIO.h"
#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "MemoryKivArchive.h"
#include "OldRecordForm.h"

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

// The budget of a file record read without one.
inline constexpr int kNoFileBudget = -1;

// The budget a file record's first read gets from the input: the whole of its bytes, less `heldBack` of them
// when that is between 1 and their number, so that the budget runs out before the file does.
inline int FileRecordBudget(int heldBack, std::size_t size)
{
    const int whole = static_cast<int>(size);
    return heldBack > 0 && heldBack <= whole ? whole - heldBack : whole;
}

// CheckStoredRecord for a file record of the common library read by load(record, file, int* remaining) and
// written by save(record, file). The first read gets `budget` bytes (kNoFileBudget: a reader without one), the
// reads of written records the whole file. A read that succeeded took off its budget exactly the bytes it read.
template <class Record, class Load, class Save>
void CheckKivFileForm(const FuzzBytes& bytes, int budget, const Record& start, Load load, Save save,
                      FailedRead failed = FailedRead::KeepsRecord)
{
    const std::filesystem::path path = FuzzScratchFolder() / "record.bin";
    bool first = true;
    CheckStoredRecord(
        start, bytes,
        [&](Record& record, const FuzzBytes& input) {
            const int given = first || budget == kNoFileBudget ? budget : static_cast<int>(input.size());
            first = false;
            WriteFuzzFile(path, input);
            CKivFileIO file;
            FUZZ_CHECK(file.Open(path.string().c_str()), "the scratch file cannot be opened");
            int remaining = given;
            if (!load(record, file, &remaining)) return false;
            FUZZ_CHECK(given == kNoFileBudget || (remaining >= 0 && given - remaining == file.GetFilePosition()),
                       "a record read other bytes than it took off its budget");
            return true;
        },
        [&](const Record& record) {
            {
                CKivFileIO file;
                FUZZ_CHECK(file.Create(path.string().c_str()), "the scratch file cannot be created");
                FUZZ_CHECK(save(record, file), "a record cannot be written");
            }
            return ReadFuzzFile(path);
        },
        failed);
}

// CheckKivFileForm for a record with LoadData(CKivFileIO&[, int* remaining]) and SaveData(CKivFileIO&), its first
// read with the budget (a reader without one reads the whole file).
template <class Record>
void CheckKivFileRecord(const FuzzBytes& bytes, int budget, const Record& start,
                        FailedRead failed = FailedRead::KeepsRecord)
{
    const auto save = [](const Record& record, CKivFileIO& file) { return record.SaveData(file); };
    if constexpr (requires(Record& record, CKivFileIO& file, int* remaining) { record.LoadData(file, remaining); }) {
        CheckKivFileForm(
            bytes, budget, start,
            [](Record& record, CKivFileIO& file, int* remaining) { return record.LoadData(file, remaining); }, save,
            failed);
    } else {
        CheckKivFileForm(
            bytes, kNoFileBudget, start, [](Record& record, CKivFileIO& file, int*) { return record.LoadData(file); },
            save, failed);
    }
}

// The same with the whole file as the budget.
template <class Record>
void CheckKivFileRecord(const FuzzBytes& bytes, const Record& start, FailedRead failed = FailedRead::KeepsRecord)
{
    CheckKivFileRecord(bytes, static_cast<int>(bytes.size()), start, failed);
}

// CheckStoredRecord for a reader of old flat records: fromOld(record, OldRecordInput&) reads them (true when it
// took them; a reader that cannot refuse returns true), toOld(record, OldRecordForm&) writes them back in the
// layout fromOld reads.
template <class Record, class FromOld, class ToOld>
void CheckOldRecords(const FuzzBytes& bytes, const Record& start, FromOld fromOld, ToOld toOld)
{
    CheckStoredRecord(
        start, bytes,
        [&fromOld](Record& record, const FuzzBytes& input) {
            OldRecordInput in(input);
            return fromOld(record, in);
        },
        [&toOld](const Record& record) {
            OldRecordForm form;
            toOld(record, form);
            return form.Bytes();
        });
}
