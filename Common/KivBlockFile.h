#pragma once

#include <cstdint>

#include "CKivFileIO.h"

// Block files: any number of independent records in one file, each a block of
//   int32 id, int32 length L, L bytes of the record
// with no file header. A block whose id was replaced by the dead id is ignored; of several live blocks with
// one id the first counts. Files with the extension "PL2" are only read here (dead id 1040); the "adj" files
// of CAdjFile are also written (dead id 1).

inline constexpr std::int32_t KIV_PL2_DEAD_BLOCK_ID = 1040;

// Where a block stands in its file.
struct KivBlockHeader {
    std::int32_t id = 0;
    std::int32_t length = 0;
    long dataPosition = 0; // the first byte of the record
};

enum class KivBlockSearch { Found, Missing, Damaged };

// Reads the header at the file's position. False when it cannot be read whole, or when its length is negative
// or runs past the end of the file (fileSize bytes); the file is then left where the read stopped.
bool KivReadBlockHeader(CKivFileIO& file, long fileSize, KivBlockHeader& header);

// Walks the blocks from the start of the file to the first live block with the id (a block with deadId is never
// handed out). Found leaves the file at the block's data.
KivBlockSearch KivFindBlock(CKivFileIO& file, std::int32_t id, std::int32_t deadId, KivBlockHeader& found);

// Overwrites in place the id of every block that carries `id` with deadId, walking from the start of a file
// opened for update. Stops at the first damaged header; true when the whole file was walked.
bool KivMaskBlocks(CKivFileIO& file, std::int32_t id, std::int32_t deadId);

// Reads the first live block with the id from the path with its extension changed to "PL2": the reader gets the
// file at the block's data and the block's length, and its result is returned. 0 when the file cannot be opened,
// no block has the id or a header is damaged.
int LoadPL2File(const char* path, int id, int (*reader)(CKivFileIO&, int length, void* context), void* context);
// The same with two context pointers; -1 where LoadPL2File gives 0.
int LoadPL2FileEx(const char* path, int id, int (*reader)(CKivFileIO&, int length, void* context1, void* context2),
                  void* context1, void* context2);
// Marks dead (1040) every block with the id in a "PL2" file opened for update.
void MaskExitBlockData(CKivFileIO& file, int id);
// Does nothing: dead blocks stay in "PL2" files.
void CleanUpVectorFileBlock(const char* path);
