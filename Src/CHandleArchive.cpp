/*
 * Moves bytes between callers and a memory block through one position that reading and writing
 * share. StartWriting or StartReading must come first, since they set the direction, the block and
 * the version. Writing reports trouble through flags that stay set until the next StartWriting,
 * while reading throws.
 */
#include "CHandleArchive.h"

#include <limits>

CHandleArchive::CHandleArchive() = default;

CHandleArchive::~CHandleArchive()
{
    FreeHandle();
}

bool CHandleArchive::StartWriting(int version)
{
    FreeHandle();
    SetLoading(false);
    m_version = version;
    m_writeFailed = false;
    m_memoryFull = false;
    m_handle = BMAllocateHandle(0, ALLOCATE_CLEAR, 0);
    if (m_handle == nullptr) {
        m_writeFailed = true;
        m_memoryFull = true;
        return false;
    }
    return true;
}

void CHandleArchive::StartReading(GSHandle handle, int version)
{
    // The former block is freed first, so the handle passed in must not be the one already held.
    FreeHandle();
    SetLoading(true);
    m_handle = handle;
    m_version = version;
}

void CHandleArchive::FreeHandle()
{
    BMKillHandle(&m_handle);
    m_position = 0;
}

GSHandle CHandleArchive::Release()
{
    GSHandle handle = m_handle;
    m_handle = nullptr;
    m_position = 0;
    return handle;
}

int CHandleArchive::GetDataSize() const
{
    return static_cast<int>(BMGetHandleSize(m_handle));
}

long long CHandleArchive::GetReadRemaining()
{
    return IsLoading() ? static_cast<long long>(GetDataSize()) - m_position : 0;
}

void CHandleArchive::Write(const void* bytes, int n)
{
    // The limit is tested by subtraction because m_position + n could overflow: at position
    // 2147483640 at most 7 more bytes pass.
    if (IsLoading() || m_handle == nullptr || n < 0 || n > std::numeric_limits<int>::max() - m_position) {
        m_writeFailed = true;
        return;
    }
    const int end = m_position + n;
    if (GetDataSize() < end && BMReallocHandle(m_handle, end, REALLOC_CLEAR, 0) == nullptr) {
        m_writeFailed = true;
        m_memoryFull = true;
        return;
    }
    // The handle is dereferenced only after the growth, which may move the block.
    BNCopyMemory(*m_handle + m_position, bytes, n);
    m_position = end;
}

void CHandleArchive::Read(void* bytes, int n)
{
    if (m_handle == nullptr) {
        throw NoDataException;
    }
    if (n < 0 || static_cast<long long>(n) > GetReadRemaining()) {
        throw ReadPastEndException;
    }
    BNCopyMemory(bytes, *m_handle + m_position, n);
    m_position += n;
}
