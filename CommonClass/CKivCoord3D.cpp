/*
 * Extends the plan point's comparison, interpolation and storage to a height, handing x and y to
 * CKivCoord2D in most places. The file record puts z last but the archive form puts it first, so
 * the two layouts are not interchangeable.
 */
#include "CKivCoord3D.h"

#include <cmath>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivTolerance.h"

bool CKivCoord3D::operator==(const CKivCoord3D& other) const
{
    return CKivCoord2D::operator==(other) && KivIsCoincident(z - other.z);
}

bool CKivCoord3D::IsNearlyEqual(const CKivCoord3D& other) const
{
    return CKivCoord2D::IsNearlyEqual(other) && KivIsNearly(z - other.z);
}

double CKivCoord3D::GetLength(const CKivCoord3D& other) const
{
    return std::hypot(std::hypot(x - other.x, y - other.y), z - other.z);
}

CKivCoord3D CKivCoord3D::GetCoord(CKivCoord3D p, double t) const
{
    return CKivCoord3D(x + t * (p.x - x), y + t * (p.y - y), z + t * (p.z - z));
}

double CKivCoord3D::CalcNaiseki(const CKivCoord3D& other) const
{
    return x * other.x + y * other.y + z * other.z;
}

bool CKivCoord3D::SaveData(CKivFileIO& file) const
{
    return CKivCoord2D::SaveData(file) && file.SaveValue(z);
}

bool CKivCoord3D::LoadData(CKivFileIO& file, int* remaining)
{
    // A failed plan read skips z; when only z fails, x and y have already been loaded.
    return CKivCoord2D::LoadData(file, remaining) && file.LoadValue(z, remaining);
}

bool CKivCoord3D::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CKivCoord3D");
    ar.Serialize(z);
    // The base form, with its own class name step, follows z; swapping them would misread existing
    // archives.
    if (!CKivCoord2D::Serialize(ar)) {
        return false;
    }
    return ar.GetError() == 0;
}
