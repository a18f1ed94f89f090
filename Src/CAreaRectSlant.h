#pragma once

#include "ACAPI.hpp"
#include "CArea1Object.h"
#include "CKivAreaCoord2D.h"

// The rectangle figure (kind 3; records of the older kind 2 are read as this class too), one object of
// "OrvekSoftwareAreaRect", for rectangles along the axes and rotated ones alike. The object's position is the first
// corner, its rotation the direction of the first side, its x size A and y size B the two side lengths; in its
// frame the corners are (0, 0), (A, 0), (A, B), (0, B). Area A × B.
class CAreaRectSlant : public CArea1Object {
public:
    CAreaRectSlant(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                   int itemNo);

    // Re-reads the object record and rewrites its parameters, the geometry kept.
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout) override;
    [[nodiscard]] int CopyObject(CSumetraParam* param, short floor) override;
    using CArea1Object::CopyObject;
    // Whether "x_S" or "y_S" differs from the text of the rounded A or B of the record; when the object's
    // parameters cannot be read, the host's error is shown and the answer is false.
    bool CheckStringParameter(CSumetraParam* param) override;
    // L(A), "×" L(B).
    GS::UniString GetEquation(CSumetraParam* param, bool force, double limit) override;
    using CArea1Object::GetEquation;
    // RL(A) × RL(B) in 1e-8 m², of the record's sizes.
    long long GetOrgArea(CSumetraParam* param) override;
    using CArea1Object::GetOrgArea;

    // Places the object from four corners (counter-clockwise) on the floor; the cancel code when the first side
    // has no length (nothing is placed then).
    [[nodiscard]] int Create(CSumetraParam* param, CKivAreaCoord2D points, short floor);
    [[nodiscard]] int CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D origin, double a,
                                   double b, double angle);
    // A from the side 0-1, B from the side 0-3, the angle of the side 0-1; corner 2 is not looked at. Always true.
    static bool GetRectSlantParameter(const CKivAreaCoord2D& points, double* a, double* b, double* angle);
    // The corners in plan coordinates from the object record as it stands.
    CKivAreaCoord2D GetCoord() const;
    long long GetLength(CSumetraParam* param);
    long long GetLength(const CCalcContext& context);
    long long GetHeight(CSumetraParam* param);
    long long GetHeight(const CCalcContext& context);
    [[nodiscard]] int SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                               bool keepLayout, double a, double b);
    [[nodiscard]] int SetParam(CSumetraParam* param, bool keepLayout, double a, double b);
    [[nodiscard]] int ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D origin, double a, double b,
                                  double angle);

protected:
    long long ComputeOrgArea(const CCalcContext& context) override;
};
