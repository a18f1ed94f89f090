#pragma once

#include <string>
#include <vector>

#include "CKivArea.h"
#include "CKivCoord2D.h"
#include "CKivObject.h"
#include "CKivObjectArray.h"

class CKivFileIO;
class CKivAreaCoord2DArray;

// The closed plan polygon with the point-container interface.
//
// An arc piece is a polygon of exactly three vertices (centre, first end,
// second end) that stands for the arc running counter-clockwise about the
// centre from the first end to the second.
class CKivAreaCoord2D : public CKivArea<CKivCoord2D>, public CKivObject {
public:
    CKivAreaCoord2D() = default;
    CKivAreaCoord2D(const CKivAreaCoord2D&) = default;
    CKivAreaCoord2D& operator=(const CKivAreaCoord2D&) = default;
    CKivAreaCoord2D(CKivAreaCoord2D&&) noexcept = default;
    CKivAreaCoord2D& operator=(CKivAreaCoord2D&&) noexcept = default;
    ~CKivAreaCoord2D() override = default;

    int GetSize() const override;
    bool IsClosed() const override;
    // Vertex i with z = 0; i may lie one period out of range either way.
    CKivCoord3D GetCoord3D(int index) const override;
    CKivCoord3D GetFrontCoord3D() const override;
    CKivCoord3D GetBackCoord3D() const override;
    void Append(CKivCoord3D point) override;
    // Removes the vertices; area and extents stay.
    void Clear() override;
    // Inserts after vertex i (i = -1 inserts at the front).
    void InsertPoint(int index, CKivCoord3D point) override;
    void MovePoint(int index, CKivCoord3D point) override;
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override;
    void DeletePoint(int index) override;
    void SwapCoord(int i, int j) override;

    // Moves edge i (vertex i to i + 1, wrapping) parallel to itself: through
    // p, or by d along its left normal.
    void MoveLine(int index, CKivCoord3D point);
    void MoveLine(int index, double d);

    // Indices of the reflex vertices, ascending (exact test, no tolerance).
    std::vector<int> IsOukata() const;
    // p lies on some edge within 1e-5.
    bool IsOnline(const CKivCoord2D& p) const;
    // Removes vertices within 2.5e-5 of the line through their neighbours;
    // true when one was removed.
    bool DeleteOnLine();
    // Sector and circular-segment areas of an arc piece.
    double GetArcArea() const;
    double GetArcCenterArea() const;

    // Triangulation (CKivAreaCoord2DTriangulate.cpp).
    bool Triangulate(CKivAreaCoord2DArray& out) const;
    bool TriangulateOld(CKivAreaCoord2DArray& out) const;
    std::vector<int> CutBlockSearchNearistPoint(int reflex) const;
    bool CheckCross2() const;
    bool CheckCross2(const CKivCoord2D& a, const CKivCoord2D& b, int skip) const;
    bool IsLineCrossed2(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, const CKivCoord2D& d,
                        CKivCoord2D* out = nullptr) const;

    // File record: int32 tag 1000, int32 vertex count, the vertices (x, y).
    bool LoadData(CKivFileIO& file);
    bool SaveData(CKivFileIO& file) const;

    // Diagnostic comparison lines.
    void CompareData(const char* label, const CKivAreaCoord2D& other, std::vector<std::string>& lines) const;
};

// A list of plan polygons.
class CKivAreaCoord2DArray : public CKivObjectVector<CKivAreaCoord2D> {
public:
    using CKivObjectVector<CKivAreaCoord2D>::CKivObjectVector;

    // Sum of the elements' stored areas.
    double GetArea() const;
    bool IsOnline(const CKivCoord2D& p) const;

    bool operator==(const CKivAreaCoord2DArray& other) const;
    bool operator!=(const CKivAreaCoord2DArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivAreaCoord2DArray& other) const;

    // [from version 2: "CKivAreaCoord2DArray" twice] int count, each polygon's form.
    bool Serialize(CKivArchiveCore& ar);
    // File record: int32 tag 1000, int32 count, each polygon's record.
    bool LoadData(CKivFileIO& file);
    bool SaveData(CKivFileIO& file) const;
};
