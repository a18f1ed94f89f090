/*
 * Edits, compares, searches and stores open polylines and lists of them. One template body serves
 * plan and spatial points: callers pass and receive 3D points, and small overloads convert to and
 * from the stored type. The lists build on the equality and record form of their lines, and the
 * plan list also converts to and from a flat pair of arrays. Reading and rebuilding are arranged
 * so that a failure leaves the earlier contents in place.
 */
#include "CDivLine.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "CKivArchiveCore.h"
#include "KivRecordIO.h"
#include "KivCommon.h"
#include "KivFormat.h"
#include "KivTolerance.h"

namespace {

// Bytes of the smallest stored point (two doubles) and line (its count).
constexpr int kPointBytes = 16;
constexpr int kLineBytes = 4;

// The second argument is a null pointer that is not read; its type picks the overload for P, since
// a return type alone cannot. For a plan point the height is dropped here.
CKivCoord2D StoredPoint(const CKivCoord3D& p, const CKivCoord2D*)
{
    return CKivCoord2D(p.x, p.y);
}
CKivCoord3D StoredPoint(const CKivCoord3D& p, const CKivCoord3D*)
{
    return p;
}
CKivCoord3D AsCoord3D(const CKivCoord2D& p)
{
    // A plan point reads back with height 0, whatever height was passed when it was stored.
    return CKivCoord3D(p.x, p.y, 0.0);
}
CKivCoord3D AsCoord3D(const CKivCoord3D& p)
{
    return p;
}

} // namespace

// The valid range is -1 to the last index, so an empty line accepts only -1. Index 1 in a line of
// three puts the new point third.
template <class P>
void CDivLineCore<P>::InsertPoint(int index, CKivCoord3D point)
{
    if (index < -1 || index >= GetSize()) return;
    points.insert(points.begin() + (index + 1), StoredPoint(point, static_cast<const P*>(nullptr)));
}

template <class P>
void CDivLineCore<P>::MovePoint(int index, CKivCoord3D point)
{
    if (IsIndex(index)) points[static_cast<std::size_t>(index)] = StoredPoint(point, static_cast<const P*>(nullptr));
}

template <class P>
void CDivLineCore<P>::SwapCoord(int i, int j)
{
    if (IsIndex(i) && IsIndex(j)) std::swap(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(j)]);
}

template <class P>
void CDivLineCore<P>::Append(CKivCoord3D point)
{
    points.push_back(StoredPoint(point, static_cast<const P*>(nullptr)));
}

template <class P>
void CDivLineCore<P>::DeletePoint(int index)
{
    if (IsIndex(index)) points.erase(points.begin() + index);
}

template <class P>
CKivCoord3D CDivLineCore<P>::GetCoord3D(int index) const
{
    return IsIndex(index) ? AsCoord3D(points[static_cast<std::size_t>(index)]) : CKivCoord3D();
}

template <class P>
CKivCoord3D CDivLineCore<P>::GetFrontCoord3D() const
{
    return points.empty() ? CKivCoord3D() : AsCoord3D(points.front());
}

template <class P>
CKivCoord3D CDivLineCore<P>::GetBackCoord3D() const
{
    return points.empty() ? CKivCoord3D() : AsCoord3D(points.back());
}

// The shift from base to target is added to each point; base need not be a point of the line. Base
// (1, 1) and target (4, 3) move everything by (3, 2).
template <class P>
void CDivLineCore<P>::MoveBlock(CKivCoord2D target, CKivCoord3D base)
{
    const double dx = target.x - base.x;
    const double dy = target.y - base.y;
    for (P& p : points) {
        p.x += dx;
        p.y += dy;
    }
}

// The second index test turns away the last point, from which no segment starts.
template <class P>
void CDivLineCore<P>::MoveLine(int index, CKivCoord3D point)
{
    if (!IsIndex(index) || !IsIndex(index + 1)) return;
    CalcMoveLine(points[static_cast<std::size_t>(index)], points[static_cast<std::size_t>(index) + 1], point);
}

template <class P>
void CDivLineCore<P>::MoveLine(int index, double d)
{
    if (!IsIndex(index) || !IsIndex(index + 1)) return;
    CalcMoveLine(points[static_cast<std::size_t>(index)], points[static_cast<std::size_t>(index) + 1], d);
}

template <class P>
bool CDivLineCore<P>::IsNearlyEqual(const CDivLineCore& other) const
{
    return KivSameElements(points, other.points, [](const P& a, const P& b) { return a.IsNearlyEqual(b); });
}

// The member bodies are in this source file, so these two instantiations are what other sources
// link against. A further point type needs a line here and its own StoredPoint and AsCoord3D.
template class CDivLineCore<CKivCoord2D>;
template class CDivLineCore<CKivCoord3D>;

void CDivLine::CompareData(const char* label, const CDivLine& other, std::vector<std::string>& lines) const
{
    if (label == nullptr) label = "";
    if (points.size() != other.points.size()) {
        // With different counts the points cannot be paired, so this one line replaces the point
        // by point report.
        lines.push_back(KivFormat("%s, 辺数, %d, %d", label, GetSize(), other.GetSize()));
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i].CompareData(KivFormat("%s, %d", label, static_cast<int>(i + 1)).c_str(), other.points[i], lines);
}

bool CDivLine::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CDivLine& line) {
        ar.SerializeClassName("CDivLine");
        return ar.SerializeList(line.points, kPointBytes, [&ar](CKivCoord2D& p) { return p.Serialize(ar); });
    });
}

// Lines match point by point in order: the same points listed in reverse are a different line.
int CDivLineArray::Search(const CDivLine& line) const
{
    const auto found = std::find(begin(), end(), line);
    return found == end() ? -1 : static_cast<int>(found - begin());
}

bool CDivLineArray::Search(CKivCoord2D p, bool onSegment, int* line, int* point) const
{
    // Lines are tried in list order and the first hit wins; line and point are written only on a
    // hit.
    for (std::size_t l = 0; l < size(); ++l) {
        const std::vector<CKivCoord2D>& pts = (*this)[l].points;
        if (!onSegment) {
            for (std::size_t j = 0; j < pts.size(); ++j) {
                if (!(pts[j] == p)) continue;
                *line = static_cast<int>(l);
                *point = static_cast<int>(j);
                return true;
            }
            continue;
        }
        // Written as j + 1 < size because size - 1 would wrap round for a line without points.
        for (std::size_t j = 0; j + 1 < pts.size(); ++j) {
            double c = 0.0;
            double s = 0.0;
            double len = 0.0;
            CalcCosSin(pts[j], pts[j + 1], &c, &s, &len);
            // p is split into its distance along the segment and its signed distance from it. For
            // (0, 0) to (3, 4), c = 0.6, s = 0.8 and len = 5; p = (1.5, 2) gives along 2.5 and
            // across 0, a hit.
            const double along = c * (p.x - pts[j].x) + s * (p.y - pts[j].y);
            const double across = c * (p.y - pts[j].y) - s * (p.x - pts[j].x);
            // Both ends lie within the margin, so a point shared by two segments is reported with
            // the earlier one: p at points[1] gives index 0 here, but 1 in the search for points.
            if (-KIV_EPS_COINCIDE < along && along < len + KIV_EPS_COINCIDE && KivIsCoincident(across)) {
                *line = static_cast<int>(l);
                *point = static_cast<int>(j);
                return true;
            }
        }
    }
    return false;
}

bool CDivLineArray::AddDivLine(const CDivLine& line)
{
    // This scans the whole list, so adding many lines one by one takes quadratic time.
    if (Search(line) >= 0) return false;
    push_back(line);
    return true;
}

int CDivLineArray::GetPntMax() const
{
    int total = 0;
    for (const CDivLine& line : *this) total += line.GetSize();
    return total;
}

bool CDivLineArray::operator==(const CDivLineArray& other) const
{
    return KivSameElements(*this, other, [](const CDivLine& a, const CDivLine& b) { return a == b; });
}

bool CDivLineArray::IsNearlyEqual(const CDivLineArray& other) const
{
    return KivSameElements(*this, other, [](const CDivLine& a, const CDivLine& b) { return a.IsNearlyEqual(b); });
}

void CDivLineArray::CompareData(const char* label, const CDivLineArray& other, std::vector<std::string>& lines) const
{
    if (label == nullptr) label = "";
    if (size() != other.size()) {
        lines.push_back(KivFormat("%s, 辺数, %d, %d", label, GetSize(), other.GetSize()));
        return;
    }
    for (std::size_t i = 0; i < size(); ++i)
        (*this)[i].CompareData(KivFormat("%s, %d", label, static_cast<int>(i + 1)).c_str(), other[i], lines);
}

bool CDivLineArray::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CDivLineArray");
    return ar.SerializeList(*this, kLineBytes, [&ar](CDivLine& line) { return line.Serialize(ar); });
}

bool CDivLineArray::SerializeNamed(CKivArchiveCore& ar, const char* name)
{
    // The given name precedes the list's own form, which writes its class name too; reading must
    // meet both in this order.
    ar.SerializeClassName(name);
    return Serialize(ar);
}

bool CDivLineArray::FromOldParam(int n, const unsigned short* starts, int startCount, const XY_FPAIR* points,
                                 int pointCount)
{
    if (n < 1) {
        clear();
        return true;
    }
    // n lines need n + 1 starts. Testing startCount for a negative value first keeps the
    // subtraction in range, and comparing with startCount - 1 avoids overflow in n + 1.
    if (starts == nullptr || startCount < 0 || n > startCount - 1 || pointCount < 0 ||
        (pointCount > 0 && points == nullptr))
        return false;
    // All starts are checked before a point is read: they must not fall and must stay within
    // pointCount.
    for (int i = 0; i < n; ++i)
        if (starts[i] > starts[i + 1] || starts[i + 1] > pointCount) return false;
    CDivLineArray read;
    read.resize(static_cast<std::size_t>(n));
    // Line i takes the points from starts[i] up to, not including, starts[i + 1]. Starts 0, 3, 5
    // give points 0 to 2 and 3 to 4; two equal starts give a line without points.
    for (int i = 0; i < n; ++i)
        for (int k = starts[i]; k < starts[i + 1]; ++k)
            read[static_cast<std::size_t>(i)].points.emplace_back(points[k].x, points[k].y);
    *this = std::move(read);
    return true;
}

bool CDivLineArray::GetOldParam(unsigned short*& starts, XY_FPAIR*& points) const
{
    starts = nullptr;
    points = nullptr;
    if (empty()) return true;
    std::size_t total = 0;
    for (const CDivLine& line : *this) total += line.points.size();
    // Checked before anything is allocated, so the casts below cannot wrap: 65535 points pass,
    // 65536 are refused.
    if (total > std::numeric_limits<unsigned short>::max()) return false;
    starts = new unsigned short[size() + 1];
    // If all lines are empty this is a zero-length array, not null, and the caller still has to
    // release it.
    points = new XY_FPAIR[total];
    std::size_t k = 0;
    starts[0] = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        for (const CKivCoord2D& p : (*this)[i].points) {
            // Coordinates narrow to float, so a list sent through this form and back may differ
            // slightly.
            points[k].x = static_cast<float>(p.x);
            points[k].y = static_cast<float>(p.y);
            ++k;
        }
        starts[i + 1] = static_cast<unsigned short>(k);
    }
    return true;
}

bool CDivLine3DArray::operator==(const CDivLine3DArray& other) const
{
    return KivSameElements(*this, other, [](const CDivLine3D& a, const CDivLine3D& b) { return a == b; });
}

bool CDivLine3DArray::IsNearlyEqual(const CDivLine3DArray& other) const
{
    return KivSameElements(*this, other, [](const CDivLine3D& a, const CDivLine3D& b) { return a.IsNearlyEqual(b); });
}
