#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "CFileArchiveNew.h"
#include "GSGuid.hpp"
#include "UniString.hpp"

// The settings file's archive: an int32 version, then the values in the layout of CArchive (no long long).
// Callers test GetError() after the fields: 0 none, 1 the file cannot be opened or created, 3 a transfer failed.
//
// The error stays once set, and every transfer after it does nothing (values keep what they held), so that a
// damaged file cannot feed later fields with misplaced bytes. A save writes a temporary file and replaces the
// target only when the archive is closed (Close, or the destructor) with the error still 0.
class CFileArchive {
public:
    enum ERRORCODE { ERROR_NONE = 0, ERROR_OPEN = 1, ERROR_TRANSFER = 3 };

    explicit CFileArchive(GS::UniString path);
    virtual ~CFileArchive();
    CFileArchive(const CFileArchive&) = delete;
    CFileArchive& operator=(const CFileArchive&) = delete;

    // Opens for reading and reads the version. No file: error 1, returns 1. A file too short for its version:
    // error 3, returns 0.
    [[nodiscard]] int Open();
    // Opens for writing and writes the version. The file cannot be created: error 1, returns 1.
    [[nodiscard]] int Save(int version);
    // Ends a save: the target is replaced when the error is 0, else left as it was (a failed replacement
    // sets error 3). Returns the error.
    [[nodiscard]] int Close();

    int GetError() const { return m_error; }
    int GetVersion() const { return m_version; }
    bool IsLoading() const { return m_archive.IsLoading(); }

    // One transfer of n raw bytes; a short transfer sets error 3.
    void Write(const void* bytes, int n);
    void Read(void* bytes, int n);

    CFileArchive& operator<<(bool value) { return Put(value); }
    CFileArchive& operator<<(double value) { return Put(value); }
    CFileArchive& operator<<(float value) { return Put(value); }
    CFileArchive& operator<<(short value) { return Put(value); }
    CFileArchive& operator<<(int value) { return Put(value); }
    CFileArchive& operator<<(const char* text) { return Put(text); }
    CFileArchive& operator<<(const GS::Guid& value) { return Put(value); }
    CFileArchive& operator<<(const std::string& text) { return Put(text); }
    CFileArchive& operator<<(const GS::UniString& text) { return Put(text); }

    CFileArchive& operator>>(bool& value) { return Get(value); }
    CFileArchive& operator>>(double& value) { return Get(value); }
    CFileArchive& operator>>(float& value) { return Get(value); }
    CFileArchive& operator>>(short& value) { return Get(value); }
    CFileArchive& operator>>(int& value) { return Get(value); }
    // A text into a character array: a stored text that does not fit the array sets error 3.
    template <std::size_t N>
    CFileArchive& operator>>(char (&buffer)[N])
    {
        ReadText(buffer, static_cast<int>(N));
        return *this;
    }
    CFileArchive& operator>>(GS::Guid& value) { return Get(value); }
    CFileArchive& operator>>(std::string& text) { return Get(text); }
    CFileArchive& operator>>(GS::UniString& text) { return Get(text); }

    // Read when loading, write otherwise.
    void Serialize(bool& value) { Both(value); }
    void Serialize(double& value) { Both(value); }
    void Serialize(float& value) { Both(value); }
    void Serialize(short& value) { Both(value); }
    void Serialize(int& value) { Both(value); }
    void Serialize(char* text, int size);
    template <std::size_t N>
    void Serialize(char (&text)[N])
    {
        Serialize(text, static_cast<int>(N));
    }
    void Serialize(GS::Guid& value) { Both(value); }
    void Serialize(std::string& text) { Both(text); }
    void Serialize(GS::UniString& text) { Both(text); }

    // An attribute as its name in the code (see CArchive); a stored name longer than 255 bytes sets error 3.
    void SaveAttribute(API_AttrTypeID type, short index, GSCharCode code);
    void LoadAttribute(API_AttrTypeID type, short& index, GSCharCode code);
    void SerializeAttribute(API_AttrTypeID type, short& index, GSCharCode code);

    // An enumeration stored as int32.
    template <class E>
        requires std::is_enum_v<E>
    void Serialize(E& value)
    {
        SerializeAsInt32(*this, value);
    }

    // Reads a whole record: fields(record) reads its fields into a copy that replaces the record only when the
    // error is still 0 afterwards, so that a record that cannot be read whole leaves the record as it was.
    template <class Record, class Fields>
    void ReadRecord(Record& record, Fields fields)
    {
        if (m_error != ERROR_NONE) {
            return;
        }
        Record read(record);
        fields(read);
        if (m_error == ERROR_NONE) {
            record = std::move(read);
        }
    }

    // Reads a text into a buffer of `size` bytes; see operator>>.
    void ReadText(char* buffer, int size);
    // Reads an int32 list count. A count below 0, or more elements than the remaining bytes can hold at
    // minElementSize bytes each, sets error 3. False when the count does not stand (the error set).
    bool ReadCount(int& count, int minElementSize);

private:
    // Runs one transfer unless an error stands; an exception of the reader or a refused write sets error 3.
    template <class Transfer>
    void Run(Transfer transfer)
    {
        if (m_error != ERROR_NONE) {
            return;
        }
        try {
            transfer();
        } catch (unsigned int) {
            m_error = ERROR_TRANSFER;
        }
        if (m_archive.GetError() != CFileArchiveNew::ERROR_NONE) {
            m_error = ERROR_TRANSFER;
        }
    }
    template <class T>
    CFileArchive& Put(const T& value)
    {
        Run([&] { m_archive << value; });
        return *this;
    }
    template <class T>
    CFileArchive& Get(T& value)
    {
        Run([&] { m_archive >> value; });
        return *this;
    }
    template <class T>
    void Both(T& value)
    {
        Run([&] { m_archive.Serialize(value); });
    }

    CFileArchiveNew m_archive;
    GS::UniString m_path;
    int m_version = 0;
    int m_error = ERROR_NONE;
};
