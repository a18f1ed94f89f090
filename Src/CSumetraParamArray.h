#pragma once

#include <vector>

class CArchive;
class CFileArchive;
class CSumetraParam;

// The calculation patterns of the settings: one whole project data object per pattern, of which the main tree
// and the items it names are used. The element type is completed in CSumetraParam.h, which holds the settings
// that hold this list; the special members are therefore defined where it is complete.
class CSumetraParamArray : public std::vector<CSumetraParam> {
public:
    CSumetraParamArray();
    ~CSumetraParamArray();
    CSumetraParamArray(const CSumetraParamArray& other);
    CSumetraParamArray(CSumetraParamArray&& other) noexcept;
    CSumetraParamArray& operator=(const CSumetraParamArray& other);
    CSumetraParamArray& operator=(CSumetraParamArray&& other) noexcept;

    // The same count and every pattern equal.
    bool operator==(const CSumetraParamArray& other) const;
    bool operator!=(const CSumetraParamArray& other) const { return !(*this == other); }
    // Whether the counts differ or a pair of patterns differs in its trees.
    bool IsTreeChanged(const CSumetraParamArray& other) const;

    // Settings file: int32 count, then per pattern its record count and its records (the pattern form of its
    // main tree). Read resizes the list to the count, bounded by the bytes that remain (else the archive's
    // error, the list as it was).
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    // The same structure through the project archive.
    void SerializeEnv(CArchive& ar);
};
