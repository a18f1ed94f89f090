#pragma once

#include <cstdint>
#include <vector>

#include "CHikageSphereParam.h"
#include "CKivCoord3D.h"
#include "CKivObject.h"
#include "CKivObjectArray.h"
#include "CSelectList.h"

class CKivArchiveCore;
class CKivFileIO;
class CKivBlockCubeArray;
struct CKivBaseParam;

// Old flat records of the measurement points (little-endian, no padding).
#pragma pack(push, 2)
// The 58-byte measurement-point record of the files.
struct _CPntItem {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t shadowTime = 0;
    std::int32_t auxValue = 0;
    std::int16_t number = 0;
    std::int16_t blockNo = 0;
    std::int16_t wallNo = 0;
    std::int32_t secondTime = 0;
    std::int32_t firstTime = 0;
    std::int32_t changeMarker = 0;
    double value1 = 0.0;
    double value2 = 0.0;
    std::int32_t flags = 0;
};
// The old check-point record: the first 22 bytes of _CPntItem.
struct ChekPointDataTag {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t shadowTime = 0;
    std::int32_t auxValue = 0;
    std::int16_t number = 0;
};
#pragma pack(pop)
static_assert(sizeof(_CPntItem) == 58 && sizeof(ChekPointDataTag) == 22);

// A measurement point on a wall face, where shadow time and sky factor are measured.
class CKivCpntTable : public CKivObject {
public:
    enum FLAG : std::int32_t {
        FLAG_PRINT = 1,
        FLAG_SPHERE = 2,
        FLAG_SELECT = 16,
        FLAG_WALL_TEXT = 0x60, // two bits: the text position of the wall-face label
        FLAG_CALC_SPHERE = 128,
    };
    static constexpr int RECORD_SIZE = 58;

    CKivCoord3D position;
    CHikageSphereParam sphere;    // the point's sky-factor results
    std::int32_t shadowTime = -1; // milliseconds
    std::int32_t auxValue = 0;
    std::int16_t number = -1;     // -1: dropped by DoRenumber
    std::int16_t blockNo = -1;    // block of the wall the point stands on
    std::int16_t wallNo = -1;     // vertex at which that wall face starts
    std::int32_t secondTime = 0;
    std::int32_t firstTime = 0;
    std::int32_t changeMarker = 0;
    double value1 = 0.0;
    double value2 = 0.0;
    std::int32_t flags = FLAG_PRINT | FLAG_SPHERE;
    double wallDistance = 0.01;   // how far in front of its wall face the point may stand

    CKivCpntTable() = default;
    CKivCpntTable(const CKivCpntTable&) = default;
    CKivCpntTable& operator=(const CKivCpntTable&) = default;
    CKivCpntTable(CKivCpntTable&&) noexcept = default;
    CKivCpntTable& operator=(CKivCpntTable&&) noexcept = default;
    ~CKivCpntTable() override = default;

    // Every member back to its default.
    void Init();

    // The point-container interface: only MovePoint (x and y), GetCoord3D (the position) and Clear act.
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

    // Positions within 2.5e-5, every integer member and the flags equal, the two values exactly equal and the
    // sky-factor data equal; the wall distance is not compared.
    bool operator==(const CKivCpntTable& other) const;
    bool operator!=(const CKivCpntTable& other) const { return !(*this == other); }
    // The same with the position nearly equal and the two values within 0.0005.
    bool IsNearlyEqual(const CKivCpntTable& other) const;

    bool IsPrint() const { return (flags & FLAG_PRINT) != 0; }
    bool IsSphere() const { return (flags & FLAG_SPHERE) != 0; }
    bool IsSelect() const { return (flags & FLAG_SELECT) != 0; }
    bool IsCalcSphere() const { return (flags & FLAG_CALC_SPHERE) != 0; }
    void SetCalcSphere(bool on);
    int GetTextHekimenLoc() const { return (flags & FLAG_WALL_TEXT) >> 5; }
    int GetTextLoc() const { return flags & 3; }

    // The 58-byte record. Load takes 58 off the remaining count first; a failed load changes nothing.
    bool Load(CKivFileIO& file, int& remaining);
    bool Save(CKivFileIO& file) const;
    _CPntItem GetOldParam() const;
    void SetOldParam(const _CPntItem& record);
    void SetOldParam(const ChekPointDataTag& record);

    // [from version 2: "CKivCpntTable"] shadow time, auxiliary value, number, block and wall numbers, second and
    // first time, change marker, the two values, flags, wall distance, the sky-factor data, the position. A
    // point that cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);

    // Finds the wall of the block list on which the point stands (block b, the side starting at vertex k) and
    // records it: the point stands within its wall distance in front of the side, between its ends and between
    // its bottom and top (each within 0.001).
    bool CheckWallNo(const CKivBlockCubeArray& blocks, int block, int vertex);
    bool SSCPntSearchWallNo(const CKivBlockCubeArray& blocks);

    // Updates the shadow times through the base settings' calculator: it prepares, computes the point (the
    // first time takes the shadow time), the change marker becomes -1, it computes the point again (the second
    // time takes the shadow time). True when either time changed or a change was pending (the marker was not
    // -1); false, with nothing changed, when the base settings hold no calculator.
    bool SSChkpntTime(CKivBaseParam& base);
};

// The measurement points of a wall face, in order.
class CKivCpntParam : public CKivObjectVector<CKivCpntTable> {
public:
    using CKivObjectVector<CKivCpntTable>::CKivObjectVector;

    bool operator==(const CKivCpntParam& other) const;
    bool operator!=(const CKivCpntParam& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivCpntParam& other) const;

    // int32 count, then each point's form; no class name. A list that cannot be read whole stays.
    bool Serialize(CKivArchiveCore& ar, int unused = 0, void* unused2 = nullptr, void* unused3 = nullptr);
    // [from version 2: "CKivCpntParam"] then the same.
    bool Serialize2(CKivArchiveCore& ar);

    // int32 count, then each point's 58-byte record.
    bool WriteCPntData(CKivFileIO& file, void* unused = nullptr) const;
    // Block-file reader for the list passed as `list`: 1 for a count of 0 or less (the list emptied), -1 when
    // all the points were read and exactly `length` bytes used (the list replaced), 0 otherwise (the list
    // unchanged).
    static int ReadCPntData(CKivFileIO& file, int length, void* list);

    // Moves the points numbered 0 or more to the front, in order, and resets the entries after them; the new
    // index of the point that stood at `keep`, or -1 when it was dropped.
    int DoRenumber(int keep);
    // Indices, ascending, of the points whose sky factor is to be calculated.
    CSelectList GetCalcMarkSize() const;
    // The number of points standing on block `block`.
    int GetCpntSize(int block) const;
    // The index of the point whose shadow time exceeds its permitted time most; -1 when none exceeds it by more
    // than minus one day. Only regulated points standing on their zone's measuring plane count; a point within
    // the first measurement line's distance of the deemed site is allowed the zone's first time, one within the
    // second's the second time; a point farther out, or without a positive shadow time, does not count. The
    // first of equal excesses wins.
    int SearchMaxTimeCpnt(CKivBaseParam& base) const;
};
