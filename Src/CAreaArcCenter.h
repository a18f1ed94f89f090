#pragma once

#include "ACAPI.hpp"
#include "AreaArcFigure.h"
#include "CArea1Object.h"
#include "CKivAreaCoord2D.h"

class CGSElementMemo;

// The arc by centre (kind 5), one object of "OrvekSoftwareAreaArcOrigo": the circular segment between an arc and
// its chord, given by the centre, the start point and a point in the direction of the end. The object's position
// is the centre, its rotation the start direction, "ArcRadius" the radius and "ArcAngle" the central angle
// (written in degrees, kept by the host in radians). Area: the sector less the triangle between centre and chord.
class CAreaArcCenter : public CArea1Object {
public:
    CAreaArcCenter(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                   int itemNo);

    // Re-reads the object, its radius and angle and rewrites its parameters; the read's error.
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout) override;
    [[nodiscard]] int CopyObject(CSumetraParam* param, short floor) override;
    using CArea1Object::CopyObject;
    // The common record; older records carry two doubles after it, which are dropped.
    void Serialize(CSumetraUserDataCore& ud) override;
    // Whether "base_S", "radius_S", "arcAngle_S" or "height_S" differs from the text computed from the object.
    bool CheckStringParameter(CSumetraParam* param) override;
    // As the arc by three points, the base always subtracted; empty without a pi row or an angle rule.
    GS::UniString GetEquation(CSumetraParam* param, bool force, double limit) override;
    using CArea1Object::GetEquation;
    // In 1e-8 m²; 0 without a pi row or an angle rule.
    long long GetOrgArea(CSumetraParam* param) override;
    using CArea1Object::GetOrgArea;

    // Places the object from centre, start and end; the cancel code for an arc of more than 180°, and for a start
    // or an end at the centre, which gives no radius or no direction (nothing is placed then).
    [[nodiscard]] int Create(CSumetraParam* param, CKivAreaCoord2D points, short floor);
    [[nodiscard]] int CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D centre,
                                   double startAngle, double radius, double angle);
    // Start angle (radians), radius and the counter-clockwise angle (degrees, 0 to below 360) from the start to
    // the end direction; true unless the angle exceeds 180°.
    static bool GetArcCenterParameter(const CKivAreaCoord2D& points, double* startAngle, double* radius,
                                      double* angle);
    // "ArcRadius" and "ArcAngle" (in degrees); a missing one leaves its value.
    [[nodiscard]] int GetParam(double* radius, double* angle, const CGSElementMemo* memo = nullptr);
    CAngleValue GetAngle(CSumetraParam* param);
    long long GetRadius(CSumetraParam* param);
    long long GetBaseLength(CSumetraParam* param);
    long long GetHeight(CSumetraParam* param);
    // Centre, start and end of the placed object; empty when it cannot be read.
    CKivAreaCoord2D GetCoord();
    [[nodiscard]] int SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                               bool keepLayout, double radius, double angle);
    [[nodiscard]] int SetParam(CSumetraParam* param, bool keepLayout, double radius, double angle);
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D position, double startAngle,
                                  double radius, double angle);

protected:
    long long ComputeOrgArea(const CCalcContext& context) override;

private:
    ArcMeasures Measure(const CCalcContext& context, const CGSElementMemo* memo = nullptr);
};
