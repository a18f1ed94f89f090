// GS::UniString: a text held as UTF-16 code units.
//
// Narrow texts convert with a GSCharCode (see GSTypes.hpp). Source literals
// are UTF-8, so write Japanese literals as u"..." (UTF-16) or u8"..." (UTF-8);
// a plain "..." literal is read in the host's default code (code page 932)
// and only ASCII literals survive that.
#pragma once

#include "GSTypes.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace GS {

class UniString {
public:
    // A narrow copy of a text; valid as long as the object lives.
    class CStr {
    public:
        explicit CStr(std::string bytes) : bytes_(std::move(bytes)) {}
        const char* Get() const { return bytes_.c_str(); }
        USize GetLength() const { return static_cast<USize>(bytes_.size()); }  // bytes, no NUL
        const std::string& ToString() const { return bytes_; }

    private:
        std::string bytes_;
    };

    // The NUL-terminated UTF-16 text of a UniString; valid while the string
    // lives unchanged. Converts to const uchar_t* where one is expected.
    class UStr {
    public:
        explicit UStr(const uchar_t* text) : text_(text) {}
        const uchar_t* Get() const { return text_; }
        operator const uchar_t*() const { return text_; }

    private:
        const uchar_t* text_;
    };

    UniString() = default;
    UniString(const char* text, GSCharCode code = CC_Default);
    UniString(const std::string& text, GSCharCode code = CC_Default);
    UniString(const char8_t* utf8);
    UniString(const uchar_t* text);
    UniString(const uchar_t* text, USize length);
    UniString(const unsigned short* text);  // UTF-16 given as 16-bit units
    UniString(std::u16string text) : text_(std::move(text)) {}
    explicit UniString(uchar_t ch, USize count = 1) : text_(count, ch) {}

    // Narrow text in the given code; characters the code cannot represent
    // become "?".
    CStr ToCStr(GSCharCode code = CC_Default) const;
    UStr ToUStr() const { return UStr(text_.c_str()); }
    const std::u16string& ToU16String() const { return text_; }

    USize GetLength() const { return static_cast<USize>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Clear() { text_.clear(); }

    // Position checks: an index beyond the text stops the program.
    uchar_t operator[](UIndex index) const;
    uchar_t& operator[](UIndex index);
    uchar_t GetLast() const;

    UniString& Append(const UniString& other);
    UniString& operator+=(const UniString& other) { return Append(other); }
    UniString& operator+=(uchar_t ch);
    UniString& operator+=(const uchar_t* text);

    // Parts of the text; out-of-range positions and counts are clamped.
    UniString GetSubstring(UIndex from, USize count) const;
    UniString GetPrefix(USize count) const { return GetSubstring(0, count); }
    UniString GetSuffix(USize count) const;
    void Delete(UIndex from, USize count = 1);
    void DeleteLast();
    void Insert(UIndex at, const UniString& text);
    void SetLength(USize length, uchar_t fill = u' ');

    // Search from the start (FindFirst) or the end (FindLast); MaxUIndex
    // when absent.
    UIndex FindFirst(uchar_t ch, UIndex from = 0) const;
    UIndex FindFirst(const UniString& text, UIndex from = 0) const;
    UIndex FindLast(uchar_t ch) const;
    UIndex FindLast(const UniString& text) const;
    bool Contains(const UniString& text) const { return FindFirst(text) != MaxUIndex; }
    bool BeginsWith(const UniString& text) const;
    bool EndsWith(const UniString& text) const;
    // Replaces every occurrence of from (not empty) by to; returns the count.
    USize ReplaceAll(const UniString& from, const UniString& to);

    // Code-unit order; IsEqual with CS_CaseInsensitive ignores ASCII case.
    bool IsEqual(const UniString& other, GSCharCaseType caseType = CS_CaseSensitive) const;
    friend bool operator==(const UniString& a, const UniString& b) { return a.text_ == b.text_; }
    friend bool operator<(const UniString& a, const UniString& b) { return a.text_ < b.text_; }
    friend bool operator!=(const UniString& a, const UniString& b) { return !(a == b); }
    friend bool operator>(const UniString& a, const UniString& b) { return b < a; }
    friend bool operator<=(const UniString& a, const UniString& b) { return !(b < a); }
    friend bool operator>=(const UniString& a, const UniString& b) { return !(a < b); }

private:
    std::u16string text_;
};

UniString operator+(const UniString& a, const UniString& b);
UniString operator+(const UniString& a, const uchar_t* b);
UniString operator+(const uchar_t* a, const UniString& b);
UniString operator+(const UniString& a, uchar_t b);

}  // namespace GS

template <>
struct std::hash<GS::UniString> {
    std::size_t operator()(const GS::UniString& s) const noexcept
    {
        return std::hash<std::u16string>{}(s.ToU16String());
    }
};
