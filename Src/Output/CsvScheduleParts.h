#pragma once

// What the writers of the CSV area schedule share: the mark-and-number text of an item, figures in ascending
// sort-index order, and the figures of each automatic area found in one pass over a floor.

#include <unordered_map>
#include <vector>

#include "CArea1Object.h"
#include "CArea2Object.h"
#include "CAutoAreaParam.h"
#include "CSumetraParam.h"
#include "GSGuid.hpp"
#include "UniString.hpp"

namespace CsvSchedule {

// The mark immediately followed by the number: "○3".
GS::UniString MarkNumber(CSumetraParam* param, const CArea1Object& figure);
GS::UniString MarkNumber(CSumetraParam* param, CAreaObject& item);

// The figures in ascending sort-index order; equal indexes keep their order.
CArea1ObjectPtrArray BySortIndex(CArea1ObjectPtrArray figures);

// The digits of a rounding rule; a missing rule counts as the largest digit count, as the entries' texts do.
int DigitsOf(const CRoundTypeItem* rule);

// The figures of every automatic area, as CAutoAreaParam::GetAutoArea gives them (the figures of the record's
// floor made from its source, in the floor's order), found floor by floor in one pass over the floor's figures.
class AutoAreaFigures {
public:
    explicit AutoAreaFigures(CSumetraParam* param) : m_param(param) {}
    // The area's figures in ascending sort-index order (equal indexes in the floor's order).
    CArea1ObjectPtrArray Of(const CAutoAreaParam& area);

private:
    using ByGuid = std::unordered_map<GS::Guid, CArea1ObjectPtrArray>;
    CSumetraParam* m_param;
    std::unordered_map<short, ByGuid> m_floors;
};

} // namespace CsvSchedule
