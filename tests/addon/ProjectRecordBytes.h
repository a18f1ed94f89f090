#pragma once

// Pieces of the project record "SUMETRA" built by hand from their layouts, at any archive version the record is
// read in: tree nodes, figure-list entries, floors, the area-object fields of calculation elements and subtotal
// folders, the area-list columns.

#include <string>
#include <utility>
#include <vector>

#include "FixtureBytes.h"
#include "UniString.hpp"

namespace project_record {

using Bytes = std::vector<unsigned char>;

// A text in the host's default narrow code, as the archive stores a GS::UniString (Shift_JIS on these systems).
inline std::string Narrow(const char16_t* text)
{
    return GS::UniString(text).ToCStr(CC_Default).ToString();
}

// A node of the project form of a calculation tree, with its subtree.
struct Node {
    explicit Node(int code, int roundSet = 0, std::vector<Node> children = {})
        : code(code), roundSet(roundSet), children(std::move(children))
    {
    }

    int code = 0;
    int roundSet = 0;
    std::vector<Node> children;
    int op = 1;
    bool crMark = false;
    std::pair<int, int> totalRule{2, 2};
    std::pair<int, int> floorRule{2, 2};
    bool expanded = true;
    short layer = 0;
};

// The node and its subtree in pre-order: break mark (from 1001), operator, rounding-set code, code, kind (0 for
// a negative code, else 2), both rules (from 1011), expanded flag (from 1020), layer (from 1021), child count.
inline void AppendNode(FixtureBytes& b, const Node& node, int version)
{
    if (version >= 1001) {
        b.U8(node.crMark ? 1 : 0);
    }
    b.I32(node.op).I32(node.roundSet).I32(node.code).I32(node.code < 0 ? 0 : 2);
    if (version >= 1011) {
        b.I32(node.totalRule.first).I32(node.totalRule.second).I32(node.floorRule.first).I32(node.floorRule.second);
    }
    if (version >= 1020) {
        b.U8(node.expanded ? 1 : 0);
    }
    if (version >= 1021) {
        b.I16(node.layer);
    }
    b.I32(static_cast<int>(node.children.size()));
    for (const Node& child : node.children) {
        AppendNode(b, child, version);
    }
}

// A figure of a stored figure list.
struct Figure {
    int kind = 8;
    int code = 0;
    int sortIndex = 0;
    int itemNo = 0;
};

// int32 count, then per figure its kind and (from 1002) code, sort index and item number.
inline void AppendFigures(FixtureBytes& b, const std::vector<Figure>& figures, int version)
{
    b.I32(static_cast<int>(figures.size()));
    for (const Figure& figure : figures) {
        b.I32(figure.kind);
        if (version >= 1002) {
            b.I32(figure.code).I32(figure.sortIndex).I32(figure.itemNo);
        }
    }
}

inline void AppendCodes(FixtureBytes& b, const std::vector<int>& codes)
{
    b.I32(static_cast<int>(codes.size()));
    for (int code : codes) {
        b.I32(code);
    }
}

// A floor of the stored floor list.
struct Floor {
    short story = 0;
    bool calculated = true;
    std::vector<int> notCalculated;
    std::vector<Figure> figures;
    std::vector<int> notOutput;
};

// Story, switch, not-calculated codes (from 1028), figures and hotlinks (none; from 1030), not-output codes (from
// 1031).
inline void AppendFloor(FixtureBytes& b, const Floor& floor, int version)
{
    b.I16(floor.story).U8(floor.calculated ? 1 : 0);
    if (version >= 1028) {
        AppendCodes(b, floor.notCalculated);
    }
    if (version >= 1030) {
        AppendFigures(b, floor.figures, version);
        b.I32(0);
    }
    if (version >= 1031) {
        AppendCodes(b, floor.notOutput);
    }
}

// The floor list: count, floors, per-floor switch (from 1028).
inline void AppendFloors(FixtureBytes& b, const std::vector<Floor>& floors, bool perFloor, int version)
{
    b.I32(static_cast<int>(floors.size()));
    for (const Floor& floor : floors) {
        AppendFloor(b, floor, version);
    }
    if (version >= 1028) {
        b.U8(perFloor ? 1 : 0);
    }
}

// The area-object fields at version 1043 and later with no per-floor names: mark, numbering style, common name,
// name count 0, rounding type, sort index, item number, code, automatic line break, and from 1046 colour and list
// type.
inline void AppendAreaObject(FixtureBytes& b, int mark, int style, const char16_t* name, int sortIndex, int itemNo,
                             int code, int listType, int version)
{
    b.I32(mark).I32(style).Str(Narrow(name)).I32(0).I32(4).I32(sortIndex).I32(itemNo).I32(code).U8(1);
    if (version >= 1046) {
        b.I16(0).I32(listType);
    }
}

// The 18 default area-list columns with the shown flag of the one id given turned over, in their default order.
inline void AppendColumns(FixtureBytes& b, int turnedId)
{
    const std::vector<std::pair<int, bool>> columns = {
        {1, true},   {2, true},   {3, false},  {4, true},  {5, true},   {6, true},   {17, true},  {7, true},
        {13, false}, {14, true},  {15, false}, {16, true}, {12, true},  {8, false},  {9, false},  {10, false},
        {11, true},  {18, true},
    };
    b.I32(static_cast<int>(columns.size()));
    for (const auto& [id, shown] : columns) {
        b.I32(id).U8((id == turnedId ? !shown : shown) ? 1 : 0);
    }
}

} // namespace project_record
