#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivObject.h"
#include "CKivObjectArray.h"
#include "XY_FPAIR.h"

class CKivArchiveCore;

// An open polyline over a point type P (CKivCoord2D or CKivCoord3D) with the point-container interface. Index
// arguments that name no point read as the zero point and change nothing.
template <class P>
class CDivLineCore : public CKivObject {
public:
    std::vector<P> points;

    CDivLineCore() = default;
    CDivLineCore(const CDivLineCore&) = default;
    CDivLineCore& operator=(const CDivLineCore&) = default;
    CDivLineCore(CDivLineCore&&) = default;
    CDivLineCore& operator=(CDivLineCore&&) = default;
    ~CDivLineCore() override = default;

    void InsertPoint(int index, CKivCoord3D point) override; // after point i; i = -1 inserts first
    void MovePoint(int index, CKivCoord3D point) override;
    void SwapCoord(int i, int j) override;
    void Append(CKivCoord3D point) override;
    void DeletePoint(int index) override;
    CKivCoord3D GetCoord3D(int index) const override;
    CKivCoord3D GetFrontCoord3D() const override;
    CKivCoord3D GetBackCoord3D() const override;
    int GetSize() const override { return static_cast<int>(points.size()); }
    bool IsClosed() const override { return false; }
    void Clear() override { points.clear(); }
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override; // x and y only

    // Moves the segment from point i to point i + 1 parallel to itself: through p, or by d to its left. Heights
    // stay.
    void MoveLine(int index, CKivCoord3D point);
    void MoveLine(int index, double d);

    // Same number of points, each pair equal (nearly equal) by the point type's own test.
    bool operator==(const CDivLineCore& other) const { return points == other.points; }
    bool operator!=(const CDivLineCore& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CDivLineCore& other) const;

protected:
    bool IsIndex(int index) const { return index >= 0 && static_cast<std::size_t>(index) < points.size(); }
};

// A dividing line across a site: an open plan polyline.
class CDivLine : public CDivLineCore<CKivCoord2D> {
public:
    // "label, 辺数, own, other" when the point counts differ; otherwise each point's lines under "label, k".
    void CompareData(const char* label, const CDivLine& other, std::vector<std::string>& lines) const;
    // [from version 2: "CDivLine"] int32 count, each point's form. Reading changes the line only when the whole
    // record was read.
    bool Serialize(CKivArchiveCore& ar);
};

// A dividing line with heights.
class CDivLine3D : public CDivLineCore<CKivCoord3D> {};

// The dividing lines of a site.
class CDivLineArray : public CKivObjectVector<CDivLine> {
public:
    // Index of the first line equal to the given one; -1 when none.
    int Search(const CDivLine& line) const;
    // The first point at p (onSegment false) or the first segment through p (onSegment true), within 2.5e-5:
    // the line's index and the point's (the segment's first point's) index; false, nothing written, when none.
    bool Search(CKivCoord2D p, bool onSegment, int* line, int* point) const;
    // Appends a copy unless an equal line is in the list already (then false).
    bool AddDivLine(const CDivLine& line);
    // The number of points of all lines.
    int GetPntMax() const;

    bool operator==(const CDivLineArray& other) const;
    bool operator!=(const CDivLineArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CDivLineArray& other) const;
    void CompareData(const char* label, const CDivLineArray& other, std::vector<std::string>& lines) const;

    // [from version 2: "CDivLineArray"] int32 count, each line's form; the list changes only when read whole.
    bool Serialize(CKivArchiveCore& ar);

    // The old flat form: starts holds one more entry than there are lines (0, then the running point totals),
    // points all points line after line. FromOldParam rebuilds the list from n lines, checking the start
    // indices against the lengths of both arrays (false, and the list unchanged, when they do not fit; n below
    // 1 empties the list). GetOldParam allocates both arrays (null for an empty list; the caller releases them
    // with delete[]) and refuses, with both null, more points than the unsigned 16-bit start indices can count.
    bool FromOldParam(int n, const unsigned short* starts, int startCount, const XY_FPAIR* points, int pointCount);
    bool GetOldParam(unsigned short*& starts, XY_FPAIR*& points) const;

protected:
    // The form of a list of boundary lines of its own name: [from version 2: the name] the list's form.
    bool SerializeNamed(CKivArchiveCore& ar, const char* name);
};

// The dividing lines with heights.
class CDivLine3DArray : public CKivObjectVector<CDivLine3D> {
public:
    bool operator==(const CDivLine3DArray& other) const;
    bool operator!=(const CDivLine3DArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CDivLine3DArray& other) const;
};
