// Resource ids and item numbers of the main palette (Src/Resources/SumetraPalette.dialogs) and of the add-on's
// menu and string lists (Src/Resources/SumetraEntry.strings).
#pragma once

namespace SumetraIds {

// String list of the add-on: item 1 its name, item 2 its description.
constexpr short AddOnStrings = 32000;
// The add-on's menu, whose every item runs the one menu command, and its prompt strings.
constexpr short Menu = 32500;
constexpr short MenuPrompt = 32520;
// The menu item whose text follows the main palette: string 1 of MenuTexts while it is open, 2 once closed.
constexpr short MenuItem = 1;
constexpr short MenuTexts = 128;
constexpr short MenuTextOpen = 1;
constexpr short MenuTextClosed = 2;

// The palettes.
constexpr short MainPalette = 32400;
constexpr short AreaFigurePalette = 32408;
constexpr short CalculationTreePalette = 32409;
constexpr short AutoDivisionPalette = 32410;

// Teamwork state icons of the main palette.
constexpr short IconFloorNotReserved = 2701;
constexpr short IconFloorReserved = 2702;

}  // namespace SumetraIds

// Items of the main palette 32400.
namespace MainPaletteItem {

constexpr short Floors = 1;           // button: floor settings
constexpr short FloorCopy = 2;        // button: reference-floor copy
constexpr short Output = 3;           // button: output
constexpr short Settings = 4;         // button: settings
constexpr short TreeInsert = 5;       // button: insert a calculation tree from a pattern
constexpr short TreeCopy = 6;         // button: copy the current calculation tree
constexpr short TreeDelete = 7;       // button: delete the current calculation tree
constexpr short Trees = 8;            // pop-up: the calculation trees, each entry's value the tree's item code
constexpr short RoundSets = 9;        // pop-up: the rounding sets, each entry's value the set's code
constexpr short AutoDivision = 10;    // button: the automatic-division palette
constexpr short AreaFigures = 11;     // button: the area-figure palette
constexpr short CalculationTree = 12; // button: the calculation-tree palette
constexpr short CurrentStory = 13;    // static text: the host's name of the current story
constexpr short TeamworkIcon = 14;    // icon: the floor's reservation state
constexpr short TeamworkText = 15;    // static text: the floor's reservation state
constexpr short Reserve = 16;         // button: reserve or release the floor
constexpr short IncludeTable = 17;    // check box: the building-area table counts in the floor's reservation

constexpr short First = Floors;
constexpr short Last = IncludeTable;

}  // namespace MainPaletteItem
