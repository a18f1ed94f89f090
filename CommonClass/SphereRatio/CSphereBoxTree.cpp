#include "CSphereBoxTree.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// Boxes per leaf.
constexpr int kLeafSize = 8;
// Each level halves the boxes, so this depth is never reached by a real list; the query's stack holds two
// entries per level.
constexpr int kMaxDepth = 30;

} // namespace

CSphereBoxTree::Box CSphereBoxTree::Box::Of(double x1, double y1, double x2, double y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

CSphereBoxTree::CSphereBoxTree(std::vector<Box> boxes) : m_boxes(std::move(boxes))
{
    if (m_boxes.empty())
        return;
    m_order.resize(m_boxes.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    m_nodes.reserve(2 * m_boxes.size() / kLeafSize + 2);
    m_nodes.emplace_back();
    Build(0, 0, static_cast<int>(m_boxes.size()), 0);
}

// Fills the node with the range of m_order, splitting the range at the middle of the wider spread of its box
// centres into two children.
void CSphereBoxTree::Build(int node, int begin, int end, int depth)
{
    constexpr double big = std::numeric_limits<double>::max();
    Box box{big, big, -big, -big};
    double cxLo = big;
    double cxHi = -big;
    double cyLo = big;
    double cyHi = -big;
    for (int k = begin; k < end; ++k) {
        const Box& b = m_boxes[static_cast<std::size_t>(m_order[static_cast<std::size_t>(k)])];
        box = {std::min(box.lx, b.lx), std::min(box.ly, b.ly), std::max(box.hx, b.hx), std::max(box.hy, b.hy)};
        const double cx = 0.5 * (b.lx + b.hx);
        const double cy = 0.5 * (b.ly + b.hy);
        cxLo = std::min(cxLo, cx);
        cxHi = std::max(cxHi, cx);
        cyLo = std::min(cyLo, cy);
        cyHi = std::max(cyHi, cy);
    }
    m_nodes[static_cast<std::size_t>(node)].box = box;
    if (end - begin <= kLeafSize || depth >= kMaxDepth) {
        m_nodes[static_cast<std::size_t>(node)].leaf = true;
        m_nodes[static_cast<std::size_t>(node)].first = begin;
        m_nodes[static_cast<std::size_t>(node)].count = end - begin;
        return;
    }
    const bool alongX = cxHi - cxLo >= cyHi - cyLo;
    const int middle = begin + (end - begin) / 2;
    std::nth_element(m_order.begin() + begin, m_order.begin() + middle, m_order.begin() + end, [&](int a, int b) {
        const Box& p = m_boxes[static_cast<std::size_t>(a)];
        const Box& q = m_boxes[static_cast<std::size_t>(b)];
        return alongX ? p.lx + p.hx < q.lx + q.hx : p.ly + p.hy < q.ly + q.hy;
    });
    // The two children side by side, so that the node keeps only the first.
    const int children = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    m_nodes.emplace_back();
    m_nodes[static_cast<std::size_t>(node)].leaf = false;
    m_nodes[static_cast<std::size_t>(node)].first = children;
    Build(children, begin, middle, depth + 1);
    Build(children + 1, middle, end, depth + 1);
}
