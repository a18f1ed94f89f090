#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "BlockTestSupport.h"
#include "CSyasenCheckBlockParam.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "SiteRecordForms.h"

// The stored forms of the setback-check block set, built by hand from their layouts, for fixtures.
namespace setback_form {

using Bytes = std::vector<unsigned char>;
using Outline = std::vector<CKivCoord3DEx>;

// The counter-clockwise rectangle with one top and one bottom height.
inline Outline Rect(double x0, double y0, double x1, double y1, double top, double bottom = 0.0)
{
    return {CKivCoord3DEx(x0, y0, top, bottom), CKivCoord3DEx(x1, y0, top, bottom), CKivCoord3DEx(x1, y1, top, bottom),
            CKivCoord3DEx(x0, y1, top, bottom)};
}

inline FixtureBytes& Corner(FixtureBytes& b, const CKivCoord3DEx& p)
{
    return b.F64(p.x).F64(p.y).F64(p.z).F64(p.z2);
}

// A legacy block list: int32 outline count, per outline an int32 point count and its points.
inline Bytes LegacyList(std::initializer_list<Outline> outlines)
{
    FixtureBytes b;
    b.I32(static_cast<int>(outlines.size()));
    for (const Outline& o : outlines) {
        b.I32(static_cast<int>(o.size()));
        for (const CKivCoord3DEx& p : o) Corner(b, p);
    }
    return b.Bytes();
}

// A planned building of the old files: byte flag, int32 corner count, the corners.
inline Bytes PlanBuilding(bool cut, const Outline& corners)
{
    FixtureBytes b;
    b.U8(cut ? 1 : 0).I32(static_cast<int>(corners.size()));
    for (const CKivCoord3DEx& p : corners) Corner(b, p);
    return b.Bytes();
}

// A block list's file record: tag 1000, count, the blocks' records.
inline Bytes BlockList(const CKivBlockCubeArray& blocks)
{
    FixtureBytes b;
    b.I32(1000).I32(blocks.Size());
    for (const CKivBlockCube& block : blocks) b.Append(block_test::BlockRecord(block));
    return b.Bytes();
}

// Check-point lines: int32 line count, per line an int32 vertex count and its vertices (x, y, z, int32 kind).
inline Bytes Lines(const CSyasenCheckCpntlineArray& lines)
{
    FixtureBytes b;
    b.I32(static_cast<int>(lines.size()));
    for (const CKivCoord3DCrsPntArray& line : lines) {
        b.I32(static_cast<int>(line.size()));
        for (const CKivCoord3DCrsPnt& v : line) b.F64(v.x).F64(v.y).F64(v.z).I32(v.kind);
    }
    return b.Bytes();
}

// Block edge points without edges, tag 1001.
inline Bytes EdgePoints(const CSyasenCheckBlockEdgePoint& e)
{
    return FixtureBytes().I32(1001).F64(e.pitch).I32(0).I32(e.divisionCount).U8(e.byCount ? 1 : 0).Bytes();
}

// An empty list of section lines, tag 1000.
inline Bytes NoSectionLines()
{
    return FixtureBytes().I32(1000).I32(0).Bytes();
}

// The current file record, tag 1023, of a set without check points, section lines or edges of edge points.
inline Bytes SetFile(const CSyasenCheckBlockParam& s)
{
    FixtureBytes b;
    b.I32(1023).I32(s.edgeNo).I32(s.groupNo).F64(s.groundHeight).F64(s.spare5).F64(s.spare6).F64(s.spare7);
    b.I32(s.refNo).F64(s.pitchBaseWidth).F64(s.baseHeight1).F64(s.baseHeight2);
    b.F64(s.lineLength).F64(s.rangeBeg).F64(s.rangeEnd);
    b.F64(s.begPoint.x).F64(s.begPoint.y).F64(s.endPoint.x).F64(s.endPoint.y);
    b.U8(s.optionFlag ? 1 : 0).F64(s.refPoint.x).F64(s.refPoint.y).F64(s.refPoint.z);
    b.Append(site_form::KindFile(s.calcKind)).Append(BlockList(s.blocks));
    b.I32(0).I32(0);
    b.Append(BlockList(s.slopeBlocks)).Append(BlockList(CKivBlockCubeArray()));
    b.Append(Lines(s.cpntLines)).F64(s.usedPitch).Append(BlockList(s.siteBlocks));
    b.Append(EdgePoints(s.baseEdgePoint)).Append(EdgePoints(s.planEdgePoint));
    b.I32(s.dataType).F64(s.pitchBaseWidth).F64(s.cpntPitch).Append(NoSectionLines());
    b.F64(s.roadDistances.empty() ? 0.0 : s.roadDistances.front());
    return b.Bytes();
}

// Archive forms.
inline Bytes LinesForm(const CSyasenCheckCpntlineArray& lines, int version)
{
    FixtureBytes b = NamedForm("CSyasenCheckCpntlineArray", version);
    b.I32(static_cast<int>(lines.size()));
    for (const CKivCoord3DCrsPntArray& line : lines) {
        b.Append(NamedForm("CKivCoord3DCrsPntArray", version).I32(static_cast<int>(line.size())).Bytes());
        for (const CKivCoord3DCrsPnt& v : line)
            b.Append(NamedForm("CKivCoord3DCrsPnt", version).I32(v.kind).Append(Coord3DForm(v.x, v.y, v.z, version)).Bytes());
    }
    return b.Bytes();
}

inline Bytes EdgePointsForm(const CSyasenCheckBlockEdgePoint& e, int version)
{
    return NamedForm("CSyasenCheckBlockEdgePoint", version)
        .F64(e.pitch)
        .I32(e.divisionCount)
        .U8(e.byCount ? 1 : 0)
        .Append(NamedForm("CoordLine3DArray", version).I32(0).Bytes())
        .Bytes();
}

inline Bytes BlocksForm(const CKivBlockCubeArray& blocks, int version)
{
    return ListForm("CKivBlockCubeArray", blocks, version,
                    [](const CKivBlockCube& b, int v) { return block_test::BlockForm(b, v); });
}

// The archive form of a set without check points or section lines.
inline Bytes SetForm(const CSyasenCheckBlockParam& s, int version)
{
    FixtureBytes b = NamedForm("CSyasenCheckBlockParam", version);
    b.I32(s.blockNo).I32(s.edgeNo).I32(s.groupNo);
    if (version < 16) {
        b.F64(s.roadDistances.empty() ? 0.0 : s.roadDistances.front());
    } else {
        b.Append(NamedForm("CSyasenCheckRoadDistanceArray", version).I32(static_cast<int>(s.roadDistances.size())).Bytes());
        for (double d : s.roadDistances) b.F64(d);
    }
    b.F64(s.groundHeight).I32(s.refNo).F64(s.spare5).F64(s.spare6).F64(s.spare7).F64(s.pitchBaseWidth).F64(s.cpntPitch);
    b.F64(s.baseHeight1).F64(s.baseHeight2).F64(s.lineLength).F64(s.rangeBeg).F64(s.rangeEnd);
    b.U8(s.optionFlag ? 1 : 0).F64(s.usedPitch).I32(s.dataType);
    if (version >= 26) b.F64(s.spare1).F64(s.spare2).F64(s.spare3);
    if (version >= 27) b.I32(s.spare4);
    b.Append(site_form::Kind(s.calcKind, version)).Append(BlocksForm(s.blocks, version));
    b.Append(NamedForm("CSphereRatioParamArray", version).I32(0).Bytes());
    b.Append(NamedForm("CSphereRatioParamArray", version).I32(0).Bytes());
    b.Append(BlocksForm(s.slopeBlocks, version)).Append(BlocksForm(s.siteBlocks, version));
    b.Append(LinesForm(s.cpntLines, version));
    b.Append(EdgePointsForm(s.baseEdgePoint, version)).Append(EdgePointsForm(s.planEdgePoint, version));
    b.Append(Coord2DForm(s.begPoint.x, s.begPoint.y, version)).Append(Coord2DForm(s.endPoint.x, s.endPoint.y, version));
    b.Append(Coord3DForm(s.refPoint.x, s.refPoint.y, s.refPoint.z, version));
    if (version >= 14) b.Append(NamedForm("CSyasenCheckSectionLineArray", version).I32(0).Bytes());
    return b.Bytes();
}

} // namespace setback_form
