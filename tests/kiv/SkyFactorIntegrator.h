#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "CKivBlockCube.h"
#include "CKivBlockCubeArray.h"
#include "CKivCoord3D.h"

// An independent measure of the sky factor for the sky-factor tests.
//
// The sky seen from a check point is the upper hemisphere; its orthographic projection onto the horizon plane
// is the unit disk, a direction of azimuth phi and altitude h landing at radius cos h. The sky factor is one
// minus the share of the disk whose directions meet a block. Along one azimuth a prism block (a plan polygon
// between a planar bottom and a planar top) hides one range of altitudes for every stretch of the plan ray that
// runs inside the polygon, and the disk area of an altitude range [h1, h2] over an azimuth step d phi is
// (sin^2 h2 - sin^2 h1) / 2 d phi. The integrator sums that over a fine midpoint rule in azimuth; along each
// azimuth it is exact.
namespace sky_test {

constexpr double kPi = std::numbers::pi;

struct Plane {
    // z = a x + b y + c over the plan.
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double At(double x, double y) const { return a * x + b * y + c; }
};

struct Prism {
    std::vector<CKivCoord2D> plan;
    Plane top;
    Plane bottom;
};

// The plane through the heights the accessor gives at the block's vertices (the first three that span the plan).
template <class Height>
Plane FitPlane(const CKivBlockCube& block, Height height)
{
    const auto& v = block.Coords();
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        const double x0 = v[0].X();
        const double y0 = v[0].Y();
        const double x1 = v[i].X() - x0;
        const double y1 = v[i].Y() - y0;
        const double x2 = v[i + 1].X() - x0;
        const double y2 = v[i + 1].Y() - y0;
        const double det = x1 * y2 - x2 * y1;
        if (std::fabs(det) < 1e-12) continue;
        const double z1 = height(v[i]) - height(v[0]);
        const double z2 = height(v[i + 1]) - height(v[0]);
        Plane p;
        p.a = (z1 * y2 - z2 * y1) / det;
        p.b = (x1 * z2 - x2 * z1) / det;
        p.c = height(v[0]) - p.a * x0 - p.b * y0;
        return p;
    }
    return {};
}

inline Prism PrismOf(const CKivBlockCube& block)
{
    Prism p;
    for (const CKivBlockCoord& v : block.Coords()) p.plan.push_back(v.Plan());
    p.top = FitPlane(block, [](const CKivBlockCoord& c) { return c.ZH(); });
    p.bottom = FitPlane(block, [](const CKivBlockCoord& c) { return c.ZL(); });
    return p;
}

// The plan distances along the ray from o in direction (ux, uy) at which it enters and leaves the polygon.
inline std::vector<std::pair<double, double>> Stretches(const std::vector<CKivCoord2D>& plan, const CKivCoord2D& o,
                                                        double ux, double uy)
{
    std::vector<double> hits;
    const std::size_t n = plan.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CKivCoord2D& a = plan[i];
        const CKivCoord2D& b = plan[(i + 1) % n];
        const double ex = b.x - a.x;
        const double ey = b.y - a.y;
        const double det = ux * (-ey) - uy * (-ex);
        if (std::fabs(det) < 1e-15) continue;
        const double rx = a.x - o.x;
        const double ry = a.y - o.y;
        const double s = (rx * (-ey) - ry * (-ex)) / det;
        const double t = (ux * ry - uy * rx) / det;
        // Half-open on the edge so that a ray through a vertex counts it once.
        if (t >= 0.0 && t < 1.0 && s > 0.0) hits.push_back(s);
    }
    std::sort(hits.begin(), hits.end());
    std::vector<std::pair<double, double>> out;
    for (std::size_t k = 0; k + 1 < hits.size(); k += 2) out.emplace_back(hits[k], hits[k + 1]);
    return out;
}

// The altitude ranges [h1, h2] (radians, above the horizon) that the blocks hide along the azimuth phi, merged.
inline std::vector<std::pair<double, double>> HiddenAltitudes(const std::vector<Prism>& prisms, const CKivCoord3D& p,
                                                              double phi)
{
    const double ux = std::cos(phi);
    const double uy = std::sin(phi);
    std::vector<std::pair<double, double>> ranges;
    for (const Prism& prism : prisms) {
        for (const auto& [s0, s1] : Stretches(prism.plan, p, ux, uy)) {
            // Along the stretch the tangents of the bottom and top are monotone in s: their extremes lie at the ends.
            auto tanAt = [&](const Plane& plane, double s) {
                return (plane.At(p.x + s * ux, p.y + s * uy) - p.z) / s;
            };
            const double lo = std::max(0.0, std::min(tanAt(prism.bottom, s0), tanAt(prism.bottom, s1)));
            const double hi = std::max(tanAt(prism.top, s0), tanAt(prism.top, s1));
            if (hi > lo) ranges.emplace_back(std::atan(lo), std::atan(hi));
        }
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& r : ranges) {
        if (!merged.empty() && r.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    return merged;
}

// The sky factor of the check point among the blocks, by the midpoint rule over `steps` azimuths.
inline double SkyFactor(const CKivBlockCubeArray& blocks, const CKivCoord3D& p, int steps = 72000)
{
    std::vector<Prism> prisms;
    for (const CKivBlockCube& b : blocks) prisms.push_back(PrismOf(b));
    const double dphi = 2.0 * kPi / steps;
    double covered = 0.0;
    for (int k = 0; k < steps; ++k) {
        const double phi = (k + 0.5) * dphi;
        for (const auto& [h1, h2] : HiddenAltitudes(prisms, p, phi)) {
            const double s1 = std::sin(h1);
            const double s2 = std::sin(h2);
            covered += (s2 * s2 - s1 * s1) / 2.0 * dphi;
        }
    }
    return 1.0 - covered / kPi;
}

// The sky factor beside an endless straight wall of height h above the check point at plan distance d: the
// wall hides half the sky's disk less the share d / hypot(d, h) of that half.
inline double LongWallSkyFactor(double d, double h)
{
    return 1.0 - (1.0 - d / std::hypot(d, h)) / 2.0;
}

// The share of the disk between the image of one block edge and its chords: the projection keeps the points of
// the edge at the azimuths of the grid of `step` degrees, at its ends and where it crosses the check point's
// height, and joins them by chords. The edge runs from a at height za to b at height zb; the check point is p.
// Below the check point's height the image is the horizon, which the projection follows exactly.
inline double ChordShare(const CKivCoord2D& a, double za, const CKivCoord2D& b, double zb, const CKivCoord3D& p,
                         int step)
{
    if (za <= p.z && zb <= p.z) return 0.0;
    auto dirOf = [&](const CKivCoord2D& q) { return std::atan2(q.y - p.y, q.x - p.x); };
    double phiA = dirOf(a);
    double phiB = dirOf(b);
    if (phiB < phiA) std::swap(phiA, phiB);
    if (phiB - phiA > kPi) {
        // The shorter way round passes the negative x axis.
        std::swap(phiA, phiB);
        phiB += 2.0 * kPi;
    }
    const double ex = b.x - a.x;
    const double ey = b.y - a.y;
    const double len2 = ex * ex + ey * ey;
    // The edge's point at the azimuth phi: its position along the edge and its disk radius cos h.
    auto edgeAt = [&](double phi, double& t) {
        const double ux = std::cos(phi);
        const double uy = std::sin(phi);
        const double det = ux * (-ey) - uy * (-ex);
        const double s = ((a.x - p.x) * (-ey) - (a.y - p.y) * (-ex)) / det;
        t = ((p.x + s * ux - a.x) * ex + (p.y + s * uy - a.y) * ey) / len2;
        const double dz = std::max(0.0, za + (zb - za) * t - p.z);
        return s / std::hypot(s, dz);
    };
    auto diskPoint = [&](double phi) {
        double t = 0.0;
        const double r = edgeAt(phi, t);
        return CKivCoord2D(r * std::cos(phi), r * std::sin(phi));
    };
    std::vector<double> knots{phiA, phiB};
    const double stepRad = step * kPi / 180.0;
    for (double g = std::ceil(phiA / stepRad) * stepRad; g < phiB; g += stepRad)
        if (g > phiA) knots.push_back(g);
    if ((za - p.z) * (zb - p.z) < 0.0) {
        const double t = (p.z - za) / (zb - za);
        knots.push_back(dirOf(CKivCoord2D(a.x + t * ex, a.y + t * ey)));
        if (knots.back() < phiA) knots.back() += 2.0 * kPi;
    }
    std::sort(knots.begin(), knots.end());
    knots.erase(std::unique(knots.begin(), knots.end(), [](double a, double b) { return b - a <= 1e-12; }),
                knots.end());
    double share = 0.0;
    for (std::size_t k = 1; k < knots.size(); ++k) {
        const CKivCoord2D c1 = diskPoint(knots[k - 1]);
        const CKivCoord2D c2 = diskPoint(knots[k]);
        const int n = 200;
        const double dphi = (knots[k] - knots[k - 1]) / n;
        for (int i = 0; i < n; ++i) {
            const double phi = knots[k - 1] + (i + 0.5) * dphi;
            double t = 0.0;
            const double rc = edgeAt(phi, t);
            // The chord's radius at phi: where the ray meets the line c1-c2.
            const double ux = std::cos(phi);
            const double uy = std::sin(phi);
            const double cx = c2.x - c1.x;
            const double cy = c2.y - c1.y;
            const double det = ux * (-cy) - uy * (-cx);
            const double rch = (c1.x * (-cy) - c1.y * (-cx)) / det;
            share += std::fabs(rc * rc - rch * rch) / 2.0 * dphi;
        }
    }
    return share / kPi;
}

// The chord shares of every top and bottom edge of the blocks: a bound of the difference that the chords make
// to the sky factor.
inline double ChordBound(const CKivBlockCubeArray& blocks, const CKivCoord3D& p, int step)
{
    double bound = 0.0;
    for (const CKivBlockCube& block : blocks) {
        const auto& v = block.Coords();
        for (std::size_t i = 0; i < v.size(); ++i) {
            const CKivBlockCoord& a = v[i];
            const CKivBlockCoord& b = v[(i + 1) % v.size()];
            bound += ChordShare(a.Plan(), a.ZH(), b.Plan(), b.ZH(), p, step);
            bound += ChordShare(a.Plan(), a.ZL(), b.Plan(), b.ZL(), p, step);
        }
    }
    return bound;
}

} // namespace sky_test
