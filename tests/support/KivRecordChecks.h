#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKivFileIO.h"
#include "KivTempFolder.h"
#include "MemoryKivArchive.h"
#include "Truncations.h"

// Checks of a common-library record in its two stored forms: the archive form (Serialize through a
// CKivArchiveCore, at an archive version) and the file record (LoadData / SaveData through a CKivFileIO with a
// remaining-byte count). `bytes` are the record's hand-built bytes; `before` is the record the reading starts
// from (fields an older form lacks keep its values) and `expected` the record the reading gives.
namespace kiv_record {

using Bytes = std::vector<unsigned char>;

// Reading the bytes at the version over `before` gives `expected` and takes every byte.
template <class Record>
void ExpectArchiveRead(int version, const Bytes& bytes, const Record& before, const Record& expected)
{
    SCOPED_TRACE("archive version " + std::to_string(version));
    MemoryKivArchive reader(version, bytes);
    Record read = before;
    EXPECT_TRUE(read.Serialize(reader));
    EXPECT_EQ(reader.GetError(), 0);
    EXPECT_TRUE(read == expected);
    EXPECT_EQ(reader.GetReadRemaining(), 0);
}

// The record written at the version gives the bytes.
template <class Record>
Bytes ArchiveBytes(int version, Record record)
{
    MemoryKivArchive writer(version);
    EXPECT_TRUE(record.Serialize(writer));
    return writer.Bytes();
}

// Both directions: the bytes read as `expected` over `before`, and `expected` written gives the bytes.
template <class Record>
void ExpectArchiveForm(int version, const Bytes& bytes, const Record& before, const Record& expected)
{
    ExpectArchiveRead(version, bytes, before, expected);
    EXPECT_EQ(ArchiveBytes(version, expected), bytes) << "archive version " << version;
}

// Every truncation of the bytes and each damaged input is refused at the version and leaves `record` as it
// was. `record` must differ from what the whole bytes give, so that a reader that changed it before failing is
// seen.
template <class Record>
void ExpectArchiveRefused(int version, const Bytes& bytes, const Record& record, std::vector<Bytes> damaged = {})
{
    {
        MemoryKivArchive whole(version, bytes);
        Record read = record;
        read.Serialize(whole);
        EXPECT_FALSE(read == record) << "the damaged reads start from the record the bytes hold";
    }
    const std::vector<Bytes> truncations = Truncations(bytes);
    damaged.insert(damaged.end(), truncations.begin(), truncations.end());
    for (const Bytes& input : damaged) {
        SCOPED_TRACE("damaged input of " + std::to_string(input.size()) + " bytes");
        MemoryKivArchive reader(version, input);
        Record read = record;
        EXPECT_FALSE(read.Serialize(reader));
        EXPECT_NE(reader.GetError(), 0);
        EXPECT_TRUE(read == record);
    }
}

// File records. `load(record, file, remaining)` runs the record's LoadData.
template <class Record>
bool DefaultLoad(Record& record, CKivFileIO& file, int* remaining)
{
    return record.LoadData(file, remaining);
}

// Loading the bytes over `before` with a budget of exactly their size gives `expected` and leaves a budget of 0.
template <class Record, class Load>
void ExpectFileRead(const KivTempFolder& folder, const Bytes& bytes, const Record& before, const Record& expected,
                    Load load)
{
    CKivFileIO file;
    ASSERT_TRUE(folder.OpenWith(file, bytes));
    Record read = before;
    int remaining = static_cast<int>(bytes.size());
    EXPECT_TRUE(load(read, file, &remaining));
    EXPECT_EQ(remaining, 0);
    EXPECT_TRUE(read == expected);
}

template <class Record>
void ExpectFileRead(const KivTempFolder& folder, const Bytes& bytes, const Record& before, const Record& expected)
{
    ExpectFileRead(folder, bytes, before, expected, DefaultLoad<Record>);
}

// Both directions of the current file record.
template <class Record, class Load>
void ExpectFileForm(const KivTempFolder& folder, const Bytes& bytes, const Record& before, const Record& expected,
                    Load load)
{
    EXPECT_EQ(folder.SavedBytes(expected), bytes);
    ExpectFileRead(folder, bytes, before, expected, load);
}

template <class Record>
void ExpectFileForm(const KivTempFolder& folder, const Bytes& bytes, const Record& before, const Record& expected)
{
    ExpectFileForm(folder, bytes, before, expected, DefaultLoad<Record>);
}

// Every truncation of the bytes (with the budget of the whole record, so that the file ends first) and the
// whole bytes with every budget that is too small, and each damaged input, are refused and leave `record` as it
// was.
template <class Record, class Load>
void ExpectFileRefused(const KivTempFolder& folder, const Bytes& bytes, const Record& record, Load load,
                       const std::vector<Bytes>& damaged = {})
{
    const auto refused = [&](const Bytes& input, int budget) {
        SCOPED_TRACE("input of " + std::to_string(input.size()) + " bytes, budget " + std::to_string(budget));
        CKivFileIO file;
        ASSERT_TRUE(folder.OpenWith(file, input));
        Record read = record;
        int remaining = budget;
        EXPECT_FALSE(load(read, file, &remaining));
        EXPECT_TRUE(read == record);
    };
    const int whole = static_cast<int>(bytes.size());
    for (const Bytes& prefix : Truncations(bytes)) {
        refused(prefix, whole);
    }
    for (int budget = 0; budget < whole; ++budget) {
        refused(bytes, budget);
    }
    for (const Bytes& input : damaged) {
        refused(input, static_cast<int>(input.size()));
    }
}

template <class Record>
void ExpectFileRefused(const KivTempFolder& folder, const Bytes& bytes, const Record& record,
                       const std::vector<Bytes>& damaged = {})
{
    ExpectFileRefused(folder, bytes, record, DefaultLoad<Record>, damaged);
}

} // namespace kiv_record
