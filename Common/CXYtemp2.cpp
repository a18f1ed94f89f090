/*
 * Lengthens an auxiliary plan line and uses its new end to move one end of a segment. SetEndPos
 * and SetBegPos overwrite begin and end before calling point_of_line1, so an earlier line is lost.
 */
#include "CXYtemp2.h"

#include "KivCommon.h"

namespace {
constexpr double kExtension = 5.0;
}

void CXYtemp2::point_of_line1()
{
    double c, s;
    // The two points must differ, as CalcCosSin divides by their distance.
    CalcCosSin(begin, end, &c, &s, nullptr);
    begin.x -= kExtension * c;
    begin.y -= kExtension * s;
    end.x += kExtension * c;
    end.y += kExtension * s;
}

void CXYtemp2::SetEndPos(CKivCoord3D& a, CKivCoord3D& b, const CKivCoord2D& c)
{
    begin = CKivCoord2D(a.x, a.y);
    end = c;
    point_of_line1();
    double ux, uy;
    CalcCosSin(a, b, &ux, &uy, nullptr);
    // The dot product is the new end's distance ahead of a.
    if ((end.x - a.x) * ux + (end.y - a.y) * uy > 0.0) b = CKivCoord3D(end.x, end.y, 0.0);
}

void CXYtemp2::SetBegPos(CKivCoord3D& a, CKivCoord3D& b, const CKivCoord2D& c)
{
    begin = c;
    end = CKivCoord2D(b.x, b.y);
    point_of_line1();
    double ux, uy, len;
    CalcCosSin(a, b, &ux, &uy, &len);
    if ((begin.x - a.x) * ux + (begin.y - a.y) * uy < len) a = CKivCoord3D(begin.x, begin.y, 0.0);
}
