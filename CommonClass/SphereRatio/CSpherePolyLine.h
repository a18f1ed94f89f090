#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "CSpherePolyCoordArray.h"

// One segment between two points of a pool, in the angle plane: begin is the lower end (on equal altitude the
// one of smaller azimuth), so the forward angle lies in [0, pi).
class CSpherePolyLine {
public:
    int begin = -1;
    int end = -1;
    double forwardAngle = 0.0;  // atan2(d altitude, d azimuth) from begin to end
    double backwardAngle = 0.0; // the same from end to begin
    const CSpherePolyCoordArray* pool = nullptr;

    CSpherePolyLine() = default;
    CSpherePolyLine(int beginIndex, int endIndex, const CSpherePolyCoordArray* points)
        : begin(beginIndex), end(endIndex), pool(points)
    {
        CalcAngle();
    }
    CSpherePolyLine(const CSpherePolyLine&) = default;
    CSpherePolyLine& operator=(const CSpherePolyLine&) = default;
    virtual ~CSpherePolyLine() = default;

    // Both angles from the current begin and end points.
    void CalcAngle();
    const CSphereCoordD2D& begC() const { return pool->GetAt(begin); }
    const CSphereCoordD2D& endC() const { return pool->GetAt(end); }
};

// A set of segments over a pool of its own, from which the outer outline of the drawing they form is traced.
//
// A line reference is a signed, 1-based line number: +k is line k-1 run from begin to end, -k the same line run
// from end to begin, 0 no line.
class CSpherePolyLineArray {
public:
    std::vector<CSpherePolyLine> lines;
    std::vector<int> outline; // pool indices of the traced outline
    CSpherePolyCoordArray pool;

    CSpherePolyLineArray() = default;
    // A copy's lines refer to the copy's own pool.
    CSpherePolyLineArray(const CSpherePolyLineArray& other);
    CSpherePolyLineArray& operator=(const CSpherePolyLineArray& other);
    virtual ~CSpherePolyLineArray() = default;

    // Adds the segment p-q unless its ends fall on one pool point or the same segment is there already.
    void AddLine(const CSphereCoordD2D& p, const CSphereCoordD2D& q);
    // Inserts a copy of the line before the position.
    void Insert(int position, const CSpherePolyLine& line);
    // Splits every line at its crossings with the other lines.
    void CalcCrossPoint();
    // The reference that leaves the lowest, rightmost point most nearly towards increasing azimuth; there must be
    // a line.
    int GetMinYIndex() const;
    // The forward angle of the line for +k, its backward angle for -k.
    double GetAngle(int ref) const;
    // The next reference of the outline trace: the rightmost turn at r's end; 0 when there is none.
    int Search(int ref) const;
    // Traces the outer outline into the outline list: 0 when it closed, 4 otherwise.
    int Create2();
    // The signed area of the outline list in the angle plane, positive counter-clockwise.
    double GetArea() const;

private:
    static std::uint64_t PairKey(int begin, int end);
    int RefStart(int ref) const;
    int RefEnd(int ref) const;
    void RedirectLines();
    // The lines meeting each pool point, in line order: built by Create2 for its trace, dropped when the set's
    // operations change the lines.
    std::vector<int> m_meetStart;
    std::vector<int> m_meetLines;
    std::unordered_set<std::uint64_t> m_pairs; // (begin, end) of every line, while AddLine alone fills the list
    bool m_pairsValid = true;
};
