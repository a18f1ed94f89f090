/*
 * Finds a worksheet by name and turns its elements, in one pass, into transcript lines and an SVG
 * picture. WorksheetOf makes the sheet current, reads its scale, and for each element adds a line
 * and, where it has a shape for it, draws into a Picture. The Picture gathers markup by group name
 * and grows its bounding box along the way; the SVG text is put together last, because its head
 * needs the finished box. Schedule objects are laid out from their library-part parameters, looked
 * up by name.
 */
#include "WorksheetPicture.h"

#include "HostModel.hpp"
#include "HostText.h"
#include "PlanShapes.h"

#include <algorithm>
#include <cstdio>
#include <map>

using namespace PlanShapes;

namespace {

// Indexed by the anchor number, row by row: number % 3 gives the horizontal place and number / 3
// the vertical one, the same split Picture::Text uses.
const char* const kAnchorNames[] = {"left-top",   "centre-top",   "right-top",   "left-middle", "centre",
                                    "right-middle", "left-bottom", "centre-bottom", "right-bottom"};

// A point of the transcript: three decimals at most.
std::string At(double x, double y) { return Fmt(x, 3) + "," + Fmt(y, 3); }

// The parameters of a placed object by name.
class Params {
public:
    // Keeps pointers into the given vector, so that vector must outlive this object and stay
    // unchanged. Of two parameters with one name, the later one wins.
    explicit Params(const std::vector<HostLibParam>& params)
    {
        for (const HostLibParam& p : params) byName_[p.name] = &p;
    }
    double Number(const char* name, int cell = 0) const
    {
        const HostLibParam* p = Find(name);
        const auto at = static_cast<std::size_t>(cell);
        // A missing name or a cell past the end reads as 0. A negative cell becomes a huge
        // unsigned number and so fails the same bound check.
        return p != nullptr && at < p->numbers.size() ? p->numbers[at] : 0.0;
    }
    bool Switch(const char* name, int cell = 0) const { return Number(name, cell) != 0.0; }
    std::string Text(const char* name, int cell = 0) const
    {
        const HostLibParam* p = Find(name);
        const auto at = static_cast<std::size_t>(cell);
        return p != nullptr && at < p->texts.size() ? Utf8(p->texts[at]) : std::string();
    }
    // The cell (row, column) of an array, counted from 1.
    std::string Cell(const char* name, int row, int column) const
    {
        const HostLibParam* p = Find(name);
        // Cells lie row by row in one flat list: with dim2 = 4, row 2, column 3 is cell 1 * 4 + 2
        // = 6.
        return p == nullptr ? std::string() : Text(name, (row - 1) * p->dim2 + (column - 1));
    }
    bool CellSwitch(const char* name, int row, int column) const
    {
        const HostLibParam* p = Find(name);
        return p != nullptr && Switch(name, (row - 1) * p->dim2 + (column - 1));
    }

private:
    const HostLibParam* Find(const char* name) const
    {
        const auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    std::map<std::string, const HostLibParam*> byName_;
};

std::vector<std::string> SplitLines(const std::string& formula)
{
    // Starting with one line means the result is never empty: "" gives one empty line and "a#b"
    // gives two. Schedule relies on this to give each row some height.
    std::vector<std::string> lines(1);
    for (char c : formula) {
        if (c == '#') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

class Picture {
public:
    explicit Picture(double scale) : scale_(scale) {}

    void Line(double x1, double y1, double x2, double y2, const char* group = "lines")
    {
        // The box is kept in sheet coordinates; only the markup goes through X and Y.
        box_.Add({x1, y1});
        box_.Add({x2, y2});
        groups_[group] += "<line x1=\"" + X(x1) + "\" y1=\"" + Y(y1) + "\" x2=\"" + X(x2) + "\" y2=\"" + Y(y2) + "\"/>\n";
    }
    // A text of the size (millimetres on paper) at its anchor (0 to 8: left-top … right-bottom).
    void Text(double x, double y, const std::string& text, double size, int anchor, const char* group = "texts")
    {
        // An empty text leaves no markup and does not widen the box either.
        if (text.empty()) return;
        box_.Add({x, y});
        static const char* const horizontal[] = {"start", "middle", "end"};
        static const char* const vertical[] = {"text-before-edge", "central", "text-after-edge"};
        // An anchor outside 0 to 8 is drawn as 6, left-bottom.
        const int a = anchor >= 0 && anchor <= 8 ? anchor : 6;
        // Paper millimetres times the scale, divided by 1000, are metres on the sheet: 3 mm at
        // 1:100 is 0.3 m, which Scale then turns into picture units.
        groups_[group] += "<text x=\"" + X(x) + "\" y=\"" + Y(y) + "\" font-size=\"" + Fmt(size * scale_ / 1000.0 * Scale) +
                          "\" text-anchor=\"" + horizontal[a % 3] + "\" dominant-baseline=\"" + vertical[a / 3] +
                          "\">" + Xml(text) + "</text>\n";
    }
    void Figure(const PlanShapes::Figure& figure)
    {
        // Does not touch the box; the caller passes Bounds() to FigureOf for that.
        groups_["figures"] += "<path d=\"" + figure.path + "\"/>\n";
        groups_["marks"] += "<text x=\"" + X(figure.label.x) + "\" y=\"" + Y(figure.label.y) + "\">" +
                            Xml(figure.text) + "</text>\n";
    }
    Box& Bounds() { return box_; }

    std::string Svg(const std::string& title)
    {
        // Later groups paint over earlier ones, so figures lie at the bottom. Only the group names
        // read here reach the picture: markup added under another name would be lost.
        std::string svg = SvgHead(box_, title);
        svg += "<g id=\"figures\" fill=\"#c0392b\" fill-opacity=\"0.08\" stroke=\"#c0392b\" stroke-width=\"2\">\n" +
               groups_["figures"] + "</g>\n";
        svg += "<g id=\"marks\" font-family=\"sans-serif\" font-size=\"32\" fill=\"#c0392b\" text-anchor=\"middle\" "
               "dominant-baseline=\"central\">\n" +
               groups_["marks"] + "</g>\n";
        svg += "<g id=\"schedules\" stroke=\"#1f5f8b\" stroke-width=\"1\">\n" + groups_["schedule lines"] + "</g>\n";
        svg += "<g id=\"schedule-texts\" font-family=\"sans-serif\" fill=\"#1f5f8b\">\n" + groups_["schedule texts"] +
               "</g>\n";
        svg += "<g id=\"lines\" stroke=\"#333333\" stroke-width=\"1\">\n" + groups_["lines"] + "</g>\n";
        svg += "<g id=\"texts\" font-family=\"sans-serif\" fill=\"#333333\">\n" + groups_["texts"] + "</g>\n";
        return svg + "</svg>\n";
    }

private:
    double scale_;
    Box box_;
    std::map<std::string, std::string> groups_;
};

// An area-schedule object: its transcript lines and its box in the picture.
void Schedule(const API_ObjectType& object, const Params& p, double scale, std::vector<std::string>* lines,
              Picture* picture)
{
    const bool titleShown = p.Switch("matrix_title_b");
    std::string head = "schedule at " + At(object.pos.x, object.pos.y) + ": " + p.Text("type");
    const std::string marks = p.Switch("show_mark") ? p.Text("matrix_title_mark1") + p.Text("matrix_title_mark2") : "";
    // The marks belong to the title, so they are left out when the title is hidden, even with
    // show_mark on.
    if (titleShown) head += " " + Quoted(p.Text("matrix_title")) + (marks.empty() ? "" : " " + marks);
    lines->push_back(head);
    // A missing or negative count gives no rows.
    const int rows = std::max(0, static_cast<int>(p.Number("matrix_rowcnt")));
    for (int row = 1; row <= rows; ++row) {
        std::string line = "  |";
        for (int column = 1; column <= 4; ++column) line.append(" ").append(p.Cell("matrix_area", row, column)).append(" |");
        if (p.CellSwitch("matrix_freeinput", row, 1)) line += " typed";
        lines->push_back(line);
    }
    const bool totalShown = p.Switch("total_show");
    if (totalShown) lines->push_back("  total: " + p.Text("total_text") + " " + p.Text("total_val_text"));

    // The box: columns of the widths and rows of the row height (a formula line each), in text heights.
    const double size = p.Number("text_size");
    // One text height in sheet metres, the unit of all widths and heights below: 2.5 mm at 1:100
    // gives 0.25.
    const double u = size * scale / 1000.0;
    // A row is at least one text height, also when the parameter is missing and reads as 0.
    const double rowH = std::max(1.0, p.Number("matrix_rowh")) * u;
    const double x0 = object.pos.x;
    const double x1 = x0 + p.Number("matrix_colw1") * u;
    const double x2 = x1 + p.Number("matrix_colw2") * u;
    const double x3 = x2 + p.Number("matrix_colw3") * u;
    const auto rule = [&](double y) { picture->Line(x0, y, x3, y, "schedule lines"); };
    const auto cell = [&](double x, double y, const std::string& text, int anchor) {
        picture->Text(x, y, text, size, anchor, "schedule texts");
    };
    // Runs down the sheet from the object's position; y points up there, so each finished row is
    // subtracted.
    double y = object.pos.y;
    if (titleShown) {
        cell(x0, y - rowH / 2.0, p.Text("matrix_title") + (marks.empty() ? "" : " " + marks), 3);
        y -= rowH;
    }
    // Taken after the title, so that the column lines start below it.
    const double top = y;
    rule(top);
    if (p.Switch("head_show")) {
        const double middle = y - rowH / 2.0;
        // The header texts form an array of three rows and one column, hence the changing row
        // number.
        cell((x0 + x1) / 2.0, middle, p.Cell("matrix_heder_text", 1, 1), 4);
        cell((x1 + x2) / 2.0, middle, p.Cell("matrix_heder_text", 2, 1), 4);
        cell((x2 + x3) / 2.0, middle, p.Cell("matrix_heder_text", 3, 1), 4);
        y -= rowH;
        rule(y);
    }
    for (int row = 1; row <= rows; ++row) {
        const std::vector<std::string> formula = SplitLines(p.Cell("matrix_area", row, 3));
        const double middle = y - rowH / 2.0;
        // Mark and number share the first of the three drawn columns, while the transcript lists
        // them apart.
        cell((x0 + x1) / 2.0, middle, p.Cell("matrix_area", row, 1) + p.Cell("matrix_area", row, 2), 4);
        for (std::size_t k = 0; k < formula.size(); ++k) {
            cell(x1 + u / 2.0, middle - static_cast<double>(k) * rowH, formula[k], 3);
        }
        cell(x3 - u / 2.0, middle, p.Cell("matrix_area", row, 4), 5);
        // The row grows with its formula: two lines sit at 0.5 and 1.5 row heights below its top,
        // and the rule follows at 2. The other cells stay level with the first line.
        y -= static_cast<double>(formula.size()) * rowH;
        rule(y);
    }
    if (totalShown) {
        const double middle = y - rowH / 2.0;
        cell(x1 + u / 2.0, middle, p.Text("total_text"), 3);
        cell(x3 - u / 2.0, middle, p.Text("total_val_text"), 5);
        y -= rowH;
        rule(y);
    }
    // By now y is at the last rule drawn, so the column lines end there.
    for (const double x : {x0, x1, x2, x3}) picture->Line(x, top, x, y, "schedule lines");
}

}  // namespace

bool WorksheetOf(const std::string& name, WorksheetPicture* picture, std::vector<std::string>* names)
{
    const std::vector<API_DatabaseInfo> sheets = HostDatabases::OfType(APIWind_WorksheetID);
    const API_DatabaseInfo* sheet = nullptr;
    for (const API_DatabaseInfo& info : sheets) {
        const std::string sheetName = Utf8(GS::UniString(info.name));
        if (names != nullptr) names->push_back(sheetName);
        // The first sheet of the name is taken, but the loop goes on so that names receives the
        // full list. The pointer leads into sheets, which must stay unchanged until it is used.
        if (sheetName == name && sheet == nullptr) sheet = &info;
    }
    if (sheet == nullptr) return false;

    // From here to the restoring call below there must be no early return, or the worksheet would
    // stay current.
    const API_DatabaseInfo before = HostDatabases::Current();
    HostDatabases::SetCurrent(*sheet);
    double scale = 1.0;
    ACAPI_Database(APIDb_GetDrawingScaleID, &scale);
    Picture drawing(scale);
    std::vector<std::string>& lines = picture->lines;
    lines.clear();
    for (const API_Guid& guid : HostElements::List()) {
        const API_Element element = *HostElements::Record(guid);
        const HostMemo memo = *HostElements::Memo(guid);
        switch (element.header.typeID) {
        case API_LineID:
            lines.push_back("line " + At(element.line.begC.x, element.line.begC.y) + " " +
                            At(element.line.endC.x, element.line.endC.y));
            drawing.Line(element.line.begC.x, element.line.begC.y, element.line.endC.x, element.line.endC.y);
            break;
        case API_TextID: {
            const std::string text = Utf8(GS::UniString(memo.text.c_str(), CC_Default));
            const int anchor = static_cast<int>(element.text.anchor);
            lines.push_back("text " + Quoted(text) + " at " + At(element.text.loc.x, element.text.loc.y) + " " +
                            (anchor >= 0 && anchor <= 8 ? kAnchorNames[anchor] : "?"));
            drawing.Text(element.text.loc.x, element.text.loc.y, text, element.text.size, anchor);
            break;
        }
        case API_ObjectID: {
            const HostLibPartDef* part = HostLibrary::Part(element.object.libInd);
            const std::string partName = part != nullptr ? Utf8(part->name) : std::string("?");
            const std::string at = At(element.object.pos.x, element.object.pos.y);
            PlanShapes::Figure figure;
            // Tested before the part name, so an object accepted as a figure is not treated as a
            // schedule.
            if (FigureOf(guid, &drawing.Bounds(), &figure)) {
                lines.push_back("figure " + figure.text + " " + partName + " at " + at);
                drawing.Figure(figure);
            } else if (partName == "OrvekSoftwareAreaSchedule") {
                // The temporary Params points into memo, which lives until the end of this pass of
                // the loop.
                Schedule(element.object, Params(memo.params), scale, &lines, &drawing);
            } else {
                // Such an object appears in the transcript only; it adds neither a shape nor room
                // in the box.
                lines.push_back("object " + partName + " at " + at);
            }
            break;
        }
        default: lines.push_back("element " + std::to_string(static_cast<int>(element.header.typeID))); break;
        }
    }
    HostDatabases::SetCurrent(before);
    picture->svg = drawing.Svg(name);
    return true;
}
