#pragma once

#include <vector>

#include "CKivCoord3D.h"
#include "CoordLine3D.h"

class CKivArchiveCore;
class CKivFileIO;

// The points along block edges at which the setback lines are tested: each edge divided by the pitch (no two
// points farther apart than it) or into a fixed number of points, both ends included, shared corners once. The
// points are derived from the other fields and never stored.
class CSyasenCheckBlockEdgePoint {
public:
    static constexpr int TAG = 1001;
    // Points per edge are bounded: a pitch or count read from a damaged record cannot ask for more.
    static constexpr int MAX_DIVISIONS = 100000;
    // So are the points of all edges together: later edges add none once there are this many.
    static constexpr int MAX_POINTS = MAX_DIVISIONS + 1;

    double pitch = 1.0;
    int divisionCount = 2;
    bool byCount = false;
    CoordLine3DArray edges;
    std::vector<CKivCoord3D> points;

    explicit CSyasenCheckBlockEdgePoint(bool countDivision = false) : byCount(countDivision) {}
    CSyasenCheckBlockEdgePoint(const CSyasenCheckBlockEdgePoint&) = default;
    CSyasenCheckBlockEdgePoint& operator=(const CSyasenCheckBlockEdgePoint&) = default;
    CSyasenCheckBlockEdgePoint(CSyasenCheckBlockEdgePoint&&) = default;
    CSyasenCheckBlockEdgePoint& operator=(CSyasenCheckBlockEdgePoint&&) = default;
    virtual ~CSyasenCheckBlockEdgePoint() = default;

    // Rebuilds the points from the edges.
    void CalcPoint();
    // Appends p unless an equal point (CKivCoord3D equality) is in the list.
    void AddPoint(const CKivCoord3D& p);

    bool operator==(const CSyasenCheckBlockEdgePoint& other) const;
    bool operator!=(const CSyasenCheckBlockEdgePoint& other) const { return !(*this == other); }

    // [from version 2: "CSyasenCheckBlockEdgePoint"] pitch, int division count, bool by-count switch, edges;
    // the points are rebuilt after reading.
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1001: tag, pitch, edges, int division count, byte by-count switch (tag 1000 ends after
    // the edges). The points are rebuilt after reading.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};

// The setback-envelope side: edges divided by the pitch.
class CSyasenCheckBlockEdgePointBase : public CSyasenCheckBlockEdgePoint {
public:
    CSyasenCheckBlockEdgePointBase() : CSyasenCheckBlockEdgePoint(false) {}
};

// The planned-building side: edges divided by the count.
class CSyasenCheckBlockEdgePointPlan : public CSyasenCheckBlockEdgePoint {
public:
    CSyasenCheckBlockEdgePointPlan() : CSyasenCheckBlockEdgePoint(true) {}
};
