/*
 * Converts text between UTF-16 and either UTF-8 or code page 932. Decode and Encode pick the path
 * from the character code: UTF-8 is handled by hand-written loops, code page 932 by iconv through
 * a Converter that each thread keeps per direction. Converter::Run stops at input it cannot
 * convert; its caller then writes a replacement, skips the offending input and runs it again.
 * Malformed input therefore never aborts a conversion, and on encoding the exact flag records that
 * something was replaced.
 */
#include "CharConversion.hpp"

#include <cerrno>
#include <iconv.h>

namespace GS::CharConversion {

namespace {

// ---- UTF-8 -----------------------------------------------------------------

bool InRange(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

// Length of the sequence a lead byte starts, and the allowed range of its
// second byte (which excludes overlong forms, surrogates and values beyond
// U+10FFFF); 0 for a byte that cannot start a sequence.
int Utf8SequenceLength(unsigned char lead, unsigned char& lo, unsigned char& hi)
{
    lo = 0x80;
    hi = 0xBF;
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only encode values below 0x80.
    if (InRange(lead, 0xC2, 0xDF)) return 2;
    if (InRange(lead, 0xE0, 0xEF)) {
        // E0 80 to E0 9F would encode values below 0x800, which fit in two bytes.
        if (lead == 0xE0) lo = 0xA0;
        // ED A0 80 would decode to 0xD800, the first surrogate.
        if (lead == 0xED) hi = 0x9F;
        return 3;
    }
    if (InRange(lead, 0xF0, 0xF4)) {
        if (lead == 0xF0) lo = 0x90;
        // F4 90 80 80 would be 0x110000, one past the last code point.
        if (lead == 0xF4) hi = 0x8F;
        return 4;
    }
    // Reached for stray continuation bytes 80 to BF, for C0 and C1, and for F5 to FF.
    return 0;
}

// Expects a value up to 0x10FFFF that is not a surrogate; the second-byte ranges checked by the
// decoder ensure this. U+1F600 becomes 0xF600 after the subtraction, hence D83D DE00.
void AppendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

std::u16string DecodeUtf8(std::string_view bytes)
{
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        unsigned char lo = 0;
        unsigned char hi = 0;
        const int len = Utf8SequenceLength(lead, lo, hi);
        if (len == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if (len == 0) {
            out.push_back(ReplacementChar);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        char32_t cp = lead & (0xFF >> (len + 1));
        std::size_t j = i + 1;
        bool valid = true;
        for (int k = 1; k < len; ++k, ++j) {
            if (j >= bytes.size()) {
                valid = false;
                break;
            }
            const auto b = static_cast<unsigned char>(bytes[j]);
            // Only the second byte has a range that depends on the lead; later ones take any
            // continuation byte.
            const unsigned char min = k == 1 ? lo : 0x80;
            const unsigned char max = k == 1 ? hi : 0xBF;
            if (!InRange(b, min, max)) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (valid) {
            AppendCodePoint(out, cp);
        } else {
            out.push_back(ReplacementChar);  // the maximal invalid part
        }
        // After a failure j is at the byte that did not fit, so it is read again as a possible
        // lead: E3 81 41 gives U+FFFD and then "A".
        i = j;
    }
    return out;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

Encoded EncodeUtf8(std::u16string_view text)
{
    Encoded result;
    std::string& out = result.bytes;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The low half is consumed here as
            // well.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            cp = ReplacementChar;
            result.exact = false;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+3042 becomes E3 81 82.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return result;
}

// ---- code page 932 through iconv -------------------------------------------

// One conversion descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (IsOpen()) iconv_close(cd_);
    }
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1, not as null.
    bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    enum class Step { Done, Invalid, Incomplete };

    // Converts as much of in as possible, appending to out; in is advanced.
    Step Run(std::string_view& in, std::string& out)
    {
        // Returns the descriptor to its initial state, since it is reused after earlier calls that
        // may have stopped midway.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (!in.empty()) {
            char buffer[1024];
            char* src = const_cast<char*>(in.data());
            std::size_t srcLeft = in.size();
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            // Saved at once, because the append below may change errno.
            const int err = errno;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            // Drops what iconv consumed, so after an error in begins at the offending sequence.
            in.remove_prefix(in.size() - srcLeft);
            if (rc != static_cast<std::size_t>(-1)) continue;
            // Only the buffer was full; go on with the rest of the input.
            if (err == E2BIG) continue;
            return err == EINVAL ? Step::Incomplete : Step::Invalid;
        }
        return Step::Done;
    }

private:
    iconv_t cd_;
};

std::u16string DecodeCp932(std::string_view bytes)
{
    // Naming the byte order keeps iconv from adding a byte order mark and lets flush combine the
    // bytes the same way on every machine. One descriptor must not be used by two threads at once,
    // hence thread_local.
    thread_local Converter converter("UTF-16LE", "CP932");
    std::u16string out;
    out.reserve(bytes.size());
    std::string utf16;
    const auto flush = [&] {
        for (std::size_t k = 0; k + 1 < utf16.size(); k += 2) {
            const auto lo = static_cast<unsigned char>(utf16[k]);
            const auto hi = static_cast<unsigned char>(utf16[k + 1]);
            out.push_back(static_cast<char16_t>(lo | (hi << 8)));
        }
        utf16.clear();
    };
    while (!bytes.empty()) {
        if (!converter.IsOpen()) {
            // Without the code page only ASCII can be read.
            const auto b = static_cast<unsigned char>(bytes.front());
            out.push_back(b < 0x80 ? char16_t(b) : ReplacementChar);
            bytes.remove_prefix(1);
            continue;
        }
        const Converter::Step step = converter.Run(bytes, utf16);
        // The text converted so far must go out before the replacement character, or the order
        // would be wrong.
        flush();
        if (step == Converter::Step::Done) break;
        out.push_back(ReplacementChar);
        if (step == Converter::Step::Incomplete) break;  // a lead byte at the end
        // Only one byte is skipped, so the byte after a bad lead byte gets its own chance to
        // decode.
        bytes.remove_prefix(1);
    }
    return out;
}

Encoded EncodeCp932(std::u16string_view text)
{
    thread_local Converter converter("CP932", "UTF-16LE");
    Encoded result;
    std::string utf16;
    utf16.reserve(text.size() * 2);
    for (char16_t c : text) {
        utf16.push_back(static_cast<char>(c & 0xFF));
        utf16.push_back(static_cast<char>(c >> 8));
    }
    std::string_view in(utf16);
    while (!in.empty()) {
        if (!converter.IsOpen()) {
            const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(in[0]) |
                                                     (static_cast<unsigned char>(in[1]) << 8));
            result.bytes.push_back(c < 0x80 ? static_cast<char>(c) : ReplacementByte);
            // Once false, it stays false for the rest of the text.
            result.exact = result.exact && c < 0x80;
            in.remove_prefix(2);
            continue;
        }
        const Converter::Step step = converter.Run(in, result.bytes);
        if (step == Converter::Step::Done) break;
        result.bytes.push_back(ReplacementByte);
        result.exact = false;
        // Incomplete means a high surrogate at the very end, already replaced above. The size test
        // protects the two-byte read below.
        if (step == Converter::Step::Incomplete || in.size() < 2) break;
        // Skip one character: a surrogate pair whole, anything else one unit.
        const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(in[0]) |
                                                 (static_cast<unsigned char>(in[1]) << 8));
        std::size_t skip = 2;
        if (IsHighSurrogate(c) && in.size() >= 4) {
            const char16_t next = static_cast<char16_t>(static_cast<unsigned char>(in[2]) |
                                                        (static_cast<unsigned char>(in[3]) << 8));
            // A high surrogate without its partner is skipped alone, so the unit after it is still
            // converted.
            if (IsLowSurrogate(next)) skip = 4;
        }
        in.remove_prefix(skip);
    }
    return result;
}

}  // namespace

bool IsUtf8(GSCharCode code) { return code == CC_UTF8; }

std::u16string Decode(std::string_view bytes, GSCharCode code)
{
    return IsUtf8(code) ? DecodeUtf8(bytes) : DecodeCp932(bytes);
}

Encoded Encode(std::u16string_view text, GSCharCode code)
{
    return IsUtf8(code) ? EncodeUtf8(text) : EncodeCp932(text);
}

// Counts UTF-16 units, so a surrogate pair counts as two; a null pointer gives 0.
std::size_t Length(const char16_t* text)
{
    if (text == nullptr) return 0;
    std::size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

}  // namespace GS::CharConversion
