#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Shared pieces of the fuzz targets.

using FuzzBytes = std::vector<unsigned char>;

// Stops the run when the condition does not hold; libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition, message)                                                                  \
    do {                                                                                                \
        if (!(condition)) {                                                                             \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", message, __FILE__, __LINE__);      \
            std::abort();                                                                               \
        }                                                                                               \
    } while (0)

// The input of a versioned reader: an int32 version, then the record's bytes (the layout of the seeds that
// NoteFuzzSeed keeps). False when the input is shorter than the version.
inline bool SplitVersion(const std::uint8_t* data, std::size_t size, int& version, FuzzBytes& bytes)
{
    if (size < sizeof version) return false;
    std::memcpy(&version, data, sizeof version);
    bytes.assign(data + sizeof version, data + size);
    return true;
}

// What a failed read may do to its record: nothing, as for every record and list; single points of the common
// library keep the values read before the failure, as their stored form has always done.
enum class FailedRead { KeepsRecord, MayChangeRecord };

// The two promises of every reader of stored data, checked on one input:
//  - a read that fails leaves the record as it was (its written form is unchanged);
//  - a record read whole, written and read again gives the same bytes.
// `read(record, bytes)` reads into the record and says whether it succeeded; `write(record)` gives the
// record's stored bytes (and checks that writing succeeded). `start` is the record the read begins from.
template <class Record, class Read, class Write>
void CheckStoredRecord(const Record& start, const FuzzBytes& bytes, Read read, Write write,
                       FailedRead failed = FailedRead::KeepsRecord)
{
    const FuzzBytes startForm = write(start);
    Record record = start;
    if (!read(record, bytes)) {
        if (failed == FailedRead::KeepsRecord) {
            FUZZ_CHECK(write(record) == startForm, "a failed read changed the record");
        }
        return;
    }
    const FuzzBytes once = write(record);
    Record again = start;
    FUZZ_CHECK(read(again, once), "a record written after a whole read cannot be read back");
    FUZZ_CHECK(write(again) == once, "a record read whole, written and read again gives other bytes");
}
