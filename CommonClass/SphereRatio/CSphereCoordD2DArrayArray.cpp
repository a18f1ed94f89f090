// Picking on the projected outlines of a check point: nearest vertices, angle records and the skyline.
#include "CSphereCoordD2DArrayArray.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CKivBaseParam.h"
#include "CKivBlockCubeArray.h"
#include "CSphereA.h"
#include "CSphereBlkDataArrayNew.h"
#include "CSphereRatioBlock.h"
#include "KivCommon.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-6;

CKivCoord2D Turn(double x, double y, double angle)
{
    // Counter-clockwise for a positive angle: (1, 0) turned by pi/2 gives (0, 1).
    return CKivCoord2D(x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle));
}

} // namespace

void CSphereAngleParamArray::SetAngleParam(const CSphereAngleParam& record)
{
    // Records are matched by their point alone, so picking the same point again removes its record
    // even if the direction or altitude differs.
    const auto same = std::find_if(begin(), end(), [&record](const CSphereAngleParam& a) { return a.point == record.point; });
    if (same != end())
        erase(same);
    else
        push_back(record);
}

void CSphereCoordD2DArrayArray::SetSphereCoord(const CKivBaseParam& base, const CKivBlockCubeArray& blocks,
                                               const CKivCoord3D* chkPnt, bool mirror)
{
    // Cleared before the null test, so a null check point leaves both lists empty rather than
    // stale.
    outlines.clear();
    areas.clear();
    if (chkPnt == nullptr)
        return;
    CSphereA sphere;
    sphere.angleStep = 10;
    sphere.projectionKind = 1;
    sphere.mirror = mirror;
    sphere.SetChkPnt(chkPnt, base.directionAngle);

    CKivBlockCubeArray above;
    // A block whose top is exactly at the check point's height is left out as well.
    for (CKivBlockCube block : blocks)
        if (block.ZMax() > chkPnt->z)
            above.push_back(block);
    CSphereBlkDataArrayNew merge;
    for (const CKivBlockCubeArray& half : CSphereRatioBlock::DivideBlock(above, chkPnt, base.directionAngle, 0)) {
        for (const CKivBlockCube& block : half) {
            CKivBlockCubeArray one;
            CKivBlockCube copy = block;
            one.push_back(copy);
            // Every piece is registered by itself into the one shared merge. The count taken here
            // marks where the polygons appended by this call begin, so earlier ones are not turned
            // into areas twice.
            const std::size_t before = merge.polygons.size();
            const int code = sphere.RegistSphereRatio2(-1, false, chkPnt, one, merge);
            if (code == 0) {
                for (std::size_t k = before; k < merge.polygons.size(); ++k) {
                    CKivAreaCoord2D area;
                    for (std::size_t p = 0; p < merge.polygons[k].entries.size(); ++p)
                        area.push_back(merge.polygons[k].AngleAt(static_cast<int>(p)));
                    // Extents and area have to be set before the polygon is moved into the list,
                    // because IsInArea relies on them later.
                    area.SetMaxMin();
                    area.SetArea();
                    areas.push_back(std::move(area));
                }
            }
            // The outlines are appended before the code is tested: a piece that fails still leaves
            // its outlines, but no areas, and the pieces after it are not processed.
            for (CSphereCoordD2DArray& side : sphere.GetSphereBlock(block, -1, false))
                outlines.push_back(std::move(side));
            if (code != 0)
                return;
        }
    }
}

bool CSphereCoordD2DArrayArray::IsInArea(const CKivCoord2D& p) const
{
    // Any InArea result other than 1 counts as outside, so a point on the border is not treated as
    // covered.
    return std::any_of(areas.begin(), areas.end(), [&p](const CKivAreaCoord2D& a) { return a.InArea(p, 1e-7, 1e-7) == 1; });
}

bool CSphereCoordD2DArrayArray::SearchPoint(CWindowPort* /*window*/, const CKivCoord2D& target, double range,
                                            const CKivCoord3D& offset, bool asIs, double angle,
                                            CSphereAngleParam* record) const
{
    // The best distance starts at the range and shrinks with each hit. With range 0.05 and
    // distances 0.04, 0.02, 0.02 the second vertex wins; a tie keeps the earlier one, and a
    // distance equal to the range is no hit.
    double best = range;
    bool found = false;
    for (const CSphereCoordD2DArray& outline : outlines) {
        for (const CSphereCoordD2D& v : outline) {
            const CKivCoord2D q = asIs ? v.xy : Turn(v.xy.x, v.xy.y, angle);
            const double d = length_2point(q, target);
            if (!(d < best))
                continue;
            if (record != nullptr) {
                // The source point is turned even when asIs left the plan point unturned; asIs
                // affects only the distance test.
                const CKivCoord2D turned = Turn(v.source.x, v.source.y, angle);
                record->valid = true;
                record->point = CKivCoord3D(turned.x + offset.x, turned.y + offset.y, v.source.z + offset.z);
                // Not brought into one turn here, unlike in SetAngleParam: azimuth pi gives -pi/2.
                record->direction = kPi / 2 - v.azimuth;
                record->altitude = v.altitude;
            }
            found = true;
            best = d;
        }
    }
    return found;
}

bool CSphereCoordD2DArrayArray::SearchPoint(const CKivCoord2D& angles, CSphereCoordD2D& out) const
{
    for (const CSphereCoordD2DArray& outline : outlines) {
        for (const CSphereCoordD2D& v : outline) {
            // A plain difference, so azimuths a full turn apart do not match.
            if (std::fabs(v.azimuth - angles.x) <= kEps && std::fabs(v.altitude - angles.y) <= kEps) {
                out = v;
                return true;
            }
        }
    }
    return false;
}

void CSphereCoordD2DArrayArray::SetAngleParam(CSphereAngleParamArray* list, const CKivCoord3D& origin, double cos,
                                              double sin, const CKivCoord3D& target) const
{
    if (list == nullptr)
        return;
    const double dx = target.x - origin.x;
    const double dy = target.y - origin.y;
    // The world offset is turned back into the frame the source points are held in. With cos 0 and
    // sin 1, an offset of (0, 5) becomes (5, 0).
    const CKivCoord3D local(dx * cos + dy * sin, dy * cos - dx * sin, target.z - origin.z);
    for (const CSphereCoordD2DArray& outline : outlines) {
        for (const CSphereCoordD2D& v : outline) {
            if (std::fabs(v.source.x - local.x) > 0.0001 || std::fabs(v.source.y - local.y) > 0.0001 ||
                std::fabs(v.source.z - local.z) > 0.0001) {
                continue;
            }
            CSphereAngleParam record;
            record.valid = true;
            // The target itself is stored, not the matched vertex, so a second call with the same
            // target finds the record and removes it.
            record.point = target;
            record.altitude = v.altitude;
            double d = kPi / 2 - v.azimuth;
            // The two loops bring the direction into one turn from 0, with 1e-6 of slack: azimuth
            // pi gives -pi/2 and then 3pi/2, while a value a hair below 0 stays as it is.
            while (d < -kEps)
                d += 2 * kPi;
            while (d - 2 * kPi >= -kEps)
                d -= 2 * kPi;
            record.direction = d;
            list->SetAngleParam(record);
            return;
        }
    }
}

CSphereCoordD2DArray CSphereCoordD2DArrayArray::SearchAngleParam(CSphereAngleParamArray* /*unused*/)
{
    CSphereCoordD2DArray result;
    std::vector<double> keys;
    for (CSphereCoordD2DArray& outline : outlines) {
        const std::size_t n = outline.size();
        for (std::size_t i = 0; i < n; ++i) {
            CSphereCoordD2D& v = outline[i];
            const CSphereCoordD2D& prev = outline[i == 0 ? n - 1 : i - 1];
            const CSphereCoordD2D& next = outline[i + 1 == n ? 0 : i + 1];
            if (std::fabs(v.altitude) <= kEps || v.vertexFlag != 1)
                continue;
            // Vertices where the azimuth rises on both sides are passed over: 0.2 between 0.1 and
            // 0.3 is skipped, while 0.3 between 0.1 and 0.2 goes on to the cover test.
            if (prev.azimuth < v.azimuth - kEps && v.azimuth < next.azimuth - kEps)
                continue;
            // The key is passed by value and so keeps the azimuth from before wrapping: a vertex
            // at 3.5 is stored as about -2.783 but sorted by 3.5.
            if (!IsInArea(CKivCoord2D(v.azimuth, v.altitude)))
                AddAngleParam(result, keys, v, v.azimuth);
        }
    }
    return result;
}

void CSphereCoordD2DArrayArray::AddAngleParam(CSphereCoordD2DArray& list, std::vector<double>& keys, CSphereCoordD2D& p,
                                              double key)
{
    while (p.azimuth >= kPi)
        p.azimuth -= 2 * kPi;
    while (p.azimuth < -kPi)
        p.azimuth += 2 * kPi;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double d = list[i].azimuth - p.azimuth;
        // Differences near a full turn count as equal, so azimuths just below pi and just above
        // -pi share one slot.
        if (std::fabs(d) <= kEps || std::fabs(d - 2 * kPi) <= kEps || std::fabs(d + 2 * kPi) <= kEps) {
            // The newcomer must be higher by more than 1e-6 to replace the stored vertex;
            // otherwise the first one stays.
            if (!(list[i].altitude >= p.altitude - kEps)) {
                list[i] = p;
                keys[i] = key;
            }
            return;
        }
    }
    // The keys run parallel to the list and both must get the entry at the same position. It is
    // computed before the insertion, which invalidates the iterator. With keys 2.0 and 1.0, key
    // 1.5 goes in at position 1.
    const auto at = std::find_if(keys.begin(), keys.end(), [key](double k) { return k < key - kEps; });
    const auto position = at - keys.begin();
    keys.insert(at, key);
    list.insert(list.begin() + position, p);
}
