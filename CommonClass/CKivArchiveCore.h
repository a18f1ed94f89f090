#pragma once

#include <bit>
#include <concepts>
#include <iterator>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "XY_FPAIR.h"

static_assert(std::endian::native == std::endian::little, "stored records are raw little-endian images");

// Records stored as their raw bytes in one piece (MESH_HGT 6 bytes, GFCMD 10, SphereRatio 64). Such a type is
// trivially copyable and declares its stored size as `static constexpr int ARCHIVE_SIZE`, equal to its size.
template <class T>
concept KivRawRecord = std::is_trivially_copyable_v<T> && requires {
    { T::ARCHIVE_SIZE } -> std::convertible_to<int>;
} && sizeof(T) == static_cast<std::size_t>(T::ARCHIVE_SIZE);

// The value types with a fixed stored size of their own.
template <class T>
concept KivArchiveValue =
    std::same_as<T, bool> || std::same_as<T, char> || std::same_as<T, unsigned char> || std::same_as<T, short> ||
    std::same_as<T, unsigned short> || std::same_as<T, int> || std::same_as<T, unsigned int> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, XY_FPAIR> || KivRawRecord<T>;

// The common library's abstract versioned binary archive. A concrete archive (file, memory, module data)
// supplies the byte transport, the version and the error state; this class lays out values, strings and class
// tags so that every Serialize of the library agrees. Values are raw little-endian images without gaps; a
// string is a signed 16-bit length L, then L bytes and a NUL.
//
// Transfers do not report failure one by one: a record checks GetError() once at its end. A value whose read
// failed keeps what it held. Stored lengths and counts are checked against the bytes that remain before
// anything is allocated or copied; a refused value sets the error.
//
// A concrete archive that overrides operator<<(std::string) must add `using CKivArchiveCore::operator<<;`
// so that the other overloads stay visible on it.
class CKivArchiveCore {
public:
    // Error codes the archive itself sets; a concrete archive may use further codes of its own.
    enum ERRORCODE {
        ERROR_NONE = 0,
        ERROR_READ = 1,   // read past the end of the data
        ERROR_WRITE = 2,  // a write the transport could not take
        ERROR_FORMAT = 3, // a stored value that cannot be right (negative length, string longer than its buffer)
    };

    explicit CKivArchiveCore(bool loading = false) : m_bLoading(loading) {}
    CKivArchiveCore(const CKivArchiveCore&) = delete;
    CKivArchiveCore& operator=(const CKivArchiveCore&) = delete;

    // Transport, supplied by the concrete archive.
    virtual int GetVersion() = 0;
    virtual int GetError() = 0;
    virtual void Write(const void* data, int length) = 0;
    virtual void Read(void* data, int length) = 0;
    // Writes a string (length, bytes, NUL); a concrete archive may change how strings are written.
    virtual CKivArchiveCore& operator<<(std::string text);
    // Bytes a reader may still take; the bound for every stored length and count.
    virtual long long GetReadRemaining() = 0;
    // Marks the archive failed; the first error stays.
    virtual void SetError(int error) = 0;
    virtual ~CKivArchiveCore() = default;

    bool IsLoading() const { return m_bLoading; }

    CKivArchiveCore& operator<<(bool value);
    CKivArchiveCore& operator<<(char value) { return WriteValue(value); }
    CKivArchiveCore& operator<<(unsigned char value) { return WriteValue(value); }
    CKivArchiveCore& operator<<(short value) { return WriteValue(value); }
    CKivArchiveCore& operator<<(unsigned short value) { return WriteValue(value); }
    CKivArchiveCore& operator<<(int value) { return WriteValue(value); }
    CKivArchiveCore& operator<<(unsigned int value) { return WriteValue(value); }
    CKivArchiveCore& operator<<(float value) { return WriteValue(value); }
    CKivArchiveCore& operator<<(double value) { return WriteValue(value); }
    CKivArchiveCore& operator<<(const XY_FPAIR& value);
    CKivArchiveCore& operator<<(const char* text);
    template <KivRawRecord T>
    CKivArchiveCore& operator<<(const T& record)
    {
        Write(&record, T::ARCHIVE_SIZE);
        return *this;
    }

    CKivArchiveCore& operator>>(bool& value);
    CKivArchiveCore& operator>>(char& value) { return ReadValue(value); }
    CKivArchiveCore& operator>>(unsigned char& value) { return ReadValue(value); }
    CKivArchiveCore& operator>>(short& value) { return ReadValue(value); }
    CKivArchiveCore& operator>>(unsigned short& value) { return ReadValue(value); }
    CKivArchiveCore& operator>>(int& value) { return ReadValue(value); }
    CKivArchiveCore& operator>>(unsigned int& value) { return ReadValue(value); }
    CKivArchiveCore& operator>>(float& value) { return ReadValue(value); }
    CKivArchiveCore& operator>>(double& value) { return ReadValue(value); }
    CKivArchiveCore& operator>>(XY_FPAIR& value);
    // Reads a string and keeps its text up to the first NUL.
    CKivArchiveCore& operator>>(std::string& text);
    // Reads a string into a character array; a stored string that does not fit is refused.
    template <std::size_t N>
    CKivArchiveCore& operator>>(char (&buffer)[N])
    {
        ReadString(buffer, static_cast<int>(N));
        return *this;
    }
    template <KivRawRecord T>
    CKivArchiveCore& operator>>(T& record)
    {
        return ReadValue(record);
    }

    // Reads a string into a buffer of `size` bytes. A stored length below 0, or a string whose L + 1 bytes do
    // not fit the buffer, sets ERROR_FORMAT and leaves the buffer as it was; false on any failure.
    bool ReadString(char* buffer, int size);

    // Read when loading, write otherwise.
    template <KivArchiveValue T>
    void Serialize(T& value)
    {
        if (m_bLoading) {
            *this >> value;
        } else {
            *this << value;
        }
    }
    void Serialize(std::string& text);
    void Serialize(char* text, int size);
    template <std::size_t N>
    void Serialize(char (&text)[N])
    {
        Serialize(text, static_cast<int>(N));
    }

    // The class-name tag that begins a class's record from archive version `fromVersion` on: written when
    // storing, read and not compared when loading.
    void SerializeClassName(const char* name, int fromVersion = 2);

    // The int32 count of a list. Writing stores the list's size. Loading reads the count and refuses (the error
    // set, the list left alone) a count below 0 or one that the remaining bytes cannot hold at
    // `minElementSize` bytes per element; otherwise the list is resized to it. True when the count stands.
    template <class List>
    bool SerializeCount(List& list, int minElementSize)
    {
        int count = static_cast<int>(list.size());
        if (!m_bLoading) {
            if (list.size() > static_cast<std::size_t>(kMaxCount)) {
                SetError(ERROR_FORMAT);
                return false;
            }
            *this << count;
            return GetError() == 0;
        }
        if (!ReadCount(count, minElementSize)) {
            return false;
        }
        list.resize(static_cast<std::size_t>(count));
        return true;
    }

    // A list: its int32 count (checked as by SerializeCount), then each element through element(item), which
    // returns false when the element failed. Loading reads into a fresh list and replaces the list's elements
    // only when all of them were read. True when every element succeeded and the archive reports no error.
    template <class List, class Element>
    bool SerializeList(List& list, int minElementSize, Element element)
    {
        if (!m_bLoading) {
            if (!SerializeCount(list, minElementSize)) {
                return false;
            }
            for (auto& item : list) {
                if (!element(item)) {
                    return false;
                }
            }
            return GetError() == 0;
        }
        std::vector<typename List::value_type> read;
        if (!SerializeCount(read, minElementSize)) {
            return false;
        }
        for (auto& item : read) {
            if (!element(item)) {
                return false;
            }
        }
        if (GetError() != 0) {
            return false;
        }
        list.assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        return true;
    }

    // Reads an int32 count and checks it as SerializeCount does.
    bool ReadCount(int& count, int minElementSize);

protected:
    void SetLoading(bool loading) { m_bLoading = loading; }

private:
    static constexpr int kMaxCount = 0x7fffffff;

    template <class T>
    CKivArchiveCore& WriteValue(const T& value)
    {
        Write(&value, static_cast<int>(sizeof(T)));
        return *this;
    }
    template <class T>
    CKivArchiveCore& ReadValue(T& value)
    {
        T read{};
        if (ReadChecked(&read, static_cast<int>(sizeof(T)))) {
            value = read;
        }
        return *this;
    }
    // Reads `length` bytes; false (and the data as the transport left it) when the archive reports an error.
    bool ReadChecked(void* data, int length);
    void WriteString(const char* text, std::size_t length);
    // Reads a string whose L + 1 stored bytes are at most maxBytes; its text up to the first NUL.
    bool ReadStringBytes(std::string& text, long long maxBytes);

    bool m_bLoading;
};
