#pragma once

#include "ACAPI.hpp"
#include "CArea1Object.h"
#include "CKivAreaCoord2D.h"

// The triangle figure (kind 1), one object of "OrvekSoftwareAreaTriangle". One side is its base: the object's
// position is the base's first vertex, its rotation the base's direction, its x size A the base length, its y size
// B the height of the apex over the base (positive to the left) and the parameter "dx" the apex's foot along the
// base. In the object's frame the vertices are (0, 0), (A, 0) and (dx, B). Area A × B ÷ 2.
class CAreaTriangle : public CArea1Object {
public:
    CAreaTriangle(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                  int itemNo);

    // Re-reads the vertices and rewrites the object with the same base; 0 and nothing changed when the vertices
    // cannot be read or give no base.
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout) override;
    [[nodiscard]] int CopyObject(CSumetraParam* param, short floor) override;
    using CArea1Object::CopyObject;
    // The common record; older records carry one double after it, which is dropped.
    void Serialize(CSumetraUserDataCore& ud) override;
    // Whether "Base_S" or "Height_S" on the object differs from the text of the rounded A or B of the record.
    bool CheckStringParameter(CSumetraParam* param) override;
    // L(A), "×" L(B), "÷2".
    GS::UniString GetEquation(CSumetraParam* param, bool force, double limit) override;
    using CArea1Object::GetEquation;
    // RL(A) × RL(B) ÷ 2 (truncated) in 1e-8 m², of the record's sizes.
    long long GetOrgArea(CSumetraParam* param) override;
    using CArea1Object::GetOrgArea;

    // Places the object from three counter-clockwise vertices on the floor. With the settings' apex-over-base
    // switch the sides are tried in turn until the apex's foot lies inside one; the cancel code when none does
    // (the vertices lie on one line) or when the base has no length. Nothing is placed then.
    [[nodiscard]] int Create(CSumetraParam* param, CKivAreaCoord2D points, short floor);
    [[nodiscard]] int CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D origin, double a,
                                   double b, double dx, double angle);
    // The base values of the side from the first to the second vertex; true when the apex's foot lies strictly
    // inside the base.
    static bool GetTriangleParameter(const CKivAreaCoord2D& points, double* a, double* b, double* dx, double* angle);
    // The vertices 1, 2, 0: the next side as the base.
    static CKivAreaCoord2D Rotation(const CKivAreaCoord2D& points);
    // Turns the base to the next side; the object keeps its vertices. 0 when the vertices cannot be read.
    [[nodiscard]] int Rotation(CSumetraParam* param);
    // "dx" of the placed object; a missing one leaves the value.
    [[nodiscard]] int GetParam(double* dx);
    // The vertices in plan coordinates, read anew from the object; empty when it cannot be read.
    CKivAreaCoord2D GetCoord();
    long long GetLength(CSumetraParam* param);
    long long GetLength(const CCalcContext& context);
    long long GetHeight(CSumetraParam* param);
    long long GetHeight(const CCalcContext& context);
    [[nodiscard]] int SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                               bool keepLayout, double a, double b, double dx);
    [[nodiscard]] int SetParam(CSumetraParam* param, bool keepLayout, double a, double b, double dx);
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D origin, double a, double b,
                                  double dx, double angle);

protected:
    long long ComputeOrgArea(const CCalcContext& context) override;

private:
    // The full change with the side from the first to the second vertex as the base; 0 and nothing changed when
    // that side has no length.
    [[nodiscard]] int ChangeToBase(CSumetraParam* param, bool keepLayout, const CKivAreaCoord2D& vertices);
};
