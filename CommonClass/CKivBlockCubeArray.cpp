/*
 * Keeps an ordered list of building blocks and does the work that spans several of them: adding,
 * comparing, tidying, totals, error checks, storing, and converting to and checking against the
 * old flat records. Geometry is left to the block class, while this code decides which block calls
 * run and in which order. AddBlock brings a copy's planes, extents, area and slope flags up to
 * date before storing it, whereas push_back and insert only fill in missing planes. The totals and
 * the old-record comparison read those stored values, so they are only as current as the last
 * SetMinMax.
 */
#include "CKivBlockCubeArray.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "CPrfPlanParam.h"
#include "KivRecordHelpers.h"

namespace {
// The smallest stored forms of a block: the file record of tag 1000 without vertices, and the archive form at
// version 1 (work number, 13 doubles, profile number, 8 flags, vertex count).
constexpr int kBlockRecordBytes = 4 + 5 * 8 + 2 + 8 + 4;
constexpr int kBlockArchiveBytes = 4 + 13 * 8 + 2 + 8 + 4;

// Rounds the double to float first, so precision lost in storing a record does not count as a
// difference: 100000.003 becomes 100000.0 as a float and matches a stored 100000.0. From 1024 up,
// neighbouring floats lie more than 0.0001 apart, so there the floats must be equal.
bool Within(float stored, double value)
{
    return std::fabs(static_cast<double>(stored) - static_cast<double>(static_cast<float>(value))) <= 0.0001;
}
} // namespace

// Edges have no direction: after (3, 7), adding (7, 3) changes nothing.
void CKivBlockEdgeArray::Add(int from, int to)
{
    for (const auto& edge : *this) {
        if ((edge.first == from && edge.second == to) || (edge.first == to && edge.second == from)) {
            return;
        }
    }
    emplace_back(from, to);
}

// Each coordinate is compared by itself, the second height included, so points in the same plan
// position with different bottoms stay distinct.
bool CheckCombineSameCoord(const CKivCoord3DEx& p, const CKivCoord3DEx& q)
{
    return std::fabs(p.x - q.x) <= 0.001 && std::fabs(p.y - q.y) <= 0.001 && std::fabs(p.z - q.z) <= 0.001 &&
           std::fabs(p.z2 - q.z2) <= 0.001;
}

bool CKivBlockCubeArray::operator==(const CKivBlockCubeArray& other) const
{
    return KivPairwiseEqual(m_blocks, other.m_blocks, [](const auto& a, const auto& b) { return a == b; });
}

bool CKivBlockCubeArray::IsNearlyEqual(const CKivBlockCubeArray& other) const
{
    return KivPairwiseEqual(m_blocks, other.m_blocks, [](const auto& a, const auto& b) { return a.IsNearlyEqual(b); });
}

// The pointer leads into the vector, so adding or erasing blocks can invalidate it. An index
// outside the list gives null.
CKivObject* CKivBlockCubeArray::GetElement(int index)
{
    if (index < 0 || index >= Size()) {
        return nullptr;
    }
    return &m_blocks[static_cast<std::size_t>(index)];
}

void CKivBlockCubeArray::AddElement(CKivObject* object)
{
    // The cast gives null for a null pointer or another class, and both are then ignored. The list
    // stores a copy; the caller keeps its object.
    if (const auto* block = dynamic_cast<const CKivBlockCube*>(object)) {
        AddBlock(*block);
    }
}

void CKivBlockCubeArray::Erase(int index)
{
    if (index >= 0 && index < Size()) {
        m_blocks.erase(m_blocks.begin() + index);
    }
}

// Missing planes are filled in on the caller's block too, as it comes in by reference. Extents,
// area and flags are stored as they stand.
void CKivBlockCubeArray::push_back(CKivBlockCube& block)
{
    block.CheckPlaneParameter();
    m_blocks.push_back(block);
}

// The planes are computed in the source blocks before copying, so the source changes too. The
// range must not come from this list, as a vector cannot insert its own elements this way.
void CKivBlockCubeArray::insert(int position, Blocks::iterator first, Blocks::iterator last)
{
    for (auto it = first; it != last; ++it) {
        it->CheckPlaneParameter();
    }
    // With 3 blocks, position 9 appends and position -1 inserts at the front.
    const int at = std::clamp(position, 0, Size());
    m_blocks.insert(m_blocks.begin() + at, first, last);
}

void CKivBlockCubeArray::insert(int position, CKivBlockCube block)
{
    block.CheckPlaneParameter();
    const int at = std::clamp(position, 0, Size());
    m_blocks.insert(m_blocks.begin() + at, std::move(block));
}

// Works on its own copy, so the caller's block is unchanged. The second plane check, inside
// push_back, leaves planes that are already set alone.
void CKivBlockCubeArray::AddBlock(CKivBlockCube block)
{
    block.CheckPlaneParameter();
    block.SetMinMax();
    block.CheckSlope();
    push_back(block);
}

void CKivBlockCubeArray::AddBlock(const CKivBlockCubeArray& list)
{
    for (const CKivBlockCube& block : list.m_blocks) {
        AddBlock(block);
    }
}

void CKivBlockCubeArray::InsertBlock(CKivBlockCube block, int position)
{
    insert(position, std::move(block));
}

void CKivBlockCubeArray::BuildOverWrite(int i, const CKivBlockCoordArray& vertices)
{
    if (i < 0 || i >= Size()) {
        return;
    }
    CKivBlockCube& block = m_blocks[static_cast<std::size_t>(i)];
    block.Replace(vertices);
    // Must follow Replace, because extents, area and vertex order are derived from the new
    // vertices.
    block.SetMinMax();
}

// Adds up stored areas, so plan overlaps between blocks count once per block.
double CKivBlockCubeArray::GetArea() const
{
    double area = 0.0;
    for (const CKivBlockCube& block : m_blocks) {
        area += block.Menseki();
    }
    return area;
}

double CKivBlockCubeArray::GetZMax() const
{
    // Starting from 0 means an empty list, or one with all tops below 0, gives 0.
    double highest = 0.0;
    for (const CKivBlockCube& block : m_blocks) {
        if (block.Size() > 0) {
            highest = std::max(highest, block.ZMax());
        }
    }
    return highest;
}

double CKivBlockCubeArray::GetMaxZ() const
{
    double highest = 0.0;
    for (const CKivBlockCube& block : m_blocks) {
        for (const CKivBlockCoord& v : block.Coords()) {
            highest = std::max(highest, v.ZH());
        }
    }
    return highest;
}

// One block must contain the whole of the other; a block spread over two neighbours is not inside.
bool CKivBlockCubeArray::IsInsideBlock(const CKivBlockCube& block)
{
    return std::any_of(m_blocks.begin(), m_blocks.end(), [&](CKivBlockCube& b) { return b.IsInsideBlock(block); });
}

// The search stops at the first block that accepts the heights, so at most one block changes.
bool CKivBlockCubeArray::MergeBlock(const CKivBlockCube& block)
{
    return std::any_of(m_blocks.begin(), m_blocks.end(), [&](CKivBlockCube& b) { return b.MergeBlock(block); });
}

CKivBlockCubeArray CKivBlockCubeArray::GetHikageBlock()
{
    CKivBlockCubeArray planned;
    for (CKivBlockCube& block : m_blocks) {
        if (!block.IsHikage()) {
            continue;
        }
        std::vector<CKivBlockCube> pieces;
        // Shadow blocks go out as convex pieces; one that cannot be split is added whole, so none
        // is lost.
        if (block.CutBlock(nullptr, pieces, 0)) {
            for (CKivBlockCube& piece : pieces) {
                planned.AddBlock(std::move(piece));
            }
        } else {
            planned.AddBlock(block);
        }
    }
    return planned;
}

// Keeps the first of equal blocks and closes the gaps in place: A B A C A becomes A B C. Profile
// number and planes are not compared, and vertices must match in the same order, so the same
// outline begun at another vertex counts as different.
void CKivBlockCubeArray::EraseSameBlock()
{
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const CKivBlockCube& first = m_blocks[i];
        std::size_t kept = i + 1;
        for (std::size_t j = i + 1; j < m_blocks.size(); ++j) {
            const CKivBlockCube& other = m_blocks[j];
            const bool same = other.Size() == first.Size() && other.IsSyasen() == first.IsSyasen() &&
                              other.IsHikage() == first.IsHikage() &&
                              KivPairwiseEqual(other.Coords(), first.Coords(),
                                               [](const auto& p, const auto& q) { return p == q; });
            if (same) {
                continue;
            }
            // Avoids moving a block onto itself while no gap has opened yet.
            if (kept != j) {
                m_blocks[kept] = std::move(m_blocks[j]);
            }
            ++kept;
        }
        // Cuts off the moved-from and duplicate tail only after the inner loop, which still needs
        // the old size. Shrinking leaves the earlier blocks in place.
        m_blocks.resize(kept);
    }
}

void CKivBlockCubeArray::DeleteOnLine()
{
    // A block is dropped only if this call removed a vertex and fewer than 3 remain; one that was
    // already short and lost nothing stays.
    KivEditAndKeep(m_blocks, [](CKivBlockCube& block) { return !(block.DeleteOnLine() && block.Size() < 3); });
}

void CKivBlockCubeArray::CheckBuildData()
{
    KivEditAndKeep(m_blocks, [](CKivBlockCube& block) {
        block.EraseSamePoint();
        return block.Size() >= 3;
    });
}

void CKivBlockCubeArray::CheckBuildSlopeMode()
{
    for (CKivBlockCube& block : m_blocks) {
        block.CheckSlope();
    }
}

void CKivBlockCubeArray::ClearBuildErrorFlag()
{
    for (CKivBlockCube& block : m_blocks) {
        block.SetError(false);
    }
}

// Feeds each height back through its own setter with the profile item, so floors and offsets are
// worked out anew from the heights. Bottoms are handled only for raised blocks.
void CKivBlockCubeArray::SetupBuildFlr(const CPrfPlanParam* profiles)
{
    for (CKivBlockCube& block : m_blocks) {
        const CPrfPlanItem* item = block.ProfileItem(profiles);
        for (CKivBlockCoord& v : block.Coords()) {
            v.SetZH(v.ZH(), item);
            if (block.IsTyuku()) {
                v.SetZL(v.ZL(), item);
            }
        }
    }
}

// The opposite direction to SetupBuildFlr: floors and offsets decide the heights. A floor level of
// 6.0 with offset 0.5 gives 6.5; without a profile item the offset alone is the height.
void CKivBlockCubeArray::SetupBuildZ2(const CPrfPlanParam* profiles, bool keep)
{
    if (profiles == nullptr || keep) {
        return;
    }
    for (CKivBlockCube& block : m_blocks) {
        const CPrfPlanItem* item = block.ProfileItem(profiles);
        for (CKivBlockCoord& v : block.Coords()) {
            v.point.z = v.offH + (item != nullptr ? item->FloorLevel(v.flrH) : 0.0);
            if (block.IsTyuku()) {
                v.point.z2 = v.offL + (item != nullptr ? item->FloorLevel(v.flrL) : 0.0);
            }
        }
    }
}

bool CKivBlockCubeArray::CheckError(const CKivHSite* site, bool withSite)
{
    bool any = false;
    for (CKivBlockCube& block : m_blocks) {
        // The check stands left of the || so that it runs for every block; the other way round,
        // checking would stop after the first error.
        any = block.CheckBlock3(site, withSite) || any;
    }
    return any;
}

bool CKivBlockCubeArray::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(static_cast<std::int32_t>(RECORD_TAG)) &&
           file.SaveList(m_blocks, [&](const CKivBlockCube& block) { return block.SaveData(file); });
}

bool CKivBlockCubeArray::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadTag(file, remaining, RECORD_TAG, RECORD_TAG) &&
           file.LoadList(m_blocks, remaining, kBlockRecordBytes,
                         [&](CKivBlockCube& block, int* left) { return block.LoadData(file, left); });
}

bool CKivBlockCubeArray::Serialize2(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CKivBlockCubeArray");
    return ar.SerializeList(m_blocks, kBlockArchiveBytes, [&](CKivBlockCube& block) { return block.Serialize(ar); });
}

// Works on the list passed in, not on this object. The pointer must have been made from a
// CKivBlockCubeArray pointer, since a cast from void cannot check the type.
bool CKivBlockCubeArray::Serialize(CKivArchiveCore& ar, int /*unused*/, void* list, void* /*unused2*/)
{
    return list != nullptr && static_cast<CKivBlockCubeArray*>(list)->Serialize2(ar);
}

int CKivBlockCubeArray::GetOldParam(std::vector<BldIndexTag>& index, std::vector<BldPntTag>& points) const
{
    index.clear();
    points.clear();
    int first = 0;
    for (const CKivBlockCube& block : m_blocks) {
        BldIndexTag record = block.OldIndex();
        // Blocks of 4, 3 and 5 vertices get first points 0, 4 and 7, and the method returns 12.
        // Positions above 32767 turn negative in this 16-bit field.
        record.firstPoint = static_cast<std::int16_t>(first);
        index.push_back(record);
        for (const CKivBlockCoord& v : block.Coords()) {
            points.push_back(v.OldCoord());
        }
        first += block.Size();
    }
    return static_cast<int>(points.size());
}

bool CKivBlockCubeArray::OldCompare(int count, const std::vector<BldIndexTag>& index,
                                    const std::vector<BldPntTag>& points) const
{
    if (Size() != count) {
        return false;
    }
    // An empty list matches a count of 0 without looking at the records.
    if (count < 1) {
        return true;
    }
    if (index.size() < m_blocks.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const CKivBlockCube& block = m_blocks[i];
        const BldIndexTag& record = index[i];
        // Keeps only the setback and shadow bits, so the shown bit has no effect: 0x8003 compares
        // as 3.
        const int attribute = record.attribute & 3;
        if (record.count != block.Size() || record.ppNo != block.PpNo() ||
            record.raised != (block.IsTyuku() ? 2 : 1) || attribute != block.AttrType() ||
            !Within(record.xMax, block.XMax()) || !Within(record.xMin, block.XMin()) ||
            !Within(record.yMax, block.YMax()) || !Within(record.yMin, block.YMin()) ||
            !Within(record.area, block.Menseki())) {
            return false;
        }
        // Reads the field back as unsigned, undoing the negative wrap: -25536 becomes 40000. This
        // holds for positions up to 65535.
        const std::size_t firstPoint = static_cast<std::size_t>(static_cast<std::uint16_t>(record.firstPoint));
        // Checked before the vertex loop, so a record pointing past the end of the points gives
        // false instead of an outside read.
        if (firstPoint + static_cast<std::size_t>(block.Size()) > points.size()) {
            return false;
        }
        for (int k = 0; k < block.Size(); ++k) {
            const BldPntTag& p = points[firstPoint + static_cast<std::size_t>(k)];
            const CKivBlockCoord& v = block.GetCoord(k);
            if (!Within(p.x, v.X()) || !Within(p.y, v.Y()) || !Within(p.top, v.ZH()) || !Within(p.bottom, v.ZL())) {
                return false;
            }
        }
    }
    return true;
}
