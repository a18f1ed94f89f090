/*
 * Models a prism block as a closed plan polygon whose vertices carry top and bottom heights, with
 * a header of flags, bounds, area and one plane equation per face. An all-zero plane means it is
 * not computed yet: CheckPlaneParameter fills it on demand, and points moved or inserted in plan
 * take their heights from it. Setters that change vertex heights directly leave the planes alone,
 * so GetPlaneEquation has to run before the planes are used again. SetMinMax refreshes bounds and
 * area and turns the vertices anticlockwise, which IsCCW takes for granted. Loading fills the
 * header first, then the vertices, and then brings derived values up to date.
 */
#include "CKivBlockCube.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "CPrfPlanParam.h"
#include "KivCommon.h"
#include "KivRecordHelpers.h"
#include "KivTolerance.h"

namespace {

// One tolerance serves slope detection, collinearity and edge crossing, so these tests agree on
// what counts as no difference.
constexpr double kEps = KIV_EPS_COINCIDE;

// The test is exact because zeros serve as the mark for a plane not computed yet, not as a
// measured value.
bool AllZero(const double (&plane)[4])
{
    return plane[0] == 0.0 && plane[1] == 0.0 && plane[2] == 0.0 && plane[3] == 0.0;
}

void SetPlane(double (&plane)[4], double a, double b, double c, double d)
{
    plane[0] = a;
    plane[1] = b;
    plane[2] = c;
    plane[3] = d;
}

// The first vertex whose height (top or bottom) is highest (or lowest); the list must not be empty.
template <class Better>
const CKivBlockCoord& ExtremeVertex(const CKivBlockCoordArray& vertices, bool bottom, Better better)
{
    const CKivBlockCoord* found = &vertices.front();
    for (const CKivBlockCoord& v : vertices) {
        // The comparisons passed in are strict, so the first of several equal vertices wins. That
        // matters because its floor and offset are copied to the others when a face is flattened.
        if (better(v.point.GetZ(bottom), found->point.GetZ(bottom))) {
            found = &v;
        }
    }
    return *found;
}

// Some vertex's height differs from the first vertex's by 2.5e-5 or more.
bool HeightsDiffer(const CKivBlockCoordArray& vertices, bool bottom)
{
    if (vertices.empty()) {
        return false;
    }
    const double first = vertices.front().point.GetZ(bottom);
    return std::any_of(vertices.begin(), vertices.end(),
                       [&](const CKivBlockCoord& v) { return std::fabs(v.point.GetZ(bottom) - first) >= kEps; });
}

// Height, floor and offset go to zero together, so both forms of the bottom height still agree.
void ClearBottom(CKivBlockCoordArray& vertices)
{
    for (CKivBlockCoord& v : vertices) {
        v.point.z2 = 0.0;
        v.flrL = 0;
        v.offL = 0.0;
    }
}

} // namespace

// ---- construction and comparison

bool CKivBlockCube::operator==(const CKivBlockCube& other) const
{
    // Planes, bounds and area are left out here, whereas IsNearlyEqual includes them. Two blocks
    // with the same vertices can therefore be equal here and differ there if only one has had its
    // planes computed.
    const Header& a = m_h;
    const Header& b = other.m_h;
    return a.ppNo == b.ppNo && a.mark == b.mark && a.tyuku == b.tyuku && a.topSlope == b.topSlope &&
           a.botSlope == b.botSlope && a.show == b.show && a.error == b.error && a.hikage == b.hikage &&
           a.syasen == b.syasen && a.errorDetail == b.errorDetail &&
           KivPairwiseEqual(m_coords, other.m_coords, [](const auto& p, const auto& q) { return p == q; });
}

bool CKivBlockCube::IsNearlyEqual(const CKivBlockCube& other) const
{
    const Header& a = m_h;
    const Header& b = other.m_h;
    // Flags, profile number and vertex count must match exactly; tolerance applies only to the
    // measured values below.
    if (a.ppNo != b.ppNo || a.mark != b.mark || a.tyuku != b.tyuku || a.topSlope != b.topSlope ||
        a.botSlope != b.botSlope || a.show != b.show || a.error != b.error || a.hikage != b.hikage ||
        a.syasen != b.syasen || a.errorDetail != b.errorDetail || m_coords.size() != other.m_coords.size()) {
        return false;
    }
    for (int k = 0; k < 4; ++k) {
        if (fcmpNearly(a.top[k] - b.top[k]) != 0 || fcmpNearly(a.bot[k] - b.bot[k]) != 0) {
            return false;
        }
    }
    const double values[] = {a.xmax - b.xmax, a.xmin - b.xmin, a.ymax - b.ymax, a.ymin - b.ymin, a.area - b.area};
    for (double d : values) {
        if (fcmpNearly(d) != 0) {
            return false;
        }
    }
    return KivPairwiseEqual(m_coords, other.m_coords, [](const auto& p, const auto& q) { return p.IsNearlyEqual(q); });
}

CKivBlockCube CKivBlockCube::Shell() const
{
    // The header is copied whole, so bounds, area and planes still describe the outline that was
    // left behind.
    CKivBlockCube shell;
    shell.m_h = m_h;
    return shell;
}

const CPrfPlanItem* CKivBlockCube::ProfileItem(const CPrfPlanParam* profiles) const
{
    // A null result is passed on to the vertex setters, which accept it: height setters then use
    // floor 0, and floor setters change nothing.
    return profiles != nullptr ? profiles->GetCurProf(m_h.ppNo) : nullptr;
}

// ---- vertices

void CKivBlockCube::Append(const CKivBlockCoord& vertex)
{
    // Append, SetCoord, Replace and Erase touch only the vertex list. Bounds, area and planes keep
    // their former values until SetMinMax and GetPlaneEquation are called.
    m_coords.push_back(vertex);
}

void CKivBlockCube::SetCoord(int i, const CKivBlockCoord& vertex)
{
    if (i >= 0 && i < Size()) {
        GetCoord(i) = vertex;
    }
}

void CKivBlockCube::Replace(const CKivBlockCoordArray& vertices)
{
    m_coords = vertices;
}

void CKivBlockCube::Replace(CKivBlockCoordArray&& vertices)
{
    m_coords = std::move(vertices);
}

void CKivBlockCube::Erase(int i)
{
    if (i >= 0 && i < Size()) {
        m_coords.erase(m_coords.begin() + i);
    }
}

void CKivBlockCube::Clear()
{
    // Zeroing the planes makes the next CheckPlaneParameter compute them from the new outline,
    // once it has three vertices.
    SetPlane(m_h.top, 0, 0, 0, 0);
    SetPlane(m_h.bot, 0, 0, 0, 0);
    m_coords.clear();
    m_h.reserved = -1;
}

void CKivBlockCube::InsertCoord(const CPrfPlanItem* profile, int i, CKivBlockCoord vertex)
{
    if (i < 0 || i >= Size()) {
        return;
    }
    // Missing planes are computed from the outline as it was before the new vertex joins it.
    CheckPlaneParameter();
    const CKivBlockCoord& from = GetCoord(i);
    const CKivBlockCoord& to = GetCoord(NextPos(i));
    const double length = length_2point(from.Plan(), to.Plan());
    // On an edge of no length the new vertex takes the heights of vertex i.
    const double t = length > 0.0 ? length_2point(from.Plan(), vertex.Plan()) / length : 0.0;
    // Heights are interpolated by distance along the edge, and those passed in are replaced. On an
    // edge of length 10 rising from 3 to 5, a vertex 4 from the start has t = 0.4 and gets 3.8.
    vertex.SetZH(from.ZH() + (to.ZH() - from.ZH()) * t, profile);
    if (m_h.tyuku) {
        vertex.SetZL(from.ZL() + (to.ZL() - from.ZL()) * t, profile);
    }
    // The insertion has to come last, because from and to refer into the vector and it may move
    // the elements.
    m_coords.insert(m_coords.begin() + i + 1, std::move(vertex));
}

void CKivBlockCube::EraseSamePoint()
{
    // A vertex goes while it coincides with its successor; the walk never looks back, so the successor of
    // every vertex but the last is the next original vertex, and that of the last the first vertex kept.
    const std::size_t n = m_coords.size();
    if (n == 0) {
        return;
    }
    // Kept vertices are packed at the front. This counter is also the next write position and
    // never passes j, so no unread vertex is overwritten.
    std::size_t kept = 0;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        if (m_coords[j].Plan() == m_coords[j + 1].Plan()) {
            continue;
        }
        if (kept != j) {
            m_coords[kept] = std::move(m_coords[j]);
        }
        ++kept;
    }
    // The last vertex is compared with the first one kept, which closes the ring. With nothing
    // kept it goes too, so a list of coincident points, or a single vertex, ends up empty.
    const bool lastStays = kept > 0 && !(m_coords[n - 1].Plan() == m_coords[0].Plan());
    if (lastStays) {
        if (kept != n - 1) {
            m_coords[kept] = std::move(m_coords[n - 1]);
        }
        ++kept;
    }
    m_coords.resize(kept);
}

bool CKivBlockCube::DeleteOnLine()
{
    // The walk removes vertex i when it lies on the line through its current neighbours and tests the same
    // position again; kept vertices are never tested twice, so one pass with the kept ones at the front does.
    const std::size_t n = m_coords.size();
    std::size_t kept = 0;
    bool removed = false;
    for (std::size_t j = 0; j < n; ++j) {
        const bool last = j + 1 == n;
        const CKivBlockCoord& self = m_coords[j];
        // The predecessor is the last vertex kept. Until there is one, the original last vertex
        // stands in, which is still in place because moves only go towards the front.
        const CKivBlockCoord& pred = kept > 0 ? m_coords[kept - 1] : m_coords[n - 1];
        // For the last vertex the ring closes on the first one kept. If none was kept, the vertex
        // is its own neighbour on both sides and is removed.
        const CKivBlockCoord& succ = !last ? m_coords[j + 1] : (kept > 0 ? m_coords[0] : self);
        // Coincident neighbours give no direction: the vertex counts as lying on their line.
        bool onLine = true;
        if (!(pred.X() == succ.X() && pred.Y() == succ.Y())) {
            double c, s;
            CalcCosSin(pred.Plan(), succ.Plan(), &c, &s, nullptr);
            // The signed distance from the line through the neighbours. Between (0,0) and (10,0),
            // the point (5,1) gives -1 and stays, while (5,0) gives 0 and goes. An outline lying
            // wholly on one line loses all its vertices.
            const double distance = (self.X() - pred.X()) * s - (self.Y() - pred.Y()) * c;
            onLine = std::fabs(distance) < kEps;
        }
        if (onLine) {
            removed = true;
            continue;
        }
        if (kept != j) {
            m_coords[kept] = std::move(m_coords[j]);
        }
        ++kept;
    }
    m_coords.resize(kept);
    return removed;
}

bool CKivBlockCube::CheckSameCoord() const
{
    // Pairs closer than 2.5e-5 on both axes, found among neighbours in x order.
    std::vector<CKivCoord2D> plan;
    // The sort works on a copy of the plan points, so the vertex order of the block stays
    // untouched.
    plan.reserve(m_coords.size());
    for (const CKivBlockCoord& v : m_coords) {
        plan.push_back(v.Plan());
    }
    std::sort(plan.begin(), plan.end(), [](const CKivCoord2D& a, const CKivCoord2D& b) { return a.x < b.x; });
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // As the points are sorted by x, the inner loop can stop at the first one whose x is too
        // far away; no later one can coincide with point i.
        for (std::size_t j = i + 1; j < plan.size() && plan[j].x - plan[i].x < kEps; ++j) {
            if (plan[i] == plan[j]) {
                return false;
            }
        }
    }
    return true;
}

bool CKivBlockCube::CheckCross() const
{
    const int n = Size();
    for (int i = 0; i < n; ++i) {
        const int prev = i == 0 ? n - 1 : i - 1;
        // Each pair of edges is tested in both roles, which is needed because IsLineCrossed looks
        // for the crossing strictly inside its first segment. An end touching the middle of
        // another edge is found in only one of the two roles.
        if (!CheckCross(GetCoord(prev).Plan(), GetCoord(i).Plan(), prev, i)) {
            return false;
        }
    }
    return true;
}

bool CKivBlockCube::CheckCross(const CKivCoord2D& start, const CKivCoord2D& end, int startIndex,
                               int /*endIndex*/) const
{
    const int n = Size();
    for (int i = 0; i < n; ++i) {
        const int prev = i == 0 ? n - 1 : i - 1;
        // An edge is known by the index of its first vertex, so this leaves out the edge under
        // test. A start index that fits no vertex, such as -1, compares the segment with every
        // edge.
        if (prev != startIndex && IsLineCrossed(start, end, GetCoord(prev).Plan(), GetCoord(i).Plan())) {
            return false;
        }
    }
    return true;
}

bool CKivBlockCube::IsLineCrossed(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p,
                                  const CKivCoord2D& q, CKivCoord2D* /*point*/)
{
    double c, s, length;
    CalcCosSin(a, b, &c, &s, &length);
    // The other segment is expressed in coordinates of a-b: the distance along it from a, and the
    // signed distance to its side.
    const auto along = [&](const CKivCoord2D& r) { return (r.x - a.x) * c + (r.y - a.y) * s; };
    const auto side = [&](const CKivCoord2D& r) { return (r.y - a.y) * c - (r.x - a.x) * s; };
    // The ends are excluded by the tolerance, so neighbouring edges that merely share a vertex do
    // not count as crossed.
    const auto inside = [&](double u) { return u >= kEps && u - length <= -kEps; };
    const double up = along(p);
    const double uq = along(q);
    const double vp = side(p);
    const double vq = side(q);
    // Equal side distances mean parallel segments. They meet only when both lie on the line of
    // a-b, and then an end of the other must fall inside it. Leaving here also keeps the divisor
    // below away from zero.
    if (std::fabs(vp - vq) < kEps) {
        if (!(std::fabs(vp) < kEps && std::fabs(vq) < kEps)) {
            return false;
        }
        return inside(up) || inside(uq);
    }
    if ((vp >= kEps && vq >= kEps) || (vp <= -kEps && vq <= -kEps)) {
        return false;
    }
    // Interpolates to the place where the side distance is zero. For a-b from (0,0) to (10,0) and
    // p-q from (4,-1) to (6,1) this gives 4 + 1 * 2 / 2 = 5, which is inside, so they cross.
    return inside(up - vp * (uq - up) / (vq - vp));
}

// ---- derived values

double CKivBlockCube::CalcArea(const CKivBlockCoordArray& vertices)
{
    const std::size_t n = vertices.size();
    if (n == 0) {
        return 0.0;
    }
    // The result is signed: the unit square taken anticlockwise from (0,0) sums to 2 and gives 1,
    // and the reverse order gives -1. SetMinMax relies on that sign.
    double sum = 0.0;
    std::size_t prev = n - 1;
    // The walk starts with the closing edge from the last vertex to the first; prev = i++ then
    // makes each vertex the predecessor of the next.
    for (std::size_t i = 0; i < n; prev = i++) {
        sum += (vertices[prev].X() - vertices[i].X()) * (vertices[i].Y() + vertices[prev].Y());
    }
    return sum / 2.0;
}

int CKivBlockCube::SetMinMax()
{
    if (m_coords.empty()) {
        m_h.area = m_h.xmax = m_h.xmin = m_h.ymax = m_h.ymin = 0.0;
        return 0;
    }
    const double area = CalcArea();
    m_h.area = area;
    // A negative area means clockwise order. Reversing changes the position of vertices, so an
    // index a caller took before this call may no longer fit.
    if (area < 0.0) {
        // The area is that of the order kept: summed the other way round it can differ in the last bits, and a
        // second call must change nothing. Where far-out coordinates make both orders clockwise, the order stays.
        std::reverse(m_coords.begin(), m_coords.end());
        m_h.area = CalcArea();
        if (!(m_h.area > 0.0)) {
            std::reverse(m_coords.begin(), m_coords.end());
            m_h.area = -area;
        }
    }
    m_h.xmax = m_h.xmin = m_coords.front().X();
    m_h.ymax = m_h.ymin = m_coords.front().Y();
    for (const CKivBlockCoord& v : m_coords) {
        m_h.xmax = std::max(m_h.xmax, v.X());
        m_h.xmin = std::min(m_h.xmin, v.X());
        m_h.ymax = std::max(m_h.ymax, v.Y());
        m_h.ymin = std::min(m_h.ymin, v.Y());
    }
    return Size();
}

bool CKivBlockCube::GetPlaneEquation(bool bottom)
{
    CKivAreaCoord3D face;
    face.reserve(m_coords.size());
    for (const CKivBlockCoord& v : m_coords) {
        face.emplace_back(v.X(), v.Y(), v.point.GetZ(bottom));
    }
    const bool result = face.CalcPlaneEquation();
    // The coefficients are stored whatever the result, so a caller has to look at the return value
    // to learn whether the calculation succeeded.
    SetPlane(bottom ? m_h.bot : m_h.top, face.a, face.b, face.c, face.d);
    return result;
}

void CKivBlockCube::CheckPlaneParameter()
{
    if (m_coords.size() < 3) {
        return;
    }
    // Each face is checked separately, and a plane that is already set stays even if vertex
    // heights have changed since.
    if (AllZero(m_h.top)) {
        GetPlaneEquation(false);
    }
    if (AllZero(m_h.bot)) {
        GetPlaneEquation(true);
    }
}

double CKivBlockCube::Check_CalcZ(const CKivCoord2D& p, double a, double b, double c, double d)
{
    return CKivAreaCoord3D::Check_CalcZ(p.x, p.y, a, b, c, d);
}

double CKivBlockCube::Check_CalcZH(const CKivCoord2D& p)
{
    CheckPlaneParameter();
    return Check_CalcZ(p, m_h.top[0], m_h.top[1], m_h.top[2], m_h.top[3]);
}

double CKivBlockCube::Check_CalcZL(const CKivCoord2D& p)
{
    CheckPlaneParameter();
    return Check_CalcZ(p, m_h.bot[0], m_h.bot[1], m_h.bot[2], m_h.bot[3]);
}

double CKivBlockCube::GetSlopeZH(const CKivCoord2D& p)
{
    CheckPlaneParameter();
    // With c at zero the plane has no single height over a plan point, so 0 is returned instead of
    // a calculated value.
    return m_h.top[2] == 0.0 ? 0.0 : Check_CalcZ(p, m_h.top[0], m_h.top[1], m_h.top[2], m_h.top[3]);
}

bool CKivBlockCube::IsPlaneEuqationSet(bool bottom) const
{
    return !AllZero(bottom ? m_h.bot : m_h.top);
}

void CKivBlockCube::SetTopPlaneParam(double a, double b, double c, double d)
{
    SetPlane(m_h.top, a, b, c, d);
}

void CKivBlockCube::SetBotPlaneParam(double a, double b, double c, double d)
{
    SetPlane(m_h.bot, a, b, c, d);
}

double CKivBlockCube::ZMax() const
{
    if (m_coords.empty()) {
        return 0.0;
    }
    // Without a top slope the first vertex speaks for all. This relies on the flag being current,
    // which SetType and CheckSlope see to.
    if (!m_h.topSlope) {
        return m_coords.front().ZH();
    }
    return ExtremeVertex(m_coords, false, [](double a, double b) { return a > b; }).ZH();
}

int CKivBlockCube::NextPos(int i) const
{
    return i + 1 >= Size() ? 0 : i + 1;
}

int CKivBlockCube::PrevPos(int i) const
{
    // Position 0 wraps to the last vertex; in an empty block the result is -1.
    return i <= 0 ? i - 1 + Size() : i - 1;
}

int CKivBlockCube::GetNextNo(int i) const
{
    const int n = Size();
    // Wraps by one lap at most: with four vertices -1 becomes 3 and 5 becomes 1, but 9 becomes 5
    // and stays out of range. GetCoord3D therefore checks the range again.
    if (i < 0) {
        i += n;
    }
    if (i >= n) {
        i -= n;
    }
    return i;
}

// ---- flags

void CKivBlockCube::SetBaseBlock()
{
    m_h.syasen = true;
    m_h.hikage = false;
}

void CKivBlockCube::SetPlanBlock()
{
    m_h.hikage = true;
    m_h.syasen = false;
}

void CKivBlockCube::SetType()
{
    // All three flags are derived from the vertex heights: one bottom height away from zero makes
    // the block raised.
    m_h.tyuku = m_h.topSlope = m_h.botSlope = false;
    const bool raised = std::any_of(m_coords.begin(), m_coords.end(),
                                    [](const CKivBlockCoord& v) { return !KivIsCoincident(v.ZL()); });
    if (raised) {
        m_h.tyuku = true;
        m_h.botSlope = HeightsDiffer(m_coords, true);
    } else {
        // The bottoms are all within tolerance of zero here, so they are set to exactly zero and
        // small remainders disappear.
        ClearBottom(m_coords);
    }
    if (m_coords.size() >= 2) {
        m_h.topSlope = HeightsDiffer(m_coords, false);
    }
}

void CKivBlockCube::CheckSlope()
{
    // Unlike SetType, this takes the raised flag as given and fits the bottom heights to it.
    m_h.topSlope = m_h.botSlope = false;
    if (m_coords.size() >= 2) {
        m_h.topSlope = HeightsDiffer(m_coords, false);
    }
    if (!m_h.tyuku) {
        for (CKivBlockCoord& v : m_coords) {
            v.point.z2 = 0.0;
        }
        return;
    }
    m_h.botSlope = HeightsDiffer(m_coords, true);
}

void CKivBlockCube::SetType(bool raised)
{
    // Switching to raised sets only the flag; the bottom heights remain until they are set
    // separately.
    m_h.tyuku = raised;
    if (!raised) {
        ClearBottom(m_coords);
        m_h.botSlope = false;
    }
}

void CKivBlockCube::SetTopSlope(bool on)
{
    m_h.topSlope = on;
    if (on || m_coords.empty()) {
        return;
    }
    // Switching the slope off lifts every vertex to the highest one: tops of 3, 5 and 4 all become
    // 5. Floor and offset come from that same vertex and so match the height.
    const CKivBlockCoord top = ExtremeVertex(m_coords, false, [](double a, double b) { return a > b; });
    for (CKivBlockCoord& v : m_coords) {
        v.point.z = top.ZH();
        v.flrH = top.flrH;
        v.offH = top.offH;
    }
}

void CKivBlockCube::SetBotSlope(bool on)
{
    m_h.botSlope = on;
    if (on) {
        // A sloped bottom implies a raised block. Switching the slope off does not undo this.
        m_h.tyuku = true;
        return;
    }
    if (m_coords.empty()) {
        return;
    }
    // The bottom is levelled to its lowest vertex, the opposite choice from the top, so flattening
    // never makes the block thinner at a vertex.
    const CKivBlockCoord low = ExtremeVertex(m_coords, true, [](double a, double b) { return a < b; });
    for (CKivBlockCoord& v : m_coords) {
        v.point.z2 = low.ZL();
        v.flrL = low.flrL;
        v.offL = low.offL;
    }
}

// ---- heights and floors

template <class Value>
void CKivBlockCube::EachVertex(const CPrfPlanParam* profiles, void (CKivBlockCoord::*set)(Value, const CPrfPlanItem*),
                               Value value)
{
    // The profile is looked up once, and then the setter passed as a member pointer runs on each
    // vertex.
    const CPrfPlanItem* item = ProfileItem(profiles);
    for (CKivBlockCoord& v : m_coords) {
        (v.*set)(value, item);
    }
}

void CKivBlockCube::SetZH(const CPrfPlanParam* profiles, double z)
{
    EachVertex(profiles, &CKivBlockCoord::SetZH, z);
}

void CKivBlockCube::SetZL(const CPrfPlanParam* profiles, double z)
{
    EachVertex(profiles, &CKivBlockCoord::SetZL, z);
}

void CKivBlockCube::SetFlrH(const CPrfPlanParam* profiles, int floor)
{
    EachVertex(profiles, &CKivBlockCoord::SetFlrH, floor);
}

void CKivBlockCube::SetFlrL(const CPrfPlanParam* profiles, int floor)
{
    EachVertex(profiles, &CKivBlockCoord::SetFlrL, floor);
}

void CKivBlockCube::SetOffH(double offset)
{
    for (CKivBlockCoord& v : m_coords) {
        v.SetOffH(offset);
    }
}

void CKivBlockCube::SetOffL(double offset)
{
    for (CKivBlockCoord& v : m_coords) {
        v.SetOffL(offset);
    }
}

void CKivBlockCube::SetPpNo(const CPrfPlanParam* profiles, int number, int mode)
{
    // The number must be stored before the lookup, since ProfileItem reads it from the header.
    // With a mode other than 0 or 1, or without profiles, only the number changes.
    m_h.ppNo = static_cast<std::int16_t>(number);
    if ((mode != 0 && mode != 1) || profiles == nullptr) {
        return;
    }
    const CPrfPlanItem* item = ProfileItem(profiles);
    for (CKivBlockCoord& v : m_coords) {
        if (mode == 1) {
            // Mode 1 keeps floor and offset and derives the height: an offset of 0.5 on a floor
            // whose level goes from 3.0 to 4.0 moves the height from 3.5 to 4.5. If the number has
            // no profile the level counts as 0.
            v.point.z = v.offH + (item != nullptr ? item->FloorLevel(v.flrH) : 0.0);
            if (m_h.tyuku) {
                v.point.z2 = v.offL + (item != nullptr ? item->FloorLevel(v.flrL) : 0.0);
            }
        } else {
            // Mode 0 keeps the height, and its floor and offset are looked up in the new profile.
            v.SetZH(v.ZH(), item);
            if (m_h.tyuku) {
                v.SetZL(v.ZL(), item);
            }
        }
    }
}

// ---- point-container interface

void CKivBlockCube::VertexFromPlanes(CKivBlockCoord& vertex, double x, double y)
{
    // The planes must be ready before x and y are overwritten, because the vertex may belong to
    // this block and would otherwise distort the outline they are computed from.
    CheckPlaneParameter();
    const CKivCoord2D p(x, y);
    const CPrfPlanItem* item = ProfileItem(m_h.profiles);
    vertex.point.x = x;
    vertex.point.y = y;
    // The heights come from the planes, and floor and offset from the profiles held in the header.
    // A face without a usable plane gives height 0.
    vertex.SetZH(m_h.top[2] == 0.0 ? 0.0 : Check_CalcZH(p), item);
    vertex.SetZL(m_h.bot[2] == 0.0 ? 0.0 : Check_CalcZL(p), item);
}

void CKivBlockCube::InsertPoint(int index, CKivCoord3D point)
{
    CKivBlockCoord vertex;
    VertexFromPlanes(vertex, point.x, point.y);
    // The new vertex goes behind the given index. Clamping puts it at the front for -1 and at the
    // end for an index that is too large. The z of the point passed in is not used.
    const int at = std::clamp(index + 1, 0, Size());
    m_coords.insert(m_coords.begin() + at, std::move(vertex));
}

void CKivBlockCube::MovePoint(int index, CKivCoord3D point)
{
    if (index < 0 || index >= Size()) {
        return;
    }
    VertexFromPlanes(GetCoord(index), point.x, point.y);
}

void CKivBlockCube::MoveZ(int /*index*/, double /*z*/) {}

void CKivBlockCube::SwapCoord(int i, int j)
{
    if (i >= 0 && i < Size() && j >= 0 && j < Size()) {
        std::swap(GetCoord(i), GetCoord(j));
    }
}

void CKivBlockCube::Append(CKivCoord3D point)
{
    InsertPoint(Size() - 1, point);
}

void CKivBlockCube::DeletePoint(int index)
{
    Erase(index);
}

CKivCoord3D CKivBlockCube::GetCoord3D(int index) const
{
    const int i = GetNextNo(index);
    // An index more than one lap away, or any index in an empty block, gives a default point.
    if (i < 0 || i >= Size()) {
        return CKivCoord3D();
    }
    const CKivBlockCoord& v = GetCoord(i);
    return CKivCoord3D(v.X(), v.Y(), v.ZH());
}

CKivCoord3D CKivBlockCube::GetFrontCoord3D() const
{
    return m_coords.empty() ? CKivCoord3D() : CKivCoord3D(m_coords.front().X(), m_coords.front().Y(), ZH());
}

CKivCoord3D CKivBlockCube::GetBackCoord3D() const
{
    if (m_coords.empty()) {
        return CKivCoord3D();
    }
    const CKivBlockCoord& v = m_coords.back();
    return CKivCoord3D(v.X(), v.Y(), v.ZH());
}

int CKivBlockCube::GetSize() const
{
    return Size();
}

bool CKivBlockCube::IsClosed() const
{
    return true;
}

bool CKivBlockCube::IsCenter(int /*index*/) const
{
    return false;
}

bool CKivBlockCube::IsCCW() const
{
    // No vertex is looked at: the answer rests on the order that SetMinMax establishes.
    return true;
}

void CKivBlockCube::MoveBlock(CKivCoord2D target, CKivCoord3D base)
{
    const double dx = target.x - base.x;
    const double dy = target.y - base.y;
    for (CKivBlockCoord& v : m_coords) {
        v.point.x += dx;
        v.point.y += dy;
    }
    // A sloped plane shifted in plan has a different equation although no height changed. Both are
    // recomputed outright, because CheckPlaneParameter would keep the old ones.
    GetPlaneEquation(false);
    GetPlaneEquation(true);
}

void CKivBlockCube::MoveFaceZ(double dz)
{
    const CPrfPlanItem* item = ProfileItem(m_h.profiles);
    for (CKivBlockCoord& v : m_coords) {
        v.SetZH(v.ZH() + dz, item);
    }
    GetPlaneEquation(false);
}

void CKivBlockCube::MoveFaceZL(double dz)
{
    const CPrfPlanItem* item = ProfileItem(m_h.profiles);
    for (CKivBlockCoord& v : m_coords) {
        v.SetZL(v.ZL() + dz, item);
    }
    GetPlaneEquation(true);
    // The shift may bring the bottom to zero or lift it off, so the flags are derived again: a
    // bottom at 1.0 moved by -1.0 leaves a block on the ground.
    SetType();
}

void CKivBlockCube::MoveLine(int i, CKivCoord3D point)
{
    MoveEdge(i, [&](CKivCoord2D& a, CKivCoord2D& b) { CalcMoveLine(a, b, CKivCoord2D(point.x, point.y)); });
}

void CKivBlockCube::MoveLine(int i, double distance)
{
    MoveEdge(i, [&](CKivCoord2D& a, CKivCoord2D& b) { CalcMoveLine(a, b, distance); });
}

template <class Move>
void CKivBlockCube::MoveEdge(int i, Move move)
{
    if (i < 0 || i >= Size()) {
        return;
    }
    CheckPlaneParameter();
    const int j = NextPos(i);
    // Both ends are moved as plan copies and then take their heights from the planes, so a sloped
    // face keeps its plane. Where the top is 3 + 0.1x, moving an edge from x = 10 to x = 12 raises
    // it from 4.0 to 4.2.
    CKivCoord2D a = GetCoord(i).Plan();
    CKivCoord2D b = GetCoord(j).Plan();
    move(a, b);
    VertexFromPlanes(GetCoord(i), a.x, a.y);
    VertexFromPlanes(GetCoord(j), b.x, b.y);
}

// ---- conversions

CKivAreaCoord3D CKivBlockCube::ToArea() const
{
    CKivAreaCoord3D polygon;
    polygon.reserve(m_coords.size());
    for (const CKivBlockCoord& v : m_coords) {
        polygon.emplace_back(v.X(), v.Y(), v.ZH());
    }
    polygon.attribute = m_h.work;
    // Area and bounds are worked out from the copied points, so they are right even if those in
    // the header are out of date.
    polygon.SetArea();
    polygon.SetMaxMin();
    // The points stand on the top face, so the polygon carries the top plane.
    polygon.a = m_h.top[0];
    polygon.b = m_h.top[1];
    polygon.c = m_h.top[2];
    polygon.d = m_h.top[3];
    return polygon;
}

CKivAreaCoord2D CKivBlockCube::ToArea2D() const
{
    CKivAreaCoord2D polygon;
    polygon.reserve(m_coords.size());
    for (const CKivBlockCoord& v : m_coords) {
        polygon.emplace_back(v.X(), v.Y());
    }
    polygon.SetArea();
    polygon.SetMaxMin();
    return polygon;
}

bool CKivBlockCube::FromArea(const CKivAreaCoord2D& polygon)
{
    m_coords.clear();
    m_coords.reserve(polygon.size());
    for (const CKivCoord2D& p : polygon) {
        m_coords.emplace_back(p.x, p.y, 0.0, 0.0);
    }
    // The order may be reversed here, so vertex i need not match point i of the polygon. The
    // vertices are new, with both heights at zero, while the flags of the block stay.
    SetMinMax();
    GetPlaneEquation(false);
    return GetPlaneEquation(true);
}

BldIndexTag CKivBlockCube::OldIndex() const
{
    BldIndexTag index;
    index.xMax = static_cast<float>(m_h.xmax);
    index.xMin = static_cast<float>(m_h.xmin);
    index.yMax = static_cast<float>(m_h.ymax);
    index.yMin = static_cast<float>(m_h.ymin);
    index.area = static_cast<float>(m_h.area);
    index.count = static_cast<std::int16_t>(m_coords.size());
    index.firstPoint = 0;
    index.ppNo = m_h.ppNo;
    // Bit 0 holds syasen, bit 1 hikage and bit 15 show.
    const unsigned attribute = (m_h.syasen ? 1u : 0u) | (m_h.hikage ? 2u : 0u) | (m_h.show ? 0x8000u : 0u);
    // Going through the unsigned 16-bit type keeps the bit pattern, with show landing in the sign
    // bit: syasen and show together give 0x8001, stored as -32767.
    index.attribute = static_cast<std::int16_t>(static_cast<std::uint16_t>(attribute));
    index.raised = m_h.tyuku ? 2 : 1;
    return index;
}

// ---- selection

bool CKivBlockCube::Select_CheckBuildType(const CBlockSelectParam* param) const
{
    if (param == nullptr) {
        return true;
    }
    // One matching criterion is enough. A null parameter accepts every block, while one with all
    // these fields at zero accepts none.
    return (param->onGround != 0 && !m_h.tyuku) || (param->raised != 0 && m_h.tyuku) ||
           (param->sloped != 0 && (m_h.topSlope || m_h.botSlope)) || (param->error != 0 && m_h.error) ||
           (param->marked != 0 && m_h.mark);
}

bool CKivBlockCube::Select_CheckMode(const CBlockSelectParam* param) const
{
    if (param == nullptr) {
        return true;
    }
    // The role is judged in the same way, with separate criteria for blocks that have neither role
    // or both.
    return (param->noRole != 0 && !m_h.syasen && !m_h.hikage) || (param->plan != 0 && IsPlanBlock()) ||
           (param->base != 0 && IsBaseBlock()) || (param->both != 0 && m_h.syasen && m_h.hikage);
}

bool CKivBlockCube::Select_SetShow(const CBlockSelectParam* param)
{
    // The block must pass both groups of criteria. The result is kept in the header as well as
    // returned, so a later save carries it along.
    m_h.show = Select_CheckBuildType(param) && Select_CheckMode(param);
    return m_h.show;
}

// ---- stored forms

bool CKivBlockCube::SaveData(CKivFileIO& file) const
{
    const Header& h = m_h;
    // The order of this array is the order of the flag bytes in the record; LoadFields lists the
    // same flags in the same order.
    const bool flags[] = {h.mark, h.tyuku, h.topSlope, h.botSlope, h.show, h.error, h.hikage, h.syasen};
    if (!file.SaveValue(static_cast<std::int32_t>(RECORD_TAG)) || !file.SaveValue(h.xmax) ||
        !file.SaveValue(h.xmin) || !file.SaveValue(h.ymax) || !file.SaveValue(h.ymin) || !file.SaveValue(h.area) ||
        !file.SaveValue(h.ppNo)) {
        return false;
    }
    for (bool flag : flags) {
        if (!file.SaveValue(static_cast<unsigned char>(flag ? 1 : 0))) {
            return false;
        }
    }
    for (double v : h.top) {
        if (!file.SaveValue(v)) {
            return false;
        }
    }
    for (double v : h.bot) {
        if (!file.SaveValue(v)) {
            return false;
        }
    }
    return file.SaveList(m_coords, [&](const CKivBlockCoord& v) { return v.SaveData(file); });
}

bool CKivBlockCube::LoadFields(CKivFileIO& file, int* remaining)
{
    // The tag is kept because it decides below whether the record contains plane coefficients.
    int tag = 0;
    Header& h = m_h;
    if (!KivLoadTag(file, remaining, 1000, RECORD_TAG, &tag) || !file.LoadValue(h.xmax, remaining) ||
        !file.LoadValue(h.xmin, remaining) || !file.LoadValue(h.ymax, remaining) ||
        !file.LoadValue(h.ymin, remaining) || !file.LoadValue(h.area, remaining) ||
        !file.LoadValue(h.ppNo, remaining)) {
        return false;
    }
    for (bool* flag : {&h.mark, &h.tyuku, &h.topSlope, &h.botSlope, &h.show, &h.error, &h.hikage, &h.syasen}) {
        if (!file.LoadValue(*flag, remaining)) {
            return false;
        }
    }
    // Records with tag 1000 go straight from the flags to the vertices; reading planes there would
    // take vertex data for coefficients.
    if (tag >= 1001) {
        for (double* plane : {h.top, h.bot}) {
            for (int k = 0; k < 4; ++k) {
                if (!file.LoadValue(plane[k], remaining)) {
                    return false;
                }
            }
        }
    }
    // The loaded vertices are new ones: no wall face of the vertices held before stays on them.
    CKivBlockCoordArray vertices;
    if (!file.LoadList(vertices, remaining, CKivBlockCoord::RECORD_SIZE,
                       [&](CKivBlockCoord& v, int* left) { return v.LoadData(file, left); })) {
        return false;
    }
    m_coords = std::move(vertices);
    // With the current tag the stored planes are kept and only all-zero ones are computed. For an
    // earlier tag both are computed from the vertices, replacing whatever the header held before.
    if (tag == RECORD_TAG) {
        CheckPlaneParameter();
    } else {
        GetPlaneEquation(false);
        GetPlaneEquation(true);
    }
    return true;
}

bool CKivBlockCube::LoadData(CKivFileIO& file, int* remaining)
{
    // LoadFields writes header values before it knows whether the rest can be read, so it works on
    // the block handed to it by KivLoadRecord and not directly on this one.
    return KivLoadRecord(*this, [&](CKivBlockCube& block) { return block.LoadFields(file, remaining); });
}

bool CKivBlockCube::SerializeFields(CKivArchiveCore& ar)
{
    Header& h = m_h;
    if (ar.IsLoading()) {
        // These two are not part of the archived form, so loading resets them and no value from
        // earlier use remains.
        h.errorDetail = 0;
        h.profiles = nullptr;
    }
    ar.SerializeClassName("CKivBlockCube");
    // The same calls read and write, so their order is the archive layout, and moving one would
    // make existing archives unreadable.
    ar.Serialize(h.work);
    for (double& v : h.top) {
        ar.Serialize(v);
    }
    for (double& v : h.bot) {
        ar.Serialize(v);
    }
    ar.Serialize(h.xmax);
    ar.Serialize(h.xmin);
    ar.Serialize(h.ymax);
    ar.Serialize(h.ymin);
    ar.Serialize(h.area);
    ar.Serialize(h.ppNo);
    for (bool* flag : {&h.mark, &h.tyuku, &h.topSlope, &h.botSlope, &h.show, &h.error, &h.hikage, &h.syasen}) {
        ar.Serialize(*flag);
    }
    if (!m_coords.Serialize(ar)) {
        return false;
    }
    if (ar.IsLoading()) {
        // Bounds and area from the archive are replaced by values computed from the loaded
        // vertices, which also puts those in anticlockwise order. Saving skips this and leaves the
        // block unchanged.
        SetMinMax();
    }
    return true;
}

bool CKivBlockCube::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&](CKivBlockCube& block) { return block.SerializeFields(ar); });
}
