/*
 * Computes where the sun stands over a site on one day and how its shadows fall. SetSunConstant2
 * must come first, since the other methods read the products of sines and cosines it fills in.
 * From a time, SunAbove gives altitude and azimuth to the shadow methods and turns away a sun at
 * or below the horizon. The other way round, HourCosineFor finds the hour angle for a shadow
 * direction, which CalcSunTime makes into a time and CalcSSHeight into a height.
 */
#include "CSunConst.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "KivCommon.h"

namespace {
constexpr double kPi = std::numbers::pi;
// The least sine of the altitude that casts a shadow.
constexpr double kLowestSun = 1.1920928955078125e-7;

// 15 degrees an hour from noon: t = 18 gives pi / 2, and morning times give negative angles.
double HourAngle(double t)
{
    return (t - 12.0) * 15.0 * kPi / 180.0;
}

double ClampUnit(double x)
{
    // Rounding can push a cosine just past 1, where acos would give NaN.
    return std::isnan(x) ? x : std::clamp(x, -1.0, 1.0);
}

// a / b; for b = 0 the limit a / b takes as b approaches 0 from above (0 for a = 0).
double Quotient(double a, double b)
{
    if (b != 0.0) return a / b;
    if (a == 0.0) return 0.0;
    return a > 0.0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
}

double RootOf(double x)
{
    return std::sqrt(std::max(x, 0.0));
}
} // namespace

void CSunConst::SetSunConstant2(int kind, int useCorrection, double latitude, double longitude, double declination,
                                double timeOffset, double rotation)
{
    if (kind != -1 && kind != 1) calcState = 0;
    declSign = SignOf(declination, 1e-5);
    sinLat = std::sin(latitude);
    cosLat = std::cos(latitude);
    sinDecl = std::sin(declination);
    cosDecl = std::cos(declination);
    sinDeclSinLat = sinDecl * sinLat;
    cosDeclCosLat = cosDecl * cosLat;
    cosLatTanDecl = Quotient(cosLat * sinDecl, cosDecl);
    sinRot = std::sin(rotation);
    cosRot = std::cos(rotation);
    // Longitude 139.5 degrees gives 4.5 / 15 = 0.3 hours, plus timeOffset.
    timeCorrection = useCorrection != 0 ? (longitude * 180.0 / kPi - 135.0) / 15.0 + timeOffset : 0.0;
}

double CSunConst::CalcSCTime(int convert, int direction, double t) const
{
    if (convert == 0) return t;
    return direction == 0 ? t + timeCorrection : t - timeCorrection;
}

double CSunConst::SunUpTime() const
{
    // Solves SinAltitudeAt = 0 for the hour angle. Declination 0 gives acos(0), 6 hours; polar day
    // is clamped to 12 hours and polar night to 0.
    return std::acos(ClampUnit(Quotient(-sinDeclSinLat, cosDeclCosLat))) * 12.0 / kPi;
}

void CSunConst::CalcSunUpDown2(double* sunset, double* sunrise) const
{
    const double half = SunUpTime();
    if (sunset != nullptr) *sunset = 12.0 + half;
    if (sunrise != nullptr) *sunrise = 12.0 - half;
}

double CSunConst::SinAltitudeAt(double hourAngle) const
{
    return std::cos(hourAngle) * cosDeclCosLat + sinDeclSinLat;
}

bool CSunConst::SunAbove(double t, SunAt& sun) const
{
    const double h = HourAngle(t);
    sun.sinH = SinAltitudeAt(h);
    // Past this test sinH is strictly positive, so callers can divide by it.
    if (sun.sinH <= 0.0) return false;
    sun.cosH = RootOf(1.0 - sun.sinH * sun.sinH);
    // With the sun in the zenith, or the site at a pole, the azimuth has no direction: south stands for it.
    sun.sinA = sun.cosH != 0.0 ? std::sin(h) * cosDecl / sun.cosH : 0.0;
    const double divisor = cosLat * sun.cosH;
    sun.cosA = divisor != 0.0 ? (sinLat * sun.sinH - sinDecl) / divisor : 1.0;
    return true;
}

int CSunConst::GetSunAngle(double t, double* sinAz, double* cosAz, double* ratio) const
{
    SunAt sun;
    if (!SunAbove(t, sun)) return 1;
    if (sinAz != nullptr) *sinAz = sun.sinA;
    if (cosAz != nullptr) *cosAz = sun.cosA;
    if (ratio != nullptr) *ratio = sun.cosH / sun.sinH;
    return 0;
}

double CSunConst::CalcSunHeight(double t) const
{
    const double sinH = SinAltitudeAt(HourAngle(t));
    return Quotient(sinH, RootOf(1.0 - sinH * sinH));
}

double CSunConst::CalcTAngfromH(double s) const
{
    return ClampUnit(Quotient(s - sinDeclSinLat, cosDeclCosLat));
}

bool CSunConst::CalcSunTimePos(double t, double* x, double* y) const
{
    SunAt sun;
    if (!SunAbove(t, sun)) return false;
    // The minus signs point the shadow away from the sun: due south at 45 degrees, cosA = 1 gives
    // y = -1.
    if (x != nullptr) *x = -(sun.cosH / sun.sinH) * sun.sinA;
    if (y != nullptr) *y = -(sun.cosH / sun.sinH) * sun.cosA;
    return true;
}

bool CSunConst::SSMJCalcParam2(int useCorrection, double t, double height, double* x, double* y) const
{
    if (height < 0.0) return false;
    SunAt sun;
    if (!SunAbove(useCorrection != 0 ? t + timeCorrection : t, sun)) return false;
    const double r = -sun.cosH * height / sun.sinH;
    const double x0 = r * sun.sinA;
    const double y0 = r * sun.cosA;
    if (x != nullptr) *x = cosRot * x0 - sinRot * y0;
    if (y != nullptr) *y = sinRot * x0 + cosRot * y0;
    return true;
}

void CSunConst::SSMJConv2D(double* x, double* y) const
{
    if (x == nullptr || y == nullptr) return;
    // Both inputs are copied first because *x is overwritten before *y is computed.
    const double x0 = *x;
    const double y0 = *y;
    *x = cosRot * x0 - sinRot * y0;
    *y = sinRot * x0 + cosRot * y0;
}

void CSunConst::SetSunPosition2(int useCorrection, double direction, double t)
{
    const double solar = useCorrection != 0 ? t + timeCorrection : t;
    const double h = HourAngle(solar);
    sinAltitude = SinAltitudeAt(h);
    const double rest = 1.0 - sinAltitude * sinAltitude;
    cosAltitude = rest > 0.0 ? std::sqrt(rest) : 0.0;
    // The arguments are the azimuth's sine and cosine, both scaled by cosAltitude / cosDecl; that
    // factor is positive, so atan2 finds the right quadrant.
    sunAzimuth = std::atan2(std::sin(h), std::cos(h) * sinLat - cosLatTanDecl);
    relAzimuth = direction - sunAzimuth;
    sinRelAzimuth = std::sin(relAzimuth);
    cosRelAzimuth = std::cos(relAzimuth);
    // A sun this low or below the horizon stores a zero shadow, not a huge or reversed one.
    shadowRatio = sinAltitude <= kLowestSun ? 0.0 : cosAltitude / sinAltitude;
    shadowX = -shadowRatio * sinRelAzimuth;
    shadowY = shadowRatio * cosRelAzimuth;
}

double CSunConst::HourCosineFor(double u, double v) const
{
    const double p = cosDeclCosLat * sinLat;
    const double q = sinLat * sinDeclSinLat - sinDecl;
    const double c = cosDeclCosLat;
    if (v == 0.0) {
        // Square to the meridian tan^2 A is infinite: the equation becomes (P x + Q)^2 = 0.
        return ClampUnit(Quotient(-q, p));
    }
    // With x the cosine of the hour angle, tan A = u / v squared becomes k (p x + q)^2 = c^2 (1 -
    // x^2), and d, kpq and e are its coefficients.
    const double k = (u / v) * (u / v);
    const double d = k * p * p + c * c;
    const double e = k * q * q - c * c;
    const double kpq = k * p * q;
    // Squaring lost the sign of v, so v picks the root here. For u = 0 and v = -1, k = 0, d = c^2
    // and e = -c^2, and CalcSub1 gives 1, which is noon.
    const double x = v > 0.0 ? CalcSub2(d, kpq, e) : CalcSub1(d, kpq, e);
    return ClampUnit(x);
}

double CSunConst::CalcSunTime(double dx, double dy) const
{
    const double u = sinRot * dy + cosRot * dx;
    const double v = cosRot * dy - sinRot * dx;
    const double turn = std::acos(HourCosineFor(u, v)) * 12.0 / kPi;
    // acos cannot tell morning from afternoon; a shadow towards positive u falls before noon.
    return u >= 0.0 ? 12.0 - turn : 12.0 + turn;
}

double CSunConst::CalcSSHeight(double x1, double y1, double x2, double y2) const
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double u = sinRot * dy + cosRot * dx;
    const double v = cosRot * dy - sinRot * dx;
    const double s = sinDeclSinLat + cosDeclCosLat * HourCosineFor(u, v);
    // Segment length times tan h: length 10 at an altitude of 45 degrees gives 10.
    return Quotient(std::hypot(u, v) * s, RootOf(1.0 - s * s));
}

int CSunConst::GetSunSLCnt(double begin, double end, double step) const
{
    // The 0.4 absorbs rounding: 8 to 16 by 0.5 gives trunc(16.4) = 16 steps, hence 17 samples.
    const double n = std::trunc((end - begin) / step + 0.4);
    // A zero step gives infinity or NaN and is answered with one sample.
    if (!std::isfinite(n)) return 1;
    return static_cast<int>(std::clamp(n, -2147483647.0, 2147483646.0)) + 1;
}

double CSunConst::CalcSub1(double a, double b, double c) const
{
    if (a == 0.0) return Quotient(-c, 2.0 * b);
    // For positive a this is the larger root and CalcSub2 the smaller; a negative discriminant
    // counts as zero.
    return (RootOf(b * b - a * c) - b) / a;
}

double CSunConst::CalcSub2(double a, double b, double c) const
{
    if (a == 0.0) return Quotient(-c, 2.0 * b);
    return (-b - RootOf(b * b - a * c)) / a;
}
