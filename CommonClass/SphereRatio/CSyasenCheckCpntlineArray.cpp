/*
 * Spreads check points along lines made of straight segments and arcs, and compares and stores
 * those lines. CreateCheckPoint derives a spacing from the requested pitch, for a whole line in
 * continuous mode or for each segment otherwise, and hands each segment to the straight or the arc
 * generator. In continuous mode the offset carries the leftover distance across each joint, so
 * segments must be visited in order. The points of all lines gather in one list.
 */
#include "CSyasenCheckCpntlineArray.h"

#include <algorithm>
#include <cmath>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "CSphereRatioParam.h"
#include "KivCommon.h"
#include "KivRecordIO.h"
#include "KivTolerance.h"

namespace {

// Serves as a length in most tests, but as an angle in radians where the arc loop checks for its
// end.
constexpr double kTiny = 1e-6;
// The least bytes of a line: its count.
constexpr int kLineBytes = 4;

// Adds a check point at p unless it is the first or the last check point already there.
void AddCheckPoint(CSphereRatioParamArray& list, const CKivCoord3D& p)
{
    // Neighbouring segments share a point and a closed line returns to its start, which is why the
    // two ends of the list are tested. A repeat of a point in the middle is still added.
    if (!list.empty() && (list.front().GetCoord3D(0) == p || list.back().GetCoord3D(0) == p))
        return;
    CSphereRatioParam point;
    point.SetCheckPoint(p);
    list.push_back(point);
}

// The number of divisions of a length by the pitch: the fewest whose spacing does not exceed it.
long long Divisions(double length, double pitch, bool floorFirst)
{
    // Capping the quotient before the cast keeps a very small pitch from overflowing the integer.
    const double q = std::min(length / pitch, static_cast<double>(CSyasenCheckCpntlineArray::MAX_DIVISIONS));
    long long n = floorFirst ? static_cast<long long>(std::floor(q)) : static_cast<long long>(q);
    // Length 10 with pitch 3 truncates to 3, and 9 is not 10, so n becomes 4 and the spacing 2.5.
    // Length 9 stays at 3. A length close enough to zero gives 0, which callers take as nothing to
    // place.
    if (std::fabs(static_cast<double>(n) * pitch - length) >= KIV_EPS_COINCIDE)
        ++n;
    // The increment above can step one past the cap.
    return std::min<long long>(n, CSyasenCheckCpntlineArray::MAX_DIVISIONS);
}

// Needs a point on both sides of the centre; callers check that one follows it.
CKivArc ArcOf(const CKivCoord3DCrsPntArray& line, std::size_t centre)
{
    CKivArc arc;
    arc.begin = line[centre - 1];
    arc.centre = line[centre];
    arc.end = line[centre + 1];
    arc.ccw = line[centre].kind == CKivCoord3DCrsPnt::CENTER_CCW;
    return arc;
}

// The plan length of a line, its arcs along their curve.
double LineLength(const CKivCoord3DCrsPntArray& line)
{
    double length = 0.0;
    CKivCoord3D a = line[0];
    for (std::size_t j = 1; j < line.size(); ++j) {
        // The arc's end point is consumed together with its centre, so the chord is not added as
        // well. A centre in last place adds nothing.
        if (line[j].IsCenter() && j + 1 < line.size()) {
            CKivArc arc = ArcOf(line, j);
            arc.begin = a;
            length += arc.GetArcLength();
            a = line[j + 1];
            ++j;
        } else if (!line[j].IsCenter()) {
            length += length_2point(a, line[j]);
            a = line[j];
        }
    }
    return length;
}

} // namespace

void CSyasenCheckCpntlineArray::CreateChkPntLineType(const CKivCoord3D& a, const CKivCoord3D& b, double spacing,
                                                     double* offset, CSphereRatioParamArray& list)
{
    double c = 0.0;
    double s = 0.0;
    double len = 0.0;
    CalcCosSin(a, b, &c, &s, &len);
    // A segment without plan length has no direction to place points along; it leaves the offset as it was.
    if (!(len > kTiny) || !(spacing > 0.0))
        return;
    double t = *offset;
    // Each distance is computed from k rather than summed, so rounding does not build up, and the
    // tolerance lets a point land on the segment's end. With length 10, spacing 4 and offset 0 the
    // points lie at 0, 4 and 8; t stops at 12 and the next segment starts at offset 2. A segment
    // shorter than the offset gets no point and only uses up part of it.
    for (long long k = 0; (t = *offset + static_cast<double>(k) * spacing) - len <= kTiny; ++k)
        AddCheckPoint(list, CKivCoord3D(a.x + t * c, a.y + t * s, a.z + (b.z - a.z) * t / len));
    *offset = std::fmod(t - len, spacing);
}

void CSyasenCheckCpntlineArray::CreateChkPntArcType(const CKivArc& arc, double spacing, double* offset,
                                                    CSphereRatioParamArray& list)
{
    double a0 = arc.GetBegAng();
    double a1 = arc.GetEndAng();
    arc.AngleNormalize(a0, a1);
    const double r = arc.GetRadius();
    if (!(r > kTiny) || !(spacing > 0.0))
        return;
    double theta = a0;
    double over = 0.0;
    for (long long k = 0;; ++k) {
        const double delta = (*offset + static_cast<double>(k) * spacing) / r;
        theta = arc.ccw ? a0 + delta : a0 - delta;
        // The angle past the arc's end in the direction of travel, hence the swapped sign for
        // clockwise arcs. For radius 2, spacing 1 and a sweep of 1.2, the points lie at 0, 0.5 and
        // 1.0; the next angle, 1.5, is 0.3 over, which leaves an offset of 0.6.
        over = arc.ccw ? theta - a1 : a1 - theta;
        if (over > kTiny)
            break;
        AddCheckPoint(list, CKivCoord3D(arc.centre.x + r * std::cos(theta), arc.centre.y + r * std::sin(theta),
                                        arc.centre.z));
    }
    *offset = std::fmod(r * over, spacing);
}

void CSyasenCheckCpntlineArray::CreateCheckPoint(bool continuous, double* pitch, CSphereRatioParamArray& list) const
{
    list.clear();
    if (empty() || !(*pitch > 0.0))
        return;
    // The parameter is reused to return the largest spacing applied, or 0 if no segment got one.
    // The early return above leaves it unchanged.
    const double p = *pitch;
    *pitch = 0.0;
    for (const CKivCoord3DCrsPntArray& line : *this) {
        if (line.size() < 2)
            continue;
        double spacing = 0.0;
        if (continuous) {
            const double length = LineLength(line);
            // Legs of 3 and 4 with pitch 2 give length 7, four divisions and spacing 1.75, so
            // points can miss the corner. Without continuous mode the legs get spacings 1.5 and 2,
            // the corner gets a point, and the returned pitch is 2.
            const long long n = Divisions(length, p, false);
            if (n == 0)
                continue;
            spacing = length / static_cast<double>(n);
            *pitch = std::max(*pitch, spacing);
        }
        CKivCoord3D a = line[0];
        double offset = 0.0;
        for (std::size_t j = 1; j < line.size(); ++j) {
            if (!continuous)
                offset = 0.0;
            if (!line[j].IsCenter()) {
                const CKivCoord3D& b = line[j];
                if (!continuous) {
                    const double d = length_2point(a, b);
                    // The start point a stays where it is, so the next straight segment is
                    // measured from there and the tiny step is not lost.
                    if (d <= kTiny)
                        continue;
                    const long long n = Divisions(d, p, false);
                    if (n == 0)
                        continue;
                    spacing = d / static_cast<double>(n);
                    *pitch = std::max(*pitch, spacing);
                }
                CreateChkPntLineType(a, b, spacing, &offset, list);
                a = b;
                continue;
            }
            if (j + 1 >= line.size())
                break;
            const CKivArc arc = ArcOf(line, j);
            if (!continuous) {
                const double l = arc.GetArcLength();
                // The index is not moved past the arc's end here, so the next pass handles that
                // point as a straight segment from a.
                if (l <= kTiny)
                    continue;
                const long long n = Divisions(l, p, true);
                if (n == 0)
                    continue;
                spacing = l / static_cast<double>(n);
                *pitch = std::max(*pitch, spacing);
            }
            CreateChkPntArcType(arc, spacing, &offset, list);
            a = arc.end;
            ++j;
        }
    }
}

bool CSyasenCheckCpntlineArray::operator==(const CSyasenCheckCpntlineArray& other) const
{
    return KivSameElements(*this, other, [](const CKivCoord3DCrsPntArray& a, const CKivCoord3DCrsPntArray& b) {
        return a == b;
    });
}

bool CSyasenCheckCpntlineArray::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CSyasenCheckCpntlineArray");
    return ar.SerializeList(*this, kLineBytes, [&ar](CKivCoord3DCrsPntArray& line) { return line.Serialize(ar); });
}

bool CSyasenCheckCpntlineArray::LoadData(CKivFileIO& file, int* remaining)
{
    // Unlike the archive form, the file record has no class name ahead of the lines.
    return file.LoadList(*this, remaining, kLineBytes,
                         [&file](CKivCoord3DCrsPntArray& line, int* left) { return line.LoadData(file, left); });
}

bool CSyasenCheckCpntlineArray::SaveData(CKivFileIO& file) const
{
    return file.SaveList(*this, [&file](const CKivCoord3DCrsPntArray& line) { return line.SaveData(file); });
}
