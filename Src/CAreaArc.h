#pragma once

#include "ACAPI.hpp"
#include "AreaArcFigure.h"
#include "CArea1Object.h"
#include "CKivAreaCoord2D.h"

class CGSElementMemo;

// The arc figure (kind 7), a circular sector, one object of "OrvekSoftwareAreaArc": the object's position is the
// centre, its rotation the direction of the start radius, "ArcRadius" the radius and "ArcAngle" the sweep,
// counter-clockwise from the start radius (written in degrees, kept by the host in radians). Area r × r × π ×
// the sweep ÷ 360.
class CAreaArc : public CArea1Object {
public:
    CAreaArc(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
             int itemNo);

    // Re-reads the object, its radius and sweep and rewrites its parameters; the read's error.
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout) override;
    [[nodiscard]] int CopyObject(CSumetraParam* param, short floor) override;
    using CArea1Object::CopyObject;
    // The common record; older records carry two doubles after it, which are dropped.
    void Serialize(CSumetraUserDataCore& ud) override;
    // Whether "radius_S" or "arcAngle_S" differs from the text computed from the object.
    bool CheckStringParameter(CSumetraParam* param) override;
    // L(r), "×" L(r), "×" π, "×" the sweep, "÷360"; empty without a pi row or an angle rule.
    GS::UniString GetEquation(CSumetraParam* param, bool force, double limit) override;
    using CArea1Object::GetEquation;
    // In 1e-8 m²; 0 without a pi row or an angle rule.
    long long GetOrgArea(CSumetraParam* param) override;
    using CArea1Object::GetOrgArea;

    // Places the object from centre, start and end; the cancel code for a start or an end at the centre, which
    // gives no radius or no direction (nothing is placed then).
    [[nodiscard]] int Create(CSumetraParam* param, CKivAreaCoord2D points, short floor);
    [[nodiscard]] int CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D centre, double angle,
                                   double radius, double sweep);
    // The start direction (radians), the radius and the counter-clockwise sweep (degrees, 0 to below 360) of
    // centre, start and end. Always true.
    static bool GetArcCenterParameter(const CKivAreaCoord2D& points, double* angle, double* radius, double* sweep);
    // "ArcRadius" and "ArcAngle" (in degrees); a missing one leaves its value.
    [[nodiscard]] int GetParam(double* radius, double* sweep, const CGSElementMemo* memo = nullptr);
    long long GetRadius(CSumetraParam* param);
    CAngleValue GetAngle(CSumetraParam* param);
    // Centre, start and end of the placed object; empty when its parameters cannot be read.
    CKivAreaCoord2D GetCoord();
    [[nodiscard]] int SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                               bool keepLayout, double radius, double sweep);
    [[nodiscard]] int SetParam(CSumetraParam* param, bool keepLayout, double radius, double sweep);
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D centre, double angle,
                                  double radius, double sweep);

protected:
    long long ComputeOrgArea(const CCalcContext& context) override;

private:
    // Radius and sweep of the object as it stands, rounded; no angle rule when the rounding set has none.
    ArcMeasures Measure(const CCalcContext& context, const CGSElementMemo* memo = nullptr);
};
