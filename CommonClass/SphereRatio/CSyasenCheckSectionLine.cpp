/*
 * Lays a vertical section line across or along a reference line, stretches it over the site's
 * vertices and collects the block parts to its left. SetLength turns the chosen direction into a
 * unit vector, an offset and an extent, and SetLine derives the two end points from them;
 * DoReverse flips all of these together. CutBlock relies on that geometry, so the section has to
 * be laid first; it refills the cut blocks through AddCut and rebuilds the road profile. The
 * remaining methods compare sections and move them, singly or as a list, through archives and
 * tagged file records.
 */
#include "CSyasenCheckSectionLine.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CKivArchiveCore.h"
#include "CKivBaseParam.h"
#include "CKivFileIO.h"
#include "CKivHSite.h"
#include "KivCommon.h"
#include "KivRecordHelpers.h"
#include "KivRecordIO.h"

namespace {

// Tolerance for lying on an edge, applied sideways as well as past either end.
constexpr double kOnEdge = 1e-5;
constexpr int kCoord3DBytes = 24;
constexpr int kCoord3DArchiveBytes = 24;

// Position of q along the edge from p with direction (c, s) and length len: true when q lies on the edge.
bool OnEdge(const CKivCoord2D& p, double c, double s, double len, const CKivCoord2D& q, double* t)
{
    // With (c, s) a unit vector, the cross product is the distance of q from the edge's line. If
    // it is too large, *t keeps its old value; if only the range test below fails, *t has already
    // been overwritten. Use *t only after a true result.
    if (std::fabs(c * (q.y - p.y) - s * (q.x - p.x)) > kOnEdge)
        return false;
    *t = c * (q.x - p.x) + s * (q.y - p.y);
    // An accepted t may lie up to 1e-5 below 0 or above len; it is not clamped.
    return (*t > 0.0 || std::fabs(*t) <= kOnEdge) && (*t - len <= 0.0 || std::fabs(*t - len) <= kOnEdge);
}

// A block with the flags set and its planes, area and extents computed, from its vertices.
void Finish(CKivBlockCube& block, bool roles)
{
    block.SetType();
    block.SetSyasen(roles);
    block.SetHikage(roles);
    block.GetPlaneEquation(true);
    block.GetPlaneEquation(false);
    block.SetMinMax();
}

} // namespace

CKivCoord3D CSyasenCheckSectionLine::GetCoord3D(int index) const
{
    if (index == 0)
        return CKivCoord3D(sectionLine.begin.x, sectionLine.begin.y, 0.0);
    if (index == 1)
        return CKivCoord3D(sectionLine.end.x, sectionLine.end.y, 0.0);
    // An index other than 0 and 1 gives a default-constructed point instead of an error.
    return CKivCoord3D();
}

void CSyasenCheckSectionLine::SetLength(const CKivHSite& site, const CKivCoord2D* point, SECTIONLINE_DIR kind)
{
    direction = kind;
    const CKivCoord2D& b0 = referenceLine.begin;
    const double bx = referenceLine.cos;
    const double by = referenceLine.sin;
    double dx = bx;
    double dy = by;
    if (kind != DIR_ACROSS) {
        offset = 0.0;
    } else {
        dx = -by;
        dy = bx;
        // The section's own left normal points backwards along the reference line, so a foot at
        // distance t becomes offset -t. For a line from (0, 0) along +x with length 10 and no
        // point, the offset is -5, d is (0, 1), n is (-1, 0), and the section lies on x = 5.
        offset = point != nullptr ? -((point->x - b0.x) * bx + (point->y - b0.y) * by) : -referenceLine.length * 0.5;
    }
    // Starting from opposite extremes lets the first vertex set both ends. The values are measured
    // from the reference line's start and can be negative.
    extentStart = DBL_MAX;
    extentEnd = -DBL_MAX;
    for (const CKivSiteTable& v : site) {
        const double u = (v.x - b0.x) * dx + (v.y - b0.y) * dy;
        extentStart = std::min(extentStart, u);
        extentEnd = std::max(extentEnd, u);
    }
    // SetLine reads the direction from the section line, so it is stored before the call.
    sectionLine.cos = dx;
    sectionLine.sin = dy;
    SetLine();
}

void CSyasenCheckSectionLine::SetLine()
{
    const CKivCoord2D& b0 = referenceLine.begin;
    const double dx = sectionLine.cos;
    const double dy = sectionLine.sin;
    const double nx = -dy;
    const double ny = dx;
    sectionLine.begin = CKivCoord2D(b0.x + extentStart * dx + offset * nx, b0.y + extentStart * dy + offset * ny);
    sectionLine.end = CKivCoord2D(b0.x + extentEnd * dx + offset * nx, b0.y + extentEnd * dy + offset * ny);
    sectionLine.length = length_2point(sectionLine.begin, sectionLine.end);
}

void CSyasenCheckSectionLine::DoReverse(int r)
{
    // The argument is only recorded; the geometry flips on each call whatever r is, so a second
    // call turns it back.
    reversed = r != 0;
    std::swap(sectionLine.begin, sectionLine.end);
    sectionLine.cos = -sectionLine.cos;
    sectionLine.sin = -sectionLine.sin;
    // The left normal turns round with the direction, so the offset changes sign to keep the line
    // in place.
    offset = -offset;
    // The extent is mirrored: 2 to 9 becomes -9 to -2. SetLine would derive the same swapped ends
    // from it.
    const double start = extentStart;
    extentStart = -extentEnd;
    extentEnd = -start;
}

void CSyasenCheckSectionLine::AddCut(CKivBlockCube block)
{
    std::vector<CKivBlockCube> pieces;
    // A block that Divide does not split is kept whole or dropped, depending on its side. Despite
    // the constant's name, a WhitchSide result of DELETE_LEFT marks the block that is kept.
    if (block.Divide(nullptr, sectionLine.begin, sectionLine.end, pieces, CKivBlockCube::DELETE_RIGHT)) {
        for (CKivBlockCube& piece : pieces)
            cutBlocks.AddBlock(std::move(piece));
    } else if (block.WhitchSide(sectionLine.begin, sectionLine.end) == CKivBlockCube::DELETE_LEFT) {
        cutBlocks.AddBlock(std::move(block));
    }
}

void CSyasenCheckSectionLine::CutBlock(const CKivBaseParam& base, const CKivBlockCubeArray& first,
                                       const CKivBlockCubeArray& second)
{
    // Starting empty keeps repeated calls from piling up blocks. AddCut takes its block by value,
    // so the caller's lists stay unchanged.
    cutBlocks.Clear();
    for (const CKivBlockCubeArray* list : {&first, &second})
        for (const CKivBlockCube& block : *list)
            AddCut(block);

    const CKivHSite& site = base.mainSite;
    if (!site.empty()) {
        CKivBlockCube slab;
        for (const CKivSiteTable& v : site)
            slab.Append(CKivBlockCoord(v.x, v.y, 0.0, -0.01));
        Finish(slab, true);
        AddCut(std::move(slab));
    }
    for (const CKivHeightArea& area : base.heightAreas) {
        CKivBlockCube block;
        // The block lies between ground level and the area's height, the larger value first: a
        // height of 2 gives 2 and 0, a height of -1.5 gives 0 and -1.5.
        const double h = area.height;
        for (const CKivCoord2D& p : area.outline)
            block.Append(CKivBlockCoord(p.x, p.y, std::max(h, 0.0), std::min(h, 0.0)));
        Finish(block, false);
        AddCut(std::move(block));
    }

    // The road profile where the section starts (or else ends) on the edge of the reference line.
    profilePoints.clear();
    if (direction != DIR_ACROSS)
        return;
    const std::size_t n = site.size();
    for (std::size_t k = 0; k < n; ++k) {
        // The edge runs from the preceding vertex to vertex k, wrapping from the last to the
        // first, and its road data sits in the record of the vertex it starts from.
        const CKivSiteTable& record = site[k == 0 ? n - 1 : k - 1];
        const CKivCoord2D p(record.x, record.y);
        const CKivCoord2D q(site[k].x, site[k].y);
        double c = 0.0;
        double s = 0.0;
        double len = 0.0;
        CalcCosSin(p, q, &c, &s, &len);
        double t = 0.0;
        // Both ends of the reference line must lie on this edge; the t from these two tests is not
        // used.
        if (!OnEdge(p, c, s, len, referenceLine.begin, &t) || !OnEdge(p, c, s, len, referenceLine.end, &t))
            continue;
        const CKivCoord2D* at = nullptr;
        // The successful test leaves the position of the chosen section end in t, which the
        // interpolation below depends on. The begin wins if both ends qualify.
        if (OnEdge(p, c, s, len, sectionLine.begin, &t))
            at = &sectionLine.begin;
        else if (OnEdge(p, c, s, len, sectionLine.end, &t))
            at = &sectionLine.end;
        if (at == nullptr)
            continue;
        // Linear between the edge's ends: heights 1.0 and 2.0 on an edge of length 10 give 1.4 at
        // t = 4.
        const double z = record.roadHeight1 + (record.roadHeight2 - record.roadHeight1) * t / len;
        const double w = record.roadWidthBeg + (record.roadWidthEnd - record.roadWidthBeg) * t / len;
        profilePoints.emplace_back(at->x, at->y, z);
        // The second point lies w to the right of the reference line at the same height: with the
        // line along +x, a width of 4 takes (5, 0) to (5, -4).
        profilePoints.emplace_back(at->x + w * referenceLine.sin, at->y - w * referenceLine.cos, z);
        return;
    }
}

bool CSyasenCheckSectionLine::operator==(const CSyasenCheckSectionLine& other) const
{
    return sectionLine == other.sectionLine && referenceLine == other.referenceLine && direction == other.direction &&
           offset == other.offset && cutBlocks == other.cutBlocks && extentStart == other.extentStart &&
           extentEnd == other.extentEnd && reversed == other.reversed &&
           KivSameElements(profilePoints, other.profilePoints,
                           [](const CKivCoord3D& a, const CKivCoord3D& b) { return a == b; });
}

bool CSyasenCheckSectionLine::Serialize(CKivArchiveCore& ar)
{
    // The order of the calls is the archive format. It differs from the file record, where the
    // direction comes before the offset.
    return KivSerializeRecord(ar, *this, [&ar](CSyasenCheckSectionLine& l) {
        ar.SerializeClassName("CSyasenCheckSectionLine");
        ar.Serialize(l.offset);
        ar.Serialize(l.extentStart);
        ar.Serialize(l.extentEnd);
        ar.Serialize(l.reversed);
        ar.Serialize(l.direction);
        return ar.SerializeList(l.profilePoints, kCoord3DArchiveBytes, [&ar](CKivCoord3D& p) { return p.Serialize(ar); }) &&
               l.sectionLine.Serialize(ar) && l.referenceLine.Serialize(ar) && l.cutBlocks.Serialize2(ar);
    });
}

bool CSyasenCheckSectionLine::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSyasenCheckSectionLine& l) {
        int tag = 0;
        if (!KivLoadTag(file, remaining, 1000, TAG, &tag) || !file.LoadValue(l.direction, remaining) ||
            !file.LoadValue(l.offset, remaining) || !file.LoadValue(l.extentStart, remaining) ||
            !file.LoadValue(l.extentEnd, remaining) || !file.LoadValue(l.reversed, remaining) ||
            !l.sectionLine.LoadData(file, remaining) || !l.referenceLine.LoadData(file, remaining) ||
            !l.cutBlocks.LoadData(file, remaining)) {
            return false;
        }
        // Records with a tag below 1002 end after the cut blocks, so reading points from them
        // would consume the data that follows.
        return tag < 1002 || file.LoadList(l.profilePoints, remaining, kCoord3DBytes, [&file](CKivCoord3D& p, int* left) {
            return p.LoadData(file, left);
        });
    });
}

bool CSyasenCheckSectionLine::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(TAG) && file.SaveValue(direction) && file.SaveValue(offset) && file.SaveValue(extentStart) &&
           file.SaveValue(extentEnd) && file.SaveValue(reversed) && sectionLine.SaveData(file) &&
           referenceLine.SaveData(file) && cutBlocks.SaveData(file) &&
           file.SaveList(profilePoints, [&file](const CKivCoord3D& p) { return p.SaveData(file); });
}

bool CSyasenCheckSectionLineArray::operator==(const CSyasenCheckSectionLineArray& other) const
{
    return KivSameElements(*this, other, [](const CSyasenCheckSectionLine& a, const CSyasenCheckSectionLine& b) {
        return a == b;
    });
}

bool CSyasenCheckSectionLineArray::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecordList(ar, "CSyasenCheckSectionLineArray", *this);
}

bool CSyasenCheckSectionLineArray::LoadData(CKivFileIO& file, int* remaining)
{
    // The list and the byte budget are read into local copies and handed over only on success, so
    // a failed load leaves this list and *remaining as they were.
    int budget = *remaining;
    CSyasenCheckSectionLineArray read;
    if (!KivLoadTag(file, &budget, TAG, TAG) || !KivLoadRecordList(file, &budget, read))
        return false;
    *this = std::move(read);
    *remaining = budget;
    return true;
}

bool CSyasenCheckSectionLineArray::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(TAG) && KivSaveRecordList(file, *this);
}
