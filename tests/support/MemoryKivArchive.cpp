/*
 * Backs CKivArchiveCore with a byte vector and reports failures through a lasting error code
 * instead of exceptions. Once an error is set, Write and Read return at once, so the bytes and the
 * position stay as they were at the first failure.
 */
#include "MemoryKivArchive.h"

#include <cstring>
#include <utility>

#include "FuzzSeeds.h"

MemoryKivArchive::MemoryKivArchive(int version) : CKivArchiveCore(false), m_version(version) {}

MemoryKivArchive::MemoryKivArchive(int version, std::vector<unsigned char> bytes)
    : CKivArchiveCore(true), m_version(version), m_bytes(std::move(bytes))
{
    // Takes m_bytes, since the parameter has already been moved from.
    NoteFuzzSeed("kiv", version, m_bytes);
}

void MemoryKivArchive::Write(const void* data, int length)
{
    if (m_error != 0) {
        return;
    }
    if (IsLoading() || length < 0) {
        SetError(ERROR_WRITE);
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
}

void MemoryKivArchive::Read(void* data, int length)
{
    if (m_error != 0) {
        return;
    }
    // With 3 bytes left, a read of 4 sets ERROR_READ and leaves `data` untouched, so callers must
    // check GetError() before using it.
    if (!IsLoading() || length < 0 || length > GetReadRemaining()) {
        SetError(ERROR_READ);
        return;
    }
    if (length > 0) {
        std::memcpy(data, m_bytes.data() + m_position, static_cast<std::size_t>(length));
    }
    m_position += static_cast<std::size_t>(length);
}

long long MemoryKivArchive::GetReadRemaining()
{
    return IsLoading() ? static_cast<long long>(m_bytes.size() - m_position) : 0;
}

void MemoryKivArchive::SetError(int error)
{
    // The first error is kept; a later code, even 0, does not replace it.
    if (m_error == 0) {
        m_error = error;
    }
}
