/*
 * Moves one element's add-on user data between the host and a typed stream. Open either starts a
 * new block and writes the type tag, or fetches the stored block and reads its tag; the operators
 * then pass the values in order, and Close decides whether a written block reaches the element.
 * The first write failure stays in m_error and keeps Store from storing anything.
 */
#include "CSumetraUserDataCore.h"

#include <exception>

#include "CLayerControl.h"

CSumetraUserDataCore::CSumetraUserDataCore() = default;

CSumetraUserDataCore::~CSumetraUserDataCore()
{
    Close();
}

int CSumetraUserDataCore::Open(MODE mode, API_Elem_Head* element)
{
    m_error = NoError;
    m_mode = mode;
    m_element = element;
    m_aborted = false;
    // Close compares against this count, so only an exception raised after Open blocks the store:
    // opened at 0 and closed at 1 stores nothing, while 1 and 1 still stores.
    m_uncaughtAtOpen = std::uncaught_exceptions();
    if (mode == MODE_WRITE) {
        m_userData.platformSign = PlatformSign;
        m_userData.flags = 0;
        m_userData.dataHdl = nullptr;
        if (!m_stream.StartWriting(m_userData.dataVersion)) {
            m_error = APIERR_MEMFULL;
            return m_error;
        }
        *this << m_type;
        return m_error;
    }
    if (mode != MODE_READ) {
        m_mode = MODE_CLOSED;
        return m_error;
    }
    m_userData = {};
    // The stream is emptied before the fetch, so a failed Open leaves no earlier block to read.
    m_stream.StartReading(nullptr, 0);
    const GSErrCode err = ACAPI_Element_GetUserData(element, &m_userData, 0);
    if (err != NoError && err != APIERR_DELETED) {
        BMKillHandle(&m_userData.dataHdl);
        m_error = err;
        return m_error;
    }
    m_stream.StartReading(m_userData.dataHdl, m_userData.dataVersion);
    m_userData.dataHdl = nullptr; // the stream owns the block now
    *this >> m_type;
    return m_error;
}

void CSumetraUserDataCore::Close()
{
    if (m_mode == MODE_WRITE) {
        m_userData.flags = 0;
        if (!m_aborted && std::uncaught_exceptions() <= m_uncaughtAtOpen) {
            Store();
        }
    }
    m_stream.FreeHandle();
    m_mode = MODE_CLOSED;
}

void CSumetraUserDataCore::Store()
{
    if (m_error != NoError) {
        return;
    }
    if (m_element == nullptr) {
        // Nothing names the element: the block cannot be stored, which the writer must learn.
        m_error = APIERR_BADPARS;
        return;
    }
    // Lives until Store returns, so the layer stays changed for the host call below.
    const CLayerControl layer(m_element->layer);
    m_userData.dataHdl = m_stream.GetHandle();
    m_error = ACAPI_Element_SetUserData(m_element, &m_userData);
    // The block was only lent: Close frees it through the stream.
    m_userData.dataHdl = nullptr;
}

void CSumetraUserDataCore::Abort()
{
    if (m_mode == MODE_WRITE) {
        m_aborted = true;
    }
}

bool CSumetraUserDataCore::IsEOF() const
{
    return m_stream.GetPosition() == m_stream.GetDataSize();
}

CSumetraUserDataCore& CSumetraUserDataCore::operator>>(CMyUserDataCore::TYPE& value)
{
    int stored = 0;
    m_stream >> stored;
    value = static_cast<CMyUserDataCore::TYPE>(stored);
    return *this;
}

void CSumetraUserDataCore::Write(const void* bytes, int n)
{
    m_stream.Write(bytes, n);
    NoteWriteFailure();
}

void CSumetraUserDataCore::NoteWriteFailure()
{
    if (m_error == NoError && m_stream.IsWriteFailed()) {
        m_error = m_stream.IsMemoryFull() ? APIERR_MEMFULL : APIERR_GENERAL;
    }
}
