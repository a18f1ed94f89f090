#pragma once

#include <vector>

#include "CKivAreaCoord2D.h"
#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CSphereAngleParam.h"
#include "CSphereCoordD2D.h"

class CKivBlockCubeArray;
class CWindowPort;
struct CKivBaseParam;

// The projected outlines of the blocks around one check point, one per block side, with the sky-covering areas
// they merge into (in the angle plane: azimuth as x, altitude as y), for picking: the projected vertex nearest a
// position on a drawing of the sky circle, the angle record of a picked 3-D point and the vertices on the
// visible skyline.
class CSphereCoordD2DArrayArray {
public:
    std::vector<CSphereCoordD2DArray> outlines;
    std::vector<CKivAreaCoord2D> areas;

    // Fills both lists from the blocks standing above the check point, seen in the base settings' direction.
    void SetSphereCoord(const CKivBaseParam& base, const CKivBlockCubeArray& blocks, const CKivCoord3D* chkPnt,
                        bool mirror);
    // The angle point lies strictly inside one of the areas.
    bool IsInArea(const CKivCoord2D& p) const;
    // The vertex nearest the drawing position closer than the range: its plan point taken as it is or turned by
    // the angle; its angle record (when one is given) has the vertex's source point turned and moved by the
    // offset. The window is not used.
    bool SearchPoint(CWindowPort* window, const CKivCoord2D& target, double range, const CKivCoord3D& offset,
                     bool asIs, double angle, CSphereAngleParam* record) const;
    // The first vertex at the angle pair (within 1e-6), copied into out.
    bool SearchPoint(const CKivCoord2D& angles, CSphereCoordD2D& out) const;
    // Toggles in the list the angle record of the target, a point in world coordinates seen from the origin in
    // the direction (cos, sin).
    void SetAngleParam(CSphereAngleParamArray* list, const CKivCoord3D& origin, double cos, double sin,
                       const CKivCoord3D& target) const;
    // The corners standing on the visible skyline, one per azimuth, ordered by descending azimuth. The list
    // argument is not used. The azimuths of the corners looked at are brought into [-pi, pi) in place.
    CSphereCoordD2DArray SearchAngleParam(CSphereAngleParamArray* unused);
    // Keeps the higher of two vertices at one azimuth; a new azimuth is inserted before the first smaller key.
    static void AddAngleParam(CSphereCoordD2DArray& list, std::vector<double>& keys, CSphereCoordD2D& p, double key);
};
