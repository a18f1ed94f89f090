#pragma once

#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "IOLocation.hpp"

// A stdio file of the common library. Reads and writes succeed only when complete. Paths are narrow UTF-8
// strings; each goes through the host's location and its 256-byte path form before the C library sees it, so
// a path that cannot be converted opens nothing.
//
// Record convention: a class stores itself with SaveData(CKivFileIO&) as raw little-endian values, and loads
// with LoadData(CKivFileIO&, int* remaining), where remaining is the number of bytes the record may still
// take: before each field its size is taken off, and the load fails without reading when that drops below 0.
class CKivFileIO {
public:
    enum ORIGIN { FILE_BEGIN = 0, FILE_CURRENT = 1, FILE_END = 2 };

    CKivFileIO() = default;
    // The file is closed with the object, so an early return leaks nothing.
    ~CKivFileIO();
    CKivFileIO(const CKivFileIO&) = delete;
    CKivFileIO& operator=(const CKivFileIO&) = delete;

    // Opens the path with the stdio mode; null on any failure. The caller closes the file.
    static FILE* Fopen(const char* path, const char* mode);

    // Each returns true when the file opened; a file still open is closed first.
    bool Open(const char* path);       // "rb"
    bool OpenText(const char* path);   // "rt"
    bool Create(const char* path);     // "wb"
    bool CreateText(const char* path); // "wt"
    bool Save(const char* path);       // "r+b", an existing file only
    void Close();
    bool IsOpen() const { return m_pFile != nullptr; }

    // One item of `size` bytes; true only when all of it was transferred (never for size 0).
    bool Read(void* buffer, unsigned size);
    bool Write(const void* buffer, unsigned size);

    long GetFilePosition();
    // Moves by the offset, taken as a signed 32-bit value, from the origin; an origin above 2 moves nothing.
    // Returns the position before the call.
    long SetFilePosition(unsigned offset, ORIGIN origin);
    // The size in bytes; the position stays.
    long GetFileSize();

    // Writes the line, then "\n" for a text file and "\r\n" otherwise. A null line rewinds the file.
    bool WriteOneLine(const char* line);
    // Reads one line of at most size - 1 bytes, its line end kept; false at the end of the file. A null buffer
    // rewinds the file.
    bool ReadOneLine2(char* buffer, unsigned short size);

    // Record helpers. LoadValue takes sizeof(T) off *remaining and fails, without reading, when that drops
    // below 0; a value whose read fails keeps what it held.
    template <class T>
    bool LoadValue(T& value, int* remaining)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!TakeBytes(remaining, sizeof(T))) {
            return false;
        }
        T read;
        if (!Read(&read, sizeof(T))) {
            return false;
        }
        value = read;
        return true;
    }
    template <class T>
    bool SaveValue(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return Write(&value, sizeof(T));
    }
    // Reads an int32 list count (4 bytes off *remaining) and refuses a count below 0 or one that the remaining
    // bytes cannot hold at minElementSize bytes per element.
    bool LoadCount(int& count, int* remaining, int minElementSize);
    // Loads a list record: an int32 count (checked as by LoadCount), then each element through
    // element(item, remaining), which returns false when the element failed. The list's elements are replaced
    // only when all of them were read.
    template <class List, class Element>
    bool LoadList(List& list, int* remaining, int minElementSize, Element element)
    {
        int count = 0;
        if (!LoadCount(count, remaining, minElementSize)) {
            return false;
        }
        std::vector<typename List::value_type> read(static_cast<std::size_t>(count));
        for (auto& item : read) {
            if (!element(item, remaining)) {
                return false;
            }
        }
        list.assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        return true;
    }
    // Saves a list record: the int32 count, then each element through element(item).
    template <class List, class Element>
    bool SaveList(const List& list, Element element)
    {
        if (list.size() > 0x7fffffffu || !SaveValue(static_cast<int>(list.size()))) {
            return false;
        }
        for (const auto& item : list) {
            if (!element(item)) {
                return false;
            }
        }
        return true;
    }
    // Takes n bytes off *remaining; false when that drops below 0.
    static bool TakeBytes(int* remaining, unsigned n);

    // Path helpers over narrow paths, by the host's name rules: the extension is what follows the last "." of
    // the last name, unless that dot begins the name.
    // The extension without its dot; "" when there is none.
    static std::string GetExtension(const std::string& path);
    // "." and the extension ("." alone when there is none).
    static std::string PathFindExtension(const std::string& path);
    // The path with its extension replaced by ext (added when there was none).
    static std::string ChangeExtension(const std::string& path, const std::string& ext);
    // The path with its extension and its dot removed.
    static std::string PathRemoveExtension(const std::string& path);
    // The last name of the path without its extension.
    static std::string PathFindFileName(const std::string& path);

    // File-system helpers.
    // Deletes the file through the host's folder of the path; true on success.
    static bool DeleteFileA(const char* path);
    // Renames oldPath to newPath, replacing a file there; true when the rename succeeded. A failed move leaves
    // both files as they were.
    static bool MoveFile(const char* oldPath, const char* newPath);
    // True when the path names an existing file; a failure is written to the debug output.
    static bool PathFileExistsA(const char* path);
    // A fresh file name with the prefix in the host's temporary folder; the file is created empty so that the
    // name stays taken. "" when none could be made; the number is not used.
    static std::string GetTempFileNameA(const char* prefix, unsigned number);

    // The path as the C library takes it; false when it cannot be converted or does not fit.
    static bool ToSystemPath(const char* path, char (&buffer)[IO::MaxPathBytes]);

private:
    bool OpenMode(const char* path, const char* mode, bool text);

    FILE* m_pFile = nullptr;
    bool m_bText = false;
};

template <>
inline bool CKivFileIO::LoadValue<bool>(bool& value, int* remaining)
{
    unsigned char byte = 0;
    if (!LoadValue(byte, remaining)) {
        return false;
    }
    value = byte != 0;
    return true;
}
