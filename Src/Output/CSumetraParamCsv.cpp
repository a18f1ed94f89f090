// The CSV area schedule: the file's place, the floor blocks of every calculation tree, and the file written whole
// or not at all.
#include <cstdio>
#include <utility>

#include "ACAPI.hpp"
#include "CCsvFile.h"
#include "CDlgProgress.h"
#include "CSumetraParam.h"
#include "CsvScheduleParts.h"
#include "DGFileDialog.hpp"
#include "FileTypeManager.hpp"
#include "GSDebug.hpp"
#include "GSWriteReport.h"
#include "IOLocation.hpp"
#include "IOName.hpp"

namespace {

using CsvSchedule::MarkNumber;

// Writes the area schedule of the calculation trees to one CSV file. ToCsv settles the path, opens
// the file and walks the trees; for each it has a FloorBlockWriter write the calculated floors and
// then adds two further lists. A cancel travels up as a return value from the progress window
// through the block writer to ToCsv, which then discards the file. Write errors take another path:
// the file remembers them and they show only in Commit. While a tree is written m_currentTree
// holds its code, and the former code is put back before the file is committed or discarded.
const char* const kProgressTitle = "求積表出力中";
const GS::uchar_t* const kFileSuffix = u"　求積表.csv";
const GS::uchar_t* const kFilterText = u"CSVﾌｧｲﾙ (*.csv)";
const GS::uchar_t* const kSavedMessage = u" に保存しました";
const GS::uchar_t* const kNotSavedMessage = u"が保存できません";

GS::UniString Text(const char16_t* text)
{
    return GS::UniString(text);
}

// The CSV file beside a saved solo project: the project file's name without its extension and "　求積表.csv".
GS::UniString BesideProject(const IO::Location& project)
{
    IO::Location location = project;
    IO::Name name;
    if (location.GetLastLocalName(&name) != NoError) {
        return GS::UniString();
    }
    GS::UniString fileName = name.GetBase();
    fileName += GS::UniString(kFileSuffix);
    GS::UniString path;
    if (location.SetLastLocalName(IO::Name(fileName)) != NoError || location.ToPath(&path) != NoError) {
        return GS::UniString();
    }
    return path;
}

// The floor blocks of one calculation tree, written with the file and progress window of the output. A cancel
// asked for in the progress window ends the writing.
class FloorBlockWriter {
public:
    // The writer keeps references only, so the file, the progress window and above all the item
    // array have to outlive it.
    FloorBlockWriter(CSumetraParam& param, CCsvFile& file, CDlgProgress& progress, CAreaObject* root,
                     const CAreaTreeIndentArray& items, CsvSchedule::AutoAreaFigures& autoAreas)
        : m_param(param), m_file(file), m_progress(progress), m_root(root), m_items(items), m_autoAreas(autoAreas)
    {
    }

    // The floor's block; false when the user cancelled.
    bool Write(CFloorParam& floor);

private:
    // A progress step and the cancel query; false when the user asked to cancel.
    bool Step()
    {
        m_progress.StepIt();
        // Once set, the flag stays set and the window is not asked again, so the loops in Write
        // can test m_cancelled alone.
        m_cancelled = m_cancelled || m_progress.CheckAbort();
        return !m_cancelled;
    }

    GS::UniString Title(const CFloorParam& floor) const;
    void WriteFigures(CFloorParam& floor);
    void WriteFormulaBlock(CAreaObject& item, CAreaTree& node, short story, bool element);
    void WriteListBlock(CArea2Object& element, CAreaTree& node, short story);
    void WriteAutoArea(const CAutoAreaParam& area, short story);
    // Whether the element is written as a formula in the first pass: list type 1, or a floor typed by hand.
    bool IsFormulaElement(CArea2Object& element, short story) const;

    CSumetraParam& m_param;
    CCsvFile& m_file;
    CDlgProgress& m_progress;
    CAreaObject* m_root;
    const CAreaTreeIndentArray& m_items;
    CsvSchedule::AutoAreaFigures& m_autoAreas;
    bool m_cancelled = false;
};

GS::UniString FloorBlockWriter::Title(const CFloorParam& floor) const
{
    GS::UniString title = m_root != nullptr ? m_root->m_names.GetName(floor.m_story) : GS::UniString();
    title += GS::UniString(" ");
    title += floor.m_name;
    char number[16];
    // Floors from 0 up are shown counted from 1, those below ground as they are: story 0 gives
    // (1), story 2 gives (3) and story -1 gives (-1).
    std::snprintf(number, sizeof number, "(%d)", floor.m_story >= 0 ? floor.m_story + 1 : floor.m_story);
    title += GS::UniString(number);
    return title;
}

bool FloorBlockWriter::Write(CFloorParam& floor)
{
    const short story = floor.m_story;
    // Each figure takes one step and each item at most one, since the two passes below do not
    // write the same item twice. Skipped items take none, so the steps can stay below this range
    // but not exceed it.
    m_progress.SetRange(static_cast<int>(m_items.size() + floor.m_figures.size()), GS::UniString());
    m_file.WriteLine({Title(floor), Text(u"記号"), Text(u"計算式"), Text(u"面積")});
    WriteFigures(floor);
    // The folders and the elements written as formulas, then the elements written as lists.
    for (std::size_t i = 0; i < m_items.size() && !m_cancelled; ++i) {
        // The item array is const, while the block writers need a node they may pass on as
        // non-const, hence the copy.
        CAreaTree node = m_items[i].m_tree;
        CAreaObject* item = m_param.GetAreaObject(node.m_code);
        if (item == nullptr) continue;
        // The sign of the code tells a folder from a calculation element, and the unchecked cast
        // in the other branch rests on it.
        if (node.m_code > 0) {
            if (Step()) WriteFormulaBlock(*item, node, story, false);
        } else if (IsFormulaElement(static_cast<CArea2Object&>(*item), story)) {
            if (Step()) WriteFormulaBlock(*item, node, story, true);
        }
    }
    for (std::size_t i = 0; i < m_items.size() && !m_cancelled; ++i) {
        CAreaTree node = m_items[i].m_tree;
        if (node.m_code >= 0) continue;
        auto* element = static_cast<CArea2Object*>(m_param.GetAreaObject(node.m_code));
        // Asking IsFormulaElement again keeps out the elements of list type whose floor was typed
        // by hand; the first pass has already written those.
        if (element == nullptr || element->m_listType != CArea2ListTypeTable::LISTTYPE_LIST ||
            IsFormulaElement(*element, story)) {
            continue;
        }
        if (Step()) WriteListBlock(*element, node, story);
    }
    if (m_param.m_outputAutoArea) {
        // Automatic areas are not part of the progress range and take no step, so a cancel is not
        // asked for between them.
        for (std::size_t i = 0; i < floor.m_autoAreas.size() && !m_cancelled; ++i) {
            WriteAutoArea(floor.m_autoAreas[i], story);
        }
    }
    return !m_cancelled;
}

bool FloorBlockWriter::IsFormulaElement(CArea2Object& element, short story) const
{
    return element.m_listType == CArea2ListTypeTable::LISTTYPE_FORMULA ||
           element.m_floors.SearchFloor(story)->m_mode == CArea2ObjectFloor::MODE_MANUAL;
}

void FloorBlockWriter::WriteFigures(CFloorParam& floor)
{
    CArea1ObjectPtrArray figures;
    // The figures are sorted in an array of their own, so the floor keeps its order.
    figures.assign(floor.m_figures.begin(), floor.m_figures.end());
    figures = CsvSchedule::BySortIndex(std::move(figures));
    // GetEquation gets the width of the figure list's formula column, and SeparateEquation then
    // splits the formula into lines, each of which becomes a CSV line.
    const double width = m_param.m_env.m_figureList.colW2;
    for (const CArea1ObjectPtr& figure : figures) {
        if (!Step()) return;
        const std::vector<GS::UniString> lines = SeparateEquation(figure->GetEquation(&m_param, false, width), true);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k == 0) {
                // Only the first line carries the mark and the area. A formula of three lines thus
                // gives three CSV lines but a single area, and a sum over the column does not
                // count the figure three times.
                m_file.WriteLine({GS::UniString(), MarkNumber(&m_param, *figure), lines[0],
                                  figure->GetRoundAreaStr(&m_param)});
            } else {
                m_file.WriteLine({GS::UniString(), GS::UniString(), lines[k]});
            }
        }
    }
}

void FloorBlockWriter::WriteFormulaBlock(CAreaObject& item, CAreaTree& node, short story, bool element)
{
    CCsvLine first = {GS::UniString(), MarkNumber(&m_param, item), item.m_names.GetName(story)};
    // An element's heading line has four fields and a folder's three; the rest of the block is the
    // same up to its closing line.
    if (element) first.push_back(GS::UniString());
    m_file.WriteLine(first);
    m_file.WriteLine({GS::UniString(), Text(u"計算式"), Text(u"面積")});
    const std::vector<GS::UniString> lines = SeparateEquation(item.GetEquation(&m_param, story, false, 0), true);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The area beside the formula comes from GetOrgAreaStr and the one on the total line from
        // GetRoundAreaStr, so the two texts can differ.
        m_file.WriteLine({GS::UniString(), lines[k], k == 0 ? item.GetOrgAreaStr(&m_param, story) : GS::UniString()});
    }
    m_file.WriteLine({GS::UniString(), Text(u"合計"), item.GetRoundAreaStr(&m_param, &node, story)});
    // Two empty fields come out as a line with a single comma, no fields as an empty line; this is
    // how the end of an element's block differs from a folder's.
    m_file.WriteLine(element ? CCsvLine{GS::UniString(), GS::UniString()} : CCsvLine{});
}

void FloorBlockWriter::WriteListBlock(CArea2Object& element, CAreaTree& node, short story)
{
    m_file.WriteLine({GS::UniString(), element.m_names.GetName(story)});
    m_file.WriteLine({GS::UniString(), Text(u"記号"), Text(u"計算式"), Text(u"面積")});
    const double width = m_param.m_env.m_elementList.colW2;
    // The entries as the floor record holds them; the record may move while formulas are built, so by index.
    for (std::size_t i = 0; i < element.m_floors.SearchFloor(story)->m_list.size(); ++i) {
        // The entry is copied because a reference into m_list would not survive a move of the
        // record during GetEquation. The floor is searched anew on each round for the same reason.
        const CArea2List entry = element.m_floors.SearchFloor(story)->m_list[i];
        if (entry.m_figure == nullptr) continue;
        const std::vector<GS::UniString> lines =
            SeparateEquation(entry.m_figure->GetEquation(&m_param, false, width), true);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k == 0) {
                m_file.WriteLine({GS::UniString(), MarkNumber(&m_param, *entry.m_figure), lines[0],
                                  entry.GetSignedRoundAreaStr(&m_param)});
            } else {
                m_file.WriteLine({GS::UniString(), GS::UniString(), lines[k], GS::UniString()});
            }
        }
    }
    // The block ends with two total lines: first the element's mark with the area from
    // GetOrgAreaStr, then the area from GetRoundAreaStr, which also depends on the node.
    m_file.WriteLine({GS::UniString(), MarkNumber(&m_param, element), Text(u"合計"),
                      element.GetOrgAreaStr(&m_param, story)});
    m_file.WriteLine({GS::UniString(), GS::UniString(), Text(u"合計"), element.GetRoundAreaStr(&m_param, &node, story)});
    m_file.WriteLine({GS::UniString(), GS::UniString()});
}

void FloorBlockWriter::WriteAutoArea(const CAutoAreaParam& area, short story)
{
    const CArea1ObjectPtrArray figures = m_autoAreas.Of(area);
    // An area without figures gets no heading either, so the file holds no empty block for it.
    if (figures.empty()) return;
    // The area's figures as entries of a floor record of its own: each with its operator in the area (a hole
    // subtracts), rounded by the list rule.
    CArea2ObjectFloor record;
    record.m_floor = story;
    record.m_mode = CArea2ObjectFloor::MODE_AUTO;
    for (const CArea1ObjectPtr& figure : figures) {
        // The operator travels with the entry, and GetSignedRoundAreaStr and the record's sum
        // below both work from these entries, so a hole has to carry its own operator here.
        record.m_list.emplace_back(figure, figure->m_autoArea.m_operator);
    }
    CAutoAreaParam source = area;
    m_file.WriteLine({source.GetName(), Text(u"記号"), Text(u"計算式"), Text(u"面積")});
    const double width = m_param.m_env.m_floorSheetList.colW2;
    // This record is local and nothing else changes it, so its entries can be read by reference,
    // unlike those in WriteListBlock.
    for (const CArea2List& entry : record.m_list) {
        const std::vector<GS::UniString> lines =
            SeparateEquation(entry.m_figure->GetEquation(&m_param, false, width), true);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k == 0) {
                m_file.WriteLine({GS::UniString(), MarkNumber(&m_param, *entry.m_figure), lines[0],
                                  entry.GetSignedRoundAreaStr(&m_param)});
            } else {
                m_file.WriteLine({GS::UniString(), GS::UniString(), lines[k], GS::UniString()});
            }
        }
    }
    // The total is the record's own sum, not one added up from the printed texts, and takes its
    // digits from the default rounding of the lists.
    const int digits = CsvSchedule::DigitsOf(m_param.GetArea2ListDefaultRoundType());
    m_file.WriteLine({GS::UniString(), Text(u"合計"), GS::UniString(),
                      m_param.GetAreaStr(record.GetOrgArea(&m_param), digits)});
}

// Puts the current tree code back when the output ends, however it ends.
class CurrentTreeKeeper {
public:
    explicit CurrentTreeKeeper(int& code) : m_code(code), m_kept(code) {}
    // The destructor also runs when the block is left early or by an exception. The code is held
    // by reference, so the keeper must not outlive the object that owns it.
    ~CurrentTreeKeeper() { m_code = m_kept; }
    CurrentTreeKeeper(const CurrentTreeKeeper&) = delete;
    CurrentTreeKeeper& operator=(const CurrentTreeKeeper&) = delete;

private:
    int& m_code;
    int m_kept;
};

} // namespace

bool GetSaveCsvFilename(GS::UniString& path)
{
    FTM::FileTypeManager manager("");
    const FTM::FileType type(nullptr, "csv", 0, 0, 0);
    // The type is searched for first and added only when the manager does not know it, so repeated
    // outputs do not register it again.
    FTM::TypeID typeId = manager.SearchForType(type, FTM::RootGroup);
    if (typeId == FTM::UnknownType) typeId = manager.AddType(type, FTM::RootGroup);
    DG::FileDialog dialog(DG::FileDialog::Save);
    const GS::UIndex filter = dialog.AddFilter(typeId, 1);
    dialog.SetFilterText(filter, GS::UniString(kFilterText));
    // The order of the tests matters: the first selected file may be read only after the dialog
    // was confirmed and holds a selection.
    if (!dialog.Invoke() || dialog.GetSelectionCount() < 1 || dialog.GetSelectedFile(0).ToPath(&path) != NoError) {
        // Clearing the path lets a caller that ignores the return value, as ToCsv does, recognise
        // a cancel by the empty path.
        path.Clear();
        return false;
    }
    return true;
}

int CSumetraParam::ToCsv()
{
    API_ProjectInfo info = {};
    IO::Location project;
    info.location = &project;
    const GSErrCode result = ACAPI_Environment(APIEnv_ProjectID, &info);
    GS::UniString path;
    // Only a saved solo project has a place of its own for the file. An untitled or teamwork
    // project, or a failed query, leads to the save dialog.
    if (result == NoError && !info.untitled && !info.teamwork) {
        path = BesideProject(project);
    } else {
        GetSaveCsvFilename(path);
    }
    // This covers a cancelled dialog as well as a path that could not be built, and comes before
    // the file is created, so nothing has to be discarded.
    if (path.IsEmpty()) return APIERR_CANCEL;

    CCsvFile file;
    if (!file.Create(path)) {
        GS::UniString message = path;
        message += GS::UniString(kNotSavedMessage);
        GSWriteReport(message);
        return APIERR_GENERAL;
    }
    CDlgProgress progress;
    progress.OpenProgress(kProgressTitle, true);
    // The count allows for each floor of each tree and one more per tree: 2 trees and 5 floors
    // give 12. Floors that the loop below skips are included.
    progress.SetPhase(static_cast<int>(m_mainTree.m_children.size() * (m_floors.size() + 1)), kProgressTitle);
    bool cancelled = false;
    {
        // The block around the loop ends the keeper's life before the progress window is closed,
        // so m_currentTree is back on each way out, including a cancel.
        CurrentTreeKeeper keeper(m_currentTree);
        // One instance serves the whole output and is shared by the block writers of all trees.
        CsvSchedule::AutoAreaFigures autoAreas(this);
        // A copy of the list of trees: the output reads them but must not follow a change of the list.
        std::vector<int> trees;
        for (const CAreaTree& tree : m_mainTree.m_children) trees.push_back(tree.m_code);
        for (std::size_t t = 0; t < trees.size() && !cancelled; ++t) {
            m_currentTree = trees[t];
            // Only codes were copied, so each tree is looked up afresh; one that is no longer in
            // the main tree is passed over.
            CAreaTree* tree = m_mainTree.Search(m_currentTree);
            if (tree == nullptr) continue;
            const int code = tree->m_code;
            // The block writer refers to the first of these arrays, so flat has to live as long as
            // blocks does.
            const std::vector<CAreaTreeIndentArray> flat = tree->GetFlat();
            if (flat.empty()) {
                // A tree without a top item has nothing to list.
                DBPrintf("CSV: calculation tree %d has no item below its root and is not written\n", code);
                continue;
            }
            CAreaObject* root = GetAreaObject(code);
            FloorBlockWriter blocks(*this, file, progress, root, flat.front(), autoAreas);
            for (std::size_t f = 0; f < m_floors.size() && !cancelled; ++f) {
                CFloorParam& floor = m_floors[f];
                // A floor gets a block only when it is calculated for this tree and also chosen
                // for output; a floor that meets just one of the two is left out.
                if (floor.IsCalc(&m_floors, code) && floor.IsOutputWorksheet(code)) {
                    cancelled = !blocks.Write(floor);
                }
            }
            if (cancelled) break;
            const GS::UniString title = root != nullptr ? root->m_names.m_name : GS::UniString();
            // The first further list is written only for a tree with a root object, the second
            // also without one, then with an empty title. A nonzero result of either counts as a
            // cancel and ends the loop over the trees.
            if (root != nullptr) cancelled = CsvOutputList2(file, progress, title) != 0;
            cancelled = cancelled || CsvOutputList3(file, progress, title) != 0;
        }
    }
    progress.Close();
    // Blocks of the trees already finished are dropped as well, so a cancel leaves no partial
    // schedule and an existing file at the path keeps its content.
    if (cancelled) {
        file.Discard();
        return APIERR_CANCEL;
    }
    // The writers above do not look at single write errors, so this is where a line that could not
    // be written comes to light.
    if (!file.Commit()) {
        GS::UniString message = path;
        message += GS::UniString(kNotSavedMessage);
        GSWriteReport(message);
        return APIERR_GENERAL;
    }
    GS::UniString message(u" ");
    message += path;
    message += GS::UniString(kSavedMessage);
    GSWriteReport(message);
    return result;
}
