/*
 * Builds the mark-and-number texts and hands out an area's figures in sort order, grouping a
 * floor's figures by area guid at the first request for that floor and keeping the groups for
 * later ones.
 */
#include "CsvScheduleParts.h"

#include <algorithm>

namespace CsvSchedule {

GS::UniString MarkNumber(CSumetraParam* param, const CArea1Object& figure)
{
    GS::UniString text = figure.GetMarkStr(param);
    text += figure.GetItemNoStr(param);
    return text;
}

GS::UniString MarkNumber(CSumetraParam* param, CAreaObject& item)
{
    GS::UniString text = item.GetMarkStr(param);
    text += item.GetItemNoStr(param);
    return text;
}

CArea1ObjectPtrArray BySortIndex(CArea1ObjectPtrArray figures)
{
    std::stable_sort(figures.begin(), figures.end(), [](const CArea1ObjectPtr& a, const CArea1ObjectPtr& b) {
        return a->m_sortIndex < b->m_sortIndex;
    });
    return figures;
}

int DigitsOf(const CRoundTypeItem* rule)
{
    return rule != nullptr ? rule->digits : CSumetraParam::GetDigitMax();
}

CArea1ObjectPtrArray AutoAreaFigures::Of(const CAutoAreaParam& area)
{
    const short story = area.GetFloor();
    auto floor = m_floors.find(story);
    if (floor == m_floors.end()) {
        // The groups are kept as long as this object, so figures added to the floor after its
        // first request are not found. A floor that Search does not know is kept as an empty set
        // and not searched again.
        ByGuid byGuid;
        if (const CFloorParam* found = m_param->m_floors.Search(story)) {
            for (const CArea1ObjectPtr& figure : found->m_figures) {
                byGuid[figure->m_autoArea.m_guid].push_back(figure);
            }
        }
        for (auto& [guid, figures] : byGuid) {
            figures = BySortIndex(std::move(figures));
        }
        floor = m_floors.emplace(story, std::move(byGuid)).first;
    }
    const auto figures = floor->second.find(area.GetGuid());
    return figures != floor->second.end() ? figures->second : CArea1ObjectPtrArray();
}

} // namespace CsvSchedule
