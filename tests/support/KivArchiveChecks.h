#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureBytes.h"
#include "MemoryKivArchive.h"

// Hand-built archive forms and refusal checks for the common library's records (CKivArchiveCore).
namespace kiv_archive {

using Bytes = std::vector<unsigned char>;

// The form of a CKivCoord2D from archive version 2: its class name, x and y.
inline FixtureBytes Coord2DForm(double x, double y)
{
    FixtureBytes b;
    b.Str("CKivCoord2D").F64(x).F64(y);
    return b;
}

// Reading each damaged input at the version fails and leaves the record as `before` was: read(record, archive)
// performs the read and returns its result.
template <class Record, class Read>
void ExpectRefused(int version, const std::vector<Bytes>& inputs, const Record& before, Read read)
{
    for (const Bytes& input : inputs) {
        SCOPED_TRACE("damaged input of " + std::to_string(input.size()) + " bytes");
        MemoryKivArchive archive(version, input);
        Record record = before;
        EXPECT_FALSE(read(record, archive));
        EXPECT_TRUE(record == before);
    }
}

} // namespace kiv_archive
