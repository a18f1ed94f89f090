/*
 * Computes the areas and formula texts of calculation elements from signed lists of figures, one
 * list per floor. An element asks its floor array for the floor's record, which is made on first
 * request; the record sums its entries, and an entry rounds once more the area its figure has
 * already rounded. Where a method exists in two forms, the one taking the project data fetches the
 * calculation context and passes on to the other. The removal methods keep the lists in step when
 * figures, auto areas or elements go, finding them by GUID or code.
 */
#include "CArea2Object.h"

#include <algorithm>

#include "CAreaTree.h"
#include "CSumetraParam.h"

namespace {

// Each formula term counts two characters besides its operator, whatever its mark and number.
constexpr int kTermWidth = 2;

// The digits of a rule; a missing rule shows all six decimals.
int DigitsOf(const CRoundTypeItem* rule)
{
    return rule != nullptr ? rule->digits : CSumetraParam::GetDigitMax();
}

// Whether a rounding type takes the rule's type: type 4 always, another type when it is the rule's.
bool IsDefaultFor(CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule)
{
    return type == CRoundTypeTable::ROUND_DEFAULT || (rule != nullptr && type == rule->type);
}

// The mark and number of an entry's figure.
GS::UniString TermOf(CSumetraParam* param, const CArea2List& entry)
{
    // The entry must have a figure; GetEquation meets this by taking its entries from GetList,
    // which leaves out those without one.
    return entry.m_figure->GetMarkStr(param) + entry.m_figure->GetItemNoStr(param);
}

} // namespace

// ---- Entries ------------------------------------------------------------------------------------------------------

CArea2List::CArea2List(CArea1ObjectPtr figure, COperatorTable::OPERATOR op, int)
    : m_figure(std::move(figure)), m_operator(op)
{
}

// Figures are compared by identity, not by content: two entries are equal only when they refer to
// the same figure record.
bool CArea2List::operator==(const CArea2List& other) const
{
    return m_figure == other.m_figure && m_roundType == other.m_roundType && m_operator == other.m_operator &&
           m_crMark == other.m_crMark;
}

long long CArea2List::GetOrgArea(CSumetraParam* param) const
{
    return GetOrgArea(param->GetCalcContext());
}

// The area before the entry's own rounding, which is the figure's rounded area and not its raw
// one. An entry without a figure counts as 0.
long long CArea2List::GetOrgArea(const CCalcContext& context) const
{
    return m_figure ? m_figure->GetRoundArea(context) : 0;
}

long long CArea2List::GetRoundArea(CSumetraParam* param) const
{
    return GetRoundArea(param->GetCalcContext());
}

// Second rounding step: the figure's rounded area is rounded again with the entry's own type and
// the list rule.
long long CArea2List::GetRoundArea(const CCalcContext& context) const
{
    return context.RoundArea3(GetOrgArea(context), m_roundType, context.ListRule());
}

GS::UniString CArea2List::GetOrgAreaStr(CSumetraParam* param) const
{
    return GetOrgAreaStr(param->GetCalcContext());
}

GS::UniString CArea2List::GetOrgAreaStr(const CCalcContext& context) const
{
    return context.AreaStr(GetOrgArea(context), DigitsOf(context.FigureRule()));
}

GS::UniString CArea2List::GetRoundAreaStr(CSumetraParam* param) const
{
    return GetRoundAreaStr(param->GetCalcContext());
}

// The sign goes before the asterisk that GetRoundAreaStr may add, so a subtracted entry with its
// own rounding type reads like "-*12.50".
GS::UniString CArea2List::GetSignedRoundAreaStr(CSumetraParam* param) const
{
    GS::UniString text = m_operator == COperatorTable::OPERATOR_MINUS ? GS::UniString("-") : GS::UniString();
    text += GetRoundAreaStr(param);
    return text;
}

// A leading asterisk marks an entry whose rounding type departs from the list rule. Without a list
// rule, any type but ROUND_DEFAULT gets the asterisk.
GS::UniString CArea2List::GetRoundAreaStr(const CCalcContext& context) const
{
    GS::UniString text = IsDefaultRoundType(context) ? GS::UniString() : GS::UniString("*");
    text += context.AreaStr(GetRoundArea(context), DigitsOf(context.ListRule()));
    return text;
}

bool CArea2List::IsDefaultRoundType(CSumetraParam* param) const
{
    return IsDefaultRoundType(param->GetCalcContext());
}

bool CArea2List::IsDefaultRoundType(const CCalcContext& context) const
{
    return IsDefaultFor(m_roundType, context.ListRule());
}

GS::UniString CArea2List::GetRoundTypeStr(CSumetraParam* param) const
{
    return param->m_roundTypes.GetRoundTypeStr(m_roundType);
}

GS::UniString CArea2List::GetOperatorStr(CSumetraParam* param) const
{
    return param->m_operators.GetOperatorStr(m_operator);
}

// Matches by pointer, so a null argument finds the first entry that has no figure. The search by
// code skips such entries.
CArea2List* CArea2ListArray::Search(const CArea1Object* figure)
{
    for (CArea2List& entry : *this) {
        if (entry.m_figure.get() == figure) {
            return &entry;
        }
    }
    return nullptr;
}

CArea2List* CArea2ListArray::Search(int code)
{
    for (CArea2List& entry : *this) {
        if (entry.m_figure && entry.m_figure->m_code == code) {
            return &entry;
        }
    }
    return nullptr;
}

int CArea2ListArray::SearchIndex(const CArea1Object* figure) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i].m_figure.get() == figure) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Unlinks only the first entry whose figure's object has the element's GUID; the figure record
// itself is not changed.
bool CArea2ListArray::RemoveArea1(const API_Elem_Head* element)
{
    if (element == nullptr) {
        return false;
    }
    const auto found = std::find_if(begin(), end(), [element](const CArea2List& entry) {
        return entry.m_figure && entry.m_figure->m_object.head.guid == element->guid;
    });
    if (found == end()) {
        return false;
    }
    erase(found);
    return true;
}

// Figures that were really unlinked are appended to removed, which is not cleared first, so a
// caller can collect over several lists. Pass null when the result is not needed.
void CArea2ListArray::Remove(const CArea1ObjectPtrArray& figures, CArea1ObjectPtrArray* removed)
{
    for (const CArea1ObjectPtr& figure : figures) {
        if (figure && RemoveArea1(&figure->m_object.head) && removed != nullptr) {
            removed->push_back(figure);
        }
    }
}

// Brings the entries in line with the operators held in the figures' auto area data. A figure
// already listed keeps its place and rounding type and only takes the operator; a new one goes to
// the end. Entries for figures not passed in stay, and a second run with the same figures changes
// nothing.
void CArea2ListArray::SetAutoArea(const CArea1ObjectPtrArray& figures)
{
    for (const CArea1ObjectPtr& figure : figures) {
        if (!figure) {
            continue;
        }
        const COperatorTable::OPERATOR op = figure->m_autoArea.m_operator;
        if (CArea2List* entry = Search(figure.get())) {
            entry->m_operator = op;
        } else {
            emplace_back(figure, op);
        }
    }
}

bool CArea2ListArray2::operator==(const CArea2ListArray2& other) const
{
    // The cast selects the comparison of the base list; without it this operator would call itself
    // endlessly.
    return m_floor == other.m_floor && static_cast<const CArea2ListArray&>(*this) == other;
}

// Keeps each GUID once, so that Remove, which erases only the first match, takes it out
// completely.
void CArea2ObjectAutoAreaGuidArray::Add(const GS::Guid& guid)
{
    if (std::find(begin(), end(), guid) == end()) {
        push_back(guid);
    }
}

void CArea2ObjectAutoAreaGuidArray::Remove(const GS::Guid& guid)
{
    const auto found = std::find(begin(), end(), guid);
    if (found != end()) {
        erase(found);
    }
}

// ---- Floor records ------------------------------------------------------------------------------------------------

bool CArea2ObjectFloor::operator==(const CArea2ObjectFloor& other) const
{
    return m_floor == other.m_floor && m_manualArea == other.m_manualArea &&
           m_manualEquation == other.m_manualEquation && m_list == other.m_list && m_autoAreas == other.m_autoAreas &&
           m_mode == other.m_mode;
}

// Takes over only the floor and the mode. The figure list, auto areas, manual area and manual
// equation are not copied.
void CArea2ObjectFloor::Duplicate(const CArea2ObjectFloor& source)
{
    m_floor = source.m_floor;
    m_mode = source.m_mode;
}

long long CArea2ObjectFloor::GetOrgArea(CSumetraParam* param) const
{
    return GetOrgArea(param->GetCalcContext());
}

// The figure modes sum the entries after each has been rounded, so the total agrees with the
// rounded areas shown for the single entries: 1250 with plus and 300 with minus give 950. An entry
// with any other operator adds nothing. Manual mode returns the entered area and ignores the list.
long long CArea2ObjectFloor::GetOrgArea(const CCalcContext& context) const
{
    switch (m_mode) {
    case MODE_AREA1:
    case MODE_AUTO:
    case MODE_AUTOAREA1: {
        long long sum = 0;
        for (const CArea2List& entry : m_list) {
            if (!entry.m_figure) {
                continue;
            }
            if (entry.m_operator == COperatorTable::OPERATOR_PLUS) {
                sum += entry.GetRoundArea(context);
            } else if (entry.m_operator == COperatorTable::OPERATOR_MINUS) {
                sum -= entry.GetRoundArea(context);
            }
        }
        return sum;
    }
    case MODE_MANUAL:
        return m_manualArea;
    }
    return 0;
}

// Sets the break marks so that a formula line stays within the configured width, counted in the
// simplified term widths and not in the real text. With width 10 and one-character operators, four
// plus entries count 2, 3, 3 and 3: the running width goes 2, 5, 8, and 8 + 3 = 11 is too wide, so
// the third entry gets the break. A line of exactly the width still fits.
void CArea2ObjectFloor::SetAutoCr(CSumetraParam* param)
{
    const int width = param->m_env.m_elementList.colW2;
    int running = 0;
    CArea2List* previous = nullptr;
    for (CArea2List& entry : m_list) {
        // A leading plus is not written in the formula, so the first term counts it as nothing; a
        // leading minus does take up room.
        const int term = previous == nullptr && entry.m_operator == COperatorTable::OPERATOR_PLUS
                             ? kTermWidth
                             : kTermWidth + static_cast<int>(entry.GetOperatorStr(param).GetLength());
        if (previous != nullptr) {
            // The break belongs to the entry before it, so it can be decided only once the next
            // term is known. The last entry's mark is therefore left as it was.
            previous->m_crMark.cr = running + term > width;
            if (previous->m_crMark.cr) {
                running = kTermWidth;
            }
        }
        running += term;
        previous = &entry;
    }
}

GS::UniString CArea2ObjectFloor::GetAreaTypeName(MODE mode)
{
    switch (mode) {
    case MODE_AREA1:
        return GS::UniString(u"求積区画");
    case MODE_MANUAL:
        return GS::UniString(u"手動入力");
    case MODE_AUTO:
        return GS::UniString(u"自動分割区画");
    case MODE_AUTOAREA1:
        return GS::UniString(u"自動+求積");
    }
    return GS::UniString();
}

// Never returns null: a floor without a record gets an empty one appended. Even a mere query, such
// as an area or an equation, can thus add a record, which then counts when elements are compared.
CArea2ObjectFloor* CArea2ObjectFloorArray::SearchFloor(short floor)
{
    for (CArea2ObjectFloor& record : *this) {
        if (record.m_floor == floor) {
            return &record;
        }
    }
    CArea2ObjectFloor& added = emplace_back();
    added.m_floor = floor;
    return &added;
}

void CArea2ObjectFloorArray::Duplicate(const CArea2ObjectFloorArray& source)
{
    // Without this test, clear() would empty the source before it is read.
    if (&source == this) {
        return;
    }
    clear();
    for (const CArea2ObjectFloor& record : source) {
        emplace_back().Duplicate(record);
    }
}

// ---- Elements -----------------------------------------------------------------------------------------------------

CArea2Object::CArea2Object(CSumetraParam* param, CAreaNameArray names, int code,
                           CArea2ListTypeTable::LISTTYPE listType, SHOWTOTAL showTotal,
                           CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, int itemNo, int sortIndex)
    : CAreaObject(param, std::move(names), code, listType, mark, style, itemNo, sortIndex), m_showTotal(showTotal)
{
}

bool CArea2Object::operator==(const CArea2Object& other) const
{
    return CAreaObject::operator==(other) && m_floors == other.m_floors && m_showTotal == other.m_showTotal;
}

long long CArea2Object::GetOrgArea(CSumetraParam* param, short floor)
{
    return ComputeOrgArea(param->GetCalcContext(), floor);
}

long long CArea2Object::ComputeOrgArea(const CCalcContext& context, short floor)
{
    return m_floors.SearchFloor(floor)->GetOrgArea(context);
}

long long CArea2Object::GetRoundArea(CSumetraParam* param, CAreaTree* node, short floor)
{
    return ComputeRoundArea(param->GetCalcContext(), node, floor);
}

long long CArea2Object::ComputeRoundArea(const CCalcContext& context, const CAreaTree* node, short floor)
{
    return RoundByNode(context, node, floor);
}

GS::UniString CArea2Object::GetItemNoStr(CSumetraParam*)
{
    return ItemNoStr();
}

// Manual mode returns the entered text whatever the list type. Otherwise the terms follow the
// figures' sort order: A1 with plus and A2 with minus give A1, the minus text and A2 as a formula,
// and the same with ", " before the minus text as a list.
GS::UniString CArea2Object::GetEquation(CSumetraParam* param, short floor, bool force, char)
{
    CArea2ObjectFloor* record = m_floors.SearchFloor(floor);
    if (record->m_mode == CArea2ObjectFloor::MODE_MANUAL) {
        return record->m_manualEquation;
    }
    const bool formula = m_listType == CArea2ListTypeTable::LISTTYPE_FORMULA;
    if (!formula && m_listType != CArea2ListTypeTable::LISTTYPE_LIST) {
        return GS::UniString();
    }
    // Automatic breaks are worked out anew on each call and overwrite the marks stored in the
    // record. The list style uses the stored marks as they are.
    if (formula && m_autoCr) {
        record->SetAutoCr(param);
    }
    GS::UniString text;
    const CArea2List* previous = nullptr;
    for (const CArea2List* entry : GetList(record)) {
        if (formula) {
            // Text is non-empty only after an earlier pass has appended a term, and that pass also
            // set previous, so previous can be dereferenced here.
            if (!text.IsEmpty()) {
                text += previous->m_crMark.GetStr(force);
                text += entry->GetOperatorStr(param);
            } else if (entry->m_operator != COperatorTable::OPERATOR_PLUS) {
                text += entry->GetOperatorStr(param);
            }
        } else {
            if (!text.IsEmpty()) {
                text += previous->m_crMark.GetStr(force);
                text += GS::UniString(", ");
            }
            // The comma already joins the terms, so a plus is left out and only a minus is
            // written.
            if (entry->m_operator == COperatorTable::OPERATOR_MINUS) {
                text += entry->GetOperatorStr(param);
            }
        }
        text += TermOf(param, *entry);
        previous = entry;
    }
    return text;
}

GS::UniString CArea2Object::GetOrgAreaStr(CSumetraParam* param, short floor)
{
    return OrgAreaStrByListRule(param->GetCalcContext(), floor);
}

GS::UniString CArea2Object::GetRoundAreaStr(CSumetraParam* param, CAreaTree* node, short floor)
{
    return RoundAreaStrByNode(param->GetCalcContext(), node, floor);
}

GS::UniString CArea2Object::GetRoundTypeStr(CSumetraParam* param)
{
    return RoundTypeStr(param);
}

bool CArea2Object::IsDefaultRoundType(CSumetraParam*, CAreaTree* node)
{
    return IsDefaultRoundTypeOfNode(node);
}

// Compares codes and not pointers, so another record with the same code counts as included. In
// manual mode the answer is false even if the list still holds the figure, since the list then has
// no part in the area.
bool CArea2Object::IsIncluded(const CArea1Object* figure, short floor)
{
    CArea2ObjectFloor* record = m_floors.SearchFloor(floor);
    if (figure == nullptr || record->m_mode == CArea2ObjectFloor::MODE_MANUAL) {
        return false;
    }
    const std::vector<CArea2List*> entries = GetList(record);
    return std::any_of(entries.begin(), entries.end(),
                       [figure](const CArea2List* entry) { return entry->m_figure->m_code == figure->m_code; });
}

// Returns pointers into the record's own list, so they must not be used after entries are added or
// removed. The list keeps its order; only the result is sorted. Entries with equal sort indices
// stay in list order: indices 2, 0, 2 give the second, first and third entry.
std::vector<CArea2List*> CArea2Object::GetList(CArea2ObjectFloor* record)
{
    std::vector<CArea2List*> entries;
    if (record == nullptr) {
        return entries;
    }
    for (CArea2List& entry : record->m_list) {
        if (entry.m_figure) {
            entries.push_back(&entry);
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const CArea2List* a, const CArea2List* b) {
        return a->m_figure->m_sortIndex < b->m_figure->m_sortIndex;
    });
    return entries;
}

int CArea2Object::SearchAutoAreaIndex(const CAutoAreaParam* autoArea, const CArea2ObjectAutoAreaGuidArray* guids)
{
    if (autoArea == nullptr || guids == nullptr) {
        return -1;
    }
    const auto found = std::find(guids->begin(), guids->end(), autoArea->GetGuid());
    return found != guids->end() ? static_cast<int>(found - guids->begin()) : -1;
}

// The cast yields null for a null source or one of another class, and nothing is copied then. The
// floor records arrive without their figures, as the floor record's Duplicate leaves them out.
void CArea2Object::Duplicate(const CAreaObject* source)
{
    const auto* element = dynamic_cast<const CArea2Object*>(source);
    if (element == nullptr || element == this) {
        return;
    }
    CAreaObject::Duplicate(element);
    m_floors.Duplicate(element->m_floors);
}

// ---- The project's elements ---------------------------------------------------------------------------------------

CArea2Object* CArea2ObjectArray::Search(int code)
{
    for (CArea2Object& element : *this) {
        if (element.m_code == code) {
            return &element;
        }
    }
    return nullptr;
}

void CArea2ObjectArray::Remove(const CArea1ObjectPtrArray& figures)
{
    for (const CArea1ObjectPtr& figure : figures) {
        if (figure) {
            RemoveArea1(&figure->m_object.head);
        }
    }
}

// Only the record of the auto area's own floor is touched, and SearchFloor makes one in each
// element that has none yet.
void CArea2ObjectArray::Remove(const CAutoAreaParam* autoArea)
{
    if (autoArea == nullptr) {
        return;
    }
    for (CArea2Object& element : *this) {
        element.m_floors.SearchFloor(autoArea->GetFloor())->m_autoAreas.Remove(autoArea->GetGuid());
    }
}

// Looks only on the floor named in the element's header, so floorInd must be the floor under which
// the figure is listed. The header is read again for each calculation element and must stay valid
// until the loop ends, even if it is part of a figure being unlinked.
void CArea2ObjectArray::RemoveArea1(const API_Elem_Head* element)
{
    if (element == nullptr) {
        return;
    }
    for (CArea2Object& item : *this) {
        item.m_floors.SearchFloor(element->floorInd)->m_list.RemoveArea1(element);
    }
}

// Pointers in the list passed in must not be used afterwards, as their elements may be gone. A
// code that is no longer found is skipped.
void CArea2ObjectArray::Remove(const CArea2ObjectPtrArray& elements)
{
    // The codes first: a pointer may name an element that an earlier one removed.
    std::vector<int> codes;
    for (const CArea2Object* element : elements) {
        if (element != nullptr) {
            codes.push_back(element->m_code);
        }
    }
    for (int code : codes) {
        const auto found =
            std::find_if(begin(), end(), [code](const CArea2Object& element) { return element.m_code == code; });
        if (found != end()) {
            erase(found);
        }
    }
}

// Null pointers are skipped, but the others are dereferenced, so the elements they name must still
// exist.
CArea2Object* CArea2ObjectPtrArray::Search(int code) const
{
    for (CArea2Object* element : *this) {
        if (element != nullptr && element->m_code == code) {
            return element;
        }
    }
    return nullptr;
}
