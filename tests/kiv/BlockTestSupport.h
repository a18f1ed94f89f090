#pragma once

#include <initializer_list>
#include <vector>

#include "CHikageSphereParam.h"
#include "CKivArchiveCore.h"
#include "CKivBlockCube.h"
#include "CKivBlockCubeArray.h"
#include "CPrfPlanParam.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"


// Shared samples and adapters of the building-volume block tests.
namespace block_test {

// A list whose archive form is Serialize2, seen through the one-argument Serialize the record checks call.
template <class List>
struct Archived : List {
    using List::List;
    Archived() = default;
    explicit Archived(const List& list) : List(list) {}
    bool Serialize(CKivArchiveCore& ar) { return this->Serialize2(ar); }
    bool operator==(const Archived& other) const { return static_cast<const List&>(*this) == other; }
};

struct Corner {
    double x;
    double y;
};

// A block whose plan is the polygon, with one top and one bottom height, prepared as the lists prepare blocks
// (planes, area and extents, counter-clockwise order, slope flags).
inline CKivBlockCube Prism(std::initializer_list<Corner> plan, double top = 10.0, double bottom = 0.0)
{
    CKivBlockCube block;
    for (const Corner& c : plan) {
        block.Append(CKivBlockCoord(c.x, c.y, top, bottom));
    }
    block.SetMinMax();
    block.GetPlaneEquation(false);
    block.GetPlaneEquation(true);
    block.SetType();
    return block;
}

// The axis-parallel rectangle from (x0, y0) to (x1, y1), counter-clockwise from its lower left corner.
inline CKivBlockCube Box(double x0, double y0, double x1, double y1, double top = 10.0, double bottom = 0.0)
{
    return Prism({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, top, bottom);
}

// The plan points of the corners in order.
inline std::vector<CKivCoord2D> Points(std::initializer_list<Corner> corners)
{
    std::vector<CKivCoord2D> points;
    for (const Corner& c : corners) points.emplace_back(c.x, c.y);
    return points;
}

// A floor profile of `basement` and `above` storeys of one height on a base level.
inline CPrfPlanItem StoreyProfile(int basement, int above, double storey, double base = 0.0)
{
    CPrfPlanItem item;
    item.basement = static_cast<unsigned short>(basement);
    item.above = static_cast<unsigned short>(above);
    item.floorCount = static_cast<unsigned short>(basement + above);
    item.SBCalcEx(base, storey);
    return item;
}

// The profiles of a building holding that one profile.
inline CPrfPlanParam StoreyProfiles(int basement, int above, double storey)
{
    CPrfPlanParam profiles;
    profiles.push_back(StoreyProfile(basement, above, storey));
    return profiles;
}

// The plan points of a block in order.
inline std::vector<CKivCoord2D> PlanOf(const CKivBlockCube& block)
{
    std::vector<CKivCoord2D> points;
    for (const CKivBlockCoord& v : block.Coords()) points.push_back(v.Plan());
    return points;
}

// The volume of a prism block by the prismoid rule over its outline: the plan area times the mean of the
// heights, exact for planar top and bottom faces, summed over a triangle fan of the outline.
inline double PrismVolume(const CKivBlockCube& block)
{
    const auto& v = block.Coords();
    double volume = 0.0;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        const CKivBlockCoord& a = v[0];
        const CKivBlockCoord& b = v[i];
        const CKivBlockCoord& c = v[i + 1];
        const double area = 0.5 * ((b.X() - a.X()) * (c.Y() - a.Y()) - (c.X() - a.X()) * (b.Y() - a.Y()));
        const double height = ((a.ZH() - a.ZL()) + (b.ZH() - b.ZL()) + (c.ZH() - c.ZL())) / 3.0;
        volume += area * height;
    }
    return volume;
}

inline double ListVolume(const CKivBlockCubeArray& list)
{
    double volume = 0.0;
    for (const CKivBlockCube& block : list) volume += PrismVolume(block);
    return volume;
}

using Bytes = std::vector<unsigned char>;

// The file record of a sky-factor block with no polygons and no fan shapes, tag 1006.
inline Bytes EmptySphereBlockFile(const CSphereRatioBlock& b = CSphereRatioBlock())
{
    return FixtureBytes()
        .I32(1006)
        .I32(0)
        .F64(b.ratio)
        .I32(b.spareSetting)
        .I32(b.angleStep)
        .I32(b.expansionMode)
        .U8(b.funMode)
        .F64(0)
        .I32(0)
        .U8(b.spareFlag)
        .U8(b.fineGrid)
        .Bytes();
}

// The archive form of a sky-factor block with no polygons and no fan shapes.
inline Bytes EmptySphereBlockForm(int version, const CSphereRatioBlock& b = CSphereRatioBlock())
{
    FixtureBytes f = NamedForm("CSphereRatioBlock", version);
    f.F64(b.ratio);
    if (version <= 31) f.F64(0).F64(0).F64(0);
    f.I32(b.angleStep).I32(b.spareSetting).I32(b.expansionMode);
    f.U8(b.spareFlag).U8(b.funMode).U8(b.fineGrid);
    f.Append(NamedForm("CSphereRatioBlockParamArray", version).I32(0).Bytes());
    f.Append(NamedForm("CSphereFunShapeParamArray", version).I32(0).Bytes());
    if (version <= 31) f.F64(0);
    return f.Bytes();
}

// The file record of an angle record (tag 1002, 45 bytes).
inline Bytes AngleFile(const CSphereAngleParam& a)
{
    return FixtureBytes()
        .I32(1002)
        .U8(a.valid ? 1 : 0)
        .F64(a.point.x)
        .F64(a.point.y)
        .F64(a.point.z)
        .F64(a.direction)
        .F64(a.altitude)
        .Bytes();
}

// The archive form of a point's sky-factor data whose block has no polygons and whose angle list is empty.
inline Bytes EmptySphereForm(int version, int number = -1)
{
    return NamedForm("CHikageSphereParam", version)
        .I32(number)
        .Append(EmptySphereBlockForm(version))
        .Append(NamedForm("CSphereAngleParamArray", version).I32(0).Bytes())
        .Bytes();
}

// The archive form of a wall face with the default table, no commands and no points.
inline Bytes EmptyWallForm(int version)
{
    FixtureBytes b = NamedForm("CHikageWall", version);
    b.Append(NamedForm("CHikageWallTable", version).Bytes());
    b.I32(0).I32(0);
    if (version >= 15) b.I32(-1);
    b.F32(0).F32(0).F32(0).F32(0).F32(0).I32(0).I32(0).F32(0).F32(0).I32(0);
    for (int end = 0; end < 2; ++end) b.F32(0).F32(0).F32(0).F32(0).F32(0).F32(0).I16(0).I16(0).I16(0);
    b.I32(0).I32(0);
    return b.Append(NamedForm("CKivCpntParam", version).I32(0).Bytes()).Bytes();
}

// The archive form of a block vertex with an empty wall face.
inline Bytes VertexForm(const CKivBlockCoord& v, int version)
{
    FixtureBytes b = NamedForm("CKivBlockCoord", version);
    b.F64(v.offL).F64(v.offH).I32(v.flrL).I32(v.flrH);
    if (version >= 9) b.Str("CKivCoord3DEx").F64(v.point.z2);
    b.Append(NamedForm("CKivCoord3D", version).F64(v.point.z).Bytes());
    b.Append(NamedForm("CKivCoord2D", version).F64(v.point.x).F64(v.point.y).Bytes());
    return b.Append(EmptyWallForm(version)).Bytes();
}

// The 60-byte file record of a block vertex.
inline Bytes VertexRecord(const CKivBlockCoord& v)
{
    return FixtureBytes()
        .I32(1000)
        .F64(v.offL)
        .F64(v.offH)
        .I32(v.flrL)
        .I32(v.flrH)
        .F64(v.point.x)
        .F64(v.point.y)
        .F64(v.point.z)
        .F64(v.point.z2)
        .Bytes();
}

// The flag bytes of a block in their stored order.
inline FixtureBytes Flags(const CKivBlockCube& b)
{
    FixtureBytes f;
    for (bool flag : {b.IsMark(), b.IsTyuku(), b.IsTopSlope(), b.IsBotSlope(), b.IsShow(), b.IsError(), b.IsHikage(), b.IsSyasen()})
        f.U8(flag ? 1 : 0);
    return f;
}

inline Bytes Planes(const CKivBlockCube& b)
{
    FixtureBytes f;
    for (bool bottom : {false, true}) f.F64(b.PlaneA(bottom)).F64(b.PlaneB(bottom)).F64(b.PlaneC(bottom)).F64(b.PlaneD(bottom));
    return f.Bytes();
}

inline Bytes BlockRecord(const CKivBlockCube& b, int tag = 1002)
{
    FixtureBytes f;
    f.I32(tag).F64(b.XMax()).F64(b.XMin()).F64(b.YMax()).F64(b.YMin()).F64(b.Menseki()).I16(static_cast<short>(b.PpNo()));
    f.Append(Flags(b).Bytes());
    if (tag >= 1001) f.Append(Planes(b));
    f.I32(b.Size());
    for (const CKivBlockCoord& v : b.Coords()) f.Append(VertexRecord(v));
    return f.Bytes();
}

inline Bytes BlockForm(const CKivBlockCube& b, int version)
{
    FixtureBytes f = NamedForm("CKivBlockCube", version);
    f.I32(b.GetWork()).Append(Planes(b));
    f.F64(b.XMax()).F64(b.XMin()).F64(b.YMax()).F64(b.YMin()).F64(b.Menseki()).I16(static_cast<short>(b.PpNo()));
    f.Append(Flags(b).Bytes()).Append(NamedForm("CKivBlockCoordArray", version).I32(b.Size()).Bytes());
    for (const CKivBlockCoord& v : b.Coords()) f.Append(VertexForm(v, version));
    return f.Bytes();
}

} // namespace block_test
