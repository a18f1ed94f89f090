#pragma once

#include <vector>

// One edge direction of a polygon (radians) and how many edges run in it.
struct CAngleItem {
    double angle = 0.0;
    int count = 0;
};

// The edge directions of a polygon with their frequencies, in the order first met.
class CAngleArray : public std::vector<CAngleItem> {
public:
    // Directions closer than this count as one.
    static constexpr double Tolerance = 1e-6;

    // Counts one more edge of the first direction within the tolerance of the angle; otherwise appends the
    // direction with a count of 1.
    void Add(double angle);
    // The first direction with the greatest count (a later one must count strictly more to win); null for an
    // empty list.
    const CAngleItem* SearchMaxItem() const;
};
