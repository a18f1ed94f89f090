#pragma once

#include "CKivArc.h"
#include "CKivCoord3D.h"
#include "CKivCoord3DCrsPntArray.h"
#include "CKivObjectArray.h"

class CKivArchiveCore;
class CKivFileIO;
class CSphereRatioParamArray;

// The lines along a site edge on which the check points of a setback check's sky factor are laid: each line a
// run of 3-D vertices where a vertex of kind 1 or 2 is the centre of the arc (counter-clockwise or clockwise)
// from the vertex before it to the vertex after it. CreateCheckPoint lays evenly spaced check points along
// them, never farther apart than the pitch.
class CSyasenCheckCpntlineArray : public CKivObjectVector<CKivCoord3DCrsPntArray> {
public:
    // Points per segment are bounded: a pitch far below the line's length cannot ask for more.
    static constexpr int MAX_DIVISIONS = 100000;

    using CKivObjectVector<CKivCoord3DCrsPntArray>::CKivObjectVector;

    // Fills the list with check points from all lines. continuous: one spacing per line, the points running on
    // across its corners and arcs; otherwise every segment and arc is divided by itself. *pitch: in, the largest
    // spacing allowed (nothing for 0 or less); out, the largest spacing used (0 when none).
    void CreateCheckPoint(bool continuous, double* pitch, CSphereRatioParamArray& list) const;
    // Points from a to b at the spacing, the first at *offset from a; *offset becomes the distance from b to the
    // next point.
    static void CreateChkPntLineType(const CKivCoord3D& a, const CKivCoord3D& b, double spacing, double* offset,
                                     CSphereRatioParamArray& list);
    // The same along the arc.
    static void CreateChkPntArcType(const CKivArc& arc, double spacing, double* offset, CSphereRatioParamArray& list);

    bool operator==(const CSyasenCheckCpntlineArray& other) const;
    bool operator!=(const CSyasenCheckCpntlineArray& other) const { return !(*this == other); }

    // [from version 2: "CSyasenCheckCpntlineArray"] int count, each line's form.
    bool Serialize(CKivArchiveCore& ar);
    // int count, each line's record (no tag of its own).
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};
