// The box the stand-in gives an object ('CABO'): it runs no library-part scripts, so an object's extent is the
// rectangle of its nominal size at its position, turned by its angle, at its level above its story.
#include <gtest/gtest.h>

#include <numbers>

#include "HostFixture.h"

namespace {

class HostObjectBoxTest : public HostFixture {};

TEST_F(HostObjectBoxTest, AnObjectsBoxIsItsTurnedNominalRectangleAtItsLevel)
{
    HostProject::SetStories(0, {0.0, 3.0});
    const Int32 part = AddPart(GS::UniString(u"Part"));
    API_Element element = {};
    element.header.typeID = API_ObjectID;
    element.header.layer = 1;
    element.header.floorInd = 1;
    element.object.libInd = part;
    element.object.pos = {2.0, 1.0};
    element.object.xRatio = 3.0;
    element.object.yRatio = 2.0;
    element.object.angle = std::numbers::pi / 2.0;
    element.object.level = 0.5;
    API_Elem_Head head = {};
    head.guid = HostElements::Add(element);
    API_Box3D box = {};
    ASSERT_EQ(ACAPI_Database(APIDb_CalcBoundsID, &head, &box), NoError);
    // Turned a quarter counter-clockwise about (2, 1): A runs up, B to the left.
    EXPECT_NEAR(box.xMin, 0.0, 1e-12);
    EXPECT_NEAR(box.xMax, 2.0, 1e-12);
    EXPECT_NEAR(box.yMin, 1.0, 1e-12);
    EXPECT_NEAR(box.yMax, 4.0, 1e-12);
    EXPECT_EQ(box.zMin, 3.5);
    EXPECT_EQ(box.zMax, 3.5);

    ASSERT_EQ(ACAPI_Element_Delete(GS::Array<API_Guid>{head.guid}), NoError);
    EXPECT_EQ(ACAPI_Database(APIDb_CalcBoundsID, &head, &box), APIERR_DELETED);
}

} // namespace
