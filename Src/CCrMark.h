#pragma once

#include <vector>

#include "UniString.hpp"

class CArchive;
class CSumetraUserDataCore;

// The line-break mark of one term of a formula: set when a line break follows the term. Inside formula texts
// a break is written as "#".
class CCrMark {
public:
    CCrMark() = default;
    explicit CCrMark(bool cr) : cr(cr) {}

    bool operator==(const CCrMark& other) const { return cr == other.cr; }
    bool operator!=(const CCrMark& other) const { return !(*this == other); }

    // The break text: always "#".
    static GS::UniString GetMarkStr();
    // "#" when forced or set, else the empty text.
    GS::UniString GetStr(bool force) const;

    // One bool; read only from archive version 1001 (older data leaves the mark as it was).
    void Serialize(CArchive& ar);
    // One bool in an element's user data; read only from block version 1.
    void Serialize(CSumetraUserDataCore& ud);

    bool cr = false;
};

// The marks of a formula's terms, in term order.
class CCrMarkArray : public std::vector<CCrMark> {
public:
    // The lines of a formula text split at every "#": "a#b" gives a and b, "a##b" a, an empty line and b, "a#"
    // gives a alone, "#a" an empty line and a; an empty text gives no line. Each step goes to the debug output.
    static std::vector<GS::UniString> GetEquationList(GS::UniString formula);

    // int32 count, then the marks; read only from archive version 1001. A list that cannot be read whole stays
    // as it was.
    void Serialize(CArchive& ar);
    // The same in an element's user data; read only from block version 1.
    void Serialize(CSumetraUserDataCore& ud);
};
