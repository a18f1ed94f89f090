#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CFileArchive.h"
#include "FileBytes.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"
#include "Truncations.h"

// Checks of a settings record stored in both of the add-on's forms: the module data (Serialize through a
// CArchive, at an archive version) and the settings file (Read and Write through a CFileArchive, at a file
// version). `bytes` are the record's hand-built bytes at that version; in the file they follow the int32
// version. `before` is the record that the reading starts from (fields an older form lacks keep its values) and
// `expected` the record that reading gives.
namespace stored_record {

using Bytes = std::vector<unsigned char>;

// Reading the bytes over `before` gives `expected` and takes every byte; `expected` written at the same version
// gives the bytes back.
template <class Record>
void ExpectModuleData(int version, const Bytes& bytes, const Record& before, const Record& expected)
{
    SCOPED_TRACE("module data version " + std::to_string(version));
    MemoryArchive reader(version, bytes);
    Record read = before;
    read.Serialize(reader);
    EXPECT_TRUE(read == expected);
    EXPECT_EQ(reader.GetReadRemaining(), 0);

    MemoryArchive writer(version);
    Record written = expected;
    written.Serialize(writer);
    EXPECT_EQ(writer.Bytes(), bytes);
}

template <class Record>
void ExpectSettingsFile(const std::filesystem::path& folder, int version, const Bytes& bytes, const Record& before,
                        const Record& expected)
{
    SCOPED_TRACE("settings file version " + std::to_string(version));
    const std::filesystem::path file = folder / "record.dat";
    WriteFileBytes(file, FixtureBytes().I32(version).Append(bytes).Bytes());
    {
        CFileArchive reader(PathText(file));
        ASSERT_EQ(reader.Open(), 0);
        Record read = before;
        read.Read(reader);
        EXPECT_EQ(reader.GetError(), 0);
        EXPECT_TRUE(read == expected);
        int more = 0;
        reader >> more;
        EXPECT_EQ(reader.GetError(), 3) << "bytes left over";
    }
    std::filesystem::remove(file);
    CFileArchive writer(PathText(file));
    ASSERT_EQ(writer.Save(version), 0);
    expected.Write(writer);
    EXPECT_EQ(writer.Close(), 0);
    EXPECT_EQ(ReadFileBytes(file), FixtureBytes().I32(version).Append(bytes).Bytes());
}

// Both forms at matching versions carrying the same bytes.
template <class Record>
void ExpectBothForms(const std::filesystem::path& folder, int archiveVersion, int fileVersion, const Bytes& bytes,
                     const Record& before, const Record& expected)
{
    ExpectModuleData(archiveVersion, bytes, before, expected);
    ExpectSettingsFile(folder, fileVersion, bytes, before, expected);
}

// Every truncation of the bytes, and each of the extra damaged inputs, is refused in both forms and leaves
// `record` as it was. `record` must differ from the record that the whole bytes give, so that a reader that
// changed it before it failed would be seen.
template <class Record>
void ExpectRefused(const std::filesystem::path& folder, int archiveVersion, int fileVersion, const Bytes& bytes,
                   const Record& record, std::vector<Bytes> damaged = {})
{
    {
        MemoryArchive whole(archiveVersion, bytes);
        Record read = record;
        read.Serialize(whole);
        EXPECT_FALSE(read == record) << "the damaged reads start from the record the bytes hold";
    }
    const std::vector<Bytes> truncations = Truncations(bytes);
    damaged.insert(damaged.end(), truncations.begin(), truncations.end());
    const std::filesystem::path file = folder / "damaged.dat";
    for (const Bytes& input : damaged) {
        SCOPED_TRACE("damaged input of " + std::to_string(input.size()) + " bytes");
        MemoryArchive reader(archiveVersion, input);
        Record read = record;
        EXPECT_THROW(read.Serialize(reader), unsigned int);
        EXPECT_TRUE(read == record);

        WriteFileBytes(file, FixtureBytes().I32(fileVersion).Append(input).Bytes());
        CFileArchive fileReader(PathText(file));
        ASSERT_EQ(fileReader.Open(), 0);
        Record fromFile = record;
        fromFile.Read(fileReader);
        EXPECT_EQ(fileReader.GetError(), 3);
        EXPECT_TRUE(fromFile == record);
    }
}

} // namespace stored_record
