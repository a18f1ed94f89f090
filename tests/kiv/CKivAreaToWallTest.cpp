/*
 * Checks how CKivAreaToWall turns outline edges into wall lines. AddLine cuts a new edge against
 * the stored collinear ones and marks the shared stretch inner when the two run in opposite
 * directions; AddLine2 only marks and splits what is stored. The table cases start from an empty
 * collector and compare its lines in storage order, direction included. The square tests feed
 * whole counterclockwise rings, where a shared edge runs once each way and so drops out of the
 * outer area. The rest covers the tolerance, Search, Clear and AddPoint.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "CKivAreaToWall.h"

namespace {

struct Seg {
    double x1, y1, x2, y2;
    bool inner;
};

// Direction counts: a line stored from end to begin is a different Seg, even though it covers the
// same stretch.
bool operator==(const Seg& a, const Seg& b)
{
    return std::fabs(a.x1 - b.x1) < 1e-12 && std::fabs(a.y1 - b.y1) < 1e-12 && std::fabs(a.x2 - b.x2) < 1e-12 &&
           std::fabs(a.y2 - b.y2) < 1e-12 && a.inner == b.inner;
}

std::ostream& operator<<(std::ostream& os, const Seg& s)
{
    return os << "(" << s.x1 << "," << s.y1 << ")->(" << s.x2 << "," << s.y2 << ")" << (s.inner ? " inner" : "");
}

std::vector<Seg> Lines(const CKivAreaToWall& wall)
{
    std::vector<Seg> out;
    for (const CKivWallLine& l : wall.GetLines())
        out.push_back({l.begin.x, l.begin.y, l.end.x, l.end.y, l.inner});
    return out;
}

struct MergeCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    std::string name;
    std::vector<Seg> added; // inner flag unused
    std::vector<Seg> expected;
};

// GoogleTest finds PrintTo by the argument's type, so a failing parameter shows as its case name
// and not as a dump of its bytes.
void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.name;
}

class AddLineCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(AddLineCases, StoresEachStretchOnce)
{
    CKivAreaToWall wall;
    for (const Seg& s : GetParam().added)
        wall.AddLine(CKivCoord2D(s.x1, s.y1), CKivCoord2D(s.x2, s.y2));
    EXPECT_EQ(Lines(wall), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CKivAreaToWall, AddLineCases,
    ::testing::Values(
        MergeCase{"Identical", {{0, 0, 2, 0, false}, {0, 0, 2, 0, false}}, {{0, 0, 2, 0, false}}},
        MergeCase{"OppositeIsInner", {{0, 0, 2, 0, false}, {2, 0, 0, 0, false}}, {{0, 0, 2, 0, true}}},
        MergeCase{"PartialSameDirection",
                  {{0, 0, 2, 0, false}, {1, 0, 3, 0, false}},
                  {{1, 0, 2, 0, false}, {0, 0, 1, 0, false}, {2, 0, 3, 0, false}}},
        MergeCase{"PartialOpposite",
                  {{0, 0, 2, 0, false}, {3, 0, 1, 0, false}},
                  {{1, 0, 2, 0, true}, {3, 0, 2, 0, false}, {0, 0, 1, 0, false}}},
        MergeCase{"PartialOppositeFromBelow",
                  {{1, 0, 3, 0, false}, {2, 0, 0, 0, false}},
                  {{1, 0, 2, 0, true}, {2, 0, 3, 0, false}, {1, 0, 0, 0, false}}},
        MergeCase{"StoredCoversNewSameDirection",
                  {{0, 0, 3, 0, false}, {1, 0, 2, 0, false}},
                  {{0, 0, 1, 0, false}, {1, 0, 2, 0, false}, {2, 0, 3, 0, false}}},
        MergeCase{"StoredCoversNewOpposite",
                  {{0, 0, 3, 0, false}, {2, 0, 1, 0, false}},
                  {{2, 0, 1, 0, true}, {0, 0, 1, 0, false}, {2, 0, 3, 0, false}}},
        MergeCase{"NewCoversStoredSameDirection",
                  {{1, 0, 2, 0, false}, {0, 0, 3, 0, false}},
                  {{1, 0, 2, 0, false}, {0, 0, 1, 0, false}, {2, 0, 3, 0, false}}},
        MergeCase{"NewCoversStoredOpposite",
                  {{1, 0, 2, 0, false}, {3, 0, 0, 0, false}},
                  {{1, 0, 2, 0, true}, {3, 0, 2, 0, false}, {1, 0, 0, 0, false}}},
        MergeCase{"SharedBeginSameDirection", {{0, 0, 1, 0, false}, {0, 0, 2, 0, false}},
                  {{0, 0, 1, 0, false}, {1, 0, 2, 0, false}}},
        MergeCase{"SharedEndOpposite", {{0, 0, 2, 0, false}, {2, 0, 1, 0, false}},
                  {{1, 0, 2, 0, true}, {0, 0, 1, 0, false}}},
        MergeCase{"TouchingEndToEnd", {{0, 0, 1, 0, false}, {1, 0, 2, 0, false}},
                  {{0, 0, 1, 0, false}, {1, 0, 2, 0, false}}},
        MergeCase{"CollinearApart", {{0, 0, 1, 0, false}, {2, 0, 3, 0, false}},
                  {{0, 0, 1, 0, false}, {2, 0, 3, 0, false}}},
        MergeCase{"ParallelApart", {{0, 0, 2, 0, false}, {0, 1, 2, 1, false}},
                  {{0, 0, 2, 0, false}, {0, 1, 2, 1, false}}},
        MergeCase{"OverlapBelowTolerance", {{0, 0, 1, 0, false}, {0.999995, 0, 2, 0, false}},
                  {{0, 0, 1, 0, false}, {0.999995, 0, 2, 0, false}}},
        MergeCase{"OverlapAboveTolerance",
                  {{0, 0, 1, 0, false}, {0.99998, 0, 2, 0, false}},
                  {{0.99998, 0, 1, 0, false}, {0, 0, 0.99998, 0, false}, {1, 0, 2, 0, false}}},
        MergeCase{"OffsetWithinToleranceIsCollinear", {{0, 0, 2, 0, false}, {2, 0.000005, 0, 0.000005, false}},
                  {{0, 0, 2, 0, true}}},
        MergeCase{"OffsetBeyondToleranceIsApart", {{0, 0, 2, 0, false}, {2, 0.00002, 0, 0.00002, false}},
                  {{0, 0, 2, 0, false}, {2, 0.00002, 0, 0.00002, false}}},
        MergeCase{"SlantedOpposite", {{0, 0, 3, 4, false}, {6, 8, 0, 0, false}},
                  {{0, 0, 3, 4, true}, {6, 8, 3, 4, false}}},
        MergeCase{"TinySegmentIgnored", {{0, 0, 0.0000005, 0, false}}, {}},
        MergeCase{"NearlyEqualEndsNotStored", {{0, 0, 0.0004, 0, false}}, {}},
        MergeCase{"NearlyEqualSegmentStillCuts", {{0, 0, 1, 0, false}, {0.5, 0, 0.5004, 0, false}},
                  {{0, 0, 0.5, 0, false}, {0.5004, 0, 1, 0, false}}},
        MergeCase{"BridgesTwoStoredLines",
                  {{0, 0, 1, 0, false}, {2, 0, 3, 0, false}, {3, 0, 0, 0, false}},
                  {{0, 0, 1, 0, true}, {2, 0, 3, 0, true}, {2, 0, 1, 0, false}}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// Signed area enclosed by the unmarked lines, as the block merge reads them.
double OuterArea(const CKivAreaToWall& wall)
{
    // Shoelace sum over directed lines. Each term depends on its own line only, so the lines need
    // not be chained or sorted. The unit square's edges give 0, 1, 1 and 0, which halves to an
    // area of 1.
    double twice = 0.0;
    for (const CKivWallLine& l : wall.GetLines())
        if (!l.inner)
            twice += l.begin.x * l.end.y - l.end.x * l.begin.y;
    return twice / 2;
}

// Adds the edge that ends in each corner, so the closing edge from the last corner to the first
// comes first. The ring must not repeat its first corner, and must run counterclockwise for
// OuterArea to come out positive.
void AddSquare(CKivAreaToWall& wall, const std::vector<CKivCoord2D>& ring)
{
    // Adding ring.size() before taking 1 off keeps the unsigned index from wrapping at k = 0: with
    // four corners it gives 3.
    for (std::size_t k = 0; k < ring.size(); ++k)
        wall.AddLine(ring[(k + ring.size() - 1) % ring.size()], ring[k]);
}

TEST(CKivAreaToWall, AdjacentSquaresShareOneMarkedEdge)
{
    CKivAreaToWall wall;
    AddSquare(wall, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // This ring's closing edge, (1, 1) to (1, 0), runs against the first square's right side, so
    // it marks that line and adds none of its own.
    AddSquare(wall, {{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    int marked = 0;
    for (const CKivWallLine& l : wall.GetLines())
        marked += l.inner ? 1 : 0;
    // Four edges from each square, less the one they share.
    EXPECT_EQ(wall.GetLines().size(), 7U);
    EXPECT_EQ(marked, 1);
    // Search returns null when nothing matches, so this check must stop the test before the next
    // line dereferences the result. The line is found although it is stored the other way round,
    // from (1, 0) to (1, 1).
    ASSERT_NE(wall.Search(CKivCoord2D(1, 1), CKivCoord2D(1, 0)), nullptr);
    EXPECT_TRUE(wall.Search(CKivCoord2D(1, 1), CKivCoord2D(1, 0))->inner);
    EXPECT_DOUBLE_EQ(OuterArea(wall), 2.0);
}

TEST(CKivAreaToWall, PartlySharedEdgesLeaveTheUnionOutline)
{
    // A 2 x 2 square, a 1 x 1 square against half of its right side and a
    // 3 x 1 strip along its top reaching beyond both.
    CKivAreaToWall wall;
    AddSquare(wall, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    // The left side of this square covers y from 0.5 to 1.5 of the line x = 2, so the big square's
    // right side is cut into three and its middle piece marked.
    AddSquare(wall, {{2, 0.5}, {3, 0.5}, {3, 1.5}, {2, 1.5}});
    // The strip's bottom edge contains the whole top of the big square: 0 to 2 is marked, while
    // -0.5 to 0 and 2 to 2.5 stay part of the outline.
    AddSquare(wall, {{-0.5, 2}, {2.5, 2}, {2.5, 3}, {-0.5, 3}});
    EXPECT_DOUBLE_EQ(OuterArea(wall), 4.0 + 1.0 + 3.0);
    // No stretch of plan is stored twice.
    const auto& lines = wall.GetLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            // A new collector for each pair keeps the lines of earlier pairs out of the count.
            CKivAreaToWall probe;
            probe.AddLine(lines[i].begin, lines[i].end);
            probe.AddLine(lines[j].begin, lines[j].end);
            EXPECT_EQ(probe.GetLines().size(), 2U) << i << " " << j;
        }
}

TEST(CKivAreaToWall, ToleranceAndSearch)
{
    CKivAreaToWall wall;
    // A new collector starts with a tolerance of 1e-5, and a value right on the limit still counts
    // as zero.
    EXPECT_EQ(wall.fcmp(1e-5), 0);
    EXPECT_EQ(wall.fcmp(-1e-5), 0);
    EXPECT_EQ(wall.fcmp(2e-5), 1);
    EXPECT_EQ(wall.fcmp(-2e-5), -1);
    // The tolerance applies to x and y separately: the points are 9e-6 apart on each axis, about
    // 1.27e-5 in a straight line, and still equal.
    EXPECT_TRUE(wall.IsEqual(CKivCoord2D(1, 1), CKivCoord2D(1.000009, 0.999991)));
    EXPECT_FALSE(wall.IsEqual(CKivCoord2D(1, 1), CKivCoord2D(1.00002, 1)));
    wall.SetEval(0.01);
    EXPECT_EQ(wall.fcmp(0.005), 0);

    wall.SetEval(1e-5);
    wall.AddLine(CKivCoord2D(0, 0), CKivCoord2D(1, 0));
    wall.AddLine(CKivCoord2D(0, 1), CKivCoord2D(1, 1));
    // The address is compared, so Search must hand out the stored element itself and not a copy;
    // the ends are given in reverse.
    EXPECT_EQ(wall.Search(CKivCoord2D(1, 1), CKivCoord2D(0, 1)), &wall.GetLines()[1]);
    EXPECT_EQ(wall.Search(CKivCoord2D(0.000005, 0), CKivCoord2D(1, 0)), &wall.GetLines()[0]);
    EXPECT_EQ(wall.Search(CKivCoord2D(0, 0), CKivCoord2D(1, 1)), nullptr);

    wall.GetArcs().Add(CKivCoord2D(1, 0), CKivCoord2D(0, 1), CKivCoord2D(0, 0), true, false);
    // Clear empties the lines only. A collector that is used again still holds its arcs.
    wall.Clear();
    EXPECT_TRUE(wall.GetLines().empty());
    EXPECT_EQ(wall.GetArcs().size(), 1U);
}

class AddLine2Cases : public ::testing::TestWithParam<MergeCase> {};

// The first added segment is stored, the later ones only mark.
TEST_P(AddLine2Cases, MarksTheOverlappedLine)
{
    CKivAreaToWall wall;
    const auto& added = GetParam().added;
    // The first segment is read without a size check, so a case needs at least one.
    wall.AddLine(CKivCoord2D(added[0].x1, added[0].y1), CKivCoord2D(added[0].x2, added[0].y2));
    for (std::size_t i = 1; i < added.size(); ++i)
        wall.AddLine2(CKivCoord2D(added[i].x1, added[i].y1), CKivCoord2D(added[i].x2, added[i].y2));
    EXPECT_EQ(Lines(wall), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CKivAreaToWall, AddLine2Cases,
    ::testing::Values(
        MergeCase{"Identical", {{0, 0, 2, 0, false}, {0, 0, 2, 0, false}}, {{0, 0, 2, 0, true}}},
        MergeCase{"Opposite", {{0, 0, 2, 0, false}, {2, 0, 0, 0, false}}, {{0, 0, 2, 0, true}}},
        MergeCase{"StartsBeforeSame", {{0, 0, 2, 0, false}, {1, 0, 3, 0, false}},
                  {{1, 0, 2, 0, true}, {0, 0, 1, 0, false}}},
        MergeCase{"StartsBeforeOpposite", {{2, 0, 0, 0, false}, {1, 0, 3, 0, false}},
                  {{2, 0, 1, 0, true}, {1, 0, 0, 0, false}}},
        MergeCase{"CoversSame", {{0, 0, 3, 0, false}, {1, 0, 2, 0, false}},
                  {{1, 0, 2, 0, true}, {0, 0, 1, 0, false}, {2, 0, 3, 0, false}}},
        MergeCase{"CoversOpposite", {{3, 0, 0, 0, false}, {1, 0, 2, 0, false}},
                  {{1, 0, 2, 0, true}, {3, 0, 2, 0, false}, {1, 0, 0, 0, false}}},
        MergeCase{"Contained", {{1, 0, 2, 0, false}, {0, 0, 3, 0, false}}, {{1, 0, 2, 0, true}}},
        MergeCase{"EndsAfterSame", {{1, 0, 3, 0, false}, {0, 0, 2, 0, false}},
                  {{1, 0, 2, 0, true}, {2, 0, 3, 0, false}}},
        MergeCase{"EndsAfterOpposite", {{3, 0, 1, 0, false}, {0, 0, 2, 0, false}},
                  {{2, 0, 1, 0, true}, {3, 0, 2, 0, false}}},
        MergeCase{"TouchingOnly", {{0, 0, 1, 0, false}, {1, 0, 2, 0, false}}, {{0, 0, 1, 0, false}}},
        MergeCase{"CollinearApart", {{0, 0, 1, 0, false}, {2, 0, 3, 0, false}}, {{0, 0, 1, 0, false}}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST(CKivAreaToWall, AddLine2OnEmptyCollectorStoresNothing)
{
    CKivAreaToWall wall;
    wall.AddLine2(CKivCoord2D(0, 0), CKivCoord2D(1, 0));
    EXPECT_TRUE(wall.GetLines().empty());
}

TEST(CKivAreaToWall, AddLine2ReplacesADegenerateLineWithItsPiece)
{
    // A slanted overlap longer than the tolerance whose ends differ by less than
    // the tolerance on each axis: the marked stretch collapses and the stored
    // line's outer piece takes its place.
    CKivAreaToWall wall;
    wall.AddLine(CKivCoord2D(0, 0), CKivCoord2D(1, 1));
    // The overlap measures 9e-6 on each axis and about 1.27e-5 along the line: long enough to be
    // cut, yet with ends that count as equal.
    wall.AddLine2(CKivCoord2D(0.999991, 0.999991), CKivCoord2D(2, 2));
    EXPECT_EQ(Lines(wall), (std::vector<Seg>{{0, 0, 0.999991, 0.999991, false}}));
}

TEST(CKivAreaToWall, AddPointSplitsTheFirstLineThroughThePoint)
{
    CKivAreaToWall wall;
    wall.AddLine(CKivCoord2D(0, 0), CKivCoord2D(2, 0));
    wall.AddLine(CKivCoord2D(3, 0), CKivCoord2D(3, 2));
    // Marks the second line before it is split, so the result shows that both halves keep the
    // mark.
    wall.AddLine2(CKivCoord2D(3, 2), CKivCoord2D(3, 0));
    wall.AddPoint(CKivCoord2D(3, 0.5));
    // Splitting here would leave a piece only 5e-6 long, so the line stays whole.
    wall.AddPoint(CKivCoord2D(2.000005, 0)); // within the tolerance of an end
    wall.AddPoint(CKivCoord2D(1, 0.00002));  // off the line
    EXPECT_EQ(Lines(wall), (std::vector<Seg>{{0, 0, 2, 0, false}, {3, 0, 3, 0.5, true}, {3, 0.5, 3, 2, true}}));
}

} // namespace
