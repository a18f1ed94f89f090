/*
 * Moves values between memory and the byte transport (Write and Read) that a concrete archive
 * supplies. Texts go through WriteText and ReadTextBytes, which hold the layout of length, bytes
 * and NUL; GUIDs, strings and attribute names become such texts first. Each Serialize picks its
 * direction from m_bLoading, so one sequence of calls serves saving and loading. As the data
 * carries no tags, reads must repeat the order and types of the writes.
 */
#include "CArchive.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CGSUtil.h"
#include "StoredText.h"

namespace {
// A GUID's text is read into this many bytes, an attribute's name into that many.
constexpr int kGuidTextBuffer = 80;
constexpr int kAttributeNameBuffer = 256;
}

CArchive& CArchive::operator<<(bool value)
{
    const unsigned char byte = value ? 1 : 0;
    return WriteValue(byte);
}

CArchive& CArchive::operator<<(double value)
{
    return WriteValue(value);
}

CArchive& CArchive::operator<<(float value)
{
    return WriteValue(value);
}

CArchive& CArchive::operator<<(short value)
{
    return WriteValue(value);
}

CArchive& CArchive::operator<<(int value)
{
    return WriteValue(value);
}

CArchive& CArchive::operator<<(long long value)
{
    return WriteValue(value);
}

CArchive& CArchive::operator<<(const char* text)
{
    // A null pointer is stored as an empty text, so it reads back as empty and not as null.
    if (text == nullptr) {
        text = "";
    }
    WriteText(text, std::strlen(text));
    return *this;
}

CArchive& CArchive::operator<<(GS::Guid value)
{
    char text[kGuidTextBuffer] = {};
    value.ConvertToString(text);
    return *this << static_cast<const char*>(text);
}

CArchive& CArchive::operator<<(std::string text)
{
    WriteText(text.data(), text.size());
    return *this;
}

CArchive& CArchive::operator<<(GS::UniString text)
{
    const std::string narrow = EncodeStoredText(text, CC_Default);
    WriteText(narrow.data(), narrow.size());
    return *this;
}

CArchive& CArchive::operator>>(bool& value)
{
    // Read as a byte because a bool may only hold 0 or 1 in memory; here a nonzero byte of another
    // value still becomes true.
    unsigned char byte = 0;
    ReadValue(byte);
    value = byte != 0;
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    return ReadValue(value);
}

CArchive& CArchive::operator>>(float& value)
{
    return ReadValue(value);
}

CArchive& CArchive::operator>>(short& value)
{
    return ReadValue(value);
}

CArchive& CArchive::operator>>(int& value)
{
    return ReadValue(value);
}

CArchive& CArchive::operator>>(long long& value)
{
    return ReadValue(value);
}

CArchive& CArchive::operator>>(GS::Guid& value)
{
    char text[kGuidTextBuffer] = {};
    ReadText(text, kGuidTextBuffer);
    value.ConvertFromString(text);
    return *this;
}

CArchive& CArchive::operator>>(std::string& text)
{
    text = ReadTextBytes(static_cast<long long>(MaxTextLength) + 1);
    return *this;
}

CArchive& CArchive::operator>>(GS::UniString& text)
{
    text = DecodeStoredText(ReadTextBytes(static_cast<long long>(MaxTextLength) + 1), CC_Default);
    return *this;
}

void CArchive::SaveAttribute(API_AttrTypeID type, short index, GSCharCode code)
{
    GS::UniString name;
    // An attribute the project lacks leaves the name empty, which is how such an attribute is stored.
    static_cast<void>(CGSUtil::GetAttrName(type, index, name));
    *this << name.ToCStr(code).ToString();
}

void CArchive::LoadAttribute(API_AttrTypeID type, short& index, GSCharCode code)
{
    char name[kAttributeNameBuffer] = {};
    // A refused name throws here, before index is assigned, so the caller's index keeps its value.
    ReadText(name, kAttributeNameBuffer);
    index = CGSUtil::GSSearchAttribute(type, GS::UniString(name, code));
}

void CArchive::SerializeAttribute(API_AttrTypeID type, short& index, GSCharCode code)
{
    if (m_bLoading) {
        LoadAttribute(type, index, code);
    } else {
        SaveAttribute(type, index, code);
    }
}

void CArchive::Serialize(bool& value)
{
    m_bLoading ? *this >> value : *this << value;
}

void CArchive::Serialize(double& value)
{
    m_bLoading ? *this >> value : *this << value;
}

void CArchive::Serialize(float& value)
{
    m_bLoading ? *this >> value : *this << value;
}

void CArchive::Serialize(short& value)
{
    m_bLoading ? *this >> value : *this << value;
}

void CArchive::Serialize(int& value)
{
    m_bLoading ? *this >> value : *this << value;
}

void CArchive::Serialize(long long& value)
{
    m_bLoading ? *this >> value : *this << value;
}

void CArchive::Serialize(char* text, int size)
{
    if (m_bLoading) {
        ReadText(text, size);
    } else if (text == nullptr || size <= 0) {
        // A missing buffer still writes an empty text, three bytes with its length and NUL, so
        // that the fields after it keep their places.
        WriteText("", 0);
    } else {
        // The text ends at its NUL, and never beyond the buffer.
        WriteText(text, static_cast<std::size_t>(std::find(text, text + size, '\0') - text));
    }
}

void CArchive::Serialize(GS::Guid& value)
{
    m_bLoading ? *this >> value : *this << value;
}

void CArchive::Serialize(std::string& text)
{
    m_bLoading ? *this >> text : *this << text;
}

void CArchive::Serialize(GS::UniString& text)
{
    m_bLoading ? *this >> text : *this << text;
}

void CArchive::Dump() {}

int CArchive::GetFilePointer()
{
    return 0;
}

void CArchive::ReadText(char* buffer, int size)
{
    // A null buffer gets the limit 0, which even an empty text exceeds with its NUL, so
    // ReadTextBytes throws before the copy below.
    const std::string text = ReadTextBytes(buffer != nullptr ? size : 0);
    // The text was cut at its first NUL and checked against size, so the copy with its terminator
    // fits.
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

int CArchive::ReadCount(int minElementSize)
{
    int count = 0;
    *this >> count;
    // At least 1 keeps the division below defined. Dividing the remaining bytes, instead of
    // multiplying the count, cannot overflow: with 100 bytes left and 8 per element, 12 passes and
    // 13 throws.
    const long long perElement = minElementSize > 0 ? minElementSize : 1;
    if (count < 0 || count > GetReadRemaining() / perElement) {
        throw ReadPastEndException;
    }
    return count;
}

void CArchive::WriteText(const char* text, std::size_t length)
{
    // A longer length would not survive the cast to short. The text is refused before its length
    // is written, so no partial text goes out.
    if (length > static_cast<std::size_t>(MaxTextLength)) {
        RefuseWrite();
        return;
    }
    const short stored = static_cast<short>(length);
    WriteValue(stored);
    Write(text, static_cast<int>(length));
    const char nul = '\0';
    Write(&nul, 1);
}

std::string CArchive::ReadTextBytes(long long maxBytes)
{
    short length = 0;
    *this >> length;
    const long long stored = static_cast<long long>(length) + 1;
    // These checks come before the allocation. A length of -1 would make stored 0 and the vector
    // empty, and back() on an empty vector is undefined; a length of 5 needs 6 bytes to remain.
    if (length < 0 || stored > maxBytes || stored > GetReadRemaining()) {
        throw ReadPastEndException;
    }
    std::vector<char> bytes(static_cast<std::size_t>(stored));
    Read(bytes.data(), static_cast<int>(stored));
    // The last byte is the terminator: a text whose terminator is not NUL is not one that was written here.
    if (bytes.back() != '\0') {
        throw ReadPastEndException;
    }
    // A NUL inside the text ends it early, yet all stored bytes were consumed, so the next read
    // starts at the following field.
    return std::string(bytes.data(), std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin());
}
