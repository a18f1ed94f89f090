// Cutting and dividing one block: by a vertical plane given as a line in plan (Divide), where a sloped face
// meets a height, by a horizontal plane, by an arbitrary plane, and into convex pieces. Every piece is the
// block's header (planes, flags, numbers) with the piece's outline; the block's own vertices keep all their data
// and vertices made on a cut line get interpolated heights and an empty wall face.
#include <algorithm>
#include <cmath>
#include <utility>

#include "CKivBlockCube.h"
#include "CPrfPlanParam.h"
#include "KivCommon.h"
#include "KivTolerance.h"

namespace {

// A point closer than this to the cut line counts as lying on it, and most height comparisons use
// it as well. The 1e-6 below serves area signs, the side masks and the outline checks of the
// convex split.
constexpr double kEps = KIV_EPS_COINCIDE;
constexpr double kTiny = 1e-6;

// The frame of a directed line: u along it from p1, v to its left.
struct LineFrame {
    CKivCoord2D origin;
    double c = 0.0;
    double s = 0.0;

    LineFrame(const CKivCoord2D& p1, const CKivCoord2D& p2) : origin(p1) { CalcCosSin(p1, p2, &c, &s, nullptr); }
    double U(double x, double y) const { return (x - origin.x) * c + (y - origin.y) * s; }
    double V(double x, double y) const { return (y - origin.y) * c - (x - origin.x) * s; }
    double X(double u, double v) const { return origin.x + u * c - v * s; }
    double Y(double u, double v) const { return origin.y + v * c + u * s; }
};

// The sign of a chain's area: +1, -1, or 0 when its size is at most 1e-6.
int AreaSign(double area)
{
    if (std::fabs(area) <= kTiny) {
        return 0;
    }
    return area > 0.0 ? 1 : -1;
}

// The recursive splitting of an outline in line-frame coordinates. Chains are lists of indices into the framed
// vertex list; a piece's vertices are copied only when the piece is made. A position is held as its rank in
// the ascending list of all positions, and every vertex on the line knows the rank of its along-coordinate, so
// that finding the vertex at a position is a look-up in a table filled once per chain.
class Divider {
public:
    // The block, the vertices and the output list are held by reference, so they must outlive the
    // divider. The positions are needed only here and must be ascending without duplicates,
    // because the rank is found by binary search.
    Divider(const CKivBlockCube& block, const CKivBlockCoordArray& vertices, const std::vector<double>& positions,
            std::vector<CKivBlockCube>& pieces)
        : m_block(block), m_vertices(vertices), m_pieces(pieces), m_stamp(positions.size(), 0),
          m_first(positions.size(), -1)
    {
        // The line-frame points apart from the vertices, so that the splitting reads them close together.
        m_points.reserve(vertices.size());
        m_rank.reserve(vertices.size());
        for (const CKivBlockCoord& v : vertices) {
            m_points.push_back(v.Plan());
            int rank = -1;
            // The exact comparison works because Divide has already snapped near-zero offsets to
            // 0.0 and builds its crossings with 0.0.
            if (v.Y() == 0.0) {
                // The search finds an equal value because the positions were collected from these
                // same vertices. With positions {0, 4, 10}, a vertex at 4 gets rank 1.
                rank = static_cast<int>(std::lower_bound(positions.begin(), positions.end(), v.X()) - positions.begin());
            }
            m_rank.push_back(rank);
        }
    }

    bool Ok() const { return m_ok; }

    // Cuts the chain at the first chord that runs inside it and hands both halves on with the
    // remaining positions. A chain that reaches only one side of the line needs no further cut and
    // becomes a piece as it stands.
    void Split(const std::vector<int>& chain, std::vector<int> positions)
    {
        bool left = false;
        bool right = false;
        for (int index : chain) {
            const double v = Point(index).y;
            // Vertices within the tolerance set neither flag, so an outline that merely touches
            // the line still counts as one-sided.
            left = left || v >= kEps;
            right = right || v <= -kEps;
        }
        if (left != right) {
            AddPiece(chain, false);
            m_ok = true;
            return;
        }
        IndexOnLine(chain);
        // The caller passes on all its remaining positions. Those with no vertex in this chain
        // belong to the other half and have to go before neighbours are paired.
        std::erase_if(positions, [&](int rank) { return First(rank) < 0; });
        std::size_t first = 0;
        // A chord outside the outline is passed over: the next pair of positions is tried on the same chain.
        while (positions.size() - first >= 2) {
            const int a = First(positions[first]);
            // Places a and b cut the closed chain in two: a forward to b, and b forward to a. Both
            // parts contain the two end vertices, so the chord becomes an edge of each.
            const int b = First(positions[first + 1]);
            const int signA = AreaSign(ChainArea(chain, a, b));
            const int signB = AreaSign(ChainArea(chain, b, a));
            ++first;
            // An outline that runs anticlockwise has positive area here. A negative part means
            // that it runs the other way round, so the chord lies outside the outline.
            if (signA == -1 || signB == -1) {
                continue;
            }
            // The far end of the chord stays in the list because it may start the next chord. With
            // positions {0, 1, 2}, the chord 0-1 leaves {1, 2}.
            const std::vector<int> rest(positions.begin() + static_cast<long>(first), positions.end());
            // Both halves are copied out before either is split, because the nested call
            // overwrites the table that a and b were read from.
            const std::vector<int> chainA = SubChain(chain, a, b);
            const std::vector<int> chainB = SubChain(chain, b, a);
            // With fewer than two positions left there is no further chord, so the halves are
            // final.
            if (rest.size() < 2) {
                Finish(chainA, signA);
                Finish(chainB, signB);
                return;
            }
            // A half with zero area is not taken further, since there is nothing in it to cut.
            if (signA > 0) {
                Split(chainA, rest);
            }
            if (signB > 0) {
                Split(chainB, rest);
            }
            return;
        }
    }

private:
    // Records, for the chain, the first place of a vertex at each position. A chain's table is read only before
    // the chains split from it are taken up, so one table serves every chain, its entries stamped by chain.
    void IndexOnLine(const std::vector<int>& chain)
    {
        // The stamp starts at 0 and is raised before the first use, so untouched entries read as
        // empty. Raising it empties the whole table without clearing it.
        ++m_chainStamp;
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const int rank = m_rank[static_cast<std::size_t>(chain[k])];
            // When several vertices share a position, the first one in chain order is kept.
            if (rank >= 0 && m_stamp[static_cast<std::size_t>(rank)] != m_chainStamp) {
                m_stamp[static_cast<std::size_t>(rank)] = m_chainStamp;
                m_first[static_cast<std::size_t>(rank)] = static_cast<int>(k);
            }
        }
    }

    // The first place in the current chain of a vertex at the position; -1 when none.
    int First(int rank) const
    {
        return m_stamp[static_cast<std::size_t>(rank)] == m_chainStamp ? m_first[static_cast<std::size_t>(rank)] : -1;
    }

    const CKivCoord2D& Point(int index) const { return m_points[static_cast<std::size_t>(index)]; }

    // The area of the chain from place a forward to place b (wrapping, both ends included), summed as
    // CKivBlockCube::CalcArea sums a vertex list.
    double ChainArea(const std::vector<int>& chain, int a, int b) const
    {
        const int n = static_cast<int>(chain.size());
        // The added n keeps the remainder non-negative when the run wraps. With n = 6, a = 4 and b
        // = 1 the count is 4: places 4, 5, 0 and 1.
        const int count = (b - a + n) % n + 1;
        double sum = 0.0;
        // Starting with b as the predecessor makes the first term the closing edge from b back to
        // a, which is the chord.
        int prev = b;
        int k = a;
        for (int step = 0; step < count; ++step) {
            const CKivCoord2D& p = Point(chain[static_cast<std::size_t>(prev)]);
            const CKivCoord2D& q = Point(chain[static_cast<std::size_t>(k)]);
            sum += (p.x - q.x) * (q.y + p.y);
            prev = k;
            k = k + 1 == n ? 0 : k + 1;
        }
        return sum / 2.0;
    }

    // Copies the places from a forward to b, both included, wrapping at the end. The test comes
    // after the copy so that b itself is taken.
    static std::vector<int> SubChain(const std::vector<int>& chain, int a, int b)
    {
        const int n = static_cast<int>(chain.size());
        std::vector<int> sub;
        sub.reserve(static_cast<std::size_t>((b - a + n) % n + 1));
        for (int k = a;; k = k + 1 == n ? 0 : k + 1) {
            sub.push_back(chain[static_cast<std::size_t>(k)]);
            if (k == b) {
                break;
            }
        }
        return sub;
    }

    // Takes a half that needs no more cuts. A half of zero area yields no piece but still counts
    // as a successful division; a negative one does neither.
    void Finish(const std::vector<int>& chain, int sign)
    {
        if (sign > 0) {
            AddPiece(chain, true);
        }
        if (sign >= 0) {
            m_ok = true;
        }
    }

    // The piece's vertices are still in line-frame coordinates here. Divide turns them back after
    // applying its side mask.
    void AddPiece(const std::vector<int>& chain, bool eraseSame)
    {
        CKivBlockCube piece = m_block.Shell();
        CKivBlockCoordArray& coords = piece.Coords();
        coords.reserve(chain.size());
        for (int index : chain) {
            coords.push_back(m_vertices[static_cast<std::size_t>(index)]);
        }
        // A half that was cut by a chord may hold coinciding neighbours, so they are removed.
        // One-sided chains skip this step, and Divide repeats the removal for every piece it
        // keeps.
        if (eraseSame) {
            piece.EraseSamePoint();
        }
        m_pieces.push_back(std::move(piece));
    }

    const CKivBlockCube& m_block;
    const CKivBlockCoordArray& m_vertices;
    std::vector<CKivBlockCube>& m_pieces;
    std::vector<CKivCoord2D> m_points;
    // The rank of each framed vertex's position, -1 off the line; the table of the current chain.
    std::vector<int> m_rank;
    std::vector<unsigned> m_stamp;
    std::vector<int> m_first;
    unsigned m_chainStamp = 0;
    bool m_ok = false;
};

// Some vertex has a top (bottom) height more than `tolerance` above (below) z.
struct HeightSides {
    bool above = false;
    bool below = false;
};

// With `inclusive` a difference of exactly the tolerance counts as above or below; without it the
// difference must be larger. Both flags can be set when the face crosses z, and neither is set
// when it lies at z.
HeightSides SidesOf(const CKivBlockCube& block, double z, bool bottom, double tolerance, bool inclusive)
{
    HeightSides sides;
    for (const CKivBlockCoord& v : block.Coords()) {
        const double d = v.point.GetZ(bottom) - z;
        sides.above = sides.above || (inclusive ? d >= tolerance : d > tolerance);
        sides.below = sides.below || (inclusive ? d <= -tolerance : d < -tolerance);
    }
    return sides;
}

// Solves a*x + b*y + c*z + d = 0 for z, so c must not be zero; the callers check this first. For a
// = b = 0, c = 1, d = -5 the height is 5 everywhere.
double PlaneHeight(double a, double b, double c, double d, double x, double y)
{
    return -(a * x + b * y + d) / c;
}

} // namespace

// Appends the pieces to the list and returns true when the line gives a valid division, even if
// the mask then removes every piece. On false the list is as it was on entry. The block must not
// be an element of `pieces`, because appending can move the elements while the block is still
// being read.
bool CKivBlockCube::Divide(const CPrfPlanParam* profiles, CKivCoord2D p1, CKivCoord2D p2,
                           std::vector<CKivBlockCube>& pieces, DELETEMASK mask)
{
    CheckPlaneParameter();
    if (std::fabs(m_h.area) <= 1e-9) {
        return false;
    }
    const LineFrame frame(p1, p2);
    const CPrfPlanItem* item = ProfileItem(profiles);

    // The vertices in the line frame, with a new vertex wherever an edge crosses the line.
    const std::size_t n = m_coords.size();
    CKivBlockCoordArray framed;
    framed.reserve(n + n / 2 + 2);
    // Snaps a vertex within the tolerance exactly onto the line. That lets the later code compare
    // with 0.0, and it stops an edge that starts almost on the line from getting a second vertex
    // right beside the first.
    const auto toFrame = [&](const CKivBlockCoord& v) {
        const double side = frame.V(v.X(), v.Y());
        return CKivCoord2D(frame.U(v.X(), v.Y()), std::fabs(side) < kEps ? 0.0 : side);
    };
    CKivCoord2D next = n > 0 ? toFrame(m_coords[0]) : CKivCoord2D();
    const CKivCoord2D firstFramed = next;
    for (std::size_t i = 0; i < n; ++i) {
        const CKivCoord2D here = next;
        const std::size_t j = i + 1 == n ? 0 : i + 1;
        next = j == 0 ? firstFramed : toFrame(m_coords[j]);
        // The whole vertex is copied and only its plan coordinates are replaced, so heights and
        // wall data travel with it into the pieces.
        framed.push_back(m_coords[i]);
        framed.back().point.x = here.x;
        framed.back().point.y = here.y;
        // An edge with an end on the line already has its vertex there, and an edge with both ends
        // on one side does not cross. What remains has ends of opposite sign, so the division
        // below cannot be by zero.
        if (here.y == 0.0 || next.y == 0.0 || (here.y > 0.0) == (next.y > 0.0)) {
            continue;
        }
        // From (0, 2) to (4, -2) the crossing is at 0 - 2 * 4 / -4 = 2 along the line. The
        // fraction t is then 0.5, so top heights 10 and 14 give 12.
        const CKivCoord2D crossing(here.x - here.y * (next.x - here.x) / (next.y - here.y), 0.0);
        const double t = length_2point(here, crossing) / length_2point(here, next);
        const CKivBlockCoord& from = m_coords[i];
        const CKivBlockCoord& to = m_coords[j];
        CKivBlockCoord vertex;
        vertex.point.x = crossing.x;
        vertex.point.y = crossing.y;
        vertex.SetZH(from.ZH() + (to.ZH() - from.ZH()) * t, item);
        // The bottom height is interpolated only when `tyuku` is set; otherwise the new vertex
        // keeps its initial bottom height.
        if (m_h.tyuku) {
            vertex.SetZL(from.ZL() + (to.ZL() - from.ZL()) * t, item);
        }
        framed.push_back(std::move(vertex));
    }

    std::vector<double> positions;
    for (const CKivBlockCoord& v : framed) {
        if (v.Y() == 0.0) {
            positions.push_back(v.X());
        }
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    // One position or none means the line misses the outline or touches it at a single point, so
    // there is no chord to cut along.
    if (positions.size() < 2) {
        return false;
    }

    const std::size_t before = pieces.size();
    std::vector<int> chain(framed.size());
    for (std::size_t k = 0; k < chain.size(); ++k) {
        chain[k] = static_cast<int>(k);
    }
    std::vector<int> ranks(positions.size());
    for (std::size_t k = 0; k < ranks.size(); ++k) {
        ranks[k] = static_cast<int>(k);
    }
    // The first chain is the complete framed outline and its ranks are all positions in order. An
    // outline with an edge on the line and nothing beyond it comes back as one piece, with true.
    Divider divider(*this, framed, positions, pieces);
    divider.Split(chain, std::move(ranks));
    if (!divider.Ok()) {
        // Takes back whatever this call has appended and leaves earlier entries alone.
        pieces.resize(before);
        return false;
    }

    // Closes up the kept pieces in place: `kept` is the next slot to fill and never runs ahead of
    // k.
    std::size_t kept = before;
    for (std::size_t k = before; k < pieces.size(); ++k) {
        CKivBlockCube& piece = pieces[k];
        // The mask is tested while Y is still the signed distance from the line, positive on the
        // left. After the coordinates are turned back this test would mean nothing.
        const bool dropLeft = (mask & DELETE_LEFT) != 0 &&
                              std::any_of(piece.m_coords.begin(), piece.m_coords.end(),
                                          [](const CKivBlockCoord& v) { return v.Y() > kTiny; });
        const bool dropRight = (mask & DELETE_RIGHT) != 0 &&
                               std::any_of(piece.m_coords.begin(), piece.m_coords.end(),
                                           [](const CKivBlockCoord& v) { return v.Y() < -kTiny; });
        if (dropLeft || dropRight) {
            continue;
        }
        for (CKivBlockCoord& v : piece.m_coords) {
            const double u = v.X();
            const double side = v.Y();
            v.point.x = frame.X(u, side);
            v.point.y = frame.Y(u, side);
        }
        // Turning back can round neighbours onto the same point, so they are merged again before
        // the outline is judged. Two vertices or fewer enclose no area.
        piece.EraseSamePoint();
        if (piece.Size() <= 2) {
            continue;
        }
        piece.SetMinMax();
        // The test avoids moving a piece onto itself.
        if (kept != k) {
            pieces[kept] = std::move(piece);
        }
        ++kept;
    }
    pieces.resize(kept);
    return true;
}

// Returns the first vertex on the line whose along-coordinate equals u exactly, or -1. The
// vertices must be in line-frame coordinates with their offsets already snapped to 0.0.
int CKivBlockCube::DividSearch(const CKivBlockCoordArray& vertices, double u)
{
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (vertices[i].X() == u && vertices[i].Y() == 0.0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Keeps the list ascending and free of duplicates, provided it was so before. Adding 3 to {1, 4}
// gives {1, 3, 4}, and adding 4 again changes nothing.
void CKivBlockCube::DivideAddXpos(std::vector<double>& positions, double u)
{
    const auto it = std::lower_bound(positions.begin(), positions.end(), u);
    if (it == positions.end() || *it != u) {
        positions.insert(it, u);
    }
}

// Returns the side flags combined: both when the line runs through the block, one when the block
// lies on one side, and 0 when every vertex is within the tolerance of the line.
int CKivBlockCube::WhitchSide(CKivCoord2D p1, CKivCoord2D p2)
{
    CheckPlaneParameter();
    const LineFrame frame(p1, p2);
    int sides = 0;
    for (const CKivBlockCoord& v : m_coords) {
        const double side = frame.V(v.X(), v.Y());
        if (side >= kEps) {
            sides |= DELETE_LEFT;
        }
        if (side <= -kEps) {
            sides |= DELETE_RIGHT;
        }
    }
    return sides;
}

// Divides this block along the plan line where its top plane meets the other block's top plane.
// Only this block's planes are checked here, so the other's must be current on entry. False means
// that no such line was found or that it does not divide the block.
bool CKivBlockCube::CutCrossLine(const CPrfPlanParam* profiles, CKivBlockCube& other,
                                 std::vector<CKivBlockCube>& pieces)
{
    CheckPlaneParameter();
    CKivCoord3D p, q;
    if (!LineEquatinFromPlanes(m_h.top[0], m_h.top[1], m_h.top[2], m_h.top[3], other.m_h.top[0], other.m_h.top[1],
                               other.m_h.top[2], other.m_h.top[3], &p, &q)) {
        return false;
    }
    return Divide(profiles, CKivCoord2D(p.x, p.y), CKivCoord2D(q.x, q.y), pieces, DELETE_NONE);
}

namespace {
// Divides the block along the line where its top (bottom) plane meets the height z; a copy of the block when
// the planes are parallel or the line does not divide it.
void CutFaceAtHeight(CKivBlockCube& block, const CPrfPlanParam* profiles, double z, bool bottom,
                     std::vector<CKivBlockCube>& pieces)
{
    // The plane coefficients are read directly below, so they have to be checked first. Unlike
    // Divide, this function empties the list instead of appending to it.
    block.CheckPlaneParameter();
    pieces.clear();
    CKivCoord3D p, q;
    // The horizontal plane at z is written as 0x + 0y + 1z - z = 0; for z = 3 the last coefficient
    // is -3.
    const bool meet = LineEquatinFromPlanes(block.PlaneA(bottom), block.PlaneB(bottom), block.PlaneC(bottom),
                                            block.PlaneD(bottom), 0.0, 0.0, 1.0, -z, &p, &q);
    if (!meet || !block.Divide(profiles, CKivCoord2D(p.x, p.y), CKivCoord2D(q.x, q.y), pieces,
                               CKivBlockCube::DELETE_NONE)) {
        pieces.clear();
        pieces.push_back(block);
    }
}
} // namespace

void CKivBlockCube::CutTopSlope(const CPrfPlanParam* profiles, double z, std::vector<CKivBlockCube>& pieces,
                                bool dropAbove, bool dropBelow)
{
    CutFaceAtHeight(*this, profiles, z, false, pieces);
    std::erase_if(pieces, [&](const CKivBlockCube& piece) {
        // A piece lying at z within 0.0001 sets neither flag and is kept whatever the drop
        // arguments say. One vertex above is enough for `dropAbove` to remove a piece, even if
        // others lie below.
        const HeightSides sides = SidesOf(piece, z, false, 0.0001, false);
        return (sides.above && dropAbove) || (sides.below && dropBelow);
    });
}

void CKivBlockCube::CutBotSlope(const CPrfPlanParam* profiles, double z, std::vector<CKivBlockCube>& pieces,
                                bool dropAbove, bool dropBelow)
{
    CutFaceAtHeight(*this, profiles, z, true, pieces);
    std::erase_if(pieces, [&](const CKivBlockCube& piece) {
        // Unlike the top cut, a piece is dropped only when it lies wholly on one side. One that
        // still reaches both sides stays.
        const HeightSides sides = SidesOf(piece, z, true, kEps, true);
        return (sides.above && !sides.below && dropAbove) || (sides.below && !sides.above && dropBelow);
    });
}

namespace {
// The list of the block after its sloped top and then its sloped bottom were cut at z, walking from the last
// block to the first and putting each block's pieces in its place.
std::vector<CKivBlockCube> CutSlopedFaces(CKivBlockCube& block, const CPrfPlanParam* profiles, double z)
{
    block.CheckPlaneParameter();
    // Works on a copy, so the caller's block keeps its outline and heights.
    std::vector<CKivBlockCube> list{block};
    // The bottom pass runs over the pieces left by the top pass, so afterwards each block has been
    // offered both cuts.
    for (bool bottom : {false, true}) {
        // Going backwards means that replacing block k by several pieces shifts only blocks
        // already handled.
        for (std::size_t k = list.size(); k-- > 0;) {
            CKivBlockCube& current = list[k];
            if (!(bottom ? current.IsBotSlope() : current.IsTopSlope())) {
                continue;
            }
            std::vector<CKivBlockCube> pieces;
            if (bottom) {
                current.CutBotSlope(profiles, z, pieces, false, false);
            } else {
                current.CutTopSlope(profiles, z, pieces, false, false);
            }
            // The reference `current` is no longer valid after this erase, so its pieces have to
            // be complete by now.
            list.erase(list.begin() + static_cast<long>(k));
            list.insert(list.begin() + static_cast<long>(k), std::make_move_iterator(pieces.begin()),
                        std::make_move_iterator(pieces.end()));
        }
    }
    return list;
}

// Every vertex's top (bottom) height becomes `height(vertex)`, with its floor and offset.
template <class Height>
void SetHeights(CKivBlockCube& block, const CPrfPlanItem* item, bool bottom, Height height)
{
    for (CKivBlockCoord& v : block.Coords()) {
        // The new height is worked out before anything is written, so the function passed in can
        // read both old heights of the vertex.
        const double z = height(v);
        if (bottom) {
            v.SetZL(z, item);
        } else {
            v.SetZH(z, item);
        }
    }
}

// Rewritten heights change the shape, so the type and both face planes are worked out afresh from
// the new vertices.
void Prepare(CKivBlockCube& block)
{
    block.SetType();
    block.GetPlaneEquation(false);
    block.GetPlaneEquation(true);
}
} // namespace

// Splits at z by raising the bottom of one copy and lowering the top of another. A block from 2 to
// 8 cut at 5 gives 5 to 8 and 2 to 5. The sloped faces are cut first so that each part's faces
// stay on one side of z. The parts come out in reverse order of the list, upper before lower.
std::vector<CKivBlockCube> CKivBlockCube::CutBlock(const CPrfPlanParam* profiles, double z, bool dropAbove,
                                                   bool dropBelow)
{
    std::vector<CKivBlockCube> list = CutSlopedFaces(*this, profiles, z);
    std::vector<CKivBlockCube> parts;
    parts.reserve(list.size() * 2);
    for (std::size_t k = list.size(); k-- > 0;) {
        CKivBlockCube& block = list[k];
        const CPrfPlanItem* item = block.ProfileItem(profiles);
        // Both tests are made before any part is built, because the lower part may take the
        // block's contents away.
        const bool upper = !dropAbove && SidesOf(block, z, false, kEps, true).above;
        const bool lower = !dropBelow && SidesOf(block, z, true, kEps, true).below;
        if (upper) {
            CKivBlockCube part = block;
            // Taking the larger height leaves a block that already lies above z alone: with its
            // bottom at 6 and z = 5, the bottom stays 6.
            SetHeights(part, item, true, [&](const CKivBlockCoord& v) { return std::max(v.ZL(), z); });
            Prepare(part);
            parts.push_back(std::move(part));
        }
        if (lower) {
            // The block can be moved from because the upper part, if wanted, was copied above and
            // this list entry is not read again.
            CKivBlockCube part = std::move(block);
            SetHeights(part, item, false, [&](const CKivBlockCoord& v) { return std::min(v.ZH(), z); });
            Prepare(part);
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

std::vector<CKivBlockCube> CKivBlockCube::GetCutHorzPlane(const CPrfPlanParam* profiles, bool dropAbove,
                                                          bool dropBelow, double z)
{
    return CutBlock(profiles, z, dropAbove, dropBelow);
}

// A non-zero `noUpper` or `noLower` leaves out that side. Unlike CutBlock, it compares strictly
// with 0.0001 and rewrites heights only where the block reaches across z.
std::vector<CKivBlockCube> CKivBlockCube::CutPlaneBlock(const CPrfPlanParam* profiles, double z, int noUpper,
                                                        int noLower)
{
    std::vector<CKivBlockCube> list = CutSlopedFaces(*this, profiles, z);
    std::vector<CKivBlockCube> parts;
    parts.reserve(list.size() * 2);
    for (std::size_t k = list.size(); k-- > 0;) {
        const CKivBlockCube& block = list[k];
        const CPrfPlanItem* item = block.ProfileItem(profiles);
        const bool topAbove = SidesOf(block, z, false, 0.0001, false).above;
        const HeightSides bottom = SidesOf(block, z, true, 0.0001, false);
        if (noUpper == 0 && topAbove) {
            CKivBlockCube part = block;
            // A bottom vertex above z means the block stands on the upper side already, so its
            // bottom is kept as it is.
            if (!bottom.above) {
                SetHeights(part, item, true, [&](const CKivBlockCoord& v) { return std::max(v.ZL(), z); });
            }
            Prepare(part);
            parts.push_back(std::move(part));
        }
        if (noLower == 0 && bottom.below) {
            CKivBlockCube part = block;
            // If the top does not rise above z, the whole block belongs to the lower side and
            // keeps its top.
            if (topAbove) {
                SetHeights(part, item, false, [&](const CKivBlockCoord& v) { return std::min(v.ZH(), z); });
            }
            Prepare(part);
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

// Finds where the outline's edges, taken at the height of the top or bottom face, meet the plane,
// and divides along the line from the first such point to the last. The pieces keep the face
// heights; only the outline is cut. When there is no cut nothing is added, and CutByPlane1 relies
// on this to tell an uncut block.
void CKivBlockCube::CutByPlane2(const CPrfPlanParam* profiles, double a, double b, double c, double d, bool useTop,
                                std::vector<CKivBlockCube>& pieces)
{
    // A vertical plane gives no heights to compare with.
    if (c == 0.0) {
        return;
    }
    const int n = Size();
    std::vector<CKivCoord2D> points;
    for (int k = 0; k < n; ++k) {
        const CKivBlockCoord& p = GetCoord(k == 0 ? n - 1 : k - 1);
        const CKivBlockCoord& q = GetCoord(k);
        // GetZ takes true for the bottom, hence the negation.
        const double hp = p.point.GetZ(!useTop);
        const double hq = q.point.GetZ(!useTop);
        const double zp = PlaneHeight(a, b, c, d, p.X(), p.Y());
        const double zq = PlaneHeight(a, b, c, d, q.X(), q.Y());
        // Skips an edge whose two ends are both clearly above or both clearly below the plane.
        if ((hp - zp >= kEps && hq - zq >= kEps) || (zp - hp >= kEps && zq - hq >= kEps)) {
            continue;
        }
        const double rate = (zq - zp) - (hq - hp);
        // An edge along which the face keeps its distance from the plane lies in it: its start stands for it.
        const double t = rate == 0.0 ? 0.0 : (hp - zp) / rate;
        points.push_back(p.Plan().GetCoord(q.Plan(), t));
    }
    if (points.size() >= 2) {
        Divide(profiles, points.front(), points.back(), pieces, DELETE_NONE);
    }
}

// Keeps the part of the block below the plane, or above it when `keepBelow` is false, and appends
// the result. The outline is first cut where the plane meets the top and then where it meets the
// bottom, so that each face of a piece can be treated as lying on one side. Earlier entries of
// `pieces` are not touched.
void CKivBlockCube::CutByPlane1(const CPrfPlanParam* profiles, double a, double b, double c, double d,
                                bool keepBelow, std::vector<CKivBlockCube>& pieces)
{
    if (c == 0.0) {
        return;
    }
    const std::size_t before = pieces.size();
    {
        CKivBlockCube copy = *this;
        std::vector<CKivBlockCube> cut;
        copy.CutByPlane2(profiles, a, b, c, d, true, cut);
        // An empty result means the plane does not cut the top, so the uncut copy goes on to the
        // bottom cut.
        if (cut.empty()) {
            pieces.push_back(std::move(copy));
        } else {
            pieces.insert(pieces.end(), std::make_move_iterator(cut.begin()), std::make_move_iterator(cut.end()));
        }
    }
    for (std::size_t k = before; k < pieces.size();) {
        std::vector<CKivBlockCube> cut;
        // The cut goes into its own list because the block being cut is itself an element of
        // `pieces`.
        pieces[k].CutByPlane2(profiles, a, b, c, d, false, cut);
        if (cut.empty()) {
            ++k;
            continue;
        }
        pieces.erase(pieces.begin() + static_cast<long>(k));
        pieces.insert(pieces.begin() + static_cast<long>(k), std::make_move_iterator(cut.begin()),
                      std::make_move_iterator(cut.end()));
        // Steps over the pieces just inserted so that they are not cut a second time.
        k += cut.size();
    }
    // The flags describe the plane relative to the face, not the face relative to the plane:
    // `above` means that the plane passes over the face somewhere.
    const auto planeSides = [&](const CKivBlockCube& block, bool bottom) {
        HeightSides sides;
        for (const CKivBlockCoord& v : block.Coords()) {
            const double diff = PlaneHeight(a, b, c, d, v.X(), v.Y()) - v.point.GetZ(bottom);
            sides.above = sides.above || diff >= kEps;
            sides.below = sides.below || diff <= -kEps;
        }
        return sides;
    };
    const auto onPlane = [&](const CKivBlockCoord& v) { return PlaneHeight(a, b, c, d, v.X(), v.Y()); };
    // The top pass must come first. With `keepBelow` and the plane at 5, a block from 6 to 9
    // briefly gets its top set to 5, below its own bottom; the bottom pass then finds the plane
    // under the bottom and removes it.
    for (bool bottom : {false, true}) {
        std::size_t kept = before;
        for (std::size_t k = before; k < pieces.size(); ++k) {
            CKivBlockCube& block = pieces[k];
            const HeightSides sides = planeSides(block, bottom);
            const bool aboveOnly = sides.above && !sides.below;
            const bool belowOnly = sides.below && !sides.above;
            // A plane under the bottom leaves nothing of the block below it, and a plane over the
            // top leaves nothing above it.
            const bool remove = bottom ? (belowOnly && keepBelow) : (aboveOnly && !keepBelow);
            if (remove) {
                continue;
            }
            // The top above the plane is pulled down onto it. A block from 2 to 8 with the plane
            // at 5 becomes 2 to 5.
            if (!bottom && belowOnly && keepBelow) {
                SetHeights(block, block.ProfileItem(profiles), false, onPlane);
            }
            if (bottom && aboveOnly && !keepBelow) {
                SetHeights(block, block.ProfileItem(profiles), true, onPlane);
            }
            if (kept != k) {
                pieces[kept] = std::move(block);
            }
            ++kept;
        }
        pieces.resize(kept);
    }
}

// ---- convex split

std::vector<int> CKivBlockCube::IsOukata() const
{
    std::vector<int> reflex;
    const int n = Size();
    for (int i = 0; i < n; ++i) {
        const CKivBlockCoord& pred = GetCoord(i == 0 ? n - 1 : i - 1);
        const CKivBlockCoord& v = GetCoord(i);
        const CKivBlockCoord& succ = GetCoord(i + 1 == n ? 0 : i + 1);
        const double turn = (v.X() - pred.X()) * (succ.Y() - v.Y()) - (v.Y() - pred.Y()) * (succ.X() - v.X());
        if (turn < 0.0 && std::fabs(turn) > kTiny) {
            reflex.push_back(i);
        }
    }
    return reflex;
}

// Lists the vertices that lie to the left of the outgoing edge as seen from corner i, in index
// order and regardless of distance. They are only candidates: whether the chord stays inside is
// for the caller to test. An index out of range gives an empty list.
std::vector<int> CKivBlockCube::CutBlockSearchNearistPoint(const CPrfPlanParam* /*profiles*/, int i) const
{
    std::vector<int> found;
    const int n = Size();
    if (i < 0 || i >= n) {
        return found;
    }
    const int pred = i == 0 ? n - 1 : i - 1;
    const int succ = i + 1 == n ? 0 : i + 1;
    const CKivBlockCoord& v = GetCoord(i);
    double c, s;
    CalcCosSin(GetCoord(pred).Plan(), v.Plan(), &c, &s, nullptr);
    // The angle from the direction of the incoming edge, positive to the left. In the outline with
    // the inward corner (2,2), the outgoing edge is at -90 degrees and (0,0) at 45, so (0,0) is a
    // candidate.
    const auto angle = [&](const CKivBlockCoord& w) {
        const double dx = w.X() - v.X();
        const double dy = w.Y() - v.Y();
        return std::atan2(c * dy - s * dx, dx * c + dy * s);
    };
    const double theta0 = angle(GetCoord(succ));
    for (int k = 0; k < n; ++k) {
        if (k != pred && k != i && k != succ && angle(GetCoord(k)) > theta0) {
            found.push_back(k);
        }
    }
    return found;
}

// True when no edge of the outline touches or crosses another apart from their shared corners. It
// stops at the first offending edge.
bool CKivBlockCube::CheckCross2() const
{
    const int n = Size();
    for (int k = 0; k < n; ++k) {
        const int prev = k == 0 ? n - 1 : k - 1;
        if (!CheckCross2(GetCoord(prev).Plan(), GetCoord(k).Plan(), prev, k)) {
            return false;
        }
    }
    return true;
}

// Tests the segment from a to b, whose ends are the vertices at the two indices, against the rest
// of the outline. A vertex lying on the segment is looked for first, then edges crossing it.
bool CKivBlockCube::CheckCross2(const CKivCoord2D& a, const CKivCoord2D& b, int startIndex, int endIndex) const
{
    const int n = Size();
    double c, s, length;
    CalcCosSin(a, b, &c, &s, &length);
    for (int k = 0; k < n; ++k) {
        const CKivCoord2D p = GetCoord(k).Plan();
        if (k == startIndex || k == endIndex) {
            continue;
        }
        const double u = (p.x - a.x) * c + (p.y - a.y) * s;
        const double v = (p.y - a.y) * c - (p.x - a.x) * s;
        if (std::fabs(v) <= kTiny && u > kTiny && u < length - kTiny) {
            return false;
        }
    }
    for (int k = 0; k < n; ++k) {
        const int prev = k == 0 ? n - 1 : k - 1;
        // The edge leaving `startIndex` is the tested one itself and begins at a, so it would fail
        // the check below.
        if (prev == startIndex) {
            continue;
        }
        const CKivCoord2D start = GetCoord(prev).Plan();
        // Another edge that begins at a means the outline passes through the same point twice,
        // which is rejected too.
        if (length_2point(start, a) <= kTiny || IsLineCrossed2(a, b, start, GetCoord(k).Plan())) {
            return false;
        }
    }
    return true;
}

bool CKivBlockCube::IsLineCrossed2(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p,
                                   const CKivCoord2D& q, CKivCoord2D* /*point*/)
{
    double c, s, length;
    CalcCosSin(a, b, &c, &s, &length);
    // Strictly between the ends of ab, with a margin of 1e-6. Edges that merely share a corner
    // with ab therefore do not count as crossing it.
    const auto inside = [&](double u) {
        return u > 0.0 && std::fabs(u) > kTiny && u - length <= 0.0 && std::fabs(u - length) > kTiny;
    };
    const double up = (p.x - a.x) * c + (p.y - a.y) * s;
    const double vp = (p.y - a.y) * c - (p.x - a.x) * s;
    const double uq = (q.x - a.x) * c + (q.y - a.y) * s;
    const double vq = (q.y - a.y) * c - (q.x - a.x) * s;
    // With both points on the line through ab there is no single crossing, so it is enough that
    // either falls inside ab.
    if (std::fabs(vp) <= kTiny && std::fabs(vq) <= kTiny) {
        return inside(up) || inside(uq);
    }
    if (std::fabs(vp - vq) <= kTiny || (vp > kTiny && vq > kTiny) || (vp < -kTiny && vq < -kTiny)) {
        return false;
    }
    // Where pq meets the line through ab. From (2, -1) to (4, 1) in this frame it is 2 + 1 * 2 / 2
    // = 3.
    const double t = up - vp * (uq - up) / (vq - vp);
    if (!inside(t)) {
        return false;
    }
    const CKivCoord2D crossing(a.x + t * c, a.y + t * s);
    const double m = length_2point(p, q);
    const double along = ((crossing.x - p.x) * (q.x - p.x) + (crossing.y - p.y) * (q.y - p.y)) / m;
    // Here the ends of pq are included, so a pq that just reaches the inside of ab counts as
    // crossing.
    return along >= -kTiny && along - m <= kTiny;
}

// Splits the outline along chords between its own vertices until no inward corner is left, so no
// new heights are needed. Chords are tried in turn, and one is given up if either half cannot be
// split further. On false nothing has been added to `pieces`. The depth is only passed along and
// does not limit the search.
bool CKivBlockCube::CutBlock(const CPrfPlanParam* profiles, std::vector<CKivBlockCube>& pieces, int depth)
{
    CheckPlaneParameter();
    const std::vector<int> reflex = IsOukata();
    const int n = Size();
    if (reflex.empty()) {
        // Fewer than three vertices have no inward corner but are no piece either, so this fails.
        if (n < 3) {
            return false;
        }
        pieces.push_back(*this);
        return true;
    }
    for (int r : reflex) {
        for (int k : CutBlockSearchNearistPoint(profiles, r)) {
            CKivBlockCube a = Shell();
            // One half runs from the corner r forward to k and the other from k forward to r. Both
            // hold the chord's ends and keep the outline's direction.
            for (int m = r; m != k; m = m + 1 == n ? 0 : m + 1) {
                a.m_coords.push_back(GetCoord(m));
            }
            const CKivCoord2D far = GetCoord(k).Plan();
            // If k falls on the first or last point gathered, adding it would repeat a point,
            // which the crossing check rejects.
            if (!(far == a.m_coords.front().Plan()) && !(far == a.m_coords.back().Plan())) {
                a.m_coords.push_back(GetCoord(k));
            }
            CKivBlockCube b = Shell();
            for (int m = k;; m = m + 1 == n ? 0 : m + 1) {
                b.m_coords.push_back(GetCoord(m));
                if (m == r) {
                    break;
                }
            }
            // A chord that leaves the outline shows up as crossing edges or as a half whose area
            // is not positive; the next candidate is then tried.
            if (!a.CheckCross2() || !b.CheckCross2() || !(a.CalcArea() > 0.0) || !(b.CalcArea() > 0.0)) {
                continue;
            }
            a.SetMinMax();
            b.SetMinMax();
            // Collected separately so that pieces of the first half are discarded when the second
            // half fails.
            std::vector<CKivBlockCube> sub;
            if (a.CutBlock(profiles, sub, depth + 1) && b.CutBlock(profiles, sub, depth + 1)) {
                pieces.insert(pieces.end(), std::make_move_iterator(sub.begin()), std::make_move_iterator(sub.end()));
                return true;
            }
        }
    }
    return false;
}

// Sends a ray from vertex i into the block and finds where it meets the outline. For a crossing it
// returns the index of the edge's end vertex and fills `vertex` with the point and its
// interpolated heights. On -1 `vertex` is left unchanged.
int CKivBlockCube::CutBlockSearchNextPoint(const CPrfPlanParam* profiles, int i, CKivBlockCoord& vertex) const
{
    const int n = Size();
    if (i < 0 || i >= n || n < 3) {
        return -1;
    }
    const CKivBlockCoord& v = GetCoord(i);
    double c1, s1, c2, s2;
    CalcCosSin(v.Plan(), GetCoord(i == 0 ? n - 1 : i - 1).Plan(), &c1, &s1, nullptr);
    CalcCosSin(v.Plan(), GetCoord(i + 1 == n ? 0 : i + 1).Plan(), &c2, &s2, nullptr);
    // Away from the smaller angle of the two edges; along the inward normal where the edges are straight.
    double dx = -(c1 + c2);
    double dy = -(s1 + s2);
    const double len = std::hypot(dx, dy);
    if (len <= kTiny) {
        dx = -s2;
        dy = c2;
    } else {
        dx /= len;
        dy /= len;
    }
    const auto along = [&](const CKivCoord2D& p) { return (p.x - v.X()) * dx + (p.y - v.Y()) * dy; };
    const auto across = [&](const CKivCoord2D& p) { return (p.y - v.Y()) * dx - (p.x - v.X()) * dy; };
    const CPrfPlanItem* item = ProfileItem(profiles);
    int result = -1;
    double best = 0.0;
    for (int k = 0; k < n; ++k) {
        const int e = k + 1 == n ? 0 : k + 1;
        const CKivBlockCoord& p = GetCoord(k);
        const CKivBlockCoord& q = GetCoord(e);
        const double wp = across(p.Plan());
        const double wq = across(q.Plan());
        if (std::fabs(wp) <= kTiny && std::fabs(wq) <= kTiny) {
            const bool pNearer = along(p.Plan()) <= along(q.Plan());
            vertex = pNearer ? p : q;
            best = along(vertex.Plan());
            result = k;
            continue;
        }
        // Skips edges wholly on one side of the ray. Equal offsets are skipped as well, since the
        // next step divides by their difference.
        if ((wp > 0.0 && wq > 0.0) || (wp < 0.0 && wq < 0.0) || wp == wq) {
            continue;
        }
        // Offsets 1 and -3 give 1 / 4, a quarter of the way from p to q.
        const double t = wp / (wp - wq);
        const CKivCoord2D point = p.Plan().GetCoord(q.Plan(), t);
        const double distance = along(point);
        // Only points ahead of the vertex count, which also rules out its own two edges meeting
        // the ray at distance 0. Among the rest the nearest wins.
        if (!(distance > kTiny) || (result >= 0 && distance >= best)) {
            continue;
        }
        // Measures along the edge's longer extent, so that the divisor is not zero for an edge
        // parallel to an axis.
        const bool byX = std::fabs(q.X() - p.X()) >= std::fabs(q.Y() - p.Y());
        const double ratio = byX ? (point.x - p.X()) / (q.X() - p.X()) : (point.y - p.Y()) / (q.Y() - p.Y());
        CKivBlockCoord found;
        found.point.x = point.x;
        found.point.y = point.y;
        found.SetZH(p.ZH() + (q.ZH() - p.ZH()) * ratio, item);
        found.SetZL(p.ZL() + (q.ZL() - p.ZL()) * ratio, item);
        vertex = std::move(found);
        best = distance;
        result = e;
    }
    return result;
}

// Intersects the two lines through the point pairs as endless lines, so the result may lie outside
// both segments. Either output pointer may be null. For exactly parallel lines it returns false
// and writes nothing.
bool CKivBlockCube::CalCrossPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                  double y4, double* x, double* y)
{
    const double det = (y2 - y1) * (x4 - x3) - (x2 - x1) * (y4 - y3);
    if (det == 0.0) {
        return false;
    }
    // The position along the first line, 0 at its first point and 1 at its second. For (0,0)-(4,4)
    // and (0,4)-(4,0), det is 32 and t = -16 / -32 = 0.5, which gives (2, 2).
    const double t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / -det;
    if (x != nullptr) {
        *x = x1 + t * (x2 - x1);
    }
    if (y != nullptr) {
        *y = y1 + t * (y2 - y1);
    }
    return true;
}
