// Subtraction of blocks above a limiting block, and cuts under sloped limits.
#include <cmath>
#include <utility>

#include "CKivBlockCubeArray.h"
#include "CKivBlockSlopeParam.h"
#include "CPrfPlanParam.h"
#include "KivCommon.h"

namespace {

// Height differences up to this count as equal, both against the cutter's plane and against the
// ground.
constexpr double kSlack = 0.001;

// Removes (lower = false) or lowers onto the cutter's top (lower = true) the parts of the list inside the
// cutter's plan that rise above the cutter's top plane; true when some part was removed or lowered.
bool SubAbove(CKivBlockCubeArray& list, CKivBlockCube& cutter, bool lower)
{
    CKivBlockCubeArray inside;
    CKivBlockCubeArray outside = list.SubBlock(nullptr, cutter, &inside);
    if (inside.empty()) {
        return false;
    }
    bool changed = false;
    CKivBlockCubeArray kept;
    for (CKivBlockCube& block : inside) {
        bool tooHigh = false;
        for (const CKivBlockCoord& v : block.Coords()) {
            // One vertex is enough to condemn the whole piece. A corner at 10.0 over a cutter
            // plane at 9.9995 passes, over 9.998 it is too high.
            if (v.ZH() - cutter.Check_CalcZH(v.Plan()) > kSlack) {
                tooHigh = true;
                break;
            }
        }
        if (!tooHigh) {
            kept.InsertBlock(std::move(block), kept.Size());
            continue;
        }
        changed = true;
        if (!lower) {
            continue;
        }
        bool atGround = true;
        for (CKivBlockCoord& v : block.Coords()) {
            v.point.z = cutter.Check_CalcZH(v.Plan());
            atGround = atGround && std::fabs(v.ZH()) <= kSlack;
        }
        // A piece lowered to height 0 at every vertex has no body left and is dropped; the list
        // still counts as changed.
        if (atGround) {
            continue;
        }
        block.SetTopPlaneParam(cutter.PlaneA(false), cutter.PlaneB(false), cutter.PlaneC(false),
                               cutter.PlaneD(false));
        block.SetWork(cutter.GetWork());
        kept.InsertBlock(std::move(block), kept.Size());
    }
    // Leaving here discards the split along the cutter's outline, so blocks under the plane are
    // not broken up for nothing.
    if (!changed) {
        return false;
    }
    list.Clear();
    list.AddBlock(outside);
    list.AddBlock(kept);
    return true;
}

// Both ends of the plan line where two top planes meet, moved 1000 outwards along it; false when the planes do
// not meet in a line with a plan direction.
bool CrossLine(const CKivBlockCube& a, const CKivBlockCube& b, CKivCoord2D& p1, CKivCoord2D& p2)
{
    CKivCoord3D p, q;
    if (!LineEquatinFromPlanes(a.PlaneA(false), a.PlaneB(false), a.PlaneC(false), a.PlaneD(false), b.PlaneA(false),
                               b.PlaneB(false), b.PlaneC(false), b.PlaneD(false), &p, &q)) {
        return false;
    }
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    // A line that runs straight up has no length in plan; the negated test also turns away a
    // length that is not a number.
    if (!(length > 0.0)) {
        return false;
    }
    const double c = (q.x - p.x) / length;
    const double s = (q.y - p.y) / length;
    // With p = (0, 0) and q = (3, 4) the direction is (0.6, 0.8), which gives p1 = (-600, -800)
    // and p2 = (603, 804).
    p1 = CKivCoord2D(p.x - 1000.0 * c, p.y - 1000.0 * s);
    p2 = CKivCoord2D(q.x + 1000.0 * c, q.y + 1000.0 * s);
    return true;
}

// Starts from a copy of the block and passes the remaining pieces on from one cutter to the next,
// so the effects add up.
CKivBlockCubeArray SolidSub(CKivBlockCube& block, CKivBlockCubeArray& others, bool lower)
{
    CKivBlockCubeArray result;
    result.AddBlock(block);
    for (CKivBlockCube& other : others) {
        // The block may itself stand in the list; it is recognised by address, not by value.
        if (&other == &block) {
            continue;
        }
        const CKivBlockCubeArray saved = result;
        CKivCoord2D p1, p2;
        // SubAbove judges a piece by its highest excess, so the pieces are first parted where the
        // two tops cross. A flat top at 10 under a cutter rising from 8 to 12 is split where the
        // cutter reaches 10, and just the side above it is affected.
        if (CrossLine(block, other, p1, p2)) {
            result.CutBlock(nullptr, p1, p2, CKivBlockCube::DELETE_NONE, nullptr);
        }
        // When the cutter changed nothing, the split along the crossing line is undone as well.
        if (!SubAbove(result, other, lower)) {
            result = saved;
        }
    }
    result.CombineBlock(nullptr);
    return result;
}

} // namespace

// Makes no cut along the crossing line first, unlike SolidSubBlock: a piece that straddles the
// cutter's plane goes as a whole.
bool CKivBlockCube::SubBlock(CKivBlockCubeArray& list, CKivBlockCube& cutter)
{
    return SubAbove(list, cutter, false);
}

bool CKivBlockCube::SubBlock2(CKivBlockCubeArray& list, CKivBlockCube& cutter)
{
    return SubAbove(list, cutter, true);
}

CKivBlockCubeArray CKivBlockCube::SolidSubBlock(CKivBlockCubeArray& others)
{
    return SolidSub(*this, others, false);
}

CKivBlockCubeArray CKivBlockCube::SolidSubBlock2(CKivBlockCubeArray& others)
{
    return SolidSub(*this, others, true);
}

void CKivBlockCube::CutSlopeOneBlock(const CPrfPlanItem* item, const std::vector<CKivCoord3D>& points, double bottom)
{
    // Any other count defines no plane here, and the block stays as it was.
    if (points.size() != 3) {
        return;
    }
    CKivBlockSlopeItem slope;
    slope.flags = CKivBlockSlopeItem::SLOPE_TOP;
    for (int k = 0; k < 3; ++k) {
        slope.top[k] = CCoordBldSurf(points[static_cast<std::size_t>(k)]);
    }
    for (CKivBlockCoord& v : m_coords) {
        // The slope must act first, because SetZH then takes the height it left and sets it again
        // with the profile item.
        v.CutSlope(&slope);
        v.SetZH(v.ZH(), item);
        // Just a negative bottom is applied; zero or more leaves the lower heights alone.
        if (bottom < 0.0) {
            v.SetZL2(bottom);
        }
    }
    GetPlaneEquation(false);
    GetPlaneEquation(true);
}

std::vector<CKivBlockCube> CKivBlockCube::CutSyasenSlope(const CPrfPlanParam* profiles,
                                                         const std::vector<CKivCoord3D>& points, double bottom,
                                                         double limit, double extra)
{
    std::vector<CKivBlockCube> result;
    if (points.size() != 4) {
        result.push_back(*this);
        result.back().CutSlopeOneBlock(ProfileItem(profiles), points, bottom);
    } else {
        const CKivCoord2D p0(points[0].x, points[0].y);
        const CKivCoord2D p3(points[3].x, points[3].y);
        // The plan is split along the line from point 0 to point 3. The right half gets the plane
        // through points 0, 1 and 3, the left half the one through 0, 2 and 3.
        const struct {
            DELETEMASK mask;
            int side;
            std::size_t middle;
        } halves[] = {{DELETE_LEFT, DELETE_RIGHT, 1}, {DELETE_RIGHT, DELETE_LEFT, 2}};
        for (const auto& half : halves) {
            std::vector<CKivBlockCube> pieces;
            Divide(profiles, p0, p3, pieces, half.mask);
            // Divide can yield nothing when the line misses the block; the whole block is then
            // taken for the half on whose side it lies.
            if (pieces.empty() && (WhitchSide(p0, p3) & half.side) != 0) {
                pieces.push_back(*this);
            }
            const std::vector<CKivCoord3D> plane{points[0], points[half.middle], points[3]};
            for (CKivBlockCube& piece : pieces) {
                piece.CutSlopeOneBlock(piece.ProfileItem(profiles), plane, bottom);
                result.push_back(std::move(piece));
            }
        }
    }
    for (CKivBlockCube& block : result) {
        block.SetType();
        block.SetMinMax();
        block.GetPlaneEquation(false);
        block.GetPlaneEquation(true);
    }
    // A limit of 10 with an extra of 0.5 cuts at height 10.5; with a limit of zero or less there
    // is no cut and the extra is ignored.
    if (limit > 0.0) {
        std::vector<CKivBlockCube> cut;
        for (CKivBlockCube& block : result) {
            std::vector<CKivBlockCube> parts = block.GetCutHorzPlane(profiles, true, false, limit + extra);
            cut.insert(cut.end(), std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
        }
        result = std::move(cut);
    }
    return result;
}
