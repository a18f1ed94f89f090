// The module-data archive: a program of typed reads from a stored record, with every value written back and
// read again. Input: an int32 record version, one byte n, n bytes naming the values to read, then the record's
// bytes.
#include "CGSArchive2.h"
#include "FuzzHost.h"
#include "ModulData.hpp"
#include "ValueProgram.h"

namespace {

const char* const kName = "FUZZ";

void Store(int version, const FuzzBytes& bytes)
{
    ModulDataStore::Put(GS::UniString(kName, CC_Default), version, std::vector<char>(bytes.begin(), bytes.end()));
}

FuzzBytes Stored()
{
    const auto record = ModulDataStore::Find(GS::UniString(kName, CC_Default));
    FUZZ_CHECK(record.has_value(), "a written record was not stored");
    return FuzzBytes(record->bytes.begin(), record->bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpFuzzHost();
    int version = 0;
    FuzzBytes input;
    if (!SplitVersion(data, size, version, input)) return 0;
    std::vector<unsigned char> program;
    FuzzBytes stored;
    SplitFuzzProgram(input, program, stored);
    CheckFuzzValues(
        program, FuzzValueKinds::ModuleData, stored,
        [version](std::vector<FuzzValue>& values, const FuzzBytes& bytes) {
            Store(version, bytes);
            CGSArchive2 in(kName);
            FUZZ_CHECK(in.Open() && in.GetVersion() == version, "a stored record cannot be opened");
            return ReadFuzzValues(in, values);
        },
        [version](std::vector<FuzzValue> values) {
            {
                CGSArchive2 out(kName);
                out.Save(version);
                for (FuzzValue& value : values) TransferFuzzValue(out, value);
                FUZZ_CHECK(!out.HasFailed(), "values read whole cannot be written");
            }
            return Stored();
        });
    return 0;
}
