/*
 * Checks that a default item has its three flags on, and that a changed item matches a three-byte
 * record through the shared record helpers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CTreeShowItem.h"
#include "FixtureBytes.h"
#include "PlatformFixture.h"
#include "StoredRecordChecks.h"

namespace {

using stored_record::Bytes;
using stored_record::ExpectBothForms;
using stored_record::ExpectRefused;

class CTreeShowItemTest : public PlatformFixture {};

TEST_F(CTreeShowItemTest, TreeDisplayIsThreeBools)
{
    const CTreeShowItem defaults;
    EXPECT_TRUE(defaults.showFloorArea && defaults.showTotalArea && defaults.showItemNo);
    CTreeShowItem item;
    item.showFloorArea = false;
    item.showItemNo = false;
    // One byte per flag, in the order showFloorArea, showTotalArea, showItemNo; only the total
    // stays on, hence 0, 1, 0.
    const Bytes bytes = {0, 1, 0};
    ExpectBothForms(Root(), 1047, 24, bytes, CTreeShowItem(), item);
    ExpectBothForms(Root(), 1019, 11, bytes, CTreeShowItem(), item);
    CTreeShowItem other;
    other.showTotalArea = false;
    ExpectRefused(Root(), 1047, 24, bytes, other);
}

} // namespace
