// Block files ("PL2" read only, "adj" also written): the blocks found, and saves, deletions and compactions
// that either leave the file as it was (a damaged file, a failed writer) or keep every other live block as it
// was. Input: the file's bytes.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CAdjFile.h"
#include "FuzzScratch.h"
#include "KivBlockFile.h"

namespace {

using Id = std::int32_t;

// What a reader was handed: the block's bytes.
struct Seen {
    FuzzBytes bytes;
};

int ReadBlock(CKivFileIO& file, int length, void* context, void* /*second*/)
{
    FUZZ_CHECK(length >= 0, "a block of negative length was handed out");
    auto* seen = static_cast<Seen*>(context);
    seen->bytes.assign(static_cast<std::size_t>(length), 0);
    if (length > 0 && !file.Read(seen->bytes.data(), static_cast<unsigned>(length))) return 0;
    return 1;
}

int ReadPL2Block(CKivFileIO& file, int length, void* context) { return ReadBlock(file, length, context, nullptr); }

// The ids of the headers met walking from the start (up to a few), with the ids every file has a use for.
std::vector<Id> IdsOf(const FuzzBytes& bytes)
{
    std::vector<Id> ids = {CAdjFile::DeadId, KIV_PL2_DEAD_BLOCK_ID, 77};
    std::size_t at = 0;
    for (int n = 0; n < 6 && at + 8 <= bytes.size(); ++n) {
        Id id = 0;
        std::int32_t length = 0;
        std::memcpy(&id, bytes.data() + at, 4);
        std::memcpy(&length, bytes.data() + at + 4, 4);
        ids.push_back(id);
        if (length < 0) break;
        at += 8 + static_cast<std::size_t>(length);
    }
    return ids;
}

// The live block of each id as CAdjFile::Load finds it (absent when -1).
std::map<Id, FuzzBytes> Blocks(const std::string& path, const std::vector<Id>& ids)
{
    std::map<Id, FuzzBytes> blocks;
    for (Id id : ids) {
        Seen seen;
        const int result = CAdjFile::Load(path.c_str(), id, ReadBlock, &seen, nullptr);
        if (result == 1) blocks[id] = seen.bytes;
        FUZZ_CHECK(result == 1 || result == -1 || result == 0, "a load gave a result of its own");
    }
    return blocks;
}

struct NewRecord {
    FuzzBytes bytes;
    bool result = true;
};

bool WriteRecord(CKivFileIO& file, void* context, void* /*second*/)
{
    const auto* record = static_cast<NewRecord*>(context);
    return (record->bytes.empty() || file.Write(record->bytes.data(), static_cast<unsigned>(record->bytes.size()))) &&
           record->result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzBytes bytes(data, data + size);
    const std::filesystem::path adj = FuzzScratchFolder() / "blocks.adj";
    const std::filesystem::path pl2 = FuzzScratchFolder() / "blocks.PL2";
    const std::string path = adj.string();
    const std::vector<Id> ids = IdsOf(bytes);

    // Reading: the same blocks through both kinds, the dead ids never handed out.
    WriteFuzzFile(pl2, bytes);
    for (Id id : ids) {
        Seen seen;
        const int found = LoadPL2File(pl2.string().c_str(), id, ReadPL2Block, &seen);
        FUZZ_CHECK(found == 0 || found == 1, "a load gave a result of its own");
        FUZZ_CHECK(!(found == 1 && id == KIV_PL2_DEAD_BLOCK_ID), "a dead block was handed out");
    }
    WriteFuzzFile(adj, bytes);
    const std::map<Id, FuzzBytes> before = Blocks(path, ids);
    FUZZ_CHECK(!before.contains(CAdjFile::DeadId), "a dead block was handed out");

    // A writer that fails changes nothing.
    NewRecord failing{FuzzBytes{1, 2, 3}, false};
    FUZZ_CHECK(!CAdjFile::Save(path.c_str(), 77, WriteRecord, &failing), "a failed writer was reported as saved");
    FUZZ_CHECK(ReadFuzzFile(adj) == bytes, "a failed save changed the file");

    // A save either leaves the file as it was or replaces the id's block and keeps every other one.
    NewRecord record{FuzzBytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min<std::size_t>(bytes.size(), 5))), true};
    if (!CAdjFile::Save(path.c_str(), 77, WriteRecord, &record)) {
        FUZZ_CHECK(ReadFuzzFile(adj) == bytes, "a refused save changed the file");
        return 0;
    }
    std::map<Id, FuzzBytes> expected = before;
    expected[77] = record.bytes;
    FUZZ_CHECK(Blocks(path, ids) == expected, "a save changed other blocks");

    // Deleting the id and compacting keep the others.
    CAdjFile::Delete(path.c_str(), 77);
    expected.erase(77);
    FUZZ_CHECK(Blocks(path, ids) == expected, "a deletion changed other blocks");
    CAdjFile::CleanUp(path.c_str());
    FUZZ_CHECK(Blocks(path, ids) == expected, "a compaction changed the blocks");
    return 0;
}
