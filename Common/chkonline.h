// On-line tests over raw coordinates: does a point lie within a segment's
// range, or on it. The dominant axis of a segment is x when |dx| >= |dy|,
// else y; a range test on it compares only the coordinates on that axis.
#pragma once

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "PNT3D.h"

// The point's coordinate on the dominant axis lies between the ends (inclusive).
bool CheckOnLine(float x1, float y1, float x2, float y2, float x, float y);
bool CheckOnLine(double x1, double y1, double x2, double y2, double x, double y);
// The same with both bounds exclusive.
bool CheckOnLine2(float x1, float y1, float x2, float y2, float x, float y);
// a <= v <= b or b <= v <= a.
bool CheckOnLine3(float v, float a, float b);
// The point lies on the segment within 1e-5 (float arithmetic).
bool CheckOnLine4(float x1, float y1, float x2, float y2, float x, float y);
// 1 when a coincides with p within 0.001 on x and y, else 2 when b does, else 0.
int CheckOnLine5(const PNT3D* a, const PNT3D* b, const PNT3D* p);
// 1 when p's dominant-axis coordinate lies within the ends widened by 1e-5, else 0.
int CheckOnLine6(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p);
// Sets p.z to the height interpolated between a.z and b.z along the dominant
// axis; 1 when p lies strictly between the ends, more than 1e-5 from each.
int CheckOnLine7(const CKivCoord3D& a, const CKivCoord3D& b, CKivCoord3D& p);
// Between the ends on the dominant axis and within 0.0015 of the line along the other axis.
bool CheckOnLine10(const PNT3D* a, const PNT3D* b, const PNT3D* p);
