/*
 * Gives the fallback behaviour of the operations an implementer may leave alone; MoveZ then
 * changes nothing.
 */
#include "CKivObject.h"

void CKivObject::MoveZ(int /*index*/, double /*z*/) {}

CKivCoord3D CKivObject::GetFrontCoord3D() const
{
    return CKivCoord3D();
}

CKivCoord3D CKivObject::GetBackCoord3D() const
{
    return CKivCoord3D();
}

bool CKivObject::IsCenter(int /*index*/) const
{
    return false;
}

bool CKivObject::IsCCW() const
{
    return true;
}
