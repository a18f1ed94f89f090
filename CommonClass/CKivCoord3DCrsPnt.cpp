/*
 * Adds the vertex kind to the 3-D point's comparison and storage; the kind must match exactly, and
 * it comes last in the file record but first in the archive form.
 */
#include "CKivCoord3DCrsPnt.h"

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"

bool CKivCoord3DCrsPnt::operator==(const CKivCoord3DCrsPnt& other) const
{
    return kind == other.kind && CKivCoord3D::operator==(other);
}

bool CKivCoord3DCrsPnt::IsNearlyEqual(const CKivCoord3DCrsPnt& other) const
{
    return kind == other.kind && CKivCoord3D::IsNearlyEqual(other);
}

bool CKivCoord3DCrsPnt::SaveData(CKivFileIO& file) const
{
    return CKivCoord3D::SaveData(file) && file.SaveValue(kind);
}

bool CKivCoord3DCrsPnt::LoadData(CKivFileIO& file, int* remaining)
{
    int stored = 0;
    if (!CKivCoord3D::LoadData(file, remaining) || !file.LoadValue(stored, remaining)) return false;
    // An unknown kind, say 7, is dropped, yet it has been read and the load succeeds, so the next
    // record still lines up.
    if (stored == POINT || stored == CENTER_CCW || stored == CENTER_CW) kind = stored;
    return true;
}

bool CKivCoord3DCrsPnt::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CKivCoord3DCrsPnt");
    ar.Serialize(kind);
    if (!CKivCoord3D::Serialize(ar)) return false;
    return ar.GetError() == 0;
}
