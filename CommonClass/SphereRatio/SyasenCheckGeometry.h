#pragma once

#include <cstddef>

#include "CKivCoord2D.h"
#include "CKivHSite.h"
#include "KivCommon.h"

// Plan helpers of the setback checks: vector arithmetic on plan points and the site edges as the checks see
// them (each edge's begin point and unit direction as its sphere table keeps them, indices wrapping around).

inline CKivCoord2D PlanAdd(const CKivCoord2D& p, const CKivCoord2D& d)
{
    return CKivCoord2D(p.x + d.x, p.y + d.y);
}

inline CKivCoord2D PlanSub(const CKivCoord2D& a, const CKivCoord2D& b)
{
    return CKivCoord2D(a.x - b.x, a.y - b.y);
}

// p + t * d
inline CKivCoord2D PlanAlong(const CKivCoord2D& p, double t, const CKivCoord2D& d)
{
    return CKivCoord2D(p.x + t * d.x, p.y + t * d.y);
}

inline double PlanDot(const CKivCoord2D& a, const CKivCoord2D& b)
{
    return a.x * b.x + a.y * b.y;
}

// a x b: positive when b points to the left of a.
inline double PlanCross(const CKivCoord2D& a, const CKivCoord2D& b)
{
    return a.x * b.y - a.y * b.x;
}

inline CKivCoord2D PlanLeftNormal(const CKivCoord2D& d)
{
    return CKivCoord2D(-d.y, d.x);
}

// The unit vector from a to b (not finite for coincident points).
inline CKivCoord2D PlanUnit(const CKivCoord2D& a, const CKivCoord2D& b)
{
    CKivCoord2D u;
    CalcCosSin(a, b, &u.x, &u.y, nullptr);
    return u;
}

class SyasenSiteEdges {
public:
    explicit SyasenSiteEdges(const CKivHSite& site) : m_site(site) {}

    // Whether the index names an edge of the site (false for no site).
    static bool Has(const CKivHSite* site, int edge) { return site != nullptr && edge >= 0 && edge < site->GetSize(); }

    int Size() const { return m_site.GetSize(); }
    int Next(int edge) const { return edge + 1 < Size() ? edge + 1 : 0; }
    int Prev(int edge) const { return edge > 0 ? edge - 1 : Size() - 1; }
    const CKivSiteTable& Edge(int edge) const { return m_site.at(static_cast<std::size_t>(edge)); }
    bool IsCut(int edge) const { return Edge(edge).IsSumikiri(); }
    CKivCoord2D Begin(int edge) const { return Edge(edge).sphere.beginPoint; }
    CKivCoord2D Direction(int edge) const { return CKivCoord2D(Edge(edge).sphere.dirCos, Edge(edge).sphere.dirSin); }

    // The nearest edge before (after) the edge that is no corner cut; the edge next to it when all are.
    int NonCutBefore(int edge) const { return NonCut(Prev(edge), -1); }
    int NonCutAfter(int edge) const { return NonCut(Next(edge), +1); }

private:
    int NonCut(int first, int step) const
    {
        int e = first;
        for (int k = 0; k < Size() && IsCut(e); ++k) {
            e = step < 0 ? Prev(e) : Next(e);
        }
        return IsCut(e) ? first : e;
    }

    const CKivHSite& m_site;
};
