/*
 * Stores circular regions as start angle, end angle and area, rounds their areas on request, and
 * moves them through two formats: a versioned archive and a tagged file record. The fan list also
 * builds its sectors, merging a new one into a neighbour it touches, and sums their areas. Stored
 * areas stay unrounded; rounding happens only in the getters.
 */
#include "CSphereBowShapeParam.h"

#include <cmath>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordIO.h"

namespace {
// Rounds an area on the unit circle to 1e-7: up for mode 0, down for mode 1.
double RoundArea(double area, int mode)
{
    if (mode == 0) {
        // With area 0.12345678 the scaled value is 1234567.8, so mode 0 gives 0.1234568 and mode 1
        // gives 0.1234567.
        return std::ceil(area * 10000.0 * 1000.0) / 1000.0 / 10000.0;
    }
    if (mode == 1) {
        return std::floor(area * 10000.0 * 1000.0) / 1000.0 / 10000.0;
    }
    return area;
}

// Compared with plain angle differences in radians, without wrapping: an end at 2 pi does not
// touch a start at 0.
constexpr double kTouch = 1e-6;
// The last archive version whose fan list carries a spare double.
constexpr int kLastSpareVersion = 31;
} // namespace

bool CSphereBowShapeParam::operator==(const CSphereBowShapeParam& other) const
{
    return area == other.area && start == other.start && end == other.end;
}

double CSphereBowShapeParam::GetBowArea(int mode) const
{
    return RoundArea(area, mode);
}

double CSphereBowShapeParam::GetFunArea(int mode) const
{
    return RoundArea(area, mode);
}

bool CSphereBowShapeParam::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSphereBowShapeParam& b) {
        ar.SerializeClassName("CSphereBowShapeParam");
        ar.Serialize(b.start);
        ar.Serialize(b.end);
        ar.Serialize(b.area);
        return true;
    });
}

bool CSphereBowShapeParam::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSphereBowShapeParam& b) {
        int tag = 0;
        // The && chain stops at the first failed read or a wrong tag, so later fields are not read
        // then.
        return file.LoadValue(tag, remaining) && tag == TAG && file.LoadValue(b.start, remaining) &&
               file.LoadValue(b.end, remaining) && file.LoadValue(b.area, remaining);
    });
}

bool CSphereBowShapeParam::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(TAG) && file.SaveValue(start) && file.SaveValue(end) && file.SaveValue(area);
}

bool CSphereBowShapeParamArray::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecordList(ar, "CSphereBowShapeParamArray", *this);
}

bool CSphereBowShapeParamArray::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecordList(file, remaining, *this);
}

bool CSphereBowShapeParamArray::SaveData(CKivFileIO& file) const
{
    return KivSaveRecordList(file, *this);
}

double CSphereFunShapeParamArray::GetArea(int mode) const
{
    double sum = 0.0;
    for (const CSphereBowShapeParam& fan : *this) {
        // Each fan is rounded before summing, so the total of n fans can differ from the exact one
        // by up to about n * 1e-7.
        sum += fan.GetFunArea(mode);
    }
    return sum;
}

void CSphereFunShapeParamArray::AddFunShape(double start, double end)
{
    for (CSphereBowShapeParam& fan : *this) {
        // With fans 0..1 and 2..3, adding 1..2 gives 0..2 and 2..3: the two are not joined, but
        // the area sum is still 1.5.
        if (std::fabs(fan.end - start) <= kTouch) {
            fan.end = end;
            // A unit-circle sector has half its angle as area, so the area is recomputed from the
            // whole widened span.
            fan.area = (end - fan.start) / 2.0;
            return;
        }
        if (std::fabs(fan.start - end) <= kTouch) {
            fan.start = start;
            fan.area = (fan.end - start) / 2.0;
            return;
        }
    }
    emplace_back(start, end, (end - start) / 2.0);
}

bool CSphereFunShapeParamArray::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSphereFunShapeParamArray& list) {
        if (!KivSerializeRecordList(ar, "CSphereFunShapeParamArray", list)) {
            return false;
        }
        // Older archives hold this double after the list; it must be consumed to keep later reads
        // aligned.
        if (ar.GetVersion() <= kLastSpareVersion) {
            double spare = 0.0;
            ar.Serialize(spare);
        }
        return true;
    });
}

bool CSphereFunShapeParamArray::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSphereFunShapeParamArray& list) {
        double spare = 0.0;
        // Here the spare double comes before the list, unlike in the archive, and has no version
        // check.
        return file.LoadValue(spare, remaining) && KivLoadRecordList(file, remaining, list);
    });
}

bool CSphereFunShapeParamArray::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(0.0) && KivSaveRecordList(file, *this);
}
