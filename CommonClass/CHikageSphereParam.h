#pragma once

#include <cstdint>
#include <vector>

#include "CSphereAngleParam.h"
#include "CSphereRatioBlock.h"

class CKivArchiveCore;
class CKivFileIO;

// The sky-factor result of one measurement point: its projected obstructions and ratio, the angle records found
// for it, and the number of the point it belongs to.
class CHikageSphereParam {
public:
    static constexpr int RECORD_TAG = 2000;
    // The smallest file record: tag, an empty sky-factor block of tag 1000, no angle records, the number.
    static constexpr int MIN_FILE_BYTES = 4 + 4 + 4 + 8 + 24 + 4 + 4;

    CSphereRatioBlock block;
    std::int32_t number = -1;
    CSphereAngleParamArray angles;

    CHikageSphereParam() { Clear(); }
    CHikageSphereParam(const CHikageSphereParam&) = default;
    CHikageSphereParam& operator=(const CHikageSphereParam&) = default;
    CHikageSphereParam(CHikageSphereParam&&) noexcept = default;
    CHikageSphereParam& operator=(CHikageSphereParam&&) noexcept = default;
    virtual ~CHikageSphereParam() = default;

    // Number -1, the sky-factor block cleared, no angle records.
    void Clear();

    bool operator==(const CHikageSphereParam& other) const;
    bool operator!=(const CHikageSphereParam& other) const { return !(*this == other); }

    // [from version 2: "CHikageSphereParam"] int32 number, the sky-factor block's form, the angle records' form.
    // A record that cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);
    // Tag 2000, the sky-factor block's record, the angle records (int32 count, 45 bytes each), int32 number.
    // Loading keeps only the angle records in use; a failed load changes nothing.
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
};

// The sky-factor data of the points of a building; stored as block 175 of a "PL2" file or block 9 of an "adj"
// file, each holding an int32 count and the records.
class CHikageSphereParamArray : public std::vector<CHikageSphereParam> {
public:
    static constexpr int PL2_BLOCK_ID = 175;
    static constexpr int ADJ_BLOCK_ID = 9;

    using std::vector<CHikageSphereParam>::vector;

    bool operator==(const CHikageSphereParamArray& other) const;
    bool operator!=(const CHikageSphereParamArray& other) const { return !(*this == other); }

    // The index of the first record with the number; -1 when none.
    int Search(int number) const;

    // Writes the list as block 9 of the path's "adj" file, which must exist; the list is unchanged.
    bool SaveData(const char* path);
    // The list from block 175 of the path's "PL2" file or, when that file or block is absent, block 9 of its
    // "adj" file; an empty list when neither gives it whole. Always true.
    bool LoadData2(const char* path);

    // Block writer and readers for the list passed as `list`.
    static bool SaveData(CKivFileIO& file, void* list, void* unused);
    // 1 when the block held exactly the count and the records, the list then replaced; 0 otherwise, the list
    // unchanged.
    static int ReadData(CKivFileIO& file, int length, void* list, void* unused);
    static int ReadData2(CKivFileIO& file, int length, void* list, void* unused);
};
