// The tables of a building-area worksheet: the group tables with their headers and the per-item tables, drawn as
// lines and texts that carry the add-on's record.
#include <algorithm>
#include <functional>

#include "CGSUtil.h"
#include "CSumetraParam.h"
#include "CWorksheetTotal.h"

namespace {

const GS::uchar_t* const kTotalLabel = u"合計";
const GS::uchar_t* const kTsuboLabel = u"合計(坪)";
const GS::uchar_t* const kMinus = u"▲";

// The decimals of a value text: the characters after its first point; none without a point.
int Decimals(const GS::UniString& text)
{
    // Everything after the point counts: "12.50" has 5 characters with the point at index 2 and
    // gives 5 - 2 - 1 = 2. A value must therefore arrive without trailing padding.
    const std::u16string& units = text.ToU16String();
    const std::size_t point = units.find(u'.');
    return point == std::u16string::npos ? 0 : static_cast<int>(units.size() - point - 1);
}

}  // namespace

// Tells whether the header needs a vertical line at this level between two neighbouring columns.
// Both entries must lie in this array, previous directly before current, as DrawTitle passes them.
// Levels count from 0 at the top of the header, on the same scale as m_indent.
bool CAreaTreeIndentArray::IsLeftLine(const CAreaTreeIndent* current, const CAreaTreeIndent* previous, int level) const
{
    if (empty() || current == nullptr || previous == nullptr) return false;
    // std::less orders any two pointers, even from different arrays, where a plain < is
    // unspecified; the range test below needs this to turn away an entry from elsewhere.
    const std::less<const CAreaTreeIndent*> before;
    if (current == &front()) return true;
    if (before(current, &front()) || before(&back(), current)) return false;
    const int d = current->m_indent;
    const int p = previous->m_indent;
    // The entries' cells at this level belong to different items.
    if (std::min(level, p) != std::min(level, d)) return true;
    // The previous entry's column ends above the level below while this one goes on.
    if (std::min(level + 1, p) < std::min(level + 1, d)) return true;
    // Below its own level an item's cell spans its descendants' columns.
    if (d > level) return false;
    // An entry with items below it shares its cell with the columns before it and gets no line; a
    // leaf does. With previous at indent 2 and its parent as current at indent 1, level 1 arrives
    // here and gives false; for two leaves at indent 2, level 2 gives true.
    return current->m_tree.m_children.empty();
}

int CWorksheetTotal::BodyRows() const
{
    const int floors = m_param->m_floors.GetTotalLines(m_param, m_param->m_currentTree);
    // The 2 covers the 合計 row and the line that closes the grid, as Grid draws this many
    // horizontal lines. Three floors with the 坪 row give 3 + 1 + 2 = 6 lines around five rows.
    // m_currentTree must already be the tree being drawn; TableOf picks its floors by the same
    // code.
    return floors + (m_param->m_tsuboRow ? 1 : 0) + 2;
}

int CWorksheetTotal::Line(double x1, double y1, double x2, double y2, short lineType, short floor,
                          GS::Array<API_Guid>* created, CMyUserDataCore* record)
{
    const CAttributeTotalAreaParam& attr = m_param->m_env.m_totalArea;
    return CGSUtil::CreateLine(x1, y1, x2, y2, attr.linePen, lineType, m_param->m_env.m_outputLayer, floor, created,
                               nullptr, nullptr, record, false);
}

int CWorksheetTotal::Text(double x, double y, const GS::UniString& text, API_AnchorID anchor, API_JustID just,
                          short floor, GS::Array<API_Guid>* created, CMyUserDataCore* record)
{
    const CAttributeTotalAreaParam& attr = m_param->m_env.m_totalArea;
    const short font = CGSUtil::GSSearchAttribute(API_FontID, attr.font);
    // The converted character buffer is a temporary that lives until this call ends. The text size
    // goes in without the drawing scale, whereas x and y come from u and already contain it.
    return CGSUtil::CreateText(x, y, text.ToCStr(CC_Default).Get(), attr.textSize, 0.0, true, anchor, just, font,
                               attr.textPen, m_param->m_env.m_outputLayer, floor, created, nullptr, record, false);
}

CWorksheetTotal::Table CWorksheetTotal::TableOf(const std::vector<CAreaTreeIndent*>& entries,
                                                CKivProgressCore& progress)
{
    const int code = m_param->m_currentTree;
    // An entry counts while the project's tree has its code; its floor values need its item too.
    std::vector<bool> inTree;
    // Runs parallel to entries. A null item leaves the entry's floor cells blank, while its total
    // cells depend on inTree alone.
    std::vector<CAreaObject*> items;
    for (CAreaTreeIndent* entry : entries) {
        inTree.push_back(m_param->m_mainTree.Search(entry->m_tree.m_code) != nullptr);
        items.push_back(inTree.back() ? m_param->GetAreaObject(entry->m_tree.m_code) : nullptr);
    }
    Table table;
    for (auto floor = m_param->m_floors.rbegin(); floor != m_param->m_floors.rend(); ++floor) {
        if (!floor->IsCalc(&m_param->m_floors, code)) continue;
        Table::Row row{floor->m_name, {}};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            GS::UniString cell;
            if (items[i] != nullptr) {
                if (entries[i]->m_tree.m_operator == COperatorTable::OPERATOR_MINUS) cell = GS::UniString(kMinus);
                cell += items[i]->GetRoundAreaStr(m_param, &entries[i]->m_tree, floor->m_story);
                // Decimals counts every character after the point, so padding left at the end
                // would distort maxDec and the shift in DrawRows.
                cell = CSumetraParam::TrimRight(cell);
            }
            // An empty cell is stored too, since DrawRows derives the column from the index in
            // cells.
            row.cells.push_back(cell);
        }
        table.rows.push_back(std::move(row));
    }
    // Taken before the totals are added, so it is also the index of the first total row, where
    // CreateEachArea splits its drawing.
    table.floorRows = table.rows.size();
    const auto totals = [&](const GS::uchar_t* label, bool tsubo) {
        Table::Row row{GS::UniString(label), {}};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            CAreaTree& node = entries[i]->m_tree;
            row.cells.push_back(!inTree[i] ? GS::UniString()
                                           : CSumetraParam::TrimRight(tsubo ? node.GetTextTotalTubo(m_param, progress)
                                                                            : node.GetTextTotal(m_param, progress)));
        }
        table.rows.push_back(std::move(row));
    };
    totals(kTotalLabel, false);
    for (const Table::Row& row : table.rows) {
        for (const GS::UniString& cell : row.cells) table.maxDec = std::max(table.maxDec, Decimals(cell));
    }
    // The 坪 values take the alignment of the others.
    if (m_param->m_tsuboRow) totals(kTsuboLabel, true);
    return table;
}

int CWorksheetTotal::DrawRows(const Table& table, std::size_t first, std::size_t last, const CKivCoord2D& origin,
                              double valueX, double u, short floor, GS::Array<API_Guid>* created,
                              CMyUserDataCore* record)
{
    const CAttributeTotalAreaParam& attr = m_param->m_env.m_totalArea;
    const double W = static_cast<double>(attr.colWidth) * u;
    const double H = static_cast<double>(attr.rowHeight) * u;
    int result = NoError;
    for (std::size_t index = first; index < last && index < table.rows.size(); ++index) {
        const Table::Row& row = table.rows[index];
        // Row 0 lies between the grid lines at 1H and 2H below the origin, so its middle is (0 + 1
        // + 0.5) × H = 1.5H down.
        const double y = origin.y - (static_cast<double>(index + 1) + 0.5) * H;
        result = Text(origin.x, y, row.label, APIAnc_RM, APIJust_Right, floor, created, record);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (row.cells[i].IsEmpty()) continue;
            // Half a text height stands in for the width of one digit, which lines up the decimal
            // points. With maxDec 2 and u 0.3, "12.5" gets (1 - 2) × 0.3 / 2 = -0.15 and moves
            // left, while "12.50" stays at the border.
            const double shift = static_cast<double>(Decimals(row.cells[i]) - table.maxDec) * u / 2.0;
            result = Text(valueX + static_cast<double>(i) * W + shift, y, row.cells[i], APIAnc_RM, APIJust_Right, floor,
                          created, record);
        }
    }
    return result;
}

int CWorksheetTotal::Grid(const CKivCoord2D& origin, int columns, double u, short floor,
                          GS::Array<API_Guid>* created, CMyUserDataCore* record)
{
    const CAttributeTotalAreaParam& attr = m_param->m_env.m_totalArea;
    const double W = static_cast<double>(attr.colWidth) * u;
    const double H = static_cast<double>(attr.rowHeight) * u;
    const int rows = BodyRows();
    int result = NoError;
    // Starting at -1 includes the left edge of the label column, at origin.x - W. One value column
    // gives i = -1, 0 and 1, so three lines.
    for (int i = -1; i <= columns; ++i) {
        const double x = origin.x + static_cast<double>(i) * W;
        result = Line(x, origin.y - H, x, origin.y - static_cast<double>(rows) * H, 1, floor, created, record);
    }
    for (int m = 1; m <= rows; ++m) {
        const double y = origin.y - static_cast<double>(m) * H;
        result = Line(origin.x - W, y, origin.x + static_cast<double>(columns) * W, y, 1, floor, created, record);
    }
    return result;
}

int CWorksheetTotal::CreateTotalArea(CAreaTreeIndentArray* group, const GS::UniString& title,
                                     const CKivCoord2D& origin, double u, short floor, GS::Array<API_Guid>* created,
                                     CMyUserDataCore* record, CKivProgressCore& progress)
{
    if (group == nullptr) return APIERR_BADPARS;
    // A failing line or text does not stop the table; the result is that of its last creation, the rows'.
    static_cast<void>(DrawTitle(group, title, origin, u, floor, 1, created, record));
    static_cast<void>(Grid(origin, static_cast<int>(group->size()), u, floor, created, record));
    // The pointers refer into the group, which must not be resized while TableOf uses them.
    // Keeping its order gives the header and the values the same entry in column i.
    std::vector<CAreaTreeIndent*> entries;
    for (CAreaTreeIndent& entry : *group) entries.push_back(&entry);
    const Table table = TableOf(entries, progress);
    const double W = static_cast<double>(m_param->m_env.m_totalArea.colWidth) * u;
    return DrawRows(table, 0, table.rows.size(), origin, origin.x + W, u, floor, created, record);
}

int CWorksheetTotal::CreateEachArea(CAreaTreeIndent* entry, const CKivCoord2D& origin, double u, short floor,
                                    GS::Array<API_Guid>* created, CMyUserDataCore* record, CKivProgressCore& progress)
{
    if (entry == nullptr) return APIERR_BADPARS;
    // Drawn before the item is looked up, so an entry that has left the tree still shows an empty
    // grid at its place in the row of tables.
    const int grid = Grid(origin, 1, u, floor, created, record);
    const CAreaObject* item = m_param->m_mainTree.Search(entry->m_tree.m_code) != nullptr
                                  ? m_param->GetAreaObject(entry->m_tree.m_code)
                                  : nullptr;
    if (item == nullptr) return grid;
    const Table table = TableOf({entry}, progress);
    const CAttributeTotalAreaParam& attr = m_param->m_env.m_totalArea;
    const double W = static_cast<double>(attr.colWidth) * u;
    const double H = static_cast<double>(attr.rowHeight) * u;
    // A failing line or text does not stop the table; the result is that of its last creation, the rows'.
    static_cast<void>(DrawRows(table, 0, table.floorRows, origin, origin.x + W, u, floor, created, record));
    // The item's name stands on the table's top line.
    static_cast<void>(
        Text(origin.x - W, origin.y - H, item->m_names.m_name, APIAnc_LB, APIJust_Left, floor, created, record));
    return DrawRows(table, table.floorRows, table.rows.size(), origin, origin.x + W, u, floor, created, record);
}

int CWorksheetTotal::DrawTitle(CAreaTreeIndentArray* group, const GS::UniString& title, CKivCoord2D origin, double u,
                               short floor, short lineType, GS::Array<API_Guid>* created, CMyUserDataCore* record)
{
    if (group == nullptr) return APIERR_BADPARS;
    const CAttributeTotalAreaParam& attr = m_param->m_env.m_totalArea;
    const double W = static_cast<double>(attr.colWidth) * u;
    const double H = static_cast<double>(attr.rowHeight) * u;
    const double x0 = origin.x;
    const double y0 = origin.y;
    // The deepest entry sets the header height to depth + 1 levels. With depth 2 the top lies at
    // y0 + 2H and the lowest level runs from y0 to y0 - H, where the grid begins.
    int depth = 0;
    for (const CAreaTreeIndent& entry : *group) depth = std::max(depth, entry.m_indent);
    const double top = y0 + static_cast<double>(depth) * H;

    int result = NoError;
    if (!title.IsEmpty()) result = Text(x0 - W, top, title, APIAnc_LB, APIJust_Left, floor, created, record);
    result = Line(x0 - W, top, x0, top, lineType, floor, created, record);
    result = Line(x0 - W, top, x0 - W, y0 - H, lineType, floor, created, record);
    // This is also the left border of the first value column, which is why the loop below draws
    // left borders only from the second entry on.
    result = Line(x0, top, x0, y0 - H, lineType, floor, created, record);
    for (std::size_t i = 0; i < group->size(); ++i) {
        const CAreaTreeIndent& entry = (*group)[i];
        const double x1 = x0 + static_cast<double>(i) * W;
        const double x2 = x1 + W;
        const CAreaObject* item = m_param->GetAreaObject(entry.m_tree.m_code);
        for (int level = 0; level <= depth; ++level) {
            const double levelTop = y0 + static_cast<double>(depth - level) * H;
            // The name stands at the entry's own level, centred in its own column even where its
            // cell extends over others. An entry without an item keeps its borders but gets no
            // name.
            if (level == entry.m_indent && item != nullptr) {
                result = Text((x1 + x2) / 2.0, levelTop - H / 2.0, item->m_names.m_name, APIAnc_MM, APIJust_Center,
                              floor, created, record);
            }
            // No line is drawn below the entry's own level, so its cell runs down to the table
            // body: with depth 2 and indent 0, this column gets only the line at y0 + 2H.
            if (level <= entry.m_indent) result = Line(x1, levelTop, x2, levelTop, lineType, floor, created, record);
            if (i > 0 && group->IsLeftLine(&entry, &(*group)[i - 1], level)) {
                result = Line(x1, levelTop, x1, levelTop - H, lineType, floor, created, record);
            }
            // IsLeftLine decides the borders between columns, so the last column has to close the
            // right side of the header at each level.
            if (i + 1 == group->size()) result = Line(x2, levelTop, x2, levelTop - H, lineType, floor, created, record);
        }
    }
    return result;
}
