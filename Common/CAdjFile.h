#pragma once

#include <cstdint>
#include <string>

#include "KivBlockFile.h"

// Block files with the extension "adj" (layout in KivBlockFile.h; the dead id is 1). Every change goes through
// a temporary file beside the block file (its extension "%w%"), which replaces the block file only once it is
// complete; a failed save, delete or compaction leaves the block file as it was.
class CAdjFile {
public:
    using Id = std::int32_t;
    static constexpr Id DeadId = 1;

    using Reader = int (*)(CKivFileIO& file, int length, void* context1, void* context2);
    using Writer = bool (*)(CKivFileIO& file, void* context, void* second);

    CAdjFile() = default;

    // Hands the first live block with the id to the reader (the file at the block's data, the block's length) and
    // returns the reader's result. -1 when the file cannot be opened, no block has the id or a header is damaged.
    // The path is used as it stands.
    static int Load(const char* path, Id id, Reader reader, void* context1, void* context2);
    // Replaces the blocks with the id by one new block at the end of the existing file, whose record the writer
    // writes (with the context and a null second pointer); dead blocks are dropped on the way. Returns the
    // writer's result; false, with the file unchanged, when the file does not exist or is damaged, the writer
    // fails, or the new file cannot be written whole. The dead id cannot be saved.
    static bool Save(const char* path, Id id, Writer writer, void* context);
    // Removes the blocks with the id, and the dead ones, from the path's "adj" file; nothing when that file
    // cannot be opened for update or is damaged.
    static void Delete(const char* path, Id id);
    // Marks dead every block with the id in a file opened for update.
    static void MaskExitBlockData(CKivFileIO& file, Id id);
    // Drops the dead blocks of the file; a damaged file is left as it is.
    static void CleanUp(const char* path);

private:
    struct NewBlock {
        Id id;
        Writer writer;
        void* context;
    };
    // Copies the live blocks of the open source, less those with `dropped`, to the temporary file, appends the new
    // block when one is given, and puts the copy in the source's place. False, with the block file unchanged and
    // no temporary file left, on any failure.
    static bool Rewrite(const std::string& path, CKivFileIO& source, Id dropped, const NewBlock* block);
    static bool CopyBlocks(CKivFileIO& source, CKivFileIO& target, Id dropped, long& written);
    static bool AppendBlock(CKivFileIO& target, const NewBlock& block, long& written);
};
