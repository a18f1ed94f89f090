/*
 * Compares, stores and restores points with a second height, the outline vertices built on them,
 * and lists of such vertices. Each level deals with its own member and passes the rest to the
 * level below. The two stored forms run in opposite orders: the flat file record goes from the
 * base outwards (x, y, z, second height, kind), while the archive form puts the kind first, then
 * the second height, then the base point. Lists hand each vertex to these same methods.
 */
#include "CKivCoord3DEx.h"

#include <cstddef>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordHelpers.h"
#include "KivTolerance.h"

namespace {
// The stored form of a list from this archive version on.
constexpr int kExVersion = 9;
} // namespace

bool CKivCoord3DEx::operator==(const CKivCoord3DEx& other) const
{
    return CKivCoord3D::operator==(other) && KivIsCoincident(z2 - other.z2);
}

bool CKivCoord3DEx::IsNearlyEqual(const CKivCoord3DEx& other) const
{
    return CKivCoord3D::IsNearlyEqual(other) && KivIsNearly(z2 - other.z2);
}

bool CKivCoord3DEx::SaveData(CKivFileIO& file) const
{
    return CKivCoord3D::SaveData(file) && file.SaveValue(z2);
}

bool CKivCoord3DEx::LoadData(CKivFileIO& file, int* remaining)
{
    // The base part is read straight into this object, so a failure at the second height does not
    // undo it. Keeping the old content after a failed load is promised by the list, not by the
    // single point.
    return CKivCoord3D::LoadData(file, remaining) && file.LoadValue(z2, remaining);
}

bool CKivCoord3DEx::Serialize(CKivArchiveCore& ar)
{
    // Below version 9 only the base point is exchanged, and z2 keeps whatever value it had before
    // the call.
    if (ar.GetVersion() >= kExVersion) {
        ar.SerializeClassName("CKivCoord3DEx", kExVersion);
        ar.Serialize(z2);
    }
    if (!CKivCoord3D::Serialize(ar)) {
        return false;
    }
    return ar.GetError() == 0;
}

bool CKivCoord3DExCrsPnt::operator==(const CKivCoord3DExCrsPnt& other) const
{
    return kind == other.kind && CKivCoord3DEx::operator==(other);
}

bool CKivCoord3DExCrsPnt::IsNearlyEqual(const CKivCoord3DExCrsPnt& other) const
{
    return kind == other.kind && CKivCoord3DEx::IsNearlyEqual(other);
}

bool CKivCoord3DExCrsPnt::SaveData(CKivFileIO& file) const
{
    return CKivCoord3DEx::SaveData(file) && file.SaveValue(kind);
}

bool CKivCoord3DExCrsPnt::LoadData(CKivFileIO& file, int* remaining)
{
    return CKivCoord3DEx::LoadData(file, remaining) && file.LoadValue(kind, remaining);
}

bool CKivCoord3DExCrsPnt::Serialize(CKivArchiveCore& ar)
{
    // Unlike its base class, which still exchanges x, y and z below version 9, a vertex takes no
    // part in such an archive: kind and coordinates stay as they are, and the call succeeds unless
    // the archive already holds an error.
    if (ar.GetVersion() < kExVersion) {
        return ar.GetError() == 0;
    }
    ar.SerializeClassName("CKivCoord3DExCrsPnt", kExVersion);
    ar.Serialize(kind);
    if (!CKivCoord3DEx::Serialize(ar)) {
        return false;
    }
    return ar.GetError() == 0;
}


bool CKivCoord3DExCrsPntArray::operator==(const CKivCoord3DExCrsPntArray& other) const
{
    return KivPairwiseEqual(*this, other, [](const auto& p, const auto& q) { return p == q; });
}

bool CKivCoord3DExCrsPntArray::IsNearlyEqual(const CKivCoord3DExCrsPntArray& other) const
{
    return KivPairwiseEqual(*this, other, [](const auto& p, const auto& q) { return p.IsNearlyEqual(q); });
}

bool CKivCoord3DExCrsPntArray::SaveData(CKivFileIO& file) const
{
    return file.SaveList(*this, [&](const CKivCoord3DExCrsPnt& point) { return point.SaveData(file); });
}

bool CKivCoord3DExCrsPntArray::LoadData(CKivFileIO& file, int* remaining)
{
    // The 36 bytes are four doubles and an int32, which is what one vertex's LoadData reads; a
    // member added to the record must change RECORD_SIZE too.
    return file.LoadList(*this, remaining, CKivCoord3DExCrsPnt::RECORD_SIZE,
                         [&](CKivCoord3DExCrsPnt& point, int* left) { return point.LoadData(file, left); });
}

bool CKivCoord3DExCrsPntArray::Serialize(CKivArchiveCore& ar)
{
    if (ar.GetVersion() < kExVersion) {
        return ar.GetError() == 0;
    }
    ar.SerializeClassName("CKivCoord3DExCrsPntArray", kExVersion);
    return ar.SerializeList(*this, CKivCoord3DExCrsPnt::RECORD_SIZE,
                            [&](CKivCoord3DExCrsPnt& point) { return point.Serialize(ar); });
}
