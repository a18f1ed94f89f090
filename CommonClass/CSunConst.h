#pragma once

// The astronomical constants of one site on one day in precomputed form: the latitude, the sun's declination,
// the turn of the plan against true north and the difference between standard and solar time; and the sun's
// position that they give. Angles in radians; times in hours on a 24-hour clock in which 12.0 is solar noon.
// The sun's azimuth is measured from south, positive towards the afternoon sun.
//
// Where an operation takes useCorrection, a non-zero value means its time is standard time and the time
// correction is added first; otherwise times are solar times. Arguments of acos and sqrt are kept within their
// domains and zero divisors are guarded, so days without sunrise or sunset and plan directions square to the
// meridian give limits instead of undefined values.
class CSunConst {
public:
    int declSign = 0;
    double sinLat = 0.0;
    double cosLat = 0.0;
    double sinDecl = 0.0;
    double cosDecl = 0.0;
    double sinDeclSinLat = 0.0;
    double cosDeclCosLat = 0.0;
    double cosLatTanDecl = 0.0;
    double sinRot = 0.0;
    double cosRot = 0.0;
    // Hours added to a standard time to get solar time.
    double timeCorrection = 0.0;
    // The last position set by SetSunPosition2: the shadow length of a unit height, its shadow vector, the
    // sun's azimuth, the direction passed less that azimuth with its sine and cosine, and the altitude's sine
    // and cosine.
    double shadowRatio = 0.0;
    double shadowX = 0.0;
    double shadowY = 0.0;
    double sunAzimuth = 0.0;
    double sinRelAzimuth = 0.0;
    double cosRelAzimuth = 0.0;
    double relAzimuth = 0.0;
    double sinAltitude = 0.0;
    double cosAltitude = 0.0;
    int calcState = 0;

    // The constants for latitude, longitude, declination and plan rotation (radians); with useCorrection the
    // time correction is the longitude's distance from 135 degrees at 15 degrees an hour plus timeOffset.
    void SetSunConstant2(int kind, int useCorrection, double latitude, double longitude, double declination,
                         double timeOffset, double rotation);
    // Standard to solar time (direction 0) or back; t unchanged when convert is 0.
    double CalcSCTime(int convert, int direction, double t) const;
    // Half the length of the day in hours.
    double SunUpTime() const;
    // Sunset and sunrise.
    void CalcSunUpDown2(double* sunset, double* sunrise) const;
    // 1 when the sun is not above the horizon (outputs untouched); else the azimuth's sine and cosine and, when
    // asked, cos h / sin h, and 0.
    int GetSunAngle(double t, double* sinAz, double* cosAz, double* ratio) const;
    // tan h.
    double CalcSunHeight(double t) const;
    // The cosine of the hour angle at which the altitude's sine is s, within -1 .. 1.
    double CalcTAngfromH(double s) const;
    // The shadow tip of a unit height at t, in the sun's frame; false below the horizon.
    bool CalcSunTimePos(double t, double* x, double* y) const;
    // The shadow offset of a vertical line of the height, in plan; false for a negative height or below the
    // horizon.
    bool SSMJCalcParam2(int useCorrection, double t, double height, double* x, double* y) const;
    // Turns a vector by the plan rotation.
    void SSMJConv2D(double* x, double* y) const;
    // Stores the sun's position at t against the direction.
    void SetSunPosition2(int useCorrection, double direction, double t);
    // The solar time at which the sun's azimuth lines up with the plan direction (dx, dy).
    double CalcSunTime(double dx, double dy) const;
    // The height whose shadow cast along the segment is exactly as long as the segment.
    double CalcSSHeight(double x1, double y1, double x2, double y2) const;
    // The number of sample times from begin to end at the step.
    int GetSunSLCnt(double begin, double end, double step) const;
    // The two roots of a x^2 + 2 b x + c = 0.
    double CalcSub1(double a, double b, double c) const;
    double CalcSub2(double a, double b, double c) const;

private:
    // The sun at a solar time: the sine and cosine of its altitude and of its azimuth.
    struct SunAt {
        double sinH = 0.0;
        double cosH = 0.0;
        double sinA = 0.0;
        double cosA = 0.0;
    };
    // False when the sun is not above the horizon.
    bool SunAbove(double t, SunAt& sun) const;
    // The sine of the altitude at the hour angle.
    double SinAltitudeAt(double hourAngle) const;
    // The cosine of the hour angle at which the azimuth lines up with (u, v) in the unturned plan.
    double HourCosineFor(double u, double v) const;
};
