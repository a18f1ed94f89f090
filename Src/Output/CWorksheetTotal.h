#pragma once

#include <vector>

#include "ACAPI.hpp"
#include "CKivCoord2D.h"
#include "CMyUserData.h"
#include "GSArray.hpp"
#include "UniString.hpp"

class CAreaTreeIndent;
class CAreaTreeIndentArray;
class CDlgProgress;
class CKivProgressCore;
class CSumetraParam;

// The building-area tables (建物面積表): per calculation tree one worksheet, named after the tree and
// " 建物面積表", holding for each item below the tree's root a group table (that item and every item below it as
// columns, headed by their names set out by depth; a row per floor that calculates the tree, the total in m² and,
// with the 坪 switch, in 坪) and, below the group tables, one small table per item. Every line and text is a plain
// host element that carries the add-on's element record; each output replaces them, leaving what the user drew.
//
// Units: s is the drawing scale of the sheet, u = s × text size / 1000 one text height in model metres,
// W = column width × u, H = row height × u; L is the number of floors that calculate the tree and F is 1 with the
// 坪 switch on, else 0. Values stand right-aligned at their column's right border, moved left by half a text height
// for each decimal they have fewer than the table's most.
//
// Made on the caller's stack over the project data for one call.
class CWorksheetTotal {
public:
    explicit CWorksheetTotal(CSumetraParam* param) : m_param(param) {}

    // Writes the sheet of every tree not left out of the building-area tables, each as one undoable command
    // "スメトラ[出力]", under a progress window; the current tree code is restored. A failing tree does not stop
    // the others. The result of the last tree that reached its sheet, 0 when none did.
    [[nodiscard]] int DoCreate();

    // The tree's name and " 建物面積表".
    static GS::UniString GetSheetName(const GS::UniString& name);

    // Runs in the undoable command on the sheet, which is the current database: the add-on's earlier lines and
    // texts deleted, then the group tables stacked downward and the per-item tables in one row below them. A
    // sheet whose earlier tables cannot be deleted is not drawn again (the deletion's error). The result of the
    // last table drawn.
    [[nodiscard]] int Create(CDlgProgress& progress);
    // Deletes the lines and the texts of the current database that carry the add-on's record, all or none; the
    // error of the search or of the deletion.
    [[nodiscard]] int DeleteObject();
    // The group table of one item at the origin (its header reaches above it): the label column, a column per
    // entry, the floor rows, 合計 and 合計(坪). The result of the last text of the total rows.
    [[nodiscard]] int CreateTotalArea(CAreaTreeIndentArray* group, const GS::UniString& title,
                                      const CKivCoord2D& origin, double u, short floor, GS::Array<API_Guid>* created,
                                      CMyUserDataCore* record, CKivProgressCore& progress);
    // The table of one item: the label column and its value column. The result of the last element made.
    [[nodiscard]] int CreateEachArea(CAreaTreeIndent* entry, const CKivCoord2D& origin, double u, short floor,
                                     GS::Array<API_Guid>* created, CMyUserDataCore* record, CKivProgressCore& progress);
    // The title and the header of a group table (the names at the levels of their depths, the borders by
    // CAreaTreeIndentArray::IsLeftLine). The result of the last element made.
    [[nodiscard]] int DrawTitle(CAreaTreeIndentArray* group, const GS::UniString& title, CKivCoord2D origin, double u,
                                short floor, short lineType, GS::Array<API_Guid>* created, CMyUserDataCore* record);

    // Teamwork on the add-on's elements of every tree's existing sheet, left out of the tables or not; the
    // current tree code stays. Reserve and release: the last host result, 0 when no tree had a sheet. Status:
    // whether all of them are the user's (true when no tree had a sheet).
    [[nodiscard]] int TeamworkReceive();
    [[nodiscard]] int TeamworkRelease();
    bool GetTeamworkStatus();

private:
    // The texts of a table's value rows: one row per floor that calculates the tree (the highest first), 合計 and,
    // with the 坪 switch, 合計(坪); each a label and one text per entry (empty for an entry the tree no longer
    // has). maxDec is the most decimals among the floor and 合計 texts.
    struct Table {
        struct Row {
            GS::UniString label;
            std::vector<GS::UniString> cells;
        };
        std::vector<Row> rows;
        std::size_t floorRows = 0;
        int maxDec = 0;
    };
    Table TableOf(const std::vector<CAreaTreeIndent*>& entries, CKivProgressCore& progress);
    // Rows first to last - 1 of the table (row k counted from 1 at the top), the first value column's right
    // border at valueX: each row's label, then its values. The result of the last text.
    [[nodiscard]] int DrawRows(const Table& table, std::size_t first, std::size_t last, const CKivCoord2D& origin,
                               double valueX, double u, short floor, GS::Array<API_Guid>* created,
                               CMyUserDataCore* record);
    // The body grid of a table of the value columns at the origin: vertical lines left to right, then horizontal
    // ones top to bottom. The result of the last line.
    [[nodiscard]] int Grid(const CKivCoord2D& origin, int columns, double u, short floor, GS::Array<API_Guid>* created,
                           CMyUserDataCore* record);
    [[nodiscard]] int Line(double x1, double y1, double x2, double y2, short lineType, short floor,
                           GS::Array<API_Guid>* created, CMyUserDataCore* record);
    [[nodiscard]] int Text(double x, double y, const GS::UniString& text, API_AnchorID anchor, API_JustID just,
                           short floor, GS::Array<API_Guid>* created, CMyUserDataCore* record);
    // The rows of a table below its header: the floors that calculate the current tree, 合計 and (坪).
    int BodyRows() const;

    CSumetraParam* m_param;
};
