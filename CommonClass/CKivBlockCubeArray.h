#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "CKivBlockCube.h"
#include "CKivCoord2D.h"
#include "CKivObjectArray.h"

class CKivArchiveCore;
class CKivFileIO;
class CKivHSite;
class CPrfPlanParam;

// Plan edges as pairs of point indices (into a separate CKivCoord2DArray).
class CKivBlockEdgeArray : public std::vector<std::pair<int, int>> {
public:
    // Appends the edge unless it, or its reverse, is in the list.
    void Add(int from, int to);
};

// x, y, top and bottom height each within 0.001.
bool CheckCombineSameCoord(const CKivCoord3DEx& p, const CKivCoord3DEx& q);

// The list of blocks every block operation works on. It owns its blocks (and through them their vertices and
// wall faces); copying a list copies everything. Pointers or references into a list do not outlive an edit.
class CKivBlockCubeArray : public CKivObjectArray {
public:
    using Blocks = std::vector<CKivBlockCube>;
    static constexpr int RECORD_TAG = 1000;

    CKivBlockCubeArray() = default;
    CKivBlockCubeArray(const CKivBlockCubeArray&) = default;
    CKivBlockCubeArray& operator=(const CKivBlockCubeArray&) = default;
    CKivBlockCubeArray(CKivBlockCubeArray&&) noexcept = default;
    CKivBlockCubeArray& operator=(CKivBlockCubeArray&&) noexcept = default;
    ~CKivBlockCubeArray() override = default;

    bool operator==(const CKivBlockCubeArray& other) const;
    bool operator!=(const CKivBlockCubeArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivBlockCubeArray& other) const;

    // ---- the blocks
    const Blocks& GetBlocks() const { return m_blocks; }
    CKivBlockCube& operator[](std::size_t i) { return m_blocks[i]; }
    const CKivBlockCube& operator[](std::size_t i) const { return m_blocks[i]; }
    Blocks::iterator begin() { return m_blocks.begin(); }
    Blocks::iterator end() { return m_blocks.end(); }
    Blocks::const_iterator begin() const { return m_blocks.begin(); }
    Blocks::const_iterator end() const { return m_blocks.end(); }
    std::size_t size() const { return m_blocks.size(); }
    bool empty() const { return m_blocks.empty(); }

    // ---- the list interface
    int GetSize() const override { return Size(); }
    CKivObject* GetElement(int index) override;
    // A copy of a block is added through AddBlock; other objects add nothing.
    void AddElement(CKivObject* object) override;
    void Erase(int index) override;
    // The block's planes are set where unset, then a copy is appended (inserted before the position).
    virtual void push_back(CKivBlockCube& block);
    virtual void insert(int position, Blocks::iterator first, Blocks::iterator last);
    virtual void insert(int position, CKivBlockCube block);

    int Size() const { return static_cast<int>(m_blocks.size()); }
    // Prepares the block (unset planes, area, extents, counter-clockwise order, slope flags) and appends it.
    void AddBlock(CKivBlockCube block);
    void AddBlock(const CKivBlockCubeArray& list);
    void InsertBlock(CKivBlockCube block, int position);
    // Block i takes the vertices, then its area and extents.
    void BuildOverWrite(int i, const CKivBlockCoordArray& vertices);
    void Clear() { m_blocks.clear(); }

    // ---- queries
    double GetArea() const;
    double GetZMax() const;
    double GetMaxZ() const;
    bool IsInsideBlock(const CKivBlockCube& block);
    bool MergeBlock(const CKivBlockCube& block);
    // The convex pieces of the blocks with the shadow flag.
    CKivBlockCubeArray GetHikageBlock();

    // ---- clean-up
    void EraseSameBlock();
    void DeleteOnLine();
    void CheckSamePoint() {}
    void CheckBuildData();
    void CheckBuildSlopeMode();
    void ClearBuildErrorFlag();

    // ---- heights against floor profiles
    void SetupBuildFlr(const CPrfPlanParam* profiles);
    void SetupBuildZ2(const CPrfPlanParam* profiles, bool keep);

    // ---- checks
    // CheckBlock3 of every block; true when any block is in error.
    bool CheckError(const CKivHSite* site, bool withSite);

    // ---- stored forms
    // Tag 1000, the block count, the block records. A failed load changes nothing.
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
    // [from version 2: "CKivBlockCubeArray"] int32 count, the blocks' forms. A list that cannot be read whole
    // stays as it was.
    bool Serialize2(CKivArchiveCore& ar);
    static bool Serialize(CKivArchiveCore& ar, int unused, void* list, void* unused2);
    // One index record per block and one point record per vertex; the total vertex count.
    int GetOldParam(std::vector<BldIndexTag>& index, std::vector<BldPntTag>& points) const;
    bool OldCompare(int count, const std::vector<BldIndexTag>& index, const std::vector<BldPntTag>& points) const;

    // ---- combining (CKivBlockCubeArrayCombine.cpp)
    static bool CombineBlock(const CPrfPlanParam* profiles, CKivBlockCube a, CKivBlockCube b, CKivBlockCube* out);
    static void CombineBlockSub(const CPrfPlanParam* profiles, CKivBlockCube& a, const CKivBlockCube& b);
    void CombineBlock(const CPrfPlanParam* profiles);
    static void AddCombineWork(std::vector<std::vector<CKivBlockCube>>& groups, CKivBlockCube& block);
    static void CombineBlock(const CPrfPlanParam* profiles, std::vector<CKivBlockCube>& group);
    void CombineBlock2(const CPrfPlanParam* profiles);

    // ---- cutting, subtracting and intersecting lists (CKivBlockCubeArrayCombine.cpp)
    void CutBlock(const CPrfPlanParam* profiles, CKivCoord2D p1, CKivCoord2D p2, CKivBlockCube::DELETEMASK mask,
                  CKivBlockCubeArray* out);
    void DivideBlock(const CPrfPlanParam* profiles, CKivCoord2D p1, CKivCoord2D p2, CKivBlockCubeArray& left,
                     CKivBlockCubeArray& right);
    void DivideBlock(const CPrfPlanParam* profiles, CKivCoord2D p1, CKivCoord2D p2, int leftBits, int rightBits);
    CKivBlockCubeArray SubBlock(const CPrfPlanParam* profiles, CKivBlockCube& cutter, CKivBlockCubeArray* inside);
    CKivBlockCubeArray SubBlock(const CPrfPlanParam* profiles, CKivBlockCubeArray& cutters);
    CKivBlockCubeArray AddBlock(const CPrfPlanParam* profiles, CKivBlockCubeArray& other);
    CKivBlockCubeArray AndBlock(const CPrfPlanParam* profiles, CKivBlockCube& cutter);
    CKivBlockCubeArray AndBlock(const CPrfPlanParam* profiles, CKivBlockCubeArray& cutters);
    CKivBlockCubeArray SolidSubBlock(CKivBlockCubeArray& others);
    CKivBlockCubeArray SolidSubBlock2(CKivBlockCubeArray& others);

private:
    Blocks m_blocks;
};
