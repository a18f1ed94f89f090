/*
 * Checks the line laid at a fixed distance around a polygon, the editing of its entries, and its
 * archive and flat record forms. An entry's kind gives its role: 1 begins a straight piece, 2 ends
 * one, 11 is the centre between an arc's two ends, and 0 terminates the list. CreateCheckline is
 * held against the steps it stands for: set_checkline lays out the raw line, then check_cline cuts
 * loops until it returns false. Expected entries are worked out by hand from the shape, with
 * lengths as a second check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "CClineData.h"
#include "CKivArea.h"
#include "FixtureBytes.h"
#include "FuzzSeeds.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "MemoryKivArchive.h"
#include "OldRecordForm.h"
#include "Truncations.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Bytes = std::vector<unsigned char>;
using Pt = CKivCoord2D;

CKivArea<CKivCoord2D> Polygon(std::initializer_list<Pt> points)
{
    CKivArea<CKivCoord2D> polygon;
    polygon.assign(points);
    return polygon;
}

// Fills in the entries by hand and adds no terminator. Callers put kEnd last themselves, and the
// tests for a missing terminator depend on leaving it out.
CClineData Line(double distance, std::initializer_list<CCrspnt> entries)
{
    CClineData line(0, distance);
    line.points.assign(entries);
    return line;
}

CClineData Built(const CKivArea<CKivCoord2D>& polygon, double distance)
{
    CClineData line(0, distance);
    line.CreateCheckline(polygon);
    return line;
}

void ExpectEntries(const CClineData& line, const std::vector<CCrspnt>& expected)
{
    // A fatal assertion leaves this helper but not the calling test. It has to come first because
    // the loop indexes both lists by the expected size.
    ASSERT_EQ(line.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(line.points[i].kind, expected[i].kind);
        EXPECT_NEAR(line.points[i].point.x, expected[i].point.x, 1e-9);
        EXPECT_NEAR(line.points[i].point.y, expected[i].point.y, 1e-9);
    }
}

// The distance from p to the polygon's boundary.
double BoundaryDistance(const CKivArea<CKivCoord2D>& polygon, const Pt& p)
{
    double best = 1e300;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Pt& a = polygon[i];
        const Pt& b = polygon[(i + 1) % polygon.size()];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        // t is where p's foot falls along the edge, 0 at a and 1 at b. For the edge (0, 0) to (20,
        // 0) and p = (5, -5) it is 100 / 400 = 0.25, so the foot is (5, 0).
        double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        // Without the clamp a point past a corner would be measured to the edge's extension. For
        // the same edge, p = (-3, -4) gives t = -0.15, which becomes 0, and the distance is 5 to
        // the corner instead of 4.
        t = std::fmax(0.0, std::fmin(1.0, t));
        best = std::fmin(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return best;
}

// The arguments are x, y and kind.
const CCrspnt kEnd(0, 0, 0);

// The 20 x 20 square's line at distance 5, entry by entry: it starts on the left edge, which ends at the
// convex corner (0, 0), and turns a quarter arc about every corner.
std::vector<CCrspnt> SquareLineEntries()
{
    // A convex corner takes three entries, such as the end (-5, 0), the centre (0, 0) and the next
    // start (0, -5). The 13th entry repeats the first point to close the last arc, and the
    // terminator makes 14.
    return {CCrspnt(-5, 20, 1), CCrspnt(-5, 0, 2),  CCrspnt(0, 0, 11),  CCrspnt(0, -5, 1),  CCrspnt(20, -5, 2),
            CCrspnt(20, 0, 11), CCrspnt(25, 0, 1),  CCrspnt(25, 20, 2), CCrspnt(20, 20, 11), CCrspnt(20, 25, 1),
            CCrspnt(0, 25, 2),  CCrspnt(0, 20, 11), CCrspnt(-5, 20, 1), kEnd};
}

const CKivArea<CKivCoord2D> kSquare = Polygon({Pt(0, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20)});

TEST(CClineData, SquareGivesStraightPiecesAndQuarterArcs)
{
    CClineData line(0, 5.0);
    ASSERT_TRUE(line.set_checkline(kSquare));
    ExpectEntries(line, SquareLineEntries());
    // False means there was no loop to cut, which is why CreateCheckline below has to give the
    // same entries as set_checkline alone.
    EXPECT_FALSE(line.check_cline());
    // The four quarter arcs add up to one full circle of radius 5, so the total is about 111.416.
    EXPECT_NEAR(line.GetLength(), 80.0 + 2.0 * kPi * 5.0, 1e-9);
    ExpectEntries(Built(kSquare, 5.0), SquareLineEntries());
}

TEST(CClineData, ConcaveCornerOfAnLShapeIsOneCrossingPoint)
{
    const auto lShape = Polygon({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(10, 10), Pt(10, 20), Pt(0, 20)});
    const CClineData line = Built(lShape, 2.0);
    // At the reflex corner (10, 10) the edges moved out by 2 run along y = 12 and x = 12. They
    // meet at (12, 12), so one kind 2 entry stands there without a centre.
    ExpectEntries(line, {CCrspnt(-2, 20, 1), CCrspnt(-2, 0, 2),  CCrspnt(0, 0, 11),   CCrspnt(0, -2, 1),
                         CCrspnt(20, -2, 2), CCrspnt(20, 0, 11), CCrspnt(22, 0, 1),   CCrspnt(22, 10, 2),
                         CCrspnt(20, 10, 11), CCrspnt(20, 12, 1), CCrspnt(12, 12, 2), CCrspnt(12, 20, 2),
                         CCrspnt(10, 20, 11), CCrspnt(10, 22, 1), CCrspnt(0, 22, 2),  CCrspnt(0, 20, 11),
                         CCrspnt(-2, 20, 1), kEnd});
    // Straight pieces 20 + 20 + 10 + 8 + 8 + 10, and five quarter arcs of radius 2.
    EXPECT_NEAR(line.GetLength(), 76.0 + 5.0 * kPi, 1e-9);
}

TEST(CClineData, CollinearVertexGivesACornerWhereTheMovedEdgesMeet)
{
    const auto withMidpoint = Polygon({Pt(0, 0), Pt(10, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20)});
    std::vector<CCrspnt> expected = SquareLineEntries();
    // Index 4 falls between the bottom edge's start (0, -5) and its end (20, -5). There is no turn
    // at (10, 0), so no centre is added, and 20 becomes 10 + 10 without changing the length.
    expected.insert(expected.begin() + 4, CCrspnt(10, -5, 2));
    const CClineData line = Built(withMidpoint, 5.0);
    ExpectEntries(line, expected);
    EXPECT_NEAR(line.GetLength(), 80.0 + 10.0 * kPi, 1e-9);
}

TEST(CClineData, CornerClosingMovesTheFirstAndLastEntryToTheCrossing)
{
    // A square with a V notch from the top. The start edge runs from the notch's bottom (10, 10) to the convex
    // corner (0, 20); the walk closes at the notch's bottom, whose moved edges cross: both the first and the
    // last entry lie on that crossing.
    const auto polygon = Polygon({Pt(10, 10), Pt(0, 20), Pt(0, 0), Pt(20, 0), Pt(20, 20)});
    const CClineData line = Built(polygon, 1.0);
    // Guards the size() - 2 index below, which skips the terminator to reach the last real entry.
    ASSERT_GE(line.points.size(), 3u);
    const CCrspnt& first = line.points.front();
    const CCrspnt& last = line.points[line.points.size() - 2];
    EXPECT_EQ(first.kind, 1);
    EXPECT_EQ(last.kind, 2);
    EXPECT_TRUE(first.point == last.point);
    // The two edges moved out by 1 cross sqrt(2) above the notch's bottom.
    EXPECT_NEAR(first.point.x, 10.0, 1e-9);
    EXPECT_NEAR(first.point.y, 10.0 + std::sqrt(2.0), 1e-9);
}

TEST(CClineData, NarrowSlotLoopsAreCutAway)
{
    // A slot 4 wide and 15 deep from the top, narrower than twice the distance 5.
    const auto slotted =
        Polygon({Pt(0, 0), Pt(30, 0), Pt(30, 20), Pt(17, 20), Pt(17, 5), Pt(13, 5), Pt(13, 20), Pt(0, 20)});
    CClineData raw(0, 5.0);
    ASSERT_TRUE(raw.set_checkline(slotted));
    const double rawLength = raw.GetLength();

    CClineData line = raw;
    // The number of rounds is left open above one, because the final shape is what counts.
    int cuts = 0;
    while (line.check_cline()) ++cuts;
    EXPECT_GE(cuts, 1);
    EXPECT_EQ(Built(slotted, 5.0), line);

    // What is left is the outer line: the rectangle's line, less the 4 over the slot, plus the two arcs about
    // the slot's lips that meet above its middle at (15, 20 + sqrt(21)).
    const double expected = 100.0 + 10.0 * kPi - 4.0 + 2.0 * 5.0 * std::asin(0.4);
    // sqrt(21) and asin(0.4) come from one triangle: the lips (13, 20) and (17, 20) lie 2 from the
    // slot's middle and the radius is 5. The height is sqrt(25 - 4), and the sine of the angle
    // past the vertical is 2 / 5.
    EXPECT_NEAR(line.GetLength(), expected, 1e-6);
    EXPECT_LT(line.GetLength(), rawLength);
    bool meets = false;
    for (const CCrspnt& entry : line.points) {
        if (entry.kind == 0) break;
        // Centres are skipped because they are polygon corners, at distance 0. A remnant of a loop
        // would show here as a point nearer than 5.
        if (entry.kind < 11) {
            EXPECT_NEAR(BoundaryDistance(slotted, entry.point), 5.0, 1e-6);
        }
        meets = meets || (std::fabs(entry.point.x - 15.0) < 1e-6 && std::fabs(entry.point.y - 20.0 - std::sqrt(21.0)) < 1e-6);
    }
    EXPECT_TRUE(meets);
}

TEST(CClineData, DegeneratePolygonsLeaveTheLineEmpty)
{
    CClineData line(0, 5.0);
    // The leftover entry makes sure that an empty result means the old points were cleared, not
    // merely that none were added.
    line.points.assign({CCrspnt(1, 1, 2)});
    line.CreateCheckline(CKivArea<CKivCoord2D>());
    EXPECT_TRUE(line.points.empty());

    line.points.assign({CCrspnt(1, 1, 2)});
    EXPECT_FALSE(line.set_checkline(Polygon({Pt(3, 3)})));
    EXPECT_TRUE(line.points.empty());
    EXPECT_NO_THROW(line.CreateCheckline(Polygon({Pt(3, 3), Pt(3, 3)})));
    EXPECT_TRUE(line.points.empty());
}

TEST(CClineData, LengthNeedsATerminator)
{
    EXPECT_EQ(CClineData(0, 5.0).GetLength(), 0.0);
    // A lone entry measures 0 even without a terminator, while the open pair below throws.
    EXPECT_EQ(Line(5.0, {CCrspnt(1, 1, 1)}).GetLength(), 0.0);
    EXPECT_EQ(Line(5.0, {CCrspnt(1, 1, 1), kEnd}).GetLength(), 0.0);
    EXPECT_NEAR(Line(5.0, {CCrspnt(0, 0, 1), CCrspnt(3, 4, 2), kEnd}).GetLength(), 5.0, 1e-12);
    EXPECT_THROW(Line(5.0, {CCrspnt(0, 0, 1), CCrspnt(3, 4, 2)}).GetLength(), std::out_of_range);
    // A three-quarter arc: the counter-clockwise sweep from (1, 0) to (0, -1) about the origin.
    EXPECT_NEAR(Line(1.0, {CCrspnt(1, 0, 2), CCrspnt(0, 0, 11), CCrspnt(0, -1, 1), kEnd}).GetLength(), 1.5 * kPi,
                1e-12);
    // The line at distance 5 is about 111.4 long and the one at distance 4 about 105.1. The result
    // is true when the longer, farther line comes first.
    EXPECT_TRUE(CClineData::WhitchData(Built(kSquare, 5.0), Built(kSquare, 4.0)));
    EXPECT_FALSE(CClineData::WhitchData(Built(kSquare, 4.0), Built(kSquare, 5.0)));
}

TEST(CClineData, CheckDataCutsAfterTheFirstTerminator)
{
    CClineData line = Line(5.0, {CCrspnt(0, 0, 1), CCrspnt(1, 0, 2), kEnd, CCrspnt(2, 0, 2), kEnd});
    line.CheckData();
    ExpectEntries(line, {CCrspnt(0, 0, 1), CCrspnt(1, 0, 2), kEnd});
    CClineData empty;
    EXPECT_NO_THROW(empty.CheckData());
    // An empty list needs no terminator, but a single entry without one is already an error.
    CClineData open = Line(5.0, {CCrspnt(0, 0, 1)});
    EXPECT_THROW(open.CheckData(), std::out_of_range);
    EXPECT_NO_THROW(Built(kSquare, 5.0).Dump());
}

TEST(CClineData, Comparisons)
{
    const CClineData base = Built(kSquare, 5.0);
    struct Case {
        double shift;
        bool equal;
        bool nearly;
    };
    // The shifts bracket the tolerances on the distance: == accepts 5e-6 but not 2e-5, while
    // IsNearlyEqual accepts 2e-5 and refuses 0.001.
    for (const Case c : {Case{5e-6, true, true}, Case{2e-5, false, true}, Case{0.001, false, false}}) {
        SCOPED_TRACE(c.shift);
        CClineData other = base;
        other.distance += c.shift;
        EXPECT_EQ(base == other, c.equal);
        EXPECT_EQ(base != other, !c.equal);
        EXPECT_EQ(base.IsNearlyEqual(other), c.nearly);
    }
    CClineData typed = base;
    // The type takes no part in ==, so tests that depend on it have to check it separately.
    typed.type = 7;
    EXPECT_TRUE(base == typed);
    CClineData moved = base;
    moved.points[3].point.x += 3e-5;
    EXPECT_FALSE(base == moved);
    EXPECT_TRUE(base.IsNearlyEqual(moved));
    CClineData rekinded = base;
    // Entry 3 has kind 1 in the square's line. A kind is a role and not a measure, so even the
    // approximate comparison requires it to match.
    rekinded.points[3].kind = 2;
    EXPECT_FALSE(base.IsNearlyEqual(rekinded));
    CClineData shorter = base;
    shorter.points.pop_back();
    EXPECT_FALSE(base == shorter);
    EXPECT_FALSE(base.IsNearlyEqual(shorter));
}

TEST(CClineData, PointContainer)
{
    CClineData line(1, 2.0);
    line.Append(CKivCoord3D(0, 0, 9));
    line.AddCenter(CKivCoord3D(1, 1, 0));
    line.Append(CKivCoord3D(2, 0, 0));
    // InsertPoint places the point behind the given index: 0 puts (5, 5) after (0, 0), -1 puts a
    // point in front of the list, and 9 lies beyond the end and changes nothing.
    line.InsertPoint(0, CKivCoord3D(5, 5, 0));
    line.InsertPoint(-1, CKivCoord3D(-1, -1, 0));
    line.InsertPoint(9, CKivCoord3D(7, 7, 0));
    ExpectEntries(line, {CCrspnt(-1, -1, 2), CCrspnt(0, 0, 2), CCrspnt(5, 5, 2), CCrspnt(1, 1, 11), CCrspnt(2, 0, 2)});
    EXPECT_EQ(line.GetSize(), 5);
    EXPECT_TRUE(line.IsClosed());
    EXPECT_TRUE(line.IsCenter(3));
    EXPECT_FALSE(line.IsCenter(2));
    EXPECT_THROW(line.IsCenter(5), std::out_of_range);
    EXPECT_EQ(line.GetCoord3D(3), CKivCoord3D(1, 1, 0));
    EXPECT_THROW(line.GetCoord3D(-1), std::out_of_range);
    EXPECT_EQ(line.GetFrontCoord3D(), CKivCoord3D());
    EXPECT_TRUE(line.IsCCW());

    // The entry keeps its kind and z is dropped. MovePoint and SwapCoord throw on an index out of
    // range, whereas InsertPoint and DeletePoint ignore it.
    line.MovePoint(2, CKivCoord3D(6, 6, 3));
    EXPECT_EQ(line.points[2], CCrspnt(6, 6, 2));
    EXPECT_THROW(line.MovePoint(5, CKivCoord3D()), std::out_of_range);
    // Whole entries change places, so kind 11 travels with its point.
    line.SwapCoord(0, 3);
    EXPECT_EQ(line.points[0], CCrspnt(1, 1, 11));
    EXPECT_EQ(line.points[3], CCrspnt(-1, -1, 2));
    EXPECT_THROW(line.SwapCoord(0, 5), std::out_of_range);
    line.DeletePoint(3);
    line.DeletePoint(17);
    EXPECT_EQ(line.GetSize(), 4);
    // The shift is the first point less the second, (10, 20) - (1, 1) = (9, 19), so (6, 6) becomes
    // (15, 25). Centres move too, or the arcs would lose their shape.
    line.MoveBlock(Pt(10, 20), CKivCoord3D(1, 1, 5));
    ExpectEntries(line, {CCrspnt(10, 20, 11), CCrspnt(9, 19, 2), CCrspnt(15, 25, 2), CCrspnt(11, 19, 2)});
    line.Clear();
    EXPECT_EQ(line.GetSize(), 0);
    EXPECT_EQ(line.distance, 2.0);
    EXPECT_EQ(line.type, 1);
}

FixtureBytes EntryForm(short kind, double x, double y)
{
    FixtureBytes b;
    b.Str("CCrspnt").I16(kind).Append(Coord2DForm(x, y));
    return b;
}

TEST(CClineData, ArchiveForms)
{
    const CClineData line = Line(2.5, {CCrspnt(1, 2, 1), CCrspnt(3, 4, 11), kEnd});
    CClineData typed = line;
    typed.type = 1;
    // The terminator is stored and counted like the other entries, hence a count of 3. Distance
    // and type follow the entries.
    const Bytes expected = FixtureBytes()
                               .Str("CClineData")
                               .I32(3)
                               .Append(EntryForm(1, 1, 2).Bytes())
                               .Append(EntryForm(11, 3, 4).Bytes())
                               .Append(EntryForm(0, 0, 0).Bytes())
                               .F64(2.5)
                               .I32(1)
                               .Bytes();
    MemoryKivArchive out(2);
    ASSERT_TRUE(typed.Serialize(out));
    EXPECT_EQ(out.Bytes(), expected);

    // Below version 2 no class names are written.
    MemoryKivArchive old(1);
    ASSERT_TRUE(typed.Serialize(old));
    EXPECT_EQ(old.Bytes(), FixtureBytes()
                               .I32(3)
                               .I16(1).F64(1).F64(2)
                               .I16(11).F64(3).F64(4)
                               .I16(0).F64(0).F64(0)
                               .F64(2.5)
                               .I32(1)
                               .Bytes());

    for (int version : {1, 2, 30}) {
        MemoryKivArchive writer(version);
        ASSERT_TRUE(typed.Serialize(writer));
        MemoryKivArchive reader = writer.Reader();
        CClineData read;
        ASSERT_TRUE(read.Serialize(reader));
        EXPECT_EQ(read, typed);
        EXPECT_EQ(read.type, 1);
        // Unread bytes would make a following record in the same archive start at the wrong place.
        EXPECT_EQ(reader.GetReadRemaining(), 0);
    }
}

TEST(CClineData, DamagedRecordsLeaveTheLineAsItWas)
{
    CClineData stored = Line(2.5, {CCrspnt(1, 2, 1), CCrspnt(3, 4, 11), kEnd});
    stored.type = 1;
    MemoryKivArchive writer(2);
    ASSERT_TRUE(stored.Serialize(writer));
    const CClineData before = Built(kSquare, 5.0);

    std::vector<Bytes> damaged = Truncations(writer.Bytes());
    damaged.push_back(FixtureBytes().Str("CClineData").I32(-1).Bytes());
    // The count announces a million entries but only one follows, so the read has to fail on the
    // missing data.
    damaged.push_back(FixtureBytes().Str("CClineData").I32(1000000).Append(EntryForm(1, 1, 2).Bytes()).Bytes());
    for (const Bytes& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        MemoryKivArchive reader(2, bytes);
        CClineData read = before;
        read.type = 4;
        EXPECT_FALSE(read.Serialize(reader));
        // A cut can fall as late as the last field, so nothing may be taken over into the line
        // until the whole record has been read.
        EXPECT_EQ(read, before);
        EXPECT_EQ(read.type, 4);
    }

    // A lone entry keeps what it had when its record is cut.
    kiv_record::ExpectArchiveRefused(2, EntryForm(2, 7, 8).Bytes(), CCrspnt(1, 1, 11));
}

TEST(CClineData, OldFlatForm)
{
    const CClineData line = Line(5.0, {CCrspnt(1.5, -2.25, 1), CCrspnt(0.1, 3, 11), kEnd});
    CRS_PNT* entries = nullptr;
    // GetOldParam allocates the array, and the caller releases it with delete[].
    ASSERT_EQ(line.GetOldParam(entries), 3);
    ASSERT_NE(entries, nullptr);
    // Three packed entries of 2 + 4 + 4 = 10 bytes. Padding after the 16-bit kind would shift the
    // floats and fail the comparison.
    Bytes raw(30);
    std::memcpy(raw.data(), entries, raw.size());
    EXPECT_EQ(raw, FixtureBytes()
                       .I16(1).F32(1.5f).F32(-2.25f)
                       .I16(11).F32(0.1f).F32(3.0f)
                       .I16(0).F32(0.0f).F32(0.0f)
                       .Bytes());

    // The flat form carries no distance, so the line is given 5 beforehand for IsNearlyEqual to
    // succeed below.
    CClineData read(0, 5.0);
    NoteFuzzSeed("old-line", OldRecordForm().Array(entries, 3).Bytes());
    // The line is still used after the array is released, so FromOldParam has to copy the entries.
    ASSERT_TRUE(read.FromOldParam(3, entries));
    delete[] entries;
    ASSERT_EQ(read.points.size(), 3u);
    EXPECT_EQ(read.points[1].kind, 11);
    // 0.1 comes back from the float about 1.5e-9 off, so the exact check is against the widened
    // float.
    EXPECT_EQ(read.points[1].point.x, static_cast<double>(0.1f));
    EXPECT_TRUE(read.IsNearlyEqual(line));

    CRS_PNT placeholder{};
    // Starting from a non-null pointer shows that GetOldParam itself sets it to null for an empty
    // line.
    CRS_PNT* none = &placeholder;
    EXPECT_EQ(CClineData().GetOldParam(none), 0);
    EXPECT_EQ(none, nullptr);

    const CClineData kept = read;
    EXPECT_FALSE(read.FromOldParam(-1, nullptr));
    // A null array is refused when entries are expected from it, but accepted with a count of 0,
    // which empties the line.
    EXPECT_FALSE(read.FromOldParam(2, nullptr));
    EXPECT_EQ(read, kept);
    EXPECT_TRUE(read.FromOldParam(0, nullptr));
    EXPECT_TRUE(read.points.empty());
}

} // namespace
