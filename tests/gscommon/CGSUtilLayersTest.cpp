// Layer states, attribute look-ups and layer combinations of the host layer.
#include "CGSUtil.h"
#include "HostFixture.h"

namespace {

// Adds nothing to the host fixture. The tests create the layers they need and allow for those
// already present.
class CGSUtilLayersTest : public HostFixture {};

TEST_F(CGSUtilLayersTest, LayerFlagsAreReadAndWrittenOnlyWhenTheyChange)
{
    const short layer = HostAttributes::AddLayer(u"L", APILay_Hidden);
    bool flag = false;
    // Visible is the inverse of the hidden flag, so a layer created hidden reads as false.
    ASSERT_EQ(CGSUtil::GetLayerVisibleStatus(layer, &flag), NoError);
    EXPECT_FALSE(flag);
    ASSERT_EQ(CGSUtil::GetLayerLockStatus(layer, &flag), NoError);
    EXPECT_FALSE(flag);

    ASSERT_EQ(CGSUtil::SetLayerLockStatus(layer, true), NoError);
    ASSERT_EQ(CGSUtil::SetLayerVisibleStatusNew(layer, true), NoError);
    ASSERT_EQ(CGSUtil::SetLayerForceToWire(layer, true), NoError);
    // Showing the layer cleared the hidden bit, while the lock set before it survived: each setter
    // changes its own bit only.
    EXPECT_EQ(HostAttributes::LayerFlags(layer), APILay_Locked | APILay_ForceToWire);
    ASSERT_EQ(CGSUtil::GetLayerForceToWire(layer, &flag), NoError);
    EXPECT_TRUE(flag);

    // Already as wanted: nothing is written, so a failing write is not met.
    HostFaults::FailNext(HostOp::AttributeModify, APIERR_GENERAL);
    EXPECT_EQ(CGSUtil::SetLayerLockStatus(layer, true), NoError);
    // The failure armed above is still waiting, because the previous call wrote nothing. This real
    // change is the first write to meet it.
    EXPECT_EQ(CGSUtil::SetLayerLockStatus(layer, false), APIERR_GENERAL);
    EXPECT_EQ(CGSUtil::SetLayerLockStatus(99, false), APIERR_BADINDEX);
}

TEST_F(CGSUtilLayersTest, ShowingALayerWhileThe3DWindowIsInFront)
{
    const short layer = HostAttributes::AddLayer(u"L", APILay_Hidden);
    EXPECT_EQ(CGSUtil::SetLayerVisibleStatusOld(layer, true), NoError);
    EXPECT_EQ(HostAttributes::LayerFlags(layer), 0u);
    // With the 3D window not in front, the flag changes without any window being switched.
    EXPECT_TRUE(HostDatabases::WindowCommands().empty());

    HostDatabases::Show3DWindow();
    EXPECT_EQ(CGSUtil::SetLayerVisibleStatusOld(layer, false), NoError);
    EXPECT_EQ(HostAttributes::LayerFlags(layer), APILay_Hidden);
    // Asserted before the index below is used. Hiding issues a single window command, to the floor
    // plan.
    ASSERT_EQ(HostDatabases::WindowCommands().size(), 1u);
    EXPECT_EQ(HostDatabases::WindowCommands()[0].typeID, APIWind_FloorPlanID);
    EXPECT_EQ(HostDatabases::Show3DCount(), 1);

    EXPECT_EQ(CGSUtil::SetLayerVisibleStatusOld(layer, true), NoError);
    EXPECT_EQ(HostAttributes::LayerFlags(layer), 0u);
    // Showing adds two commands, from one to three, and the last brings the 3D window back to the
    // front.
    ASSERT_EQ(HostDatabases::WindowCommands().size(), 3u);
    EXPECT_EQ(HostDatabases::WindowCommands()[2].typeID, APIWind_3DModelID);
    EXPECT_EQ(HostDatabases::FrontWindow().typeID, APIWind_3DModelID);
}

TEST_F(CGSUtilLayersTest, AttributesByName)
{
    const short font = HostAttributes::Add(API_FontID, u"ＭＳ ゴシック");
    EXPECT_EQ(CGSUtil::GSSearchFont(u"ＭＳ ゴシック"), font);
    // The name exists, but as a font. Look-ups stay within one attribute type and give 0 when
    // nothing matches.
    EXPECT_EQ(CGSUtil::GSSearchMaterial(u"ＭＳ ゴシック"), 0);
    EXPECT_EQ(CGSUtil::GSSearchLinetype(u"none"), 0);

    const Int32 layers = HostAttributes::Count(API_LayerID);
    const short existing = HostAttributes::AddLayer(u"スメトラ");
    EXPECT_EQ(CGSUtil::GSSelectLayer(u"スメトラ", 0), existing);
    // One more than before, from AddLayer alone: selecting an existing name creates nothing.
    EXPECT_EQ(HostAttributes::Count(API_LayerID), layers + 1);
    const short created = CGSUtil::GSSelectLayer(u"新しい", 3);
    // A missing name creates the layer. With one layer added above, the new index is the old count
    // plus two.
    EXPECT_EQ(created, layers + 2);
    EXPECT_EQ(HostAttributes::Get(API_LayerID, created)->layer.conClassId, 3);
    HostFaults::FailNext(HostOp::AttributeCreate, APIERR_GENERAL);
    // A failed creation is reported as index 0, not as an error code.
    EXPECT_EQ(CGSUtil::GSSelectLayer(u"失敗", 0), 0);

    GS::UniString name(u"keep");
    EXPECT_EQ(CGSUtil::GetAttrName(API_LayerID, created, name), NoError);
    EXPECT_EQ(name, GS::UniString(u"新しい"));
    // Reset so that the failed look-up below can be seen to leave the caller's text alone.
    name = u"keep";
    EXPECT_EQ(CGSUtil::GetAttrName(API_LayerID, 99, name), APIERR_BADINDEX);
    EXPECT_EQ(name, GS::UniString(u"keep"));
}

TEST_F(CGSUtilLayersTest, LayerCombinationHoldsEveryLayerThatExists)
{
    const short a = HostAttributes::AddLayer(u"A", APILay_Locked);
    const short b = HostAttributes::AddLayer(u"B");
    // Leaves a gap in the layer indices, which the combination has to skip.
    HostAttributes::Delete(API_LayerID, b);
    ASSERT_EQ(CGSUtil::SaveLayerComb("Saved"), NoError);
    const short combination = HostAttributes::Find(API_LayerCombID, u"Saved");
    ASSERT_NE(combination, 0);
    const std::vector<API_LayerStat> stats = HostAttributes::LayerCombination(combination);
    // Two entries: the layer present before this test and A. The deleted B is not among them.
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[1].lInd, a);
    EXPECT_EQ(stats[1].lFlags, static_cast<short>(APILay_Locked));

    // A name already in use is refused; the stored combination is not replaced.
    EXPECT_EQ(CGSUtil::SaveLayerComb("Saved"), APIERR_ATTREXIST);
    EXPECT_EQ(CGSUtil::SaveLayerComb(std::string(300, 'x').c_str()), APIERR_BADNAME);
    HostFaults::FailNext(HostOp::AttributeGet, APIERR_GENERAL);
    // Counted before the failing call: an equal count afterwards shows that the error path frees
    // what it allocated.
    const std::size_t blocks = PlatformLiveMemoryBlocks();
    EXPECT_EQ(CGSUtil::SaveLayerComb("Other"), APIERR_GENERAL);
    EXPECT_EQ(PlatformLiveMemoryBlocks(), blocks);
}

TEST_F(CGSUtilLayersTest, LayerNamesSplitAtTheirFirstDot)
{
    // Not empty on purpose: the result is appended to what the string holds, giving "xA".
    std::string first = "x";
    std::string second;
    CGSUtil::SeparateLayerName("A.B.C", first, second);
    EXPECT_EQ(first, "xA");
    // Later dots are dropped, so "B.C" arrives as "BC".
    EXPECT_EQ(second, "BC");
    // Without a dot the whole name goes to the first part, again appended: "xA" becomes "xAD".
    CGSUtil::SeparateLayerName("D", first, second);
    EXPECT_EQ(first, "xAD");
}

}  // namespace
