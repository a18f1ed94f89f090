/*
 * Moves the older per-edge setback-line records between an archive and the edges of a site.
 * CLineCondExArea handles the count and passes each edge to a CLineCondEx, whose Serialize runs
 * TransferRecord on it; neither class keeps edge data. One routine serves both reading and
 * writing, so its statement order is the stored format, and the archive version picks the fields.
 * The file form is much smaller: a marked count for the list and nothing for an entry.
 */
#include "CLineCondEx.h"

#include <algorithm>
#include <vector>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "CKivHSite.h"
#include "KivRecordIO.h"

namespace {

// The last version whose old record carries the setbacks, direction, flags, calculation flags and points.
constexpr int kLastFullRecordVersion = 19;
// From this version the two option flags are bytes; before, one int stands for both.
constexpr int kFlagBytesVersion = 7;
// From this version the stored doubles are doubles; before, seven floats.
constexpr int kStoredDoublesVersion = 17;
// The versions whose old record nests the condition record.
constexpr int kFirstNestedConditionVersion = 12;
constexpr int kLastNestedConditionVersion = 17;
// The marker of the file form that carries a count.
constexpr int kCountMarker = -1000;

// The value goes through a float because these records hold single precision; it is assigned back
// only when loading, so writing does not round the caller's double.
void TransferFloat(CKivArchiveCore& ar, double& value)
{
    float stored = static_cast<float>(value);
    ar.Serialize(stored);
    if (ar.IsLoading()) value = stored;
}

bool TransferRecord(CKivArchiveCore& ar, CKivSiteTable& edge)
{
    const int version = ar.GetVersion();
    CKivHsiteSphereTable& sphere = edge.sphere;
    CLineCondExCondition& condition = edge.condition;
    ar.SerializeClassName("CLineCondEx");
    if (version <= kLastFullRecordVersion) {
        for (double* value : {&sphere.effectiveSetback1, &sphere.effectiveSetback2, &sphere.enteredSetback1,
                              &sphere.enteredSetback2, &condition.setbackDistance1, &condition.setbackDistance2,
                              &sphere.dirCos, &sphere.dirSin, &sphere.edgeLength})
            ar.Serialize(*value);
        if (version >= kFlagBytesVersion) {
            ar.Serialize(condition.optionFlag1);
            ar.Serialize(condition.optionFlag2);
        } else {
            // One int cannot tell the flags apart: it is 1 only when both are set, so true and
            // false are written as 0 and read back as false and false.
            int both = condition.optionFlag1 && condition.optionFlag2 ? 1 : 0;
            ar.Serialize(both);
            if (ar.IsLoading()) condition.optionFlag1 = condition.optionFlag2 = both == 1;
        }
        ar.Serialize(condition.optionValue);
    }
    ar.Serialize(sphere.storedShort1);
    ar.Serialize(sphere.storedShort2);
    if (version >= kStoredDoublesVersion) {
        for (std::size_t k = 0; k < 8; ++k) ar.Serialize(sphere.storedDouble[k]);
    } else {
        TransferFloat(ar, sphere.storedDouble[0]);
        // The second float is the adopted road width when written; read, it fills stored doubles 2 and 3.
        double width = edge.GetAdoptRoadWidth(true);
        TransferFloat(ar, width);
        if (ar.IsLoading()) sphere.storedDouble[1] = sphere.storedDouble[2] = width;
        // Seven floats supply eight doubles: one for index 0, one shared by indices 1 and 2, and
        // five here.
        for (std::size_t k = 3; k < 8; ++k) TransferFloat(ar, sphere.storedDouble[k]);
    }
    if (version <= kLastFullRecordVersion) {
        if (!sphere.calcFlag.Serialize(ar, &edge)) return false;
        for (CKivCoord2D* p : {&sphere.beginPoint, &sphere.cornerPoint1, &sphere.cornerPoint2, &sphere.cornerPoint3})
            if (!p->Serialize(ar)) return false;
    }
    // In these versions the option flags and setback distances occur twice, in the flat part above
    // and in the nested record; on reading, the nested ones come later and win.
    if (version >= kFirstNestedConditionVersion && version <= kLastNestedConditionVersion &&
        !condition.Serialize(ar))
        return false;
    return true;
}

} // namespace

bool CLineCondEx::Serialize(CKivArchiveCore& ar, CKivSiteTable* edge)
{
    if (edge == nullptr) return false;
    return KivSerializeRecord(ar, *edge, [&ar](CKivSiteTable& e) { return TransferRecord(ar, e); });
}

bool CLineCondEx::LoadData(CKivFileIO& /*file*/, int* /*remaining*/, bool /*unused*/)
{
    return true;
}

bool CLineCondEx::SaveData(CKivFileIO& /*file*/) const
{
    return true;
}

bool CLineCondExArea::SerializeOld(CKivArchiveCore& ar, CKivHSite* site)
{
    if (site == nullptr) return false;
    ar.SerializeClassName("CLineCondExArea");
    CLineCondEx entry;
    if (!ar.IsLoading()) {
        if (m_count > site->size()) {
            ar.SetError(CKivArchiveCore::ERROR_FORMAT);
            return false;
        }
        ar << static_cast<int>(m_count);
        for (std::size_t i = 0; i < m_count; ++i)
            if (!entry.Serialize(ar, &(*site)[i])) return false;
        return ar.GetError() == 0;
    }
    int count = 0;
    ar >> count;
    if (ar.GetError() != 0) return false;
    if (count < 0 || static_cast<std::size_t>(count) > site->size()) {
        ar.SetError(CKivArchiveCore::ERROR_FORMAT);
        return false;
    }
    // Records are read into copies, so a failure part way leaves the site as it was. With 5 edges
    // and a count of 3, edges 0 to 2 are replaced and 3 and 4 stay.
    std::vector<CKivSiteTable> edges(site->begin(), site->begin() + count);
    for (CKivSiteTable& edge : edges)
        if (!entry.Serialize(ar, &edge)) return false;
    if (ar.GetError() != 0) return false;
    std::copy(edges.begin(), edges.end(), site->begin());
    m_count = static_cast<std::size_t>(count);
    return true;
}

bool CLineCondExArea::LoadData(CKivFileIO& file, int* remaining)
{
    int value = 0;
    if (!file.LoadValue(value, remaining)) return false;
    // Only the marker calls for a second read. Any other negative value, such as -1, is refused
    // before the list's length changes.
    if (value == kCountMarker && !file.LoadValue(value, remaining)) return false;
    if (value < 0) return false;
    m_count = static_cast<std::size_t>(value);
    return true;
}

bool CLineCondExArea::SaveData(CKivFileIO& file) const
{
    // The count is stored as a signed 32-bit int, so a larger one is refused before anything is
    // written.
    if (m_count > 0x7fffffffu) return false;
    return file.SaveValue(kCountMarker) && file.SaveValue(static_cast<int>(m_count));
}
