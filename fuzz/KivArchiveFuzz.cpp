// The common library's archive records and file records: every reader takes the same input (an int32 archive
// version, then the bytes; the file records read the bytes after the version as a file) and must refuse what it
// cannot read without changing its record, and give back what it wrote.
#include "CKivAreaCoord2D.h"
#include "CKivAreaCoord3D.h"
#include "CKivCoord3DCrsPntArray.h"
#include "CKivCoord3DEx.h"
#include "CSelectList.h"
#include "CoordLine3D.h"
#include "KivRecordCheck.h"

namespace {

CKivCoord3D Point(double x) { return CKivCoord3D(x, x + 1.0, x + 2.0); }

template <class Area>
Area Triangle()
{
    Area area;
    area.Append(Point(0.0));
    area.Append(Point(3.0));
    area.Append(Point(7.0));
    return area;
}

CoordLine3D Segment(double x)
{
    CoordLine3D line;
    line.Append(Point(x));
    line.Append(Point(x + 4.0));
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int version = 0;
    FuzzBytes bytes;
    if (!SplitVersion(data, size, version, bytes)) return 0;

    CheckKivRecord(version, bytes, CSelectList{{4, 1, 9}});
    constexpr FailedRead point = FailedRead::MayChangeRecord;
    CheckKivRecord(version, bytes, CKivCoord2D(1.5, -2.0), point);
    CheckKivRecord(version, bytes, Point(1.0), point);
    CheckKivRecord(version, bytes, CKivCoord3DEx(1.0, 2.0, 3.0, 4.0), point);
    CheckKivRecord(version, bytes, CKivCoord3DExCrsPnt(), point);
    CKivCoord3DExCrsPntArray exPoints;
    exPoints.resize(2);
    CheckKivRecord(version, bytes, exPoints);
    CheckKivRecord(version, bytes, CKivCoord3DCrsPnt(Point(2.0), 1), point);
    CheckKivRecord(version, bytes, Triangle<CKivCoord3DCrsPntArray>());
    CheckKivRecord(version, bytes, CoordLine2D(0.0, 0.0, 3.0, 4.0));
    CheckKivRecord(version, bytes, Segment(1.0));
    CoordLine3DArray lines;
    lines.push_back(Segment(2.0));
    CheckKivRecord(version, bytes, lines);
    CheckKivRecord(version, bytes, Triangle<CKivAreaCoord2D>());
    CKivAreaCoord2DArray areas;
    areas.push_back(Triangle<CKivAreaCoord2D>());
    CheckKivRecord(version, bytes, areas);
    CheckKivRecord(version, bytes, Triangle<CKivAreaCoord3D>());

    CheckKivFileRecord(bytes, CKivCoord2D(1.5, -2.0), point);
    CheckKivFileRecord(bytes, Point(1.0), point);
    CheckKivFileRecord(bytes, CKivCoord3DEx(1.0, 2.0, 3.0, 4.0), point);
    CheckKivFileRecord(bytes, CKivCoord3DExCrsPnt(), point);
    CheckKivFileRecord(bytes, exPoints);
    CheckKivFileRecord(bytes, CKivCoord3DCrsPnt(Point(2.0), 1), point);
    CheckKivFileRecord(bytes, Triangle<CKivCoord3DCrsPntArray>());
    CheckKivFileRecord(bytes, CoordLine2D(0.0, 0.0, 3.0, 4.0));
    CheckKivFileRecord(bytes, Segment(1.0));
    CheckKivFileRecord(bytes, lines);
    CheckKivFileRecord(bytes, Triangle<CKivAreaCoord2D>());
    CheckKivFileRecord(bytes, areas);
    return 0;
}
