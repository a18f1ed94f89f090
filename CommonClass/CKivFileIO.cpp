#include "CKivFileIO.h"

#include <climits>
#include <cstring>

CKivFileIO::~CKivFileIO()
{
    Close();
}

FILE* CKivFileIO::Fopen(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr) {
        return nullptr;
    }
    return std::fopen(path, mode);
}

bool CKivFileIO::OpenMode(const char* path, const char* mode, bool text)
{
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
    if (m_pFile == nullptr || static_cast<int>(origin) < 0 || static_cast<int>(origin) > 2) {
        return before;
    }
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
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
    return std::fgets(buffer, size, m_pFile) != nullptr;
}

bool CKivFileIO::TakeBytes(int* remaining, unsigned n)
{
    if (remaining == nullptr) {
        return false;
    }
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
    const int perElement = minElementSize > 0 ? minElementSize : 1;
    if (read < 0 || read > *remaining / perElement) {
        return false;
    }
    count = read;
    return true;
}

namespace {
// Where the last name of the path begins.
std::size_t LastNameStart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// The position of the dot that begins the extension; npos when the last name has none.
std::size_t ExtensionDot(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < LastNameStart(path)) {
        return std::string::npos;
    }
    return dot;
}
} // namespace

std::string CKivFileIO::GetExtension(const std::string& path)
{
    const std::size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string CKivFileIO::PathFindExtension(const std::string& path)
{
    return "." + GetExtension(path);
}

std::string CKivFileIO::ChangeExtension(const std::string& path, const std::string& ext)
{
    std::string changed = PathRemoveExtension(path);
    if (!ext.empty()) {
        changed += "." + ext;
    }
    return changed;
}

std::string CKivFileIO::PathRemoveExtension(const std::string& path)
{
    return path.substr(0, ExtensionDot(path));
}

std::string CKivFileIO::PathFindFileName(const std::string& path)
{
    const std::string withoutExtension = PathRemoveExtension(path);
    return withoutExtension.substr(LastNameStart(withoutExtension));
}
