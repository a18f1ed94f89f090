// The arc half of the outline-to-wall collector: arcs of one circle that
// overlap are stored once, a stretch run over in opposite directions is
// marked inner. Angles are measured about the centre with atan2 and kept
// within one turn by cutting arcs at the angle pi (the cut point).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "CKivAreaToWall.h"
#include "KivCommon.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Arcs of a smaller radius are dropped; radii closer than this are one circle.
constexpr double kMinRadius = 1e-6;

double AngleAbout(const CKivCoord2D& p, const CKivCoord2D& centre)
{
    return std::atan2(p.y - centre.y, p.x - centre.x);
}

CKivCoord2D CutPoint(const CKivCoord2D& centre, double radius)
{
    return CKivCoord2D(centre.x - radius, centre.y);
}

// The end at the lower angle of an arc, and the other one.
const CKivCoord2D& LowEnd(const CKivWallArc& arc)
{
    return arc.ccw ? arc.begin : arc.end;
}

const CKivCoord2D& HighEnd(const CKivWallArc& arc)
{
    return arc.ccw ? arc.end : arc.begin;
}

void SetLowEnd(CKivWallArc& arc, const CKivCoord2D& p)
{
    (arc.ccw ? arc.begin : arc.end) = p;
}

void SetHighEnd(CKivWallArc& arc, const CKivCoord2D& p)
{
    (arc.ccw ? arc.end : arc.begin) = p;
}

} // namespace

struct CKivAreaToWall::ArcRange {
    double low = 0.0;
    double high = 0.0;
};

bool CKivAreaToWall::NearPi(double angle) const
{
    return fcmp(angle - kPi) == 0 || fcmp(angle + kPi) == 0;
}

bool CKivAreaToWall::IsEqualAngle(const CKivWallArc* arc) const
{
    double b = arc->GetBegAng();
    const double e = arc->GetEndAng();
    if (arc->ccw && b == -kPi)
        b = kPi;
    else if (!arc->ccw && b == kPi)
        b = -kPi;
    return std::fabs(b - e) <= m_eval;
}

double CKivAreaToWall::CheckAngle(const CKivWallArc* arc) const
{
    [[maybe_unused]] const double begin = arc->GetBegAng();
    return arc->GetEndAng();
}

bool CKivAreaToWall::ArcGetOrigo(const CKivCoord2D* p1, const CKivCoord2D* p2, double angle, CKivCoord2D* out)
{
    constexpr double kMinSweep = 1e-5;
    if (std::fabs(angle) < kMinSweep) {
        *out = CKivCoord2D(0.0, 0.0);
        return false;
    }
    if (std::fabs(std::fabs(angle) - kPi) < kMinSweep) {
        *out = CKivCoord2D((p1->x + p2->x) / 2.0, (p1->y + p2->y) / 2.0);
        return true;
    }
    const double t = 1.0 / std::tan(angle / 2.0);
    out->x = ((p1->x + p2->x) - (p2->y - p1->y) * t) / 2.0;
    out->y = ((p1->y + p2->y) + (p2->x - p1->x) * t) / 2.0;
    return true;
}

bool CKivAreaToWall::StoredArcRange(const CKivWallArc& arc, const CKivCoord2D& centre, double radius,
                                    ArcRange& range) const
{
    if (!check_point(arc.centre, centre) || std::fabs(radius - length_2point(arc.centre, arc.begin)) > kMinRadius)
        return false;
    // Angles about the new arc's centre: the pieces of a merge are made about it,
    // and angles of one frame keep every piece running the way its range says
    // when the two centres differ within the tolerance.
    CKivWallArc about = arc;
    about.centre = centre;
    double b = about.GetBegAng();
    double e = about.GetEndAng();
    if (arc.ccw) {
        if (fcmp(b - kPi) == 0)
            b -= 2 * kPi;
        if (fcmp(e + kPi) == 0)
            e += 2 * kPi;
        range = {b, e};
    } else {
        if (fcmp(b + kPi) == 0)
            b += 2 * kPi;
        if (fcmp(e - kPi) == 0)
            e -= 2 * kPi;
        range = {e, b};
    }
    return true;
}

void CKivAreaToWall::CollectArcPiece(CKivWallArcArray& pieces, const CKivCoord2D& lowEnd, const CKivCoord2D& highEnd,
                                     double sweep, const CKivCoord2D& centre, bool ccw, bool inner) const
{
    if (IsEqual(lowEnd, highEnd) || fcmp(sweep) <= 0)
        return;
    if (ccw)
        pieces.Add(lowEnd, highEnd, centre, true, inner);
    else
        pieces.Add(highEnd, lowEnd, centre, false, inner);
}

void CKivAreaToWall::SettleMovedArc(std::size_t index, CKivWallArcArray& pieces)
{
    if (!IsEqualAngle(&m_arcs[index]))
        return;
    if (pieces.empty()) {
        m_arcs.erase(m_arcs.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    m_arcs[index] = pieces.front();
    pieces.erase(pieces.begin());
}

void CKivAreaToWall::MergeArc(const CKivWallArc& arc, std::vector<CKivWallArc>& pending)
{
    const CKivCoord2D& c = arc.centre;
    const double r = length_2point(c, arc.begin);
    if (r <= kMinRadius)
        return;
    const CKivCoord2D cut = CutPoint(c, r);
    double angBegin = AngleAbout(arc.begin, c);
    double angEnd = AngleAbout(arc.end, c);
    ArcRange range;
    if (arc.ccw) {
        double b = angBegin - kPi == 0.0 ? -kPi : angBegin;
        if (b > angEnd) {
            // Passes the cut point: the two halves, the first one on top.
            if (!NearPi(angEnd))
                pending.emplace_back(cut, arc.end, c, true, arc.inner);
            if (!NearPi(b))
                pending.emplace_back(arc.begin, cut, c, true, arc.inner);
            return;
        }
        if (fcmp(b - kPi) == 0)
            b -= 2 * kPi;
        if (fcmp(angEnd + kPi) == 0)
            angEnd += 2 * kPi;
        range = {b, angEnd};
    } else {
        double e = angEnd - kPi == 0.0 ? -kPi : angEnd;
        if (e > angBegin) {
            if (!NearPi(e))
                pending.emplace_back(cut, arc.end, c, false, arc.inner);
            if (!NearPi(angBegin))
                pending.emplace_back(arc.begin, cut, c, false, arc.inner);
            return;
        }
        if (fcmp(angBegin + kPi) == 0)
            angBegin += 2 * kPi;
        if (fcmp(e - kPi) == 0)
            e -= 2 * kPi;
        range = {e, angBegin};
    }

    std::size_t index = 0;
    ArcRange stored;
    for (; index < m_arcs.size(); ++index) {
        if (StoredArcRange(m_arcs[index], c, r, stored) && fcmp(stored.high - range.low) > 0 &&
            fcmp(stored.low - range.high) < 0)
            break;
    }
    if (index == m_arcs.size()) {
        m_arcs.Add(arc.begin, arc.end, c, arc.ccw, arc.inner);
        return;
    }

    // The pieces are made from the stored arc as it was on entry. A piece of the
    // new arc keeps the new arc's inner mark, so that a stretch already found
    // inner stays inner when it is merged again.
    CKivWallArc& a = m_arcs[index];
    const CKivWallArc old = a;
    const bool differ = a.ccw != arc.ccw;
    const CKivCoord2D& newLow = LowEnd(arc);
    const CKivCoord2D& newHigh = HighEnd(arc);
    const CKivCoord2D& oldLow = LowEnd(old);
    const CKivCoord2D& oldHigh = HighEnd(old);
    CKivWallArcArray pieces;
    bool moved = true;
    if (range.low > stored.low && range.high >= stored.high) {
        CollectArcPiece(pieces, oldLow, newLow, range.low - stored.low, c, old.ccw, false);
        CollectArcPiece(pieces, oldHigh, newHigh, range.high - stored.high, c, arc.ccw, arc.inner);
        SetLowEnd(a, newLow);
        a.inner = a.inner || differ || arc.inner;
    } else if (range.low > stored.low) {
        CollectArcPiece(pieces, newLow, newHigh, range.high - range.low, c, arc.ccw, differ || arc.inner || old.inner);
        CollectArcPiece(pieces, newHigh, oldHigh, stored.high - range.high, c, old.ccw, old.inner);
        SetHighEnd(a, newLow);
    } else if (range.high >= stored.high) {
        moved = false;
        CollectArcPiece(pieces, newLow, oldLow, stored.low - range.low, c, arc.ccw, arc.inner);
        CollectArcPiece(pieces, oldHigh, newHigh, range.high - stored.high, c, arc.ccw, arc.inner);
        a.inner = a.inner || differ || arc.inner;
    } else {
        CollectArcPiece(pieces, newLow, oldLow, stored.low - range.low, c, arc.ccw, arc.inner);
        CollectArcPiece(pieces, newHigh, oldHigh, stored.high - range.high, c, old.ccw, old.inner);
        SetHighEnd(a, newHigh);
        a.inner = a.inner || differ || arc.inner;
    }
    if (moved)
        SettleMovedArc(index, pieces);
    pending.insert(pending.end(), pieces.rbegin(), pieces.rend());
}

void CKivAreaToWall::AddArcs(std::vector<CKivWallArc> pending)
{
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const CKivWallArc arc = pending.back();
        pending.pop_back();
        MergeArc(arc, pending);
    }
}

void CKivAreaToWall::AddArc(CKivCoord2D begin, CKivCoord2D end, CKivCoord2D& centre, bool ccw)
{
    AddArcs({CKivWallArc(begin, end, centre, ccw, false)});
}

void CKivAreaToWall::AddArc2(CKivCoord2D begin, CKivCoord2D end, CKivCoord2D& centre, bool ccw)
{
    const double r = length_2point(centre, begin);
    if (r <= kMinRadius)
        return;
    // From here on the arc runs counter-clockwise from begin to end.
    if (!ccw)
        std::swap(begin, end);
    double low = AngleAbout(begin, centre);
    double high = AngleAbout(end, centre);
    if (low - kPi == 0.0)
        low = -kPi;
    if (low > high) {
        CKivCoord2D cut = CutPoint(centre, r);
        if (!NearPi(low))
            AddArc2(begin, cut, centre, true);
        if (!NearPi(high))
            AddArc2(cut, end, centre, true);
        return;
    }
    if (m_arcs.empty())
        return;
    if (fcmp(low - kPi) == 0)
        low -= 2 * kPi;
    if (fcmp(high + kPi) == 0)
        high += 2 * kPi;

    // Stored arcs are compared in their counter-clockwise form, on a copy: an arc
    // that is only passed stays as it is.
    std::size_t index = 0;
    CKivWallArc form;
    ArcRange stored;
    for (; index < m_arcs.size(); ++index) {
        const CKivWallArc& a = m_arcs[index];
        form = CKivWallArc(LowEnd(a), HighEnd(a), a.centre, true, a.inner);
        if (StoredArcRange(form, centre, r, stored) && fcmp(stored.high - low) > 0 && fcmp(stored.low - high) < 0)
            break;
    }
    if (index == m_arcs.size())
        return;

    CKivWallArc& a = m_arcs[index];
    const CKivWallArc old = a;
    a.inner = true;
    CKivWallArcArray pieces;
    if (low > stored.low && high >= stored.high) {
        CollectArcPiece(pieces, form.begin, begin, low - stored.low, centre, old.ccw, old.inner);
        SetLowEnd(a, begin);
    } else if (low > stored.low) {
        CollectArcPiece(pieces, form.begin, begin, low - stored.low, centre, old.ccw, old.inner);
        CollectArcPiece(pieces, end, form.end, stored.high - high, centre, old.ccw, old.inner);
        SetLowEnd(a, begin);
        SetHighEnd(a, end);
    } else if (high >= stored.high) {
        return;
    } else {
        CollectArcPiece(pieces, end, form.end, stored.high - high, centre, old.ccw, old.inner);
        SetHighEnd(a, end);
    }
    SettleMovedArc(index, pieces);
    AddArcs(std::vector<CKivWallArc>(pieces.begin(), pieces.end()));
}
