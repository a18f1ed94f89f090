// Meshes of a grid of points: the whole grid with its border and inner level lines, a region of it, and the
// level lines of a region, checked against the grid walked by hand.
#include "CGSCreateMeshCore.h"
#include "HostFixture.h"

namespace {

// Grid point (i, j) lies at (i, j) in plan, at the height 10 + i + 10 j.
class Grid : public CGSCreateMeshCore {
public:
    Grid(int nx, int ny) : m_nx(nx), m_ny(ny) {}
    // The counts are cells, not points: Grid(2, 3) has 3 by 4 points, with i from 0 to 2 and j
    // from 0 to 3.
    int GetNX() override { return m_nx; }
    int GetNY() override { return m_ny; }
    // The height tells the two indices apart: (2, 1) lies at 22 and (1, 2) at 31, so a mix-up of i
    // and j shows in z. These whole numbers are exact in a double, which allows comparison with
    // EXPECT_EQ.
    CKivCoord3D GetPoint(int i, int j) override { return CKivCoord3D(i, j, 10.0 + i + 10.0 * j); }

private:
    int m_nx;
    int m_ny;
};

using Points = std::vector<std::pair<int, int>>;

// The level lines as grid index pairs (the grid's plan points are the indices).
std::vector<Points> Indices(const std::vector<std::vector<CKivCoord3D>>& lines)
{
    std::vector<Points> result;
    for (const std::vector<CKivCoord3D>& line : lines) {
        Points points;
        for (const CKivCoord3D& p : line) {
            EXPECT_EQ(p.z, 10.0 + p.x + 10.0 * p.y);
            points.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
        }
        result.push_back(std::move(points));
    }
    return result;
}

class CGSCreateMeshCoreTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        HostProject::SetStories(0, {0.0, 3.0, 6.0});
        // Story 1 lies at 3.0, so a mesh on it whose heights count from zero gets the level -3.0.
        HostProject::SetCurrentStory(1);
        tag.SetType(CMyUserDataCore::TYPE_SUMETRA);
        tag.SetVersion(1);
        // Taken last, so that memory allocated by the preparation is not counted against the test.
        blocks = PlatformLiveMemoryBlocks();
    }
    void TearDown() override
    {
        // The count is compared before the base class cleans up, which might otherwise hide or
        // change what the creators left allocated.
        EXPECT_EQ(PlatformLiveMemoryBlocks(), blocks) << "host memory left behind";
        HostFixture::TearDown();
    }

    // The mesh's contour and level lines from what the host keeps, as grid index pairs.
    static Points Contour(const HostMemo& memo)
    {
        Points points;
        // Entry 0 of the host's polygon arrays is unused; points start at 1, and meshPolyZ uses
        // the same index as coords.
        for (std::size_t k = 1; k < memo.coords.size(); ++k) {
            points.emplace_back(static_cast<int>(memo.coords[k].x), static_cast<int>(memo.coords[k].y));
            EXPECT_EQ(memo.meshPolyZ[k], 10.0 + memo.coords[k].x + 10.0 * memo.coords[k].y) << "absolute heights";
        }
        return points;
    }
    static std::vector<Points> LevelLines(const HostMemo& memo)
    {
        std::vector<std::vector<CKivCoord3D>> lines;
        std::size_t start = 0;
        // Each entry is the index just past the last point of its line, counted over all lines
        // from 0. Lines of 4, 3 and 3 points have the ends 4, 7 and 10, and each line starts where
        // the one before ended.
        for (const Int32 end : memo.meshLevelEnds) {
            std::vector<CKivCoord3D> line;
            for (std::size_t k = start; k < static_cast<std::size_t>(end); ++k) {
                const API_Coord3D& p = memo.meshLevelCoords[k];
                line.emplace_back(p.x, p.y, p.z);
            }
            lines.push_back(std::move(line));
            start = static_cast<std::size_t>(end);
        }
        return Indices(lines);
    }

    CMyUserData tag;
    std::size_t blocks = 0;
};

TEST_F(CGSCreateMeshCoreTest, AGridMeshRunsRoundTheBorderWithALevelLineAlongEveryInnerGridLine)
{
    Grid grid(2, 3);
    grid.m_meshSetting = 5;
    ASSERT_EQ(grid.DoCreate(4, 0, &tag, true), NoError);
    const std::vector<API_Guid> meshes = HostElements::List(API_MeshID);
    ASSERT_EQ(meshes.size(), 1u);
    const API_Element mesh = *HostElements::Record(meshes[0]);
    const HostMemo memo = *HostElements::Memo(meshes[0]);

    // Every grid point on the border is taken, not just the corners: 2 + 3 + 2 + 3 steps, then the
    // first point again to close the outline.
    EXPECT_EQ(Contour(memo), (Points{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}));
    EXPECT_EQ(memo.pends, (std::vector<Int32>{0, 11}));  // (2 + 3) * 2 + 1 coordinates
    // Two cells across leave one inner line, i = 1, and three cells up leave two, j = 1 and j = 2.
    // Lines along j come first, and each runs from border to border, end points included.
    EXPECT_EQ(LevelLines(memo), (std::vector<Points>{{{1, 0}, {1, 1}, {1, 2}, {1, 3}},
                                                    {{0, 1}, {1, 1}, {2, 1}},
                                                    {{0, 2}, {1, 2}, {2, 2}}}));
    EXPECT_EQ(mesh.mesh.nLevelLines, 3);
    EXPECT_EQ(mesh.header.floorInd, 1);
    EXPECT_EQ(mesh.mesh.level, -3.0);
    EXPECT_EQ(mesh.mesh.skirt, 5);
    EXPECT_TRUE(mesh.mesh.topMat.overridden);
    EXPECT_EQ(mesh.mesh.botMat.attributeIndex, 4);
    EXPECT_EQ(HostElements::UserDataVersion(meshes[0]), 1);
    EXPECT_TRUE(HostElements::IsObserved(meshes[0]));
}

TEST_F(CGSCreateMeshCoreTest, AMeshNeedsATagRecordAndCells)
{
    Grid grid(2, 3);
    EXPECT_EQ(grid.m_meshSetting, 3);
    // The tag is required although it is passed as a pointer: null is refused before anything is
    // created.
    EXPECT_EQ(grid.DoCreate(0, 0, nullptr, false), APIERR_BADPARS);
    Grid empty(0, 3);
    // No cells in one direction is enough for a refusal, even though the other has three.
    EXPECT_EQ(empty.DoCreate(0, 0, &tag, false), APIERR_BADPARS);
    EXPECT_TRUE(HostElements::List().empty());

    ASSERT_EQ(grid.DoCreate(0, 0, &tag, false), NoError);
    const API_Element mesh = *HostElements::Record(HostElements::List(API_MeshID)[0]);
    EXPECT_FALSE(mesh.mesh.topMat.overridden) << "material 0 keeps the default's";
    EXPECT_EQ(mesh.mesh.skirt, 3);
    EXPECT_FALSE(HostElements::IsObserved(mesh.header.guid));
}

TEST_F(CGSCreateMeshCoreTest, ARegionMeshLiesOnItsOwnStory)
{
    Grid grid(5, 4);
    grid.m_story = 2;
    // A region lists its corners as grid indices and repeats the first at the end; without that
    // repetition it is not accepted as an outline.
    const BLOCKtag region = {{1, 0}, {4, 0}, {4, 3}, {1, 3}, {1, 0}};
    ASSERT_EQ(grid.DoCreate2(region, 0, 0, &tag, false), NoError);
    const std::vector<API_Guid> meshes = HostElements::List(API_MeshID);
    ASSERT_EQ(meshes.size(), 1u);
    const API_Element mesh = *HostElements::Record(meshes[0]);
    const HostMemo memo = *HostElements::Memo(meshes[0]);
    EXPECT_EQ(mesh.header.floorInd, 2);
    EXPECT_EQ(mesh.mesh.level, -6.0);
    // The outline has just the corners given, while DoCreate also puts in the border points
    // between them. The level lines still start and end on the border.
    EXPECT_EQ(Contour(memo), (Points{{1, 0}, {4, 0}, {4, 3}, {1, 3}, {1, 0}}));
    EXPECT_EQ(LevelLines(memo), (std::vector<Points>{{{2, 0}, {2, 1}, {2, 2}, {2, 3}},
                                                    {{3, 0}, {3, 1}, {3, 2}, {3, 3}},
                                                    {{1, 1}, {2, 1}, {3, 1}, {4, 1}},
                                                    {{1, 2}, {2, 2}, {3, 2}, {4, 2}}}));
}

struct RegionCase {
    const char* name;
    BLOCKtag region;
    std::vector<Points> lines;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the structure.
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class CGSCreateMeshRegionTest : public CGSCreateMeshCoreTest, public ::testing::WithParamInterface<RegionCase> {};

// In the L shape, the line i = 2 starts at (2, 0) because (2, 1) is inside, and ends with the
// corner (2, 2). The next point, (2, 3), lies on an edge, so no new run starts there.
TEST_P(CGSCreateMeshRegionTest, LevelLinesRunThroughTheInsideFromThePointBefore)
{
    Grid grid(4, 4);
    EXPECT_EQ(Indices(grid.GetLevelLines(GetParam().region)), GetParam().lines);
}

// In the kite, the outline crosses i = 1 at j = 0.5 and 2.5. Points 1 and 2 are inside, 0 is taken
// as the point before them, and 3 is left out. The last three regions give no lines: the first
// does not return to its start, the second reaches 5 on a grid of 4 cells, and the third has too
// few corners.
INSTANTIATE_TEST_SUITE_P(
    Regions, CGSCreateMeshRegionTest,
    ::testing::Values(
        // A corner point ends a run and is taken; a point on an edge starts none.
        RegionCase{"LShaped",
                   {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}, {0, 0}},
                   {{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}},
                    {{2, 0}, {2, 1}, {2, 2}},
                    {{3, 0}, {3, 1}, {3, 2}},
                    {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}},
                    {{0, 2}, {1, 2}, {2, 2}},
                    {{0, 3}, {1, 3}, {2, 3}}}},
        // The point before the first inside point may lie outside; the outside point after a run is left out.
        RegionCase{"Kite",
                   {{0, 1}, {2, 0}, {4, 1}, {2, 4}, {0, 1}},
                   {{{1, 0}, {1, 1}, {1, 2}},
                    {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}},
                    {{3, 0}, {3, 1}, {3, 2}},
                    {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}},
                    {{0, 2}, {1, 2}, {2, 2}, {3, 2}},
                    {{1, 3}, {2, 3}}}},
        RegionCase{"NotClosed", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {}},
        RegionCase{"OffTheGrid", {{0, 0}, {5, 0}, {5, 4}, {0, 4}, {0, 0}}, {}},
        RegionCase{"TooSmall", {{0, 0}, {4, 0}, {0, 0}}, {}}),
    [](const ::testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.name); });

TEST_F(CGSCreateMeshCoreTest, ARegionThatIsNoOutlineIsRefused)
{
    Grid grid(4, 4);
    // Refused for the 5, which lies beyond the grid's 4 cells. The next region is a good one and
    // is refused for its missing tag alone.
    EXPECT_EQ(grid.DoCreate2({{0, 0}, {5, 0}, {5, 4}, {0, 0}}, 0, 0, &tag, false), APIERR_BADPARS);
    EXPECT_EQ(grid.DoCreate2({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, 0, 0, nullptr, false), APIERR_BADPARS);
    EXPECT_TRUE(HostElements::List().empty());
}

}  // namespace
