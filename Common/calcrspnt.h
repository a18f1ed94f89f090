// Line crossings over raw coordinates. Line 1 runs through (x1, y1), (x2, y2)
// and line 2 through (x3, y3), (x4, y4).
#pragma once

#include "CKivCoord2D.h"
#include "XY_FPAIR.h"

// Crossing of infinite line 1 with line 2, classified on segment 2:
// 0 parallel (output (0, 0)) or outside; 1 strictly inside; 2 at (x3, y3); 4 at (x4, y4).
int CalCrossPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
                  double* y);
// Crossing of the infinite lines; false (outputs untouched) for parallel lines.
bool CalCrossPoint2(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x,
                    float* y);
// Crossing of the infinite lines; true when it lies within both segments (inclusive).
bool CalCrossPoint4(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x,
                    float* y);
bool CalCrossPoint4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
                    double* y);
// The same with the ends excluded.
bool CalCrossPoint5(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x,
                    float* y);
// Crossing of the infinite lines p1p2 and p3p4.
bool CalCrossPoint10(const XY_FPAIR* p1, const XY_FPAIR* p2, const XY_FPAIR* p3, const XY_FPAIR* p4, XY_FPAIR* out);
// The same over doubles; false (nothing written) when the determinant lies within 2.5e-5 of 0.
bool CalCrossPoint10(const CKivCoord2D& p1, const CKivCoord2D& p2, const CKivCoord2D& p3, const CKivCoord2D& p4,
                     CKivCoord2D* out);
