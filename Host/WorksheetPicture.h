// A worksheet as a user looks at it: its elements one line each in creation order, and an SVG picture of it.
//
// Lines: `line X1,Y1 X2,Y2`; `text "TEXT" at X,Y ANCHOR` (the anchor's place on the text: left-top … right-bottom);
// `figure ○1 PART at X,Y` for a copy of an area figure; for an area-schedule object `schedule at X,Y: TYPE`, its
// title in quotes when it shows, its mark and number when they show, then one line per row in use
// `  | mark | number | formula | area |` (`typed` after a hand-typed formula) and `  total: TEXT VALUE` when the
// total shows; `object PART at X,Y` for another object and `element KIND` for any other element. Coordinates are
// model metres with at most three decimals.
//
// The picture draws the lines, the texts at their anchors in their size on the sheet's scale, the figure copies as
// the plan picture draws figures, and each schedule as its box: the title, a header row when it shows, the rows
// (a formula's "#" starting a new line), the total row when it shows, with the columns of its widths. One metre is
// 100 units, y points up on the sheet and down in the picture.
#pragma once

#include <string>
#include <vector>

struct WorksheetPicture {
    std::vector<std::string> lines;
    std::string svg;
};

// The worksheet of the name (made current while it is read, the current database restored); false when the
// project has none of that name, with the names of its worksheets in names.
bool WorksheetOf(const std::string& name, WorksheetPicture* picture, std::vector<std::string>* names);
