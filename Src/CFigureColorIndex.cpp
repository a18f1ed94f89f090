/*
 * Finds the pen of a figure from the calculation elements that hold it. ForEachHolding walks the
 * tree's flat lists and reports each figure entry with its element's colour. ColorOf counts the
 * hits for one figure, while Color first gathers a whole floor into a map and answers later
 * figures of that floor from it. Figures are matched by address, not by content.
 */
#include "CFigureColorIndex.h"

#include "CArea1Object.h"
#include "CArea2Object.h"
#include "CAreaTree.h"
#include "CSumetraParam.h"

void CFigureColorIndex::ForEachHolding(CSumetraParam* param, short floor,
                                       const std::function<void(const CArea1Object*, int)>& visit)
{
    const CAreaTree* tree = param->GetTree();
    if (tree == nullptr) {
        return;
    }
    for (const CAreaTreeIndentArray& flat : tree->GetFlat()) {
        for (const CAreaTreeIndent& item : flat) {
            // Codes of 0 and above are passed over before the lookup; a negative code must still
            // prove to be a calculation element.
            if (item.m_tree.m_code >= 0) {
                continue;
            }
            auto* element = dynamic_cast<CArea2Object*>(param->GetAreaObject(item.m_tree.m_code));
            if (element == nullptr) {
                continue;
            }
            for (const CArea2List& entry : element->m_floors.SearchFloor(floor)->m_list) {
                visit(entry.m_figure.get(), element->m_color);
            }
        }
    }
}

int CFigureColorIndex::ColorOf(CSumetraParam* param, const CArea1Object& figure)
{
    Holding found;
    ForEachHolding(param, figure.m_object.head.floorInd, [&](const CArea1Object* held, int color) {
        if (held == &figure) {
            ++found.hits;
            found.color = color;
        }
    });
    return found.hits == 1 ? found.color : 0;
}

int CFigureColorIndex::Color(CSumetraParam* param, const CArea1Object& figure)
{
    const short floor = figure.m_object.head.floorInd;
    auto known = m_floors.find(floor);
    if (known == m_floors.end()) {
        known = m_floors.emplace(floor, std::unordered_map<const CArea1Object*, Holding>()).first;
        auto& holdings = known->second;
        ForEachHolding(param, floor, [&holdings](const CArea1Object* held, int color) {
            Holding& holding = holdings[held];
            // Counts entries, not elements: a figure listed twice, even by one element, has 2 hits
            // and gets pen 0.
            ++holding.hits;
            holding.color = color;
        });
    }
    const auto holding = known->second.find(&figure);
    return holding != known->second.end() && holding->second.hits == 1 ? holding->second.color : 0;
}
