/*
 * Walks files of consecutive blocks to find one or to mark some dead. KivFindBlock and
 * KivMaskBlocks start at position 0, seek to a header, let KivReadBlockHeader check it and step
 * over the record by its length. The PL2 loaders go through OpenPL2Block and then give control to
 * the caller's reader, with the file already at the data.
 */
#include "KivBlockFile.h"

#include <climits>
#include <string>

bool KivReadBlockHeader(CKivFileIO& file, long fileSize, KivBlockHeader& header)
{
    // Reading into a local leaves the caller's header untouched on failure.
    KivBlockHeader read;
    if (!file.Read(&read.id, sizeof read.id) || !file.Read(&read.length, sizeof read.length)) {
        return false;
    }
    read.dataPosition = file.GetFilePosition();
    // Comparing with the bytes that remain avoids a sum that could overflow. In a 100-byte file
    // with data at 8, length 92 passes and 93 fails.
    if (read.dataPosition < 0 || read.length < 0 || read.length > fileSize - read.dataPosition) {
        return false;
    }
    header = read;
    return true;
}

namespace {
// The file's size when its positions fit the signed 32-bit offsets of SetFilePosition; -1 otherwise.
long AddressableSize(CKivFileIO& file)
{
    const long size = file.GetFileSize();
    return size <= static_cast<long>(INT_MAX) ? size : -1;
}

void MoveTo(CKivFileIO& file, long position)
{
    file.SetFilePosition(static_cast<unsigned>(position), CKivFileIO::FILE_BEGIN);
}
} // namespace

KivBlockSearch KivFindBlock(CKivFileIO& file, std::int32_t id, std::int32_t deadId, KivBlockHeader& found)
{
    const long size = AddressableSize(file);
    // This refuses a file too large to address as well as a negative size from GetFileSize.
    if (size < 0) {
        return KivBlockSearch::Damaged;
    }
    long position = 0;
    while (position < size) {
        MoveTo(file, position);
        KivBlockHeader header;
        if (!KivReadBlockHeader(file, size, header)) {
            return KivBlockSearch::Damaged;
        }
        // A search for the dead id itself therefore ends as Missing, even if such blocks exist.
        if (header.id == id && id != deadId) {
            found = header;
            return KivBlockSearch::Found;
        }
        position = header.dataPosition + header.length;
    }
    return KivBlockSearch::Missing;
}

bool KivMaskBlocks(CKivFileIO& file, std::int32_t id, std::int32_t deadId)
{
    const long size = AddressableSize(file);
    if (size < 0) {
        return false;
    }
    long position = 0;
    while (position < size) {
        MoveTo(file, position);
        KivBlockHeader header;
        if (!KivReadBlockHeader(file, size, header)) {
            return false;
        }
        if (header.id == id) {
            // Reading the header moved the file past the id, so it goes back. Only the id is
            // overwritten; the length stays, and later walks can still step over the block.
            MoveTo(file, position);
            if (!file.SaveValue(deadId)) {
                return false;
            }
        }
        position = header.dataPosition + header.length;
    }
    return true;
}

namespace {
// Opens the "PL2" file of the path and finds the block; true when the file stands at its data.
bool OpenPL2Block(CKivFileIO& file, const char* path, int id, KivBlockHeader& header)
{
    if (path == nullptr) {
        return false;
    }
    const std::string pl2 = CKivFileIO::ChangeExtension(path, "PL2");
    return file.Open(pl2.c_str()) && KivFindBlock(file, id, KIV_PL2_DEAD_BLOCK_ID, header) == KivBlockSearch::Found;
}
} // namespace

int LoadPL2File(const char* path, int id, int (*reader)(CKivFileIO&, int length, void* context), void* context)
{
    CKivFileIO file;
    KivBlockHeader header;
    if (reader == nullptr || !OpenPL2Block(file, path, id, header)) {
        // A reader may also return 0, so a caller that must tell failure apart can use
        // LoadPL2FileEx and its -1.
        return 0;
    }
    return reader(file, header.length, context);
}

int LoadPL2FileEx(const char* path, int id, int (*reader)(CKivFileIO&, int length, void* context1, void* context2),
                  void* context1, void* context2)
{
    CKivFileIO file;
    KivBlockHeader header;
    if (reader == nullptr || !OpenPL2Block(file, path, id, header)) {
        return -1;
    }
    return reader(file, header.length, context1, context2);
}

void MaskExitBlockData(CKivFileIO& file, int id)
{
    KivMaskBlocks(file, id, KIV_PL2_DEAD_BLOCK_ID);
}

void CleanUpVectorFileBlock(const char* /*path*/) {}
