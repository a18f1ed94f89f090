#pragma once

#include <gtest/gtest.h>

#include "CDivLine.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "MemoryKivArchive.h"

// The boundary lines of a kind of zone are a dividing-line list under their own class name: written through
// the list's table-driven adapter, then read back.
template <class Lines>
void ExpectNamedLineListForm(const char* name)
{
    Lines lines;
    lines.emplace_back();
    lines[0].points = {CKivCoord2D(1, 2)};
    MemoryKivArchive out(10);
    ASSERT_TRUE(Lines::Serialize(out, 0, &lines, nullptr));
    EXPECT_EQ(out.Bytes(), FixtureBytes()
                               .Str(name)
                               .Str("CDivLineArray")
                               .I32(1)
                               .Str("CDivLine")
                               .I32(1)
                               .Append(Coord2DForm(1, 2))
                               .Bytes());
    MemoryKivArchive in = out.Reader();
    Lines read;
    ASSERT_TRUE(read.Serialize2(in));
    EXPECT_TRUE(read == lines);
    EXPECT_FALSE(Lines::Serialize(out, 0, nullptr, nullptr));
}
