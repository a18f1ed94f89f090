/*
 * Projected sky points: their comparison, their place on the plan circle, their storage, and the
 * signed area of an outline built from them. Archive and file are two separate formats with
 * different field orders, so a new field has to be added to Serialize and to the LoadData and
 * SaveData pair. The file record opens with a tag that tells the loader how far to read. The list
 * methods pass the whole vector to shared list helpers.
 */
#include "CSphereCoordD2D.h"

#include <cmath>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordIO.h"

CSphereCoordD2D::CSphereCoordD2D(double x, double y, double az, double alt, int pointKind)
    : xy(x, y), azimuth(az), altitude(alt), kind(pointKind)
{
}

bool CSphereCoordD2D::operator==(const CSphereCoordD2D& other) const
{
    return xy == other.xy && azimuth == other.azimuth && altitude == other.altitude && kind == other.kind &&
           source == other.source && vertexFlag == other.vertexFlag;
}

void CSphereCoordD2D::ConvertCoordXY()
{
    // The minus sign puts azimuth 0 at (-1, 0) on the horizon and azimuth pi/2 at (0, 1); altitude
    // pi/2 lands on the centre. Only the angles are read, so call this again after changing them.
    xy.x = -std::cos(altitude) * std::cos(azimuth);
    xy.y = std::cos(altitude) * std::sin(azimuth);
}

bool CSphereCoordD2D::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSphereCoordD2D& p) {
        ar.SerializeClassName("CSphereCoordD2D");
        ar.Serialize(p.azimuth);
        ar.Serialize(p.altitude);
        ar.Serialize(p.kind);
        ar.Serialize(p.vertexFlag);
        return p.xy.Serialize(ar) && p.source.Serialize(ar);
    });
}

bool CSphereCoordD2D::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSphereCoordD2D& p) {
        int tag = 0;
        // A tag above 1002 fails instead of being misread as a layout this loader knows.
        if (!file.LoadValue(tag, remaining) || tag < 1000 || tag > TAG) {
            return false;
        }
        if (!p.xy.LoadData(file, remaining)) {
            return false;
        }
        if (tag == 1000) {
            p.kind = 0;
            return true;
        }
        if (!file.LoadValue(p.azimuth, remaining) || !file.LoadValue(p.altitude, remaining) ||
            !file.LoadValue(p.kind, remaining)) {
            return false;
        }
        if (tag == 1001) {
            return true;
        }
        return p.source.LoadData(file, remaining) && file.LoadValue(p.vertexFlag, remaining);
    });
}

bool CSphereCoordD2D::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(TAG) && xy.SaveData(file) && file.SaveValue(azimuth) && file.SaveValue(altitude) &&
           file.SaveValue(kind) && source.SaveData(file) && file.SaveValue(vertexFlag);
}

double CSphereCoordD2DArray::CalcArea() const
{
    const std::size_t n = size();
    if (n == 0) {
        return 0.0;
    }
    // Starting prev at the last vertex takes in the closing edge. For (0, 0), (1, 0), (1, 1) the
    // terms are 1, 0 and 0, so the area is 0.5.
    double sum = 0.0;
    std::size_t prev = n - 1;
    for (std::size_t i = 0; i < n; prev = i++) {
        const CKivCoord2D& a = (*this)[prev].xy;
        const CKivCoord2D& b = (*this)[i].xy;
        sum += (a.x - b.x) * (a.y + b.y);
    }
    return 0.5 * sum;
}

bool CSphereCoordD2DArray::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecordList(ar, "CSphereCoordD2DArray", *this);
}

bool CSphereCoordD2DArray::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecordList(file, remaining, *this);
}

bool CSphereCoordD2DArray::SaveData(CKivFileIO& file) const
{
    return KivSaveRecordList(file, *this);
}
