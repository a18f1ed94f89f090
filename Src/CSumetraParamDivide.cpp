// The division of a polygon into pieces that become figures: triangles, or strips cut along the axes or across a
// reference direction, each strip made as a rectangle, a trapezoid or triangles.
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "CAngleArray.h"
#include "CSumetraParam.h"
#include "GSDebug.hpp"
#include "KivCommon.h"

namespace {

// A coordinate difference within this counts as none (strip cuts, upright sides).
constexpr double kFlat = 1e-6;
// A four-point piece is a rectangle when its sides are square within this length (m).
constexpr double kSquare = 2e-5;
// Two sides are antiparallel when their directions differ from a half turn by at most this angle (rad).
constexpr double kAntiparallel = 1e-6;
constexpr double kPi = std::numbers::pi;

// The requested number of the next figure: the front of the reuse list, taken from it, else the start number.
int TakeNumber(CSelectList& numbers, int start)
{
    if (numbers.empty()) return start;
    const int number = numbers.front();
    numbers.erase(numbers.begin());
    return number;
}

// Appends the source's points from index `from` to index `to`, stepping forward and wrapping past the end, both
// ends included.
void AddCoord(const CKivAreaCoord2D& source, CKivAreaCoord2D& target, int from, int to)
{
    const int n = static_cast<int>(source.size());
    if (n == 0) return;
    for (int i = from;; i = (i + 1) % n) {
        target.push_back(source[static_cast<std::size_t>(i)]);
        if (i == to) break;
    }
}

CKivCoord2D At(const CKivAreaCoord2D& p, int i)
{
    const int n = static_cast<int>(p.size());
    return p[static_cast<std::size_t>(((i % n) + n) % n)];
}

// ---- Strips parallel to an axis ------------------------------------------------------------------------------

// Whether the vertex starts a cut: the outline arrives flat in the axis across the cut, or passes the vertex
// moving on in the same sense.
bool IsCuttingVertex(const CKivCoord2D& prev, const CKivCoord2D& here, const CKivCoord2D& next, bool horizontal)
{
    const double d1 = horizontal ? here.y - prev.y : here.x - prev.x;
    const double d2 = horizontal ? next.y - here.y : next.x - here.x;
    return std::fabs(d1) <= kFlat || (d1 > kFlat && d2 > kFlat) || (d1 < -kFlat && d2 < -kFlat);
}

// The pieces of the first vertex whose line divides the block in two or more; empty when none does.
std::vector<CKivBlockCube> CutAtFirstVertex(CKivBlockCube& block, bool horizontal)
{
    const int n = block.Size();
    for (int i = 0; i < n; ++i) {
        const CKivCoord2D prev = block.GetCoord((i + n - 1) % n).Plan();
        const CKivCoord2D here = block.GetCoord(i).Plan();
        const CKivCoord2D next = block.GetCoord((i + 1) % n).Plan();
        if (!IsCuttingVertex(prev, here, next, horizontal)) continue;
        const CKivCoord2D along = horizontal ? CKivCoord2D(here.x + 1.0, here.y) : CKivCoord2D(here.x, here.y + 1.0);
        std::vector<CKivBlockCube> pieces;
        if (block.Divide(nullptr, here, along, pieces, CKivBlockCube::DELETE_NONE) && pieces.size() >= 2) {
            return pieces;
        }
    }
    return {};
}

// ---- Strips across a reference direction ---------------------------------------------------------------------

// The direction of an edge reduced into [0, π/2): edges at right angles count as one direction.
double ReducedDirection(const CKivCoord2D& from, const CKivCoord2D& to)
{
    double angle = std::atan2(to.y - from.y, to.x - from.x);
    if (angle < 0.0) angle += kPi;
    // An edge running exactly towards -x gives π, which one quarter turn would leave at π/2.
    while (angle >= kPi / 2.0) angle -= kPi / 2.0;
    return angle;
}

double ReferenceDirection(const CKivAreaCoord2D& polygon)
{
    CAngleArray angles;
    const int n = static_cast<int>(polygon.size());
    for (int i = 0; i < n; ++i) angles.Add(ReducedDirection(At(polygon, i - 1), At(polygon, i)));
    const CAngleItem* best = angles.SearchMaxItem();
    return best != nullptr ? best->angle : 0.0;
}

// Turns every point by the angle of (cos, sin) about the origin.
void Turn(CKivAreaCoord2D& polygon, double c, double s)
{
    for (CKivCoord2D& p : polygon) {
        const double x = p.x * c - p.y * s;
        const double y = p.x * s + p.y * c;
        p.x = x;
        p.y = y;
    }
}

enum class CutDirection { None, Up, Down };

// Quadrants of a direction: 1 right and up, 2 left and up, 3 left and not up, 4 right and not up.
int Quadrant(double dx, double dy)
{
    if (dx > 0.0) return dy > 0.0 ? 1 : 4;
    return dy > 0.0 ? 2 : 3;
}

// Which way the outline continues past vertex C across the vertical line through it, when it turns there.
CutDirection CutAt(const CKivCoord2D& a, const CKivCoord2D& c, const CKivCoord2D& b)
{
    using enum CutDirection;
    if (std::fabs(c.x - a.x) <= kFlat) {
        if (c.y > a.y) return b.x > c.x ? Up : None;
        return b.x < c.x ? Down : None;
    }
    if (std::fabs(b.x - c.x) <= kFlat) {
        if (b.y > c.y) return a.x > c.x ? Down : None;
        return a.x < c.x ? Up : None;
    }
    static constexpr CutDirection table[4][4] = {
        {Up, None, None, Up},
        {Up, Down, Down, None},
        {None, Down, Down, None},
        {Up, None, Up, Up},
    };
    return table[Quadrant(c.x - a.x, c.y - a.y) - 1][Quadrant(b.x - c.x, b.y - c.y) - 1];
}

// The nearest boundary point on the vertical line through vertex C beyond it on the searched side.
struct Hit {
    bool found = false;
    bool vertex = false;
    int index = 0;  // the vertex hit, or the start of the edge hit
    double y = 0.0; // relative to C
};

Hit SearchHit(const CKivAreaCoord2D& p, const CKivCoord2D& c, CutDirection direction)
{
    const bool up = direction == CutDirection::Up;
    Hit best;
    const auto offer = [&](double y, bool vertex, int index) {
        const bool beyond = up ? y > kFlat : y < -kFlat;
        if (!beyond) return;
        if (best.found && !(up ? y < best.y : y > best.y)) return;
        best = Hit{true, vertex, index, y};
    };
    const int n = static_cast<int>(p.size());
    for (int k = 0; k < n; ++k) {
        const int e = (k + n - 1) % n;
        const int f = k;
        const CKivCoord2D a(p[static_cast<std::size_t>(e)].x - c.x, p[static_cast<std::size_t>(e)].y - c.y);
        const CKivCoord2D b(p[static_cast<std::size_t>(f)].x - c.x, p[static_cast<std::size_t>(f)].y - c.y);
        if (std::fabs(a.x) <= kFlat && std::fabs(b.x) <= kFlat) {
            offer(a.y, true, e);
            offer(b.y, true, f);
        } else if ((a.x <= 0.0 && 0.0 <= b.x) || (b.x <= 0.0 && 0.0 <= a.x)) {
            offer(a.y + (b.y - a.y) * (0.0 - a.x) / (b.x - a.x), false, e);
        }
    }
    return best;
}

void AppendUnlessNear(CKivAreaCoord2D& part, const CKivCoord2D& h)
{
    if (!part.empty() && (h.IsNearlyEqual(part.front()) || h.IsNearlyEqual(part.back()))) return;
    part.push_back(h);
}

void DebugPoints(const char* label, const CKivAreaCoord2D& polygon)
{
    const int n = static_cast<int>(polygon.size());
    for (int i = 0; i < n; ++i) {
        const CKivCoord2D& p = polygon[static_cast<std::size_t>(i)];
        DBPrintf("%s:%2d/%2d:%10.3lf, %10.3lf\n", label, i, n, p.x, p.y);
    }
}

// The two parts of the polygon cut at vertex i; false when no vertex direction finds a cut that leaves two
// parts of three points or more (a cut that does not shrink the polygon would be taken again and again).
bool SplitAtVertex(const CKivAreaCoord2D& p, int i, CKivAreaCoord2D& first, CKivAreaCoord2D& second)
{
    const CKivCoord2D c = At(p, i);
    const CutDirection direction = CutAt(At(p, i - 1), c, At(p, i + 1));
    if (direction == CutDirection::None) return false;
    const Hit hit = SearchHit(p, c, direction);
    if (!hit.found) return false;
    first.clear();
    second.clear();
    const int n = static_cast<int>(p.size());
    if (hit.vertex) {
        AddCoord(p, first, i, hit.index);
        AddCoord(p, second, hit.index, i);
    } else {
        const CKivCoord2D h(c.x, c.y + hit.y);
        AddCoord(p, first, i, hit.index);
        AppendUnlessNear(first, h);
        AddCoord(p, second, (hit.index + 1) % n, i);
        AppendUnlessNear(second, h);
    }
    return first.size() >= 3 && second.size() >= 3;
}

void FinishPiece(CKivAreaCoord2D& piece, CKivAreaCoord2DArray& pieces)
{
    piece.DeleteOnLine();
    piece.SetMaxMin();
    pieces.push_back(std::move(piece));
}

} // namespace

int CSumetraParam::ToRect(CKivAreaCoord2D& polygon, CAutoCutType cut, COperatorTable::OPERATOR op,
                          CArea1ObjectWorkArray* work, CSelectList& numbers, int& start,
                          CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, short floor)
{
    // An outline handed in clockwise is divided as the same region counter-clockwise.
    polygon.SetArea();
    // An outline that meets itself (edges crossing or touching, vertices repeated) bounds no region the cuts can
    // follow; it gives no figure, as the triangulation gives none.
    if (!polygon.CheckCross2()) return 0;
    CKivAreaCoord2DArray pieces;
    switch (cut.m_type) {
    case CAutoCutType::CUT_X_STRIPS:
    case CAutoCutType::CUT_Y_STRIPS:
        ToRect1(polygon, cut.m_type, pieces);
        break;
    case CAutoCutType::CUT_REFERENCE:
        ToRect2(polygon, cut.m_crossCut, cut.m_dominantDirection, pieces);
        break;
    default:
        return 0;
    }
    for (CKivAreaCoord2D& piece : pieces) {
        int err = 0;
        if (piece.size() == 4) {
            err = AddQuad(piece, op, work, numbers, start, mark, style, floor);
        } else if (piece.size() == 3) {
            int number = TakeNumber(numbers, start);
            err = AddTriangle(piece, op, work, number, mark, style, floor);
        } else {
            err = ToTriangle(piece, op, work, numbers, start, mark, style, floor);
        }
        if (err != 0) return err;
    }
    return 0;
}

int CSumetraParam::ToTriangle(CKivAreaCoord2D& polygon, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                              CSelectList& numbers, int& start, CItemType1Table::ITEMTYPE mark,
                              CItemType2Table::ITEMTYPE style, short floor)
{
    polygon.SetArea();
    CKivAreaCoord2DArray triangles;
    if (!polygon.Triangulate(triangles)) return 0;
    for (CKivAreaCoord2D& triangle : triangles) {
        int number = TakeNumber(numbers, start);
        if (const int err = AddTriangle(triangle, op, work, number, mark, style, floor)) return err;
    }
    return 0;
}

int CSumetraParam::AddQuad(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                           CSelectList& numbers, int& start, CItemType1Table::ITEMTYPE mark,
                           CItemType2Table::ITEMTYPE style, short floor)
{
    if (piece.size() != 4) return ToTriangle(piece, op, work, numbers, start, mark, style, floor);
    for (int k = 0; k < 4; ++k) {
        const CKivCoord2D p0 = At(piece, k);
        double c = 0.0;
        double s = 0.0;
        double length = 0.0;
        CalcCosSin(p0, At(piece, k + 1), &c, &s, &length);
        const CKivCoord2D s2(At(piece, k + 2).x - p0.x, At(piece, k + 2).y - p0.y);
        const CKivCoord2D s3(At(piece, k + 3).x - p0.x, At(piece, k + 3).y - p0.y);
        const double along2 = s2.x * c + s2.y * s;
        const double along3 = s3.x * c + s3.y * s;
        const double side2 = c * s2.y - s * s2.x;
        const double side3 = c * s3.y - s * s3.x;
        if (std::fabs(along2 - length) <= kSquare && std::fabs(along3) <= kSquare &&
            std::fabs(side2 - side3) <= kSquare) {
            int number = TakeNumber(numbers, start);
            return AddRect(piece, op, work, number, mark, style, floor);
        }
    }
    double direction[4];
    for (int k = 0; k < 4; ++k) {
        const CKivCoord2D a = At(piece, k);
        const CKivCoord2D b = At(piece, k + 1);
        direction[k] = std::atan2(b.y - a.y, b.x - a.x);
    }
    for (int k = 0; k < 4; ++k) {
        const double turn = direction[k] - direction[(k + 2) % 4];
        if (std::fabs(turn - kPi) <= kAntiparallel || std::fabs(turn + kPi) <= kAntiparallel) {
            CKivCoord2D p1 = At(piece, k);
            CKivCoord2D p2 = At(piece, k + 1);
            CKivCoord2D p3 = At(piece, k + 2);
            CKivCoord2D p4 = At(piece, k + 3);
            int number = TakeNumber(numbers, start);
            return AddTrapezoid(p1, p2, p3, p4, op, work, number, mark, style, floor);
        }
    }
    return ToTriangle(piece, op, work, numbers, start, mark, style, floor);
}

void CSumetraParam::ToRect1(CKivAreaCoord2D& polygon, CAutoCutType::AUTOCUTTYPE cut, CKivAreaCoord2DArray& pieces)
{
    if (cut != CAutoCutType::CUT_X_STRIPS && cut != CAutoCutType::CUT_Y_STRIPS) return;
    CKivBlockCube block;
    for (const CKivCoord2D& p : polygon) block.Append(CKivBlockCoord(p.x, p.y, 0.0, 0.0));
    block.SetMinMax();
    block.GetPlaneEquation(false);
    block.GetPlaneEquation(true);
    CKivBlockCubeArray blocks;
    Divide1(block, cut == CAutoCutType::CUT_X_STRIPS, blocks);
    for (const CKivBlockCube& piece : blocks) {
        CKivAreaCoord2D area;
        area.reserve(static_cast<std::size_t>(piece.Size()));
        for (const CKivBlockCoord& v : piece.Coords()) area.emplace_back(v.X(), v.Y());
        area.SetMaxMin();
        area.SetArea();
        pieces.push_back(std::move(area));
    }
}

void CSumetraParam::Divide1(CKivBlockCube& block, bool horizontal, CKivBlockCubeArray& blocks)
{
    // Depth first, the pieces of a cut in their order, on a stack of its own: a long outline may be cut many
    // times over.
    std::vector<CKivBlockCube> stack;
    stack.push_back(block);
    while (!stack.empty()) {
        CKivBlockCube current = std::move(stack.back());
        stack.pop_back();
        std::vector<CKivBlockCube> pieces =
            current.Size() > 0 ? CutAtFirstVertex(current, horizontal) : std::vector<CKivBlockCube>();
        if (pieces.empty()) {
            blocks.push_back(current);
            continue;
        }
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            it->DeleteOnLine();
            stack.push_back(std::move(*it));
        }
    }
}

void CSumetraParam::ToRect2(CKivAreaCoord2D& polygon, bool crossCut, bool dominant, CKivAreaCoord2DArray& pieces)
{
    const double theta = dominant ? ReferenceDirection(polygon) : 0.0;
    double c = std::cos(theta);
    double s = std::sin(theta);
    if (!crossCut) {
        // A quarter turn: the cutting lines then run along the reference direction.
        const double turned = c;
        c = -s;
        s = turned;
    }
    Turn(polygon, c, -s);
    const std::size_t first = pieces.size();
    Divide3(polygon, pieces);
    for (std::size_t k = first; k < pieces.size(); ++k) Turn(pieces[k], c, s);
}

void CSumetraParam::Divide3(CKivAreaCoord2D& polygon, CKivAreaCoord2DArray& pieces)
{
    // Depth first, the first part before the second, on a stack of its own: a long outline may be cut as many
    // times as it has vertices.
    std::vector<CKivAreaCoord2D> stack;
    stack.push_back(polygon);
    while (!stack.empty()) {
        CKivAreaCoord2D p = std::move(stack.back());
        stack.pop_back();
        p.DeleteOnLine();
        if (p.size() < 5) {
            FinishPiece(p, pieces);
            continue;
        }
        CKivAreaCoord2D first;
        CKivAreaCoord2D second;
        bool cut = false;
        for (int i = 0; i < static_cast<int>(p.size()) && !cut; ++i) cut = SplitAtVertex(p, i, first, second);
        if (!cut) {
            FinishPiece(p, pieces);
            continue;
        }
        DebugPoints("Area ", p);
        DebugPoints("Area1", first);
        DebugPoints("Area2", second);
        stack.push_back(std::move(second));
        stack.push_back(std::move(first));
    }
}
