// INI files and text lines: values found in any file, copied within their buffers and always ended by a NUL,
// and line reads that end and stay within their buffers. Input: the file's bytes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CKivFileIO.h"
#include "FuzzScratch.h"
#include "KivProfile.h"

namespace {

// The name between the first "[" and the "]" after it, and the key before the first "=" after that.
void NamesOf(const FuzzBytes& bytes, std::string& section, std::string& key)
{
    const std::string text(bytes.begin(), bytes.end());
    section = "Section";
    key = "Key";
    // For "[A]\nk=1" the brackets are at 0 and 2, the line break at 3 and the "=" at 5, which
    // gives section "A" and key "k".
    const std::size_t open = text.find('[');
    const std::size_t close = open == std::string::npos ? std::string::npos : text.find(']', open);
    // Names longer than 63 characters are dropped and the defaults stay; a section already found
    // is kept when only the key fails.
    if (close == std::string::npos || close - open > 64) return;
    section = text.substr(open + 1, close - open - 1);
    const std::size_t lineStart = text.find('\n', close);
    const std::size_t equals = lineStart == std::string::npos ? std::string::npos : text.find('=', lineStart);
    if (equals == std::string::npos || equals - lineStart > 64) return;
    key = text.substr(lineStart + 1, equals - lineStart - 1);
}

// The string lookup serves as the reference for the buffer lookup, which is repeated with several
// buffer sizes.
void CheckProfile(const std::string& path, const std::string& section, const std::string& key)
{
    std::string value;
    const bool found = GetProfileString(path.c_str(), section.c_str(), key.c_str(), value);
    for (unsigned size : {1u, 2u, 8u, 256u}) {
        std::vector<char> dst(size + 1, 'G');  // one guard byte past the buffer
        GetPrivateProfileString(section.c_str(), key.c_str(), "def", dst.data(), size, path.c_str());
        FUZZ_CHECK(dst[size] == 'G', "a value was copied past its buffer");
        FUZZ_CHECK(std::memchr(dst.data(), '\0', size) != nullptr, "a value was left without its NUL");
        // A missing key must yield the default passed above, cut like a found value.
        const std::string expected = found ? value : std::string("def");
        const std::string copied(dst.data());
        // One place is kept for the NUL, so "def" becomes "d" at size 2 and empty at size 1. A
        // value holding a NUL is exempt, because the copy as a C string ends there.
        FUZZ_CHECK(copied == expected.substr(0, std::min<std::size_t>(expected.size(), size - 1)) ||
                       expected.find('\0') != std::string::npos,
                   "the copied value is not the value found");
    }
    (void)GetPrivateProfileInt(section.c_str(), key.c_str(), -7, path.c_str());
}

void CheckLines(const std::string& path, std::size_t fileSize, bool text)
{
    for (unsigned short size : {static_cast<unsigned short>(1), static_cast<unsigned short>(2),
                                static_cast<unsigned short>(5), static_cast<unsigned short>(300)}) {
        // Opened anew for each size, so every pass starts at the beginning of the file.
        CKivFileIO file;
        FUZZ_CHECK(text ? file.OpenText(path.c_str()) : file.Open(path.c_str()), "the scratch file cannot be opened");
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1, 'G');
        std::size_t lines = 0;
        while (file.ReadOneLine2(buffer.data(), size)) {
            FUZZ_CHECK(buffer[size] == 'G', "a line was read past its buffer");
            FUZZ_CHECK(std::memchr(buffer.data(), '\0', size) != nullptr, "a line was left without its NUL");
            // Bounds the loop: a reader that stops consuming bytes would otherwise never end. The
            // extra one allows a single line from an empty file.
            FUZZ_CHECK(++lines <= fileSize + 1, "line reads do not advance");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzBytes bytes(data, data + size);
    const std::filesystem::path file = FuzzScratchFolder() / "profile.ini";
    WriteFuzzFile(file, bytes);
    std::string section, key;
    // Names taken from the input itself let lookups reach sections and keys the file really holds.
    NamesOf(bytes, section, key);
    CheckProfile(file.string(), section, key);
    // The same bytes are read through both ways of opening, Open and then OpenText.
    CheckLines(file.string(), size, false);
    CheckLines(file.string(), size, true);
    return 0;
}
