/*
 * Keeps an archive in a file, reporting failures as error codes and, in Read, as exceptions. Open
 * or Save comes first, then the Read or Write calls, then Close. A failed write does not stop the
 * writer: it is kept in m_error, and Close then discards the file instead of committing it.
 */
#include "CFileArchiveNew.h"

#include <exception>

CFileArchiveNew::~CFileArchiveNew()
{
    // Compares with the count at Save, not with zero: an archive saved and finished while another
    // exception is already unwinding has 1 against 1 and is still stored.
    if (std::uncaught_exceptions() > m_uncaughtAtSave) {
        // Destroyed by an exception that left the writer: what was written is not whole.
        Abort();
    }
    // A destructor cannot report: a writer that needs the result calls Close itself before.
    static_cast<void>(Close());
}

int CFileArchiveNew::Open(GS::UniString path)
{
    SetLoading(true);
    m_error = ERROR_NONE;
    if (!m_file.OpenRead(path)) {
        m_error = ERROR_OPEN;
        return m_error;
    }
    int version = 0;
    if (!m_file.Read(&version, 4)) {
        m_file.Discard();
        m_error = ERROR_WRITE;
        return m_error;
    }
    m_version = version;
    return ERROR_NONE;
}

int CFileArchiveNew::Save(GS::UniString path, int version)
{
    SetLoading(false);
    m_error = ERROR_NONE;
    m_uncaughtAtSave = std::uncaught_exceptions();
    if (!m_file.OpenWrite(path)) {
        m_error = ERROR_OPEN;
        return m_error;
    }
    m_version = version;
    // A failure here is not in the result of Save; it shows in GetError and Close.
    Write(&version, 4);
    return ERROR_NONE;
}

int CFileArchiveNew::Close()
{
    if (m_file.IsOpen()) {
        const bool writing = m_file.IsWriting();
        if (writing && m_error != ERROR_NONE) {
            m_file.Discard();
        } else if (!m_file.Commit() && writing) {
            m_error = ERROR_WRITE;
        }
    }
    return m_error;
}

void CFileArchiveNew::Abort()
{
    if (m_file.IsWriting()) {
        m_file.Discard();
    }
}

void CFileArchiveNew::Write(const void* bytes, int n)
{
    if (IsLoading() || !m_file.Write(bytes, n)) {
        RefuseWrite();
    }
}

void CFileArchiveNew::Read(void* bytes, int n)
{
    if (!m_file.IsOpen() || m_file.IsWriting()) {
        throw NoDataException;
    }
    if (!m_file.Read(bytes, n)) {
        throw ReadPastEndException;
    }
}

void CFileArchiveNew::RefuseWrite()
{
    // The first error stays, so a later refusal does not replace ERROR_OPEN.
    if (m_error == ERROR_NONE) {
        m_error = ERROR_WRITE;
    }
}
