#pragma once

#include "ACAPI.hpp"
#include "CArea1Object.h"
#include "CKivAreaCoord2D.h"

class CGSElementMemo;

// The ellipse figure (kind 9), one object of "OrvekSoftwareAreaEllipse": the object's position is the centre, its
// rotation the direction of the X axis, "ArcRadiusX" and "ArcRadiusY" the two semi-axes; its x and y sizes are 1.
// Area rx × ry × π.
class CAreaEllipse : public CArea1Object {
public:
    CAreaEllipse(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                 int itemNo);

    // Re-reads the object and its radii and rewrites its parameters; the read's error.
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout) override;
    [[nodiscard]] int CopyObject(CSumetraParam* param, short floor) override;
    using CArea1Object::CopyObject;
    // The common record; older records carry two doubles after it, which are dropped.
    void Serialize(CSumetraUserDataCore& ud) override;
    // Whether "radiusX_S" or "radiusY_S" differs from the text of the rounded radius read back.
    bool CheckStringParameter(CSumetraParam* param) override;
    // L(rx), "×" L(ry), "×" π; empty without a pi row.
    GS::UniString GetEquation(CSumetraParam* param, bool force, double limit) override;
    using CArea1Object::GetEquation;
    // RL(ry) × RL(rx) × numerator ÷ denominator in doubles, truncated, in 1e-8 m²; 0 without a pi row.
    long long GetOrgArea(CSumetraParam* param) override;
    using CArea1Object::GetOrgArea;

    // Places the object from the centre, the vertex on the X axis and a point at the Y semi-axis's distance from
    // that axis; the cancel code when the X vertex lies on the centre, which gives the axis no direction (nothing
    // is placed then).
    [[nodiscard]] int Create(CSumetraParam* param, CKivAreaCoord2D points, short floor);
    [[nodiscard]] int CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D centre, double radiusX,
                                   double radiusY, double angle);
    // X radius, Y radius (the distance of point 2 from the X axis) and the X axis's direction. Always true.
    static bool GetEllipseParameter(const CKivAreaCoord2D& points, double* radiusX, double* radiusY, double* angle);
    // "ArcRadiusX" and "ArcRadiusY"; a missing one leaves its value.
    [[nodiscard]] int GetParam(double* radiusX, double* radiusY, const CGSElementMemo* memo = nullptr);
    long long GetRadiusX(CSumetraParam* param);
    long long GetRadiusY(CSumetraParam* param);
    [[nodiscard]] int SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                               bool keepLayout, double radiusX, double radiusY);
    [[nodiscard]] int SetParam(CSumetraParam* param, bool keepLayout, double radiusX, double radiusY);
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D centre, double radiusX,
                                  double radiusY, double angle);

protected:
    long long ComputeOrgArea(const CCalcContext& context) override;

private:
    // Both radii read back and rounded (0 for one that cannot be read).
    std::pair<long long, long long> Radii(const CCalcContext& context, const CGSElementMemo* memo = nullptr);
};
