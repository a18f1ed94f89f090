/*
 * Compares projected polygons and moves them in and out of storage in two forms: a versioned
 * archive handled by Serialize, and a tagged file record written by SaveData and read by LoadData.
 * The archive version or the record's tag decides which optional fields are present. The field
 * order is the format, so a change to SaveData needs the same change in LoadData. The array
 * methods leave the looping over polygons to shared helpers.
 */
#include "CSphereRatioBlockParam.h"

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordIO.h"

namespace {
// The last archive version whose polygon record carries a spare double after the area.
constexpr int kLastSpareVersion = 31;
} // namespace

bool CSphereRatioBlockParam::operator==(const CSphereRatioBlockParam& other) const
{
    return area == other.area && mergeMark == other.mergeMark && points == other.points &&
           triangles == other.triangles && bows == other.bows;
}

CSphereCoordD2D CSphereRatioBlockParam::GetBlockData(int index) const
{
    return points.at(static_cast<std::size_t>(index));
}

bool CSphereRatioBlockParam::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSphereRatioBlockParam& b) {
        ar.SerializeClassName("CSphereRatioBlockParam");
        ar.Serialize(b.area);
        if (ar.GetVersion() <= kLastSpareVersion) {
            // Older records keep a spare double here; it is written as 0 so that they read back.
            double spare = 0.0;
            ar.Serialize(spare);
        }
        ar.Serialize(b.mergeMark);
        if (!b.points.Serialize(ar) || !b.bows.Serialize(ar)) {
            return false;
        }
        return ar.GetVersion() < 2 || b.triangles.Serialize(ar);
    });
}

bool CSphereRatioBlockParam::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSphereRatioBlockParam& b) {
        int tag = 0;
        if (!file.LoadValue(tag, remaining) || (tag != 1000 && tag != TAG)) {
            return false;
        }
        // The points come before the triangles because the triangle loader is handed them. The
        // first read that fails ends the chain.
        if (!b.points.LoadData(file, remaining) || !b.triangles.LoadData(file, remaining, b.points) ||
            !b.bows.LoadData(file, remaining) || !file.LoadValue(b.area, remaining)) {
            return false;
        }
        double spare = 0.0;
        // A record with tag 1000 ends in one more double, which is read and dropped so that the
        // next record starts at its own tag.
        return tag == TAG || file.LoadValue(spare, remaining);
    });
}

bool CSphereRatioBlockParam::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(TAG) && points.SaveData(file) && triangles.SaveData(file) && bows.SaveData(file) &&
           file.SaveValue(area);
}

bool CSphereRatioBlockParamArray::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecordList(ar, "CSphereRatioBlockParamArray", *this);
}

bool CSphereRatioBlockParamArray::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecordList(file, remaining, *this);
}

bool CSphereRatioBlockParamArray::SaveData(CKivFileIO& file) const
{
    return KivSaveRecordList(file, *this);
}
