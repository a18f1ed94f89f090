// The checks of one block against itself (planes, heights, repeated points, crossing edges) and against its
// site, and the block operations the block lists rely on: plan containment, merging of matching outlines,
// points on edges.
#include <algorithm>
#include <cmath>

#include "CKivArea.h"
#include "CKivBlockCube.h"
#include "CKivHSite.h"
#include "KivCommon.h"
#include "KivTolerance.h"

namespace {
// Tests whether a block's heights fit its planes, whether its outline is sound and whether it
// stays within a site, and gathers the findings in the block's error fields. Check_PlaneStat
// recalculates the planes and Check_SBlockChkPlane measures the vertices against them; CheckBlock3
// combines these with the outline and site tests. The containment tests build a temporary plan
// polygon, and one of them uses the block's stored extents, which must be current.
constexpr double kPlaneSlack = 0.001;

// The block's plan polygon with its area and extents.
CKivArea<CKivCoord2D> PlanPolygon(const CKivBlockCube& block)
{
    // Only the points are filled in here. InArea copies the stored extents into the polygon, while
    // IsInsideBlock has area and extents calculated.
    CKivArea<CKivCoord2D> polygon;
    polygon.reserve(block.Coords().size());
    for (const CKivBlockCoord& v : block.Coords()) {
        polygon.push_back(v.Plan());
    }
    return polygon;
}
} // namespace

// Returns 0 when the sloped faces fit, 1 when the top does not fit or a needed plane cannot be
// found, and -1 when only the bottom vertices are off. The top is tested first, so its fault hides
// one of the bottom. The bottom counts only with both tyuku and botSlope set.
int CKivBlockCube::Check_PlaneStat()
{
    const bool top = GetPlaneEquation(false);
    const bool bottom = GetPlaneEquation(true);
    if (m_h.topSlope && (!top || !Check_SBlockChkPlane(false, m_h.top[0], m_h.top[1], m_h.top[2], m_h.top[3]))) {
        return 1;
    }
    if (m_h.tyuku && m_h.botSlope) {
        if (!bottom) {
            return 1;
        }
        if (!Check_SBlockChkPlane(true, m_h.bot[0], m_h.bot[1], m_h.bot[2], m_h.bot[3])) {
            return -1;
        }
    }
    return 0;
}

int CKivBlockCube::Check_ChukuBlock() const
{
    // Equal top and bottom heights pass; one vertex whose top is lower by the tolerance or more is
    // enough for a finding.
    const bool below = std::any_of(m_coords.begin(), m_coords.end(),
                                   [](const CKivBlockCoord& v) { return v.ZH() - v.ZL() <= -KIV_EPS_COINCIDE; });
    return below ? 2 : 0;
}

int CKivBlockCube::Check_block_status()
{
    const int plane = Check_PlaneStat();
    // 384 is 256 + 128, so bit 256 is set for either plane fault. A top below the bottom adds 16,
    // for example 384 + 16 = 400.
    int status = plane == 1 ? 256 : (plane == -1 ? 384 : 0);
    if (Check_ChukuBlock() != 0) {
        status += 16;
    }
    return status;
}

// The coefficients may be those of another block, which is how block lists test whether two blocks
// share a plane. A block without vertices fits any plane.
bool CKivBlockCube::Check_SBlockChkPlane(bool bottom, double a, double b, double c, double d)
{
    CheckPlaneParameter();
    return std::all_of(m_coords.begin(), m_coords.end(), [&](const CKivBlockCoord& v) {
        return std::fabs(v.point.GetZ(bottom) - Check_CalcZ(v.Plan(), a, b, c, d)) <= kPlaneSlack;
    });
}

CKivBlockCoord CKivBlockCube::SSBCutZ2(const CKivBlockCoord& a, const CKivBlockCoord& b)
{
    const double rise = b.ZH() - a.ZH();
    // The fraction of the way from a to b at which the top height reaches 0: heights -1 and 3 give
    // 1 / 4 = 0.25. Equal heights use 0 to avoid dividing by zero.
    const double t = rise == 0.0 ? 0.0 : -a.ZH() / rise;
    const CKivCoord2D p = a.Plan().GetCoord(b.Plan(), t);
    return CKivBlockCoord(p.x, p.y, 0.0, 0.0);
}

bool CKivBlockCube::OnLinePoint(const CKivCoord2D& p, const CKivCoord2D& a, const CKivCoord2D& b)
{
    double c, s, length;
    CalcCosSin(a, b, &c, &s, &length);
    const double dx = p.x - a.x;
    const double dy = p.y - a.y;
    const double along = c * dx + s * dy;
    // The ends count as on the line: for a segment of length 10, a point at 10.000005 along it
    // still passes.
    return SignOf(c * dy - s * dx, 1e-5) == 0 && SignOf(along, 1e-5) >= 0 && SignOf(along - length, 1e-5) <= 0;
}

int CKivBlockCube::InArea(const CKivCoord2D& p) const
{
    if (m_coords.size() < 3) {
        return 0;
    }
    CKivArea<CKivCoord2D> polygon = PlanPolygon(*this);
    polygon.minX = m_h.xmin;
    polygon.maxX = m_h.xmax;
    polygon.minY = m_h.ymin;
    polygon.maxY = m_h.ymax;
    return polygon.InArea(p, 1e-5, 1e-5);
}

// Tells whether `other` lies within this block. Each vertex of `other` must be inside the outline
// and, within 0.001, no higher than this top and no lower than this bottom. An empty `other`
// counts as inside.
bool CKivBlockCube::IsInsideBlock(const CKivBlockCube& other)
{
    CheckPlaneParameter();
    if (other.m_coords.empty()) {
        return true;
    }
    // A vertical or unset plane bounds no volume.
    if (m_h.top[2] == 0.0 || m_h.bot[2] == 0.0) {
        return false;
    }
    CKivArea<CKivCoord2D> polygon = PlanPolygon(*this);
    polygon.SetArea();
    polygon.SetMaxMin();
    return std::all_of(other.m_coords.begin(), other.m_coords.end(), [&](const CKivBlockCoord& v) {
        const CKivCoord2D p = v.Plan();
        return polygon.InArea(p, 1e-5, 1e-5) == 1 &&
               v.ZH() - Check_CalcZ(p, m_h.top[0], m_h.top[1], m_h.top[2], m_h.top[3]) <= kPlaneSlack &&
               Check_CalcZ(p, m_h.bot[0], m_h.bot[1], m_h.bot[2], m_h.bot[3]) - v.ZL() <= kPlaneSlack;
    });
}

// The outlines must have the same vertices in the same order from the same start. All are compared
// before anything is written, so a refusal changes nothing. Bottom heights are neither compared
// nor changed.
bool CKivBlockCube::MergeBlock(const CKivBlockCube& other)
{
    if (m_coords.size() != other.m_coords.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_coords.size(); ++i) {
        const CKivCoord3DEx& p = m_coords[i].point;
        const CKivCoord3DEx& q = other.m_coords[i].point;
        if (!KivIsCoincident(p.x - q.x) || !KivIsCoincident(p.y - q.y) || !KivIsCoincident(p.z - q.z)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < m_coords.size(); ++i) {
        const CKivBlockCoord& q = other.m_coords[i];
        m_coords[i].point.z = q.ZH();
        m_coords[i].flrH = q.flrH;
        m_coords[i].offH = q.offH;
    }
    return true;
}

// Collects every kind of error found instead of stopping at the first. Plane and height tests need
// at least three vertices. A syasen block is tested against the site even when withSite is false.
bool CKivBlockCube::CheckBlock3(const CKivHSite* site, bool withSite)
{
    m_h.error = false;
    m_h.errorDetail = 0;
    int detail = 0;
    if (m_coords.size() >= 3) {
        if (Check_PlaneStat() != 0) {
            detail |= ERROR_OFF_PLANE;
        }
        if (Check_ChukuBlock() != 0) {
            detail |= ERROR_TOP_BELOW_BOTTOM;
        }
    }
    if (!CheckSameCoord()) {
        detail |= ERROR_SAME_POINT;
    }
    if (!CheckCross()) {
        detail |= ERROR_CROSSING;
    }
    if ((withSite || m_h.syasen) && !CheckInSite(site)) {
        detail |= ERROR_OUTSIDE_SITE;
    }
    m_h.errorDetail = detail;
    m_h.error = detail != 0;
    return m_h.error;
}

namespace {
// Some vertex of the block lies outside the site (a point on its outline counts as inside).
bool LeavesSite(const CKivBlockCoordArray& vertices, const CKivHSite& site)
{
    return std::any_of(vertices.begin(), vertices.end(),
                       [&](const CKivBlockCoord& v) { return site.InArea(v.Plan(), 1e-5, 0.0001) == 0; });
}
} // namespace

bool CKivBlockCube::CheckInSite(const CKivHSite* site) const
{
    if (site == nullptr || m_coords.empty()) {
        return true;
    }
    if (LeavesSite(m_coords, *site)) {
        return false;
    }
    const int n = Size();
    const std::size_t points = site->size();
    // Vertices inside are not enough: across a notch in a concave site, an edge can leave the site
    // between two inner points. So every block edge is tested against every site edge, including
    // the closing ones.
    for (int i = 0; i < n; ++i) {
        const CKivCoord2D start = GetCoord(i == 0 ? n - 1 : i - 1).Plan();
        const CKivCoord2D end = GetCoord(i).Plan();
        for (std::size_t k = 0; k < points; ++k) {
            const CKivSiteTable& from = (*site)[k == 0 ? points - 1 : k - 1];
            const CKivSiteTable& to = (*site)[k];
            if (IsLineCrossed(start, end, CKivCoord2D(from.x, from.y), CKivCoord2D(to.x, to.y))) {
                return false;
            }
        }
    }
    return true;
}

bool CKivBlockCube::CheckInSiteSyasenBlock(const CKivHSite* site) const
{
    // Only vertices are tested here, not edges, and blocks without the syasen flag pass.
    return !m_h.syasen || site == nullptr || !LeavesSite(m_coords, *site);
}
