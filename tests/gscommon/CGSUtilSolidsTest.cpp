// Blocks and boundary representations to and from host elements: blocks, faces and representations made
// morphs and read back from the 3-D model with the same vertices, faces and volume (computed here), meshes of
// blocks, blocks and representations of host polygons, slabs, the cut at a height and curtain walls.
#include "CGSUtil.h"
#include "CKivAreaCoord3D.h"
#include "CKivBlockCube.h"
#include "CKivBrep.h"
#include "GSReportHook.h"
#include "HostFixture.h"
#include "HostPolygonShapes.h"
#include "Polygon2DData.hpp"
#include "SolidShapes.h"

#include <cmath>
#include <regex>

namespace {

constexpr double Pi = 3.141592653589793;

// Shared by the tests of this file through KeepReport; SetUp empties it, so a test that checks its
// size counts just its own reports.
std::vector<GS::UniString> reports;
void KeepReport(GS::UniString text) { reports.push_back(text); }

// Fixture that ties each test to a leak check: what the host handed out during the test must be
// back when TearDown runs, also after calls that were made to fail.
class CGSUtilSolidsTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // Story 0 lies at 0.0 and story 1 at 3.0. Tests that switch to story 1 rely on this 3.0 to
        // tell absolute heights from heights above the story.
        HostProject::SetStories(0, {0.0, 3.0});
        reports.clear();
        SetGSReportHook(&KeepReport);
        // Taken last, so that memory allocated by the set-up itself belongs to the baseline and is
        // not counted as a leak.
        blocks = PlatformLiveMemoryBlocks();
    }
    void TearDown() override
    {
        // The order mirrors SetUp: the hook goes first, then the counts are compared, and only
        // then does the base class tear down, because the baseline was taken after the base class
        // had set up.
        SetGSReportHook(nullptr);
        EXPECT_EQ(HostBodies::OpenBodies(), 0) << "a body was left undisposed";
        EXPECT_EQ(HostBodies::HandedOutBodyParts(), 0) << "a memo's body was left";
        EXPECT_EQ(PlatformLiveMemoryBlocks(), blocks) << "host memory left behind";
        HostFixture::TearDown();
    }
    // Live host memory blocks at the end of SetUp; TearDown expects exactly this number again.
    std::size_t blocks = 0;
};

SolidPoint Point(const CKivCoord3D& p) { return SolidPoint{p.x, p.y, p.z}; }

// The polygons' contours (lists of lists of planar polygons) as faces.
template <class Polygons>
SolidFaces FacesOf(const Polygons& polygons)
{
    // Three levels are walked: faces, the contours of a face, the points of a contour. Order is
    // kept at each level, so a result can be compared with a hand-built list whose first face is
    // the top.
    SolidFaces faces;
    for (const auto& contours : polygons) {
        SolidFace face;
        for (const CKivAreaCoord3D& c : contours) {
            SolidContour points;
            for (const CKivCoord3D& p : c) points.push_back(Point(p));
            face.push_back(std::move(points));
        }
        faces.push_back(std::move(face));
    }
    return faces;
}

// For a CKivBrep this overload is preferred to the template. The inner call passes the result of
// ToKivArea and so picks the template, which means there is no recursion.
SolidFaces FacesOf(const CKivBrep& brep) { return FacesOf(brep.ToKivArea()); }

// Makes one group per face and one polygon per contour, so an outline and its holes stay together
// as one face. ToBrep then merges equal corners: a prism over a square with a hole has 48 face
// corners but ends up with 16 vertices.
CKivBrep BrepOf(const SolidFaces& faces)
{
    std::vector<std::vector<CKivAreaCoord3D>> groups;
    for (const SolidFace& face : faces) {
        std::vector<CKivAreaCoord3D> group;
        for (const SolidContour& c : face) {
            CKivAreaCoord3D polygon;
            for (const SolidPoint& p : c) polygon.Append(CKivCoord3D(p.x, p.y, p.z));
            group.push_back(std::move(polygon));
        }
        groups.push_back(std::move(group));
    }
    CKivBrep brep;
    brep.ToBrep(groups);
    return brep;
}

// A block over the plan (counter-clockwise) between the heights.
CKivBlockCube Block(const PlanContour& plan, const Height& bottom, const Height& top)
{
    CKivBlockCube block;
    // The constructor takes the upper height before the lower one, the reverse of this function's
    // own parameter order. Swapping them would turn the block upside down.
    for (const auto& [x, y] : plan) block.Append(CKivBlockCoord(x, y, top(x, y), bottom(x, y)));
    block.SetMinMax();
    return block;
}

// The faces a block becomes: top in block order, bottom the other way, then for each vertex the side from
// its predecessor.
SolidFaces BlockFaces(const CKivBlockCube& block)
{
    // The result serves as the expected value for morphs made from blocks, so the face order
    // matters: index 0 is the top, index 1 the bottom, and the sides follow from index 2.
    const CKivBlockCoordArray& v = block.Coords();
    const std::size_t n = v.size();
    SolidContour top;
    SolidContour bottom;
    for (const CKivBlockCoord& p : v) top.push_back({p.X(), p.Y(), p.ZH()});
    // The test comes before the decrement, so the unsigned index runs from n - 1 down to 0 without
    // wrapping, and an empty block skips the loop. Reversing the order makes the bottom face
    // downwards.
    for (std::size_t i = n; i-- > 0;) bottom.push_back({v[i].X(), v[i].Y(), v[i].ZL()});
    SolidFaces faces{{top}, {bottom}};
    for (std::size_t i = 0; i < n; ++i) {
        // The first vertex has the last one as its predecessor. For the square plan the first side
        // therefore runs from (0, 2) to (0, 0).
        const CKivBlockCoord& p = v[i == 0 ? n - 1 : i - 1];
        const CKivBlockCoord& q = v[i];
        // Along the bottom from p to q, up at q and back along the top. With a counter-clockwise
        // plan this order makes the side face outwards, which the enclosed volume depends on.
        faces.push_back({{{p.X(), p.Y(), p.ZL()}, {q.X(), q.Y(), q.ZL()}, {q.X(), q.Y(), q.ZH()}, {p.X(), p.Y(), p.ZH()}}});
    }
    return faces;
}

const PlanContour kSquare = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
// Area 4 * 2 + 2 * 3 = 14, the factor behind the L-shaped volumes below.
const PlanContour kL = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 5}, {0, 5}};
const PlanContour kRect = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
// The outline runs counter-clockwise and the hole clockwise, so the inner sides face into the
// hole. The area is 16 - 4 = 12.
const std::vector<PlanContour> kSquareWithHole = {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}};
// Rises from 2 at x = 0 to 4 at x = 4, which is 3 on average over kRect.
double SlopedTop(double x, double) { return 2 + x / 2; }

struct BlockCase {
    const char* name;
    PlanContour plan;
    Height bottom;
    Height top;
    double volume;  // worked out by hand
};

// GoogleTest finds this through the argument's namespace and uses it in failure messages; without
// it the parameter would be printed as raw bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class CGSUtilBlockMorphTest : public CGSUtilSolidsTest, public ::testing::WithParamInterface<BlockCase> {};

// Follows one block through the whole chain: block to morph, morph to polygons, morph to
// representation, and representation back to block. Each stage is compared with the faces from
// BlockFaces and with the volume worked out by hand.
TEST_P(CGSUtilBlockMorphTest, ABlockBecomesAMorphAndReadsBackTheSame)
{
    const BlockCase& c = GetParam();
    const CKivBlockCube block = Block(c.plan, c.bottom, c.top);
    const std::size_t n = c.plan.size();
    const SolidFaces expected = BlockFaces(block);
    // Checks the expected faces against the hand-worked volume first, so a mistake in the helpers
    // stops the test here and is not taken for a fault of the conversion.
    ASSERT_NEAR(EnclosedVolume(expected), c.volume, 1e-12) << "the fixture";

    API_Elem_Head head = {};
    // The 5 is the surface material that overrides on the polygons and the 7 the building
    // material, as the checks below show.
    ASSERT_EQ(CGSUtil::KivBlockToMorph(block, 5, 7, 1, 0, &head), NoError);
    const API_Element morph = *HostElements::Record(head.guid);
    EXPECT_EQ(morph.header.typeID, API_MorphID);
    EXPECT_EQ(morph.morph.buildingMaterial, 7);
    // Entries 0 and 3 are the x scale and the x offset of the 3 by 4 matrix. The vertices hold
    // model coordinates, so the matrix has to be the identity.
    EXPECT_EQ(morph.morph.tranmat[0], 1.0);
    EXPECT_EQ(morph.morph.tranmat[3], 0.0);
    const HostBody body = *HostBodies::MorphBody(head.guid);
    // Top and bottom have n corners each and the n sides have 4 each: n + n + 4n = 6n, or 24 for
    // the cube. Nothing is shared between faces, and a closed contour has as many edges as
    // corners, hence the same number of edges.
    EXPECT_EQ(body.vertices.size(), 6 * n) << "every face's corners of its own";
    EXPECT_EQ(body.edges.size(), 6 * n);
    ASSERT_EQ(body.polygons.size(), n + 2);
    EXPECT_TRUE(body.polygons[0].material.overridden);
    EXPECT_EQ(body.polygons[0].material.attributeIndex, 5);
    // Polygons refer to normals by numbers that start at 1, while the vector starts at 0.
    const API_Vector3D up = body.normals[static_cast<std::size_t>(body.polygons[0].normal - 1)];
    EXPECT_GT(up.z, 0.0);

    CKivAreaCoord3DArrayArray polygons;
    ASSERT_EQ(CGSUtil::GetAreaFromBlock(head, polygons), NoError);
    EXPECT_TRUE(SameFaces(FacesOf(polygons), expected));
    EXPECT_NEAR(EnclosedVolume(FacesOf(polygons)), c.volume, 1e-9);

    std::vector<CKivBrep> breps;
    ASSERT_EQ(CGSUtil::ToKivBrep(head, breps), NoError);
    ASSERT_EQ(breps.size(), 1u);
    const CKivBrep& brep = breps[0];
    // Reading back merges equal corners: the cube's 24 become 8. Its edges become 3n = 12, made up
    // of n around the top, n around the bottom and n uprights.
    EXPECT_EQ(brep.vertices.size(), 2 * n) << "corners shared again";
    EXPECT_EQ(brep.edges.size(), 3 * n);
    EXPECT_EQ(brep.faces.size(), n + 2);
    // Face groups join the first body they touch: the bottom, read before the sides, stands alone.
    ASSERT_EQ(brep.blocks.size(), 2u);
    // Face 1 is the bottom, the second face in the order of BlockFaces. The cast selects the
    // comparison of plain vectors.
    EXPECT_EQ(static_cast<const std::vector<int>&>(brep.blocks[1]), std::vector<int>{1});
    EXPECT_TRUE(SameFaceSet(FacesOf(brep), expected));
    EXPECT_NEAR(EnclosedVolume(FacesOf(brep)), c.volume, 1e-9);
    // The block again: only the top faces upwards.
    const CKivBlockCubeArray again = brep.ToKivBlock();
    ASSERT_EQ(again.size(), 1u);
    SolidContour tops;
    for (const CKivBlockCoord& v : again[0].Coords()) tops.push_back({v.X(), v.Y(), v.ZH()});
    EXPECT_TRUE(SameLoop(tops, expected[0][0]));
}

// Volumes: the cube has 2 * 2 * (3 - 1) = 8, the L-shape 14 * 3 = 42, and the sloped top 8 * 3 =
// 24, using its average height.
INSTANTIATE_TEST_SUITE_P(Blocks, CGSUtilBlockMorphTest,
                         ::testing::Values(BlockCase{"Cube", kSquare, Flat(1), Flat(3), 8},
                                           BlockCase{"LShaped", kL, Flat(0), Flat(3), 42},
                                           BlockCase{"SlopedTop", kRect, Flat(0), SlopedTop, 24}),
                         [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// A CKivBlockCube is filled here as one single list of vertices, so the solid with a hole goes
// through a CKivBrep, where a face can have several contours.
TEST_F(CGSUtilSolidsTest, ABlockWithAHoleBecomesAMorphThroughItsRepresentation)
{
    const SolidFaces solid = Prism(kSquareWithHole, Flat(0), Flat(3));
    const CKivBrep brep = BrepOf(solid);
    // Outline and hole have 4 corners each, at two heights: 16 vertices. The edges are 8 at the
    // bottom, 8 at the top and 8 uprights.
    ASSERT_EQ(brep.vertices.size(), 16u);
    ASSERT_EQ(brep.edges.size(), 24u);
    API_Elem_Head head = {};
    ASSERT_EQ(CGSUtil::CreateMorph(brep, 2, 0, 1, 0, &head), NoError);
    const HostBody body = *HostBodies::MorphBody(head.guid);
    // The shared corners of the representation survive in the morph, unlike with KivBlockToMorph,
    // which gives each face its own.
    EXPECT_EQ(body.vertices.size(), 16u);
    EXPECT_EQ(body.edges.size(), 24u);
    // Top, bottom, 4 outer sides and 4 sides around the hole.
    ASSERT_EQ(body.polygons.size(), 10u);
    // Contours of a polygon are divided by a 0 in its edge list. Two contours need exactly one
    // such entry.
    EXPECT_EQ(std::count(body.polygons[0].edges.begin(), body.polygons[0].edges.end(), 0), 1) << "outline | hole";
    const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    EXPECT_TRUE(HostBodies::IsClosed(body, identity));

    std::vector<CKivBrep> breps;
    ASSERT_EQ(CGSUtil::ToKivBrep(head, breps), NoError);
    ASSERT_EQ(breps.size(), 1u);
    EXPECT_EQ(breps[0].vertices.size(), 16u);
    EXPECT_EQ(breps[0].edges.size(), 24u);
    ASSERT_EQ(breps[0].faces.size(), 10u);
    EXPECT_EQ(breps[0].faces[0].size(), 2u);
    EXPECT_TRUE(SameFaceSet(FacesOf(breps[0]), solid));
    // 12 of area times 3 of height.
    EXPECT_NEAR(EnclosedVolume(FacesOf(breps[0])), 36.0, 1e-9);

    CKivAreaCoord3DArrayArray polygons;
    ASSERT_EQ(CGSUtil::GetAreaFromBlock(head, polygons), NoError);
    EXPECT_TRUE(SameFaceSet(FacesOf(polygons), solid));
}

// Pins the exact text of the dump, so a changed column width or order shows up here. Numbers are
// written in pairs, from 0 and then from 1: "edge 0 1 0 1 1 2" is edge 0 from vertex 0 to 1, then
// the same two vertices as 1 and 2.
TEST_F(CGSUtilSolidsTest, ARepresentationIsWrittenToTheDebugOutput)
{
    const CKivBrep brep = BrepOf(Prism({kSquare}, Flat(0), Flat(1)));
    ClearDebugOutput();
    API_Elem_Head head = {};
    ASSERT_EQ(CGSUtil::CreateMorph(brep, 2, 0, 1, 0, &head), NoError);
    std::string out = DebugOutput();
    // Captures the text by reference, so the same lambda counts in the new text once "out" has
    // been assigned again further down.
    auto count = [&out](const char* pattern) {
        const std::regex re(pattern);
        return std::distance(std::sregex_iterator(out.begin(), out.end(), re), std::sregex_iterator());
    };
    EXPECT_EQ(count("Vertex \\d+ \\d+ "), 8);
    EXPECT_EQ(count("edge \\d+ \\d+ \\d+ \\d+ \\d+ \\d+\n"), 12);
    // Five faces of 4 edges each give 20; the bottom forms the second body and has its own 4
    // lines.
    EXPECT_EQ(count("Block\\[0\\] Face\\[\\d+\\]\\[0\\] -?\\d+ -?\\d+\n"), 20);  // top and sides
    EXPECT_EQ(count("Block\\[1\\] Face\\[1\\]\\[0\\] -?\\d+ -?\\d+\n"), 4);   // the bottom
    // The top's first vertex, (0, 0) at height 1; the loop starts with the edge from (0, 2) back to it.
    EXPECT_NE(out.find("Vertex 0 1      0.000      2.000      1.000\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Vertex 1 2      0.000      0.000      1.000\n"), std::string::npos);
    EXPECT_NE(out.find("edge 0 1 0 1 1 2\n"), std::string::npos);
    EXPECT_NE(out.find("Block[0] Face[0][0] 1 1\n"), std::string::npos);

    ClearDebugOutput();
    CKivAreaCoord3DArrayArray polygons;
    ASSERT_EQ(CGSUtil::GetAreaFromBlock(head, polygons), NoError);
    out = DebugOutput();
    // One line per corner: 6 polygons of 4 corners. The numbers before the bracket are polygon /
    // polygons and corner / corners.
    EXPECT_EQ(count(" ?\\d+/ 6 +\\d+/ *\\d+ \\( +-?\\d+\\.\\d{3} +-?\\d+\\.\\d{3} +-?\\d+\\.\\d{3}\n"), 24);
    // Searching backwards from position 0 can match only there, so this asks whether the output
    // starts with the line.
    EXPECT_EQ(DebugOutput().rfind(" 1/ 6  1/ 4 (     0.000      2.000      1.000\n", 0), 0u) << DebugOutput();
}

// Covers three kinds of unusable shape: a loop with a missing edge, a sheet that encloses nothing,
// and a block with too few vertices. After each refusal the element list shows that nothing extra
// was left.
TEST_F(CGSUtilSolidsTest, ABodyThatIsNotClosedIsRefused)
{
    // A representation whose face does not close round: the host refuses the body, nothing is placed.
    CKivBrep broken = BrepOf(Prism({kSquare}, Flat(0), Flat(1)));
    // Takes the last edge from the outline of face 0, the top, so that the loop stays open.
    broken.faces[0][0].pop_back();
    API_Elem_Head head = {};
    EXPECT_EQ(CGSUtil::CreateMorph(broken, 2, 0, 1, 0, &head), APIERR_IRREGULARPOLY);
    EXPECT_TRUE(HostElements::List().empty());

    // An open box is a sheet the host keeps, but it encloses nothing: cutting it is refused, and the
    // cutting slab does not stay.
    CKivAreaCoord3DArray faces;
    const SolidFaces box = Prism({kSquare}, Flat(0), Flat(2));
    for (std::size_t f = 1; f < box.size(); ++f) {  // no top
        CKivAreaCoord3D polygon;
        for (const SolidPoint& p : box[f][0]) polygon.Append(CKivCoord3D(p.x, p.y, p.z));
        // Computed once the points are in, since the plane is derived from them.
        polygon.CalcPlaneEquation();
        faces.push_back(polygon);
    }
    // A sheet is accepted as a morph; the refusal comes only from CutZ, which needs a solid.
    ASSERT_EQ(CGSUtil::CreateMorph(faces, 2, 0, 1, 0, &head), NoError);
    std::vector<CKivBrep> breps;
    EXPECT_EQ(CGSUtil::CutZ(head.guid, 1.0, 0, breps), APIERR_IRREGULARPOLY);
    EXPECT_TRUE(breps.empty());
    EXPECT_TRUE(HostElements::List(API_SlabID).empty());
    EXPECT_TRUE(HostBodies::SolidLinks().empty());

    // A block of fewer than three vertices has faces with no plane.
    CKivBlockCube line;
    line.Append(CKivBlockCoord(0, 0, 1, 0));
    line.Append(CKivBlockCoord(1, 0, 1, 0));
    EXPECT_EQ(CGSUtil::KivBlockToMorph(line, 2, 0, 1, 0, &head), APIERR_BADPARS);
    EXPECT_EQ(CGSUtil::KivBlockToMorph(CKivBlockCube(), 2, 0, 1, 0, &head), APIERR_BADPARS);
    // The one morph is the open box from above, so neither of the refused blocks was placed.
    EXPECT_EQ(HostElements::List(API_MorphID).size(), 1u);
}

// The failure is armed anew before each call. Whatever error the host gives for the missing body,
// here APIERR_MEMFULL, the caller sees APIERR_CANCEL, whereas a failure to get the defaults is
// passed on unchanged. The head pointer may be null in these calls.
TEST_F(CGSUtilSolidsTest, WithoutABodyFromTheHostNothingIsPlaced)
{
    HostFaults::FailNext(HostOp::BodyCreate, APIERR_MEMFULL);
    EXPECT_EQ(CGSUtil::KivBlockToMorph(Block(kSquare, Flat(0), Flat(1)), 2, 0, 1, 0, nullptr), APIERR_CANCEL);
    HostFaults::FailNext(HostOp::BodyCreate, APIERR_MEMFULL);
    EXPECT_EQ(CGSUtil::CreateMorph(BrepOf(Prism({kSquare}, Flat(0), Flat(1))), 2, 0, 1, 0, nullptr), APIERR_CANCEL);
    HostFaults::FailNext(HostOp::BodyCreate, APIERR_MEMFULL);
    CKivAreaCoord3D face;
    EXPECT_EQ(CGSUtil::CreateMorph(face, 2, 0, 1, 0, nullptr), APIERR_CANCEL);
    EXPECT_TRUE(HostElements::List().empty());
    HostFaults::FailNext(HostOp::ElementGetDefaults, APIERR_GENERAL);
    EXPECT_EQ(CGSUtil::KivBlockToMorph(Block(kSquare, Flat(0), Flat(1)), 2, 0, 1, 0, nullptr), APIERR_GENERAL);
    // The host refusing the element: the body and the memo are released all the same.
    EXPECT_EQ(CGSUtil::KivBlockToMorph(Block(kSquare, Flat(0), Flat(1)), 2, 0, 99, 0, nullptr), APIERR_BADINDEX);
}

TEST_F(CGSUtilSolidsTest, AFaceBecomesASheetMorph)
{
    API_Element defaults = {};
    defaults.header.typeID = API_MorphID;
    ASSERT_EQ(ACAPI_Element_GetDefaults(&defaults, nullptr), NoError);
    // Index 9 is stored without the override flag. Passing material 0 below must take over this
    // index and still set the flag.
    defaults.morph.material = API_OverriddenAttribute{false, 9};
    defaults.morph.tranmat[3] = 5.0;  // replaced by the identity
    HostElements::SetDefaults(defaults);
    const short layer = HostAttributes::AddLayer(u"L");

    CKivAreaCoord3D face;
    for (const auto& [x, y] : kSquare) face.Append(CKivCoord3D(x, y, 1.5));
    face.CalcPlaneEquation();
    ClearDebugOutput();
    API_Element made = {};
    // Zero means "keep the default" for the material and the layer. The building material is 4 and
    // the story 1.
    ASSERT_EQ(CGSUtil::CreateMorph(face, 0, 4, 0, 1, &made), NoError);
    EXPECT_EQ(made.header.layer, 1) << "layer 0 keeps the default";
    EXPECT_EQ(made.header.floorInd, 1);
    EXPECT_EQ(made.morph.buildingMaterial, 4);
    // If the default's offset of 5 were kept, the sheet would lie 5 to the side of its
    // coordinates.
    EXPECT_EQ(made.morph.tranmat[3], 0.0);
    const HostBody body = *HostBodies::MorphBody(made.header.guid);
    EXPECT_EQ(body.vertices.size(), 4u);
    ASSERT_EQ(body.polygons.size(), 1u);
    // Edges are numbered from 1, because 0 is the contour separator and a negative number means an
    // edge run backwards.
    EXPECT_EQ(body.polygons[0].edges, (std::vector<Int32>{1, 2, 3, 4}));
    EXPECT_EQ(body.edges[0].vertex1, 4u) << "the first edge runs from the last corner";
    EXPECT_TRUE(body.polygons[0].material.overridden);
    EXPECT_EQ(body.polygons[0].material.attributeIndex, 9) << "the default morph's";
    // The first edge line reads: edge 0, from vertex 3 to vertex 0, then the same vertices counted
    // from 1, as 4 and 1.
    EXPECT_EQ(DebugOutput(), "Vertex 0 1      0.000      0.000      1.500\n"
                             "Vertex 1 2      2.000      0.000      1.500\n"
                             "Vertex 2 3      2.000      2.000      1.500\n"
                             "Vertex 3 4      0.000      2.000      1.500\n"
                             "edge 0 1 3 0 4 1\n"
                             "edge 1 2 0 1 1 2\n"
                             "edge 2 3 1 2 2 3\n"
                             "edge 3 4 2 3 3 4\n");

    ASSERT_EQ(CGSUtil::CreateMorph(face, 3, 0, layer, 1, &made), NoError);
    EXPECT_EQ(made.header.layer, layer);
    EXPECT_EQ(HostBodies::MorphBody(made.header.guid)->polygons[0].material.attributeIndex, 3);
    const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    // A single face leaves its edges with a polygon on one side only, so the body cannot be
    // closed.
    EXPECT_FALSE(HostBodies::IsClosed(body, identity));

    API_ElementMemo memo = {};
    // The memo passes to the caller along with the body in it. Without the disposal below, the
    // check for handed-out bodies in TearDown would fail.
    ASSERT_EQ(CGSUtil::KivAreaToMemo(face, 6, memo), NoError);
    EXPECT_NE(memo.morphBody, nullptr);
    ACAPI_DisposeElemMemoHdls(&memo);
}

struct MeshCase {
    const char* name;
    Height bottom;
    Height top;
    // Whether the bottom is uneven, and so whether KivBlockToMesh is expected to raise its flag.
    bool stepped;
};

void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

class CGSUtilBlockMeshTest : public CGSUtilSolidsTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(CGSUtilBlockMeshTest, AMeshIsFlaggedOnlyForAnUnevenBottom)
{
    const CKivBlockCube block = Block(kRect, GetParam().bottom, GetParam().top);
    // Has to start as false: an even bottom leaves the flag as it was, so a caller cannot rely on
    // it being cleared.
    bool flag = false;
    CMyUserData tag;
    tag.SetType(CMyUserDataCore::TYPE_SUMETRA);
    tag.SetVersion(1);
    ASSERT_EQ(CGSUtil::KivBlockToMesh(block, 3, 4, 1, 0, &flag, &tag), NoError);
    EXPECT_EQ(flag, GetParam().stepped);
    const std::vector<API_Guid> meshes = HostElements::List(API_MeshID);
    ASSERT_EQ(meshes.size(), 1u);
    const HostMemo memo = *HostElements::Memo(meshes[0]);
    // Four corners, the unused entry at index 0 and the first corner repeated at the end. This is
    // why corner i is read at i + 1 below.
    ASSERT_EQ(memo.meshPolyZ.size(), 6u);
    const double base = HostElements::Record(meshes[0])->mesh.level;
    for (std::size_t i = 0; i < 4; ++i) {
        const CKivBlockCoord& v = block.GetCoord(static_cast<int>(i));
        EXPECT_EQ(memo.coords[i + 1].x, v.X());
        // The mesh stores heights relative to its level, so only the sum gives the block's upper
        // height.
        EXPECT_DOUBLE_EQ(base + memo.meshPolyZ[i + 1], v.ZH());
    }
    EXPECT_TRUE(HostElements::HasUserData(meshes[0]));

    bool untouched = true;  // set only when uneven
    ASSERT_EQ(CGSUtil::KivBlockToMesh(block, 3, 4, 1, 0, &untouched, &tag), NoError);
    EXPECT_TRUE(untouched);
}

// The second case has an uneven top over an even bottom and must not raise the flag. In the third
// the bottom rises from 0 at x = 0 to 1 at x = 4.
INSTANTIATE_TEST_SUITE_P(Bottoms, CGSUtilBlockMeshTest,
                         ::testing::Values(MeshCase{"Flat", Flat(0.5), Flat(3), false},
                                           MeshCase{"FlatUnderASlopedTop", Flat(0.5), SlopedTop, false},
                                           MeshCase{"Sloped", [](double x, double) { return x / 4; }, Flat(3), true}),
                         [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

TEST_F(CGSUtilSolidsTest, AHostPolygonBecomesABlockOfItsFirstContour)
{
    API_Polygon poly = {};
    API_ElementMemo none = {};
    // A polygon without contours has no coordinate handle to read, and the result is an empty
    // block.
    EXPECT_EQ(CGSUtil::Poly2KivBlock(poly, none).Size(), 0);

    // Clockwise, with a repeated point and a hole that is left out.
    const HostMemo host = PolygonMemo({Contour{{{0, 0}, {0, 3}, {0, 3}, {2, 3}, {2, 0}}, {{1, 0.5}}}, Square(0.5, 0.5, 1)});
    API_ElementMemo memo = {};
    // Host arrays are handles, pointers to pointers, so the data is copied through one
    // dereference. The memo owns both handles until ACAPI_DisposeElemMemoHdls.
    memo.coords = reinterpret_cast<API_Coord**>(BMAllocateHandle(static_cast<GSSize>(host.coords.size() * sizeof(API_Coord)), 0, 0));
    memo.pends = reinterpret_cast<Int32**>(BMAllocateHandle(static_cast<GSSize>(host.pends.size() * sizeof(Int32)), 0, 0));
    std::copy(host.coords.begin(), host.coords.end(), *memo.coords);
    std::copy(host.pends.begin(), host.pends.end(), *memo.pends);
    // The count leaves out the unused entry at index 0.
    poly = API_Polygon{static_cast<Int32>(host.coords.size() - 1), 2, 1};
    const CKivBlockCube block = CGSUtil::Poly2KivBlock(poly, memo);
    // Five points go in and four come out, as the repeated (0, 3) is dropped.
    ASSERT_EQ(block.Size(), 4);
    // 2 * 3 = 6; the hole of 1 is not subtracted, and the sign is positive because the clockwise
    // contour has been turned round.
    EXPECT_NEAR(block.Menseki(), 6.0, 1e-12);
    EXPECT_TRUE(block.IsCCW());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(block.GetCoord(i).ZH(), 0.0);
        EXPECT_EQ(block.GetCoord(i).ZL(), 0.0);
    }

    // A contour end beyond the coordinates gives an empty block, not a read past them.
    (*memo.pends)[1] = 40;
    EXPECT_EQ(CGSUtil::Poly2KivBlock(poly, memo).Size(), 0);
    ACAPI_DisposeElemMemoHdls(&memo);
}

TEST_F(CGSUtilSolidsTest, PolygonDataBecomesOneFaceOfARepresentation)
{
    const API_Guid hatch = Place(API_HatchID, PolygonMemo({Square(0, 0, 4), Reversed(Square(1, 1, 2))}));
    Geometry::Polygon2DData polygon;
    // The structure is initialised before GetPolygon fills it and freed after the conversion. The
    // representation is still read after that, so it must not refer to the polygon's memory.
    Geometry::InitPolygon2DData(&polygon);
    ASSERT_EQ(CGSUtil::GetPolygon(hatch, &polygon), NoError);
    CKivBrep brep;
    EXPECT_EQ(CGSUtil::ConvertPoly2DDataToKivBrep(polygon, 2.5, brep), NoError);
    Geometry::FreePolygon2DData(&polygon);

    EXPECT_EQ(brep.vertices.size(), 8u);
    ASSERT_EQ(brep.edges.size(), 8u);
    // The host repeats the first point at the end of a contour. Taking that point as a corner
    // would add an edge of no length.
    for (const CBrepEdge& e : brep.edges) EXPECT_NE(e.from, e.to) << "no edge from a vertex to itself";
    ASSERT_EQ(brep.faces.size(), 1u);
    ASSERT_EQ(brep.faces[0].size(), 2u);
    EXPECT_EQ(brep.faces[0][0].size(), 4u);
    EXPECT_EQ(brep.blocks.size(), 1u);
    for (const CKivCoord3D& p : brep.vertices) EXPECT_EQ(p.z, 2.5);
    // The face looks upwards, given the counter-clockwise outline.
    EXPECT_GT(brep.faces[0].GetVector(brep).z, 0.0);

    // As a morph: a sheet with a hole.
    API_Elem_Head head = {};
    ASSERT_EQ(CGSUtil::CreateMorph(brep, 1, 0, 1, 0, &head), NoError);
    CKivAreaCoord3DArrayArray read;
    ASSERT_EQ(CGSUtil::GetAreaFromBlock(head, read), NoError);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].size(), 2u);
}

// Polygon edges are signed references to edges. A positive one starts at vertex1 of its edge, a
// negative one runs backwards and starts at vertex2, and 0 is a separator, for which the index is
// -1 without an error.
TEST_F(CGSUtilSolidsTest, APolygonEdgeGivesTheVertexItStartsAt)
{
    HostBodies::AddMorph(BodyOfFaces(Prism({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, Flat(0), Flat(1))));
    API_Element slab = {};  // a slab with a hole: its faces have contour separators
    slab.header.typeID = API_SlabID;
    slab.header.layer = 1;
    slab.slab.thickness = 0.3;
    HostElements::Add(slab, PolygonMemo({Square(0, 0, 4), Reversed(Square(1, 1, 2))}));
    Int32 found = 0;
    bool separator = false;
    // Has no upper bound of its own: it stops at the first number for which the host returns an
    // error. On the way it notes the first use of edge 7 backwards and tests the first separator.
    for (Int32 k = 1;; ++k) {
        API_Component3D c = {};
        c.header = {API_3DPolyEdgeID, k};
        if (ACAPI_3D_GetComponent(&c) != NoError) break;
        if (c.polyEdge.edge == -7 && found == 0) found = k;
        if (c.polyEdge.edge == 0 && !separator) {
            separator = true;
            // Starts at 5, so the -1 can come only from the call.
            Int32 vertex = 5;
            EXPECT_EQ(CGSUtil::GetVertexIndex(k, vertex), NoError);
            EXPECT_EQ(vertex, -1);
        }
    }
    ASSERT_NE(found, 0);
    EXPECT_TRUE(separator);
    API_Component3D edge = {};
    edge.header = {API_3DEdgeID, 7};
    ASSERT_EQ(ACAPI_3D_GetComponent(&edge), NoError);
    Int32 vertex = 0;
    ASSERT_EQ(CGSUtil::GetVertexIndex(found, vertex), NoError);
    EXPECT_EQ(vertex, edge.edge.vertex2);
    ASSERT_EQ(CGSUtil::GetVertexIndex(1, vertex), NoError);
    edge.header = {API_3DEdgeID, 1};
    ASSERT_EQ(ACAPI_3D_GetComponent(&edge), NoError);
    EXPECT_EQ(vertex, edge.edge.vertex1);
    // Past the end the call fails, and it still sets the vertex to -1 instead of leaving the
    // earlier one.
    EXPECT_EQ(CGSUtil::GetVertexIndex(100000, vertex), APIERR_BADINDEX);
    EXPECT_EQ(vertex, -1);
}

TEST_F(CGSUtilSolidsTest, ASlabFillsTheBoxPlanBetweenItsHeights)
{
    HostProject::SetCurrentStory(1);  // level 3
    API_Guid guid = {};
    // The slab lies between 3 and 1. The box supplies only the plan; its heights of -5 and 5 play
    // no part.
    ASSERT_EQ(CGSUtil::CreateSlab(API_Box3D{0, 0, -5, 2, 1, 5}, 3, 1, 6, guid), NoError);
    const API_Element slab = *HostElements::Record(guid);
    EXPECT_EQ(slab.header.floorInd, 1);
    EXPECT_EQ(slab.slab.thickness, 2.0);
    // The level counts from the story, which lies at 3, so an upper face at 3 gives 0.
    EXPECT_EQ(slab.slab.level, 0.0);
    EXPECT_EQ(slab.slab.buildingMaterial, 6);
    const HostMemo memo = *HostElements::Memo(guid);
    const std::vector<std::pair<double, double>> contour = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}};
    ASSERT_EQ(memo.coords.size(), contour.size() + 1);
    for (std::size_t i = 0; i < contour.size(); ++i) {
        EXPECT_EQ(memo.coords[i + 1].x, contour[i].first);
        EXPECT_EQ(memo.coords[i + 1].y, contour[i].second);
    }
    API_Elem_Head head = slab.header;
    API_Box3D box = {};
    ASSERT_EQ(ACAPI_Database(APIDb_CalcBoundsID, &head, &box), NoError);
    // Absolute bounds: 3 - 2 = 1 at the bottom and 3 at the top.
    EXPECT_EQ(box.zMin, 1.0);
    EXPECT_EQ(box.zMax, 3.0);
}

struct CutZCase {
    const char* name;
    SolidFaces solid;
    double z;
    double volume;  // above z, by hand
};

void PrintTo(const CutZCase& c, std::ostream* os) { *os << c.name; }

class CGSUtilCutZTest : public CGSUtilSolidsTest, public ::testing::WithParamInterface<CutZCase> {};

TEST_P(CGSUtilCutZTest, TheCutGivesThePartAboveTheHeightAndLeavesNoSlab)
{
    HostProject::SetCurrentStory(1);  // the slab's story lies at 3: heights stay absolute
    API_Elem_Head head = {};
    ASSERT_EQ(CGSUtil::CreateMorph(BrepOf(GetParam().solid), 1, 0, 1, 0, &head), NoError);
    std::vector<CKivBrep> breps;
    ASSERT_EQ(CGSUtil::CutZ(head.guid, GetParam().z, 3, breps), NoError);
    // A cut may leave more than one piece, so the faces of the pieces are put together before the
    // volume is taken.
    SolidFaces faces;
    for (const CKivBrep& brep : breps) {
        const SolidFaces part = FacesOf(brep);
        faces.insert(faces.end(), part.begin(), part.end());
    }
    // A cut that leaves nothing is a success with an empty list, not an error.
    EXPECT_EQ(breps.empty(), GetParam().volume == 0.0);
    EXPECT_NEAR(EnclosedVolume(faces), GetParam().volume, 1e-9);
    for (const SolidFace& face : faces) {
        for (const SolidContour& c : face) {
            for (const SolidPoint& p : c) EXPECT_GE(p.z, GetParam().z - 1e-12);
        }
    }
    // The slab and its link to the element are only tools of the cut, and neither may stay in the
    // project.
    EXPECT_TRUE(HostElements::List(API_SlabID).empty());
    EXPECT_TRUE(HostBodies::SolidLinks().empty());
    EXPECT_TRUE(reports.empty());
    // The element itself is as it was.
    CKivAreaCoord3DArrayArray whole;
    ASSERT_EQ(CGSUtil::GetAreaFromBlock(head, whole), NoError);
    EXPECT_NEAR(EnclosedVolume(FacesOf(whole)), EnclosedVolume(GetParam().solid), 1e-9);
}

// Volumes above the cut: cube 4 * 2 = 8, L-shape 14 * 1 = 14, hole 12 * 2 = 24. The sloped top
// passes 3 at x = 2 and reaches 4 at x = 4, a triangle of area 1 over a depth of 2, so 2. A cut
// exactly at the top leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Heights, CGSUtilCutZTest,
    ::testing::Values(CutZCase{"Cube", Prism({kSquare}, Flat(0), Flat(3)), 1, 8},
                      CutZCase{"LShaped", Prism({kL}, Flat(0), Flat(3)), 2, 14},
                      CutZCase{"SlopedTop", Prism({kRect}, Flat(0), SlopedTop), 3, 2},
                      CutZCase{"Hole", Prism(kSquareWithHole, Flat(0), Flat(3)), 1, 24},
                      CutZCase{"AboveItAll", Prism({kSquare}, Flat(0), Flat(3)), 5, 0},
                      CutZCase{"AtItsTop", Prism({kSquare}, Flat(0), Flat(3)), 3, 0},
                      CutZCase{"BelowItAll", Prism({kSquare}, Flat(1), Flat(3)), -1, 8}),
    [](const ::testing::TestParamInfo<CutZCase>& info) { return std::string(info.param.name); });

TEST_F(CGSUtilSolidsTest, TheCutReportsTheFirstFailureAndRemovesItsSlab)
{
    API_Elem_Head cube = {};
    ASSERT_EQ(CGSUtil::KivBlockToMorph(Block(kSquare, Flat(0), Flat(3)), 1, 0, 1, 0, &cube), NoError);
    std::vector<CKivBrep> breps;

    // An element without a 3-D body and an unknown identifier are both refused before a slab is
    // made.
    const API_Guid line = AddLine(0, 0, 1, 1);
    EXPECT_EQ(CGSUtil::CutZ(line, 1.0, 0, breps), APIERR_NO3D);
    EXPECT_EQ(CGSUtil::CutZ(GSGuid2APIGuid(GS::Guid::CreateNew()), 1.0, 0, breps), APIERR_BADID);
    EXPECT_TRUE(HostElements::List(API_SlabID).empty()) << "no slab made";

    // Failures are injected ever later in the cut: at the link, at reading the model, at deleting
    // the slab. Each time, what had been made up to then has to be undone.
    HostFaults::FailNext(HostOp::SolidLink, APIERR_GENERAL);
    EXPECT_EQ(CGSUtil::CutZ(cube.guid, 1.0, 0, breps), APIERR_GENERAL);
    EXPECT_TRUE(HostElements::List(API_SlabID).empty());

    HostFaults::FailNext(HostOp::Model3D, APIERR_MEMFULL);
    EXPECT_EQ(CGSUtil::CutZ(cube.guid, 1.0, 0, breps), APIERR_MEMFULL);
    EXPECT_TRUE(HostElements::List(API_SlabID).empty());
    EXPECT_TRUE(HostBodies::SolidLinks().empty()) << "the link is removed";

    HostFaults::FailNext(HostOp::ElementDelete, APIERR_REFUSEDCMD);
    EXPECT_EQ(CGSUtil::CutZ(cube.guid, 1.0, 0, breps), APIERR_REFUSEDCMD);
    EXPECT_EQ(reports.size(), 1u) << "the failed deletion is reported";
    // The cut had already been read when the deletion failed, so the caller gets the result
    // together with the error.
    EXPECT_EQ(breps.size(), 1u);
}

TEST_F(CGSUtilSolidsTest, ACurtainWallGivesItsBaseHeightAndSlant)
{
    API_Element wall = {};
    wall.header.typeID = API_CurtainWallID;
    wall.header.layer = 1;
    wall.header.floorInd = 1;
    wall.curtainWall.base = 0.5;
    // API_Element is a union whose members begin with the same head, so the identifier set here is
    // also found in wall.curtainWall, which is what GetCWallParameter receives.
    wall.header.guid = HostElements::Add(wall);
    API_ElementQuantity quantities = {};
    quantities.cwall.length = 4.0;
    quantities.cwall.slantAngle = Pi / 3;
    HostElements::SetQuantities(wall.header.guid, quantities);

    double base = 0.0;
    double height = 0.0;
    double angle = 0.0;
    ASSERT_EQ(CGSUtil::GetCWallParameter(wall.curtainWall, base, height, angle), NoError);
    // Story 1 at 3.0 plus the wall's own base of 0.5.
    EXPECT_EQ(base, 3.5);
    // The length is measured along the slanted wall, so the upright height is 4 * sin(60°), about
    // 3.46.
    EXPECT_DOUBLE_EQ(height, 4.0 * std::sin(Pi / 3));
    EXPECT_DOUBLE_EQ(angle, Pi / 3);

    HostFaults::FailNext(HostOp::ElementQuantities, APIERR_GENERAL);
    EXPECT_EQ(CGSUtil::GetCWallParameter(wall.curtainWall, base, height, angle), APIERR_GENERAL);
    EXPECT_EQ(height, 0.0) << "written all the same";
    EXPECT_EQ(angle, 0.0);

    API_Element line = {};
    line.header.guid = AddLine(0, 0, 1, 1);
    // Marker values: an element of the wrong type is refused before the results are written,
    // unlike the failed quantities above.
    base = height = angle = 7.0;
    EXPECT_EQ(CGSUtil::GetCWallParameter(line.curtainWall, base, height, angle), APIERR_BADELEMENTTYPE);
    EXPECT_EQ(base, 7.0);
    EXPECT_EQ(height, 7.0);
}

}  // namespace
