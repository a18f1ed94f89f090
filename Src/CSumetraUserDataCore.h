#pragma once

#include <cstddef>
#include <string>

#include "ACAPI.hpp"
#include "CHandleArchive.h"
#include "CMyUserData.h"
#include "GSGuid.hpp"

// The typed stream over one element's add-on user data. A writer opens it on an element header, writes values
// in order and closes it, which stores the block on the element; a reader opens it, reads the values back in
// the same order and closes it.
//
// The block begins with the int32 type tag (700 for the add-on's records, which the host layer's searches
// recognise), then the values in the archives' raw layout. The host keeps the block's version (9) and the
// platform sign 0x5757 beside it.
//
// Reading throws the unsigned int 1 (no block) or 2 (past the end, or a stored length that cannot be right);
// readers catch it and treat the record as unreadable. A writer stores its block only when every value was
// written: after a failed write (APIERR_MEMFULL when the block could not grow, APIERR_GENERAL for a text too
// long for its length field), after Abort, or when it is destroyed by an exception, it stores nothing.
class CSumetraUserDataCore {
public:
    enum MODE : Int32 { MODE_CLOSED = -1, MODE_READ = 0, MODE_WRITE = 1 };
    static constexpr unsigned short PlatformSign = 0x5757;

    CSumetraUserDataCore();
    // Closes the stream: a writer still open stores its block.
    virtual ~CSumetraUserDataCore();
    CSumetraUserDataCore(const CSumetraUserDataCore&) = delete;
    CSumetraUserDataCore& operator=(const CSumetraUserDataCore&) = delete;

    // The tag that a writer's Open writes; set before Open.
    void SetUserDataType(CMyUserDataCore::TYPE type) { m_type = type; }
    // The tag written, or read by a reader's Open.
    CMyUserDataCore::TYPE GetUserDataType() const { return m_type; }
    // The block's version; a writer sets it after Open.
    void SetVersion(short version) { m_userData.dataVersion = version; }
    short GetVersion() const { return m_userData.dataVersion; }

    // Writing: a new block holding the tag. Reading: the element's block, whose tag it reads (an element without
    // user data gives the error APIERR_NOUSERDATA and reads nothing; a deleted element's data is read). The
    // error is cleared first; the result is GetError().
    [[nodiscard]] int Open(MODE mode, API_Elem_Head* element);
    // A writer stores its block on the element (the element's layer shown and unlocked for the call, then put
    // back) unless an error stands; the host's result becomes the error. The block is freed and the stream
    // closed. Closed: nothing.
    void Close();
    // The writer stores nothing.
    void Abort();

    // True when open for reading: the records' Serialize reads then, and writes otherwise.
    bool IsOpen() const { return m_mode == MODE_READ; }
    int GetError() const { return m_error; }
    int GetDataSize() const { return m_stream.GetDataSize(); }
    bool IsEOF() const;
    // Bytes a reader may still take.
    long long GetReadRemaining() { return m_stream.GetReadRemaining(); }

    CSumetraUserDataCore& operator<<(bool value) { return Put(value); }
    CSumetraUserDataCore& operator<<(short value) { return Put(value); }
    CSumetraUserDataCore& operator<<(int value) { return Put(value); }
    CSumetraUserDataCore& operator<<(long long value) { return Put(value); }
    CSumetraUserDataCore& operator<<(double value) { return Put(value); }
    CSumetraUserDataCore& operator<<(const char* text) { return Put(text); }
    CSumetraUserDataCore& operator<<(const GS::Guid& value) { return Put(value); }
    CSumetraUserDataCore& operator<<(CMyUserDataCore::TYPE value) { return Put(static_cast<int>(value)); }

    CSumetraUserDataCore& operator>>(bool& value) { return Get(value); }
    CSumetraUserDataCore& operator>>(short& value) { return Get(value); }
    CSumetraUserDataCore& operator>>(int& value) { return Get(value); }
    CSumetraUserDataCore& operator>>(long long& value) { return Get(value); }
    CSumetraUserDataCore& operator>>(double& value) { return Get(value); }
    // A text into a character array; a stored text that does not fit the array throws 2.
    template <std::size_t N>
    CSumetraUserDataCore& operator>>(char (&buffer)[N])
    {
        ReadText(buffer, static_cast<int>(N));
        return *this;
    }
    CSumetraUserDataCore& operator>>(GS::Guid& value) { return Get(value); }
    CSumetraUserDataCore& operator>>(CMyUserDataCore::TYPE& value);

    // Reads a text of at most size - 1 bytes into the buffer with its NUL (see CArchive::ReadText).
    void ReadText(char* buffer, int size) { m_stream.ReadText(buffer, size); }
    // Reads an int32 list count; throws 2 when it is negative or more than the remaining bytes can hold.
    int ReadCount(int minElementSize) { return m_stream.ReadCount(minElementSize); }

    // The raw bytes: a write grows the block to exactly what it needs (APIERR_MEMFULL when it cannot); a read
    // throws 1 without a block and 2 past its end.
    void Write(const void* bytes, int n);
    void Read(void* bytes, int n) { m_stream.Read(bytes, n); }

private:
    template <class T>
    CSumetraUserDataCore& Put(const T& value)
    {
        m_stream << value;
        NoteWriteFailure();
        return *this;
    }
    template <class T>
    CSumetraUserDataCore& Get(T& value)
    {
        m_stream >> value;
        return *this;
    }
    void NoteWriteFailure();
    void Store();

    API_ElementUserData m_userData{};
    API_Elem_Head* m_element = nullptr;
    MODE m_mode = MODE_CLOSED;
    CMyUserDataCore::TYPE m_type = CMyUserDataCore::TYPE_NONE;
    int m_error = NoError;
    bool m_aborted = false;
    int m_uncaughtAtOpen = 0;
    CHandleArchive m_stream;
};
