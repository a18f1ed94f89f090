#pragma once

#include <cstddef>
#include <vector>

// A fixed set of boxes of the plane in a tree of nested boxes, for finding the boxes that reach a query box
// without looking at every box: the merge of projected outlines and the triangle division meet edges with only
// the edges near them.
class CSphereBoxTree {
public:
    struct Box {
        double lx = 0.0;
        double ly = 0.0;
        double hx = 0.0;
        double hy = 0.0;

        // The box of the segment from (x1, y1) to (x2, y2).
        static Box Of(double x1, double y1, double x2, double y2);
        // This box and the other overlap once both are widened by margin on every side; touching counts.
        bool Reaches(const Box& other, double margin) const
        {
            return !(lx > other.hx + margin || other.lx > hx + margin || ly > other.hy + margin ||
                     other.ly > hy + margin);
        }
    };

    CSphereBoxTree() = default;
    // The boxes are numbered by their positions in the list.
    explicit CSphereBoxTree(std::vector<Box> boxes);

    std::size_t Size() const { return m_boxes.size(); }
    const Box& BoxAt(int id) const { return m_boxes[static_cast<std::size_t>(id)]; }

    // Calls visit(id) for every box that Reaches the query box with the margin, in no particular order.
    template <class Visit>
    void Query(const Box& query, double margin, Visit&& visit) const
    {
        if (m_nodes.empty())
            return;
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = m_nodes[static_cast<std::size_t>(stack[--top])];
            if (!node.box.Reaches(query, margin))
                continue;
            if (node.leaf) {
                for (int k = node.first; k < node.first + node.count; ++k) {
                    const int id = m_order[static_cast<std::size_t>(k)];
                    if (m_boxes[static_cast<std::size_t>(id)].Reaches(query, margin))
                        visit(id);
                }
            } else {
                stack[top++] = node.first;
                stack[top++] = node.first + 1;
            }
        }
    }

private:
    struct Node {
        Box box;
        bool leaf = true;
        int first = 0; // a leaf: its first position in m_order; otherwise: its first child (the second follows)
        int count = 0; // a leaf: its number of boxes
    };

    void Build(int node, int begin, int end, int depth);

    std::vector<Box> m_boxes;
    std::vector<int> m_order;
    std::vector<Node> m_nodes;
};
