/*
 * Wraps one stdio stream per object and puts static path and file-system helpers beside it. The
 * five opening methods go through OpenMode, which drops the current stream, converts the path
 * through a host location and notes whether the file is text. Reading, writing and positioning
 * then work on that stream and report failure when there is none. The record helpers charge a byte
 * budget held by the caller before they read, so a damaged record stops at its own limit.
 */
#include "CKivFileIO.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "GSDebug.hpp"
#include "IOFile.hpp"
#include "IOFileSystem.hpp"
#include "IOFolder.hpp"

CKivFileIO::~CKivFileIO()
{
    Close();
}

FILE* CKivFileIO::Fopen(const char* path, const char* mode)
{
    char systemPath[IO::MaxPathBytes];
    if (mode == nullptr || !ToSystemPath(path, systemPath)) {
        return nullptr;
    }
    return std::fopen(systemPath, mode);
}

bool CKivFileIO::OpenMode(const char* path, const char* mode, bool text)
{
    // The old stream is closed before the new path is tried, so after a failed open the object
    // holds no file at all.
    Close();
    m_pFile = Fopen(path, mode);
    if (m_pFile == nullptr) {
        return false;
    }
    m_bText = text;
    return true;
}

bool CKivFileIO::Open(const char* path)
{
    return OpenMode(path, "rb", false);
}

bool CKivFileIO::OpenText(const char* path)
{
    return OpenMode(path, "rt", true);
}

bool CKivFileIO::Create(const char* path)
{
    return OpenMode(path, "wb", false);
}

bool CKivFileIO::CreateText(const char* path)
{
    return OpenMode(path, "wt", true);
}

bool CKivFileIO::Save(const char* path)
{
    return OpenMode(path, "r+b", false);
}

void CKivFileIO::Close()
{
    // Clearing the pointer lets Close run again, as it does from the destructor, without closing
    // the stream twice.
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}

bool CKivFileIO::Read(void* buffer, unsigned size)
{
    if (m_pFile == nullptr || buffer == nullptr || size == 0) {
        return false;
    }
    // With one item of `size` bytes the result is 1 or 0, so a short read counts as failure. The
    // buffer may be partly overwritten by then, which is why LoadValue reads into a local first.
    return std::fread(buffer, size, 1, m_pFile) == 1;
}

bool CKivFileIO::Write(const void* buffer, unsigned size)
{
    if (m_pFile == nullptr || buffer == nullptr || size == 0) {
        return false;
    }
    return std::fwrite(buffer, size, 1, m_pFile) == 1;
}

long CKivFileIO::GetFilePosition()
{
    return m_pFile != nullptr ? std::ftell(m_pFile) : -1;
}

long CKivFileIO::SetFilePosition(unsigned offset, ORIGIN origin)
{
    const long before = GetFilePosition();
    // The origin is checked as an int because it indexes the three-entry table below.
    if (m_pFile == nullptr || static_cast<int>(origin) < 0 || static_cast<int>(origin) > 2) {
        return before;
    }
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // The cast through int gives large offsets their sign: 0xFFFFFFFC moves back by 4. Cast
    // straight to a 64-bit long, it would move forward by almost 4 GB.
    std::fseek(m_pFile, static_cast<long>(static_cast<int>(offset)), whence[origin]);
    return before;
}

long CKivFileIO::GetFileSize()
{
    if (m_pFile == nullptr) {
        return -1;
    }
    const long position = std::ftell(m_pFile);
    std::fseek(m_pFile, 0, SEEK_END);
    const long size = std::ftell(m_pFile);
    std::fseek(m_pFile, position, SEEK_SET);
    return size;
}

bool CKivFileIO::WriteOneLine(const char* line)
{
    if (m_pFile == nullptr) {
        return false;
    }
    if (line == nullptr) {
        std::rewind(m_pFile);
        return true;
    }
    const std::size_t length = std::strlen(line);
    // An empty line skips this write, since fwrite returns 0 for an item of size 0 and that would
    // look like a failure.
    if (length > 0 && std::fwrite(line, length, 1, m_pFile) != 1) {
        return false;
    }
    const char* end = m_bText ? "\n" : "\r\n";
    return std::fwrite(end, std::strlen(end), 1, m_pFile) == 1;
}

bool CKivFileIO::ReadOneLine2(char* buffer, unsigned short size)
{
    if (m_pFile == nullptr) {
        return false;
    }
    if (buffer == nullptr) {
        std::rewind(m_pFile);
        return true;
    }
    // A buffer of one byte could hold no character: the caller would never advance.
    if (size < 2) {
        return false;
    }
    // A line longer than size - 1 bytes arrives in pieces over several calls, and only the last
    // piece carries the line end.
    return std::fgets(buffer, size, m_pFile) != nullptr;
}

bool CKivFileIO::TakeBytes(int* remaining, unsigned n)
{
    if (remaining == nullptr) {
        return false;
    }
    // Worked out in 64 bits so that a large n cannot wrap. With 10 bytes left, n = 4 leaves 6;
    // with 3 left it leaves -1 and fails. The negative budget is stored, so later takes from it
    // fail too.
    long long left = static_cast<long long>(*remaining) - static_cast<long long>(n);
    if (left < INT_MIN) {
        left = INT_MIN;
    }
    *remaining = static_cast<int>(left);
    return left >= 0;
}

bool CKivFileIO::LoadCount(int& count, int* remaining, int minElementSize)
{
    int read = 0;
    if (!LoadValue(read, remaining)) {
        return false;
    }
    // A minimum size of 0 or less counts as 1, which keeps the division below valid.
    const int perElement = minElementSize > 0 ? minElementSize : 1;
    // Dividing the budget avoids the overflow that multiplying the count could cause. With 20
    // bytes left and 8 per element, 2 is accepted and 3 refused. LoadList relies on this bound
    // before it allocates.
    if (read < 0 || read > *remaining / perElement) {
        return false;
    }
    count = read;
    return true;
}

namespace {
IO::Name PathName(const std::string& path)
{
    return IO::Name(path.c_str(), CC_UTF8);
}

std::string Narrow(const GS::UniString& text)
{
    return text.ToCStr(CC_UTF8).ToString();
}

// The location of a narrow path; empty for a null path.
IO::Location LocationOf(const char* path)
{
    return path != nullptr ? IO::Location(path, CC_UTF8) : IO::Location();
}
} // namespace

bool CKivFileIO::ToSystemPath(const char* path, char (&buffer)[IO::MaxPathBytes])
{
    return LocationOf(path).ToPath(buffer, IO::MaxPathBytes, CC_UTF8) == NoError;
}

std::string CKivFileIO::GetExtension(const std::string& path)
{
    return Narrow(PathName(path).GetExtension());
}

std::string CKivFileIO::PathFindExtension(const std::string& path)
{
    std::string dotted(".");
    dotted += GetExtension(path);
    return dotted;
}

std::string CKivFileIO::ChangeExtension(const std::string& path, const std::string& ext)
{
    IO::Name name = PathName(path);
    // The old extension has to go first: "a.txt" with "dat" becomes "a.dat", not "a.txt.dat".
    name.DeleteExtension().AppendExtension(GS::UniString(ext, CC_UTF8));
    return Narrow(name.ToString());
}

std::string CKivFileIO::PathRemoveExtension(const std::string& path)
{
    return Narrow(PathName(path).DeleteExtension().ToString());
}

std::string CKivFileIO::PathFindFileName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return Narrow(PathName(slash == std::string::npos ? path : path.substr(slash + 1)).GetBase());
}

bool CKivFileIO::DeleteFileA(const char* path)
{
    IO::Location folder = LocationOf(path);
    IO::Name name;
    // The name is read before it is cut off, because afterwards the location stands for the parent
    // folder, through which the file is deleted.
    if (folder.GetLastLocalName(&name) != NoError || folder.DeleteLastLocalName() != NoError) {
        return false;
    }
    return IO::Folder(folder).Delete(name) == NoError;
}

bool CKivFileIO::MoveFile(const char* oldPath, const char* newPath)
{
    char from[IO::MaxPathBytes];
    char to[IO::MaxPathBytes];
    // Both paths are converted before anything on disk changes.
    if (!ToSystemPath(oldPath, from) || !ToSystemPath(newPath, to)) {
        return false;
    }
    // The rename replaces newPath in one step; deleting it first would lose it when the rename then fails.
    return std::rename(from, to) == 0;
}

bool CKivFileIO::PathFileExistsA(const char* path)
{
    const GSErrCode status = IO::File(LocationOf(path), IO::File::Fail).GetStatus();
    // The switch only logs. The result depends on the status alone, so a status not listed here
    // also returns false, without a message.
    switch (status) {
    case IO::FileNotFound:
        DBPrintf("FileNotFound\n");
        break;
    case IO::NotAFile:
        DBPrintf("NotAFile\n");
        break;
    case IO::AccessDenied:
        DBPrintf("AccessDenied\n");
        break;
    case IO::CreationError:
        DBPrintf("CreationError\n");
        break;
    case IO::GeneralError:
        DBPrintf("Error\n");
        break;
    default:
        break;
    }
    return status == NoError;
}

std::string CKivFileIO::GetTempFileNameA(const char* prefix, unsigned /*number*/)
{
    IO::Location folder;
    if (IO::FileSystem::GetSpecialLocation(IO::FileSystem::TemporaryFolder, &folder) != NoError) {
        return std::string();
    }
    // The name is made and its file created in one step, so that no other process can take it meanwhile.
    std::string pattern = folder.ToSystemPath() + "/" + (prefix != nullptr ? prefix : "") + "XXXXXX";
    // Keeps the name, with its terminating zero, within the length that ToSystemPath accepts.
    if (pattern.size() >= static_cast<std::size_t>(IO::MaxPathBytes)) {
        return std::string();
    }
    // mkstemp replaces the trailing X characters in place, so `pattern` holds the real file name
    // afterwards.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        return std::string();
    }
    ::close(descriptor);
    return pattern;
}
