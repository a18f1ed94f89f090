#pragma once

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivObject.h"

class CDrawCore;
class CWindowPort;

// An arc by begin, end and centre with its turning sense (ccw: counter-
// clockwise from begin to end). The radius is the plan distance from begin
// to the centre. As a point container it holds begin (0), centre (1) and
// end (2); its editing operations other than MovePoint do nothing.
class CKivArc : public CKivObject {
public:
    CKivArc() = default;
    CKivArc(const CKivArc&) = default;
    CKivArc& operator=(const CKivArc&) = default;
    ~CKivArc() override = default;

    double GetRadius() const;
    // Plan angles of begin and end about the centre, in (-pi, pi].
    double GetBegAng() const;
    double GetEndAng() const;
    // Brings end past beg in the arc's turning sense (one turn at most).
    void AngleNormalize(double& beg, double& end) const;
    // The sweep in [0, 2pi).
    double GetAngleEx() const;
    double GetArcLength() const;
    // Moves begin and end along their rays to plan distance r; heights stay.
    void SetRadius(double r);
    // Distance from p to the arc; nearest receives the nearest point with the centre's height.
    double GetDistance(const CKivCoord2D& p, CKivCoord3D* nearest) const;

    bool operator==(const CKivArc& other) const;
    bool operator!=(const CKivArc& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivArc& other) const;

    void InsertPoint(int index, CKivCoord3D point) override;
    void MovePoint(int index, CKivCoord3D point) override;
    void SwapCoord(int i, int j) override;
    void Append(CKivCoord3D point) override;
    void DeletePoint(int index) override;
    CKivCoord3D GetCoord3D(int index) const override;
    int GetSize() const override;
    bool IsClosed() const override;
    void Clear() override;
    bool IsCenter(int index) const override;
    bool IsCCW() const override;
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override;
    virtual void AddCenter(CKivCoord3D centre);
    virtual void InsertCenter(int index, CKivCoord3D centre);

    // Hands the arc to the drawing interface, start to stop counter-clockwise.
    void Draw(CDrawCore* draw, CWindowPort* port) const;

    CKivCoord3D begin;
    CKivCoord3D end;
    CKivCoord3D centre;
    bool ccw = true;
};
