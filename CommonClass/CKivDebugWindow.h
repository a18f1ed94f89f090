/*
 * Declares a set of drawing calls that take plan points, areas or block cubes, together with one
 * shared instance that callers reach as a global. No call returns a value, so a computation cannot
 * learn whether anything was drawn and must not depend on it. The same shape can often be passed
 * in more than one form, through overloads that differ in argument type.
 */
#pragma once

#include <vector>

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"

// Used below only by reference or pointer, so a declaration is enough. A caller that builds such
// an argument has to include its full definition.
class CKivAreaCoord2D;
class CKivBlockCube;
class CKivBlockCubeArray;
class CWindowPort;

// The hooks through which the site and sky-factor computations can draw their working geometry for debugging.
// This build draws nothing: every operation has an empty body.
class CKivDebugWindow {
public:
    short m_nParam[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Plain pointers: the class has no destructor, so whatever they are set to stays owned by the
    // code that set them.
    CWindowPort* m_pPort2D = nullptr;
    CWindowPort* m_pPortSphere = nullptr;
    void* m_pUser = nullptr;
    CKivCoord2D m_Origin;
    CKivCoord2D m_Current;
    bool m_bActive = false;

    void DrawAreaSphere(const CKivBlockCubeArray& blocks, int colour);
    void DrawAreaSphere(const CKivBlockCube& block, int colour);
    void DrawArea2D(const CKivAreaCoord2D& area, int colour);
    void DrawArea2D(const std::vector<CKivCoord2D>& points, int colour);
    void DrawHatch2D(const CKivAreaCoord2D& area, int colour);
    void DrawHatch2D(const std::vector<CKivCoord2D>& points, int colour);
    void DrawLine2D(const CKivCoord2D& from, const CKivCoord2D& to, int colour);
    void DrawArrow2D(const CKivCoord2D& from, const CKivCoord2D& to, int colour);
    void DrawAngleLine2D(const CKivCoord2D& from, double angle, double length, int colour);
    void UpdateWindowSphere();
    void MoveTo2D(const CKivCoord2D& p);
    void LineTo2D(const CKivCoord2D& p, int colour);
    void Circle2D(const CKivCoord2D& centre, double radius, int colour);
    void MoveToSphere(const CKivCoord2D& p);
    void LineToSphere(const CKivCoord2D& p, int colour);
    void MarkSphere(const CKivCoord2D& p, int colour);
    void CircleSphere(const CKivCoord2D& centre, double radius, int colour);
    void DebugAreaSphere(const std::vector<CKivCoord2D>& points, int colour);
    void DebugLineSphere(const CKivCoord2D& from, const CKivCoord2D& to, int colour);
    void DebugCircleSphere(const CKivCoord2D& centre, double radius, int colour);
    void DrawBlkSphere(const CKivBlockCube& block, const CKivCoord3D& eye);
    // The four overloads take one block or an array, each with or without an eye point.
    void DrawBlkRGBSphere(const CKivBlockCube& block, const CKivCoord3D& eye, int red, int green, int blue);
    void DrawBlkRGBSphere(const CKivBlockCubeArray& blocks, const CKivCoord3D& eye, int red, int green, int blue);
    void DrawBlkRGBSphere(const CKivBlockCube& block, int red, int green, int blue);
    void DrawBlkRGBSphere(const CKivBlockCubeArray& blocks, int red, int green, int blue);
};

// The one instance the computations draw through.
extern CKivDebugWindow KivDebugWindow;
