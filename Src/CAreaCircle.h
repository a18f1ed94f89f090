#pragma once

#include "ACAPI.hpp"
#include "CArea1Object.h"
#include "CKivAreaCoord2D.h"

class CGSElementMemo;

// The circle figure (kind 8), one object of "OrvekSoftwareAreaCircle" at the centre, not rotated; its radius is
// the parameter "ArcRadius". Area r × r × π with π the fraction of the current rounding set's pi row.
class CAreaCircle : public CArea1Object {
public:
    CAreaCircle(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                int itemNo);

    // Re-reads the object and its radius and rewrites its parameters; the read's error.
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout) override;
    [[nodiscard]] int CopyObject(CSumetraParam* param, short floor) override;
    using CArea1Object::CopyObject;
    // The common record; older records carry one double after it, which is dropped.
    void Serialize(CSumetraUserDataCore& ud) override;
    // Whether "radius_S" differs from the text of the rounded radius read back.
    bool CheckStringParameter(CSumetraParam* param) override;
    // L(r), "×" L(r), "×" the pi text; empty without a pi row.
    GS::UniString GetEquation(CSumetraParam* param, bool force, double limit) override;
    using CArea1Object::GetEquation;
    // numerator × (RL(r) × RL(r)) ÷ denominator in doubles, truncated, in 1e-8 m²; 0 without a pi row.
    long long GetOrgArea(CSumetraParam* param) override;
    using CArea1Object::GetOrgArea;

    // Places the object from the centre and a point on the circle; the cancel code for a radius that is 0 or no
    // number (nothing is placed then).
    [[nodiscard]] int Create(CSumetraParam* param, CKivAreaCoord2D points, short floor);
    [[nodiscard]] int CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D centre, double radius);
    // The distance of point 1 from point 0. Always true.
    static bool GetCircleParameter(const CKivAreaCoord2D& points, double* radius);
    // "ArcRadius" of the placed object; a missing one leaves the value.
    [[nodiscard]] int GetParam(double* radius, const CGSElementMemo* memo = nullptr);
    // The radius read back and rounded (0 when it cannot be read).
    long long GetRadius(CSumetraParam* param);
    long long GetRadius(const CCalcContext& context, const CGSElementMemo* memo = nullptr);
    [[nodiscard]] int SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                               bool keepLayout, double radius);
    [[nodiscard]] int SetParam(CSumetraParam* param, bool keepLayout, double radius);
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D centre, double radius);

protected:
    long long ComputeOrgArea(const CCalcContext& context) override;
};
