// The wall faces and measurement points carried by block vertices, tied to the block list they belong to:
// filling a face from its block side, finding the side again after the blocks were edited, the sorted index of
// all faces of a list, and the wall on which a measurement point stands.
#include <cmath>
#include <utility>

#include "CHikageWall.h"
#include "CKivBlockCubeArray.h"
#include "KivCommon.h"
#include "KivRecordHelpers.h"
#include "KivTolerance.h"

namespace {

// The block with the number when it lies in the list and has no shadow flag; null otherwise.
const CKivBlockCube* WallBlock(const CKivBlockCubeArray& blocks, int number)
{
    // Block numbers kept in a face can outlive edits to the list, so a number outside it gives
    // null instead of an index past the end.
    if (number < 0 || number >= blocks.Size()) {
        return nullptr;
    }
    const CKivBlockCube& block = blocks[static_cast<std::size_t>(number)];
    return block.IsHikage() ? nullptr : &block;
}

// Exact test: the stored floats are widened to double, so a double 0.1 would not equal its float
// copy (about 0.100000001). A face that fails here can still be matched by NearStored. Offsets and
// floor numbers take no part in either test.
bool SameAsStored(const CKivBlockCoord& v, const BldPntTag& stored)
{
    return v.X() == static_cast<double>(stored.x) && v.Y() == static_cast<double>(stored.y) &&
           v.ZL() == static_cast<double>(stored.bottom) && v.ZH() == static_cast<double>(stored.top);
}

bool NearStored(const CKivBlockCoord& v, const BldPntTag& stored)
{
    return KivIsCoincident(v.X() - stored.x) && KivIsCoincident(v.Y() - stored.y) &&
           KivIsCoincident(v.ZL() - stored.bottom) && KivIsCoincident(v.ZH() - stored.top);
}

} // namespace

// All checks come before the first assignment, which is what keeps a refused call from changing
// the face. A successful call leaves the sort number, the commands and the measurement points as
// they were.
bool CHikageWall::SetWallDatParam(CKivBlockCubeArray* blocks, int block, int vertex)
{
    if (blocks == nullptr) {
        return false;
    }
    const CKivBlockCube* b = WallBlock(*blocks, block);
    if (b == nullptr || vertex < 0 || vertex >= b->Size()) {
        return false;
    }
    const CKivBlockCoord& start = b->GetCoord(vertex);
    const CKivBlockCoord& end = b->GetCoord(b->NextPos(vertex));
    table.start = start.OldCoord();
    table.end = end.OldCoord();
    table.blockNo = block;
    table.vertexNo = vertex;
    // The limits enclose both ends of a sloping wall: bottoms 0 and 1.5 with tops 3 and 2.5 give 0
    // and 3.
    table.lowestBottom = static_cast<float>(std::min(start.ZL(), end.ZL()));
    table.highestTop = static_cast<float>(std::max(start.ZH(), end.ZH()));
    double c, s, length;
    CalcCosSin(start.Plan(), end.Plan(), &c, &s, &length);
    table.cos = static_cast<float>(c);
    table.sin = static_cast<float>(s);
    table.length = static_cast<float>(length);
    return true;
}

bool CHikageWall::CompareWallParam(const CKivBlockCubeArray& blocks) const
{
    const CKivBlockCube* b = WallBlock(blocks, table.blockNo);
    if (b == nullptr || table.vertexNo < 0 || table.vertexNo >= b->Size()) {
        return false;
    }
    return SameAsStored(b->GetCoord(table.vertexNo), table.start) &&
           SameAsStored(b->GetCoord(b->NextPos(table.vertexNo)), table.end);
}

// The first match wins, taking blocks in list order. Direction counts: a side with the same two
// ends in reverse order does not match.
bool CHikageWall::SearchSameParam(const CKivBlockCubeArray& blocks)
{
    for (int number = 0; number < blocks.Size(); ++number) {
        const CKivBlockCube* b = WallBlock(blocks, number);
        if (b == nullptr) {
            continue;
        }
        const int n = b->Size();
        for (int k = 0; k < n; ++k) {
            // Each pass tests the side ending at k, so the closing side comes first: with 4
            // vertices the order is 3-0, 0-1, 1-2, 2-3. The side is numbered by its start, hence
            // prev is what gets stored.
            const int prev = k == 0 ? n - 1 : k - 1;
            const CKivBlockCoord& start = b->GetCoord(prev);
            const CKivBlockCoord& end = b->GetCoord(k);
            if (NearStored(start, table.start) && NearStored(end, table.end)) {
                table.blockNo = number;
                table.vertexNo = prev;
                // Taking over the current ends keeps small shifts from adding up over several
                // edits until they exceed the tolerance. The frame and the height limits are not
                // recomputed.
                table.start = start.OldCoord();
                table.end = end.OldCoord();
                return true;
            }
        }
    }
    return false;
}

void CHikageWallArray::CheckWallCoord(const CKivBlockCubeArray& blocks)
{
    // The search runs only when the stored numbers fail, so a face still in place keeps its
    // numbers even if an earlier block has an identical side.
    KivEditAndKeep(*this, [&](CHikageWall& face) { return face.CompareWallParam(blocks) || face.SearchSameParam(blocks); });
}

void CHekimenIndexArray::SetHekimenIndex(CKivBlockCubeArray* blocks)
{
    clear();
    if (blocks == nullptr) {
        return;
    }
    for (int number = 0; number < blocks->Size(); ++number) {
        CKivBlockCube& block = (*blocks)[static_cast<std::size_t>(number)];
        for (int k = 0; k < block.Size(); ++k) {
            CHikageWall& face = block.GetCoord(k).wall;
            // A face never filled has length 0 and is left out. Blocks with the shadow flag are
            // not skipped here.
            if (face.table.length > 0.0f) {
                face.table.blockNo = number;
                face.table.vertexNo = k;
                push_back(CHekimenIndex(&face));
            }
        }
    }
    // Exchange sort by sort number: an entry changes places with any later entry of a smaller number.
    for (std::size_t i = 0; i < size(); ++i) {
        for (std::size_t j = i + 1; j < size(); ++j) {
            // Faces with the initial number -1 move to the front: 5, -1, 2 becomes -1, 5, 2 and
            // then -1, 2, 5. Entries with equal numbers may change their relative order.
            if ((*this)[j].wall->table.sortNo < (*this)[i].wall->table.sortNo) {
                std::swap((*this)[i], (*this)[j]);
            }
        }
    }
    // Renumbering must wait until the sort is done, because the sort reads the old numbers. It
    // closes gaps and removes duplicates.
    for (std::size_t i = 0; i < size(); ++i) {
        (*this)[i].wall->table.sortNo = static_cast<int>(i);
    }
}

// Tests whether the point stands on one given side, and stores the numbers only on success. Blocks
// with the shadow flag are accepted too.
bool CKivCpntTable::CheckWallNo(const CKivBlockCubeArray& blocks, int block, int vertex)
{
    if (block < 0 || block >= blocks.Size()) {
        return false;
    }
    const CKivBlockCube& b = blocks[static_cast<std::size_t>(block)];
    if (vertex < 0 || vertex >= b.Size()) {
        return false;
    }
    const CKivBlockCoord& from = b.GetCoord(vertex);
    const CKivBlockCoord& to = b.GetCoord(b.GetNextNo(vertex + 1));
    double c, s, length;
    CalcCosSin(from.Plan(), to.Plan(), &c, &s, &length);
    // Written as a negation so that a NaN length is refused as well; the length is a divisor
    // further down.
    if (!(length > 0.0)) {
        return false;
    }
    const double dx = position.x - from.X();
    const double dy = position.y - from.Y();
    // Distance of the point's foot along the side, allowed to pass either end by 0.001. With
    // length 10, -0.0005 and 10.0005 pass while -0.002 fails.
    const double t = c * dx + s * dy;
    if ((t <= 0.0 && std::fabs(t) > 0.001) || (t - length > 0.0 && std::fabs(t - length) > 0.001)) {
        return false;
    }
    // Signed distance from the side, positive to its left. The point must be on the line or to its
    // right, by at most wallDistance. For a side from (0,0) to (10,0) and a wallDistance of 0.5,
    // (4,-0.3) gives n = -0.3 and beyond = -0.2 and passes; (4,-0.6) gives beyond = 0.1 and fails.
    const double n = c * dy - s * dx;
    const double beyond = -wallDistance - n;
    if (!(n <= 0.0 && (beyond <= 0.0 || std::fabs(beyond) <= 0.0001))) {
        return false;
    }
    // The point must lie between the wall's bottom and top at its foot.
    const double bottom = from.ZL() + (to.ZL() - from.ZL()) * t / length;
    // Heights are interpolated along the side: tops 3 and 5 over length 10 give 3.8 at t = 4.
    const double top = from.ZH() + (to.ZH() - from.ZH()) * t / length;
    if (!(bottom - 0.001 <= position.z && position.z <= top + 0.001)) {
        return false;
    }
    blockNo = static_cast<std::int16_t>(block);
    wallNo = static_cast<std::int16_t>(vertex);
    return true;
}

// The stored wall is tried first, so a point that fits several walls, as at a corner, stays with
// the one it has.
bool CKivCpntTable::SSCPntSearchWallNo(const CKivBlockCubeArray& blocks)
{
    if (CheckWallNo(blocks, blockNo, wallNo)) {
        return true;
    }
    for (int b = 0; b < blocks.Size(); ++b) {
        for (int k = 0; k < blocks[static_cast<std::size_t>(b)].Size(); ++k) {
            if (CheckWallNo(blocks, b, k)) {
                return true;
            }
        }
    }
    // With -1 stored, the next call fails its first check at once and goes through all the blocks
    // again.
    blockNo = -1;
    wallNo = -1;
    return false;
}
