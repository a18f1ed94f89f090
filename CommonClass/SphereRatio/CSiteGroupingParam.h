#pragma once

#include <vector>

#include "CKivBlockCubeArray.h"

class CKivArchiveCore;

// A grouping of the site for the setback checks: a number, a value and blocks, set by callers outside the
// library, which only copies, compares and stores them.
class CSiteGroupingParam {
public:
    static constexpr int MIN_ARCHIVE_BYTES = 4 + 8 + 4;

    int groupNo = 0;
    double groupValue = 0.0;
    CKivBlockCubeArray blocks;

    // The number, the value exactly and the blocks equal.
    bool operator==(const CSiteGroupingParam& other) const;
    bool operator!=(const CSiteGroupingParam& other) const { return !(*this == other); }

    // [from version 2: "CSiteGroupingParam"] int groupNo, double groupValue, the blocks' form. A record that
    // cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);
};

class CSiteGroupingParamArray : public std::vector<CSiteGroupingParam> {
public:
    using std::vector<CSiteGroupingParam>::vector;

    bool operator==(const CSiteGroupingParamArray& other) const;
    bool operator!=(const CSiteGroupingParamArray& other) const { return !(*this == other); }

    // [from version 2: "CSiteGroupingParamArray"] int32 count, the records. A list that cannot be read whole
    // stays as it was.
    bool Serialize(CKivArchiveCore& ar);
};
