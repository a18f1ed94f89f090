/*
 * Builds and keeps a closed line around a polygon, as one flat list in which an entry's kind says
 * whether it is an end of a piece, an arc centre or the terminator. CreateCheckline first has
 * set_checkline write the raw line from moved edges and arcs, then calls check_cline repeatedly to
 * cut self-crossings. Walks such as GetLength decode the list through GetElement, moving on from
 * one element's end to the next, so they depend on a terminator being present. The distance is
 * both the offset from the polygon and the arc radius. The remaining methods edit the list or
 * convert it to its stored forms.
 */
#include "CClineData.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "CKivArchiveCore.h"
#include "CKivArea.h"
#include "KivRecordIO.h"
#include "KivCommon.h"

namespace {

// Bytes of the smallest stored entry: int16 kind and two doubles (below version 2, without class names).
constexpr int kEntryBytes = 18;
// An interior angle this close to pi joins two moved edges by their crossing even outside their extents.
constexpr double kStraightAngle = 0.0017453292519943296;
// Moved edge ends at least this far apart are joined by an arc.
constexpr double kArcGap = 1e-5;

// A polygon edge moved outwards (to the right of its direction, the outside of a counter-clockwise polygon).
struct MovedEdge {
    CKivCoord2D begin;
    CKivCoord2D end;
};

// Turns the edge direction a quarter turn clockwise and scales it to d. For a = (0, 0), b = (10,
// 0) and d = 2 the offset is (0, -2), below an edge whose polygon lies above it. The points must
// differ, because the length is a divisor; set_checkline rules out edges of zero length before
// calling.
MovedEdge MoveOutwards(const CKivCoord2D& a, const CKivCoord2D& b, double d)
{
    const double len = length_2point(a, b);
    const double ox = d * (b.y - a.y) / len;
    const double oy = -d * (b.x - a.x) / len;
    return {CKivCoord2D(a.x + ox, a.y + oy), CKivCoord2D(b.x + ox, b.y + oy)};
}

// The counter-clockwise sweep from a to b about c, in [0, 2pi).
double ArcSweep(const CKivCoord2D& a, const CKivCoord2D& c, const CKivCoord2D& b)
{
    double sweep = std::atan2(b.y - c.y, b.x - c.x) - std::atan2(a.y - c.y, a.x - c.x);
    // The difference of two atan2 values can be negative when the arc passes the direction of pi:
    // from 170 to -170 degrees it is -340, and one full turn makes it 20. Coinciding ends give 0,
    // not a full circle.
    if (sweep < 0.0) sweep += 2.0 * std::numbers::pi;
    return sweep;
}

// The index of the first terminator at or after `from`.
std::size_t TerminatorFrom(const std::vector<CCrspnt>& points, std::size_t from)
{
    for (std::size_t i = from; i < points.size(); ++i)
        if (points[i].kind == CCrspnt::KIND_END) return i;
    throw std::out_of_range("measurement line without a terminator");
}

} // namespace

bool CCrspnt::operator==(const CCrspnt& other) const
{
    return kind == other.kind && point == other.point;
}

bool CCrspnt::IsNearlyEqual(const CCrspnt& other) const
{
    return kind == other.kind && point.IsNearlyEqual(other.point);
}

bool CCrspnt::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CCrspnt& entry) {
        ar.SerializeClassName("CCrspnt");
        ar.Serialize(entry.kind);
        if (!entry.point.Serialize(ar)) return false;
        return ar.GetError() == 0;
    });
}

void CClineData::InsertPoint(int index, CKivCoord3D point)
{
    // The last index is allowed and appends; -1 makes the insert position begin().
    if (index < -1 || index >= GetSize()) return;
    points.insert(points.begin() + (index + 1), CCrspnt(point.x, point.y, CCrspnt::KIND_POINT));
}

void CClineData::MovePoint(int index, CKivCoord3D point)
{
    // The kind is kept, so a moved arc centre stays a centre.
    points.at(static_cast<std::size_t>(index)).point = CKivCoord2D(point.x, point.y);
}

void CClineData::SwapCoord(int i, int j)
{
    // Whole entries change places, kinds included, which can change how GetElement splits the
    // list.
    std::swap(points.at(static_cast<std::size_t>(i)), points.at(static_cast<std::size_t>(j)));
}

void CClineData::Append(CKivCoord3D point)
{
    points.emplace_back(point.x, point.y, CCrspnt::KIND_POINT);
}

void CClineData::DeletePoint(int index)
{
    if (index < 0 || index >= GetSize()) return;
    points.erase(points.begin() + index);
}

CKivCoord3D CClineData::GetCoord3D(int index) const
{
    const CKivCoord2D& p = Point(index);
    return CKivCoord3D(p.x, p.y, 0.0);
}

int CClineData::GetSize() const
{
    return static_cast<int>(points.size());
}

bool CClineData::IsClosed() const
{
    return true;
}

void CClineData::Clear()
{
    points.clear();
}

bool CClineData::IsCenter(int index) const
{
    return Kind(index) == CCrspnt::KIND_CENTER;
}

void CClineData::MoveBlock(CKivCoord2D target, CKivCoord3D base)
{
    const double dx = target.x - base.x;
    const double dy = target.y - base.y;
    // Arc centres shift together with the arc ends, so radii and sweeps are unchanged.
    for (CCrspnt& entry : points) {
        entry.point.x += dx;
        entry.point.y += dy;
    }
}

void CClineData::AddCenter(CKivCoord3D point)
{
    points.emplace_back(point.x, point.y, CCrspnt::KIND_CENTER);
}

bool CClineData::operator==(const CClineData& other) const
{
    return std::fabs(distance - other.distance) <= 1e-5 && points == other.points;
}

bool CClineData::IsNearlyEqual(const CClineData& other) const
{
    return fcmpNearly(distance - other.distance) == 0 &&
           KivSameElements(points, other.points, [](const CCrspnt& a, const CCrspnt& b) { return a.IsNearlyEqual(b); });
}

bool CClineData::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CClineData& line) { return line.Transfer(ar); });
}

bool CClineData::Transfer(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CClineData");
    if (!ar.SerializeList(points, kEntryBytes, [&ar](CCrspnt& entry) { return entry.Serialize(ar); })) return false;
    // The order of these calls is the stored format. The error state is checked once, after both
    // values.
    ar.Serialize(distance);
    ar.Serialize(type);
    return ar.GetError() == 0;
}

bool CClineData::FromOldParam(int count, const CRS_PNT* entries)
{
    if (count < 0 || (count > 0 && entries == nullptr)) return false;
    std::vector<CCrspnt> read;
    read.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The packed record's members are read by value: they need not lie on their natural alignment.
        const CRS_PNT entry = entries[i];
        const float x = entry.x;
        const float y = entry.y;
        const short kind = entry.kind;
        read.emplace_back(x, y, kind);
    }
    // The entries are replaced only after every record has been converted; distance and type are
    // not part of the old form and stay as they are.
    points = std::move(read);
    return true;
}

int CClineData::GetOldParam(CRS_PNT*& entries) const
{
    entries = nullptr;
    if (points.empty()) return 0;
    entries = new CRS_PNT[points.size()];
    for (std::size_t i = 0; i < points.size(); ++i) {
        entries[i].kind = points[i].kind;
        // The old form holds floats, so a coordinate written here and read back by FromOldParam
        // can differ from the original in its low digits.
        entries[i].x = static_cast<float>(points[i].point.x);
        entries[i].y = static_cast<float>(points[i].point.y);
    }
    return GetSize();
}

void CClineData::AppendUnlessRepeated(const CKivCoord2D& p, short kind)
{
    // Both kind and place must match: a start entry at the same place as a preceding corner is
    // still written, since it has another role. Only the last entry is compared.
    if (!points.empty() && points.back().kind == kind && points.back().point == p) return;
    points.emplace_back(p, kind);
}

void CClineData::CreateCheckline(const CKivArea<CKivCoord2D>& polygon)
{
    points.clear();
    if (polygon.empty() || !set_checkline(polygon)) return;
    // Every cut leaves fewer entries, or the same entries started at the crossing; the bound only guards
    // against a degenerate line that would cut the same loop for ever.
    const std::size_t bound = 4 * points.size() + 16;
    for (std::size_t cut = 0; cut < bound && check_cline(); ++cut) {
    }
}

bool CClineData::set_checkline(const CKivArea<CKivCoord2D>& polygon)
{
    points.clear();
    const int n = static_cast<int>(polygon.size());
    if (n == 0) return false;
    const double d = distance;
    const auto vertex = [&polygon, n](int k) -> const CKivCoord2D& {
        // Wraps in both directions, so k = -1 gives the last vertex and k = n the first.
        return polygon[static_cast<std::size_t>(((k % n) + n) % n)];
    };

    // The first edge longer than half the distance that ends at a convex vertex; else the longest edge.
    int startEdge = -1;
    int longest = 0;
    double longestLength = -1.0;
    for (int k = 0; k < n; ++k) {
        const double len = length_2point(vertex(k - 1), vertex(k));
        // An edge is named by the vertex it ends at, so k stands for the edge from vertex k - 1 to
        // vertex k.
        if (len > d * 0.5 && polygon.check_pointtype2(k) <= 0) {
            startEdge = k;
            break;
        }
        if (len > longestLength) {
            longestLength = len;
            longest = k;
        }
    }
    if (startEdge < 0) startEdge = longest;
    // Without an edge of any length there is no direction to move in.
    if (!(length_2point(vertex(startEdge - 1), vertex(startEdge)) > 0.0)) return false;

    MovedEdge current = MoveOutwards(vertex(startEdge - 1), vertex(startEdge), d);
    // This start is provisional: if the line closes with a corner, the point is replaced further
    // down.
    points.emplace_back(current.begin, CCrspnt::KIND_START);
    int v = startEdge;
    // Each step joins the current moved edge to the next one around vertex v. After n steps the
    // walk is back on the start edge, so the vertex where that edge begins is joined as well.
    for (int step = 0; step < n; ++step) {
        const int w = (v + 1) % n;
        const CKivCoord2D& pv = vertex(v);
        const CKivCoord2D& pw = vertex(w);
        // A repeated vertex has no edge direction. Skipping it keeps the current edge, which is
        // then joined to the next edge that has a length.
        if (length_2point(pv, pw) == 0.0) {
            v = w;
            continue;
        }
        const MovedEdge next = MoveOutwards(pv, pw, d);
        const KivCoord2DList crossing = cross_line0(current.begin, current.end, next.begin, next.end, nullptr);
        CKivCoord2D x;
        bool corner = true;
        if (crossing.empty()) {
            // For two edges in one straight line the moved ends coincide and the midpoint is that
            // very point: (0, 0), (5, 0), (10, 0) at distance 2 gives (5, -2).
            x = CKivCoord2D((current.end.x + next.begin.x) * 0.5, (current.end.y + next.begin.y) * 0.5);
        } else {
            x = crossing[0];
            corner = (check_range(current.begin, current.end, x, 0.0) && check_range(next.begin, next.end, x, 0.0)) ||
                     std::fabs(polygon.get_pointangle2(v) - std::numbers::pi) < kStraightAngle;
        }
        if (corner) {
            AppendUnlessRepeated(x, CCrspnt::KIND_POINT);
        } else {
            // The moved edges leave a gap here. At corner (10, 0) of a counter-clockwise square of
            // side 10 and distance 2, one ends at (10, -2) and the next begins at (12, 0), while
            // their lines meet outside both at (12, -2). The entries become point (10, -2), centre
            // (10, 0) and start (12, 0).
            AppendUnlessRepeated(current.end, CCrspnt::KIND_POINT);
            if (length_2point(current.end, next.begin) > kArcGap) {
                AppendUnlessRepeated(pv, CCrspnt::KIND_CENTER);
                AppendUnlessRepeated(next.begin, CCrspnt::KIND_START);
            }
        }
        current = next;
        v = w;
    }

    // If the last step wrote an arc, its final entry lies where the moved start edge begins, which
    // is already the first entry's point, so the line closes without adjustment.
    const std::size_t count = points.size();
    if (count < 2) {
        points.clear();
        return false;
    }
    // A line that closes with a corner starts and ends where its first and last pieces cross.
    if (points.back().kind == CCrspnt::KIND_POINT) {
        const KivCoord2DList closing =
            cross_line(points[0].point, points[1].point, points[count - 2].point, points[count - 1].point, nullptr);
        if (!closing.empty()) {
            points.front().point = closing[0];
            points.back().point = closing[0];
        }
    }
    points.emplace_back(0.0, 0.0, CCrspnt::KIND_END);
    return true;
}

// Neighbouring elements share an entry, so a walk continues at element.end. Kinds start, point,
// centre, start at entries 0 to 3 give the straight piece 0-1, the arc 1-2-3 and then whatever
// begins at 3.
bool CClineData::GetElement(int start, Element& element) const
{
    if (Kind(start) == CCrspnt::KIND_END || Kind(start + 1) == CCrspnt::KIND_END) return false;
    element.start = start;
    if (Kind(start + 1) >= CCrspnt::KIND_CENTER) {
        element.centre = start + 1;
        element.end = start + 2;
        static_cast<void>(Kind(element.end)); // the arc's end must exist
    } else {
        element.centre = -1;
        element.end = start + 1;
    }
    return true;
}

// Compares each element with the later ones, leaving out its direct successor, which touches it
// anyway. The first real crossing splits the list into two closed loops, one of which replaces the
// entries. Only one cut is made per call, because the indices are stale afterwards; the caller
// repeats until false.
bool CClineData::check_cline()
{
    // Whether a crossing of e1 and e2 is only where they meet anyway.
    const auto joined = [this](const Element& e1, const Element& e2, const CKivCoord2D& x) {
        return (check_point(x, Point(e1.end)) && check_point(x, Point(e2.start))) ||
               (check_point(x, Point(e1.start)) && check_point(x, Point(e2.end))) ||
               (e1.start == 0 && !e1.IsArc() && check_point(x, Point(e1.start)));
    };
    const auto centreOf = [this](const Element& e) -> const CKivCoord2D& {
        // A straight piece has no centre, so its end fills the argument.
        return Point(e.IsArc() ? e.centre : e.end);
    };

    Element e1;
    for (int i = 0; GetElement(i, e1); i = e1.end) {
        if (Kind(e1.end + 1) == CCrspnt::KIND_END) return false;
        Element following;
        GetElement(e1.end, following);
        Element e2;
        for (int j = following.end; Kind(j + 1) != CCrspnt::KIND_END; j = e2.end) {
            if (!GetElement(j, e2)) break;
            CKivCoord2D x;
            if (!calc_cross_cline(Kind(e1.start + 1), Point(e1.start), Point(e1.end), centreOf(e1), Kind(e2.start + 1),
                                  Point(e2.start), Point(e2.end), centreOf(e2), &x) ||
                joined(e1, e2, x))
                continue;

            const auto entry = [this](int k) { return points.begin() + k; };
            // Entries behind this terminator go into neither loop.
            const std::size_t terminator = TerminatorFrom(points, static_cast<std::size_t>(e2.end));
            CClineData loop1(type, 0.0);
            // loop1 leaves out the stretch between the crossings and loop2 is that stretch. With
            // straight pieces 0-1 and 3-4 crossing at x and the terminator at 5, loop1 is 0, x, 4,
            // 5 and loop2 is x, 1, 2, 3, x, terminator.
            loop1.points.assign(entry(0), entry(e1.end));
            // After an arc's centre the crossing becomes the arc's new end; otherwise it takes
            // over the kind of the entry it replaces.
            loop1.points.emplace_back(x, e1.IsArc() ? short(CCrspnt::KIND_START) : Kind(e1.end));
            loop1.points.insert(loop1.points.end(), entry(e2.IsArc() ? e2.centre : e2.end),
                                entry(static_cast<int>(terminator) + 1));
            CClineData loop2(type, 0.0);
            loop2.points.emplace_back(x, CCrspnt::KIND_START);
            // Where an element is an arc, its centre is copied too, so the shortened arc still
            // turns about the same point.
            loop2.points.insert(loop2.points.end(), entry(e1.IsArc() ? e1.centre : e1.end), entry(e2.end));
            loop2.points.emplace_back(x, Kind(e2.end));
            loop2.points.emplace_back(0.0, 0.0, CCrspnt::KIND_END);
            points = loop1.GetLength() > loop2.GetLength() ? std::move(loop1.points) : std::move(loop2.points);
            return true;
        }
    }
    return false;
}

void CClineData::CheckData()
{
    if (points.empty()) return;
    points.resize(TerminatorFrom(points, 0) + 1);
}

double CClineData::GetLength() const
{
    // GetElement reads the entry after the start, so a single entry has to be answered here.
    if (points.size() < 2) return 0.0;
    double length = 0.0;
    Element e;
    for (int i = 0; GetElement(i, e); i = e.end) {
        if (e.IsArc())
            length += ArcSweep(Point(e.start), Point(e.centre), Point(e.end)) * distance;
        else
            length += length_2point(Point(e.start), Point(e.end));
    }
    return length;
}

bool CClineData::WhitchData(const CClineData& a, const CClineData& b)
{
    // Equal lengths give false.
    return a.GetLength() > b.GetLength();
}

void CClineData::Dump() const
{
    if (points.size() < 2) return;
    Element e;
    for (int i = 0; GetElement(i, e); i = e.end) {
    }
}
