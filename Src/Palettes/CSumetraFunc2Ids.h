// Items of the calculation-tree palette 32409 (Src/Resources/SumetraFunc2.dialogs) and the icons of its tree.
#pragma once

namespace TreePaletteItem {

constexpr short Back = 1;            // button: back to the main palette
constexpr short Insert = 2;          // button: a new item under the selected subtotal folder
constexpr short Copy = 3;            // button: a copy of the selected subtotal folder
constexpr short Delete = 4;          // button: delete the selected item
constexpr short Edit = 5;            // button: edit the selected items
constexpr short Undo = 6;            // button: undo the last edit of the tree
constexpr short LineBreaks = 7;      // button: the line breaks of the selected item's formula
constexpr short Display = 8;         // button: what the tree shows after the items' names
constexpr short ShowAutoAreas = 9;   // radio: the automatic-area list
constexpr short ShowAreas = 10;      // radio: the area list
constexpr short ShowDetails = 11;    // radio: the detail list
constexpr short Columns = 12;        // button: the area list's columns
constexpr short DefaultRounding = 13; // static text: the element list's rounding rule, with the detail list

// Cell editors of the detail list.
constexpr short DetailRoundType = 14;
constexpr short DetailOperator = 15;
// Cell editors of the area list.
constexpr short AreaMark = 16;
constexpr short AreaStyle = 17;
constexpr short AreaRoundType = 18;
constexpr short AreaOperator = 19;
constexpr short AreaName = 20;
constexpr short AreaShowTotal = 21;
constexpr short AreaListType = 22;
constexpr short AreaAutoCr = 23;
constexpr short AreaTotalType = 24;
constexpr short AreaTotalDigits = 25;
constexpr short AreaFloorType = 26;
constexpr short AreaFloorDigits = 27;
constexpr short AreaMode = 28;
constexpr short AreaFormula = 29;
constexpr short AreaManualArea = 30;
constexpr short AreaColor = 31;
// Cell editors of the automatic-area list.
constexpr short AutoAreaOperator = 32;
constexpr short AutoAreaTargets = 33;

constexpr short Tree = 34;           // tree view: the current calculation tree
constexpr short AreaList = 35;
constexpr short DetailList = 36;
constexpr short AutoAreaList = 37;
constexpr short Splitter = 38;       // between the tree and the lists

}  // namespace TreePaletteItem

// The list shown beside the tree: the project data's list type.
namespace TreePaletteList {

constexpr short AutoAreas = 1;
constexpr short Areas = 2;
constexpr short Details = 3;

}  // namespace TreePaletteList
