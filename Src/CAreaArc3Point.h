#pragma once

#include "ACAPI.hpp"
#include "AreaArcFigure.h"
#include "CArea1Object.h"
#include "CKivAreaCoord2D.h"

class CGSElementMemo;

// The arc by three points (kind 4), one object of "OrvekSoftwareAreaArc3Point": the circular segment between an
// arc and its chord. The user gives the chord's two ends and a point on the arc. The object's position is the
// first end, its rotation the chord's direction; in its frame (origin at the first end, x along the chord) the
// parameters "x3", "y3" hold point 0 (the first end), "x1", "y1" point 1 (the other end) and "x2", "y2" point 2
// (on the arc). Area: the sector of the central angle less the triangle between centre and chord, or plus it
// beyond 180°.
class CAreaArc3Point : public CArea1Object {
public:
    CAreaArc3Point(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                   int itemNo);

    // Re-reads the object and its points and rewrites its parameters; the read's error.
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout) override;
    [[nodiscard]] int CopyObject(CSumetraParam* param, short floor) override;
    using CArea1Object::CopyObject;
    // The common record; older records carry a point list and four doubles after it, which are dropped.
    void Serialize(CSumetraUserDataCore& ud) override;
    // Whether "base_S", "radius_S", "arcAngle_S" or "height_S" differs from the text computed from the object.
    bool CheckStringParameter(CSumetraParam* param) override;
    // L(r), "×" L(r), "×" π, "×" the angle, "÷360", "＋" or "－" L(b), "×" L(h), "÷2"; empty without a pi row or an
    // angle rule.
    GS::UniString GetEquation(CSumetraParam* param, bool force, double limit) override;
    using CArea1Object::GetEquation;
    // In 1e-8 m²; 0 without a pi row or an angle rule.
    long long GetOrgArea(CSumetraParam* param) override;
    using CArea1Object::GetOrgArea;

    // Places the object from the three plan points (the caller's list is not changed); the cancel code when they
    // lie on one line or two of them coincide, so that no circle passes through them (nothing is placed then).
    [[nodiscard]] int Create(CSumetraParam* param, CKivAreaCoord2D points, short floor);
    [[nodiscard]] int CreateObject(CSumetraParam* param, short floor, short layer, const CKivAreaCoord2D& local,
                                   CKivCoord2D origin, double angle);
    // Turns the points into the frame of the chord from the first to the second point; the origin and the chord's
    // direction. Always true.
    static bool GetArc3PointParameter(CKivAreaCoord2D& points, CKivCoord2D* origin, double* angle);
    // Radius, central angle (degrees) of the arc that holds point 2, chord length and the centre's distance from
    // the chord, of three points in the chord's frame.
    static void GetArcParameter(const CKivAreaCoord2D& local, double* radius, double* angle, double* base,
                                double* height);
    // The centre of the circle through the three points.
    static CKivCoord2D GetCenterPoint(const CKivAreaCoord2D& points);
    // The three points in the object's frame; a missing parameter leaves its coordinate.
    [[nodiscard]] int GetParam(CKivAreaCoord2D& points, const CGSElementMemo* memo = nullptr);
    CAngleValue GetAngle(CSumetraParam* param);
    long long GetRadius(CSumetraParam* param);
    long long GetBaseLength(CSumetraParam* param);
    long long GetHeight(CSumetraParam* param);
    [[nodiscard]] int SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                               bool keepLayout, const CKivAreaCoord2D& local);
    [[nodiscard]] int SetParam(CSumetraParam* param, bool keepLayout, const CKivAreaCoord2D& local);
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout, const CKivAreaCoord2D& local,
                                  CKivCoord2D position, double angle);

protected:
    long long ComputeOrgArea(const CCalcContext& context) override;

private:
    // The rounded values of the object as it stands.
    ArcMeasures Measure(const CCalcContext& context, const CGSElementMemo* memo = nullptr);
};
