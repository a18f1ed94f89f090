#pragma once

#include <cstddef>

class CKivArchiveCore;
class CKivFileIO;
class CKivHSite;
class CKivSiteTable;

// The older stored form of a site edge's setback-line conditions and check values: a separate record per edge
// beside the site. It holds no data of its own: reading an old record fills the edge, writing stores the
// edge's values in the old form.
class CLineCondEx {
public:
    CLineCondEx() = default;
    CLineCondEx(const CLineCondEx&) = default;
    CLineCondEx& operator=(const CLineCondEx&) = default;
    virtual ~CLineCondEx() = default;

    bool operator==(const CLineCondEx&) const { return true; }
    bool operator!=(const CLineCondEx&) const { return false; }

    // [from version 2: "CLineCondEx"] [up to version 19: the four setbacks, the condition's two setback
    // distances, direction and length; the option flags (from version 7 two bytes, before one int); the option
    // value] the two stored shorts and stored doubles 1 to 8 (below version 17 seven floats, the second the
    // adopted road width); [up to version 19: the calculation flags with the condition's bytes, the begin and
    // corner points] [versions 12 to 17: the condition]. Reading changes the edge only when the whole record
    // was read; false for no edge.
    bool Serialize(CKivArchiveCore& ar, CKivSiteTable* edge);
    // The file form holds nothing.
    bool LoadData(CKivFileIO& file, int* remaining, bool unused);
    bool SaveData(CKivFileIO& file) const;
};

// The old per-edge record list of a site, one entry per edge in order. The entries carry no data, so the list
// keeps only its length.
class CLineCondExArea {
public:
    CLineCondExArea() = default;
    CLineCondExArea(const CLineCondExArea&) = default;
    CLineCondExArea& operator=(const CLineCondExArea&) = default;
    virtual ~CLineCondExArea() = default;

    int GetSize() const { return static_cast<int>(m_count); }
    void SetSize(int count) { m_count = count > 0 ? static_cast<std::size_t>(count) : 0; }

    // The same number of entries.
    bool operator==(const CLineCondExArea& other) const { return m_count == other.m_count; }
    bool operator!=(const CLineCondExArea& other) const { return !(*this == other); }

    // [from version 2: "CLineCondExArea"] int32 count, then entry i's old record read into or written from
    // edge i of the site. A count beyond the site's edges is refused (false, the archive's error set) and
    // reading changes the site and the list only when every record was read.
    bool SerializeOld(CKivArchiveCore& ar, CKivHSite* site);
    // File form: int32 -1000, then int32 count; a plain count of 0 or more is read as well.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

private:
    std::size_t m_count = 0;
};
