/*
 * Compares the ids a tree query reports with those from a plain scan that asks each box itself
 * whether it reaches the query. The scan shares the box's own idea of reaching, so a second test
 * pins that down with hand-placed boxes: shared corners count, and the margin bridges gaps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CSphereBoxTree.h"
#include "SkyMergeScenes.h"

namespace {

using Box = CSphereBoxTree::Box;

std::vector<int> Found(const CSphereBoxTree& tree, const Box& query, double margin)
{
    std::vector<int> ids;
    tree.Query(query, margin, [&ids](int id) { ids.push_back(id); });
    // The scan lists ids in ascending order, so the tree's visiting order is sorted away. Repeats
    // are kept, so an id reported twice fails the comparison.
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(CSphereBoxTree, FindsExactlyTheBoxesThatReachTheQuery)
{
    // Boxes of every size, points among them, some crowded in one corner as far outlines are.
    sky_merge::Random random(3);
    for (int count : {0, 1, 7, 8, 9, 200, 1500}) {
        std::vector<Box> boxes;
        for (int k = 0; k < count; ++k) {
            const bool crowded = k % 3 == 0;
            const double x = crowded ? random.Between(0.0, 0.01) : random.Between(-1, 1);
            const double y = crowded ? random.Between(0.0, 0.01) : random.Between(-1, 1);
            // Widths vanish at multiples of 5 and heights at multiples of 7, so k = 0, 35, 70 give
            // points.
            const double w = k % 5 == 0 ? 0.0 : random.Between(0, crowded ? 0.002 : 0.5);
            const double h = k % 7 == 0 ? 0.0 : random.Between(0, crowded ? 0.002 : 0.5);
            boxes.push_back(Box::Of(x, y, x + w, y + h));
        }
        const CSphereBoxTree tree(boxes);
        EXPECT_EQ(tree.Size(), boxes.size());
        for (int q = 0; q < 200; ++q) {
            const double x = random.Between(-1.2, 1.2);
            const double y = random.Between(-1.2, 1.2);
            // Odd queries are points scaled to within 0.012 of the origin, where the crowded boxes
            // lie.
            const Box query = q % 2 == 0 ? Box::Of(x, y, x + random.Between(0, 0.3), y + random.Between(0, 0.3))
                                         : Box::Of(x * 0.01, y * 0.01, x * 0.01, y * 0.01);
            const double margin = q % 3 == 0 ? 0.0 : 1e-3;
            std::vector<int> want;
            for (int k = 0; k < count; ++k)
                if (boxes[static_cast<std::size_t>(k)].Reaches(query, margin)) want.push_back(k);
            ASSERT_EQ(Found(tree, query, margin), want) << count << " " << q;
        }
    }
}

TEST(CSphereBoxTree, TouchingBoxesReachEachOther)
{
    const CSphereBoxTree tree({Box::Of(0, 0, 1, 1), Box::Of(2, 0, 3, 1)});
    EXPECT_EQ(Found(tree, Box::Of(1, 1, 2, 2), 0.0), (std::vector<int>{0, 1}));
    EXPECT_EQ(Found(tree, Box::Of(1.5, 1.5, 1.6, 1.6), 0.0), std::vector<int>{});
    // Box 0 ends at 1 and the query starts at 1.5, so the gap of 0.5 equals the margin and still
    // counts.
    EXPECT_EQ(Found(tree, Box::Of(1.5, 1.5, 1.6, 1.6), 0.5), (std::vector<int>{0, 1}));
    // A box is ordered by its corners whichever way the segment runs.
    EXPECT_EQ(Found(tree, Box::Of(3.5, 2, 2.5, 0.5), 0.0), (std::vector<int>{1}));
}

} // namespace
