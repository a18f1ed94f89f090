/*
 * Compares, saves and restores the list of calculation patterns by working through each pattern's
 * main tree, which is handed the pattern it belongs to. Both writers walk a tree twice, once to
 * count its records and once to store them, so that the count can stand before the records. Both
 * loaders fill a separate list and move it over this one at the end.
 */
#include "CSumetraParamArray.h"

#include "CArchive.h"
#include "CFileArchive.h"
#include "CSumetraParam.h"

namespace {
// The least stored size of one pattern: its record count.
constexpr int kMinPatternBytes = 4;
} // namespace

CSumetraParamArray::CSumetraParamArray() = default;
CSumetraParamArray::~CSumetraParamArray() = default;
CSumetraParamArray::CSumetraParamArray(const CSumetraParamArray& other) = default;
CSumetraParamArray::CSumetraParamArray(CSumetraParamArray&& other) noexcept = default;
CSumetraParamArray& CSumetraParamArray::operator=(const CSumetraParamArray& other) = default;
CSumetraParamArray& CSumetraParamArray::operator=(CSumetraParamArray&& other) noexcept = default;

bool CSumetraParamArray::operator==(const CSumetraParamArray& other) const
{
    // The cast selects the vector's own comparison; without it this operator would call itself
    // without end.
    return static_cast<const std::vector<CSumetraParam>&>(*this) == other;
}

bool CSumetraParamArray::IsTreeChanged(const CSumetraParamArray& other) const
{
    if (size() != other.size()) {
        return true;
    }
    for (std::size_t i = 0; i < size(); ++i) {
        CSumetraParam& mine = const_cast<CSumetraParam&>((*this)[i]);
        CSumetraParam& theirs = const_cast<CSumetraParam&>(other[i]);
        // Patterns are paired by position, so two unlike patterns that change places count as a
        // change.
        if (mine.m_mainTree.IsTreeChanged(&mine, theirs.m_mainTree, &theirs)) {
            return true;
        }
    }
    return false;
}

void CSumetraParamArray::Write(CFileArchive& ar) const
{
    ar << static_cast<int>(size());
    for (const CSumetraParam& pattern : *this) {
        CSumetraParam& source = const_cast<CSumetraParam&>(pattern);
        int count = 0;
        // Given a counter, this pass finds the number of records; the pass with a null counter
        // stores them.
        source.m_mainTree.Write3(ar, &source, &count);
        ar << count;
        source.m_mainTree.Write3(ar, &source, nullptr);
    }
}

void CSumetraParamArray::Read(CFileArchive& ar)
{
    int count = 0;
    // Each pattern takes at least 4 bytes, so with 40 bytes left a count above 10 is refused.
    if (!ar.ReadCount(count, kMinPatternBytes)) {
        return;
    }
    // Patterns are made one by one as their records are read, so that a damaged count allocates nothing.
    CSumetraParamArray read;
    // An error ends the loop early, and the partly read list is then dropped.
    for (int i = 0; i < count && ar.GetError() == CFileArchive::ERROR_NONE; ++i) {
        CSumetraParam& pattern = read.emplace_back();
        pattern.m_mainTree.Read3(ar, &pattern);
    }
    if (ar.GetError() == CFileArchive::ERROR_NONE) {
        *this = std::move(read);
    }
}

void CSumetraParamArray::SerializeEnv(CArchive& ar)
{
    if (!ar.IsLoading()) {
        ar << static_cast<int>(size());
        for (CSumetraParam& pattern : *this) {
            int count = 0;
            pattern.m_mainTree.SerializeEnv(ar, &pattern, &count);
            ar << count;
            pattern.m_mainTree.SerializeEnv(ar, &pattern, nullptr);
        }
        return;
    }
    const int count = ar.ReadCount(kMinPatternBytes);
    CSumetraParamArray read;
    for (int i = 0; i < count; ++i) {
        CSumetraParam& pattern = read.emplace_back();
        pattern.m_mainTree.SerializeEnv(ar, &pattern, nullptr);
    }
    *this = std::move(read);
}
