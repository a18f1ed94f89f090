/*
 * Checks how a list of 3D polylines is turned into evenly spaced check points, and how the list is
 * stored. CreateCheckPoint takes the wanted pitch through a pointer and writes back the spacing it
 * used, so the tests set pitch again before a call that needs a certain value. The point list is
 * replaced on each call, which lets one test reuse it for several lines. The storage tests build
 * file and archive bytes by hand and compare both directions with the same list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CSphereRatioParam.h"
#include "CSyasenCheckCpntlineArray.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

CKivCoord3DCrsPntArray Line(std::initializer_list<CKivCoord3DCrsPnt> vertices)
{
    CKivCoord3DCrsPntArray line;
    for (const CKivCoord3DCrsPnt& v : vertices) line.push_back(v);
    return line;
}

// The kind matters only for arcs here: a vertex marked CENTER_CCW or CENTER_CW is the centre
// between an arc's start and its end, not a point on the line.
CKivCoord3DCrsPnt V(double x, double y, double z = 0.0, int kind = CKivCoord3DCrsPnt::POINT)
{
    return CKivCoord3DCrsPnt(CKivCoord3D(x, y, z), kind);
}

// Rounding to nine decimals lets the tests compare whole lists with plain literals. Only x is
// taken, so it suits lines that run along the x axis.
std::vector<double> Xs(const CSphereRatioParamArray& list)
{
    std::vector<double> xs;
    for (const CSphereRatioParam& p : list) xs.push_back(std::round(p.values.x * 1e9) / 1e9);
    return xs;
}

TEST(CSyasenCheckCpntlineArray, EvenSpacingNoWiderThanThePitch)
{
    CSyasenCheckCpntlineArray lines;
    lines.push_back(Line({V(0, 0, 1), V(10, 0, 3)}));
    CSphereRatioParamArray points;
    double pitch = 3.0;
    lines.CreateCheckPoint(false, &pitch, points);
    EXPECT_EQ(Xs(points), (std::vector<double>{0, 2.5, 5, 7.5, 10}));
    // Ten divided by 3 is rounded up to 4 spaces of 2.5. The length is the plan length: measured
    // in space, with the rise from 1 to 3, it would be about 10.2 and the spacing 2.55.
    EXPECT_DOUBLE_EQ(pitch, 2.5);
    // Heights follow the segment.
    EXPECT_DOUBLE_EQ(points[1].values.z, 1.5);
    // A length the pitch divides needs no extra point.
    lines[0] = Line({V(0, 0), V(9, 0)});
    pitch = 3.0;
    lines.CreateCheckPoint(false, &pitch, points);
    EXPECT_EQ(Xs(points), (std::vector<double>{0, 3, 6, 9}));
    EXPECT_DOUBLE_EQ(pitch, 3.0);
    // No pitch, no points.
    for (double none : {0.0, -2.0}) {
        pitch = none;
        lines.CreateCheckPoint(false, &pitch, points);
        EXPECT_TRUE(points.empty());
    }
}

TEST(CSyasenCheckCpntlineArray, SegmentsAloneOrOneSpacingPerLine)
{
    CSyasenCheckCpntlineArray lines;
    lines.push_back(Line({V(0, 0), V(4, 0), V(10, 0)}));
    CSphereRatioParamArray points;
    double pitch = 3.0;
    lines.CreateCheckPoint(false, &pitch, points);
    // Each segment is divided by itself: 4 long gives two spaces of 2, and 6 long gives two of 3.
    // The corner at 4 is therefore always a point.
    EXPECT_EQ(Xs(points), (std::vector<double>{0, 2, 4, 7, 10}));
    EXPECT_DOUBLE_EQ(pitch, 3.0);
    // With one spacing for the whole line the points run on across the corner.
    pitch = 3.0;
    lines.CreateCheckPoint(true, &pitch, points);
    // Now the full length 10 is divided into four. The corner at 4 is not a point: 1.5 of the
    // third space lies before it and 1 after it.
    EXPECT_EQ(Xs(points), (std::vector<double>{0, 2.5, 5, 7.5, 10}));
    EXPECT_DOUBLE_EQ(pitch, 2.5);
    // A segment shorter than 1e-6 adds nothing; the next one starts where it started.
    lines[0] = Line({V(0, 0), V(4, 0), V(4.0000005, 0), V(10, 0)});
    pitch = 3.0;
    lines.CreateCheckPoint(false, &pitch, points);
    // Had the last segment started from 4.0000005, its middle would be 7.00000025, a difference
    // that the rounding in Xs keeps.
    EXPECT_EQ(Xs(points), (std::vector<double>{0, 2, 4, 7, 10}));
    // A corner shared by two lines stands once when it is the last point so far.
    lines[0] = Line({V(0, 0), V(4, 0)});
    lines.push_back(Line({V(4, 0), V(8, 0)}));
    pitch = 2.0;
    lines.CreateCheckPoint(false, &pitch, points);
    EXPECT_EQ(Xs(points), (std::vector<double>{0, 2, 4, 6, 8}));
}

TEST(CSyasenCheckCpntlineArray, Arcs)
{
    // A quarter circle of radius 10 counter-clockwise from (10, 0) to (0, 10): length 5 pi, six spacings at
    // pitch 3.
    CSyasenCheckCpntlineArray lines;
    lines.push_back(Line({V(10, 0, 2), V(0, 0, 2, CKivCoord3DCrsPnt::CENTER_CCW), V(0, 10, 2)}));
    CSphereRatioParamArray points;
    double pitch = 3.0;
    lines.CreateCheckPoint(false, &pitch, points);
    ASSERT_EQ(points.size(), 7U);
    EXPECT_NEAR(pitch, 5 * std::numbers::pi / 6, 1e-12);
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Six equal spaces over a quarter turn are 15 degrees each, so point k stands at 15k
        // degrees.
        const double a = std::numbers::pi / 2 * static_cast<double>(k) / 6;
        EXPECT_NEAR(points[k].values.x, 10 * std::cos(a), 1e-9) << k;
        EXPECT_NEAR(points[k].values.y, 10 * std::sin(a), 1e-9) << k;
        EXPECT_EQ(points[k].values.z, 2.0);
    }
    // Clockwise the other way round the same points come in the opposite order.
    lines[0] = Line({V(0, 10, 2), V(0, 0, 2, CKivCoord3DCrsPnt::CENTER_CW), V(10, 0, 2)});
    pitch = 3.0;
    lines.CreateCheckPoint(false, &pitch, points);
    ASSERT_EQ(points.size(), 7U);
    // The arc now starts at 90 degrees, so its second point stands at 75 degrees, which is 5 pi /
    // 12.
    EXPECT_NEAR(points[1].values.x, 10 * std::cos(5 * std::numbers::pi / 12), 1e-9);
    // A line then an arc with one spacing: the carried offset runs into the arc.
    lines[0] = Line({V(20, 0), V(10, 0), V(0, 0, 0, CKivCoord3DCrsPnt::CENTER_CCW), V(0, 10)});
    pitch = 4.0;
    lines.CreateCheckPoint(true, &pitch, points);
    // The length is about 25.71, which at pitch 4 gives seven spaces of about 3.67 and eight
    // points. Two spaces end at 7.35 on the straight part, so the next point falls about 1.02 into
    // the arc.
    const double length = 10 + 5 * std::numbers::pi;
    const double spacing = length / std::ceil(length / 4);
    EXPECT_DOUBLE_EQ(pitch, spacing);
    EXPECT_EQ(points.size(), static_cast<std::size_t>(std::ceil(length / 4)) + 1);
}

TEST(CSyasenCheckCpntlineArray, TheListInterface)
{
    CSyasenCheckCpntlineArray lines;
    CKivCoord3DCrsPntArray line = Line({V(0, 0), V(1, 0)});
    lines.AddElement(&line);
    CSphereRatioParam notALine;
    // An element of another type and a null pointer are both passed over, so the size stays 1.
    lines.AddElement(&notALine);
    lines.AddElement(nullptr);
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_NE(lines.GetElement(0), nullptr);
    EXPECT_EQ(lines.GetElement(1), nullptr);
    // An index past the end is ignored, just as GetElement(1) gives null.
    lines.Erase(5);
    lines.Erase(0);
    EXPECT_EQ(lines.GetSize(), 0);
}

// In the file a vertex is its three coordinates and then its kind, with no names or versions.
Bytes LineFile(const CKivCoord3DCrsPntArray& line)
{
    FixtureBytes f;
    f.I32(static_cast<int>(line.size()));
    for (const CKivCoord3DCrsPnt& v : line) f.F64(v.x).F64(v.y).F64(v.z).I32(v.kind);
    return f.Bytes();
}

// The archive puts the kind before the coordinates, and the line, each vertex and each coordinate
// has its own named header with the version.
Bytes LineForm(const CKivCoord3DCrsPntArray& line, int version)
{
    FixtureBytes f = NamedForm("CKivCoord3DCrsPntArray", version);
    f.I32(static_cast<int>(line.size()));
    for (const CKivCoord3DCrsPnt& v : line)
        f.Append(NamedForm("CKivCoord3DCrsPnt", version).I32(v.kind).Append(Coord3DForm(v.x, v.y, v.z, version)).Bytes());
    return f.Bytes();
}

TEST(CSyasenCheckCpntlineArray, StoredForms)
{
    KivTempFolder folder;
    CSyasenCheckCpntlineArray lines;
    // The lines have three vertices and one, so a reader that mixes up the counts goes wrong at
    // the second line, and the arc centre shows that the kind is kept.
    lines.push_back(Line({V(1, 2, 3), V(4, 5, 6, CKivCoord3DCrsPnt::CENTER_CW), V(7, 8, 9)}));
    lines.push_back(Line({V(0, 0)}));
    const Bytes file = FixtureBytes().I32(2).Append(LineFile(lines[0])).Append(LineFile(lines[1])).Bytes();
    kiv_record::ExpectFileForm(folder, file, CSyasenCheckCpntlineArray(), lines);
    kiv_record::ExpectFileRefused(folder, file, CSyasenCheckCpntlineArray(), {FixtureBytes().I32(-1).Bytes()});
    for (int version : {1, 2}) {
        const Bytes form = NamedForm("CSyasenCheckCpntlineArray", version)
                               .I32(2)
                               .Append(LineForm(lines[0], version))
                               .Append(LineForm(lines[1], version))
                               .Bytes();
        kiv_record::ExpectArchiveForm(version, form, CSyasenCheckCpntlineArray(), lines);
        kiv_record::ExpectArchiveRefused(version, form, CSyasenCheckCpntlineArray());
    }
}

} // namespace
