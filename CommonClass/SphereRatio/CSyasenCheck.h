#pragma once

#include "CKivCoord2D.h"

class CKivHSite;
class CSyasenCheckBlockParam;
struct CRoadLineParam;

// One setback-line check (斜線) as its caller keeps it. The library only hands it on to the queries of the
// setback-check block object and never reads it; a caller derives from it to carry what its queries need.
class CSyasenCheck {
public:
    virtual ~CSyasenCheck() = default;
};

// The setback-check block object: the two queries that the setback envelope and the check-point line ask of the
// caller. This implementation answers from the site alone; a caller may derive and answer otherwise.
//
// The check line of an edge: for a road edge the far boundary of its road (with the relaxation width), its ends
// at the road heights there; for another edge the edge itself as its sphere table keeps it (begin point,
// direction, length), at the block set's ground height. A check point at a plan point of a road edge stands at
// the road height there, raised by half of what the ground stands more than 1 m above the road; on another edge
// at the ground height.
class CSyasenCheckBlock {
public:
    virtual ~CSyasenCheckBlock() = default;

    // The height of a check point standing at the plan point of the site edge; the ground height for an edge
    // index that names no edge or a null site or point.
    virtual double GetCpntHeight(CSyasenCheck* check, CKivHSite* site, int edge, CKivCoord2D* point,
                                 double groundHeight);
    // Fills the record with the check line of the block set's edge (begin and end point with their heights, unit
    // plan direction, length); the mode is not read. False, with the record untouched, when the set's edge
    // index names no edge of the site or an argument is null.
    virtual bool GetRoadLine(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlockParam* set, int mode,
                             CRoadLineParam* line);
};
