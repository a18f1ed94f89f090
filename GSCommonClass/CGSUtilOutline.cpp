// Outlines with arcs from host polygons: the contours of a zone or of any
// element memo read as outlines of points and arc centres, and outlines split
// into wall lines and wall arcs.
#include "CGSUtil.h"
#include "CGSElementMemo.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CKivCoord3DCrsPntArray.h"
#include "CKivWallArc.h"
#include "CKivWallLine.h"
#include "GSHandleEntries.h"

namespace {

void AppendVertex(CKivCoord3DCrsPntArray& outline, const API_Coord& p, int kind)
{
    outline.push_back(CKivCoord3DCrsPnt(CKivCoord3D(p.x, p.y, 0.0), kind));
}

// Contour ends 0 .. nContours that rise within the coordinates.
bool ContoursFit(const Int32* ends, Int32 nContours, Int32 nCoords)
{
    if (ends[0] < 0) return false;
    for (Int32 c = 1; c <= nContours; ++c) {
        if (ends[c] <= ends[c - 1] || ends[c] > nCoords) return false;
    }
    return true;
}

CKivCoord2D Plan(const CKivCoord3DCrsPntArray& outline, int i)
{
    const CKivCoord3DCrsPnt& p = outline[static_cast<std::size_t>(i)];
    return CKivCoord2D(p.x, p.y);
}

}  // namespace

std::vector<CKivCoord3DCrsPntArray> CGSUtil::ZoneToKivArea2(API_ZoneType& zone, bool all)
{
    std::vector<CKivCoord3DCrsPntArray> result;
    CGSElementMemo holder;
    if (ACAPI_Element_GetMemo(zone.head.guid, holder.Get(), APIMemoMask_All) != NoError) return result;
    const API_ElementMemo& memo = *holder;
    API_Coord** coords = memo.coords;
    Int32** pends = memo.pends;
    API_PolyArc** parcs = memo.parcs;
    Int32 nContours = GSHandleEntries(memo.pends) - 1;
    Int32 nArcs = zone.poly.nArcs;
    if (!zone.manual && zone.refPolyUsed) {
        coords = memo.additionalPolyCoords;
        pends = memo.additionalPolyPends;
        parcs = memo.additionalPolyParcs;
        nContours = zone.refPoly.nSubPolys;
        nArcs = zone.refPoly.nArcs;
    }
    // Counts taken from the zone record are held to what the memo's handles hold.
    nContours = std::min(nContours, GSHandleEntries(pends) - 1);
    nArcs = std::clamp(nArcs, 0, GSHandleEntries(parcs));
    if (nContours > 0 && ContoursFit(*pends, nContours, GSHandleEntries(coords) - 1)) {
        const Int32 taken = all ? nContours : 1;
        for (Int32 c = 0; c < taken; ++c) {
            result.push_back(MemoToKivArea2(*coords, *pends, nArcs > 0 ? *parcs : nullptr, nArcs, c));
        }
    }
    return result;
}

CKivCoord3DCrsPntArray CGSUtil::MemoToKivArea2(API_Coord* coords, int* ends, API_PolyArc* arcs, int nArcs, int contour)
{
    CKivCoord3DCrsPntArray outline;
    const int first = ends[contour] + 1;
    const int last = ends[contour + 1];
    if (last < first) return outline;
    // The arc of each edge k -> k + 1 of the contour: the first record joining
    // the two either way, as IsArc finds it, in one pass over the records.
    std::vector<const API_PolyArc*> edgeArcs(static_cast<std::size_t>(last - first + 1), nullptr);
    for (int i = 0; arcs != nullptr && i < nArcs; ++i) {
        const int k = std::min(arcs[i].begIndex, arcs[i].endIndex);
        if (std::abs(arcs[i].begIndex - arcs[i].endIndex) != 1 || k < first || k >= last) continue;
        const API_PolyArc*& edgeArc = edgeArcs[static_cast<std::size_t>(k - first)];
        if (edgeArc == nullptr) edgeArc = &arcs[i];
    }
    outline.reserve(static_cast<std::size_t>(last - first + 1));
    for (int k = first; k <= last; ++k) {
        AppendVertex(outline, coords[k], CKivCoord3DCrsPnt::POINT);
        const API_PolyArc* arc = edgeArcs[static_cast<std::size_t>(k - first)];
        API_Coord centre{};
        if (arc == nullptr || !ArcGetOrigo(coords[arc->begIndex], coords[arc->endIndex], arc->arcAngle, &centre)) {
            continue;
        }
        // The arc's turn from point k to point k + 1 gives its kind, whichever
        // way its record runs and whichever way the contour turns, so that it
        // keeps the side it really bulges to.
        const double sweep = arc->begIndex == k ? arc->arcAngle : -arc->arcAngle;
        AppendVertex(outline, centre, sweep > 0.0 ? CKivCoord3DCrsPnt::CENTER_CCW : CKivCoord3DCrsPnt::CENTER_CW);
    }
    // Outer contours run counter-clockwise, holes clockwise, by the area the
    // contour encloses with its arcs.
    const double area = outline.GetArea();
    if ((contour == 0 && area < 0.0) || (contour != 0 && area >= 0.0)) outline.Reverse();
    return outline;
}

void CGSUtil::AreaToLineArc(const CKivCoord3DCrsPntArray* outline, CKivWallLineArray& lines, CKivWallArcArray& arcs)
{
    if (outline == nullptr) return;
    const int n = outline->GetSize();
    int i = 1;
    while (i < n) {
        const int kind = (*outline)[static_cast<std::size_t>(i)].kind;
        if (kind != CKivCoord3DCrsPnt::CENTER_CCW && kind != CKivCoord3DCrsPnt::CENTER_CW) {
            lines.Add(Plan(*outline, i - 1), Plan(*outline, i), false);
            ++i;
            continue;
        }
        // A centre in the last place has no end point to its arc.
        if (i + 1 >= n) break;
        const bool ccw = kind == CKivCoord3DCrsPnt::CENTER_CCW;
        arcs.Add(Plan(*outline, i - 1), Plan(*outline, i + 1), Plan(*outline, i), ccw, !ccw);
        i += 2;
    }
}

void CGSUtil::AreaToLineArc(const std::vector<CKivCoord3DCrsPntArray>& outlines, CKivWallLineArray& lines,
                            CKivWallArcArray& arcs)
{
    for (const CKivCoord3DCrsPntArray& outline : outlines) AreaToLineArc(&outline, lines, arcs);
}

GSErrCode CGSUtil::ZoneToLineArc(API_ZoneType& zone, CKivWallLineArray& lines, CKivWallArcArray& arcs)
{
    AreaToLineArc(ZoneToKivArea2(zone, false), lines, arcs);
    return NoError;
}
