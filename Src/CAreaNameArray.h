#pragma once

#include <vector>

#include "UniString.hpp"

class CArchive;

// The name of an item on one floor (story number).
class CAreaName {
public:
    CAreaName() = default;
    CAreaName(short floor, GS::UniString name) : m_floor(floor), m_name(std::move(name)) {}

    bool operator==(const CAreaName& other) const { return m_floor == other.m_floor && m_name == other.m_name; }
    bool operator!=(const CAreaName& other) const { return !(*this == other); }

    // int16 floor, then the name: a GS::UniString from archive version 1043, a narrow text (code 32) before.
    void Serialize(CArchive& ar);

    short m_floor = 0;
    GS::UniString m_name;
};

// The names of a calculation element or subtotal folder: a common name, and the per-floor names (at most one
// per floor, in the order they were set) that differ from it.
class CAreaNameArray : public std::vector<CAreaName> {
public:
    CAreaNameArray() = default;
    explicit CAreaNameArray(const unsigned short* name);
    explicit CAreaNameArray(const GS::uchar_t* name);

    // The name of the first per-floor entry of the floor; the common name when the floor has none.
    GS::UniString GetName(short floor) const;
    // The floor's own name: none when it equals the common name (a name of the floor is removed), else the
    // floor's entry renamed, or a new entry appended.
    void SetName2(short floor, const GS::UniString& name);
    // Removes the first entry of the floor; the others keep their order.
    void Erase(short floor);

    // Common names equal, and the per-floor entries equal pairwise in order.
    bool operator==(const CAreaNameArray& other) const;
    bool operator!=(const CAreaNameArray& other) const { return !(*this == other); }

    // The common name (a GS::UniString from archive version 1043, a narrow text in code 32 before), an int32
    // count and the per-floor names. A record that cannot be read whole leaves the names as they were.
    void Serialize(CArchive& ar);

    // A name in the narrow form of older archives: a text in Shift_JIS (character code 32).
    static void SerializeNarrowName(CArchive& ar, GS::UniString& name);
    // A text in the form of the archive's version: a GS::UniString from 1043, the narrow form before.
    static void SerializeText(CArchive& ar, GS::UniString& text);

    GS::UniString m_name;
};
