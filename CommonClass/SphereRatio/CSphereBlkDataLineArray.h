#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "CKivCoord2D.h"
#include "CSphereRatioBlockParam.h"
#include "CSpherePolyCoordArray.h"

// One chain of the merge: pool indices read as a directed polyline, closed when its first and last index are
// equal. A chain is never empty.
class CSphereBlkDataLineArray : public std::vector<int> {
public:
    using std::vector<int>::vector;
    CSphereBlkDataLineArray(const CSphereBlkDataLineArray&) = default;
    CSphereBlkDataLineArray& operator=(const CSphereBlkDataLineArray&) = default;
    CSphereBlkDataLineArray(CSphereBlkDataLineArray&&) noexcept = default;
    CSphereBlkDataLineArray& operator=(CSphereBlkDataLineArray&&) noexcept = default;
    virtual ~CSphereBlkDataLineArray() = default;

    bool IsClosed() const { return !empty() && front() == back(); }

    // Whether cur can be dropped from an outline with the angle step (degrees): it lies strictly between its
    // neighbours in azimuth and is a grid point of a face side (vertex flag 0 or 2), or a horizon corner off
    // the step grid. Never with a step of 0 or less.
    static bool IsDeletable(const CSphereCoordD2D& prev, const CSphereCoordD2D& cur, const CSphereCoordD2D& next,
                            int step);
    // The polygon of this closed chain: its droppable vertices left out, cleaned, its plan points and area set.
    CSphereRatioBlockParam GetSphereRatioBlock(int step, const CSpherePolyCoordArray& pool) const;
};

// The chains built from the kept edges of a merge.
class CSphereBlkDataLineArrayArray {
public:
    std::vector<CSphereBlkDataLineArray> chains;
    // Edges, by their first and last index, that Add ignores in either direction.
    std::vector<std::vector<int>> excluded;

    CSphereBlkDataLineArrayArray() = default;
    CSphereBlkDataLineArrayArray(const CSphereBlkDataLineArrayArray&) = default;
    CSphereBlkDataLineArrayArray& operator=(const CSphereBlkDataLineArrayArray&) = default;
    CSphereBlkDataLineArrayArray(CSphereBlkDataLineArrayArray&&) noexcept = default;
    CSphereBlkDataLineArrayArray& operator=(CSphereBlkDataLineArrayArray&&) noexcept = default;
    virtual ~CSphereBlkDataLineArrayArray() = default;

    // Adds the directed edge a->b: it cancels the same edge run the other way, cuts a chain where it leaves an
    // inner vertex, extends a chain at one of its ends, or starts a chain of its own. The pool is not used.
    void Add(const CSpherePolyCoordArray* pool, int a, int b);

    // Adds many edges in a row as Add does, for point indices below `points`. The chains must not change in
    // between by other means. An edge that only extends a chain or starts one is added without a scan of every
    // chain: counts of where each point stands in the chains tell when the full search is needed. An edge that
    // a chain holds already changes nothing and is passed over when the search would find it first: no other
    // point follows its first point anywhere, and the chains hold its second point inside a chain only there.
    class Batch {
    public:
        Batch(CSphereBlkDataLineArrayArray& set, int points);
        void Add(int a, int b);

    private:
        static constexpr int kUnknown = -2;

        bool Present(int a, int b) const;
        // A chain holds the edge a->b: from the counts where they tell, else from the edge counts.
        bool Follows(int a, int b) const;
        // The first chain whose end (front or back) is the point, which at least one chain has.
        template <class End>
        std::size_t FirstChain(std::vector<int>& at, const std::vector<int>& count, int point, End end);
        void Count(const CSphereBlkDataLineArray& chain, int sign);
        void Recount();
        static std::uint64_t EdgeKey(int a, int b);

        CSphereBlkDataLineArrayArray& m_set;
        std::vector<int> m_inner; // occurrences at neither end of a chain
        std::vector<int> m_front; // chains beginning at the point
        std::vector<int> m_back;  // chains ending at the point
        std::vector<int> m_next;  // the point after it where it stands before one, -1 when none, kUnknown
        // The chain last seen beginning, and ending, at the point (-1 when none), checked before use.
        std::vector<int> m_frontAt;
        std::vector<int> m_backAt;
        std::unordered_map<std::uint64_t, int> m_edges;
    };
};

// The plan points of a face-side point that the fine grid placed between two corners, with those corners.
class CSphereExpandLine {
public:
    CKivCoord2D first;
    CKivCoord2D middle;
    CKivCoord2D last;

    CSphereExpandLine() = default;
    CSphereExpandLine(const CKivCoord2D& a, const CKivCoord2D& m, const CKivCoord2D& b) : first(a), middle(m), last(b)
    {
    }
    CSphereExpandLine(const CSphereExpandLine&) = default;
    CSphereExpandLine& operator=(const CSphereExpandLine&) = default;
    virtual ~CSphereExpandLine() = default;
};

class CSphereExpandLineArray : public std::vector<CSphereExpandLine> {
public:
    using std::vector<CSphereExpandLine>::vector;
    CSphereExpandLineArray(const CSphereExpandLineArray&) = default;
    CSphereExpandLineArray& operator=(const CSphereExpandLineArray&) = default;
    CSphereExpandLineArray(CSphereExpandLineArray&&) noexcept = default;
    CSphereExpandLineArray& operator=(CSphereExpandLineArray&&) noexcept = default;
    virtual ~CSphereExpandLineArray() = default;
};
