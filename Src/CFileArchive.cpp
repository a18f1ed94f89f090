/*
 * Wraps CFileArchiveNew so that a failed transfer becomes a lasting error code. Open or Save comes
 * first; the transfers then go through Run, which skips them once an error stands, and Close or
 * the destructor ends a save.
 */
#include "CFileArchive.h"

#include <utility>

CFileArchive::CFileArchive(GS::UniString path) : m_path(std::move(path)) {}

CFileArchive::~CFileArchive()
{
    // The inner archive stores a save when it goes away; a failed one must store nothing.
    if (m_error != ERROR_NONE) {
        m_archive.Abort();
    }
}

int CFileArchive::Open()
{
    const int result = m_archive.Open(m_path);
    m_version = result == CFileArchiveNew::ERROR_NONE ? m_archive.GetVersion() : 0;
    if (result == CFileArchiveNew::ERROR_OPEN) {
        m_error = ERROR_OPEN;
        return 1;
    }
    if (result != CFileArchiveNew::ERROR_NONE) {
        m_error = ERROR_TRANSFER;
    }
    return 0;
}

int CFileArchive::Save(int version)
{
    if (m_archive.Save(m_path, version) != CFileArchiveNew::ERROR_NONE) {
        m_error = ERROR_OPEN;
        return 1;
    }
    m_version = version;
    return 0;
}

int CFileArchive::Close()
{
    const bool failed = m_error != ERROR_NONE;
    if (failed) {
        // Must come before the inner Close, which would otherwise store the incomplete save.
        m_archive.Abort();
    }
    // The first error is kept: a Save that failed with 1 is not turned into 3 here.
    if (m_archive.Close() != CFileArchiveNew::ERROR_NONE && !failed) {
        m_error = ERROR_TRANSFER;
    }
    return m_error;
}

void CFileArchive::Write(const void* bytes, int n)
{
    Run([&] { m_archive.Write(bytes, n); });
}

void CFileArchive::Read(void* bytes, int n)
{
    Run([&] { m_archive.Read(bytes, n); });
}

void CFileArchive::Serialize(char* text, int size)
{
    Run([&] { m_archive.Serialize(text, size); });
}

void CFileArchive::ReadText(char* buffer, int size)
{
    Run([&] { m_archive.ReadText(buffer, size); });
}

bool CFileArchive::ReadCount(int& count, int minElementSize)
{
    // A local takes the count, so the caller's value is unchanged when the read fails.
    int read = 0;
    Run([&] { read = m_archive.ReadCount(minElementSize); });
    if (m_error != ERROR_NONE) {
        return false;
    }
    count = read;
    return true;
}

void CFileArchive::SaveAttribute(API_AttrTypeID type, short index, GSCharCode code)
{
    Run([&] { m_archive.SaveAttribute(type, index, code); });
}

void CFileArchive::LoadAttribute(API_AttrTypeID type, short& index, GSCharCode code)
{
    // The caller's index changes only after a transfer without error; until then the local holds
    // the name's result.
    short read = index;
    Run([&] { m_archive.LoadAttribute(type, read, code); });
    if (m_error == ERROR_NONE) {
        index = read;
    }
}

void CFileArchive::SerializeAttribute(API_AttrTypeID type, short& index, GSCharCode code)
{
    if (IsLoading()) {
        LoadAttribute(type, index, code);
    } else {
        SaveAttribute(type, index, code);
    }
}
