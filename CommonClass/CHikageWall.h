#pragma once

#include <cstdint>
#include <vector>

#include "CKivCoord3D.h"
#include "CKivCpntParam.h"
#include "CKivObject.h"
#include "CKivObjectArray.h"
#include "GFCMD.h"

class CKivArchiveCore;
class CKivFileIO;
class CKivBlockCubeArray;

// The old vertex record (little-endian, no padding).
#pragma pack(push, 2)
struct BldPntTag {
    float x = 0.0f;
    float y = 0.0f;
    float bottom = 0.0f;       // bottom height
    float top = 0.0f;          // top height
    float bottomOffset = 0.0f;
    float topOffset = 0.0f;
    std::int16_t bottomFloor = 0;
    std::int16_t topFloor = 0;
    std::int16_t reserved = 0;
};
#pragma pack(pop)
static_assert(sizeof(BldPntTag) == 30);

// Where a wall face sits (block and start vertex), its two ends as old vertex records, its frame and its
// drawing commands.
class CHikageWallTable {
public:
    static constexpr int RECORD_SIZE = 156;

    std::int32_t blockNo = 0;
    std::int32_t vertexNo = 0;
    std::int32_t sortNo = -1;
    BldPntTag start;
    BldPntTag end;
    float cos = 0.0f;
    float sin = 0.0f;
    float length = 0.0f;
    float lowestBottom = 0.0f;
    float highestTop = 0.0f;
    std::int32_t intValues[2] = {0, 0};
    float floatValues[2] = {0.0f, 0.0f};
    std::uint32_t rawValues[4] = {0, 0, 0, 0}; // kept in the file record only
    std::vector<GFCMD> commands1;
    std::vector<GFCMD> commands2;
    std::int32_t lastValue = 0;

    // Equal block and vertex numbers, last values and command lists.
    bool operator==(const CHikageWallTable& other) const;
    bool operator!=(const CHikageWallTable& other) const { return !(*this == other); }

    // The 156-byte record (no sort number, no commands). A failed load changes nothing.
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int& remaining);
    // [from version 2: "CHikageWallTable"] block and vertex numbers, [from version 15: sort number], frame,
    // the values, both ends, both command lists. A table that cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);
};

// The wall face of a block side, from its vertex to the next, with the measurement points placed on it.
// Wall frame of a plan point P with height h: u along the side from its start, h, and n to the left of the
// side; held in a CKivCoord3D as (u, h, n).
class CHikageWall : public CKivObject {
public:
    CHikageWallTable table;
    std::vector<GFCMD> commands;
    std::vector<std::vector<GFCMD>> commandLists;
    std::int64_t value = 0;
    CKivCpntParam points;

    CHikageWall() = default;
    CHikageWall(const CHikageWall&) = default;
    CHikageWall& operator=(const CHikageWall&) = default;
    CHikageWall(CHikageWall&&) noexcept = default;
    CHikageWall& operator=(CHikageWall&&) noexcept = default;
    ~CHikageWall() override = default;

    // The tables and the measurement points equal.
    bool operator==(const CHikageWall& other) const;
    bool operator!=(const CHikageWall& other) const { return !(*this == other); }

    // [from version 2: "CHikageWall"] the table's form, the measurement points' form (with their class name).
    // A face that cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);

    CKivCoord3D ChangeABStoWall(const CKivCoord3D& point) const;
    CKivCoord3D ChangeWallToABS(const CKivCoord3D& wallPoint) const;
    // The point's x taken as u and y as the height: inside the face, its outline included.
    bool IsInWall(const CKivCoord2D& point) const;

    double XMin() const { return 0.0; }
    double XMax() const { return table.length; }
    double YMin() const { return table.lowestBottom; }
    double YMax() const { return table.highestTop; }
    double YMin1() const { return table.start.bottom; }
    double YMax1() const { return table.start.top; }
    double YMin2() const { return table.end.bottom; }
    double YMax2() const { return table.end.top; }

    // The point-container interface: only GetCoord3D (0 the start, 1 the end) and GetSize (2) answer.
    void InsertPoint(int index, CKivCoord3D point) override;
    void MovePoint(int index, CKivCoord3D point) override;
    void SwapCoord(int i, int j) override;
    void Append(CKivCoord3D point) override;
    void DeletePoint(int index) override;
    CKivCoord3D GetCoord3D(int index) const override;
    int GetSize() const override;
    bool IsClosed() const override;
    void Clear() override;
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override;

    // Fills the face from the side of block `block` starting at vertex `vertex`; false, and nothing changed,
    // for a block with the shadow flag or numbers outside the list.
    bool SetWallDatParam(CKivBlockCubeArray* blocks, int block, int vertex);
    // The stored block and vertex still name a side with exactly the stored ends.
    bool CompareWallParam(const CKivBlockCubeArray& blocks) const;
    // Finds the side again among the blocks without the shadow flag; takes its numbers and refreshes both ends.
    bool SearchSameParam(const CKivBlockCubeArray& blocks);
};

class CHikageWallArray : public CKivObjectVector<CHikageWall> {
public:
    using CKivObjectVector<CHikageWall>::CKivObjectVector;

    // Keeps the faces whose side is still there or can be found again; removes the others.
    void CheckWallCoord(const CKivBlockCubeArray& blocks);
};

class CSSHekimenParamOld : public CKivObjectVector<CHikageWall> {
public:
    using CKivObjectVector<CHikageWall>::CKivObjectVector;

    void InitSSHekimenParam() { clear(); }
    void FreeSSHekimenParam() { clear(); }
    // The index of the first face with both numbers; -1 when none.
    int Search(int block, int vertex) const;
    bool IsAlreadyRegisted(int block, int vertex) const { return Search(block, vertex) >= 0; }

    bool operator==(const CSSHekimenParamOld& other) const;
    bool operator!=(const CSSHekimenParamOld& other) const { return !(*this == other); }
};

// An entry of the sorted index of the wall faces of a block list. It points into the faces of the list and is
// valid only while that list is unchanged.
class CHekimenIndex : public CKivObject {
public:
    CHikageWall* wall = nullptr;

    CHekimenIndex() = default;
    explicit CHekimenIndex(CHikageWall* face) : wall(face) {}

    // The faces have equal block and vertex numbers.
    bool operator==(const CHekimenIndex& other) const;
    bool operator!=(const CHekimenIndex& other) const { return !(*this == other); }

    void InsertPoint(int index, CKivCoord3D point) override;
    void MovePoint(int index, CKivCoord3D point) override;
    void SwapCoord(int i, int j) override;
    void Append(CKivCoord3D point) override;
    void DeletePoint(int index) override;
    CKivCoord3D GetCoord3D(int index) const override;
    int GetSize() const override;
    bool IsClosed() const override;
    void Clear() override;
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override;
};

class CHekimenIndexArray : public CKivObjectVector<CHekimenIndex> {
public:
    using CKivObjectVector<CHekimenIndex>::CKivObjectVector;

    // The largest sort number of the indexed faces; -1 for an empty index.
    int GetMasSortNo() const;
    bool IsAlreadyRegisted(int block, int vertex) const { return SearchIndex(block, vertex) >= 0; }
    int SearchIndex(int block, int vertex) const;

    bool operator==(const CHekimenIndexArray& other) const;
    bool operator!=(const CHekimenIndexArray& other) const { return !(*this == other); }

    // Indexes every face of positive length of the list, sorted by the faces' sort numbers, and renumbers the
    // faces by their places in the index. Empty without a list.
    void SetHekimenIndex(CKivBlockCubeArray* blocks);
};
