#pragma once

#include <cstdio>
#include <string>

#include "UniString.hpp"

// The stdio file under the add-on's file archives.
//
// A reader opens an existing regular file and knows its size, so that every read is bounded by the bytes that
// remain. A writer never writes into its target: it writes a temporary file in the target's folder and
// replaces the target with it only in Commit, after every write succeeded; a writer that is discarded, or
// destroyed without Commit, leaves the target as it was and removes its temporary file.
class CArchiveFile {
public:
    CArchiveFile() = default;
    ~CArchiveFile();
    CArchiveFile(const CArchiveFile&) = delete;
    CArchiveFile& operator=(const CArchiveFile&) = delete;

    // Paths are texts, handed to the system as UTF-8. False when the file cannot be opened (or is no
    // regular file), or the temporary file cannot be created; a file still open is closed first (a writer
    // discarded).
    bool OpenRead(const GS::UniString& path);
    bool OpenWrite(const GS::UniString& path);

    bool IsOpen() const { return m_file != nullptr; }
    bool IsWriting() const { return m_writing; }
    // False, with nothing read, when fewer than n bytes remain; false for a write the file did not take whole.
    bool Read(void* bytes, int n);
    bool Write(const void* bytes, int n);
    // Bytes a reader may still take; 0 for a writer or a closed file.
    long long GetReadRemaining() const;

    // A writer: flushes the temporary file to the disk and puts it in place of the target. False, with the
    // target left as it was, when any write failed or the replacement failed. A reader: closes the file.
    bool Commit();
    // Closes the file; a writer's temporary file is removed and the target left as it was.
    void Discard();

private:
    void Close();

    std::FILE* m_file = nullptr;
    bool m_writing = false;
    bool m_failed = false;
    long long m_size = 0;
    long long m_position = 0;
    std::string m_target;
    std::string m_temporary;
};
