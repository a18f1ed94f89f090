/*
 * Cuts each incoming plan segment against the first stored line it overlaps and keeps the outcome
 * as directed lines, some marked inner. AddLine and AddLine2 both find that line through
 * FindOverlap, in a frame laid along the segment, then trim it in place and collect the leftover
 * stretches. Leftovers go back through AddPieces and MergeLine, so a segment that crosses several
 * stored lines meets them one after another. AddLine2 and AddPoint work only on lines already
 * stored, so they have no effect on an empty collector.
 */
#include "CKivAreaToWall.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KivCommon.h"

namespace {

// Segments no longer than this are dropped.
constexpr double kMinLength = 1e-6;

// Position of q in the frame of a segment from b with unit direction (c, s):
// u along the segment, v across it (positive on the left).
struct Frame {
    CKivCoord2D origin;
    double cos = 0.0;
    double sin = 0.0;
    double length = 0.0;

    Frame(const CKivCoord2D& b, const CKivCoord2D& e) : origin(b) { CalcCosSin(b, e, &cos, &sin, &length); }
    double Along(const CKivCoord2D& q) const { return cos * (q.x - origin.x) + sin * (q.y - origin.y); }
    // For a segment from (1, 1) to (1, 5), the point (0, 3) gives Along = 2 and Across = 1.
    double Across(const CKivCoord2D& q) const { return cos * (q.y - origin.y) - sin * (q.x - origin.x); }
};

} // namespace

// The stored line that a new segment overlaps, placed in the segment's frame.
struct CKivAreaToWall::Overlap {
    std::size_t index = 0;
    bool sameDirection = true;
    bool startsBefore = false; // the line reaches before the segment's begin
    bool endsAfter = false;    // the line reaches beyond the segment's end
};

int CKivAreaToWall::fcmp(double d) const
{
    if (std::fabs(d) <= m_eval)
        return 0;
    return d > 0.0 ? 1 : -1;
}

bool CKivAreaToWall::IsEqual(const CKivCoord2D& a, const CKivCoord2D& b) const
{
    return std::fabs(a.x - b.x) <= m_eval && std::fabs(a.y - b.y) <= m_eval;
}

// The pointer leads into the line vector, so a later add, split or erase can leave it dangling.
CKivWallLine* CKivAreaToWall::Search(const CKivCoord2D& a, const CKivCoord2D& b)
{
    for (CKivWallLine& line : m_lines) {
        if (IsEqual(line.begin, a) && IsEqual(line.end, b))
            return &line;
        if (IsEqual(line.begin, b) && IsEqual(line.end, a))
            return &line;
    }
    return nullptr;
}

bool CKivAreaToWall::FindOverlap(const CKivCoord2D& begin, const CKivCoord2D& end, Overlap& found) const
{
    const Frame frame(begin, end);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const CKivWallLine& line = m_lines[i];
        const double uBegin = frame.Along(line.begin);
        const double uEnd = frame.Along(line.end);
        if (std::fabs(frame.Across(line.begin)) > m_eval || std::fabs(frame.Across(line.end)) > m_eval)
            continue;
        const double lo = std::min(uBegin, uEnd);
        const double hi = std::max(uBegin, uEnd);
        // Mere contact at an end is no overlap: with length 5 and lo = 5 the second test fails. A
        // leftover piece that only touches the line it was cut from is therefore not matched with
        // it again.
        if (!(fcmp(hi) > 0 && fcmp(lo - frame.length) < 0))
            continue;
        found.index = i;
        found.sameDirection = uBegin <= uEnd;
        found.startsBefore = fcmp(lo) < 0;
        found.endsAfter = fcmp(hi - frame.length) > 0;
        return true;
    }
    return false;
}

void CKivAreaToWall::CollectPiece(CKivWallLineArray& pieces, const CKivCoord2D& a, const CKivCoord2D& b) const
{
    if (!IsEqual(a, b))
        pieces.Add(a, b, false);
}

void CKivAreaToWall::SettleMovedLine(std::size_t index, CKivWallLineArray& pieces)
{
    CKivWallLine& line = m_lines[index];
    // A diagonal remainder can be longer than the tolerance and still count as a point, because
    // IsEqual compares x and y separately: at 45 degrees and tolerance 1e-5, a length of 1.2e-5
    // differs by about 0.85e-5 in each.
    if (!IsEqual(line.begin, line.end))
        return;
    if (pieces.empty()) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    // The first piece takes over the slot and leaves the list, so it is not added a second time.
    line = pieces.front();
    pieces.erase(pieces.begin());
}

// The stored line is trimmed in place, and the common stretch becomes inner only when the
// directions are opposite. With 0->10 stored on the x axis, adding 15->5 gives u = 15 and 5 for
// the stored ends and length 10, so the line ends after the segment: it shrinks to 5->10, marked
// inner, and 15->10 and 0->5 are returned for adding.
CKivWallLineArray CKivAreaToWall::MergeLine(const CKivCoord2D& b, const CKivCoord2D& e)
{
    CKivWallLineArray pieces;
    if (m_lines.empty()) {
        m_lines.Add(b, e, false);
        return pieces;
    }
    Overlap ov;
    if (!FindOverlap(b, e, ov)) {
        m_lines.Add(b, e, false);
        return pieces;
    }
    CKivWallLine& w = m_lines[ov.index];
    const CKivCoord2D wb = w.begin;
    const CKivCoord2D we = w.end;
    const bool same = ov.sameDirection;
    bool moved = true;
    if (ov.startsBefore && !ov.endsAfter) {
        if (same) {
            CollectPiece(pieces, wb, b);
            CollectPiece(pieces, we, e);
            w.begin = b;
        } else {
            CollectPiece(pieces, b, we);
            CollectPiece(pieces, wb, e);
            w.end = b;
            w.inner = true;
        }
    } else if (ov.startsBefore && ov.endsAfter) {
        if (same) {
            // The stored line keeps only its head here: 0->10 with a new 3->7 becomes 0->3, and
            // 3->7 and 7->10 are returned.
            CollectPiece(pieces, b, e);
            CollectPiece(pieces, e, we);
            w.end = b;
        } else {
            CollectPiece(pieces, wb, e);
            CollectPiece(pieces, b, we);
            w.begin = b;
            w.end = e;
            w.inner = true;
        }
    } else if (!ov.endsAfter) {
        // The stored line lies within the segment and keeps its ends, so it cannot collapse and
        // needs no settling.
        moved = false;
        if (same) {
            CollectPiece(pieces, b, wb);
            CollectPiece(pieces, we, e);
        } else {
            CollectPiece(pieces, b, we);
            CollectPiece(pieces, wb, e);
            w.inner = true;
        }
    } else {
        if (same) {
            CollectPiece(pieces, b, wb);
            CollectPiece(pieces, e, we);
            w.end = e;
        } else {
            CollectPiece(pieces, b, we);
            CollectPiece(pieces, wb, e);
            w.begin = e;
            w.inner = true;
        }
    }
    if (moved)
        SettleMovedLine(ov.index, pieces);
    return pieces;
}

void CKivAreaToWall::AddPieces(CKivWallLineArray pieces)
{
    // Each piece is merged before the next one, and the pieces it leaves before
    // the ones still waiting: the order of recursive adding, kept on a stack.
    std::reverse(pieces.begin(), pieces.end());
    while (!pieces.empty()) {
        const CKivWallLine piece = pieces.back();
        pieces.pop_back();
        // Must come before MergeLine, whose frame needs a segment with a usable direction.
        if (length_2point(piece.begin, piece.end) <= kMinLength)
            continue;
        CKivWallLineArray left = MergeLine(piece.begin, piece.end);
        pieces.insert(pieces.end(), left.rbegin(), left.rend());
    }
}

void CKivAreaToWall::AddLine(CKivCoord2D begin, CKivCoord2D end)
{
    CKivWallLineArray pieces;
    pieces.emplace_back(begin, end, false);
    AddPieces(std::move(pieces));
}

// Marks the common stretch whichever way the two run, unlike MergeLine, and discards what the
// segment has beyond the stored line. With 0->10 stored, 3->7 turns it into an inner 3->7 and adds
// 0->3 and 7->10 again as pieces.
void CKivAreaToWall::AddLine2(CKivCoord2D b, CKivCoord2D e)
{
    if (length_2point(b, e) <= kMinLength || m_lines.empty())
        return;
    Overlap ov;
    if (!FindOverlap(b, e, ov))
        return;
    CKivWallLine& w = m_lines[ov.index];
    w.inner = true;
    // A line wholly within the segment is inner over its full length, so nothing is cut off.
    if (!ov.startsBefore && !ov.endsAfter)
        return;
    const CKivCoord2D wb = w.begin;
    const CKivCoord2D we = w.end;
    const bool same = ov.sameDirection;
    CKivWallLineArray pieces;
    if (ov.startsBefore && !ov.endsAfter) {
        if (same) {
            CollectPiece(pieces, wb, b);
            w.begin = b;
        } else {
            CollectPiece(pieces, b, we);
            w.end = b;
        }
    } else if (ov.startsBefore && ov.endsAfter) {
        if (same) {
            CollectPiece(pieces, wb, b);
            CollectPiece(pieces, e, we);
        } else {
            CollectPiece(pieces, wb, e);
            CollectPiece(pieces, b, we);
        }
        w.begin = b;
        w.end = e;
    } else {
        if (same) {
            CollectPiece(pieces, e, we);
            w.end = e;
        } else {
            CollectPiece(pieces, wb, e);
            w.begin = e;
        }
    }
    SettleMovedLine(ov.index, pieces);
    AddPieces(std::move(pieces));
}

void CKivAreaToWall::AddPoint(CKivCoord2D p)
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Frame frame(m_lines[i].begin, m_lines[i].end);
        const double u = frame.Along(p);
        // Points within the tolerance of an end are refused, so neither half comes out shorter
        // than that along the line.
        if (std::fabs(frame.Across(p)) > m_eval || !(m_eval < u && u < frame.length - m_eval))
            continue;
        // The tail is built before the end is overwritten, and it inherits the inner mark.
        const CKivWallLine tail(p, m_lines[i].end, m_lines[i].inner);
        m_lines[i].end = p;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
        return;
    }
}
