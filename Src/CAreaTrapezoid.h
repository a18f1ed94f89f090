#pragma once

#include "ACAPI.hpp"
#include "CArea1Object.h"
#include "CKivAreaCoord2D.h"

class CGSElementMemo;

// The trapezoid figure (kind 6), one object of "OrvekSoftwareAreaTrapezoid": a four-sided figure whose first and
// third sides (the bottom and the top) are parallel. The object's position is the first vertex, its rotation the
// bottom's direction, its x size A the bottom's length and its y size B the height; the parameters "dx" and "dx2"
// place the fourth and the third vertex along the bottom. In the object's frame the vertices are (0, 0), (A, 0),
// (dx2, B) and (dx, B). Area (A + top) × B ÷ 2 with the top dx2 - dx.
class CAreaTrapezoid : public CArea1Object {
public:
    CAreaTrapezoid(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                   int itemNo);

    // Re-reads "dx", "dx2" and the object and rewrites its parameters, the geometry kept; the read's error.
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout) override;
    [[nodiscard]] int CopyObject(CSumetraParam* param, short floor) override;
    using CArea1Object::CopyObject;
    // The common record; older records carry two doubles after it, which are dropped.
    void Serialize(CSumetraUserDataCore& ud) override;
    // Whether "t_S", "b_S" or "y_S" differs from the text of the rounded top, bottom or height.
    bool CheckStringParameter(CSumetraParam* param) override;
    // "(" L(top), "＋" L(bottom) ")", "×" L(height), "÷2".
    GS::UniString GetEquation(CSumetraParam* param, bool force, double limit) override;
    using CArea1Object::GetEquation;
    // (RL(A) + RL(dx2 - dx)) × RL(B) ÷ 2 (truncated) in 1e-8 m².
    long long GetOrgArea(CSumetraParam* param) override;
    using CArea1Object::GetOrgArea;

    // Places the object from four counter-clockwise vertices, the bottom first; the cancel code when the bottom
    // has no length (nothing is placed then).
    [[nodiscard]] int Create(CSumetraParam* param, CKivAreaCoord2D points, short floor);
    [[nodiscard]] int CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D origin, double a,
                                   double b, double dx, double dx2, double angle);
    // A, B, dx, dx2 and the bottom's direction; the top is taken through the third vertex. Always true.
    static bool GetTrapezoidParameter(const CKivAreaCoord2D& points, double* a, double* b, double* dx, double* dx2,
                                      double* angle);
    // "dx" and "dx2" of the placed object; a missing one leaves its value.
    [[nodiscard]] int GetParam(double* dx, double* dx2, const CGSElementMemo* memo = nullptr);
    // The four vertices in plan coordinates from the record and "dx", "dx2"; empty when those cannot be read.
    CKivAreaCoord2D GetCoord();
    // Turns the figure so that its top becomes its bottom; 0 when the vertices cannot be read.
    [[nodiscard]] int Rotation(CSumetraParam* param);
    long long GetLength(CSumetraParam* param);
    long long GetLength(const CCalcContext& context);
    long long GetLength2(CSumetraParam* param);
    long long GetLength2(const CCalcContext& context, const CGSElementMemo* memo = nullptr);
    long long GetHeight(CSumetraParam* param);
    long long GetHeight(const CCalcContext& context);
    [[nodiscard]] int SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                               bool keepLayout, double a, double b, double dx, double dx2);
    [[nodiscard]] int SetParam(CSumetraParam* param, bool keepLayout, double a, double b, double dx, double dx2);
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D origin, double a, double b,
                                  double dx, double dx2, double angle);

protected:
    long long ComputeOrgArea(const CCalcContext& context) override;
};
