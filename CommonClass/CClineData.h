#pragma once

#include <cstddef>
#include <vector>

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivObject.h"

class CKivArchiveCore;
template <class T>
class CKivArea;
class CClineCoord;
class CClineDataPickupCore;

#pragma pack(push, 1)
// The old flat form of one measurement-line entry (10 bytes): kind, x, y.
struct CRS_PNT {
    short kind;
    float x;
    float y;
};
#pragma pack(pop)
static_assert(sizeof(CRS_PNT) == 10, "CRS_PNT is a packed 10-byte record");

// One entry of a measurement line: a plan point and its role in the line. Its users may put kinds of their
// own into it.
class CCrspnt {
public:
    // Roles the line construction writes.
    enum KIND : short {
        KIND_END = 0,     // terminator: the entry after the last point; its point is (0, 0)
        KIND_START = 1,   // first point, and where a straight piece begins after an arc
        KIND_POINT = 2,   // a corner, or the end of a straight piece where an arc begins
        KIND_CENTER = 11, // centre of the counter-clockwise arc from the entry before to the entry after
    };

    CKivCoord2D point;
    short kind = 0;

    CCrspnt() = default;
    CCrspnt(double x, double y, short k) : point(x, y), kind(k) {}
    CCrspnt(const CKivCoord2D& p, short k) : point(p), kind(k) {}

    // Same kind and coinciding points (CKivCoord2D equality).
    bool operator==(const CCrspnt& other) const;
    bool operator!=(const CCrspnt& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CCrspnt& other) const;

    // [from version 2: "CCrspnt"] int16 kind, the point's form.
    bool Serialize(CKivArchiveCore& ar);
};

// A measurement line: a closed line at a fixed distance outside a polygon, made of straight pieces parallel to
// the polygon's edges and counter-clockwise arcs of that radius around the polygon's convex vertices. The
// entries run from a start point to the closing point and end with a terminator; an entry of kind 11 or more
// is the centre of the arc from the entry before it to the entry after it.
class CClineData : public CKivObject {
public:
    std::vector<CCrspnt> points;
    double distance = 0.0; // distance from the polygon, and the radius of every arc
    int type = -1;         // which line of its owner this is

    CClineData() = default;
    CClineData(int lineType, double lineDistance) : distance(lineDistance), type(lineType) {}
    CClineData(const CClineData&) = default;
    CClineData& operator=(const CClineData&) = default;
    CClineData(CClineData&&) = default;
    CClineData& operator=(CClineData&&) = default;
    ~CClineData() override = default;

    // Point container. Index access is bounds-checked where the operation names an entry (std::out_of_range);
    // InsertPoint and DeletePoint do nothing for an index outside the list.
    void InsertPoint(int index, CKivCoord3D point) override; // after entry i (i = -1 inserts first), kind 2
    void MovePoint(int index, CKivCoord3D point) override;
    void SwapCoord(int i, int j) override;
    void Append(CKivCoord3D point) override; // kind 2
    void DeletePoint(int index) override;
    CKivCoord3D GetCoord3D(int index) const override;
    int GetSize() const override; // the terminator included
    bool IsClosed() const override;
    void Clear() override; // the entries only
    bool IsCenter(int index) const override;
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override;
    virtual void AddCenter(CKivCoord3D point); // appends an arc centre (kind 11)

    // Distances within 1e-5 and the entries equal one by one; the type is not compared.
    bool operator==(const CClineData& other) const;
    bool operator!=(const CClineData& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CClineData& other) const;

    // [from version 2: "CClineData"] int32 count, the entries, double distance, int32 type. Reading changes
    // the line only when the whole record was read.
    bool Serialize(CKivArchiveCore& ar);

    // The old flat form. FromOldParam replaces the entries by `count` records (false, and nothing changed, for a
    // negative count or no records behind a positive one); GetOldParam allocates one record per entry (null for
    // none), which the caller releases with delete[], and returns the count.
    bool FromOldParam(int count, const CRS_PNT* entries);
    int GetOldParam(CRS_PNT*& entries) const;

    // Builds the line around a counter-clockwise polygon at this line's distance: the raw line, then loop
    // removal until none is left. A polygon without points, or one that yields fewer than two entries, leaves
    // the line empty.
    void CreateCheckline(const CKivArea<CKivCoord2D>& polygon);
    // The raw line (false, and the line empty, when it would have fewer than two entries).
    bool set_checkline(const CKivArea<CKivCoord2D>& polygon);
    // Cuts away one loop where the line crosses itself, keeping the longer piece; false when there is none.
    bool check_cline();
    // Cuts the list after its first terminator (std::out_of_range when a non-empty list has none).
    void CheckData();
    // Length of the line up to its terminator: straight pieces plus arc sweeps times the distance. 0 for fewer
    // than two entries; std::out_of_range without a terminator.
    double GetLength() const;
    // Whether a is longer than b.
    static bool WhitchData(const CClineData& a, const CClineData& b);
    // Walks the entries to the terminator; writes nothing.
    void Dump() const;

    // Queries (CClineDataSearch.cpp).
    // The element nearest to p when nearer than *distance (an input, set large before the first call); its
    // start index, or -1 when none was nearer.
    int FindChkLinePoint(CKivCoord2D p, double* nearest, CKivCoord2D* foot) const;
    // The crossing nearest to `from` on the ray from `from` through `through` within 90 degrees of `north`:
    // the straight piece's start index or the arc's centre index, or -1.
    int cross_checkline(double north, CKivCoord2D* from, CKivCoord2D* through, CKivCoord2D* crossing) const;
    // The last element crossing the given element (an arc when kind is 11 or more): offset plus its end index,
    // or -1.
    int check_cross_cline(int kind, CKivCoord2D& start, CKivCoord2D& end, CKivCoord2D& centre, int offset,
                          int* crossingKind, CKivCoord2D* crossing) const;
    // *previous = *index, then one step forwards (0 after count) or backwards (count before 0).
    static void IncN(int backwards, int count, int* previous, int* index);
    // Feeds the stretch from `from` to `to` (forwards for direction 0, else backwards) to the pick-up at the
    // pitch; the result of the final piece.
    int pickup_points(CClineDataPickupCore* pick, CClineCoord from, CClineCoord to, int direction,
                      double pitch) const;
    // Feeds the stretch from `start` on element startIndex forwards to `end` on element endIndex; true when the
    // pick-up ended the walk. A line of distance 0 counts as open and does not wrap.
    bool pickup_points1(CClineDataPickupCore* pick, int startIndex, CKivCoord2D* start, int endIndex,
                        CKivCoord2D* end, double pitch) const;

    // One element of the line: the straight piece from entry `start` to entry `end`, or the arc from `start`
    // around the centre entry to `end`.
    struct Element {
        int start = 0;
        int centre = -1; // -1 for a straight piece
        int end = 0;
        bool IsArc() const { return centre >= 0; }
    };
    // The element that begins at entry `start`: an arc when the entry after it has kind 11 or more. False when
    // that entry or the one after it is the terminator. Entries are read bounds-checked (std::out_of_range).
    bool GetElement(int start, Element& element) const;
    const CKivCoord2D& Point(int index) const { return points.at(static_cast<std::size_t>(index)).point; }
    short Kind(int index) const { return points.at(static_cast<std::size_t>(index)).kind; }

private:
    bool Transfer(CKivArchiveCore& ar);
    // Appends the entry unless the last entry has the same kind at the same point.
    void AppendUnlessRepeated(const CKivCoord2D& p, short kind);
};
