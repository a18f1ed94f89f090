/*
 * Lays out bools, float pairs, strings, class tags and list counts on top of the raw Read and
 * Write of a concrete archive. Reads pass through ReadChecked, which refuses to go on once an
 * error is set, so one failure stops the reads that follow. Values are read into temporaries and
 * handed over only when complete. Stored lengths and counts are checked against the remaining
 * bytes before memory is taken for them.
 */
#include "CKivArchiveCore.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
constexpr long long kMaxStringLength = static_cast<long long>(std::numeric_limits<short>::max());
}

CKivArchiveCore& CKivArchiveCore::operator<<(std::string text)
{
    WriteString(text.c_str(), text.size());
    return *this;
}

CKivArchiveCore& CKivArchiveCore::operator<<(bool value)
{
    return WriteValue(static_cast<unsigned char>(value ? 1 : 0));
}

CKivArchiveCore& CKivArchiveCore::operator<<(const XY_FPAIR& value)
{
    WriteValue(value.x);
    return WriteValue(value.y);
}

// Null is written as an empty string. This goes straight to WriteString, so an archive's own
// operator<<(std::string) does not affect it.
CKivArchiveCore& CKivArchiveCore::operator<<(const char* text)
{
    if (text == nullptr) {
        text = "";
    }
    WriteString(text, std::strlen(text));
    return *this;
}

CKivArchiveCore& CKivArchiveCore::operator>>(bool& value)
{
    unsigned char byte = 0;
    if (ReadChecked(&byte, 1)) {
        value = byte != 0;
    }
    return *this;
}

CKivArchiveCore& CKivArchiveCore::operator>>(XY_FPAIR& value)
{
    XY_FPAIR read;
    // Both halves must arrive before the pair is assigned, so a failure between them cannot mix
    // old and new.
    if (ReadChecked(&read.x, 4) && ReadChecked(&read.y, 4)) {
        value = read;
    }
    return *this;
}

CKivArchiveCore& CKivArchiveCore::operator>>(std::string& text)
{
    std::string read;
    // The limit counts the NUL, hence the + 1: a text of 32767 bytes is still accepted.
    if (ReadStringBytes(read, kMaxStringLength + 1)) {
        text = std::move(read);
    }
    return *this;
}

bool CKivArchiveCore::ReadString(char* buffer, int size)
{
    std::string read;
    if (buffer == nullptr || !ReadStringBytes(read, size)) {
        return false;
    }
    // This fits because the limit covered L + 1 bytes: a buffer of 8 takes texts of up to 7
    // characters and the NUL.
    std::memcpy(buffer, read.c_str(), read.size() + 1);
    return true;
}

void CKivArchiveCore::Serialize(std::string& text)
{
    if (m_bLoading) {
        *this >> text;
    } else {
        *this << text;
    }
}

void CKivArchiveCore::Serialize(char* text, int size)
{
    if (m_bLoading) {
        ReadString(text, size);
    } else if (text == nullptr || size <= 0) {
        WriteString("", 0);
    } else {
        // The text ends at its NUL, and never beyond the buffer.
        WriteString(text, static_cast<std::size_t>(std::find(text, text + size, '\0') - text));
    }
}

// Below fromVersion no bytes are read or written, so older records stay aligned. When loading, the
// name is read only to step over it.
void CKivArchiveCore::SerializeClassName(const char* name, int fromVersion)
{
    if (GetVersion() < fromVersion) {
        return;
    }
    if (m_bLoading) {
        std::string stored;
        *this >> stored;
    } else {
        *this << name;
    }
}

bool CKivArchiveCore::ReadCount(int& count, int minElementSize)
{
    int read = 0;
    if (!ReadChecked(&read, 4)) {
        return false;
    }
    if (read < 0) {
        SetError(ERROR_FORMAT);
        return false;
    }
    const long long perElement = minElementSize > 0 ? minElementSize : 1;
    // Dividing avoids a product that could overflow. With 100 bytes left and 30 per element, 3
    // passes and 4 is refused. An element size of 0 or less counts as 1.
    if (read > GetReadRemaining() / perElement) {
        SetError(ERROR_READ);
        return false;
    }
    count = read;
    return true;
}

bool CKivArchiveCore::ReadChecked(void* data, int length)
{
    if (GetError() != 0) {
        return false;
    }
    Read(data, length);
    return GetError() == 0;
}

// "abc" takes 6 bytes: 2 for the length, 3 for the text and 1 for the NUL. A refused text writes
// nothing.
void CKivArchiveCore::WriteString(const char* text, std::size_t length)
{
    // A length that does not fit the 16-bit field would leave a record no reader can follow.
    if (length > static_cast<std::size_t>(kMaxStringLength)) {
        SetError(ERROR_FORMAT);
        return;
    }
    WriteValue(static_cast<short>(length));
    if (length > 0) {
        Write(text, static_cast<int>(length));
    }
    WriteValue('\0');
}

bool CKivArchiveCore::ReadStringBytes(std::string& text, long long maxBytes)
{
    short length = 0;
    if (!ReadChecked(&length, 2)) {
        return false;
    }
    if (length < 0 || length + 1 > maxBytes) {
        SetError(ERROR_FORMAT);
        return false;
    }
    if (length + 1 > GetReadRemaining()) {
        SetError(ERROR_READ);
        return false;
    }
    std::vector<char> bytes(static_cast<std::size_t>(length) + 1);
    if (!ReadChecked(bytes.data(), length + 1)) {
        return false;
    }
    // The whole record has been consumed even if the text stops at an earlier NUL, so the next
    // value starts in the right place. The final byte never enters the text.
    text.assign(bytes.begin(), std::find(bytes.begin(), bytes.begin() + length, '\0'));
    return true;
}
