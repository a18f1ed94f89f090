/*
 * Searches, orders, numbers and archives lists of area figures. Item numbers count separately for
 * each pair of mark and numbering style; CheckItemNo collects these groups in a
 * CWorkSetItemArrayArray and then either numbers only the figures that have no number or renumbers
 * whole groups from zero. SetSortIndex and the renumbering save each figure they change to its
 * object at once. Reading an archive fills a copy of the list that replaces the original only
 * after the last entry, and its entry size must match the short form written by
 * CArea1Object::Serialize.
 */
#include "CArea1ObjectArray.h"

#include <algorithm>
#include <unordered_set>

#include "CArchive.h"
#include "CArea1ObjectFactory.h"
#include "CSumetraParam.h"

namespace {

// Project archive versions: the list from 1001, each figure's short form (three int32) from 1002.
constexpr int kListVersion = 1001;
constexpr int kShortFormVersion = 1002;
constexpr int kKindBytes = 4;
constexpr int kShortFormBytes = 3 * 4;

bool InGroup(const CArea1Object& figure, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style)
{
    return figure.m_mark == mark && figure.m_style == style;
}

// Without project data gaps are left open.
bool FillsGaps(const CSumetraParam* param)
{
    return param != nullptr && param->m_env.m_fillGaps;
}

} // namespace

void CArea1ObjectPtrArray::Add(const CArea1ObjectPtr& figure)
{
    // Compares pointers, not codes: the same record is added once, but two records with equal
    // codes both stay.
    if (std::find(begin(), end(), figure) == end()) {
        push_back(figure);
    }
}

int CArea1ObjectPtrArray::SearchIndex(int code) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i] && (*this)[i]->m_code == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CArea1ObjectPtrArray::GetMaxItemNo() const
{
    int highest = -1;
    for (const CArea1ObjectPtr& figure : *this) {
        if (figure) {
            highest = std::max(highest, figure->m_itemNo);
        }
    }
    return highest;
}

int CArea1ObjectArray::GetSize(short layer) const
{
    // CArea1ObjectPtrArray's searches pass over null pointers, but the methods of this list use
    // each entry untested, so a null pointer must never be put into it.
    return static_cast<int>(
        std::count_if(begin(), end(), [layer](const CArea1ObjectPtr& f) { return f->m_object.head.layer == layer; }));
}

void CArea1ObjectArray::Remove(const CArea1ObjectPtrArray& figures)
{
    for (const CArea1ObjectPtr& figure : figures) {
        // Looks for the shared record itself. A figure that is not in the list is passed over.
        const auto found = std::find(begin(), end(), figure);
        if (found != end()) {
            erase(found);
        }
    }
}

bool CArea1ObjectArray::Remove(const API_Elem_Head* element)
{
    if (element == nullptr) {
        return false;
    }
    const auto found = std::find_if(
        begin(), end(), [element](const CArea1ObjectPtr& f) { return f->m_object.head.guid == element->guid; });
    if (found == end()) {
        return false;
    }
    erase(found);
    return true;
}

CArea1ObjectPtr CArea1ObjectArray::Search(const API_Elem_Head* element) const
{
    if (element == nullptr) {
        return nullptr;
    }
    for (const CArea1ObjectPtr& figure : *this) {
        if (figure->m_object.head.guid == element->guid) {
            return figure;
        }
    }
    return nullptr;
}

CArea1ObjectPtr CArea1ObjectArray::Search(int code) const
{
    for (const CArea1ObjectPtr& figure : *this) {
        if (figure->m_code == code) {
            return figure;
        }
    }
    return nullptr;
}

void CArea1ObjectArray::SetSortIndex()
{
    const std::size_t count = size();
    // The indexes are in order when each of 0 to count - 1 occurs once, whatever the order in the
    // list: 2, 0, 1 is left alone. With 0, 0, 1 all are in range, but slot 2 stays unseen, so a
    // duplicate always shows up as a missing index.
    std::vector<bool> seen(count, false);
    bool inOrder = true;
    for (const CArea1ObjectPtr& figure : *this) {
        const int index = figure->m_sortIndex;
        if (index < 0 || static_cast<std::size_t>(index) >= count) {
            inOrder = false;
        } else {
            seen[static_cast<std::size_t>(index)] = true;
        }
    }
    if (inOrder && std::all_of(seen.begin(), seen.end(), [](bool b) { return b; })) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        CArea1Object& figure = *(*this)[i];
        // Renumbering follows the list position, and only changed figures are saved: 0, 0, 1
        // becomes 0, 1, 2 with two records written.
        if (figure.m_sortIndex != static_cast<int>(i)) {
            figure.m_sortIndex = static_cast<int>(i);
            // An object whose record cannot be written keeps its old index, which the next pass renumbers again.
            static_cast<void>(figure.Save());
        }
    }
}

bool CArea1ObjectArray::IsExistNo(CSumetraParam* /*param*/, CItemType1Table::ITEMTYPE mark,
                                  CItemType2Table::ITEMTYPE style, int itemNo) const
{
    return std::any_of(begin(), end(), [&](const CArea1ObjectPtr& f) {
        return InGroup(*f, mark, style) && f->m_itemNo == itemNo;
    });
}

int CArea1ObjectArray::GetStartNo(CSumetraParam* param, CItemType1Table::ITEMTYPE mark,
                                  CItemType2Table::ITEMTYPE style, int start) const
{
    std::unordered_set<int> used;
    for (const CArea1ObjectPtr& figure : *this) {
        if (InGroup(*figure, mark, style)) {
            used.insert(figure->m_itemNo);
        }
    }
    // When gaps are filled, start is ignored. With 0, 1 and 3 in use and start 3, filling gives 2,
    // otherwise the result is 4.
    int candidate = FillsGaps(param) ? 0 : start;
    while (used.count(candidate) != 0) {
        ++candidate;
    }
    return candidate;
}

int CArea1ObjectArray::GetMaxItemNo(CSumetraParam* /*param*/, CItemType1Table::ITEMTYPE mark,
                                    CItemType2Table::ITEMTYPE style) const
{
    // An empty group gives -1, so that the highest number plus one makes 0 the first number in
    // CheckItemNo.
    int highest = -1;
    for (const CArea1ObjectPtr& figure : *this) {
        if (InGroup(*figure, mark, style)) {
            highest = std::max(highest, figure->m_itemNo);
        }
    }
    return highest;
}

void CArea1ObjectArray::CheckItemNo(CSumetraParam* param)
{
    CWorkSetItemArrayArray groups;
    for (const CArea1ObjectPtr& figure : *this) {
        // Each figure adds one slot to its group, so a group's m_used is as long as the group has
        // figures.
        groups.Add(figure->m_mark, figure->m_style);
    }
    if (!FillsGaps(param)) {
        for (const CWorkSetItemArray& group : groups) {
            // Existing numbers and gaps stay; only negative numbers are replaced, continuing after
            // the highest. With 0, 4 and -1 the last figure gets 5.
            int next = GetMaxItemNo(param, group.m_mark, group.m_style) + 1;
            for (const CArea1ObjectPtr& figure : *this) {
                if (InGroup(*figure, group.m_mark, group.m_style) && figure->m_itemNo < 0) {
                    figure->m_itemNo = next++;
                }
            }
        }
        return;
    }
    for (const CArea1ObjectPtr& figure : *this) {
        // Never null here, because the first loop has added a group for every figure.
        CWorkSetItemArray* group = groups.Search(figure->m_mark, figure->m_style);
        const int number = figure->m_itemNo;
        // A gapless group uses exactly the numbers from 0 to its size - 1, so a number outside
        // that range already calls for renumbering.
        if (number >= 0 && static_cast<std::size_t>(number) < group->m_used.size()) {
            group->m_used[static_cast<std::size_t>(number)] = true;
        } else {
            group->m_renumber = true;
        }
    }
    for (CWorkSetItemArray& group : groups) {
        // A slot left false means a gap or a duplicate: 0, 2, 2 in a group of three never marks
        // slot 1.
        if (std::find(group.m_used.begin(), group.m_used.end(), false) != group.m_used.end()) {
            group.m_renumber = true;
        }
        if (!group.m_renumber) {
            continue;
        }
        // Numbers are given in list order. For 0, 2, 2 the second figure becomes 1 and is saved,
        // while the first and third already fit and are not written.
        int next = 0;
        for (const CArea1ObjectPtr& figure : *this) {
            if (!InGroup(*figure, group.m_mark, group.m_style)) {
                continue;
            }
            if (figure->m_itemNo != next) {
                figure->m_itemNo = next;
                // An object whose record cannot be written keeps its old number, which the next pass renumbers.
                static_cast<void>(figure->Save());
            }
            ++next;
        }
    }
}

bool CArea1ObjectArray::Serialize(CArchive& ar, CSumetraParam* param)
{
    const int version = ar.GetVersion();
    if (!ar.IsLoading()) {
        ar << static_cast<int>(size());
        for (const CArea1ObjectPtr& figure : *this) {
            // The kind stands before the short form, because the reader must know it to create the
            // right class before that form can be read.
            ar << static_cast<int>(figure->m_type);
            figure->Serialize(ar);
        }
        return true;
    }
    // Archives before the list existed have nothing to read here, and the present list stays.
    if (version < kListVersion) {
        return true;
    }
    // 4 bytes per entry in version 1001, and 4 + 12 = 16 from version 1002.
    const int entryBytes = kKindBytes + (version >= kShortFormVersion ? kShortFormBytes : 0);
    // Starts from the present entries, so loaded figures are appended to them. Every early return
    // below drops this copy and leaves the list as it was.
    CArea1ObjectArray read(*this);
    try {
        const int count = ar.ReadCount(entryBytes);
        for (int i = 0; i < count; ++i) {
            int kind = 0;
            ar >> kind;
            // Code 0 and item number -1 are only starting values that the short form replaces.
            // Version 1001 has no such form, and a negative number is what CheckItemNo takes as
            // not yet numbered.
            CArea1ObjectPtr figure =
                CreateArea1Object(param, static_cast<CArea1Object::TYPE>(kind), 0, CItemType1Table::MARK_UNDEFINED,
                                  CItemType2Table::STYLE_UNDEFINED, -1);
            // An entry for which no figure is created is dropped, but its three ints must still be
            // consumed, or the next kind would be read from the middle of this entry.
            if (!figure) {
                if (version >= kShortFormVersion) {
                    int dropped = 0;
                    ar >> dropped >> dropped >> dropped;
                }
                continue;
            }
            if (!figure->Serialize(ar)) {
                return false;
            }
            read.push_back(std::move(figure));
        }
    } catch (unsigned int) {
        return false;
    }
    *this = std::move(read);
    return true;
}

// Called once per figure, not once per group: the first call for a pair creates the group, and
// every call adds the slot that CheckItemNo later ticks off.
void CWorkSetItemArrayArray::Add(CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style)
{
    CWorkSetItemArray* group = Search(mark, style);
    if (group == nullptr) {
        group = &emplace_back();
        group->m_mark = mark;
        group->m_style = style;
    }
    group->m_used.push_back(false);
}

// Returns null for an unknown pair, which Add uses to decide on a new group. The pointer leads
// into the container, so it should not be kept across a later Add.
CWorkSetItemArray* CWorkSetItemArrayArray::Search(CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style)
{
    for (CWorkSetItemArray& group : *this) {
        if (group.m_mark == mark && group.m_style == style) {
            return &group;
        }
    }
    return nullptr;
}
