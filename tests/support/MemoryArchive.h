#pragma once

#include <cstddef>
#include <vector>

#include "CArchive.h"

// An in-memory CArchive for tests. A writing archive collects the bytes; a reading archive takes them from a
// buffer and throws as the module-data archive does: 2 on a read past the end.
class MemoryArchive : public CArchive {
public:
    // An archive that writes, with the given version.
    explicit MemoryArchive(int version);
    // An archive that reads the bytes, with the given version.
    MemoryArchive(int version, std::vector<unsigned char> bytes);

    int GetVersion() override { return m_version; }
    int GetFilePointer() override { return static_cast<int>(m_position); }
    long long GetReadRemaining() override;

    const std::vector<unsigned char>& Bytes() const { return m_bytes; }
    std::size_t Position() const { return m_position; }
    // True when a value could not be written.
    bool WriteRefused() const { return m_refused; }

protected:
    void Write(const void* bytes, int n) override;
    void Read(void* bytes, int n) override;
    void RefuseWrite() override { m_refused = true; }

private:
    int m_version;
    bool m_refused = false;
    std::vector<unsigned char> m_bytes;
    std::size_t m_position = 0;
};
