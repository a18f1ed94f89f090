// Combining, cutting, subtracting and intersecting block lists. All plan work is on the blocks' outlines;
// heights come from the blocks' vertices and planes.
#include <algorithm>
#include <cmath>
#include <utility>

#include "CKivAreaToWall.h"
#include "CKivBlockCubeArray.h"
#include "CPrfPlanParam.h"
#include "KivCommon.h"
#include "KivTolerance.h"

namespace {

// Merges, splits and subtracts blocks by working on outlines that run counter-clockwise, so a
// shared stretch runs forwards in one outline and backwards in the other. The pair form of
// CombineBlock first gives both outlines the same vertices along common edges, then FollowRun
// walks the shared run and joins what is left. Subtraction and intersection cut a list along the
// edge lines of a cutter's convex pieces with DivideBlock, then call the list form of CombineBlock
// to rejoin the slices. Merging depends on current plane equations, because blocks join only where
// their tops and bottoms lie on common planes.
constexpr double kEps = KIV_EPS_COINCIDE;

bool Same(const CKivBlockCoord& p, const CKivBlockCoord& q)
{
    return p.IsSameCoord2(nullptr, q);
}

int Wrap(int i, int n)
{
    // The remainder keeps the sign of i, so for n = 4 an i of -1 gives -1 and is lifted to 3,
    // while 5 gives 1. FollowRun counts b's index below zero and relies on this. n must not be 0.
    i %= n;
    return i < 0 ? i + n : i;
}

// A new vertex with the source's plan point and heights, floors 0, offsets equal to the heights and an empty
// wall face.
CKivBlockCoord Bare(const CKivBlockCoord& source)
{
    return CKivBlockCoord(source.X(), source.Y(), source.ZH(), source.ZL());
}

// The plan extents of a block's vertices, widened so that blocks whose outlines could share a vertex overlap.
struct PlanBox {
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;

    explicit PlanBox(const CKivBlockCube& block)
    {
        const auto& coords = block.Coords();
        if (coords.empty()) {
            xmin = ymin = 1.0;
            xmax = ymax = -1.0;
            return;
        }
        xmin = xmax = coords.front().X();
        ymin = ymax = coords.front().Y();
        for (const CKivBlockCoord& v : coords) {
            xmin = std::min(xmin, v.X());
            xmax = std::max(xmax, v.X());
            ymin = std::min(ymin, v.Y());
            ymax = std::max(ymax, v.Y());
        }
        constexpr double margin = 4 * KIV_EPS_COINCIDE;
        // Both boxes are widened, so two outlines up to eight tolerances apart still count as
        // touching. The box may let through pairs that do not merge, but it must not rule out a
        // pair whose vertices match within tolerance.
        xmin -= margin;
        ymin -= margin;
        xmax += margin;
        ymax += margin;
    }
    bool Touches(const PlanBox& other) const
    {
        return xmin <= other.xmax && other.xmin <= xmax && ymin <= other.ymax && other.ymin <= ymax;
    }
};

// The vertices of `block` from place `from` forward to place `to` (wrapping), both included.
CKivBlockCoordArray Run(const CKivBlockCube& block, int from, int to)
{
    const int n = block.Size();
    CKivBlockCoordArray run;
    // Both places must lie in 0..n-1, since the walk stops only on reaching `to` exactly; callers
    // wrap them first. With `from` equal to `to` the run is that single vertex.
    for (int k = from;; k = Wrap(k + 1, n)) {
        run.push_back(block.GetCoord(k));
        if (k == to) {
            break;
        }
    }
    return run;
}

// The result of one shared run of two outlines.
enum class RunResult { ClosesOnItself, Merged, Failed };

// Follows the run of shared vertices that starts at a[i] = b[j] (a forwards, b backwards) and builds the merged
// outline into `out`.
RunResult FollowRun(const CKivBlockCube& a, const CKivBlockCube& b, int i, int j, CKivBlockCube& out)
{
    // The caller has already matched a[i] with b[j], so the first step succeeds and k is at least
    // 1 after the loop. s, t and their ends are left unwrapped while walking; A and B wrap them on
    // access.
    const int na = a.Size();
    const int nb = b.Size();
    const auto A = [&](int k) -> const CKivBlockCoord& { return a.GetCoord(Wrap(k, na)); };
    const auto B = [&](int k) -> const CKivBlockCoord& { return b.GetCoord(Wrap(k, nb)); };
    int s = i;
    int t = j;
    int k = 0;
    CKivAreaCoord2D polyA;
    CKivAreaCoord2D polyB;
    // The next matching pair at (s, t), allowing one or two vertices to be passed over on either outline.
    const auto nextPair = [&]() {
        if (Same(A(s), B(t))) {
            return true;
        }
        // Passing over a vertex copes with an extra point on one outline only. Vertices of b are
        // tried before those of a, and s or t moves only when a match is found, so a failed search
        // leaves both one step past the last shared pair.
        for (int skip : {1, 2}) {
            if (Same(A(s), B(t - skip))) {
                t -= skip;
                return true;
            }
        }
        for (int skip : {1, 2}) {
            if (Same(A(s + skip), B(t))) {
                s += skip;
                return true;
            }
        }
        return false;
    };
    while (nextPair()) {
        polyA.push_back(A(s).Plan());
        polyB.push_back(B(t).Plan());
        ++s;
        --t;
        ++k;
        if (k == na && k == nb) {
            if (std::fabs(polyA.Area() - polyB.Area()) > 1e-9) {
                return RunResult::Failed;
            }
            out.Replace(Run(b, Wrap(j, nb), Wrap(t + 1, nb)));
            return RunResult::Merged;
        }
        // Every vertex of b lies on the run, as when b fills a slot in a. The union is then a's
        // own outline from the last shared vertex round to the first, which leaves the slot's
        // inner vertices out.
        if (k == nb) {
            out.Replace(Run(a, Wrap(s - 1, na), Wrap(i, na)));
            return RunResult::Merged;
        }
        if (k == na) {
            return RunResult::Failed;
        }
    }
    const int aEnd = s - 1;
    const int bEnd = t + 1;
    int aStart = i;
    int bStart = j;
    // Vertex i may lie in the middle of the shared run, so the run is also extended backwards from
    // it. The step limit keeps the walk from circling a more than once.
    for (int step = 0; step < na && Same(A(aStart - 1), B(bStart + 1)); ++step) {
        --aStart;
        ++bStart;
    }
    // The run starts and ends at one point, for example where the blocks only touch at a corner.
    // There is no shared edge here, so the caller goes on to its next matching pair.
    if (Same(A(aEnd), A(aStart))) {
        return RunResult::ClosesOnItself;
    }
    CKivBlockCoordArray merged;
    const auto append = [&](const CKivBlockCoord& source) {
        CKivBlockCoord vertex = Bare(source);
        if (merged.empty() || !(merged.back() == vertex)) {
            merged.push_back(std::move(vertex));
        }
    };
    // Each loop leaves out its last vertex because the other loop begins there. For unit squares
    // side by side, a from (0,0) and b from (1,0), the run is (1,0), (1,1). Outline a gives (1,1),
    // (0,1), (0,0) and b gives (1,0), (2,0), (2,1): six vertices around an area of 2.
    for (int m = Wrap(aEnd, na); m != Wrap(aStart, na); m = Wrap(m + 1, na)) {
        append(A(m));
    }
    for (int m = Wrap(bStart, nb); m != Wrap(bEnd, nb); m = Wrap(m + 1, nb)) {
        append(B(m));
    }
    out.Replace(std::move(merged));
    out.EraseSamePoint();
    // Both checks return true when the outline is sound, so a repeated point or a crossing edge
    // rejects the merge.
    if (!out.CheckSameCoord() || !out.CheckCross()) {
        return RunResult::Failed;
    }
    out.DeleteOnLine();
    return out.Size() < 3 ? RunResult::Failed : RunResult::Merged;
}

} // namespace

// Takes both blocks by value because vertices are inserted into them before matching. Only blocks
// with the same PpNo are joined. The first shared run that does not close on itself decides the
// result; no later pair is tried after it. `out` may already be overwritten when false is
// returned, so callers must use it only on true.
bool CKivBlockCubeArray::CombineBlock(const CPrfPlanParam* profiles, CKivBlockCube a, CKivBlockCube b,
                                      CKivBlockCube* out)
{
    if (a.PpNo() != b.PpNo() || out == nullptr) {
        return false;
    }
    const double areaA = std::fabs(a.CalcArea());
    const double areaB = std::fabs(b.CalcArea());
    // Both directions are needed. Where a short edge of one block lies along a longer edge of the
    // other, the longer one has no vertices at the ends of the contact, and FollowRun can match
    // only vertices.
    CombineBlockSub(profiles, a, b);
    CombineBlockSub(profiles, b, a);
    if (a.Size() == 0) {
        return false;
    }
    for (int i = 0; i < a.Size(); ++i) {
        for (int j = 0; j < b.Size(); ++j) {
            if (!Same(a.GetCoord(i), b.GetCoord(j))) {
                continue;
            }
            const RunResult result = FollowRun(a, b, i, j, *out);
            if (result == RunResult::ClosesOnItself) {
                continue;
            }
            // A run may pass over up to two vertices of either outline; where that skips a stretch of outline
            // that is not shared (the inner side of a ring), the outline found is not the union. The union of
            // two blocks is at least as large as either and at most as large as both together.
            const double areaOut = std::fabs(out->CalcArea());
            const double slack = 1e-9 + 1e-9 * (areaA + areaB);
            // With areas 4 and 3, a union below 4 or above 7 is refused, apart from rounding
            // slack.
            if (result == RunResult::Failed || areaOut < std::max(areaA, areaB) - slack ||
                areaOut > areaA + areaB + slack) {
                return false;
            }
            out->SetType();
            out->SetPpNo(nullptr, 0, -1);
            out->SetMark(false);
            return true;
        }
    }
    return false;
}

// Inserts into `a` each vertex of `b` that lies on an edge of `a` but away from its ends. The two
// must be different objects, as b's vertices are walked while a's grow.
void CKivBlockCubeArray::CombineBlockSub(const CPrfPlanParam* profiles, CKivBlockCube& a, const CKivBlockCube& b)
{
    const CPrfPlanItem* item = a.ProfileItem(profiles);
    for (int i = 0; i < a.Size(); ++i) {
        for (const CKivBlockCoord& p : b.Coords()) {
            // The edge is read again for every point because an insertion changes the outline. The
            // outer loop reads the size again too, so the added edges are visited as well.
            const CKivCoord2D start = a.GetCoord(i).Plan();
            const CKivCoord2D end = a.GetCoord(a.NextPos(i)).Plan();
            double c, s, length;
            CalcCosSin(start, end, &c, &s, &length);
            const double dx = p.X() - start.x;
            const double dy = p.Y() - start.y;
            const double along = c * dx + s * dy;
            const double across = c * dy - s * dx;
            // On the edge from (0,0) to (10,0), the point (4,0) has along 4 and across 0 and is
            // inserted. A point within tolerance of either end is left out, which avoids a second
            // vertex beside the existing one.
            if (along >= kEps && -kEps < across && across < kEps && along - length <= -kEps) {
                a.InsertCoord(item, i, p);
            }
        }
    }
}

void CKivBlockCubeArray::CombineBlock(const CPrfPlanParam* profiles)
{
    // The plane tests below read the coefficients of these blocks, so both planes are brought up
    // to date first, even when there is only one block.
    for (CKivBlockCube& block : m_blocks) {
        block.GetPlaneEquation(false);
        block.GetPlaneEquation(true);
    }
    if (m_blocks.size() < 2) {
        return;
    }
    // A merged block can reach neighbours that neither part could join, so passes repeat until one
    // makes no merge. Each merge removes a block, so this ends.
    bool merged = true;
    while (merged) {
        merged = false;
        std::vector<PlanBox> boxes;
        boxes.reserve(m_blocks.size());
        for (const CKivBlockCube& block : m_blocks) {
            boxes.emplace_back(block);
        }
        for (int i = Size() - 1; i >= 1; --i) {
            for (int j = i - 1; j >= 0; --j) {
                CKivBlockCube& bi = m_blocks[static_cast<std::size_t>(i)];
                CKivBlockCube& bj = m_blocks[static_cast<std::size_t>(j)];
                // Outlines that cannot share a vertex do not merge: the pair is passed over without a test.
                if (!boxes[static_cast<std::size_t>(i)].Touches(boxes[static_cast<std::size_t>(j)])) {
                    continue;
                }
                // The vertices of block i must fit the top and the bottom plane of block j.
                // Without this, two blocks with matching outlines but different roofs would become
                // one.
                if (!bi.Check_SBlockChkPlane(false, bj.PlaneA(false), bj.PlaneB(false), bj.PlaneC(false),
                                             bj.PlaneD(false)) ||
                    !bi.Check_SBlockChkPlane(true, bj.PlaneA(true), bj.PlaneB(true), bj.PlaneC(true),
                                             bj.PlaneD(true))) {
                    continue;
                }
                CKivBlockCube joined;
                if (!CombineBlock(profiles, bi, bj, &joined)) {
                    continue;
                }
                const CPrfPlanItem* item = joined.ProfileItem(profiles);
                for (CKivBlockCoord& v : joined.Coords()) {
                    // Without profiles the heights stay as the merge left them. With them, each
                    // height is set again to its own value together with the profile item, since
                    // bare vertices come with floor 0.
                    if (profiles != nullptr) {
                        v.SetZH(v.ZH(), item);
                        v.SetZL(v.ZL(), item);
                    }
                }
                // The lower block takes the union and the higher one is erased, so only places
                // already visited shift. The boxes must change in step with the blocks, because
                // both are read by the same index.
                BuildOverWrite(j, joined.Coords());
                boxes[static_cast<std::size_t>(j)] = PlanBox(m_blocks[static_cast<std::size_t>(j)]);
                Erase(i);
                boxes.erase(boxes.begin() + i);
                merged = true;
                // Place i no longer holds the block being compared, so the inner loop must end
                // here.
                break;
            }
        }
    }
}

// Sorts a copy of the block into the first group whose leading block fits its planes, or starts a
// new group. The block's planes must be set beforehand, and no group may be empty, since the front
// of each is read.
void CKivBlockCubeArray::AddCombineWork(std::vector<std::vector<CKivBlockCube>>& groups, CKivBlockCube& block)
{
    for (std::vector<CKivBlockCube>& group : groups) {
        CKivBlockCube& first = group.front();
        if (first.Check_SBlockChkPlane(false, block.PlaneA(false), block.PlaneB(false), block.PlaneC(false),
                                       block.PlaneD(false)) &&
            first.Check_SBlockChkPlane(true, block.PlaneA(true), block.PlaneB(true), block.PlaneC(true),
                                       block.PlaneD(true))) {
            group.push_back(block);
            return;
        }
    }
    groups.push_back(std::vector<CKivBlockCube>{block});
}

// Makes one pass from the back and tests no planes, so the group should already share them, as
// AddCombineWork arranges. A block that joins none is not tried again after later merges, unlike
// in the list form.
void CKivBlockCubeArray::CombineBlock(const CPrfPlanParam* profiles, std::vector<CKivBlockCube>& group)
{
    for (int i = static_cast<int>(group.size()) - 1; i >= 1; --i) {
        for (int j = i - 1; j >= 0; --j) {
            CKivBlockCube joined;
            if (!CombineBlock(profiles, group[static_cast<std::size_t>(i)], group[static_cast<std::size_t>(j)],
                              &joined)) {
                continue;
            }
            CKivBlockCube& target = group[static_cast<std::size_t>(j)];
            // The lower block keeps its other data and takes only the merged vertices; its extents
            // must then be renewed to fit them.
            target.Replace(std::move(joined.Coords()));
            target.SetMinMax();
            group.erase(group.begin() + i);
            break;
        }
    }
}

// Rebuilds the list from the outer edges of all its blocks together instead of merging pairs.
// Edges not marked inner are chained into closed loops, and each loop becomes one block. The old
// blocks' own data is not carried over, apart from the heights taken from the first block.
void CKivBlockCubeArray::CombineBlock2(const CPrfPlanParam* /*profiles*/)
{
    if (m_blocks.empty()) {
        return;
    }
    CKivAreaToWall walls;
    for (const CKivBlockCube& block : m_blocks) {
        const int n = block.Size();
        for (int k = 0; k < n; ++k) {
            walls.AddLine(block.GetCoord(k == 0 ? n - 1 : k - 1).Plan(), block.GetCoord(k).Plan());
        }
    }
    CKivCoord2DArray points;
    CKivBlockEdgeArray edges;
    for (const CKivWallLine& line : walls.GetLines()) {
        if (!line.inner) {
            const int from = points.Add(line.begin);
            const int to = points.Add(line.end);
            edges.Add(from, to);
        }
    }
    // The first block's planes give the heights of every new vertex, so the blocks are expected to
    // share their planes. This refers into the list, which therefore must not change until the
    // loops are done.
    CKivBlockCube& heights = m_blocks.front();
    CKivBlockCubeArray outlines;
    while (!edges.empty()) {
        // Edges (0,1), (1,2), (2,0) give a loop that starts as 0, 1, then takes 2, and closes when
        // the last edge leads back to 0.
        std::vector<int> loop{edges.front().first, edges.front().second};
        edges.erase(edges.begin());
        for (;;) {
            const auto next = std::find_if(edges.begin(), edges.end(),
                                           [&](const std::pair<int, int>& e) { return e.first == loop.back(); });
            // A chain that cannot be closed abandons the whole rebuild. Nothing has been written
            // to the list yet, so it stays as it was.
            if (next == edges.end()) {
                return;
            }
            const int to = next->second;
            edges.erase(next);
            if (to == loop.front()) {
                break;
            }
            loop.push_back(to);
        }
        CKivBlockCube outline;
        for (int index : loop) {
            const CKivCoord2D& p = points[static_cast<std::size_t>(index)];
            outline.Append(CKivBlockCoord(p.x, p.y, heights.Check_CalcZH(p), heights.Check_CalcZL(p)));
        }
        outline.GetPlaneEquation(false);
        outline.GetPlaneEquation(true);
        outlines.AddBlock(std::move(outline));
        // Fewer than three edges cannot enclose an area, so leftovers are dropped.
        if (edges.size() < 3) {
            break;
        }
    }
    m_blocks = std::move(outlines.m_blocks);
}

// Removes the blocks and pieces on the `mask` side of the line through p1 and p2. With `out` given
// they are moved there, otherwise they are discarded. `out` must not be this list, since it grows
// while this one is being walked.
void CKivBlockCubeArray::CutBlock(const CPrfPlanParam* profiles, CKivCoord2D p1, CKivCoord2D p2,
                                  CKivBlockCube::DELETEMASK mask, CKivBlockCubeArray* out)
{
    Blocks kept;
    kept.reserve(m_blocks.size());
    for (CKivBlockCube& block : m_blocks) {
        if (out == nullptr && block.Size() < 3) {
            continue;
        }
        std::vector<CKivBlockCube> pieces;
        // Without `out`, Divide gets the mask itself. With `out`, it is asked to delete nothing,
        // because both sides are needed and are sorted below.
        if (!block.Divide(profiles, p1, p2, pieces, out == nullptr ? mask : CKivBlockCube::DELETE_NONE)) {
            if (block.WhitchSide(p1, p2) != mask) {
                kept.push_back(std::move(block));
            } else if (out != nullptr) {
                out->AddBlock(std::move(block));
            }
            continue;
        }
        if (out == nullptr) {
            // Each piece goes in front of the ones before it.
            for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
                it->CheckPlaneParameter();
                kept.push_back(std::move(*it));
            }
            continue;
        }
        for (CKivBlockCube& piece : pieces) {
            if (piece.WhitchSide(p1, p2) == mask) {
                out->AddBlock(std::move(piece));
            } else {
                // Kept pieces go straight into the vector and skip AddBlock's preparation, so
                // their planes are checked here.
                piece.CheckPlaneParameter();
                kept.push_back(std::move(piece));
            }
        }
    }
    m_blocks = std::move(kept);
}

// Sorts the pieces of every block into two lists by side. Both lists are emptied first, so neither
// may be this list. A piece for which WhitchSide reports neither side goes into neither.
void CKivBlockCubeArray::DivideBlock(const CPrfPlanParam* profiles, CKivCoord2D p1, CKivCoord2D p2,
                                     CKivBlockCubeArray& left, CKivBlockCubeArray& right)
{
    left.Clear();
    right.Clear();
    const auto sort = [&](CKivBlockCube& block) {
        const int side = block.WhitchSide(p1, p2);
        if (side == CKivBlockCube::DELETE_LEFT) {
            left.AddBlock(std::move(block));
        } else if (side == CKivBlockCube::DELETE_RIGHT) {
            right.AddBlock(std::move(block));
        }
    };
    for (CKivBlockCube& block : m_blocks) {
        std::vector<CKivBlockCube> pieces;
        if (!block.Divide(profiles, p1, p2, pieces, CKivBlockCube::DELETE_NONE)) {
            // `sort` moves from its argument, so an undivided block is copied to keep this list's
            // own block intact.
            CKivBlockCube copy = block;
            sort(copy);
            continue;
        }
        for (CKivBlockCube& piece : pieces) {
            sort(piece);
        }
    }
}

// Splits the blocks in place and marks each by its side. Bits are added to those already set, so
// calls for several lines add up: work 4 with left bits 1 becomes 5. An undivided block is kept
// even on neither side, whereas such a piece is dropped.
void CKivBlockCubeArray::DivideBlock(const CPrfPlanParam* profiles, CKivCoord2D p1, CKivCoord2D p2, int leftBits,
                                     int rightBits)
{
    const auto bitsOf = [&](int side) {
        if (side == CKivBlockCube::DELETE_LEFT) {
            return leftBits;
        }
        return side == CKivBlockCube::DELETE_RIGHT ? rightBits : 0;
    };
    Blocks marked;
    marked.reserve(m_blocks.size());
    for (CKivBlockCube& block : m_blocks) {
        std::vector<CKivBlockCube> pieces;
        if (!block.Divide(profiles, p1, p2, pieces, CKivBlockCube::DELETE_NONE)) {
            block.SetWork(block.GetWork() | bitsOf(block.WhitchSide(p1, p2)));
            marked.push_back(std::move(block));
            continue;
        }
        for (CKivBlockCube& piece : pieces) {
            const int side = piece.WhitchSide(p1, p2);
            if (side == CKivBlockCube::DELETE_LEFT || side == CKivBlockCube::DELETE_RIGHT) {
                piece.SetWork(piece.GetWork() | bitsOf(side));
                piece.CheckPlaneParameter();
                marked.push_back(std::move(piece));
            }
        }
    }
    m_blocks = std::move(marked);
}

namespace {
// Splits `work` by the edges of a convex piece (counter-clockwise): what lies right of an edge goes to
// `outside`, and `work` keeps what lies left of every edge.
void ClipByConvex(const CPrfPlanParam* profiles, const CKivBlockCube& piece, CKivBlockCubeArray& work,
                  CKivBlockCubeArray& outside)
{
    const int n = piece.Size();
    for (int k = 0; k < n; ++k) {
        CKivBlockCubeArray left;
        CKivBlockCubeArray right;
        // What is cut off leaves `work` at once, so no part reaches `outside` twice. For a block
        // from (0,0) to (4,4) and a piece from (1,1) to (3,3) starting at (1,1), the four edges
        // cut off areas 4, 3, 3 and 2, and 4 remains in `work`.
        work.DivideBlock(profiles, piece.GetCoord(k == 0 ? n - 1 : k - 1).Plan(), piece.GetCoord(k).Plan(), left,
                         right);
        work = std::move(left);
        outside.AddBlock(right);
    }
}

// The cutter's convex pieces; empty when it has none.
std::vector<CKivBlockCube> ConvexPieces(const CPrfPlanParam* profiles, CKivBlockCube& cutter)
{
    std::vector<CKivBlockCube> pieces;
    if (cutter.Size() == 0 || !cutter.CutBlock(profiles, pieces, 0)) {
        pieces.clear();
    }
    return pieces;
}

void SetMinMaxAll(CKivBlockCubeArray& list)
{
    for (CKivBlockCube& block : list) {
        block.SetMinMax();
    }
}
} // namespace

// Subtracts the convex pieces one after another, each from what the earlier ones left over.
// `inside` is added to, not cleared, and receives the removed parts uncombined. A cutter without
// convex pieces removes nothing.
CKivBlockCubeArray CKivBlockCubeArray::SubBlock(const CPrfPlanParam* profiles, CKivBlockCube& cutter,
                                                CKivBlockCubeArray* inside)
{
    CKivBlockCubeArray result = *this;
    for (const CKivBlockCube& piece : ConvexPieces(profiles, cutter)) {
        CKivBlockCubeArray work = std::move(result);
        // A moved-from list has no defined content, so it is emptied before the outside parts are
        // collected in it.
        result.Clear();
        ClipByConvex(profiles, piece, work, result);
        if (inside != nullptr) {
            inside->AddBlock(work);
        }
    }
    // The edge lines cut well beyond the cutter itself, so one block can come back as several
    // slices; this joins those that fit.
    result.CombineBlock(profiles);
    SetMinMaxAll(result);
    return result;
}

// Each block is cut by all cutters on its own before the results are gathered. The final combine
// may also join blocks that were separate in the input.
CKivBlockCubeArray CKivBlockCubeArray::SubBlock(const CPrfPlanParam* profiles, CKivBlockCubeArray& cutters)
{
    CKivBlockCubeArray result;
    for (CKivBlockCube& block : m_blocks) {
        block.CheckPlaneParameter();
        CKivBlockCubeArray remaining;
        remaining.m_blocks.push_back(block);
        for (CKivBlockCube& cutter : cutters.m_blocks) {
            remaining = remaining.SubBlock(profiles, cutter, nullptr);
        }
        result.AddBlock(remaining);
    }
    result.CombineBlock(profiles);
    return result;
}

// Forms the union by adding this list to what is left of `other` outside it, so an overlap counts
// once. Areas 4 and 4 overlapping by 1 give 3 + 4 = 7.
CKivBlockCubeArray CKivBlockCubeArray::AddBlock(const CPrfPlanParam* profiles, CKivBlockCubeArray& other)
{
    CKivBlockCubeArray result = other.SubBlock(profiles, *this);
    result.insert(result.Size(), m_blocks.begin(), m_blocks.end());
    result.CombineBlock(profiles);
    return result;
}

// Collects what lies inside each convex piece. Only the part outside a piece is passed on to the
// next, so nothing is collected twice. A cutter without convex pieces gives an empty list.
CKivBlockCubeArray CKivBlockCubeArray::AndBlock(const CPrfPlanParam* profiles, CKivBlockCube& cutter)
{
    CKivBlockCubeArray result;
    CKivBlockCubeArray source = *this;
    for (const CKivBlockCube& piece : ConvexPieces(profiles, cutter)) {
        CKivBlockCubeArray work = std::move(source);
        source.Clear();
        ClipByConvex(nullptr, piece, work, source);
        result.AddBlock(work);
    }
    result.CombineBlock(profiles);
    SetMinMaxAll(result);
    return result;
}

// Every cutter meets the full list, so a region under two cutters enters the result twice before
// the combine.
CKivBlockCubeArray CKivBlockCubeArray::AndBlock(const CPrfPlanParam* profiles, CKivBlockCubeArray& cutters)
{
    CKivBlockCubeArray result;
    for (CKivBlockCube& cutter : cutters.m_blocks) {
        CKivBlockCubeArray part = AndBlock(profiles, cutter);
        result.m_blocks.insert(result.m_blocks.end(), std::make_move_iterator(part.m_blocks.begin()),
                               std::make_move_iterator(part.m_blocks.end()));
    }
    result.CombineBlock(profiles);
    return result;
}

namespace {
// Shares one loop between the two solid subtractions, which differ only in the block method passed
// in. Combining without profiles leaves the resulting heights as they are.
CKivBlockCubeArray SolidSubEach(CKivBlockCubeArray& list, CKivBlockCubeArray& others,
                                CKivBlockCubeArray (CKivBlockCube::*subtract)(CKivBlockCubeArray&))
{
    CKivBlockCubeArray result;
    for (CKivBlockCube& block : list) {
        result.AddBlock((block.*subtract)(others));
    }
    result.CombineBlock(nullptr);
    return result;
}
} // namespace

CKivBlockCubeArray CKivBlockCubeArray::SolidSubBlock(CKivBlockCubeArray& others)
{
    return SolidSubEach(*this, others, &CKivBlockCube::SolidSubBlock);
}

CKivBlockCubeArray CKivBlockCubeArray::SolidSubBlock2(CKivBlockCubeArray& others)
{
    return SolidSubEach(*this, others, &CKivBlockCube::SolidSubBlock2);
}
