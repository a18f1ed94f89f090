// The calculation patterns in their three stored forms: the project archive (CAreaTree::SerializeEnv and the
// patterns of the settings, CSumetraParamArray::SerializeEnv), the settings file (Read3, CSumetraParamArray::Read)
// and the pattern text file (Load3). An archive that cannot be read leaves the pattern as it was; a malformed
// pattern becomes the single tree "建物", which is a pattern like any other; a pattern read, written and read again
// gives the same bytes. Input: an int32 version (the archive's, the settings file's), then the bytes (the text
// file takes them as they stand).
#include <filesystem>

#include "AddonRecordCheck.h"
#include "CSumetraParam.h"
#include "FuzzHost.h"
#include "FuzzScratch.h"

namespace {

// A pattern of a tree node over a folder holding an element.
CSumetraParam SmallPattern()
{
    CSumetraParam pattern;
    const CRoundTypeItem rule(CRoundTypeTable::ROUND_HALFUP, 3);
    pattern.m_mainTree.Insert(&pattern, GS::UniString(u"標準"), 1, 0, 2, rule, rule);
    pattern.m_mainTree.Insert(&pattern, GS::UniString(u"建物"), 2, 1, 2, rule, rule);
    pattern.m_mainTree.Insert(&pattern, GS::UniString(u"床"), 3, 2, 1, rule, rule);
    pattern.m_itemCounter = 3;
    return pattern;
}

// The records of the pattern form: their count and the records, as the settings frame them.
template <class Archive, class Write>
void WriteRecords(Archive& ar, CSumetraParam& pattern, Write write)
{
    int count = 0;
    write(ar, pattern, &count);
    ar << count;
    write(ar, pattern, nullptr);
}

void CheckArchiveForm(int version, const FuzzBytes& bytes)
{
    CheckStoredRecord(
        SmallPattern(), bytes,
        [version](CSumetraParam& pattern, const FuzzBytes& input) {
            return ReadThroughHandle(version, input, [&](CArchive& ar) {
                pattern.m_mainTree.SerializeEnv(ar, &pattern, nullptr);
            });
        },
        [version](const CSumetraParam& pattern) {
            CSumetraParam copy = pattern;
            return WriteThroughHandle(version, [&copy](CArchive& ar) {
                WriteRecords(ar, copy, [](CArchive& out, CSumetraParam& p, int* counter) {
                    p.m_mainTree.SerializeEnv(out, &p, counter);
                });
            });
        });

    CSumetraParamArray patterns;
    patterns.push_back(SmallPattern());
    CheckStoredRecord(
        patterns, bytes,
        [version](CSumetraParamArray& list, const FuzzBytes& input) {
            return ReadThroughHandle(version, input, [&](CArchive& ar) { list.SerializeEnv(ar); });
        },
        [version](const CSumetraParamArray& list) {
            CSumetraParamArray copy = list;
            return WriteThroughHandle(version, [&copy](CArchive& ar) { copy.SerializeEnv(ar); });
        });
}

// The bytes in a settings file of the version, opened for reading.
template <class Read>
void ReadSettingsFile(int version, const FuzzBytes& bytes, Read read)
{
    const std::filesystem::path file = FuzzScratchFolder() / "patterns.dat";
    FuzzBytes stored(sizeof version);
    std::memcpy(stored.data(), &version, sizeof version);
    stored.insert(stored.end(), bytes.begin(), bytes.end());
    WriteFuzzFile(file, stored);
    CFileArchive in(GS::UniString(file.string(), CC_UTF8));
    FUZZ_CHECK(in.Open() == 0, "a settings file with its version cannot be opened");
    read(in);
}

template <class Write>
FuzzBytes WriteSettingsFile(int version, Write write)
{
    const std::filesystem::path file = FuzzScratchFolder() / "patterns.dat";
    {
        CFileArchive out(GS::UniString(file.string(), CC_UTF8));
        FUZZ_CHECK(out.Save(version) == 0, "a settings file cannot be created");
        write(out);
        FUZZ_CHECK(out.Close() == 0, "patterns cannot be written to a settings file");
    }
    const FuzzBytes stored = ReadFuzzFile(file);
    FUZZ_CHECK(stored.size() >= sizeof version, "a settings file lacks its version");
    return FuzzBytes(stored.begin() + sizeof version, stored.end());
}

void CheckSettingsFileForm(int version, const FuzzBytes& bytes)
{
    // Read3 always gives a pattern: the one stored, or "建物".
    CheckStoredRecord(
        SmallPattern(), bytes,
        [version](CSumetraParam& pattern, const FuzzBytes& input) {
            ReadSettingsFile(version, input, [&](CFileArchive& in) { pattern.m_mainTree.Read3(in, &pattern); });
            return true;
        },
        [version](const CSumetraParam& pattern) {
            CSumetraParam copy = pattern;
            return WriteSettingsFile(version, [&copy](CFileArchive& out) {
                WriteRecords(out, copy, [](CFileArchive& file, CSumetraParam& p, int* counter) {
                    p.m_mainTree.Write3(file, &p, counter);
                });
            });
        });

    CSumetraParamArray patterns;
    patterns.push_back(SmallPattern());
    CheckSettingsFileRecord(version, bytes, patterns);
}

// The text file: read, written and read again gives the same file; what it writes is never malformed.
void CheckTextFile(const FuzzBytes& bytes)
{
    const std::filesystem::path file = FuzzScratchFolder() / "pattern.txt";
    const GS::UniString path(file.string(), CC_UTF8);
    const auto saved = [&file, &path](CSumetraParam& pattern) {
        if (pattern.m_mainTree.m_children.empty()) {
            WriteFuzzFile(file, FuzzBytes());
        } else {
            FUZZ_CHECK(pattern.m_mainTree.m_children[0].Save3(&pattern, path), "a pattern cannot be written");
        }
        return ReadFuzzFile(file);
    };
    WriteFuzzFile(file, bytes);
    CSumetraParam first = SmallPattern();
    const int result = first.m_mainTree.Load3(&first, path);
    FUZZ_CHECK(result == 0 || result == 1, "a text file that exists was not opened");
    const FuzzBytes once = saved(first);
    CSumetraParam second;
    FUZZ_CHECK(second.m_mainTree.Load3(&second, path) == 1, "a pattern written to a text file cannot be read back");
    FUZZ_CHECK(saved(second) == once, "a text file read, written and read again gives another file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpFuzzHost();
    int version = 0;
    FuzzBytes bytes;
    if (!SplitVersion(data, size, version, bytes)) return 0;
    CheckArchiveForm(version, bytes);
    CheckSettingsFileForm(version, bytes);
    CheckTextFile(bytes);
    return 0;
}
