#include <gtest/gtest.h>

#include "CXYtemp2.h"

namespace {

TEST(CXYtemp2, LengthensAndTrims)
{
    CXYtemp2 line(CKivCoord2D(0, 0), CKivCoord2D(3, 4));
    line.point_of_line1();
    EXPECT_EQ(line.begin, CKivCoord2D(-3, -4));
    EXPECT_EQ(line.end, CKivCoord2D(6, 8));
    EXPECT_EQ(CXYtemp2().begin, CKivCoord2D(0, 0));

    // The lengthened end lies ahead of a along a->b: b moves there, at height 0.
    CKivCoord3D a(0, 0, 7), b(10, 0, 7);
    CXYtemp2 trim;
    trim.SetEndPos(a, b, CKivCoord2D(2, 0));
    EXPECT_EQ(trim.begin, CKivCoord2D(-5, 0));
    EXPECT_EQ(trim.end, CKivCoord2D(7, 0));
    EXPECT_EQ(b, CKivCoord3D(7, 0, 0));
    EXPECT_EQ(a, CKivCoord3D(0, 0, 7));
    // Behind a: b stays.
    b = CKivCoord3D(10, 0, 7);
    trim.SetEndPos(a, b, CKivCoord2D(-8, 0));
    EXPECT_EQ(b, CKivCoord3D(10, 0, 7));

    // The lengthened begin lies before b along a->b: a moves there.
    a = CKivCoord3D(0, 0, 7);
    b = CKivCoord3D(10, 0, 7);
    trim.SetBegPos(a, b, CKivCoord2D(8, 0));
    EXPECT_EQ(trim.begin, CKivCoord2D(3, 0));
    EXPECT_EQ(a, CKivCoord3D(3, 0, 0));
    a = CKivCoord3D(0, 0, 7);
    trim.SetBegPos(a, b, CKivCoord2D(20, 0));  // begin at 15 lies beyond b
    EXPECT_EQ(a, CKivCoord3D(0, 0, 7));
}

}  // namespace
