#pragma once

#include "CKivCoord3D.h"

// The point-container interface through which polygons, arcs, segments, blocks, wall faces, measurement points
// and sites are handled alike. No data. The order of the virtual operations is fixed; an implementer may add
// operations of its own after MoveBlock.
class CKivObject {
public:
    virtual ~CKivObject() = default;
    virtual void InsertPoint(int index, CKivCoord3D point) = 0;
    virtual void MovePoint(int index, CKivCoord3D point) = 0;
    virtual void MoveZ(int index, double z);
    virtual void SwapCoord(int i, int j) = 0;
    virtual void Append(CKivCoord3D point) = 0;
    virtual void DeletePoint(int index) = 0;
    virtual CKivCoord3D GetCoord3D(int index) const = 0;
    // The first and the last point; (0, 0, 0) unless the implementer says otherwise.
    virtual CKivCoord3D GetFrontCoord3D() const;
    virtual CKivCoord3D GetBackCoord3D() const;
    virtual int GetSize() const = 0;
    // Whether the last point joins the first.
    virtual bool IsClosed() const = 0;
    virtual void Clear() = 0;
    // Whether point i is an arc centre rather than a point on the outline; false unless overridden.
    virtual bool IsCenter(int index) const;
    // The turning sense of an arc; true unless overridden.
    virtual bool IsCCW() const;
    // Translates every point in plan by target - base (x and y of base); heights stay.
    virtual void MoveBlock(CKivCoord2D target, CKivCoord3D base) = 0;

protected:
    CKivObject() = default;
    CKivObject(const CKivObject&) = default;
    CKivObject& operator=(const CKivObject&) = default;
};
