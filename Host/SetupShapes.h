// The plan elements and stories that a scenario sets up (`setup zone|fill|slab|polyline`, `setup stories`).
#pragma once

#include "HostElements.hpp"
#include "Scenario.h"

#include <string>
#include <vector>

// A vertex of an outline; arc is the sweep in degrees of the edge to the next vertex (0: a straight edge,
// positive: counter-clockwise).
struct ShapeVertex {
    double x = 0.0;
    double y = 0.0;
    double arc = 0.0;
};

using ShapeContours = std::vector<std::vector<ShapeVertex>>;  // the outline, then its holes

struct SetupShape {
    std::string kind;      // zone, fill, slab or polyline
    std::string name;      // the scenario's name of the element
    std::string number;    // zone: its number
    std::string id;        // its ID text
    std::string category;  // zone: its category
    std::string story;
    int held = -1;         // the team member who holds it; -1 when not given
    ShapeContours contours;
};

// Reads `KIND NAME [no NO] [id ID] [category CAT] [held N] story S poly X Y [arc A] X Y … [hole X Y …]` (the
// words after setup); false with the reason otherwise.
bool ParseSetupShape(const std::vector<Scenario::Word>& words, SetupShape* shape, std::string* why);
// The form of the kind's line, for messages.
std::string SetupShapeForm(const std::string& kind);
// Reads an outline from words[k] on (the words after `poly`); holes only when the kind is not polyline.
bool ParseOutline(const std::vector<Scenario::Word>& words, std::size_t k, bool holes, ShapeContours* contours,
                  std::string* why);

// The host's polygon memo of the outline: coordinates from 1, each contour closed by its first point again, the
// arcs of its edges.
HostMemo OutlineMemo(const ShapeContours& contours);
// A zone's quantities: the outline's area less its holes', and the length of every contour.
API_ElementQuantity ZoneQuantities(const ShapeContours& contours);

// Reads NAME@LEVEL (the level in metres).
bool SplitStory(const std::string& word, std::string* name, double* level);

// The signed area of a contour with its arcs (counter-clockwise positive), in m², and its length in metres.
double ContourArea(const std::vector<ShapeVertex>& contour);
double ContourLength(const std::vector<ShapeVertex>& contour);
