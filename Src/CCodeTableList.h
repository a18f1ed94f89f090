#pragma once

#include <vector>

#include "UniString.hpp"

// The common shape of the code tables: an ordered list of rows, each with a `code` and a `text`, built once by
// the list's constructor and never changed afterwards. Users walk the rows in order (the order in which the
// choices are offered) and look rows up by code.
template <class Row>
class CCodeTableList : public std::vector<Row> {
public:
    using Code = decltype(Row::code);

    // The first row with the code; null when no row has it. Valid for the list's lifetime.
    const Row* SearchFromCode(Code code) const
    {
        for (const Row& row : *this) {
            if (row.code == code) {
                return &row;
            }
        }
        return nullptr;
    }

protected:
    // A copy of the text of the first row with the code, or the fallback text.
    GS::UniString GetTextOf(Code code, const GS::UniString& fallback) const
    {
        const Row* row = SearchFromCode(code);
        return row != nullptr ? row->text : fallback;
    }

    // The text of the code's row ("未定義" without one), with "*" in front when the code is not the reference.
    GS::UniString GetTextAgainst(Code code, Code reference) const
    {
        GS::UniString text = GetTextOf(code, GS::UniString(u"未定義"));
        if (code != reference) {
            text.Insert(0, GS::UniString(u"*"));
        }
        return text;
    }

    // Rows compare pairwise in order; lists of other lengths differ.
    bool IsEqualTo(const CCodeTableList& other) const
    {
        if (this->size() != other.size()) {
            return false;
        }
        for (std::size_t i = 0; i < this->size(); ++i) {
            if ((*this)[i] != other[i]) {
                return false;
            }
        }
        return true;
    }
};
