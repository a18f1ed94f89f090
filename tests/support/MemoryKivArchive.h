#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "CKivArchiveCore.h"

// An in-memory CKivArchiveCore for tests. A writing archive collects the bytes; a reading archive takes them
// from a buffer whose remaining bytes bound every read: reading past the end sets ERROR_READ and copies
// nothing, and every transfer after the first error fails too.
class MemoryKivArchive : public CKivArchiveCore {
public:
    // An archive that writes, with the given version.
    explicit MemoryKivArchive(int version);
    // An archive that reads the bytes, with the given version.
    MemoryKivArchive(int version, std::vector<unsigned char> bytes);

    // A reading archive over what this one has written.
    MemoryKivArchive Reader() const { return MemoryKivArchive(m_version, m_bytes); }

    int GetVersion() override { return m_version; }
    int GetError() override { return m_error; }
    void Write(const void* data, int length) override;
    void Read(void* data, int length) override;
    long long GetReadRemaining() override;
    void SetError(int error) override;

    const std::vector<unsigned char>& Bytes() const { return m_bytes; }
    std::size_t Position() const { return m_position; }

private:
    int m_version;
    int m_error = 0;
    std::vector<unsigned char> m_bytes;
    std::size_t m_position = 0;
};
