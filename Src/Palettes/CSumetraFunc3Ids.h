// Items of the automatic-division palette 32410 (Src/Resources/CSumetraFunc3.dialogs) and of its zone list.
#pragma once

namespace AutoDivisionItem {

constexpr short Back = 1;    // button: back to the main palette
constexpr short Create = 2;  // button: automatic areas made from the selected plan elements
constexpr short Delete = 3;  // button: the selected automatic areas released, their figures deleted on request
constexpr short Check = 4;   // button: the current story's automatic areas compared with their sources
constexpr short Update = 5;  // button: the selected changed automatic areas divided anew
constexpr short List = 6;    // list: the automatic areas of the current story

}  // namespace AutoDivisionItem

// The columns of the zone list.
namespace AutoDivisionColumn {

constexpr short Name = 1;     // the source's name
constexpr short Mark = 2;     // the figures' mark
constexpr short Style = 3;    // the figures' numbering style
constexpr short Changed = 4;  // 有 when the source no longer matches its figures
constexpr short Filler = 5;   // the closing column without a title
constexpr short Count = 5;

}  // namespace AutoDivisionColumn
