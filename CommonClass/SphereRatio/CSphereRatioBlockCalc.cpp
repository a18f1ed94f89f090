// The sky factor (天空率) of one check point: the block set divided into sectors or half-planes, projected onto
// the sky circle, merged, divided into triangles and measured.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "CKivBlockCubeArray.h"
#include "CKivFileIO.h"
#include "CKivProgressCore.h"
#include "CSphereA.h"
#include "CSphereBlkDataArrayNew.h"
#include "CSphereRatioBlock.h"
#include "KivCommon.h"

namespace {

constexpr double kPi = std::numbers::pi;
// A projection mode that expands nothing and marks every grid point of a side as a corner (vertex flag 1).
constexpr int kKeepGridPoints = 2;

// The blocks with their shape alone: the wall faces and their measurement data play no part in the projection
// and are not copied along through every division.
CKivBlockCubeArray Shapes(const CKivBlockCubeArray& blockSet)
{
    CKivBlockCubeArray shapes;
    for (const CKivBlockCube& block : blockSet) {
        CKivBlockCube shape = CSphereA::ShapeOf(block);
        shapes.push_back(shape);
    }
    return shapes;
}

// Adds a block to a list as AddBlock does (planes where unset, extents, slope flags), moving it in.
void AddMoved(CKivBlockCubeArray& list, CKivBlockCube&& block)
{
    block.CheckPlaneParameter();
    block.SetMinMax();
    block.CheckSlope();
    list.insert(list.Size(), std::move(block));
}

// Splits the list by the line from p in the direction angle (radians) into its left and right parts, as the
// list's DivideBlock does. A block whose every vertex lies clearly on one side goes there whole without a cut
// being tried, which a cut would not have changed; the others are cut, and blocks or pieces that reach both
// sides or lie on the line are dropped.
void Split(CKivBlockCubeArray& list, const CKivCoord2D& p, double angle, CKivBlockCubeArray& left,
           CKivBlockCubeArray& right)
{
    // Twice the distance at which a vertex counts as on the line.
    constexpr double kClear = 5e-5;
    const CKivCoord2D q(p.x + std::cos(angle), p.y + std::sin(angle));
    double c = 0.0;
    double s = 0.0;
    double len = 0.0;
    CalcCosSin(p, q, &c, &s, &len);
    left.Clear();
    right.Clear();
    auto route = [&](CKivBlockCube& block) {
        const int side = block.WhitchSide(p, q);
        if (side == CKivBlockCube::DELETE_LEFT)
            AddMoved(left, std::move(block));
        else if (side == CKivBlockCube::DELETE_RIGHT)
            AddMoved(right, std::move(block));
    };
    for (CKivBlockCube& block : list) {
        double lo = 1e300;
        double hi = -1e300;
        for (const CKivBlockCoord& v : block.Coords()) {
            const double side = c * (v.Y() - p.y) - s * (v.X() - p.x);
            lo = std::min(lo, side);
            hi = std::max(hi, side);
        }
        if (block.Size() > 0 && lo >= kClear) {
            AddMoved(left, std::move(block));
            continue;
        }
        if (block.Size() > 0 && hi <= -kClear) {
            AddMoved(right, std::move(block));
            continue;
        }
        std::vector<CKivBlockCube> pieces;
        if (!block.Divide(nullptr, p, q, pieces, CKivBlockCube::DELETE_NONE)) {
            route(block);
            continue;
        }
        for (CKivBlockCube& piece : pieces)
            route(piece);
    }
}

} // namespace

std::vector<CKivBlockCubeArray> CSphereRatioBlock::DivideBlock(const CKivBlockCubeArray& blockSet,
                                                               const CKivCoord3D* chkPnt, double baseAngle, int step)
{
    std::vector<CKivBlockCubeArray> parts;
    const CKivCoord2D p(chkPnt->x, chkPnt->y);
    CKivBlockCubeArray all = Shapes(blockSet);
    CKivBlockCubeArray a;
    CKivBlockCubeArray b;
    Split(all, p, baseAngle, a, b);
    if (step < 1) {
        parts.push_back(std::move(b));
        parts.push_back(std::move(a));
        return parts;
    }
    // Each split cuts one wedge of step degrees off what is left of a half.
    for (int g = step; g < 180; g += step) {
        CKivBlockCubeArray first;
        CKivBlockCubeArray second;
        Split(b, p, baseAngle + g * kPi / 180.0, first, second);
        parts.push_back(std::move(first));
        b = std::move(second);
    }
    parts.push_back(std::move(b));
    for (int g = step; g < 180; g += step) {
        CKivBlockCubeArray first;
        CKivBlockCubeArray second;
        Split(a, p, baseAngle + g * kPi / 180.0, first, second);
        parts.push_back(std::move(second));
        a = std::move(first);
    }
    parts.push_back(std::move(a));
    return parts;
}

int CSphereRatioBlock::CalcSphereRatio(CKivProgressCore* progress, int mode, double baseAngle, bool mirrorFlag,
                                       const CKivBlockCubeArray& blockSet, CKivCoord3D chkPnt, double* ratioOut,
                                       bool triangleMode, std::vector<int>* /*unused*/)
{
    CSphereA sphere;
    sphere.SetChkPnt(&chkPnt, baseAngle);
    sphere.angleStep = angleStep;
    sphere.projectionKind = 1;
    sphere.mirror = mirrorFlag;

    funs.clear();
    blocks.clear();
    ratio = -1.0;
    if (ratioOut != nullptr)
        *ratioOut = -1.0;

    // Expansion modes 0 and 1 without the fine grid: the projection runs on a 1-degree grid without expansion,
    // and the polygons are expanded afterwards.
    const bool expandAfter = (expansionMode == 0 || expansionMode == 1) && !fineGrid;
    const int projectMode = expandAfter ? -1 : expansionMode;
    if (expandAfter)
        sphere.angleStep = 1;

    int code = 0;
    if (triangleMode) {
        std::vector<CKivBlockCubeArray> parts = DivideBlock(blockSet, &chkPnt, baseAngle, angleStep);
        if (progress != nullptr)
            progress->SetRange(static_cast<int>(parts.size()), "");
        for (const CKivBlockCubeArray& part : parts) {
            CSphereRatioBlock sector;
            sector.angleStep = expandAfter ? 1 : angleStep;
            sector.expansionMode = projectMode;
            sector.fineGrid = fineGrid;
            sector.funMode = funMode;
            CSphereBlkDataArrayNew merge;
            if (!part.empty()) {
                code = sphere.RegistSphereRatio2(projectMode, fineGrid, &chkPnt, part, merge);
                if (code == 0)
                    code = merge.CalcRatio(nullptr, angleStep, sector.blocks);
                if (code == 0) {
                    if (expandAfter) {
                        sector.expansionMode = expansionMode;
                        sector.angleStep = angleStep;
                        sector.BlockExpand();
                    }
                    code = merge.CalcSansya(mode, sector.blocks, angleStep, funMode, false, funs);
                }
            }
            for (CSphereRatioBlockParam& polygon : sector.blocks)
                blocks.push_back(std::move(polygon));
            if (progress != nullptr) {
                progress->StepIt();
                CSphereBlkDataArrayNew::ShowStepText(progress);
                if (progress->CheckAbort())
                    code = 1;
            }
            if (code != 0)
                break;
        }
    } else {
        // The sector cuts give every outline a corner on each sector edge, and the expansion moves those corners.
        // The half-planes have no such cuts, and the merge drops the inner grid points of an unexpanded
        // projection: before an expansion the outlines are projected on the grid of the angle step with every
        // grid point kept as a corner, so that the expansion finds the same vertices as in the sectors.
        const int halfPlaneMode = expandAfter ? kKeepGridPoints : projectMode;
        if (expandAfter)
            sphere.angleStep = angleStep;
        const std::vector<CKivBlockCubeArray> parts = DivideBlock(blockSet, &chkPnt, baseAngle, 0);
        CSphereBlkDataArrayNew merge;
        for (const CKivBlockCubeArray& part : parts) {
            if (part.empty())
                continue;
            code = sphere.RegistSphereRatio2(halfPlaneMode, fineGrid, &chkPnt, part, merge);
            if (code != 0)
                break;
        }
        if (code == 0) {
            code = merge.CalcRatio(progress, angleStep, blocks);
            if (expandAfter)
                BlockExpand();
        }
    }
    if (code == 0) {
        CalcRatio(triangleMode, mode);
        if (ratioOut != nullptr)
            *ratioOut = ratio;
    }
    return code;
}

void CSphereRatioBlock::BlockExpand()
{
    if (expansionMode != 0 && expansionMode != 1)
        return;
    const int treated = expansionMode == 0 ? 1 : -1;
    const double w = angleStep * kPi / 180.0;
    std::vector<int> marks;
    for (CSphereRatioBlockParam& polygon : blocks) {
        if (!(polygon.CalcArea() > 0.0))
            continue;
        CSphereCoordD2DArray& points = polygon.points;
        const std::size_t n = points.size();
        // The azimuth direction of the edges at each vertex; a later edge overrides an earlier one.
        marks.assign(n, 0);
        std::size_t prev = n - 1;
        for (std::size_t cur = 0; cur < n; prev = cur++) {
            const double d = points[prev].azimuth - points[cur].azimuth;
            if (std::fabs(d) > 1e-6) {
                const int m = d > 0.0 ? 1 : -1;
                marks[prev] = m;
                marks[cur] = m;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (marks[i] != treated)
                continue;
            CSphereCoordD2D& p = points[i];
            double v = p.azimuth;
            while (v - w > 0.0 || std::fabs(v - w) <= 1e-6)
                v -= w;
            if (v <= 0.0 && std::fabs(v) > 1e-6)
                while (!(v > 0.0 || std::fabs(v) <= 1e-6))
                    v += w;
            const double delta = v - w / 2.0;
            const double q = std::cos(p.altitude) / std::cos(delta);
            if (p.altitude >= 0.0 && q <= 1.0) {
                p.altitude = std::acos(q);
                p.ConvertCoordXY();
            }
        }
        // A vertex moved outward can reach the chord of a horizon edge below it: the edge is split there.
        polygon.InsertXCoordBelowChord();
    }
}

double CSphereRatioBlock::CalcBowShapeArea(double t)
{
    return t / 2.0 - std::sin(t / 2.0) * std::cos(t / 2.0);
}

void CSphereRatioBlock::CalcBlockArea()
{
    for (CSphereRatioBlockParam& polygon : blocks) {
        polygon.area = polygon.CalcArea();
        for (CSphereBowShapeParam& bow : polygon.bows) {
            bow.area = 0.0;
            if (bow.end != bow.start)
                bow.area = CalcBowShapeArea(bow.end - bow.start);
        }
    }
}

void CSphereRatioBlock::CalcRatio(bool triangleMode, int mode)
{
    CalcBlockArea();
    const double bow = GetBowShapeArea(mode);
    if (!triangleMode) {
        ratio = 1.0 - (bow / kPi + GetBlockArea());
        return;
    }
    const double tri = GetTriangleArea(mode);
    if (!funMode) {
        ratio = 1.0 - (bow / kPi + tri / kPi);
        return;
    }
    const double fan = funs.GetArea(mode);
    ratio = bow / kPi - (fan / kPi - tri / kPi) + 1.0;
}

void CSphereRatioBlock::Save() const
{
    CKivFileIO file;
    if (!file.Create(dumpPath.c_str()))
        return;
    static_cast<void>(blocks.SaveData(file));
    file.Close();
}

bool CSphereRatioBlock::Load()
{
    CKivFileIO file;
    if (!file.Open(dumpPath.c_str()))
        return false;
    const long size = file.GetFileSize();
    if (size < 4 || size > 0x7fffffffL)
        return false;
    int remaining = static_cast<int>(size);
    CSphereRatioBlockParamArray read;
    if (!read.LoadData(file, &remaining) || remaining != 0)
        return false;
    blocks = std::move(read);
    return true;
}
