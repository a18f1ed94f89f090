// The totals grid of the CSV area schedule: the items below a calculation tree's top item as columns, one line per
// calculated floor, the all-floor totals in m² and, by the output's switch, in 坪.
#include <algorithm>

#include "CCsvFile.h"
#include "CDlgProgress.h"
#include "CSumetraParam.h"

int CSumetraParam::CsvOutputList2(CCsvFile& file, CDlgProgress& progress, const GS::UniString& title)
{
    CAreaTree* tree = m_mainTree.Search(m_currentTree);
    if (m_currentTree == 0 || tree == nullptr) return 0;
    const int code = m_currentTree;
    const std::vector<CAreaTreeIndentArray> flat = tree->GetFlat();
    const CAreaTreeIndentArray items = flat.empty() ? CAreaTreeIndentArray() : flat.front();
    // The columns' items, resolved once: null for a code that names nothing.
    std::vector<CAreaObject*> objects;
    int depth = 0;
    for (const CAreaTreeIndent& item : items) {
        objects.push_back(GetAreaObject(item.m_tree.m_code));
        depth = std::max(depth, item.m_indent);
    }

    file.WriteLine({title});
    progress.SetRange(static_cast<int>(m_floors.size()), GS::UniString());
    for (int d = 0; d <= depth; ++d) {
        CCsvLine header = {GS::UniString()};
        for (std::size_t i = 0; i < items.size(); ++i) {
            header.push_back(items[i].m_indent == d && objects[i] != nullptr ? objects[i]->m_names.m_name
                                                                             : GS::UniString());
        }
        file.WriteLine(header);
    }
    file.WriteLine({});

    // Whether the main tree still holds the column's node (a node marked for removal does not count).
    std::vector<bool> inTree;
    for (const CAreaTreeIndent& item : items) inTree.push_back(m_mainTree.Search(item.m_tree.m_code) != nullptr);

    std::vector<CCsvLine> rows;
    int notReached = 0;
    bool cancelled = false;
    for (std::size_t f = m_floors.size(); f > 0; --f) {
        const CFloorParam& floor = m_floors[f - 1];
        const bool calculated = floor.IsCalc(&m_floors, code);
        if (cancelled) {
            notReached += calculated ? 1 : 0;
            continue;
        }
        if (calculated) {
            CCsvLine row = {floor.m_name};
            for (std::size_t i = 0; i < items.size(); ++i) {
                CAreaTree node = items[i].m_tree;
                row.push_back(inTree[i] && objects[i] != nullptr
                                  ? objects[i]->GetRoundAreaStr(this, &node, floor.m_story)
                                  : GS::UniString());
            }
            row.emplace_back();
            rows.push_back(std::move(row));
        }
        progress.StepIt();
        cancelled = progress.CheckAbort();
    }

    const auto totalRow = [&](const char16_t* label, bool tsubo) {
        CCsvLine row = {GS::UniString(label)};
        for (std::size_t i = 0; i < items.size(); ++i) {
            CAreaTree node = items[i].m_tree;
            row.push_back(!inTree[i]  ? GS::UniString()
                          : tsubo     ? node.GetTextTotalTubo(this, progress)
                                      : node.GetTextTotal(this, progress));
        }
        row.emplace_back();
        return row;
    };
    rows.push_back(totalRow(u"合計", false));
    if (m_tsuboRow) rows.push_back(totalRow(u"合計(坪)", true));
    for (const CCsvLine& row : rows) file.WriteLine(row);
    for (int i = 0; i < notReached; ++i) file.WriteLine(CCsvLine(items.size() + 2));
    return cancelled ? 1 : 0;
}
