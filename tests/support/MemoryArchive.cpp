/*
 * Backs CArchive with a byte vector: the constructor sets the direction, writes append at the end
 * and reads advance m_position. A bad read throws, but a bad write only raises m_refused, so tests
 * have to ask WriteRefused().
 */
#include "MemoryArchive.h"

#include <cstring>
#include <utility>

#include "FuzzSeeds.h"

MemoryArchive::MemoryArchive(int version) : m_version(version)
{
    SetLoading(false);
}

MemoryArchive::MemoryArchive(int version, std::vector<unsigned char> bytes)
    : m_version(version), m_bytes(std::move(bytes))
{
    SetLoading(true);
    NoteFuzzSeed("archive", version, m_bytes);
}

long long MemoryArchive::GetReadRemaining()
{
    return IsLoading() ? static_cast<long long>(m_bytes.size() - m_position) : 0;
}

void MemoryArchive::Write(const void* bytes, int n)
{
    if (IsLoading() || n < 0) {
        m_refused = true;
        return;
    }
    const auto* begin = static_cast<const unsigned char*>(bytes);
    m_bytes.insert(m_bytes.end(), begin, begin + n);
}

void MemoryArchive::Read(void* bytes, int n)
{
    // Tested before anything is copied: with 3 bytes left, a read of 4 throws and m_position stays
    // put.
    if (!IsLoading() || n < 0 || n > GetReadRemaining()) {
        throw CArchive::ReadPastEndException;
    }
    if (n > 0) {
        std::memcpy(bytes, m_bytes.data() + m_position, static_cast<std::size_t>(n));
    }
    m_position += static_cast<std::size_t>(n);
}
