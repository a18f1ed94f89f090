/*
 * Measures plan points in a segment's own frame and moves the segment between memory, archives and
 * files. The cached direction feeds the local coordinates and the cached length bounds the range
 * tests, so both must match the ends before a point is tested. Archives carry the cached values
 * along with the ends, while file records carry the ends alone.
 */
#include "CoordLine2D.h"

#include <cmath>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivCommon.h"

CoordLine2D::CoordLine2D(double x1, double y1, double x2, double y2) : begin(x1, y1), end(x2, y2)
{
    SetCosSin();
}

CoordLine2D::CoordLine2D(const CKivCoord2D& b, const CKivCoord2D& e) : begin(b), end(e)
{
    SetCosSin();
}

void CoordLine2D::SetCosSin()
{
    CalcCosSin(begin, end, &cos, &sin, &length);
}

void CoordLine2D::SetDistance(double d)
{
    // A parallel shift changes neither direction nor length, so the cache needs no update.
    ShiftAlongNormal(begin, end, cos, sin, d);
}

double CoordLine2D::GetLocalCoordX(const CKivCoord2D& p) const
{
    // Projection onto the unit direction: for a segment from (0, 0) to (3, 4), cos is 0.6 and sin
    // 0.8, so the point (0, 5) gives x = 4 here and y = 3 in GetLocalCoordY.
    return (p.x - begin.x) * cos + (p.y - begin.y) * sin;
}

double CoordLine2D::GetLocalCoordY(const CKivCoord2D& p) const
{
    return cos * (p.y - begin.y) - sin * (p.x - begin.x);
}

bool CoordLine2D::IsOnLine(const CKivCoord2D& p, const double* tol) const
{
    const double t = GetLocalCoordX(p);
    const double y = GetLocalCoordY(p);
    // The tolerance widens the segment sideways only; a point before begin or past end fails.
    return t >= 0.0 && std::fabs(y) <= *tol && t <= length;
}

bool CoordLine2D::CheckRange(const CKivCoord2D& p, const double* tol) const
{
    const double t = GetLocalCoordX(p);
    const double y = GetLocalCoordY(p);
    return t >= 0.0 && std::fabs(y) < *tol && t <= length;
}

bool CoordLine2D::operator==(const CoordLine2D& other) const
{
    return begin == other.begin && end == other.end && cos == other.cos && sin == other.sin &&
           length == other.length;
}

bool CoordLine2D::IsNearlyEqual(const CoordLine2D& other) const
{
    return begin.IsNearlyEqual(other.begin) && end.IsNearlyEqual(other.end) && fcmpNearly(cos - other.cos) == 0 &&
           fcmpNearly(sin - other.sin) == 0 && fcmpNearly(length - other.length) == 0;
}

bool CoordLine2D::Serialize(CKivArchiveCore& ar)
{
    if (!ar.IsLoading()) return Transfer(ar);
    // Read into a copy: a record that cannot be read whole leaves the segment as it was.
    CoordLine2D read(*this);
    if (!read.Transfer(ar)) return false;
    *this = read;
    return true;
}

bool CoordLine2D::Transfer(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CoordLine2D");
    ar.Serialize(cos);
    ar.Serialize(sin);
    ar.Serialize(length);
    if (!begin.Serialize(ar) || !end.Serialize(ar)) return false;
    return ar.GetError() == 0;
}

bool CoordLine2D::LoadData(CKivFileIO& file, int* remaining)
{
    // Both ends are read before either is stored, so a failed read leaves the segment unchanged.
    CKivCoord2D b, e;
    if (!b.LoadData(file, remaining) || !e.LoadData(file, remaining)) return false;
    begin = b;
    end = e;
    SetCosSin();
    return true;
}

bool CoordLine2D::SaveData(CKivFileIO& file) const
{
    return begin.SaveData(file) && end.SaveData(file);
}
