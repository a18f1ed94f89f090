// The per-room list of the CSV area schedule: one line for every figure of the automatic areas of the floors that
// calculate a calculation tree, with its source's zone data and the tree's calculation elements that take it.
#include <memory>
#include <unordered_map>

#include "CCsvFile.h"
#include "CDlgProgress.h"
#include "CSumetraParam.h"
#include "CsvScheduleParts.h"

namespace {

const char16_t* const kHeader[] = {u"階",
                                   u"ゾーンカテゴリ",
                                   u"ソーン名",
                                   u"ゾーンのID",
                                   u"ゾーンの番号",
                                   u"オブジェクトのID",
                                   u"オブジェクトのレイヤ名",
                                   u"オブジェクトの所属する求積要素",
                                   u"記号",
                                   u"番号",
                                   u"計算式",
                                   u"面積"};
constexpr std::size_t kFormulaField = 10;

// The calculation elements of a tree that take each figure on one floor, in the tree's order (children before
// their parent): for each figure code, the elements whose floor record names a figure of that code (none for a
// record typed by hand).
class ElementsOfFigures {
public:
    ElementsOfFigures(const std::vector<CArea2Object*>& elements, short story)
    {
        for (std::size_t e = 0; e < elements.size(); ++e) {
            CArea2ObjectFloor* record = elements[e]->m_floors.SearchFloor(story);
            if (record->m_mode == CArea2ObjectFloor::MODE_MANUAL) continue;
            for (const CArea2List& entry : record->m_list) {
                if (entry.m_figure == nullptr) continue;
                std::vector<std::size_t>& taking = m_byCode[entry.m_figure->m_code];
                if (taking.empty() || taking.back() != e) taking.push_back(e);
            }
        }
    }

    // The names of the elements that take the figure, joined by ",".
    GS::UniString Names(const std::vector<CArea2Object*>& elements, const CArea1Object& figure, short story) const
    {
        GS::UniString names;
        const auto found = m_byCode.find(figure.m_code);
        if (found == m_byCode.end()) return names;
        for (const std::size_t e : found->second) {
            if (!names.IsEmpty()) names += GS::UniString(",");
            names += elements[e]->m_names.GetName(story);
        }
        return names;
    }

private:
    std::unordered_map<int, std::vector<std::size_t>> m_byCode;
};

} // namespace

int CSumetraParam::CsvOutputList3(CCsvFile& file, CDlgProgress& progress, const GS::UniString& title)
{
    GS::UniString first(u"各室 ");
    first += title;
    file.WriteLine({first});
    CCsvLine header;
    for (const char16_t* text : kHeader) header.emplace_back(text);
    file.WriteLine(header);

    CAreaTree* tree = m_mainTree.Search(m_currentTree);
    if (m_currentTree == 0 || tree == nullptr) return 0;
    const int code = m_currentTree;
    // The tree's calculation elements, its root included, children before their parent.
    CAreaTreeIndentArray flat;
    CAreaTree::GetFlat(*tree, 0, flat);
    std::vector<CArea2Object*> elements;
    for (const CAreaTreeIndent& item : flat) {
        if (item.m_tree.m_code >= 0) continue;
        if (CAreaObject* element = GetAreaObject(item.m_tree.m_code)) {
            elements.push_back(static_cast<CArea2Object*>(element));
        }
    }

    CsvSchedule::AutoAreaFigures autoAreas(this);
    const double width = m_env.m_floorSheetList.colW2;
    for (std::size_t f = m_floors.size(); f > 0; --f) {
        CFloorParam& floor = m_floors[f - 1];
        if (!floor.IsCalc(&m_floors, code)) continue;
        const short story = floor.m_story;
        progress.SetRange(static_cast<int>(floor.m_autoAreas.size()), GS::UniString());
        std::unique_ptr<ElementsOfFigures> taking;
        for (std::size_t a = 0; a < floor.m_autoAreas.size(); ++a) {
            const CAutoAreaParam area = floor.m_autoAreas[a];
            const CArea1ObjectPtrArray figures = autoAreas.Of(area);
            if (!figures.empty()) {
                const GS::UniString category = area.GetZoneCategory();
                const GS::UniString room = area.GetRoomName();
                const GS::UniString info = area.GetInfo();
                const GS::UniString number = area.GetRoomNo();
                if (taking == nullptr) taking = std::make_unique<ElementsOfFigures>(elements, story);
                for (const CArea1ObjectPtr& figure : figures) {
                    const CArea2List entry(figure, figure->m_autoArea.m_operator);
                    const std::vector<GS::UniString> lines =
                        SeparateEquation(figure->GetEquation(this, false, width), true);
                    for (std::size_t k = 0; k < lines.size(); ++k) {
                        if (k > 0) {
                            CCsvLine more(kFormulaField + 1);
                            more[kFormulaField] = lines[k];
                            file.WriteLine(more);
                            continue;
                        }
                        file.WriteLine({floor.m_name, category, room, info, number, figure->GetInfo(),
                                        figure->GetLayerName(), taking->Names(elements, *figure, story),
                                        figure->GetMarkStr(this), figure->GetItemNoStr(this), lines[0],
                                        entry.GetSignedRoundAreaStr(this)});
                    }
                }
            }
            progress.StepIt();
            if (progress.CheckAbort()) return 1;
        }
    }
    return 0;
}
