/*
 * Compares, measures and accumulates 3-D vectors component by component; Normalize relies on
 * GetLength and calls it again after rescaling when the first result is 0 or infinite.
 */
#include "CKivVector3D.h"

#include <cmath>

#include "KivTolerance.h"

bool CKivVector3D::IsNearlyEqual(const CKivVector3D& other) const
{
    return KivIsNearly(x - other.x) && KivIsNearly(y - other.y) && KivIsNearly(z - other.z);
}

double CKivVector3D::GetLength() const
{
    return std::sqrt(x * x + y * y + z * z);
}

bool CKivVector3D::Normalize()
{
    double length = GetLength();
    if (length == 0.0 || std::isinf(length)) {
        // Only an exactly zero vector is refused: where the squares under- or overflow, scale by the largest
        // component first.
        const double largest = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
        // An infinite component is refused as well as a zero vector, and this test comes before
        // the first write, so the vector keeps its values.
        if (largest == 0.0 || std::isinf(largest)) {
            return false;
        }
        // Afterwards the largest component is 1 or -1, so the new length lies between 1 and the
        // root of 3.
        x /= largest;
        y /= largest;
        z /= largest;
        length = GetLength();
    }
    x /= length;
    y /= length;
    z /= length;
    return true;
}

double CKivVector3D::CalcNaiseki(const CKivVector3D& other) const
{
    return x * other.x + y * other.y + z * other.z;
}

CKivVector3D& CKivVector3D::operator+=(const CKivVector3D& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

CKivVector3D& CKivVector3D::operator-=(const CKivVector3D& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}
