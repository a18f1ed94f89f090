// Text conversions between the host's UTF-16 texts and narrow texts in code page 932 and UTF-8: any bytes
// convert without reading or writing out of bounds, a converted text converts back to itself, the texts of stored
// records give back exactly the bytes they were read from, and narrow texts are cut within their buffers at
// character boundaries. Input: one byte choosing the code, then the text.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "GSCharacters.hpp"
#include "KivCharConv.h"
#include "StoredText.h"
#include "UniString.hpp"

namespace {

// The texts of stored records: a text read and saved reads back as itself, and its bytes are written again as
// they were; bytes in UTF-8, whose valid sequences have one form only, are written back exactly as read. (Code
// page 932 gives a few characters two byte forms, of which the host writes one.)
void CheckStoredText(const std::string& narrow, GSCharCode code)
{
    const GS::UniString text = DecodeStoredText(narrow, code);
    const std::string saved = EncodeStoredText(text, code);
    FUZZ_CHECK(DecodeStoredText(saved, code) == text, "a stored text does not read back as itself after a save");
    FUZZ_CHECK(EncodeStoredText(DecodeStoredText(saved, code), code) == saved,
               "a saved text is not written back to the bytes it was read from");
    FUZZ_CHECK(code != CC_UTF8 || saved == narrow, "UTF-8 bytes are not written back exactly as read");
}

void CheckNarrow(const std::string& narrow, GSCharCode code)
{
    // Bytes read in the code, written out and read again, come back as the first reading wrote them.
    const GS::UniString text(narrow, code);
    const std::string once = text.ToCStr(code).ToString();
    const GS::UniString again(once, code);
    FUZZ_CHECK(again.ToCStr(code).ToString() == once, "a converted text does not convert back to itself");
    CheckStoredText(narrow, code);

    for (Int32 size : {1, 2, 3, 8, 64}) {
        std::vector<char> dest(static_cast<std::size_t>(size) + 1, 'G');  // one guard byte past the buffer
        const Int32 copied = CHTruncate(narrow.c_str(), dest.data(), size, code);
        FUZZ_CHECK(dest[static_cast<std::size_t>(size)] == 'G', "a text was cut past its buffer");
        FUZZ_CHECK(copied >= 0 && copied < size && dest[static_cast<std::size_t>(copied)] == '\0',
                   "a cut text lacks its NUL");
        FUZZ_CHECK(std::memcmp(dest.data(), narrow.c_str(), static_cast<std::size_t>(copied)) == 0,
                   "a cut text is not the start of the text");
    }
}

void CheckUnicode(const std::u16string& units)
{
    const GS::UniString text{std::u16string(units)};
    for (GSCharCode code : {CC_Default, CC_ShiftJIS, CC_UTF8}) {
        const Int32 needed = CHUnicode2ANSI(text.ToUStr().Get(), -1, nullptr, 0, code);
        FUZZ_CHECK(needed >= 1, "a conversion needs no room for its NUL");
        std::vector<char> dest(static_cast<std::size_t>(needed) + 1, 'G');
        const Int32 written = CHUnicode2ANSI(text.ToUStr().Get(), -1, dest.data(), needed, code);
        FUZZ_CHECK(written == needed && dest[static_cast<std::size_t>(needed)] == 'G' &&
                       dest[static_cast<std::size_t>(needed - 1)] == '\0',
                   "a conversion did not fill the room it asked for");
        CheckNarrow(std::string(dest.data()), code);
    }
    const std::string sjis = Unicode2Sjis(text);
    const std::string utf8 = Unicode2Utf8(text);
    FUZZ_CHECK(ToSjis(ToUtf8(sjis.c_str()).c_str()) == sjis, "Shift_JIS through UTF-8 does not come back");
    FUZZ_CHECK(ToUtf8(ToSjis(utf8.c_str()).c_str()) == ToUtf8(Unicode2Sjis(GS::UniString(utf8, CC_UTF8)).c_str()),
               "UTF-8 through Shift_JIS differs from the host's conversion");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    static constexpr GSCharCode kCodes[] = {CC_Default, CC_ShiftJIS, CC_UTF8};
    const GSCharCode code = kCodes[data[0] % 3];
    std::string narrow(reinterpret_cast<const char*>(data + 1), size - 1);
    narrow = narrow.substr(0, narrow.find('\0'));
    CheckNarrow(narrow, code);
    std::u16string units((size - 1) / 2, u'\0');
    std::memcpy(units.data(), data + 1, units.size() * 2);
    units = units.substr(0, units.find(u'\0'));
    CheckUnicode(units);
    return 0;
}
