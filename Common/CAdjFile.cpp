/*
 * Changes block files by copying rather than editing: Save, Delete and CleanUp open the block file
 * and hand it to Rewrite, which copies the surviving blocks to a temporary file, may append one
 * new block, and moves the result over the original. Load only reads, and MaskExitBlockData marks
 * blocks in place, so neither makes a copy. The byte count `written` runs through CopyBlocks and
 * AppendBlock and is finally compared with the size of the temporary file.
 */
#include "CAdjFile.h"

#include <array>
#include <climits>

namespace {
constexpr unsigned kCopyChunk = 16 * 1024;

bool CopyBytes(CKivFileIO& source, CKivFileIO& target, long count)
{
    std::array<unsigned char, kCopyChunk> buffer;
    while (count > 0) {
        // The last chunk is cut to what remains: 40000 bytes go as 16384, 16384 and 7232. A count
        // of zero copies nothing and succeeds.
        const unsigned chunk = count < static_cast<long>(kCopyChunk) ? static_cast<unsigned>(count) : kCopyChunk;
        if (!source.Read(buffer.data(), chunk) || !target.Write(buffer.data(), chunk)) {
            return false;
        }
        count -= chunk;
    }
    return true;
}

// The file holds exactly `expected` bytes: everything buffered reached it.
bool SizeIs(const std::string& path, long expected)
{
    CKivFileIO file;
    return file.Open(path.c_str()) && file.GetFileSize() == expected;
}
} // namespace

int CAdjFile::Load(const char* path, Id id, Reader reader, void* context1, void* context2)
{
    CKivFileIO file;
    KivBlockHeader header;
    // KivFindBlock needs the open file and leaves it at the record, so the reader can start at
    // once.
    if (path == nullptr || reader == nullptr || !file.Open(path) ||
        KivFindBlock(file, id, DeadId, header) != KivBlockSearch::Found) {
        return -1;
    }
    return reader(file, header.length, context1, context2);
}

bool CAdjFile::Save(const char* path, Id id, Writer writer, void* context)
{
    CKivFileIO source;
    // A block with the dead id is refused because the next rewrite would drop it.
    if (path == nullptr || writer == nullptr || id == DeadId || !source.Save(path)) {
        return false;
    }
    const NewBlock block{id, writer, context};
    // Passing id as the dropped one keeps it unique: ids 5, 7, 5 become 7, 5 after saving 5.
    return Rewrite(path, source, id, &block);
}

void CAdjFile::Delete(const char* path, Id id)
{
    if (path == nullptr) {
        return;
    }
    const std::string adj = CKivFileIO::ChangeExtension(path, "adj");
    CKivFileIO source;
    if (source.Save(adj.c_str())) {
        Rewrite(adj, source, id, nullptr);
    }
}

void CAdjFile::MaskExitBlockData(CKivFileIO& file, Id id)
{
    KivMaskBlocks(file, id, DeadId);
}

void CAdjFile::CleanUp(const char* path)
{
    CKivFileIO source;
    if (path != nullptr && source.Open(path)) {
        // DeadId drops no further id, as CopyBlocks leaves out dead blocks anyway.
        Rewrite(path, source, DeadId, nullptr);
    }
}

bool CAdjFile::Rewrite(const std::string& path, CKivFileIO& source, Id dropped, const NewBlock* block)
{
    const std::string temporary = CKivFileIO::ChangeExtension(path, "%w%");
    CKivFileIO target;
    // A path that already has the temporary extension would make Create aim at the source itself.
    if (temporary == path || !target.Create(temporary.c_str())) {
        return false;
    }
    long written = 0;
    bool complete = CopyBlocks(source, target, dropped, written);
    if (complete && block != nullptr) {
        complete = AppendBlock(target, *block, written);
    }
    // Both files are closed first, so that SizeIs measures the finished copy and the move meets no
    // open handle.
    target.Close();
    source.Close();
    // The copy takes the block file's place in one step, and only once it is complete.
    if (!complete || !SizeIs(temporary, written) || !CKivFileIO::MoveFile(temporary.c_str(), path.c_str())) {
        CKivFileIO::DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

bool CAdjFile::CopyBlocks(CKivFileIO& source, CKivFileIO& target, Id dropped, long& written)
{
    const long size = source.GetFileSize();
    if (size < 0 || size > static_cast<long>(INT_MAX)) {
        return false;
    }
    source.SetFilePosition(0, CKivFileIO::FILE_BEGIN);
    long position = 0;
    while (position < size) {
        KivBlockHeader header;
        // A checked length keeps position within size; a tail too short for a header fails the
        // whole copy.
        if (!KivReadBlockHeader(source, size, header)) {
            return false;
        }
        position = header.dataPosition + header.length;
        if (header.id == DeadId || header.id == dropped) {
            // Copying a record leaves the source at the next header, but a skipped record has to
            // be stepped over.
            source.SetFilePosition(static_cast<unsigned>(position), CKivFileIO::FILE_BEGIN);
            continue;
        }
        if (!target.SaveValue(header.id) || !target.SaveValue(header.length) ||
            !CopyBytes(source, target, header.length)) {
            return false;
        }
        // The 8 bytes are the id and the length, so a 100-byte record adds 108.
        written += 8 + static_cast<long>(header.length);
    }
    return true;
}

bool CAdjFile::AppendBlock(CKivFileIO& target, const NewBlock& block, long& written)
{
    // The length is known only after the writer has run, so a zero holds its place.
    const std::int32_t placeholder = 0;
    if (!target.SaveValue(block.id) || !target.SaveValue(placeholder)) {
        return false;
    }
    const long start = target.GetFilePosition();
    // The writer must leave the file at the end of its record, because the length is taken from
    // that position.
    if (!block.writer(target, block.context, nullptr)) {
        return false;
    }
    const long end = target.GetFilePosition();
    if (start < 0 || end < start || end - start > static_cast<long>(INT_MAX) || end > static_cast<long>(INT_MAX)) {
        return false;
    }
    const auto length = static_cast<std::int32_t>(end - start);
    // The length field is the 4 bytes before the record: with start 108 and end 158, 50 is written
    // at 104.
    target.SetFilePosition(static_cast<unsigned>(start - 4), CKivFileIO::FILE_BEGIN);
    if (!target.SaveValue(length)) {
        return false;
    }
    target.SetFilePosition(static_cast<unsigned>(end), CKivFileIO::FILE_BEGIN);
    written += 8 + static_cast<long>(length);
    return true;
}
