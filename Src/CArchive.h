#pragma once

#include <bit>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "APIAttributes.hpp"
#include "GSGuid.hpp"
#include "UniString.hpp"

static_assert(std::endian::native == std::endian::little, "stored values are raw little-endian images");

// An enumeration transferred as an int32 through the archive's Serialize(int&), in the archive's direction; a
// read that fails leaves the value as it was.
template <class Archive, class E>
    requires std::is_enum_v<E>
void SerializeAsInt32(Archive& ar, E& value)
{
    int stored = static_cast<int>(value);
    ar.Serialize(stored);
    value = static_cast<E>(stored);
}

// The add-on's abstract versioned archive. Every Serialize(CArchive&) of the add-on is one function for both
// directions: it reads when IsLoading() is true and writes otherwise, and decides from GetVersion() which
// fields exist.
//
// Stored form: raw little-endian values without tags, lengths or gaps (bool 1 byte, short 2, int 4, long long 8,
// float 4, double 8). A text is a signed int16 length n and n + 1 bytes (the text and its NUL, which must be
// there); a GS::UniString is converted to narrow text with the host's default code (0), a GS::Guid is stored as its
// text.
//
// Reading failures throw the unsigned int 1 (the archive holds no data) or 2 (a read past the end, or a stored
// length that cannot be right); a reader catches them and treats the record as unreadable. Every stored length
// and count is checked against the bytes that remain before anything is allocated or copied.
//
// Writing failures (a text too long for its length field, a store that cannot grow) do not throw: the concrete
// archive remembers them and then stores nothing.
class CArchive {
public:
    // The exceptions of the readers.
    static constexpr unsigned int NoDataException = 1;
    static constexpr unsigned int ReadPastEndException = 2;
    // The longest text the int16 length field can carry.
    static constexpr int MaxTextLength = 32767;

    CArchive() = default;
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // The archive version: the one given when writing, the one found when reading.
    virtual int GetVersion() = 0;

    virtual CArchive& operator<<(bool value);
    virtual CArchive& operator<<(double value);
    virtual CArchive& operator<<(float value);
    virtual CArchive& operator<<(short value);
    virtual CArchive& operator<<(int value);
    virtual CArchive& operator<<(long long value);
    virtual CArchive& operator<<(const char* text);
    virtual CArchive& operator<<(GS::Guid value);
    virtual CArchive& operator<<(std::string text);
    virtual CArchive& operator<<(GS::UniString text);

    virtual CArchive& operator>>(bool& value);
    virtual CArchive& operator>>(double& value);
    virtual CArchive& operator>>(float& value);
    virtual CArchive& operator>>(short& value);
    virtual CArchive& operator>>(int& value);
    virtual CArchive& operator>>(long long& value);
    // A text into a character array: a stored text that does not fit the array is refused.
    template <std::size_t N>
    CArchive& operator>>(char (&buffer)[N])
    {
        ReadText(buffer, static_cast<int>(N));
        return *this;
    }
    virtual CArchive& operator>>(GS::Guid& value);
    virtual CArchive& operator>>(std::string& text);
    virtual CArchive& operator>>(GS::UniString& text);

    // An attribute (a layer and the like) is stored as its name, converted to narrow text with the code: an
    // attribute the project lacks is stored as the empty name. Loading looks the name up and gives 0 when the
    // project has no attribute of that type and name; a stored name longer than 255 bytes throws 2.
    virtual void SaveAttribute(API_AttrTypeID type, short index, GSCharCode code);
    virtual void LoadAttribute(API_AttrTypeID type, short& index, GSCharCode code);

    // Read when loading, write otherwise.
    virtual void Serialize(bool& value);
    virtual void Serialize(double& value);
    virtual void Serialize(float& value);
    virtual void Serialize(short& value);
    virtual void Serialize(int& value);
    virtual void Serialize(long long& value);
    // A text in a buffer of `size` bytes: written up to its NUL (never beyond the buffer), read as ReadText.
    virtual void Serialize(char* text, int size);
    template <std::size_t N>
    void Serialize(char (&text)[N])
    {
        Serialize(text, static_cast<int>(N));
    }
    virtual void Serialize(GS::Guid& value);
    virtual void Serialize(std::string& text);
    virtual void Serialize(GS::UniString& text);
    // An enumeration stored as int32.
    template <class E>
        requires std::is_enum_v<E>
    void Serialize(E& value)
    {
        SerializeAsInt32(*this, value);
    }

    // Load or save an attribute by the loading flag.
    void SerializeAttribute(API_AttrTypeID type, short& index, GSCharCode code);

    // Does nothing; kept for the readers that call it after opening.
    virtual void Dump();
    // The byte offset of the next read or write where the archive knows it, else 0.
    virtual int GetFilePointer();
    virtual ~CArchive() = default;

    bool IsLoading() const { return m_bLoading; }

    // One Serialize for a whole record: fields(record) transfers its fields. When loading, the fields are read
    // into a copy that replaces the record only when all of them were read, so that a record that cannot be
    // read whole leaves the record as it was.
    template <class Record, class Fields>
    void SerializeRecord(Record& record, Fields fields)
    {
        if (!m_bLoading) {
            fields(record);
            return;
        }
        Record read(record);
        fields(read);
        record = std::move(read);
    }

    // A list: its int32 count, then each element through element(item). Loading reads the count (checked as by
    // ReadCount), resizes the list to it (new elements default-made, surplus ones dropped) and reads each.
    template <class List, class Element>
    void SerializeList(List& list, int minElementSize, Element element)
    {
        if (m_bLoading) {
            list.resize(static_cast<std::size_t>(ReadCount(minElementSize)));
        } else {
            *this << static_cast<int>(list.size());
        }
        for (auto& item : list) {
            element(item);
        }
    }

    // Reads a text of at most size - 1 bytes into the buffer with its NUL. A stored length below 0, a text
    // whose n + 1 bytes exceed the buffer or the bytes that remain, or one whose terminator is not NUL, throws 2
    // and leaves the buffer unchanged.
    void ReadText(char* buffer, int size);
    // Reads an int32 list count and throws 2 when it is negative or larger than the remaining bytes can hold
    // at minElementSize bytes per element (at least 1).
    int ReadCount(int minElementSize);
    // Bytes a reader may still take; 0 when writing.
    virtual long long GetReadRemaining() = 0;

protected:
    void SetLoading(bool loading) { m_bLoading = loading; }

    // The byte transport of the concrete archive. Read throws 1 without data and 2 past the end.
    virtual void Write(const void* bytes, int n) = 0;
    virtual void Read(void* bytes, int n) = 0;
    // Called when a value cannot be written; the concrete archive then stores nothing.
    virtual void RefuseWrite() = 0;

private:
    template <class T>
    CArchive& WriteValue(const T& value)
    {
        Write(&value, static_cast<int>(sizeof(T)));
        return *this;
    }
    template <class T>
    CArchive& ReadValue(T& value)
    {
        T read{};
        Read(&read, static_cast<int>(sizeof(T)));
        value = read;
        return *this;
    }
    void WriteText(const char* text, std::size_t length);
    // Reads a stored text whose n + 1 bytes are at most maxBytes; the text up to its first NUL.
    std::string ReadTextBytes(long long maxBytes);

    bool m_bLoading = true;
};
