// The archive form of the calculation elements, with the conversions of older records.
#include <unordered_set>

#include "CArchive.h"
#include "CArea2Object.h"
#include "CSumetraParam.h"

namespace {

// Archive versions of the records.
constexpr int kListVersion = 1001;          // the element list, the entries' break marks
constexpr int kShowTotalBoolVersion = 1002; // the total display as a bool
constexpr int kListTypeFirstVersion = 1003; // the list type after the total display ...
constexpr int kListTypeLastVersion = 1045;  // ... until the area-object fields carry it
constexpr int kLegacyManualVersion = 1017;  // the manual values apart from the floors
constexpr int kLegacyAutoVersion = 1019;    // the automatic areas apart from the floors
constexpr int kFloorRecordsVersion = 1030;  // the floor records
constexpr int kShowTotalIntVersion = 1038;  // the total display as an int32

// Stored in an entry's third field; read and dropped.
constexpr int kReservedEntryField = -1;

// The least stored sizes, for bounding the counts read: an entry (four int32 and, from 1001, a bool), a GUID
// (an empty text), a floor record, the legacy items and an element in its smallest layout (mark, numbering
// style, an empty narrow name, rounding type, item number, code and an empty entry list).
constexpr int kMinEntryBytes = 4 * 4;
constexpr int kMinGuidBytes = 3;
// A record with nothing in it takes 27 bytes: mode 4, floor 2, manual area 8, empty formula 3, the
// list's own floor 2, and 4 for each of the two zero counts.
constexpr int kMinFloorRecordBytes = 4 + 2 + 8 + 3 + 2 + 4 + 4;
constexpr int kMinLegacyManualBytes = 2 + 8 + 3;
constexpr int kMinLegacyAutoBytes = 2 + 4;
constexpr int kMinElementBytes = 4 + 4 + 3 + 4 + 4 + 4 + 4;

// Calls read with an index of the project's figures when the archive reads, an empty one when it writes.
template <class Transfer>
auto WithFigureIndex(CArchive& ar, CSumetraParam* param, Transfer transfer)
{
    // The index is a temporary that lives until transfer returns, so transfer must not keep a
    // reference to it. Building it walks the figures of the whole project; code that reads many
    // records should make one index and call the overloads that take it.
    return transfer(CArea2ListFigureIndex(ar.IsLoading() ? param : nullptr));
}

} // namespace

CArea2ListFigureIndex::CArea2ListFigureIndex(CSumetraParam* param)
{
    // Without a project the table stays empty, a state that Find and FindInFloor test for before
    // they hash.
    if (param == nullptr) {
        return;
    }
    // The number of figures is an upper bound for the number of codes, since null figures and
    // repeated codes are counted too. Sizing the table from it keeps the Insert calls below from
    // growing it again.
    std::size_t count = 0;
    for (const CFloorParam& floor : param->m_floors) {
        count += floor.m_figures.size();
    }
    Reserve(count);
    m_candidates.reserve(count);
    for (std::size_t floor = 0; floor < param->m_floors.size(); ++floor) {
        for (const CArea1ObjectPtr& figure : param->m_floors[floor].m_figures) {
            if (figure) {
                Insert(floor, figure);
            }
        }
    }
}

void CArea2ListFigureIndex::Reserve(std::size_t codes)
{
    // The slot count stays a power of two because SlotOf wraps with a mask. It starts at 16, which
    // serves up to 8 codes; a ninth gives 16 < 18 and doubles it to 32.
    std::size_t slots = m_first.empty() ? 16 : m_first.size();
    while (slots < 2 * codes) {
        slots *= 2;
    }
    if (slots == m_first.size()) {
        return;
    }
    // The chains stay as they are; only their heads move to the slots of the larger table.
    std::vector<std::uint32_t> heads;
    // The heads are set aside first, because assign wipes the old slots. They are indices into
    // m_candidates, which does not change here, so they stay valid.
    heads.reserve(m_codes);
    for (const std::uint32_t head : m_first) {
        if (head != kNone) {
            heads.push_back(head);
        }
    }
    m_first.assign(slots, kNone);
    for (const std::uint32_t head : heads) {
        // SlotOf probes the new table while it fills. The heads have distinct codes, so each
        // search ends at a free slot.
        m_first[SlotOf(m_candidates[head].code)] = head;
    }
}

void CArea2ListFigureIndex::Insert(std::size_t floorIndex, const CArea1ObjectPtr& figure)
{
    // This must come before SlotOf, as growing the table moves the slots. It also gives the first
    // insertion into an empty index a table to hash into.
    Reserve(m_codes + 1);
    const std::size_t slot = SlotOf(figure->m_code);
    std::uint32_t before = kNone;
    std::uint32_t at = m_first[slot];
    // Afterwards before is the last candidate of a lower floor, or kNone, and at is the first one
    // of the same or a higher floor, or kNone.
    while (at != kNone && m_candidates[at].floor < floorIndex) {
        before = at;
        at = m_candidates[at].next;
    }
    // Only the first figure of a code in each floor's list is a candidate.
    if (at != kNone && m_candidates[at].floor == floorIndex) {
        return;
    }
    const auto index = static_cast<std::uint32_t>(m_candidates.size());
    // The object's floor and the list's floor index are kept apart because Find compares the first
    // and FindInFloor the second. Code and floor are copies: changing them on the figure later
    // does not update the index.
    m_candidates.push_back({figure->m_code, figure->m_object.head.floorInd, floorIndex, figure, at});
    // With a chain for floors 0 and 3, a figure for floor 2 gets the candidate of floor 3 as its
    // next, and the candidate of floor 0 then points to it. Without a lower floor the new
    // candidate becomes the head, and it counts as a new code only when the slot was free.
    if (before == kNone) {
        if (m_first[slot] == kNone) {
            ++m_codes;
        }
        m_first[slot] = index;
    } else {
        m_candidates[before].next = index;
    }
}

void CArea2ListFigureIndex::Add(std::size_t floorIndex, const CArea1ObjectPtr& figure)
{
    if (figure) {
        Insert(floorIndex, figure);
    }
}

std::size_t CArea2ListFigureIndex::SlotOf(int code) const
{
    // The table must not be empty here: size() - 1 would wrap round to a mask of all ones and the
    // probe would read outside the vector.
    const std::size_t mask = m_first.size() - 1;
    // Fibonacci hashing spreads neighbouring codes over the table.
    std::size_t slot = static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(code)) *
                                                 0x9E3779B97F4A7C15ULL) >> 32) & mask;
    // Linear probing that ends at the code or at a free slot. Reserve keeps at least half of the
    // slots free, so the loop ends; with 16 slots the probe goes from 15 on to 0.
    while (m_first[slot] != kNone && m_candidates[m_first[slot]].code != code) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

CArea1ObjectPtr CArea2ListFigureIndex::Find(int code, const short* floor) const
{
    if (m_first.empty()) {
        return nullptr;
    }
    for (std::uint32_t i = m_first[SlotOf(code)]; i != kNone; i = m_candidates[i].next) {
        const Candidate& candidate = m_candidates[i];
        // The floor asked for is compared with the floor of the object, not with the floor whose
        // list holds the figure. A candidate that does not fit is passed over and the next floor's
        // candidate is tried.
        if (floor == nullptr || candidate.objectFloor == *floor) {
            return candidate.figure;
        }
    }
    return nullptr;
}

CArea1Object* CArea2ListFigureIndex::FindInFloor(std::size_t floorIndex, int code) const
{
    if (m_first.empty()) {
        return nullptr;
    }
    // The chain is in floor order, so the walk can stop at the first higher floor: asked for floor
    // 2 in a chain of floors 0 and 3, it ends at 3 and answers null.
    for (std::uint32_t i = m_first[SlotOf(code)]; i != kNone && m_candidates[i].floor <= floorIndex;
         i = m_candidates[i].next) {
        if (m_candidates[i].floor == floorIndex) {
            return m_candidates[i].figure.get();
        }
    }
    return nullptr;
}

// ---- Entries ------------------------------------------------------------------------------------------------------

void CArea2List::Serialize(CArchive& ar, CSumetraParam* param, short* floor)
{
    WithFigureIndex(ar, param, [&](const CArea2ListFigureIndex& figures) { Serialize(ar, figures, floor); });
}

void CArea2List::Serialize(CArchive& ar, const CArea2ListFigureIndex& figures, const short* floor)
{
    int reserved = kReservedEntryField;
    if (!ar.IsLoading()) {
        // An entry without a figure is written with code 0, so the record keeps its full set of
        // fields.
        int code = m_figure ? m_figure->m_code : 0;
        ar.Serialize(m_roundType);
        ar.Serialize(m_operator);
        ar.Serialize(reserved);
        m_crMark.Serialize(ar);
        ar.Serialize(code);
        return;
    }
    // The fields go into a separate entry, so an exception halfway leaves this one untouched.
    CArea2List read(nullptr, COperatorTable::OPERATOR_PLUS);
    int code = 0;
    ar.Serialize(read.m_roundType);
    ar.Serialize(read.m_operator);
    // The value is not used, but it has to be consumed so that the break mark and the code are
    // read from their places.
    ar.Serialize(reserved);
    read.m_crMark.Serialize(ar);
    ar.Serialize(code);
    // The figures must already be in the project when the index is made, since the entry stores
    // just the code and takes its figure from here.
    read.m_figure = figures.Find(code, floor);
    *this = std::move(read);
}

void CArea2ListArray::Serialize(CArchive& ar, CSumetraParam* param, short* floor)
{
    WithFigureIndex(ar, param, [&](const CArea2ListFigureIndex& figures) { Serialize(ar, figures, floor); });
}

void CArea2ListArray::Serialize(CArchive& ar, const CArea2ListFigureIndex& figures, const short* floor)
{
    if (!ar.IsLoading()) {
        ar << static_cast<int>(size());
        for (CArea2List& entry : *this) {
            entry.Serialize(ar, figures, floor);
        }
        return;
    }
    // From version 1001 the break mark adds a byte, so an entry takes at least 17 bytes instead of
    // 16.
    const int count = ar.ReadCount(ar.GetVersion() >= kListVersion ? kMinEntryBytes + 1 : kMinEntryBytes);
    // Entries without figure, and further entries of a figure code already read, are dropped.
    std::vector<CArea2List> read;
    std::unordered_set<int> codes;
    for (int i = 0; i < count; ++i) {
        CArea2List entry(nullptr, COperatorTable::OPERATOR_PLUS);
        entry.Serialize(ar, figures, floor);
        // The entry has been read in full by now, so dropping it does not disturb the position of
        // the next one. A code is recorded only once its figure was found. Codes 5, 7, 5 with
        // known figures leave the entries of 5 and 7, the first 5 winning.
        if (entry.m_figure && codes.insert(entry.m_figure->m_code).second) {
            read.push_back(std::move(entry));
        }
    }
    // The old entries are replaced only after the last one was read. The base class's swap
    // exchanges the entries alone, so m_floor of a derived list is not affected.
    std::vector<CArea2List>::swap(read);
}

void CArea2ListArray2::Serialize(CArchive& ar, CSumetraParam* param, short* floor)
{
    WithFigureIndex(ar, param, [&](const CArea2ListFigureIndex& figures) { Serialize(ar, figures, floor); });
}

void CArea2ListArray2::Serialize(CArchive& ar, const CArea2ListFigureIndex& figures, const short* floor)
{
    ar.SerializeRecord(*this, [&](CArea2ListArray2& list) {
        ar.Serialize(list.m_floor);
        // The qualified name selects the base class's version; a plain Serialize with these
        // arguments would call this method again without end.
        list.CArea2ListArray::Serialize(ar, figures, floor);
    });
}

void CArea2ObjectAutoAreaGuidArray::Serialize(CArchive& ar)
{
    ar.SerializeRecord(*this, [&](CArea2ObjectAutoAreaGuidArray& guids) {
        ar.SerializeList(guids, kMinGuidBytes, [&](GS::Guid& guid) { ar.Serialize(guid); });
    });
}

// ---- Floor records ------------------------------------------------------------------------------------------------

void CArea2ObjectFloor::Serialize(CArchive& ar, CSumetraParam* param)
{
    WithFigureIndex(ar, param, [&](const CArea2ListFigureIndex& figures) { Serialize(ar, figures); });
}

void CArea2ObjectFloor::Serialize(CArchive& ar, const CArea2ListFigureIndex& figures)
{
    ar.SerializeRecord(*this, [&](CArea2ObjectFloor& record) {
        ar.Serialize(record.m_mode);
        ar.Serialize(record.m_floor);
        ar.Serialize(record.m_manualArea);
        CAreaNameArray::SerializeText(ar, record.m_manualEquation);
        // The entries are those of figures on this record's floor.
        const short floor = record.m_floor;
        // The record's floor has to be read before the entries, because it selects their figures.
        // On reading, an entry whose figure's object lies on another floor finds none and is
        // dropped by the list. The list's own floor number plays no part in this.
        record.m_list.Serialize(ar, figures, &floor);
        record.m_autoAreas.Serialize(ar);
    });
}

void CArea2ObjectFloorArray::Serialize(CArchive& ar, CSumetraParam* param)
{
    WithFigureIndex(ar, param, [&](const CArea2ListFigureIndex& figures) { Serialize(ar, figures); });
}

void CArea2ObjectFloorArray::Serialize(CArchive& ar, const CArea2ListFigureIndex& figures)
{
    ar.SerializeRecord(*this, [&](CArea2ObjectFloorArray& records) {
        ar.SerializeList(records, kMinFloorRecordBytes,
                         [&](CArea2ObjectFloor& record) { record.Serialize(ar, figures); });
    });
}

// ---- Legacy floor lists -------------------------------------------------------------------------------------------

void CArea2ObjectManual::Serialize(CArchive& ar)
{
    ar.Serialize(m_floor);
    ar.Serialize(m_area);
    CAreaNameArray::SerializeText(ar, m_text);
}

void CArea2ObjectManualArray::Serialize(CArchive& ar)
{
    ar.SerializeList(*this, kMinLegacyManualBytes, [&](CArea2ObjectManual& item) { item.Serialize(ar); });
}

void CArea2ObjectAutoArea::Serialize(CArchive& ar)
{
    ar.Serialize(m_floor);
    m_guids.Serialize(ar);
}

void CArea2ObjectAutoAreaArray::Serialize(CArchive& ar)
{
    ar.SerializeList(*this, kMinLegacyAutoBytes, [&](CArea2ObjectAutoArea& item) { item.Serialize(ar); });
}

// ---- Elements -----------------------------------------------------------------------------------------------------

bool CArea2Object::Serialize(CArchive& ar, CSumetraParam* param)
{
    return WithFigureIndex(
        ar, param, [&](const CArea2ListFigureIndex& figures) { return Serialize(ar, param, figures); });
}

bool CArea2Object::Serialize(CArchive& ar, CSumetraParam*, const CArea2ListFigureIndex& figures)
{
    const int version = ar.GetVersion();
    // Writing uses the newest layout without looking at the version: the list type and the
    // separate legacy lists are not written after the total display.
    if (!ar.IsLoading()) {
        CAreaObject::Serialize(ar);
        m_floors.Serialize(ar, figures);
        ar.Serialize(m_showTotal);
        return true;
    }
    // Reading works on a copy, so this element changes only at the final move. Fields that an
    // older archive does not hold keep the values the element had before.
    CArea2Object read(*this);
    // A failure here passes to the list, which stops.
    read.CAreaObject::Serialize(ar);
    try {
        if (version >= kFloorRecordsVersion) {
            read.m_floors.Serialize(ar, figures);
        } else {
            // One flat list: each entry goes to the record of its figure's floor, in mode 1.
            CArea2ListArray entries;
            // No floor is given, so a figure is accepted from whichever floor has its code first;
            // the figure's object then decides the record.
            entries.Serialize(ar, figures, nullptr);
            for (CArea2List& entry : entries) {
                // The list has dropped entries without a figure, so m_figure can be used
                // unchecked. The record is looked up anew for each entry because SearchFloor may
                // append and move the others. Figures on floors 0, 1, 0 give two records, the
                // first with two entries.
                CArea2ObjectFloor* record = read.m_floors.SearchFloor(entry.m_figure->m_object.head.floorInd);
                record->m_mode = CArea2ObjectFloor::MODE_AREA1;
                record->m_list.push_back(std::move(entry));
            }
        }
        // Versions 1002 to 1037 hold a bool, where true becomes SHOWTOTAL_MARK. Before 1002
        // nothing is stored and the present value stays.
        if (version >= kShowTotalIntVersion) {
            ar.Serialize(read.m_showTotal);
        } else if (version >= kShowTotalBoolVersion) {
            bool shown = false;
            ar >> shown;
            read.m_showTotal = shown ? SHOWTOTAL_MARK : SHOWTOTAL_NONE;
        }
        if (version >= kListTypeFirstVersion && version <= kListTypeLastVersion) {
            ar.Serialize(read.m_listType);
        }
        // The legacy lists follow the total display and the list type in the archive, so they must
        // be read after both.
        if (version < kFloorRecordsVersion) {
            read.ReadLegacyFloors(ar);
        }
    } catch (unsigned int) {
        return false;
    }
    *this = std::move(read);
    return true;
}

void CArea2Object::ReadLegacyFloors(CArchive& ar)
{
    const int version = ar.GetVersion();
    if (version >= kLegacyManualVersion) {
        CArea2ObjectManualArray manual;
        manual.Serialize(ar);
        for (CArea2ObjectManual& item : manual) {
            CArea2ObjectFloor* record = m_floors.SearchFloor(item.m_floor);
            record->m_mode = CArea2ObjectFloor::MODE_MANUAL;
            record->m_manualArea = item.m_area;
            record->m_manualEquation = std::move(item.m_text);
        }
    }
    // The automatic list comes second and so decides the mode. A floor with flat entries, a manual
    // value and automatic areas goes through modes 1, 2 and 3 and ends in MODE_AUTO, while its
    // entries, manual area and formula stay in the record.
    if (version >= kLegacyAutoVersion) {
        CArea2ObjectAutoAreaArray automatic;
        automatic.Serialize(ar);
        for (CArea2ObjectAutoArea& item : automatic) {
            CArea2ObjectFloor* record = m_floors.SearchFloor(item.m_floor);
            record->m_mode = CArea2ObjectFloor::MODE_AUTO;
            record->m_autoAreas = std::move(item.m_guids);
        }
    }
}

bool CArea2ObjectArray::Serialize(CArchive& ar, CSumetraParam* param)
{
    // An archive this old has no count to read, so nothing is touched and the call still counts as
    // a success.
    if (ar.GetVersion() < kListVersion) {
        return true;
    }
    if (!ar.IsLoading()) {
        ar << static_cast<int>(size());
        const CArea2ListFigureIndex none(nullptr);
        for (CArea2Object& element : *this) {
            element.Serialize(ar, param, none);
        }
        return true;
    }
    try {
        const int count = ar.ReadCount(kMinElementBytes);
        // One index serves the whole list; reading elements does not change the project's figures,
        // so it stays valid throughout.
        const CArea2ListFigureIndex figures(param);
        CArea2ObjectArray read;
        for (int i = 0; i < count; ++i) {
            // These starting values matter for old archives: before version 1002 the total display
            // stays SHOWTOTAL_MARK, and before 1003 no separate list type replaces
            // LISTTYPE_FORMULA.
            CArea2Object& element = read.emplace_back(param, CAreaNameArray(), 0,
                                                      CArea2ListTypeTable::LISTTYPE_FORMULA,
                                                      CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                                                      CItemType2Table::STYLE_NUMBER, -1, -1);
            if (!element.Serialize(ar, param, figures)) {
                return false;
            }
        }
        // Splicing happens after the last element was read, and it moves the nodes without
        // copying, so elements already in the list keep their addresses.
        splice(end(), read);
    } catch (unsigned int) {
        // This takes the exceptions of the count and of an element's area-object fields; later
        // failures inside an element arrive as false above.
        return false;
    }
    return true;
}
