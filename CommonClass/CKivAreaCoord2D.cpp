/*
 * Edits and measures closed plan polygons, finds reflex or collinear vertices, and stores single
 * polygons or lists of them as tagged binary records. Vertex edits and record loads touch only the
 * vertices, so the cached area and extents stay as they were until the owner calls SetArea and
 * SetMaxMin. A list record nests polygon records behind its own tag and count, and one byte budget
 * runs through the whole load so that a count is checked before memory is reserved for it. The
 * list's total area relies on the cached areas, whereas the archive form stores those cached
 * values with the vertices.
 */
#include "CKivAreaCoord2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <utility>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivCommon.h"
#include "KivTolerance.h"

namespace {

constexpr int kRecordTag = 1000;
constexpr int kVertexBytes = 16;
constexpr double kOnEdge = 1e-5;
constexpr double kCollinear = KIV_EPS_COINCIDE;

// Bytes left in the file from the current position: the budget of a record
// that carries no length of its own.
int FileBudget(CKivFileIO& file)
{
    // A position beyond the end counts as nothing left, and a larger remainder is capped because
    // the budget is an int.
    const long left = file.GetFileSize() - file.GetFilePosition();
    if (left < 0) return 0;
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

// Reads the tag and count of a list record; false for a wrong tag or a short
// read. A count below 1 means an empty record.
bool LoadHeader(CKivFileIO& file, int* remaining, int* count)
{
    int tag = 0;
    if (!file.LoadValue(tag, remaining) || tag != kRecordTag) return false;
    return file.LoadValue(*count, remaining);
}

// Loads one polygon record; the polygon changes only when the whole record was read.
bool LoadPolygon(CKivFileIO& file, CKivAreaCoord2D& polygon, int* remaining)
{
    int count = 0;
    if (!LoadHeader(file, remaining, &count)) return false;
    // An empty record succeeds and leaves the vertices the polygon already had.
    if (count < 1) return true;
    // Dividing the budget avoids the overflow that count * 16 could cause: with 40 bytes left, at
    // most 2 vertices are accepted.
    if (count > *remaining / kVertexBytes) return false;
    std::vector<CKivCoord2D> points(static_cast<std::size_t>(count));
    for (CKivCoord2D& p : points) {
        // Each vertex reads against its own 16-byte allowance, so the shared budget is reduced by
        // hand after it.
        int own = kVertexBytes;
        if (!p.LoadData(file, &own)) return false;
        *remaining -= kVertexBytes;
    }
    // Only the vector part is replaced; area and extents keep their former values.
    static_cast<std::vector<CKivCoord2D>&>(polygon) = std::move(points);
    return true;
}

bool SaveHeader(CKivFileIO& file, std::size_t count)
{
    return file.SaveValue(kRecordTag) && file.SaveValue(static_cast<int>(count));
}

// Start angle, sweep in degrees and radius of an arc piece.
void ArcPieceAngles(const CKivAreaCoord2D& piece, double* radius, double* degrees)
{
    // The piece holds centre, start and end in that order. The radius is measured to the start
    // point; the end point gives only a direction.
    const CKivCoord2D& c = piece[0];
    const CKivCoord2D& a = piece[1];
    const CKivCoord2D& b = piece[2];
    CalcCosSin(c, a, nullptr, nullptr, radius);
    const double alpha = std::atan2(a.y - c.y, a.x - c.x);
    double beta = std::atan2(b.y - c.y, b.x - c.x);
    // The sweep runs counter-clockwise. From 170 to -170 degrees the end becomes 190, giving a
    // sweep of 20; equal directions give 0.
    if (beta < alpha) beta += 2.0 * std::numbers::pi;
    constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
    *degrees = (beta - alpha) * kDegreesPerRadian;
}

}  // namespace

int CKivAreaCoord2D::GetSize() const
{
    return static_cast<int>(size());
}

bool CKivAreaCoord2D::IsClosed() const
{
    return true;
}

CKivCoord3D CKivAreaCoord2D::GetCoord3D(int index) const
{
    // With 4 vertices, -1 reads vertex 3 and 4 reads vertex 0, while 9 wraps only to 5 and yields
    // a default point.
    if (!WrapOnce(index)) return CKivCoord3D();
    const CKivCoord2D& p = (*this)[static_cast<std::size_t>(index)];
    return CKivCoord3D(p.x, p.y, 0.0);
}

CKivCoord3D CKivAreaCoord2D::GetFrontCoord3D() const
{
    return empty() ? CKivCoord3D() : CKivCoord3D(front().x, front().y, 0.0);
}

CKivCoord3D CKivAreaCoord2D::GetBackCoord3D() const
{
    return empty() ? CKivCoord3D() : CKivCoord3D(back().x, back().y, 0.0);
}

void CKivAreaCoord2D::Append(CKivCoord3D point)
{
    emplace_back(point.x, point.y);
}

void CKivAreaCoord2D::Clear()
{
    clear();
}

void CKivAreaCoord2D::InsertPoint(int index, CKivCoord3D point)
{
    // The new vertex goes after the given one, so -1 puts it at the front and the last index
    // appends. An empty polygon accepts only -1.
    if (index < -1 || index >= GetSize()) return;
    insert(begin() + (index + 1), CKivCoord2D(point.x, point.y));
}

void CKivAreaCoord2D::MovePoint(int index, CKivCoord3D point)
{
    if (!IsVertexIndex(index)) return;
    (*this)[static_cast<std::size_t>(index)] = CKivCoord2D(point.x, point.y);
}

void CKivAreaCoord2D::MoveBlock(CKivCoord2D target, CKivCoord3D base)
{
    MovePlan(target, base);
}

void CKivAreaCoord2D::DeletePoint(int index)
{
    EraseVertex(index);
}

void CKivAreaCoord2D::SwapCoord(int i, int j)
{
    SwapVertices(i, j);
}

void CKivAreaCoord2D::MoveLine(int index, CKivCoord3D point)
{
    const int n = GetSize();
    if (index < 0 || index >= n) return;
    const CKivCoord2D through(point.x, point.y);
    // An edge is named by its first vertex; the modulo joins the last vertex to vertex 0, so the
    // closing edge can be moved too.
    CalcMoveLine((*this)[static_cast<std::size_t>(index)], (*this)[static_cast<std::size_t>((index + 1) % n)],
                 through);
}

void CKivAreaCoord2D::MoveLine(int index, double d)
{
    const int n = GetSize();
    if (index < 0 || index >= n) return;
    CalcMoveLine((*this)[static_cast<std::size_t>(index)], (*this)[static_cast<std::size_t>((index + 1) % n)], d);
}

std::vector<int> CKivAreaCoord2D::IsOukata() const
{
    std::vector<int> reflex;
    const std::size_t n = size();
    for (std::size_t i = 0; i < n; ++i) {
        const CKivCoord2D& a = (*this)[i == 0 ? n - 1 : i - 1];
        const CKivCoord2D& p = (*this)[i];
        const CKivCoord2D& b = (*this)[i + 1 == n ? 0 : i + 1];
        // The cross product of the incoming and outgoing edges is negative for a right turn, which
        // is a reflex corner only in counter-clockwise order; a clockwise polygon would list its
        // convex corners. Straight or duplicate vertices give 0 and are not listed.
        const double cross = (p.x - a.x) * (b.y - p.y) - (p.y - a.y) * (b.x - p.x);
        if (cross < 0.0) reflex.push_back(static_cast<int>(i));
    }
    return reflex;
}

bool CKivAreaCoord2D::IsOnline(const CKivCoord2D& p) const
{
    const std::size_t n = size();
    if (n == 0) return false;
    std::size_t j = n - 1;
    for (std::size_t i = 0; i < n; j = i++) {
        const CKivCoord2D& a = (*this)[j];
        double c, s, len;
        CalcCosSin(a, (*this)[i], &c, &s, &len);
        // t is the distance along the edge from its start and y the offset across it. A hit needs
        // |y| within 1e-5 and t between 0 and len, each end widened by the same tolerance.
        const double t = c * (p.x - a.x) + s * (p.y - a.y);
        const double y = c * (p.y - a.y) - s * (p.x - a.x);
        const bool afterBegin = t > 0.0 || std::fabs(t) <= kOnEdge;
        const bool beyondEnd = t - len > 0.0 && std::fabs(t - len) > kOnEdge;
        if (afterBegin && std::fabs(y) <= kOnEdge && !beyondEnd) return true;
    }
    return false;
}

bool CKivAreaCoord2D::DeleteOnLine()
{
    // One pass that compacts in place. A vertex is tested against the last
    // vertex kept before it (or, at the front, the last vertex of the list)
    // and the next vertex not yet examined (or, at the end, the first kept),
    // which are its neighbours at the time it is examined.
    const std::size_t n = size();
    CKivCoord2D* p = data();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // kept never exceeds k, so writing a kept vertex cannot overwrite one still to be
        // examined.
        const CKivCoord2D& v = p[k];
        // When no neighbour is left on a side, the vertex stands in for it.
        const CKivCoord2D& a = kept > 0 ? p[kept - 1] : p[n - 1 > k ? n - 1 : k];
        const CKivCoord2D& b = k + 1 < n ? p[k + 1] : p[kept > 0 ? 0 : k];
        double ux, uy;
        CalcCosSin(a, b, &ux, &uy, nullptr);
        // Distance from the infinite line through the neighbours, so a spike tip is dropped as
        // well: (5,0) between (0,0) and (2,0) has offset 0.
        const double offset = (v.y - a.y) * ux - (v.x - a.x) * uy;
        // Coincident neighbours give no direction: the vertex goes too.
        const bool onLine = !(offset <= -kCollinear || offset >= kCollinear);
        if (!onLine) p[kept++] = v;
    }
    resize(kept);
    return kept != n;
}

double CKivAreaCoord2D::GetArcArea() const
{
    if (size() < 3) return 0.0;
    double r, degrees;
    ArcPieceAngles(*this, &r, &degrees);
    // Circular sector: radius 2 and 90 degrees give pi.
    return std::numbers::pi * r * r * degrees / 360.0;
}

double CKivAreaCoord2D::GetArcCenterArea() const
{
    if (size() < 3) return 0.0;
    double r, degrees;
    ArcPieceAngles(*this, &r, &degrees);
    // Sweeps of a half turn or more report 0 instead of a segment area.
    if (degrees >= 180.0) return 0.0;
    const double theta = degrees * std::numbers::pi / 180.0;
    // Sector minus the triangle of centre, start and end, which leaves the segment between chord
    // and arc. Radius 2 and 90 degrees give pi - 2, about 1.14.
    return std::numbers::pi * r * r * degrees / 360.0 - std::cos(theta / 2.0) * r * std::sin(theta / 2.0) * r;
}

bool CKivAreaCoord2D::LoadData(CKivFileIO& file)
{
    int remaining = FileBudget(file);
    return LoadPolygon(file, *this, &remaining);
}

bool CKivAreaCoord2D::SaveData(CKivFileIO& file) const
{
    if (!SaveHeader(file, size())) return false;
    for (const CKivCoord2D& p : *this)
        if (!p.SaveData(file)) return false;
    return true;
}

void CKivAreaCoord2D::CompareData(const char* label, const CKivAreaCoord2D& other,
                                  std::vector<std::string>& lines) const
{
    const std::string prefix = label ? label : "";
    // Different counts produce one line and end the comparison, since vertices are paired by
    // index.
    if (size() != other.size()) {
        lines.push_back(prefix + ", 辺数, " + std::to_string(GetSize()) + ", " + std::to_string(other.GetSize()));
        return;
    }
    for (std::size_t i = 0; i < size(); ++i) {
        const std::string vertexLabel = prefix + ", " + std::to_string(i + 1);
        (*this)[i].CompareData(vertexLabel.c_str(), other[i], lines);
    }
}

double CKivAreaCoord2DArray::GetArea() const
{
    // Sums the stored areas without recomputing, so each polygon needs SetArea after its vertices
    // change.
    double sum = 0.0;
    for (const CKivAreaCoord2D& polygon : *this) sum += polygon.area;
    return sum;
}

bool CKivAreaCoord2DArray::IsOnline(const CKivCoord2D& p) const
{
    return std::any_of(begin(), end(), [&p](const CKivAreaCoord2D& polygon) { return polygon.IsOnline(p); });
}

bool CKivAreaCoord2DArray::operator==(const CKivAreaCoord2DArray& other) const
{
    // Polygons are compared in list order; the same polygons in another order are unequal.
    if (size() != other.size()) return false;
    for (std::size_t i = 0; i < size(); ++i)
        if (!(*this)[i].CKivArea<CKivCoord2D>::operator==(other[i])) return false;
    return true;
}

bool CKivAreaCoord2DArray::IsNearlyEqual(const CKivAreaCoord2DArray& other) const
{
    if (size() != other.size()) return false;
    for (std::size_t i = 0; i < size(); ++i)
        if (!(*this)[i].IsNearlyEqual(other[i])) return false;
    return true;
}

bool CKivAreaCoord2DArray::Serialize(CKivArchiveCore& ar)
{
    // Both names are handled before the direction is tested, so saving and loading make the same
    // calls in the same order.
    ar.SerializeClassName("CKivAreaCoord2DArray");
    ar.SerializeClassName("CKivAreaCoord2DArray");
    // A polygon's form holds at least its count and five doubles.
    constexpr int minPolygonBytes = 4 + 5 * 8;
    if (!ar.IsLoading()) {
        if (!ar.SerializeCount(*this, minPolygonBytes)) return false;
        for (CKivAreaCoord2D& polygon : *this)
            if (!polygon.CKivArea<CKivCoord2D>::Serialize(ar)) return false;
        return ar.GetError() == 0;
    }
    // Reading into a separate list leaves the present one untouched if any polygon fails.
    CKivAreaCoord2DArray read;
    if (!ar.SerializeCount(read, minPolygonBytes)) return false;
    for (CKivAreaCoord2D& polygon : read)
        if (!polygon.CKivArea<CKivCoord2D>::Serialize(ar)) return false;
    if (ar.GetError() != 0) return false;
    *this = std::move(read);
    return true;
}

bool CKivAreaCoord2DArray::LoadData(CKivFileIO& file)
{
    int remaining = FileBudget(file);
    int count = 0;
    if (!LoadHeader(file, &remaining, &count)) return false;
    if (count < 1) return true;
    // Every polygon record holds at least its tag and count.
    if (count > remaining / 8) return false;
    CKivAreaCoord2DArray read;
    read.resize(static_cast<std::size_t>(count));
    // The budget left by one polygon limits the next. Polygons loaded here start with zero area
    // and extents.
    for (CKivAreaCoord2D& polygon : read)
        if (!LoadPolygon(file, polygon, &remaining)) return false;
    *this = std::move(read);
    return true;
}

bool CKivAreaCoord2DArray::SaveData(CKivFileIO& file) const
{
    if (!SaveHeader(file, size())) return false;
    for (const CKivAreaCoord2D& polygon : *this)
        if (!polygon.SaveData(file)) return false;
    return true;
}
