/*
 * Reads a regular file within the size found at opening, and writes through a temporary file that
 * Commit renames over the target. Both modes share one stream, and m_writing tells the other
 * methods which mode it is in. An open comes first, then the transfers, then Commit or Discard; a
 * failed Write is remembered in m_failed and makes Commit fail.
 */
#include "CArchiveFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CKivFileIO.h"

namespace {

std::string SystemPath(const GS::UniString& path)
{
    return path.ToCStr(CC_UTF8).ToString();
}

// Creates a new file beside the target, with the access rights a new file gets (or those of the target it
// replaces); returns it open for writing, its name in `name`.
std::FILE* CreateTemporary(const std::string& target, std::string& name)
{
    struct stat targetStatus {};
    const bool targetExists = ::stat(target.c_str(), &targetStatus) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // O_EXCL makes the call fail with EEXIST when the name is taken, so an existing file is
        // not overwritten and the next attempt number is tried.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return nullptr;
        }
        // The umask cuts the mode given to open, so the replaced file's permission bits are set
        // explicitly.
        if (targetExists) {
            ::fchmod(fd, targetStatus.st_mode & 07777);
        }
        std::FILE* file = ::fdopen(fd, "wb");
        if (file == nullptr) {
            ::close(fd);
            std::remove(name.c_str());
        }
        return file;
    }
    return nullptr;
}

} // namespace

CArchiveFile::~CArchiveFile()
{
    Discard();
}

bool CArchiveFile::OpenRead(const GS::UniString& path)
{
    Discard();
    std::FILE* file = CKivFileIO::Fopen(SystemPath(path).c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    struct stat status {};
    // Asking the open stream, not the path, ties kind and size to the very file being read.
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        return false;
    }
    m_file = file;
    m_size = static_cast<long long>(status.st_size);
    return true;
}

bool CArchiveFile::OpenWrite(const GS::UniString& path)
{
    Discard();
    const std::string target = SystemPath(path);
    struct stat status {};
    if (target.empty() || (::stat(target.c_str(), &status) == 0 &&
                           (!S_ISREG(status.st_mode) || ::access(target.c_str(), W_OK) != 0))) {
        // An existing target that is no file or may not be written is refused as the direct write would be.
        return false;
    }
    m_file = CreateTemporary(target, m_temporary);
    if (m_file == nullptr) {
        return false;
    }
    m_writing = true;
    m_target = target;
    return true;
}

bool CArchiveFile::Read(void* bytes, int n)
{
    if (m_file == nullptr || m_writing || n < 0 || n > GetReadRemaining()) {
        return false;
    }
    if (n == 0) {
        return true;
    }
    if (std::fread(bytes, static_cast<std::size_t>(n), 1, m_file) != 1) {
        // After a failed fread the stream's position is indeterminate, so the remaining count
        // drops to 0 and later reads of one byte or more are refused.
        m_position = m_size;
        return false;
    }
    m_position += n;
    return true;
}

bool CArchiveFile::Write(const void* bytes, int n)
{
    if (m_file == nullptr || !m_writing || n < 0) {
        m_failed = true;
        return false;
    }
    if (n > 0 && std::fwrite(bytes, static_cast<std::size_t>(n), 1, m_file) != 1) {
        m_failed = true;
        return false;
    }
    return true;
}

long long CArchiveFile::GetReadRemaining() const
{
    return m_file != nullptr && !m_writing ? m_size - m_position : 0;
}

bool CArchiveFile::Commit()
{
    if (m_file == nullptr) {
        return false;
    }
    if (!m_writing) {
        Close();
        return true;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    bool done = !m_failed && std::fflush(m_file) == 0 && ::fsync(::fileno(m_file)) == 0;
    // fclose stands first so that the stream is closed even when an earlier step failed.
    done = std::fclose(m_file) == 0 && done;
    m_file = nullptr;
    // Both names lie in the same folder, so rename can replace the target in one step.
    done = done && std::rename(m_temporary.c_str(), m_target.c_str()) == 0;
    if (!done) {
        std::remove(m_temporary.c_str());
    }
    Close();
    return done;
}

void CArchiveFile::Discard()
{
    const bool writing = m_writing;
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (writing) {
        std::remove(m_temporary.c_str());
    }
    Close();
}

void CArchiveFile::Close()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_writing = false;
    m_failed = false;
    m_size = 0;
    m_position = 0;
    m_target.clear();
    m_temporary.clear();
}
