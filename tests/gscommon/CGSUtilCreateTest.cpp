// Element creators of the host layer against the stand-in host.
#include "CGSUtil.h"
#include "HostFixture.h"

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;

class CGSUtilCreateTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // The three heights are unevenly spaced, so that a level taken from the wrong story cannot
        // match by chance. Story 1, at 3.0, is the current one and the base for the expected
        // levels below.
        HostProject::SetStories(0, {0.0, 3.0, 6.5});
        HostProject::SetCurrentStory(1);
        // The baseline for TearDown: a creator has to free its host memory on failing paths too,
        // since the tests with injected errors are held to the same count.
        blocks = PlatformLiveMemoryBlocks();
    }
    void TearDown() override
    {
        EXPECT_EQ(PlatformLiveMemoryBlocks(), blocks) << "host memory left behind";
        HostFixture::TearDown();
    }

    static CMyUserData Tag()
    {
        CMyUserData tag;
        tag.SetType(CMyUserDataCore::TYPE_SUMETRA);
        tag.SetVersion(1);
        return tag;
    }

    std::size_t blocks = 0;
};

TEST_F(CGSUtilCreateTest, LineOfTwoEqualPointsCreatesNothing)
{
    GS::Array<API_Guid> guids;
    // Success with no element: a caller must look at the size of guids before using an entry.
    EXPECT_EQ(CGSUtil::CreateLine(1, 2, 1, 2, 0, 0, 0, CGSUtil::DefaultFloor, &guids, nullptr, nullptr, nullptr, false),
              NoError);
    EXPECT_TRUE(guids.IsEmpty());
    EXPECT_TRUE(HostElements::List().empty());
}

TEST_F(CGSUtilCreateTest, LineOverridesOnlyWhatIsAsked)
{
    // The defaults are all set to distinct nonzero values, so the checks can tell a kept setting
    // from one that was cleared or overwritten.
    API_Element defaults = {};
    defaults.header.typeID = API_LineID;
    defaults.header.layer = 1;
    defaults.line.linePen = API_ExtendedPenType{4, 9};
    defaults.line.ltypeInd = 2;
    defaults.line.arrowData = API_ArrowData{true, false, 5, APIArr_FullArrow, 3.0};
    HostElements::SetDefaults(defaults);
    const short layer = HostAttributes::AddLayer(u"L");

    CMyUserData tag = Tag();
    GS::Array<API_Guid> guids;
    API_Element copy = {};
    ASSERT_EQ(CGSUtil::CreateLine(0, 0, 3, 4, 7, 0, layer, 0, &guids, nullptr, &copy, &tag, true), NoError);
    ASSERT_EQ(guids.GetSize(), 1u);
    const API_Element line = *HostElements::Record(guids[0]);
    EXPECT_EQ(line.line.linePen.penIndex, 7);
    EXPECT_EQ(line.line.linePen.colorOverridePenIndex, 0);  // the rest of the pen record is cleared
    // The line type was passed as 0, which means keep, so the default's 2 is still there.
    EXPECT_EQ(line.line.ltypeInd, 2);
    EXPECT_EQ(line.header.layer, layer);
    EXPECT_EQ(line.header.floorInd, 0);  // 0 is a story, not "keep"
    // Without an arrow record the type alone is set to none; the other arrow fields stay as in the
    // defaults, as begArrow shows.
    EXPECT_EQ(line.line.arrowData.arrowType, APIArr_None);
    EXPECT_TRUE(line.line.arrowData.begArrow);
    EXPECT_EQ(line.line.endC.y, 4.0);
    // The optional element copy is filled after creation, so it already carries the new guid.
    EXPECT_EQ(copy.header.guid, guids[0]);
    EXPECT_EQ(HostElements::UserDataVersion(guids[0]), 1);
    EXPECT_TRUE(HostElements::IsObserved(guids[0]));

    API_ArrowData arrow{false, true, 2, APIArr_ClosedArrow, 1.5};
    ASSERT_EQ(CGSUtil::CreateLine(0, 0, 1, 1, 0, 0, 0, CGSUtil::DefaultFloor, &guids, &arrow, nullptr, nullptr, false),
              NoError);
    // Creators append to guids and do not clear it, so the second line is entry 1.
    const API_Element second = *HostElements::Record(guids[1]);
    EXPECT_EQ(second.header.floorInd, 1);  // the default's story
    // Pen 0 leaves the default's pen record untouched, including the override 9 that the first
    // line lost by asking for pen 7.
    EXPECT_EQ(second.line.linePen.colorOverridePenIndex, 9);
    EXPECT_EQ(second.line.arrowData.arrowType, APIArr_ClosedArrow);
    EXPECT_EQ(second.line.arrowData.arrowSize, 1.5);
    EXPECT_FALSE(HostElements::HasUserData(guids[1]));
}

TEST_F(CGSUtilCreateTest, AFailingTagLeavesTheElementAndReturnsTheError)
{
    CMyUserData tag = Tag();
    GS::Array<API_Guid> guids;
    HostFaults::FailNext(HostOp::UserDataSet, APIERR_MEMFULL);
    // The order is create, append the guid, write the tag, attach the observer. The tag fails
    // here, so the element and its guid remain, the observer is never reached, and the caller is
    // left to remove the element if it is not wanted.
    EXPECT_EQ(CGSUtil::CreateCircle(0, 0, 1, 0, 0, 0, CGSUtil::DefaultFloor, &guids, nullptr, &tag, true),
              APIERR_MEMFULL);
    ASSERT_EQ(guids.GetSize(), 1u);
    EXPECT_TRUE(HostElements::Exists(guids[0]));
    EXPECT_FALSE(HostElements::IsObserved(guids[0]));

    HostFaults::FailNext(HostOp::ElementGetDefaults, APIERR_BADELEMENTTYPE);
    EXPECT_EQ(CGSUtil::CreateArc(0, 0, 1, 0, 1, 0, 0, 0, 0, &guids, nullptr, nullptr, false), APIERR_BADELEMENTTYPE);
    HostFaults::FailNext(HostOp::ElementCreate, APIERR_REFUSEDCMD);
    std::vector<API_Coord> points = {{0, 0}, {1, 0}, {1, 1}};
    EXPECT_EQ(CGSUtil::CreateHatch(points, 0, 0, 0, 0, 0, 0, CGSUtil::DefaultFloor, &guids, nullptr, nullptr, false),
              APIERR_REFUSEDCMD);
    // Still the one entry from the circle: a failure while fetching defaults or creating the
    // element adds no guid.
    EXPECT_EQ(guids.GetSize(), 1u);
}

TEST_F(CGSUtilCreateTest, ArcsAndCirclesAreCircular)
{
    GS::Array<API_Guid> guids;
    ASSERT_EQ(CGSUtil::CreateArc(1, 2, 3, 0.5, 1.5, 0, 0, 0, CGSUtil::DefaultFloor, &guids, nullptr, nullptr, false),
              NoError);
    ASSERT_EQ(CGSUtil::CreateCircle(1, 2, 3, 0, 0, 0, CGSUtil::DefaultFloor, &guids, nullptr, nullptr, false), NoError);
    const API_Element arc = *HostElements::Record(guids[0]);
    EXPECT_EQ(arc.header.typeID, API_ArcID);
    EXPECT_EQ(arc.arc.begAng, 0.5);
    EXPECT_EQ(arc.arc.endAng, 1.5);
    // Arcs share their record with elliptical ones, so ratio 1 and angle 0 are what make this one
    // circular, whatever the defaults hold.
    EXPECT_EQ(arc.arc.ratio, 1.0);
    EXPECT_EQ(arc.arc.angle, 0.0);
    const API_Element circle = *HostElements::Record(guids[1]);
    EXPECT_EQ(circle.header.typeID, API_CircleID);
    EXPECT_EQ(circle.circle.r, 3.0);
}

TEST_F(CGSUtilCreateTest, PolylinesStayOpenAndHatchesAreClosed)
{
    std::vector<API_Coord> points = {{0, 0}, {2, 0}, {2, 1}};
    GS::Array<API_Guid> guids;
    ASSERT_EQ(CGSUtil::CreatePolyLine(points, 0, 0, 0, CGSUtil::DefaultFloor, &guids, nullptr, nullptr, nullptr, false),
              NoError);
    ASSERT_EQ(CGSUtil::CreateHatch(points, 3, 4, 0, 5, 0, 6, CGSUtil::DefaultFloor, &guids, nullptr, nullptr, false),
              NoError);
    const HostMemo open = *HostElements::Memo(guids[0]);
    // Three points and the unused entry 0. The end index is 3, since no closing point is added.
    EXPECT_EQ(open.coords.size(), 4u);
    EXPECT_EQ(open.pends, (std::vector<Int32>{0, 3}));

    const API_Element hatch = *HostElements::Record(guids[1]);
    // The caller gives three points and the creator adds the first again as the fourth, checked at
    // coords[4] below.
    EXPECT_EQ(hatch.hatch.poly.nCoords, 4);
    EXPECT_EQ(hatch.hatch.contPen.penIndex, 3);
    EXPECT_EQ(hatch.hatch.fillInd, 4);
    EXPECT_EQ(hatch.hatch.fillPen.penIndex, 5);
    EXPECT_EQ(hatch.hatch.hatchFlags, 0);  // written also when 0
    EXPECT_EQ(hatch.hatch.contLtype, 6);
    const HostMemo closed = *HostElements::Memo(guids[1]);
    EXPECT_EQ(closed.coords[4].x, 0.0);
    EXPECT_EQ(closed.coords[4].y, 0.0);
    EXPECT_TRUE(closed.parcs.empty());
}

TEST_F(CGSUtilCreateTest, SlotAndDiscFills)
{
    GS::Array<API_Guid> guids;
    ASSERT_EQ(CGSUtil::CreateCircleHatch({0, 0}, 1, 0, 0, 0, 0, 0, CGSUtil::DefaultFloor, &guids, 0, nullptr, nullptr,
                                         true),
              NoError);
    const HostMemo disc = *HostElements::Memo(guids[0]);
    // A full circle is drawn as two half circles between (0, -1) and (0, 1): unused entry 0, two
    // points and the closing one. Each half turns by -Pi, and the second starts at point 2.
    ASSERT_EQ(disc.coords.size(), 4u);
    EXPECT_EQ(disc.coords[1].y, -1.0);
    EXPECT_EQ(disc.coords[2].y, 1.0);
    EXPECT_EQ(disc.coords[3].y, -1.0);
    ASSERT_EQ(disc.parcs.size(), 2u);
    EXPECT_EQ(disc.parcs[0].arcAngle, -Pi);
    EXPECT_EQ(disc.parcs[1].begIndex, 2);
    EXPECT_FALSE(HostElements::IsObserved(guids[0]));  // the round fills attach no observer

    ASSERT_EQ(CGSUtil::CreateArcHatch({0, 0}, {2, 0}, 1, 0, 0, 0, 0, 0, CGSUtil::DefaultFloor, &guids, 7, nullptr,
                                      nullptr, false),
              NoError);
    const HostMemo slot = *HostElements::Memo(guids[1]);
    const std::vector<std::pair<double, double>> corners = {{0, -1}, {0, 1}, {2, 1}, {2, -1}, {0, -1}};
    // The corners count from 0 and the host's points from 1, hence the shift by one.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(slot.coords[i + 1].x, corners[i].first) << i;
        EXPECT_EQ(slot.coords[i + 1].y, corners[i].second) << i;
    }
    ASSERT_EQ(slot.parcs.size(), 2u);
    // The second arc starts at point 3, (2, 1), and rounds the end about the second centre to (2,
    // -1); the long sides between the arcs stay straight.
    EXPECT_EQ(slot.parcs[1].begIndex, 3);
    EXPECT_EQ(HostElements::Record(guids[1])->hatch.bkgPenInd, 7);

    // A quarter ring from (1, 0) to (0, 1), counter-clockwise, half-width 0.1.
    ASSERT_EQ(CGSUtil::CreateArcArcHatch({1, 0}, {0, 2}, {0, 0}, true, 0.1, 0, 0, 0, 0, 0, CGSUtil::DefaultFloor,
                                         &guids, 0, nullptr, nullptr, false),
              NoError);
    const HostMemo ring = *HostElements::Memo(guids[2]);
    // The radius 1 is the distance from the centre to the first point; less and plus the
    // half-width it gives the inner radius 0.9 and the outer 1.1.
    EXPECT_DOUBLE_EQ(ring.coords[1].x, 0.9);
    EXPECT_DOUBLE_EQ(ring.coords[3].y, 1.1);  // b gives only the direction
    ASSERT_EQ(ring.parcs.size(), 4u);
    EXPECT_EQ(ring.parcs[0].arcAngle, Pi);
    // Round caps alternate with the long arcs. The outer arc runs a quarter turn forward and the
    // inner one the same quarter back, hence the opposite sign, so that the outline closes on its
    // first point.
    EXPECT_DOUBLE_EQ(ring.parcs[1].arcAngle, Pi / 2);
    EXPECT_DOUBLE_EQ(ring.parcs[3].arcAngle, -Pi / 2);

    ASSERT_EQ(CGSUtil::CreateArcArcHatch({1, 0}, {0, 2}, {0, 0}, false, 0.1, 0, 0, 0, 0, 0, CGSUtil::DefaultFloor,
                                         &guids, 0, nullptr, nullptr, false),
              NoError);
    const HostMemo clockwise = *HostElements::Memo(guids[3]);
    EXPECT_EQ(clockwise.parcs[2].arcAngle, -Pi);
    EXPECT_DOUBLE_EQ(clockwise.parcs[1].arcAngle, -Pi / 2);
}

TEST_F(CGSUtilCreateTest, TextNeverReadsUpsideDown)
{
    struct Case {
        double degrees;
        double expected;
    };
    // Angles beyond a quarter turn are moved by half a turn: 135 - 180 = -45 and -100 + 180 = 80.
    // Exactly 90 and -90 stay as they are, so both limits belong to the readable range.
    const Case cases[] = {{135.0, -45.0}, {-100.0, 80.0}, {90.0, 90.0}, {-90.0, -90.0}, {30.0, 30.0}};
    GS::Array<API_Guid> guids;
    for (const Case& c : cases) {
        ASSERT_EQ(CGSUtil::CreateText(1, 2, "A\nB", 0.0, c.degrees, true, APIAnc_MM, APIJust_Center, 0, 0, 0,
                                      CGSUtil::DefaultFloor, &guids, nullptr, nullptr, false),
                  NoError);
        // The caller passes degrees, while the host's text record holds radians.
        EXPECT_DOUBLE_EQ(HostElements::Record(guids.GetLast())->text.angle, c.expected * Pi / 180.0) << c.degrees;
    }
    const API_Element text = *HostElements::Record(guids[0]);
    EXPECT_EQ(text.text.size, 2.5);  // size 0 keeps the default
    EXPECT_EQ(text.text.anchor, APIAnc_MM);
    EXPECT_EQ(text.text.just, APIJust_Center);
    EXPECT_TRUE(text.text.fixedSize);
    EXPECT_EQ(text.text.styleVersion, 1);
    EXPECT_EQ(text.text.contentVersion, 1);
    EXPECT_EQ(text.text.loc.y, 2.0);
    // The line break is kept within one text element; the text is not split into two.
    EXPECT_EQ(HostElements::Memo(guids[0])->text, "A\nB");

    ASSERT_EQ(CGSUtil::CreateText(0, 0, "x", 5.0, 0.0, false, APIAnc_LB, APIJust_Left, 3, 4, 0, 2, &guids, nullptr,
                                  nullptr, false),
              NoError);
    const API_Element sized = *HostElements::Record(guids.GetLast());
    EXPECT_EQ(sized.text.size, 5.0);
    EXPECT_EQ(sized.text.font, 3);
    EXPECT_EQ(sized.text.pen, 4);
    EXPECT_EQ(sized.header.floorInd, 2);
}

TEST_F(CGSUtilCreateTest, ThreeDimensionalLineObject)
{
    std::vector<HostLibParam> params;
    for (const char* name : {"begX", "begY", "begZ", "endX", "endY", "endZ"}) {
        // All parameters start at 0, so the values read back later can only come from the call.
        params.push_back(HostLibParam::Number(name, APIParT_Length, 0.0));
    }
    params.push_back(HostLibParam::Number("Show2D", APIParT_Boolean, 0.0));
    const Int32 part = AddPart(u"3DLine", params);

    GS::Array<API_Guid> guids;
    API_Element object = {};
    ASSERT_EQ(CGSUtil::Create3DLine(part, 1, 2, 3, 4, 5, 6, true, 2, 3, 0, CGSUtil::DefaultFloor, &guids, &object,
                                    nullptr, false),
              NoError);
    EXPECT_EQ(object.object.libInd, part);
    EXPECT_EQ(object.header.floorInd, 1);
    // The object's level cancels the height of its story: the story lies at 3.0, so at -3.0 the z
    // values given as parameters count from zero.
    EXPECT_EQ(object.object.level, -3.0);
    EXPECT_EQ(object.object.pen, 2);
    EXPECT_EQ(object.object.ltypeInd, 3);
    EXPECT_EQ(HostLibrary::ElementParam(guids[0], "endZ")->numbers[0], 6.0);
    EXPECT_EQ(HostLibrary::ElementParam(guids[0], "Show2D")->numbers[0], 1.0);

    // A part without one of the parameters: the list is closed, nothing placed.
    params.pop_back();
    // The last parameter, Show2D, has just been removed, so the six coordinates are found before
    // the missing name is met.
    const Int32 partial = AddPart(u"Partial", params);
    EXPECT_EQ(CGSUtil::Create3DLine(partial, 1, 2, 3, 4, 5, 6, false, 0, 0, 0, 0, &guids, nullptr, nullptr, false),
              APIERR_BADNAME);
    HostFaults::FailNextRequest(APIAny_ChangeAParameterID, APIERR_REFUSEDPAR, 2);
    EXPECT_EQ(CGSUtil::Create3DLine(part, 1, 2, 3, 4, 5, 6, false, 0, 0, 0, 0, &guids, nullptr, nullptr, false),
              APIERR_REFUSEDPAR);
    // The fetch of the changed list fails, and a part that is not there cannot be opened.
    HostFaults::FailNextRequest(APIAny_GetActParametersID, APIERR_MEMFULL);
    EXPECT_EQ(CGSUtil::Create3DLine(part, 1, 2, 3, 4, 5, 6, false, 0, 0, 0, 0, &guids, nullptr, nullptr, false),
              APIERR_MEMFULL);
    EXPECT_EQ(CGSUtil::Create3DLine(part + 5, 1, 2, 3, 4, 5, 6, false, 0, 0, 0, 0, &guids, nullptr, nullptr, false),
              APIERR_BADINDEX);
    // The four failing calls have added neither a guid nor an object; both counts are those of the
    // first, successful one.
    EXPECT_EQ(guids.GetSize(), 1u);
    EXPECT_EQ(HostElements::List(API_ObjectID).size(), 1u);
    // The parameter list is opened before the values are set, so each early return in between has
    // to close it again.
    EXPECT_FALSE(HostLibrary::IsParamListOpen());
}

TEST_F(CGSUtilCreateTest, MeshHeightsAreAbsolute)
{
    std::vector<API_Height> vertices = {{0, 0, 4.0, 5.0}, {2, 0, 3.5, 6.0}, {2, 2, 4.0, 5.5}};
    CMyUserData tag = Tag();
    ASSERT_EQ(CGSUtil::CreateMesh(vertices, 3, 8, 0, 1, &tag), NoError);
    const std::vector<API_Guid> meshes = HostElements::List(API_MeshID);
    ASSERT_EQ(meshes.size(), 1u);
    const API_Element mesh = *HostElements::Record(meshes[0]);
    // The mesh's base is the lowest of the third numbers, 3.5, taken relative to the story at 3.0,
    // which gives 0.5.
    EXPECT_EQ(mesh.mesh.level, 3.5 - 3.0);
    EXPECT_EQ(mesh.mesh.contPen.penIndex, 3);
    EXPECT_TRUE(mesh.mesh.sideMat.overridden);
    EXPECT_EQ(mesh.mesh.botMat.attributeIndex, 8);
    const HostMemo memo = *HostElements::Memo(meshes[0]);
    EXPECT_EQ(memo.coords.size(), 5u);
    // Entry 0 is unused. The others are the fourth numbers less the base 3.5: 5.0 gives 1.5, 6.0
    // gives 2.5 and 5.5 gives 2.0; the closing point repeats the first.
    EXPECT_EQ(memo.meshPolyZ, (std::vector<double>{0.0, 1.5, 2.5, 2.0, 1.5}));
    EXPECT_TRUE(HostElements::HasUserData(meshes[0]));

    std::vector<API_Height> none;
    EXPECT_EQ(CGSUtil::CreateMesh(none, 0, 0, 0, 0, nullptr), APIERR_BADPOLY);
}

TEST_F(CGSUtilCreateTest, StoryLevelsAreClamped)
{
    EXPECT_EQ(CGSUtil::GetFlrLevel(2), 6.5);
    // Indices outside the stories take the nearest one: 9 gives the top story's 6.5 and -4 the
    // lowest story's 0.0.
    EXPECT_EQ(CGSUtil::GetFlrLevel(9), 6.5);
    EXPECT_EQ(CGSUtil::GetFlrLevel(-4), 0.0);
    HostFaults::FailNextRequest(APIEnv_GetStorySettingsID, APIERR_GENERAL);
    // A failed request for the story settings shows only in the returned value. The -1000.0 looks
    // like any other height, so callers have to compare for it before calculating with the level.
    EXPECT_EQ(CGSUtil::GetFlrLevel(1), -1000.0);
}

}  // namespace
