// The stand-in host's morph bodies, 3-D model and solid operations: the body calls and their refusals, the
// bodies morphs keep, the model read component by component, and subtraction by a slab checked against
// volumes computed here.
#include "HostFixture.h"
#include "SolidShapes.h"

#include <cmath>
#include <limits>
#include <map>

namespace {

// Every test built on this fixture is also a leak check. Bodies, the parts that Finish hands to a
// memo and host memory blocks must all be released by the end of the test, including tests that
// provoke errors.
class HostBodiesTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // Taken after the base setup, so whatever that allocates belongs to the baseline and is
        // not blamed on the test.
        blocks = PlatformLiveMemoryBlocks();
    }
    void TearDown() override
    {
        // The counts are read before the base teardown, so they show what the test itself left.
        EXPECT_EQ(HostBodies::OpenBodies(), 0) << "a body was left undisposed";
        EXPECT_EQ(HostBodies::HandedOutBodyParts(), 0) << "a memo's body was left";
        EXPECT_EQ(PlatformLiveMemoryBlocks(), blocks) << "host memory left behind";
        HostFixture::TearDown();
    }
    std::size_t blocks = 0;
};

// A triangle's body: vertices 1 to 3, edges 1 (1-2), 2 (2-3), 3 (3-1), one normal.
API_BodyBuild* Triangle()
{
    // The caller owns the returned body and has to pass it to ACAPI_Body_Dispose, or TearDown
    // counts it as open.
    API_BodyBuild* body = nullptr;
    EXPECT_EQ(ACAPI_Body_Create(&body), NoError);
    // These receive the new indices, which are not used here: callers rely on numbering that
    // starts at 1 and follows the order of the calls.
    UInt32 v = 0;
    Int32 e = 0;
    for (const API_Coord3D& p : {API_Coord3D{0, 0, 0}, API_Coord3D{1, 0, 0}, API_Coord3D{0, 1, 0}}) {
        EXPECT_EQ(ACAPI_Body_AddVertex(body, p, v), NoError);
    }
    EXPECT_EQ(ACAPI_Body_AddEdge(body, 1, 2, e), NoError);
    EXPECT_EQ(ACAPI_Body_AddEdge(body, 2, 3, e), NoError);
    EXPECT_EQ(ACAPI_Body_AddEdge(body, 3, 1, e), NoError);
    EXPECT_EQ(ACAPI_Body_AddPolyNormal(body, API_Vector3D{0, 0, 1}, e), NoError);
    return body;
}

// The faces of each body of an element's 3-D model in project coordinates, read through the component calls.
std::vector<SolidFaces> ModelBodies(const API_Guid& guid)
{
    // Walks the model from body to polygon, polygon edge, edge and vertex, and rebuilds each face
    // as a list of contours. The first contour is the outline and later ones are holes. Points
    // come out with the body's matrix applied, so callers can compare them with project
    // coordinates.
    API_Elem_Head head = {};
    head.guid = guid;
    API_ElemInfo3D info = {};
    EXPECT_EQ(ACAPI_Element_Get3DInfo(head, &info), NoError);
    std::vector<SolidFaces> bodies;
    // An element cut away completely still has 3-D info, but its last body lies below its first,
    // so the loop does not run and the result is empty.
    for (Int32 b = info.firstBody; b <= info.lastBody; ++b) {
        API_Component3D c = {};
        c.header = {API_3DBodyID, b};
        EXPECT_EQ(ACAPI_3D_GetComponent(&c), NoError);
        // The body is copied because m points into it and the lambda reads m for each vertex.
        const API_3DBodyType body = c.body;
        const double* m = body.tranmat;
        auto vertex = [&](Int32 index) {
            API_Component3D v = {};
            v.header = {API_3DVertexID, index};
            EXPECT_EQ(ACAPI_3D_GetComponent(&v), NoError);
            const API_3DVertexType& p = v.vertex;
            // The matrix has three rows of four values; the fourth of each row, at 3, 7 and 11, is
            // the shift along x, y and z.
            return SolidPoint{m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                              m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
        };
        SolidFaces faces;
        for (Int32 p = body.firstPolygon; p <= body.lastPolygon; ++p) {
            API_Component3D polygon = {};
            polygon.header = {API_3DPolygonID, p};
            EXPECT_EQ(ACAPI_3D_GetComponent(&polygon), NoError);
            // A face starts with one empty contour, so that face.back() is valid for the first
            // edge.
            SolidFace face(1);
            for (Int32 k = polygon.polygon.firstPolyEdge; k <= polygon.polygon.lastPolyEdge; ++k) {
                API_Component3D pedge = {};
                pedge.header = {API_3DPolyEdgeID, k};
                EXPECT_EQ(ACAPI_3D_GetComponent(&pedge), NoError);
                // Edge index 0 is no edge but the separator between contours; what follows it
                // belongs to the next hole.
                if (pedge.polyEdge.edge == 0) {
                    face.emplace_back();
                    continue;
                }
                API_Component3D edge = {};
                // The sign of the index gives the direction of travel and its absolute value the
                // edge.
                edge.header = {API_3DEdgeID, std::abs(pedge.polyEdge.edge)};
                EXPECT_EQ(ACAPI_3D_GetComponent(&edge), NoError);
                // Just the starting point of each edge is stored, which is vertex2 when the edge
                // is run backwards. Its end is the start of the next edge, so each corner appears
                // once and the contour closes implicitly.
                face.back().push_back(vertex(pedge.polyEdge.edge > 0 ? edge.edge.vertex1 : edge.edge.vertex2));
            }
            faces.push_back(std::move(face));
        }
        bodies.push_back(std::move(faces));
    }
    return bodies;
}

SolidFaces ModelFaces(const API_Guid& guid, int* bodies = nullptr)
{
    const std::vector<SolidFaces> each = ModelBodies(guid);
    // The count is optional; callers ask for it when it matters whether a cut left one piece or
    // several.
    if (bodies != nullptr) *bodies = static_cast<int>(each.size());
    SolidFaces all;
    for (const SolidFaces& faces : each) all.insert(all.end(), faces.begin(), faces.end());
    return all;
}

// Every edge of the faces is run as often one way as the other (points compared exactly).
bool Balanced(const SolidFaces& faces)
{
    using P = std::tuple<double, double, double>;
    std::map<std::pair<P, P>, int> count;
    for (const SolidFace& face : faces) {
        for (const SolidContour& c : face) {
            for (std::size_t i = 0; i < c.size(); ++i) {
                const SolidPoint& a = c[i];
                // The modulo joins the last point to the first, since contours do not repeat their
                // starting point.
                const SolidPoint& b = c[(i + 1) % c.size()];
                ++count[{P{a.x, a.y, a.z}, P{b.x, b.y, b.z}}];
            }
        }
    }
    for (const auto& [edge, n] : count) {
        // Each directed edge needs the same number of runs in the opposite direction. A face that
        // is missing or turned round breaks this for its edges.
        const auto back = count.find({edge.second, edge.first});
        if (back == count.end() || back->second != n) return false;
    }
    // No faces would pass the loop trivially, so an empty list counts as unbalanced.
    return !faces.empty();
}

// A slab of the contours (the first the outline) from top - thickness to top above its story.
API_Guid AddSlab(const std::vector<std::vector<API_Coord>>& contours, double top, double thickness, short floor = 0)
{
    API_Element slab = {};
    slab.header.typeID = API_SlabID;
    slab.header.layer = 1;
    slab.header.floorInd = floor;
    slab.slab.level = top;
    slab.slab.thickness = thickness;
    HostMemo memo;
    // Points and contour ends are counted from 1, so slot 0 of both lists is filled with a dummy
    // entry.
    memo.coords.push_back(API_Coord{0, 0});
    memo.pends.push_back(0);
    for (const std::vector<API_Coord>& c : contours) {
        memo.coords.insert(memo.coords.end(), c.begin(), c.end());
        // Each contour repeats its first point at the end, and pends holds the index of that
        // closing point. A four-cornered outline takes coords 1 to 5 with end 5, and a
        // four-cornered hole after it 6 to 10 with end 10.
        memo.coords.push_back(c.front());
        memo.pends.push_back(static_cast<Int32>(memo.coords.size() - 1));
    }
    return HostElements::Add(slab, memo);
}

// The square reaches from -10 to 10 and so covers the shapes used here, which lie between 0 and 5.
// For bottom -1 and top 1 the slab gets level 1 and thickness 2.
API_Guid AddCoveringSlab(double bottom, double top) { return AddSlab({{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}}, top, top - bottom); }

// Area 2 * 3 = 6.
const std::vector<PlanContour> kBox = {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}};
// Area 4 * 2 + 2 * 3 = 14.
const std::vector<PlanContour> kL = {{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 5}, {0, 5}}};
// Area 16 - 4 = 12. The hole runs the opposite way round to the outline.
const std::vector<PlanContour> kSquareWithHole = {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}};

// An upside-down U: a 3 x 3 profile in the xz-plane with a 1 x 2 notch from the top, 2 deep along y.
SolidFaces UShape()
{
    const SolidContour profile = {{0, 0, 0}, {3, 0, 0}, {3, 0, 3}, {2, 0, 3}, {2, 0, 1}, {1, 0, 1}, {1, 0, 3}, {0, 0, 3}};
    // The profile's area is 9 - 2 = 7, so the solid has a volume of 14, and above z = 2 just the
    // two arms remain.
    return Extrusion({profile}, SolidPoint{0, 2, 0});
}

TEST_F(HostBodiesTest, BodyCallsNumberFromOneAndFinishIntoTheMemo)
{
    API_BodyBuild* body = Triangle();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(HostBodies::OpenBodies(), 1);
    UInt32 polygon = 0;
    ASSERT_EQ(ACAPI_Body_AddPolygon(body, GS::Array<Int32>{1, 2, 3}, 1, API_OverriddenAttribute{true, 7}, polygon), NoError);
    EXPECT_EQ(polygon, 1u);
    // The same triangle run backwards: the order is reversed and each index negated. Together the
    // two polygons form a flat body with two faces, each with its own material.
    ASSERT_EQ(ACAPI_Body_AddPolygon(body, GS::Array<Int32>{-3, -2, -1}, 1, API_OverriddenAttribute{true, 2}, polygon), NoError);
    EXPECT_EQ(polygon, 2u);

    API_ElementMemo memo = {};
    ASSERT_EQ(ACAPI_Body_Finish(body, &memo.morphBody, &memo.morphMaterialMapTable), NoError);
    ASSERT_NE(memo.morphBody, nullptr);
    ASSERT_NE(memo.morphMaterialMapTable, nullptr);
    // Finish hands out two parts, the body and the material table, and both belong to the memo
    // from then on.
    EXPECT_EQ(HostBodies::HandedOutBodyParts(), 2);
    // A second finish replaces what the memo held.
    ASSERT_EQ(ACAPI_Body_Finish(body, &memo.morphBody, &memo.morphMaterialMapTable), NoError);
    EXPECT_EQ(HostBodies::HandedOutBodyParts(), 2);

    API_Element morph = {};
    morph.header.typeID = API_MorphID;
    ASSERT_EQ(ACAPI_Element_GetDefaults(&morph, nullptr), NoError);
    ASSERT_EQ(ACAPI_Element_Create(&morph, &memo), NoError);
    // The morph keeps its own copy, so the builder and then the memo can be released before the
    // kept body is examined below.
    EXPECT_EQ(ACAPI_Body_Dispose(&body), NoError);
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(HostBodies::OpenBodies(), 0);
    ACAPI_DisposeElemMemoHdls(&memo);
    EXPECT_EQ(memo.morphBody, nullptr);

    const std::optional<HostBody> kept = HostBodies::MorphBody(morph.header.guid);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->vertices.size(), 3u);
    ASSERT_EQ(kept->polygons.size(), 2u);
    EXPECT_EQ(kept->polygons[1].edges, (std::vector<Int32>{-3, -2, -1}));
    // The table has one entry per polygon, in the order the polygons were added.
    const std::vector<API_OverriddenAttribute> table = HostBodies::MorphMaterials(morph.header.guid);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].attributeIndex, 7);
    EXPECT_EQ(table[1].attributeIndex, 2);
}

TEST_F(HostBodiesTest, BodyCallsRefuseWhatNamesNothing)
{
    API_BodyBuild* body = Triangle();
    UInt32 v = 0;
    Int32 e = 0;
    UInt32 p = 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ACAPI_Body_AddVertex(body, API_Coord3D{nan, 0, 0}, v), APIERR_BADPARS);
    // The triangle has vertices 1 to 3, so both 4 and 0 name nothing. An edge from a vertex to
    // itself names existing vertices and is refused as a bad parameter instead.
    EXPECT_EQ(ACAPI_Body_AddEdge(body, 1, 4, e), APIERR_BADINDEX);
    EXPECT_EQ(ACAPI_Body_AddEdge(body, 0, 1, e), APIERR_BADINDEX);
    EXPECT_EQ(ACAPI_Body_AddEdge(body, 2, 2, e), APIERR_BADPARS);
    EXPECT_EQ(ACAPI_Body_AddPolyNormal(body, API_Vector3D{0, 0, 0}, e), APIERR_BADPARS);
    // Three edges and one normal exist. Edge 4, normal 2 and normal 0 are each out of range, so a
    // polygon cannot do without a normal.
    EXPECT_EQ(ACAPI_Body_AddPolygon(body, GS::Array<Int32>{1, 2, 4}, 1, {}, p), APIERR_BADINDEX);
    EXPECT_EQ(ACAPI_Body_AddPolygon(body, GS::Array<Int32>{1, 2, 3}, 2, {}, p), APIERR_BADINDEX);
    EXPECT_EQ(ACAPI_Body_AddPolygon(body, GS::Array<Int32>{1, 2, 3}, 0, {}, p), APIERR_BADINDEX);
    API_ElementMemo memo = {};
    EXPECT_EQ(ACAPI_Body_Finish(body, &memo.morphBody, &memo.morphMaterialMapTable), APIERR_IRREGULARPOLY)
        << "a body of no polygon";
    // A refused Finish must leave the memo empty; otherwise the caller would have to free parts
    // after an error.
    EXPECT_EQ(memo.morphBody, nullptr);
    ACAPI_Body_Dispose(&body);

    // The injected failure must open no body, since the caller gets a null pointer and would have
    // nothing to dispose of.
    HostFaults::FailNext(HostOp::BodyCreate, APIERR_MEMFULL);
    EXPECT_EQ(ACAPI_Body_Create(&body), APIERR_MEMFULL);
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(HostBodies::OpenBodies(), 0);
}

struct PolygonCase {
    const char* name;
    std::vector<Int32> edges;
    bool accepted;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

class HostBodyPolygonTest : public HostBodiesTest, public ::testing::WithParamInterface<PolygonCase> {};

// AddPolygon checks that the edges exist, not that they join up, so each list here is accepted at
// first. Finish then follows the contours and hands out either both parts or neither.
TEST_P(HostBodyPolygonTest, FinishAcceptsOnlyContoursThatCloseRound)
{
    API_BodyBuild* body = Triangle();
    Int32 e = 0;
    // Edge 4 joins the same vertices as edge 3 but runs from 1 to 3, which allows cases that go
    // back and forth.
    ASSERT_EQ(ACAPI_Body_AddEdge(body, 1, 3, e), NoError);  // edge 4
    UInt32 p = 0;
    ASSERT_EQ(ACAPI_Body_AddPolygon(body, GS::Array<Int32>(GetParam().edges), 1, {}, p), NoError);
    API_ElementMemo memo = {};
    const GSErrCode err = ACAPI_Body_Finish(body, &memo.morphBody, &memo.morphMaterialMapTable);
    EXPECT_EQ(err, GetParam().accepted ? NoError : APIERR_IRREGULARPOLY);
    EXPECT_EQ(memo.morphBody != nullptr, GetParam().accepted);
    EXPECT_EQ(memo.morphMaterialMapTable != nullptr, GetParam().accepted);
    // Runs for refused cases as well, where the members are still null.
    ACAPI_DisposeElemMemoHdls(&memo);
    ACAPI_Body_Dispose(&body);
}

// An edge has to start where the previous one ended, and the last has to return to the start. With
// -1, -3, -2 the path is 2 to 1, 1 to 3, 3 to 2, which closes. In 1, 2, -4, 4, -3 the fourth edge
// ends at 3 but the fifth starts at 1. The pair 4, -4 does close, yet two edges are too few for a
// contour. A 0 is valid only between two non-empty contours.
INSTANTIATE_TEST_SUITE_P(
    Polygons, HostBodyPolygonTest,
    ::testing::Values(PolygonCase{"Forward", {1, 2, 3}, true}, PolygonCase{"Backward", {-3, -2, -1}, true},
                      PolygonCase{"StartsAnywhere", {2, 3, 1}, true},
                      PolygonCase{"TwoContours", {1, 2, 3, 0, -1, -3, -2}, true},
                      PolygonCase{"ThroughAnotherEdge", {1, 2, -4, 4, -3}, false},
                      PolygonCase{"OpenChain", {1, 2}, false}, PolygonCase{"WrongOrder", {1, 3, 2}, false},
                      PolygonCase{"WrongWay", {1, -2, 3}, false}, PolygonCase{"TwoEdgesBackAndForth", {4, -4}, false},
                      PolygonCase{"Empty", {}, false}, PolygonCase{"LeadingSeparator", {0, 1, 2, 3}, false},
                      PolygonCase{"TrailingSeparator", {1, 2, 3, 0}, false},
                      PolygonCase{"DoubleSeparator", {1, 2, 3, 0, 0, 1, 2, 3}, false}),
    [](const ::testing::TestParamInfo<PolygonCase>& info) { return std::string(info.param.name); });

TEST_F(HostBodiesTest, AMorphNeedsAFinishedBody)
{
    API_Element morph = {};
    morph.header.typeID = API_MorphID;
    ASSERT_EQ(ACAPI_Element_GetDefaults(&morph, nullptr), NoError);
    // A missing memo and a memo without a body are refused alike, and the list checked at the end
    // shows that neither call left a morph behind.
    EXPECT_EQ(ACAPI_Element_Create(&morph, nullptr), APIERR_BADPARS);
    API_ElementMemo memo = {};
    EXPECT_EQ(ACAPI_Element_Create(&morph, &memo), APIERR_BADPARS);
    EXPECT_TRUE(HostElements::List(API_MorphID).empty());
}

TEST_F(HostBodiesTest, AMorphIsItsBodyMovedByItsMatrix)
{
    const SolidFaces box = Prism(kBox, Flat(0), Flat(4));
    // A quarter turn about z, then 10 along x and 1 up.
    const double turn[12] = {0, -1, 0, 10, 1, 0, 0, 0, 0, 0, 1, 1};
    // The matrix takes (x, y, z) to (10 - y, x, z + 1). The box of 2 x 3 x 4 therefore spans x
    // from 7 to 10, y from 0 to 2 and z from 1 to 5, the bounds expected below.
    const API_Guid guid = HostBodies::AddMorph(BodyOfFaces(box), 1, 0, turn);

    API_Elem_Head head = {};
    head.guid = guid;
    API_ElemInfo3D info = {};
    ASSERT_EQ(ACAPI_Element_Get3DInfo(head, &info), NoError);
    ASSERT_EQ(info.firstBody, 1);
    ASSERT_EQ(info.lastBody, 1);
    API_Component3D c = {};
    c.header = {API_3DBodyID, 1};
    ASSERT_EQ(ACAPI_3D_GetComponent(&c), NoError);
    EXPECT_EQ(c.body.lastVertex - c.body.firstVertex + 1, 8);
    EXPECT_EQ(c.body.lastEdge - c.body.firstEdge + 1, 12);
    EXPECT_EQ(c.body.lastPolygon - c.body.firstPolygon + 1, 6);
    EXPECT_EQ(c.body.tranmat[3], 10.0);
    EXPECT_EQ(c.body.elemGuid, guid);
    c.header = {API_3DVertexID, 3};  // the body's own coordinates
    ASSERT_EQ(ACAPI_3D_GetComponent(&c), NoError);
    // The model stores the point without the matrix; with it applied, z would be 5.
    EXPECT_EQ(c.vertex.z, 4.0);

    // A turn and a shift keep the volume: 2 * 3 * 4 = 24.
    EXPECT_NEAR(EnclosedVolume(ModelFaces(guid)), 24.0, 1e-9);
    API_Box3D box3D = {};
    ASSERT_EQ(ACAPI_Database(APIDb_CalcBoundsID, &head, &box3D), NoError);
    EXPECT_DOUBLE_EQ(box3D.xMin, 7.0);
    EXPECT_DOUBLE_EQ(box3D.xMax, 10.0);
    EXPECT_DOUBLE_EQ(box3D.yMin, 0.0);
    EXPECT_DOUBLE_EQ(box3D.yMax, 2.0);
    EXPECT_DOUBLE_EQ(box3D.zMin, 1.0);
    EXPECT_DOUBLE_EQ(box3D.zMax, 5.0);
}

TEST_F(HostBodiesTest, ASlabIsAPrismWithItsHolesAboveItsStory)
{
    HostProject::SetStories(0, {0.0, 3.0});
    // The outline is given clockwise and the hole counter-clockwise, the reverse of the shapes
    // above. The volume must still come out positive, so the direction of the input contours must
    // not matter.
    const API_Guid slab = AddSlab({{{0, 0}, {0, 4}, {4, 4}, {4, 0}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}}, 0.5, 0.25, 1);
    API_Elem_Head head = {};
    head.guid = slab;
    API_ElemInfo3D info = {};
    ASSERT_EQ(ACAPI_Element_Get3DInfo(head, &info), NoError);
    API_Component3D c = {};
    c.header = {API_3DBodyID, info.firstBody};
    ASSERT_EQ(ACAPI_3D_GetComponent(&c), NoError);
    const API_3DBodyType body = c.body;
    // Two contours of four corners give 8 points at the top and 8 at the bottom; 8 edges above, 8
    // below and 8 upright; and 2 flat faces plus 8 sides.
    EXPECT_EQ(body.lastVertex - body.firstVertex + 1, 16);
    EXPECT_EQ(body.lastEdge - body.firstEdge + 1, 24);
    EXPECT_EQ(body.lastPolygon - body.firstPolygon + 1, 10);
    EXPECT_EQ(body.tranmat[11], 3.0);  // the story's level

    int bodies = 0;
    const SolidFaces faces = ModelFaces(slab, &bodies);
    EXPECT_EQ(bodies, 1);
    ASSERT_EQ(faces[0].size(), 2u) << "the top face and its hole";
    // The story's level 3 plus the slab's own level 0.5. The thickness of 0.25 goes down from
    // there, to 3.25.
    EXPECT_EQ(faces[0][0][0].z, 3.5);
    EXPECT_TRUE(Balanced(faces));
    EXPECT_NEAR(EnclosedVolume(faces), 12 * 0.25, 1e-12);
    API_Box3D box = {};
    ASSERT_EQ(ACAPI_Database(APIDb_CalcBoundsID, &head, &box), NoError);
    EXPECT_DOUBLE_EQ(box.zMin, 3.25);
    EXPECT_DOUBLE_EQ(box.zMax, 3.5);
}

TEST_F(HostBodiesTest, TheModelNumbersTheBodiesOfTheLiveElementsInOrder)
{
    // The line comes first but has no body, so it must not use up a body number.
    const API_Guid line = AddLine(0, 0, 1, 1);
    const API_Guid first = HostBodies::AddMorph(BodyOfFaces(Prism(kBox, Flat(0), Flat(1))));
    const API_Guid second = HostBodies::AddMorph(BodyOfFaces(Prism(kL, Flat(0), Flat(1))));
    API_Elem_Head head = {};
    API_ElemInfo3D info = {};
    head.guid = second;
    ASSERT_EQ(ACAPI_Element_Get3DInfo(head, &info), NoError);
    EXPECT_EQ(info.firstBody, 2);
    API_Component3D c = {};
    c.header = {API_3DBodyID, 2};
    ASSERT_EQ(ACAPI_3D_GetComponent(&c), NoError);
    // Components are numbered through the whole model, so the second body starts after the box's 8
    // vertices, 12 edges and 6 polygons.
    EXPECT_EQ(c.body.firstVertex, 9);  // after the box's eight
    EXPECT_EQ(c.body.firstEdge, 13);
    EXPECT_EQ(c.body.firstPolygon, 7);

    ASSERT_EQ(ACAPI_Element_Delete(GS::Array<API_Guid>{first}), NoError);
    // Deleting the first morph renumbers the rest: the second morph's body goes from 2 to 1.
    // Component indices therefore must be fetched again after a change to the elements.
    ASSERT_EQ(ACAPI_Element_Get3DInfo(head, &info), NoError);
    EXPECT_EQ(info.firstBody, 1);
    head.guid = first;
    EXPECT_EQ(ACAPI_Element_Get3DInfo(head, &info), APIERR_DELETED);
    head.guid = line;
    EXPECT_EQ(ACAPI_Element_Get3DInfo(head, &info), APIERR_NO3D);
    API_Box3D box = {};
    EXPECT_EQ(ACAPI_Database(APIDb_CalcBoundsID, &head, &box), APIERR_NO3D);
    head.guid = GSGuid2APIGuid(GS::Guid::CreateNew());
    EXPECT_EQ(ACAPI_Element_Get3DInfo(head, &info), APIERR_BADID);

    // Only the L remains, with 2 * 6 = 12 vertices, so 17 is beyond the model.
    c.header = {API_3DVertexID, 17};
    EXPECT_EQ(ACAPI_3D_GetComponent(&c), APIERR_BADINDEX);
    c.header = {API_3DPolyEdgeID, 0};
    EXPECT_EQ(ACAPI_3D_GetComponent(&c), APIERR_BADINDEX);
    c.header = {static_cast<API_3DTypeID>(9), 1};
    EXPECT_EQ(ACAPI_3D_GetComponent(&c), APIERR_BADPARS);
    HostFaults::FailNext(HostOp::Model3D, APIERR_GENERAL);
    // Vertex 1 exists, so the error can come only from the injected failure.
    c.header = {API_3DVertexID, 1};
    EXPECT_EQ(ACAPI_3D_GetComponent(&c), APIERR_GENERAL);
}

TEST_F(HostBodiesTest, ABodyIsClosedWhenEveryEdgeRunsBothWays)
{
    const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    const SolidFaces box = Prism(kBox, Flat(0), Flat(4));
    EXPECT_TRUE(HostBodies::IsClosed(BodyOfFaces(box), identity));
    EXPECT_TRUE(HostBodies::IsClosed(BodyOfFaces(Prism(kSquareWithHole, Flat(0), Flat(1))), identity));
    EXPECT_TRUE(HostBodies::IsClosed(BodyOfFaces(UShape()), identity));

    // Every face with vertices of its own, as blocks become morphs: the same points count as one.
    HostBody separate;
    // Builds one body out of six single-face bodies. Corners shared by faces become separate
    // vertices at equal places, so IsClosed has to match edges by position rather than by index.
    for (const SolidFace& face : box) {
        const HostBody one = BodyOfFaces({face});
        // Both offsets are read before anything is appended. Indices start at 1, so vertex 1 of a
        // face becomes base + 1, the first one added for it.
        const auto base = static_cast<UInt32>(separate.vertices.size());
        const auto edgeBase = static_cast<Int32>(separate.edges.size());
        separate.vertices.insert(separate.vertices.end(), one.vertices.begin(), one.vertices.end());
        for (HostBodyEdge e : one.edges) separate.edges.push_back(HostBodyEdge{e.vertex1 + base, e.vertex2 + base});
        HostBodyPolygon polygon = one.polygons[0];
        // Adding the offset suits positive indices; a backward edge would need it subtracted and a
        // separator 0 left as it is. The box's faces have no holes, so no separator occurs.
        for (Int32& e : polygon.edges) e += edgeBase;
        separate.normals.push_back(one.normals[0]);
        // The size after the append is the index of the new normal, counted from 1.
        polygon.normal = static_cast<Int32>(separate.normals.size());
        separate.polygons.push_back(polygon);
    }
    EXPECT_TRUE(HostBodies::IsClosed(separate, identity));

    SolidFaces open = box;
    open.pop_back();
    EXPECT_FALSE(HostBodies::IsClosed(BodyOfFaces(open), identity));
    EXPECT_FALSE(HostBodies::IsClosed(BodyOfFaces({box[0]}), identity));
    SolidFaces inward = box;
    // Reversing one face makes its edges run the same way as in its neighbours, so the body is not
    // closed although no face is missing.
    for (SolidContour& c : inward[0]) std::reverse(c.begin(), c.end());
    EXPECT_FALSE(HostBodies::IsClosed(BodyOfFaces(inward), identity)) << "a face turned the wrong way";
}

// A piece is what remains on one side of the slab, whether connected or not: the two arms of the U
// count as one piece of volume 4. An empty list means that nothing is left.
struct CutCase {
    const char* name;
    SolidFaces target;
    double bottom;  // the slab's
    double top;
    std::vector<double> volumes;  // of the pieces left, the one above first
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class HostSolidCutTest : public HostBodiesTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(HostSolidCutTest, SubtractingASlabLeavesThePartsAboveAndBelowIt)
{
    const CutCase& cut = GetParam();
    const API_Guid target = HostBodies::AddMorph(BodyOfFaces(cut.target));
    const API_Guid slab = AddCoveringSlab(cut.bottom, cut.top);
    const std::size_t changes = HostEvents::Changes().size();
    ASSERT_EQ(ACAPI_Element_SolidLink_Create(target, slab, APISolid_SubtractID, 1), NoError);
    // Creating the link is reported as exactly one change.
    EXPECT_EQ(HostEvents::Changes().size(), changes + 1);
    ASSERT_EQ(HostBodies::SolidLinks().size(), 1u);
    EXPECT_EQ(HostBodies::SolidLinks()[0].flags, 1u);

    int bodies = 0;
    const SolidFaces all = ModelFaces(target, &bodies);
    // Asserted because the loop below indexes cut.volumes by piece.
    ASSERT_EQ(bodies, static_cast<int>(cut.volumes.size()));
    double total = 0.0;
    for (double v : cut.volumes) total += v;
    EXPECT_NEAR(EnclosedVolume(all), total, 1e-9);
    for (const SolidFace& face : all) {
        for (const SolidContour& c : face) {
            // No corner may lie strictly inside the slab; the small tolerance allows for rounding
            // at the cut planes.
            for (const SolidPoint& p : c) EXPECT_TRUE(p.z >= cut.top - 1e-12 || p.z <= cut.bottom + 1e-12) << p.z;
        }
    }
    const std::vector<SolidFaces> pieces = ModelBodies(target);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // Checked piece by piece as well, since a correct total could hide volume credited to the
        // wrong side.
        EXPECT_NEAR(EnclosedVolume(pieces[k]), cut.volumes[k], 1e-9) << "piece " << k;
        EXPECT_TRUE(Balanced(pieces[k])) << "piece " << k;
    }

    ASSERT_EQ(ACAPI_Element_SolidLink_Remove(target, slab), NoError);
    EXPECT_TRUE(HostBodies::SolidLinks().empty());
    // Removing the link brings back the full volume, so the cut is worked out for the model and
    // the morph's own body is not altered.
    EXPECT_NEAR(EnclosedVolume(ModelFaces(target)), EnclosedVolume(cut.target), 1e-9);
}

// The volumes follow from area times remaining height: the box cut at 1 keeps 6 * 3 = 18, the L 14
// * 2 = 28, the square with its hole 12 * 1 = 12. The U keeps two arms of 1 * 1 * 2. A slab from
// 1.5 to 2.5 leaves 6 * 1.5 = 9 on each side. A slab that merely touches the bottom at 0 removes
// nothing, and one ending at the top leaves no flat piece above it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HostSolidCutTest,
    ::testing::Values(
        CutCase{"BoxCutAtOne", Prism(kBox, Flat(0), Flat(4)), -1, 1, {18}},
        CutCase{"LCutAtOne", Prism(kL, Flat(0), Flat(3)), -1, 1, {28}},
        // Top z = 2 + x / 2 over 4 x 2: what lies above 3 is a wedge of 2.
        CutCase{"SlopedTopCutAtThree", Prism({{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}, Flat(0), [](double x, double) { return 2 + x / 2; }),
                -1, 3, {2}},
        CutCase{"HoleCutAtTwo", Prism(kSquareWithHole, Flat(0), Flat(3)), -1, 2, {12}},
        CutCase{"UCutThroughItsArms", UShape(), -1, 2, {4}},
        CutCase{"SlabThroughTheMiddle", Prism(kBox, Flat(0), Flat(4)), 1.5, 2.5, {9, 9}},
        CutCase{"SlabAboveTheTop", Prism(kBox, Flat(0), Flat(4)), 5, 6, {24}},
        CutCase{"SlabEndingAtTheTop", Prism(kBox, Flat(0), Flat(4)), 2, 4, {12}},
        CutCase{"SlabEndingAtTheBottom", Prism(kBox, Flat(0), Flat(4)), -2, 0, {24}},
        CutCase{"SlabAroundItAll", Prism(kBox, Flat(0), Flat(4)), -1, 5, {}}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST_F(HostBodiesTest, ACutWithAHoleIsCappedByAFaceWithAHole)
{
    const API_Guid target = HostBodies::AddMorph(BodyOfFaces(Prism(kSquareWithHole, Flat(0), Flat(3))));
    ASSERT_EQ(ACAPI_Element_SolidLink_Create(target, AddCoveringSlab(-1, 2), APISolid_SubtractID, 1), NoError);
    int caps = 0;
    for (const SolidFace& face : ModelFaces(target)) {
        // The cap is recognised by having z exactly 2.0 at each point, so the cut has to take the
        // slab's height as it is and not a rounded result.
        const bool atCut = std::all_of(face.begin(), face.end(), [](const SolidContour& c) {
            return std::all_of(c.begin(), c.end(), [](const SolidPoint& p) { return p.z == 2.0; });
        });
        if (!atCut) continue;
        ++caps;
        // The outline of the cut and the hole inside it.
        ASSERT_EQ(face.size(), 2u);
        double area = 0.0;  // seen from above; the cap faces down
        for (const SolidContour& c : face) {
            for (std::size_t i = 0; i < c.size(); ++i) {
                // The cross products add up to twice the signed area. Seen from above the outline
                // of a face pointing down runs clockwise and gives -16, and its hole +4, hence -12
                // after halving.
                area += c[i].x * c[(i + 1) % c.size()].y - c[(i + 1) % c.size()].x * c[i].y;
            }
        }
        EXPECT_NEAR(area / 2, -12.0, 1e-12);
    }
    EXPECT_EQ(caps, 1);
}

TEST_F(HostBodiesTest, LinksTheStandInCannotComputeAreRefused)
{
    const API_Guid box = HostBodies::AddMorph(BodyOfFaces(Prism(kBox, Flat(0), Flat(4))));
    SolidFaces openFaces = Prism(kBox, Flat(0), Flat(4));
    openFaces.pop_back();
    // An open body is accepted as a morph; it is only as the target of a link that it is refused.
    const API_Guid open = HostBodies::AddMorph(BodyOfFaces(openFaces));
    const API_Guid other = HostBodies::AddMorph(BodyOfFaces(Prism(kL, Flat(0), Flat(1))));
    const API_Guid slab = AddCoveringSlab(-1, 1);
    // This slab is 1 wide and the box 2, so it does not cover the target.
    const API_Guid narrow = AddSlab({{{0, 0}, {1, 0}, {1, 3}, {0, 3}}}, 1, 2);
    // This one does cover the box, so the notch in its corner is the sole reason for refusal.
    const API_Guid concave = AddSlab({{{-5, -5}, {5, -5}, {5, 0}, {4, 0}, {4, 5}, {-5, 5}}}, 1, 2);
    const API_Guid line = AddLine(0, 0, 1, 1);

    // The operator has to be a slab; here it is another morph.
    EXPECT_EQ(ACAPI_Element_SolidLink_Create(box, other, APISolid_SubtractID, 1), APIERR_NOTSUPPORTED);
    EXPECT_EQ(ACAPI_Element_SolidLink_Create(box, narrow, APISolid_SubtractID, 1), APIERR_NOTSUPPORTED);
    EXPECT_EQ(ACAPI_Element_SolidLink_Create(box, concave, APISolid_SubtractID, 1), APIERR_NOTSUPPORTED);
    EXPECT_EQ(ACAPI_Element_SolidLink_Create(box, slab, APIRequestCode("SINT"), 1), APIERR_NOTSUPPORTED);
    EXPECT_EQ(ACAPI_Element_SolidLink_Create(box, box, APISolid_SubtractID, 1), APIERR_BADPARS);
    EXPECT_EQ(ACAPI_Element_SolidLink_Create(open, slab, APISolid_SubtractID, 1), APIERR_IRREGULARPOLY);
    EXPECT_EQ(ACAPI_Element_SolidLink_Create(line, slab, APISolid_SubtractID, 1), APIERR_NO3D);
    EXPECT_EQ(ACAPI_Element_SolidLink_Remove(box, slab), APIERR_LINKNOTEXIST);
    // None of the refused calls may leave a link behind.
    EXPECT_TRUE(HostBodies::SolidLinks().empty());

    ASSERT_EQ(ACAPI_Element_SolidLink_Create(box, slab, APISolid_SubtractID, 0), NoError);
    EXPECT_EQ(ACAPI_Element_SolidLink_Create(box, slab, APISolid_SubtractID, 0), APIERR_LINKEXIST);
    HostFaults::FailNext(HostOp::SolidLink, APIERR_GENERAL);
    EXPECT_EQ(ACAPI_Element_SolidLink_Remove(box, slab), APIERR_GENERAL);
    // A removal that fails must keep the link.
    EXPECT_EQ(HostBodies::SolidLinks().size(), 1u);

    // A deleted operator takes no part any more.
    EXPECT_NEAR(EnclosedVolume(ModelFaces(box)), 18.0, 1e-9);
    // The volume returns from 18 to 24 without a call to remove the link.
    ASSERT_EQ(ACAPI_Element_Delete(GS::Array<API_Guid>{slab}), NoError);
    EXPECT_NEAR(EnclosedVolume(ModelFaces(box)), 24.0, 1e-9);
}

TEST_F(HostBodiesTest, ACurtainWallReportsItsBase)
{
    API_Element wall = {};
    wall.header.typeID = API_CurtainWallID;
    wall.header.layer = 1;
    wall.curtainWall.base = 0.75;
    API_Guid guid = HostElements::Add(wall);
    double base = 0.0;
    ASSERT_EQ(ACAPI_Goodies(APIAny_GetCWBaseID, &guid, &base), NoError);
    EXPECT_EQ(base, 0.75);
    API_Guid line = AddLine(0, 0, 1, 0);
    EXPECT_EQ(ACAPI_Goodies(APIAny_GetCWBaseID, &line, &base), APIERR_BADELEMENTTYPE);
    // The refused call must not write to the caller's value, so the wall's base is still there.
    EXPECT_EQ(base, 0.75);
}

}  // namespace
