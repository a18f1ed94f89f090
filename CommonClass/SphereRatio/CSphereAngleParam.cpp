/*
 * Compares, archives, loads and saves the angle records of picked points. A file record opens with
 * a tag that decides how its validity and its point are read, while saving writes the layout of
 * tag 1002 alone. The list reads its count, checks it against the bytes left, then lets each
 * record read itself and keeps those in use.
 */
#include "CSphereAngleParam.h"

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordIO.h"

namespace {
// The point of tags 1000 and 1001: three floats.
bool LoadFloatPoint(CKivFileIO& file, int* remaining, CKivCoord3D& point)
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    if (!file.LoadValue(x, remaining) || !file.LoadValue(y, remaining) || !file.LoadValue(z, remaining)) {
        return false;
    }
    // The point is set only after all three floats have been read, so a short file leaves it
    // alone.
    point = CKivCoord3D(x, y, z);
    return true;
}

bool LoadValid(CKivFileIO& file, int* remaining, int tag, bool& valid)
{
    if (tag != 1000) {
        return file.LoadValue(valid, remaining);
    }
    int first = 0;
    int second = 0;
    if (!file.LoadValue(first, remaining) || !file.LoadValue(second, remaining)) {
        return false;
    }
    // For tag 1000 the pair 0 and 5 gives true, the pair -1 and 5 gives false.
    valid = first >= 0 && second >= 0;
    return true;
}
} // namespace

bool CSphereAngleParam::operator==(const CSphereAngleParam& other) const
{
    return valid == other.valid && point == other.point && direction == other.direction &&
           altitude == other.altitude;
}

bool CSphereAngleParam::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSphereAngleParam& a) {
        ar.SerializeClassName("CSphereAngleParam");
        ar.Serialize(a.valid);
        ar.Serialize(a.direction);
        ar.Serialize(a.altitude);
        return a.point.Serialize(ar);
    });
}

bool CSphereAngleParam::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSphereAngleParam& a) {
        int tag = 0;
        // The tag is checked before the validity is read because it chooses between one byte and
        // two ints there.
        if (!file.LoadValue(tag, remaining) || tag < 1000 || tag > TAG || !LoadValid(file, remaining, tag, a.valid)) {
            return false;
        }
        const bool point = tag == TAG ? a.point.LoadData(file, remaining) : LoadFloatPoint(file, remaining, a.point);
        return point && file.LoadValue(a.direction, remaining) && file.LoadValue(a.altitude, remaining);
    });
}

bool CSphereAngleParam::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(TAG) && file.SaveValue(valid) && point.SaveData(file) && file.SaveValue(direction) &&
           file.SaveValue(altitude);
}

bool CSphereAngleParamArray::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecordList(ar, "CSphereAngleParamArray", *this);
}

bool CSphereAngleParamArray::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSphereAngleParamArray& list) {
        int count = 0;
        if (!file.LoadValue(count, remaining)) {
            return false;
        }
        if (count < 1) {
            return true;
        }
        // The smallest record is that of tag 1001: 4 for the tag, 1 for the flag, 12 for the
        // floats and 16 for the two angles make 33 bytes. With 100 bytes left at most 3 records
        // fit, so a count of 4 fails before the loop starts. The remaining pointer is read here
        // and must not be null.
        if (count > *remaining / CSphereAngleParam::MIN_FILE_BYTES) {
            return false;
        }
        for (int k = 0; k < count; ++k) {
            CSphereAngleParam record;
            if (!record.LoadData(file, remaining)) {
                return false;
            }
            // A record not in use still has to be read to reach the next one, but it is dropped,
            // so the list can grow by fewer than count.
            if (record.valid) {
                list.push_back(record);
            }
        }
        return true;
    });
}

bool CSphereAngleParamArray::SaveData(CKivFileIO& file) const
{
    return KivSaveRecordList(file, *this);
}
