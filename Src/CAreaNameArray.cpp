/*
 * Holds a common name with per-floor exceptions and stores both in a text form chosen by the
 * archive version. Lookups scan the entries for the floor and fall back to the common name.
 * SetName2 adds no entry equal to the common name, so a floor without one follows later changes of
 * m_name. Serialization works on a copy that replaces the names at the end.
 */
#include "CAreaNameArray.h"

#include <algorithm>
#include <string>

#include "CArchive.h"
#include "StoredText.h"

namespace {

// From this archive version names are stored as GS::UniString, before it as narrow texts.
constexpr int kUniStringNamesVersion = 1043;
// The least stored size of a per-floor name: int16 floor and an empty text (length and NUL).
constexpr int kMinAreaNameBytes = 2 + 3;

}  // namespace

void CAreaNameArray::SerializeText(CArchive& ar, GS::UniString& text)
{
    if (ar.GetVersion() >= kUniStringNamesVersion) {
        ar.Serialize(text);
    } else {
        SerializeNarrowName(ar, text);
    }
}

void CAreaNameArray::SerializeNarrowName(CArchive& ar, GS::UniString& name)
{
    std::string narrow = ar.IsLoading() ? std::string() : EncodeStoredText(name, CC_ShiftJIS);
    ar.Serialize(narrow);
    // Only loading writes back, so storing never replaces the caller's name by its Shift_JIS round
    // trip.
    if (ar.IsLoading()) {
        name = DecodeStoredText(narrow, CC_ShiftJIS);
    }
}

void CAreaName::Serialize(CArchive& ar)
{
    short floor = m_floor;
    GS::UniString name = m_name;
    ar.Serialize(floor);
    CAreaNameArray::SerializeText(ar, name);
    m_floor = floor;
    m_name = std::move(name);
}

CAreaNameArray::CAreaNameArray(const unsigned short* name) : m_name(name != nullptr ? GS::UniString(name) : GS::UniString())
{
}

CAreaNameArray::CAreaNameArray(const GS::uchar_t* name) : m_name(name != nullptr ? GS::UniString(name) : GS::UniString())
{
}

GS::UniString CAreaNameArray::GetName(short floor) const
{
    for (const CAreaName& name : *this) {
        if (name.m_floor == floor) {
            return name.m_name;
        }
    }
    return m_name;
}

void CAreaNameArray::SetName2(short floor, const GS::UniString& name)
{
    // With the common name "A", setting a floor to "B" adds an entry, and setting it back to "A"
    // removes that entry again.
    if (name == m_name) {
        Erase(floor);
        return;
    }
    for (CAreaName& entry : *this) {
        if (entry.m_floor == floor) {
            entry.m_name = name;
            return;
        }
    }
    emplace_back(floor, name);
}

void CAreaNameArray::Erase(short floor)
{
    const auto entry = std::find_if(begin(), end(), [floor](const CAreaName& name) { return name.m_floor == floor; });
    if (entry != end()) {
        erase(entry);
    }
}

bool CAreaNameArray::operator==(const CAreaNameArray& other) const
{
    // The cast selects the vector's comparison; without it this operator would call itself without
    // end.
    return m_name == other.m_name && static_cast<const std::vector<CAreaName>&>(*this) == other;
}

void CAreaNameArray::Serialize(CArchive& ar)
{
    CAreaNameArray result = *this;
    SerializeText(ar, result.m_name);
    if (ar.IsLoading()) {
        // Entries are read in place; the list grows only as entries are read.
        const std::size_t count = static_cast<std::size_t>(ar.ReadCount(kMinAreaNameBytes));
        for (std::size_t i = 0; i < count; ++i) {
            // Entries already held are reused: with 3 held and a count of 5, three are overwritten
            // and two appended. With a count of 1, the resize below drops the other two.
            if (i == result.size()) {
                result.emplace_back();
            }
            result[i].Serialize(ar);
        }
        result.resize(count);
    } else {
        ar << static_cast<int>(result.size());
        for (CAreaName& name : result) {
            name.Serialize(ar);
        }
    }
    *this = std::move(result);
}
