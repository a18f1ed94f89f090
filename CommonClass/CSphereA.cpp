// The projector's primitives: check point, radius mappings, angles and plan points, azimuth grids on a segment
// and the height correction of one point.
#include "CSphereA.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CKivBaseParam.h"
#include "CSunConst.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSin45 = 0.7071067811865475;

CKivCoord3DEx Flat(const CKivCoord2D& p)
{
    return CKivCoord3DEx(p.x, p.y, 0.0, 0.0);
}

} // namespace

bool CSphereA::SetChkPnt(const CKivCoord3D* point, double angle)
{
    if (point == nullptr) {
        chkPntSet = false;
        return false;
    }
    // toLocal shifts the check point to the origin before turning by -angle; toWorld turns back
    // first and shifts last. Each undoes the other only in this order.
    toLocal.Init();
    toLocal.Trans(-point->x, -point->y);
    toLocal.Rotate(-angle);
    toWorld.Init();
    toWorld.Rotate(angle);
    toWorld.Trans(point->x, point->y);
    chkPnt = *point;
    chkPntSet = true;
    return true;
}

double CSphereA::asqrt(double x)
{
    return x > 0.0 ? std::sqrt(x) : 0.0;
}

// Each known kind gives 1 on the horizon and 0 at the zenith and differs in between. At 30 degrees
// kind 0 gives 0.866 / 1.5 = 0.577, kind 1 0.866, kind 2 0.667 and kind 3 0.707.
double CSphereA::CalcRadius(double h) const
{
    switch (projectionKind) {
    case 0:
        return std::cos(h) / (1.0 + std::sin(h));
    case 1:
        return std::sin(kPi / 2.0 - h);
    case 2:
        return 2.0 * (kPi / 2.0 - h) / kPi;
    case 3:
        return std::sin((kPi / 2.0 - h) * 0.5) / kSin45;
    default:
        return 0.0;
    }
}

void CSphereA::SphereGetAngle(int u, CSphereCoordD2D* p) const
{
    const CKivCoord3D& s = p->source;
    double azimuth = std::atan2(s.y, s.x);
    // atan2 jumps from pi to -pi across the negative x axis, which would tear apart an edge behind
    // the check point. With u = 1 the point (-1, -1) gets 225 degrees instead of -135; with u = -1
    // the point (-1, 1) gets -225 instead of 135.
    if (s.x < 0.0 && std::fabs(azimuth) > 1e-6) {
        if (u == 1 && azimuth <= 0.0)
            azimuth += 2.0 * kPi;
        else if (u == -1 && azimuth > 0.0)
            azimuth -= 2.0 * kPi;
    }
    p->azimuth = azimuth;
    p->altitude = std::atan2(s.z, std::hypot(s.x, s.y));
}

void CSphereA::SphereAPos(int u, CSphereCoordD2D* p) const
{
    SphereGetAngle(u, p);
    const double x = p->source.x;
    const double y = p->source.y;
    const double z = p->source.z;
    switch (projectionKind) {
    case 0: {
        const double r = std::sqrt(x * x + y * y + z * z);
        // z + r is 0 straight below the check point and at the check point itself; both go to the
        // centre instead of dividing by 0. Elsewhere hypot(x, y) / (z + r) equals CalcRadius of
        // the altitude.
        if (z + r == 0.0)
            p->xy = CKivCoord2D(0.0, 0.0);
        else
            p->xy = CKivCoord2D(-x / (z + r), y / (z + r));
        break;
    }
    case 1: {
        const double r = std::sqrt(x * x + y * y + z * z);
        p->xy = CKivCoord2D(-x / r, y / r);
        break;
    }
    case 2:
    case 3: {
        const double d = std::hypot(x, y);
        if (d == 0.0) {
            p->xy = CKivCoord2D(0.0, 0.0);
        } else {
            const double r = CalcRadius(std::atan2(z, d));
            p->xy = CKivCoord2D(-x * r / d, y * r / d);
        }
        break;
    }
    default:
        return;
    }
    if (mirror)
        p->xy.x = -p->xy.x;
}

bool CSphereA::CalcSunPosition(const CKivBaseParam& base, const CSunConst& sun, double time, CKivCoord2D* out) const
{
    const double t = sun.CalcSCTime(base.timeConvert, 0, time);
    constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
    const double hourAngle = (t - 12.0) * 15.0 * kRadiansPerDegree;
    const double sinH = std::cos(hourAngle) * sun.cosDeclCosLat + sun.sinDeclSinLat;
    // A sun exactly on the horizon counts as down, which also keeps the division by sinH below
    // from meeting 0.
    if (sinH <= 0.0)
        return false;
    const double c2 = 1.0 - sinH * sinH;
    const double cosH = c2 > 0.0 ? std::sqrt(c2) : 0.0;
    double r = 0.0;
    switch (projectionKind) {
    case 0:
        r = cosH / (1.0 + sinH);
        break;
    case 1:
        r = cosH;
        break;
    case 2:
    case 3: {
        const double h = std::atan2(1.0, cosH / sinH);
        r = projectionKind == 2 ? 2.0 * (kPi / 2.0 - h) / kPi : std::sin((kPi / 2.0 - h) * 0.5) / kSin45;
        break;
    }
    default:
        return true;
    }
    // The sun straight overhead has no azimuth: it stands at the centre.
    if (cosH == 0.0) {
        *out = CKivCoord2D(0.0, 0.0);
        return true;
    }
    const double sinA = std::sin(hourAngle) * sun.cosDecl / cosH;
    // The azimuth counts from south: at noon with declination 0 and latitude 35 degrees, sinH is
    // 0.819 and cosH 0.574, so cosA is 1 and the sun lands at (0, -r).
    const double cosA = (sun.sinLat * sinH - sun.sinDecl) / (sun.cosLat * cosH);
    *out = CKivCoord2D(r * sinA, -r * cosA);
    if (mirror)
        out->x = -out->x;
    return true;
}

CKivCoord3DEx CSphereA::CalcSphereCoord(int /*ignored*/, const CKivCoord2D& a, const CKivCoord2D& b, double azimuthDeg)
{
    // Both ends are turned by -azimuth so that the ray becomes the +x axis; the line's crossing
    // with y = 0 is then turned back. For a (10, -10), b (10, 10) and 30 degrees, x0 is 11.547 and
    // the result (10, 5.77).
    const double s = std::sin(kPi * azimuthDeg / 180.0);
    const double c = std::cos(kPi * azimuthDeg / 180.0);
    const double ax = c * a.x + s * a.y;
    const double ay = c * a.y - s * a.x;
    const double bx = c * b.x + s * b.y;
    const double by = c * b.y - s * b.x;
    if (ay == by) {
        // The segment runs along the ray's line: an end on the ray's side stands for it.
        if (azimuthDeg == -180.0)
            return Flat(ax < 0.0 ? a : (bx < 0.0 ? b : a));
        return Flat(ax > 0.0 ? a : (bx > 0.0 ? b : a));
    }
    const double x0 = (0.0 - ay) * ((bx - ax) / (by - ay)) + ax;
    return CKivCoord3DEx(x0 * c, x0 * s, 0.0, 0.0);
}

bool CSphereA::Expand(CKivCoord3DEx& p, int mode) const
{
    if (mode != 0 && mode != 1)
        return true;
    const double step = angleStep * kPi / 180.0;
    double a = std::atan2(p.y, p.x);
    double prev = a;
    // The two loops reduce the azimuth to its offset within its grid sector, with 1e-6 of slack at
    // 0. They move by step alone and would not end if angleStep were 0.
    do {
        prev = a;
        a -= step;
    } while (a > 0.0 || std::fabs(a) <= 1e-6);
    if (!(prev > 0.0 || std::fabs(prev) <= 1e-6)) {
        do {
            prev += step;
        } while (!(prev > 0.0 || std::fabs(prev) <= 1e-6));
    }
    // Signed angle from the sector's middle: with a 10 degree step, azimuth 27 gives prev = 7 and
    // delta = 2 degrees.
    const double delta = prev - step / 2.0;
    const double d = std::hypot(p.x, p.y);
    auto raised = [&](double z) {
        const double h = std::atan2(z, d);
        // A height comes down the further its point is from the sector's middle: at h = 30 and
        // delta = 5 degrees with d = 10, 5.77 becomes 5.69. An altitude smaller than delta makes q
        // exceed 1 and gives 0, as does a negative one.
        const double q = std::cos(h) / std::cos(delta);
        return (h >= 0.0 && q <= 1.0) ? d * std::tan(std::acos(q)) : 0.0;
    };
    if (mode == 0) {
        p.z = raised(p.z);
        if (p.z2 > p.z)
            p.z = p.z2;
    } else {
        p.z2 = raised(p.z2);
        if (p.z2 > p.z)
            p.z2 = p.z;
    }
    return true;
}

// An entry already there only changes its flag, so no azimuth appears twice. A new one goes before
// the first entry beyond it in the list's direction, or at the end, and its point stays unset
// until the caller computes it.
void CSphereA::AddAngle(std::vector<CSphereAWork>& list, double azimuthDeg, bool ascending)
{
    for (CSphereAWork& e : list) {
        if (std::fabs(e.azimuth - azimuthDeg) <= 0.0001) {
            e.flag = 2;
            return;
        }
    }
    const auto at = std::find_if(list.begin(), list.end(), [&](const CSphereAWork& e) {
        return ascending ? e.azimuth > azimuthDeg : e.azimuth < azimuthDeg;
    });
    CSphereAWork mid;
    mid.flag = 2;
    mid.azimuth = azimuthDeg;
    list.insert(at, mid);
}

std::vector<CKivCoord3DEx> CSphereA::InsertAnglePoint(int /*ignored*/, const CSphereCoordD2D& a,
                                                      const CSphereCoordD2D& b, double azA, double azB, int step)
{
    const CKivCoord2D pa(a.source.x, a.source.y);
    const CKivCoord2D pb(b.source.x, b.source.y);
    auto at = [&](double az) { return CalcSphereCoord(0, pa, pb, az); };
    const double delta = azB - azA;
    std::vector<CKivCoord3DEx> points;
    // An edge seen end-on has a single azimuth, so a ray cannot tell its ends apart; they are
    // returned as they are.
    if (std::fabs(delta) <= 1e-9)
        return {Flat(pa), Flat(pb)};
    // An edge spanning 180 degrees passes through the check point in plan. Rays in between would
    // meet it at the origin, so only the ends are taken.
    if ((delta > 0.0 && std::fabs(delta - 180.0) <= 1e-9) || (delta < 0.0 && std::fabs(azA - azB - 180.0) <= 1e-9))
        return {at(azA), at(azB)};
    const double s = static_cast<double>(step);
    if (delta > 0.0) {
        // First multiple of step at or past azA; azA itself is added when it is not one. With step
        // 10, 12 to 37 yields 12, 20, 30, 37, and the falling branch turns 37 to 12 into 37, 30,
        // 20, 12.
        double g = static_cast<double>(static_cast<long long>(std::ceil(azA / s))) * s;
        if (g != azA)
            points.push_back(at(azA));
        for (; g < azB; g += s)
            points.push_back(at(g));
    } else {
        double g = static_cast<double>(static_cast<long long>(std::floor(azA / s))) * s;
        if (g != azA)
            points.push_back(at(azA));
        for (; g > azB; g -= s)
            points.push_back(at(g));
    }
    points.push_back(at(azB));
    return points;
}

std::vector<CSphereAWork> CSphereA::InsertAnglePointExpand0(int /*ignored*/, const CSphereCoordD2D& a,
                                                            const CSphereCoordD2D& b, double azA, double azB,
                                                            int mode, int step)
{
    const CKivCoord2D pa(a.source.x, a.source.y);
    const CKivCoord2D pb(b.source.x, b.source.y);
    const double delta = azB - azA;
    std::vector<CSphereAWork> list;
    auto entry = [](double az, int flag) {
        CSphereAWork w;
        w.azimuth = az;
        w.flag = flag;
        return w;
    };
    if (std::fabs(delta) <= 1e-9) {
        CSphereAWork first = entry(0.0, 0);
        first.point = Flat(pa);
        CSphereAWork second = entry(0.0, 0);
        second.point = Flat(pb);
        return {first, second};
    }
    const bool expanding = mode == 0 || mode == 1;
    const double grid = expanding ? 1.0 : static_cast<double>(step);
    const double s = static_cast<double>(step);
    const bool up = delta > 0.0;
    auto snap = [up](double v, double unit) {
        return static_cast<double>(static_cast<long long>(up ? std::ceil(v / unit) : std::floor(v / unit))) * unit;
    };
    // Still short of azB: below it rising, above it falling, and not within 1e-9.
    auto before = [&](double g) { return (up ? g - azB <= 0.0 : g - azB > 0.0) && std::fabs(g - azB) > 1e-9; };
    double g = snap(azA, grid);
    if (std::fabs(g - azA) > 1e-9)
        list.push_back(entry(azA, 0));
    for (; before(g); g += up ? grid : -grid) {
        const long long whole = static_cast<long long>(g);
        list.push_back(entry(g, whole % step == 0 ? 1 : 0));
    }
    list.push_back(entry(azB, 0));
    if (expanding) {
        // Mid-azimuths lie halfway between neighbouring majors, which are the two ends and the
        // multiples of step. From 12.5 to 33 with step 10 the majors are 12.5, 20, 30, 33 and the
        // middles 16.25, 25, 31.5; 25 is already on the 1-degree grid and is only re-marked, the
        // others are inserted.
        std::vector<double> majors;
        const double m0 = snap(azA, s);
        if (std::fabs(m0 - azA) > 1e-9)
            majors.push_back(azA);
        for (double m = m0; before(m); m += up ? s : -s)
            majors.push_back(m);
        majors.push_back(azB);
        for (std::size_t i = 1; i < majors.size(); ++i)
            AddAngle(list, (majors[i - 1] + majors[i]) / 2.0, up);
    }
    // Points come last because AddAngle inserts entries that have only an azimuth.
    for (CSphereAWork& w : list)
        w.point = CalcSphereCoord(0, pa, pb, w.azimuth);
    return list;
}
