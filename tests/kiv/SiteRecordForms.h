/*
 * Builds the byte layouts of site edges, roads and crossings by hand, one append per stored field,
 * so the order of the calls is the order of the bytes. Edge is the outermost form of an edge: it
 * nests Condition, which nests Kind, and then Sphere. Each function returns a finished byte vector
 * for its caller to append, and the version given at the top passes unchanged to the nested forms,
 * where it decides which fields exist. KindFile takes no version and has a field order of its own.
 */
#pragma once

#include <vector>

#include "CKivSiteTable.h"
#include "CSiteCross.h"
#include "CSiteRoad.h"
#include "CSyasenCheckCalcKind.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"

// Archive forms of the site records, built by hand from their layouts, for fixtures.
namespace site_form {

inline std::vector<unsigned char> Kind(const CSyasenCheckCalcKind& k, int version)
{
    return NamedForm("CSyasenCheckCalcKind", version)
        .I32(k.calcType).I32(k.begCpntType).I32(k.endCpntType).F64(k.begCpntOffset).F64(k.endCpntOffset)
        .I32(k.begLineType).I32(k.endLineType).F64(k.begLineOffset).F64(k.endLineOffset)
        .U8(k.arcCpntFlag).U8(k.auxFlag).I32(k.begCutType).I32(k.endCutType)
        .Bytes();
}

// Fields 2 to 12 of the calculation kinds' file record: the kinds and offsets in the file's order.
inline FixtureBytes KindFileFields(const CSyasenCheckCalcKind& k)
{
    FixtureBytes b;
    b.I32(k.calcType).I32(k.begCpntType).I32(k.endCpntType).F64(k.begCpntOffset).F64(k.endCpntOffset);
    // The cut types come before the line types here, while Kind writes them after the line
    // offsets, so the two layouts cannot share one field list.
    b.I32(k.begCutType).I32(k.endCutType).I32(k.begLineType).I32(k.endLineType);
    b.F64(k.begLineOffset).F64(k.endLineOffset);
    return b;
}

// The calculation kinds' file record, tag 1001.
inline std::vector<unsigned char> KindFile(const CSyasenCheckCalcKind& k)
{
    return FixtureBytes().I32(1001).Append(KindFileFields(k).Bytes()).U8(k.arcCpntFlag).U8(k.auxFlag).Bytes();
}

// Nothing below version 12; the corner mode from 20, the option value from 36.
inline std::vector<unsigned char> Condition(const CLineCondExCondition& c, int version)
{
    // The empty result leaves out even the record's name, so appending it adds nothing.
    if (version < 12) return {};
    FixtureBytes b = NamedForm("CLineCondExCondition", version);
    b.Append(Kind(c.calcKind, version));
    b.I32(c.optionNo).U8(c.optionFlag1).U8(c.optionFlag2).U8(c.setbackMode).U8(c.setbackSource);
    b.F64(c.setbackDistance1).F64(c.setbackDistance2).U8(c.optionFlag3);
    if (version >= 20) b.U8(c.cornerMode);
    if (version >= 36) b.I32(c.optionValue);
    return b.Bytes();
}

// Nothing below version 20; the condition's option value to 29; the stored int and double 9 from 25.
inline std::vector<unsigned char> Sphere(const CKivHsiteSphereTable& s, int optionValue, int version)
{
    if (version < 20) return {};
    FixtureBytes b = NamedForm("CKivHsiteSphereTable", version);
    b.F64(s.effectiveSetback1).F64(s.effectiveSetback2).F64(s.enteredSetback1).F64(s.enteredSetback2);
    b.F64(s.dirCos).F64(s.dirSin).F64(s.edgeLength);
    // The option value moves between records: at version 25 it is written here, at 32 in neither
    // record, and at 36 in Condition.
    if (version <= 29) b.I32(optionValue);
    b.I16(s.storedShort1).I16(s.storedShort2);
    // Only the first eight doubles go here; the ninth, index 8, follows the flags from version 25.
    for (int k = 0; k < 8; ++k) b.F64(s.storedDouble[static_cast<std::size_t>(k)]);
    for (const CKivCoord2D* p : {&s.beginPoint, &s.cornerPoint1, &s.cornerPoint2, &s.cornerPoint3})
        b.Append(Coord2DForm(p->x, p->y, version));
    b.Str("CSyasenCheckCalcFlag").U8(s.calcFlag.flag1).U8(s.calcFlag.flag2).U8(s.calcFlag.flag3);
    if (version >= 25) b.I32(s.storedInt).F64(s.storedDouble[8]);
    return b.Bytes();
}

// `width` is the one float road width of the records below version 17.
inline std::vector<unsigned char> Edge(const CKivSiteTable& e, int version, float width = 0.0f)
{
    FixtureBytes b = NamedForm("CKivSiteTable", version);
    b.I16(e.flag).I16(e.optno).F32(e.rinchiHeight);
    // Below 17 the edge's own begin and end widths are ignored, so a caller that wants a nonzero
    // width must pass it.
    if (version < 17) {
        b.F32(width);
    } else {
        b.F64(e.roadWidthBeg).F64(e.roadWidthEnd);
    }
    b.F32(e.roadHeight1).F32(e.roadHeight2).F32(e.specifiedRoadDistance).F32(e.relaxWidth1).F32(e.relaxWidth2);
    b.Append(Coord2DForm(e.x, e.y, version));
    // Condition alone would give bytes from version 12, but an edge of versions 12 to 19 carries
    // none.
    if (version >= 20) {
        b.Append(Condition(e.condition, version));
        b.Append(Sphere(e.sphere, e.condition.optionValue, version));
    }
    if (version >= 25) b.I32(e.widthType).F64(e.adoptRoadWidth);
    return b.Bytes();
}

inline std::vector<unsigned char> Road(const CSiteRoadTable& r, int version)
{
    FixtureBytes b = NamedForm("CSiteRoadTable", version);
    b.I16(r.edgeNo).I16(r.roadFlag).I16(r.begCross).I16(r.endCross);
    // Near side before far side, and begin before end within each.
    for (const CKivCoord3D* p : {&r.nearBeg, &r.nearEnd, &r.farBeg, &r.farEnd})
        b.Append(Coord3DForm(p->x, p->y, p->z, version));
    return b.Bytes();
}

inline std::vector<unsigned char> Cross(const CSiteCrossTable& c, int version)
{
    FixtureBytes b = NamedForm("CSiteCrossTable", version);
    b.I16(c.status).I16(c.roadA).I16(c.roadB);
    // No count precedes the points, so a reader must already know how many there are.
    for (const CoordRoadCross& p : c.point) {
        b.Append(NamedForm("CoordRoadCross", version).Bytes());
        b.Append(Coord2DForm(p.x, p.y, version)).F64(p.height1).F64(p.height2);
    }
    return b.Bytes();
}

} // namespace site_form
