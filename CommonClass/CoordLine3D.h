#pragma once

#include "CKivCoord3D.h"
#include "CKivObject.h"
#include "CKivObjectArray.h"
#include "CoordLine2D.h"

// A segment with its plan part and 3-D ends, seen as a point container of two
// points. The owner sets both parts; nothing derives one from the other. The
// container's editing operations do nothing.
class CoordLine3D : public CoordLine2D, public CKivObject {
public:
    CoordLine3D() = default;
    CoordLine3D(const CoordLine3D&) = default;
    CoordLine3D& operator=(const CoordLine3D&) = default;
    ~CoordLine3D() override = default;

    virtual void InsertPoint(int index, CKivCoord2D point);
    virtual void MovePoint(int index, CKivCoord2D point);
    void SwapCoord(int i, int j) override;
    virtual void Append(CKivCoord2D point);
    void DeletePoint(int index) override;
    // begin3D for 0, end3D for 1, (0, 0, 0) otherwise.
    CKivCoord3D GetCoord3D(int index) const override;
    int GetSize() const override;
    bool IsClosed() const override;
    void Clear() override;
    void InsertPoint(int index, CKivCoord3D point) override;
    void MovePoint(int index, CKivCoord3D point) override;
    void Append(CKivCoord3D point) override;
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override;

    bool operator==(const CoordLine3D& other) const;
    bool operator!=(const CoordLine3D& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CoordLine3D& other) const;

    // From version 9: "CoordLine3D", the plan form, begin3D, end3D; nothing below.
    bool Serialize(CKivArchiveCore& ar);
    // File record: begin, end, begin3D, end3D (80 bytes).
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    CKivCoord3D begin3D;
    CKivCoord3D end3D;

private:
    bool Transfer(CKivArchiveCore& ar);
};

// A list of segments.
class CoordLine3DArray : public CKivObjectVector<CoordLine3D> {
public:
    using CKivObjectVector<CoordLine3D>::CKivObjectVector;

    bool operator==(const CoordLine3DArray& other) const;
    bool operator!=(const CoordLine3DArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CoordLine3DArray& other) const;

    // [from version 2: "CoordLine3DArray"] int count, each element's form. Below version 9 a segment has no
    // form, so no segment is kept: the list is written as the count 0 and any count reads as an empty list.
    bool Serialize(CKivArchiveCore& ar);
    // File record: int32 count, each element's record.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};
