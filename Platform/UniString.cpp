/*
 * Implements the UTF-16 text on top of one std::u16string. Narrow text passes through
 * CharConversion on its way in and out, while positions, lengths and searches count code units, so
 * a character outside the basic plane takes two. Indexing beyond the end stops the program through
 * FatalError, whereas the cutting and inserting methods clamp their arguments.
 */
#include "UniString.hpp"

#include "CharConversion.hpp"
#include "GSDebug.hpp"

#include <algorithm>

namespace GS {

namespace {

// Only A to Z change, by 32: 0x41 becomes 0x61. Accented and full-width letters stay as they are.
char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

UniString::UniString(const char* text, GSCharCode code)
{
    if (text != nullptr) text_ = CharConversion::Decode(text, code);
}

UniString::UniString(const std::string& text, GSCharCode code) : text_(CharConversion::Decode(text, code)) {}

UniString::UniString(const char8_t* utf8)
{
    if (utf8 != nullptr) text_ = CharConversion::Decode(reinterpret_cast<const char*>(utf8), CC_UTF8);
}

UniString::UniString(const uchar_t* text)
{
    if (text != nullptr) text_ = text;
}

// Copies exactly length units, NULs included, so the text needs no terminator; the overload
// without a length stops at the first NUL.
UniString::UniString(const uchar_t* text, USize length)
{
    if (text != nullptr) text_.assign(text, length);
}

UniString::UniString(const unsigned short* text)
{
    if (text == nullptr) return;
    // unsigned short and char16_t are distinct types, so the units are copied one by one up to the
    // terminating 0.
    for (std::size_t i = 0; text[i] != 0; ++i) text_.push_back(static_cast<char16_t>(text[i]));
}

UniString::CStr UniString::ToCStr(GSCharCode code) const
{
    return CStr(CharConversion::Encode(text_, code).bytes);
}

uchar_t UniString::operator[](UIndex index) const
{
    if (index >= text_.size()) FatalError("UniString index out of range");
    return text_[index];
}

uchar_t& UniString::operator[](UIndex index)
{
    if (index >= text_.size()) FatalError("UniString index out of range");
    return text_[index];
}

uchar_t UniString::GetLast() const
{
    if (text_.empty()) FatalError("UniString::GetLast of an empty text");
    return text_.back();
}

UniString& UniString::Append(const UniString& other)
{
    text_ += other.text_;
    return *this;
}

UniString& UniString::operator+=(uchar_t ch)
{
    text_.push_back(ch);
    return *this;
}

UniString& UniString::operator+=(const uchar_t* text)
{
    if (text != nullptr) text_ += text;
    return *this;
}

UniString UniString::GetSubstring(UIndex from, USize count) const
{
    // substr throws for a start beyond the end, so this returns an empty text first. Too large a
    // count is cut by substr itself: from 1, count 9 of "abc" gives "bc".
    if (from >= text_.size()) return {};
    return UniString(text_.substr(from, count));
}

UniString UniString::GetSuffix(USize count) const
{
    // The minimum keeps the subtraction below from wrapping: for "abc" and count 5, n is 3 and the
    // copy starts at 0.
    const std::size_t n = std::min<std::size_t>(count, text_.size());
    return UniString(text_.substr(text_.size() - n));
}

void UniString::Delete(UIndex from, USize count)
{
    // erase throws for a start beyond the end; a count past the end is cut.
    if (from < text_.size()) text_.erase(from, count);
}

void UniString::DeleteLast()
{
    if (!text_.empty()) text_.pop_back();
}

void UniString::Insert(UIndex at, const UniString& text)
{
    text_.insert(std::min<std::size_t>(at, text_.size()), text.text_);
}

// Shortens as well as lengthens; fill is used only for added units.
void UniString::SetLength(USize length, uchar_t fill) { text_.resize(length, fill); }

namespace {

// Contains tests for this MaxUIndex, so npos must not pass through as a plain cast.
UIndex ToIndex(std::size_t pos) { return pos == std::u16string::npos ? MaxUIndex : static_cast<UIndex>(pos); }

}  // namespace

UIndex UniString::FindFirst(uchar_t ch, UIndex from) const { return ToIndex(text_.find(ch, from)); }

UIndex UniString::FindFirst(const UniString& text, UIndex from) const
{
    return ToIndex(text_.find(text.text_, from));
}

UIndex UniString::FindLast(uchar_t ch) const { return ToIndex(text_.rfind(ch)); }

UIndex UniString::FindLast(const UniString& text) const { return ToIndex(text_.rfind(text.text_)); }

bool UniString::BeginsWith(const UniString& text) const { return text_.starts_with(text.text_); }

bool UniString::EndsWith(const UniString& text) const { return text_.ends_with(text.text_); }

USize UniString::ReplaceAll(const UniString& from, const UniString& to)
{
    // An empty search text matches at each position, so the loop below would never end.
    if (from.IsEmpty()) return 0;
    USize count = 0;
    std::size_t pos = 0;
    while ((pos = text_.find(from.text_, pos)) != std::u16string::npos) {
        text_.replace(pos, from.text_.size(), to.text_);
        // Continues behind the inserted text, so a replacement that contains the search text is
        // not replaced again: "a" to "aa" turns "aba" into "aabaa" and returns 2.
        pos += to.text_.size();
        ++count;
    }
    return count;
}

bool UniString::IsEqual(const UniString& other, GSCharCaseType caseType) const
{
    if (caseType != CS_CaseInsensitive) return text_ == other.text_;
    // With both end iterators given, texts of different length compare unequal instead of being
    // read past the end.
    return std::equal(text_.begin(), text_.end(), other.text_.begin(), other.text_.end(),
                      [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); });
}

UniString operator+(const UniString& a, const UniString& b)
{
    UniString result(a);
    result += b;
    return result;
}

// Copies a, then appends; a null b adds nothing, as in the += it uses.
UniString operator+(const UniString& a, const uchar_t* b)
{
    UniString result(a);
    result += b;
    return result;
}

UniString operator+(const uchar_t* a, const UniString& b)
{
    UniString result(a);
    result += b;
    return result;
}

UniString operator+(const UniString& a, uchar_t b)
{
    UniString result(a);
    result += b;
    return result;
}

}  // namespace GS
