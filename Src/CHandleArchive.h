#pragma once

#include "CArchive.h"
#include "GSMemory.hpp"

// CArchive over one host memory handle, as the module data and the element user data keep their bytes. A
// writer starts with an empty block that every write grows to exactly what it needs; a reader takes a block and
// reads from its start, throwing 1 without a block and 2 past its end. The archive owns its handle and frees it
// when it goes away, unless the handle was taken with Release.
class CHandleArchive : public CArchive {
public:
    CHandleArchive();
    ~CHandleArchive() override;

    // Starts writing at the version with a new, empty block. False (no block) when it cannot be allocated.
    bool StartWriting(int version);
    // Starts reading the block (the archive takes it over; null reads as no data) at the version.
    void StartReading(GSHandle handle, int version);
    // Frees the block; the position goes back to 0.
    void FreeHandle();
    // Hands the block to the caller, who frees it; the archive keeps none.
    GSHandle Release();

    GSHandle GetHandle() const { return m_handle; }
    int GetDataSize() const;
    // True when a value could not be written (a block that could not grow, a text too long for its length
    // field): what the block holds is then not the whole record.
    bool IsWriteFailed() const { return m_writeFailed; }
    // True when the block could not grow; IsWriteFailed() is true as well.
    bool IsMemoryFull() const { return m_memoryFull; }

    int GetVersion() override { return m_version; }
    void SetVersion(int version) { m_version = version; }
    int GetFilePointer() override { return m_position; }
    int GetPosition() const { return m_position; }
    long long GetReadRemaining() override;

    void Write(const void* bytes, int n) override;
    void Read(void* bytes, int n) override;

protected:
    void RefuseWrite() override { m_writeFailed = true; }

private:
    GSHandle m_handle = nullptr;
    int m_position = 0;
    int m_version = 0;
    bool m_writeFailed = false;
    bool m_memoryFull = false;
};
