// Item numbers of the area-figure palette 32408 (Src/Resources/CSumetraFunc1.dialogs) and the columns of its
// figure list.
#pragma once

namespace Func1Item {

constexpr short Back = 1;              // button: back to the main palette
constexpr short RoundTypeEditor = 2;   // pop-up laid over the 端数処理 cell of the selected row
constexpr short MarkEditor = 3;        // pop-up laid over the 記号 cell
constexpr short StyleEditor = 4;       // pop-up laid over the 番号 cell
constexpr short AutoCrEditor = 5;      // pop-up laid over the 改行 cell
constexpr short Triangle = 6;          // push checks 6 to 14: draw figures of the kind until the input is cancelled
constexpr short Rect = 7;
constexpr short RectSlant = 8;
constexpr short Trapezoid = 9;
constexpr short Circle = 10;
constexpr short Ellipse = 11;
constexpr short Arc = 12;
constexpr short Arc3Point = 13;
constexpr short ArcCenter = 14;
constexpr short Rotate = 15;           // button: turn the base of the selected triangles and trapezoids
constexpr short LineBreaks = 16;       // button: the line breaks of the selected figure
constexpr short Renumber = 17;         // button: renumber the selected figures
constexpr short Delete = 18;           // button: delete the selected figures
constexpr short NewMark = 19;          // pop-up: the mark of new figures
constexpr short NewStyle = 20;         // pop-up: the numbering style of new figures
constexpr short StartNo = 22;          // integer field: the 1-based number of the next new figure
constexpr short StartNoText = 23;      // static text: that number as it is written
constexpr short DefaultRound = 24;     // static text: the figure rounding of the current tree
constexpr short List = 25;             // the figures of the current story

constexpr short FirstCreate = Triangle;
constexpr short LastCreate = ArcCenter;

}  // namespace Func1Item

// The columns of the figure list, from 1.
namespace Func1Column {

constexpr short Mark = 1;          // 記号
constexpr short Style = 2;         // 番号
constexpr short MarkNo = 3;        // 記号番号
constexpr short Formula = 4;       // 計算式
constexpr short Area = 5;          // 面積
constexpr short RoundType = 6;     // 端数処理
constexpr short RoundArea = 7;     // 端数処理後面積
constexpr short AutoArea = 8;      // 自動区画
constexpr short AutoCr = 9;        // 改行
constexpr short Filler = 10;

}  // namespace Func1Column
