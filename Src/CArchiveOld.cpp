/*
 * Moves a record between the project's module data and the base archive's memory block: Open hands
 * a fetched block over for reading, Save starts an empty one, and Store passes it to the host.
 * m_state keeps these steps in order and lets one Save lead to at most one store.
 */
#include "CArchiveOld.h"

#include <exception>

#include "APIErrors.hpp"

CArchiveOld::CArchiveOld(const char* name) : m_name(name != nullptr ? name : "", CC_Default)
{
    SetLoading(true);
}

CArchiveOld::~CArchiveOld()
{
    // A higher count than at Save means an exception is unwinding past this writer, so the record
    // may be incomplete.
    if (m_state == STATE::WRITING && std::uncaught_exceptions() <= m_uncaughtAtSave) {
        // A destructor cannot report: a writer that needs the result calls Store itself before.
        static_cast<void>(Store());
    }
}

int CArchiveOld::Open()
{
    m_state = STATE::READING;
    m_record = {};
    StartReading(nullptr, 0);
    GSErrCode err = ACAPI_ModulData_GetInfo(&m_record, m_name);
    if (err == NoError) {
        err = ACAPI_ModulData_Get(&m_record, m_name);
    }
    if (err != NoError) {
        BMKillHandle(&m_record.dataHdl);
        m_record = {};
        return err;
    }
    StartReading(m_record.dataHdl, m_record.dataVersion);
    m_record.dataHdl = nullptr; // the archive owns the block now
    Dump();
    return NoError;
}

int CArchiveOld::Save(int version)
{
    m_record = {};
    m_record.dataVersion = version;
    m_record.platformSign = PlatformSign;
    m_state = STATE::WRITING;
    m_uncaughtAtSave = std::uncaught_exceptions();
    return StartWriting(version) ? NoError : APIERR_MEMFULL;
}

void CArchiveOld::Abort()
{
    if (m_state == STATE::WRITING) {
        m_state = STATE::ABORTED;
    }
}

int CArchiveOld::Store()
{
    if (m_state == STATE::ABORTED) {
        return APIERR_CANCEL;
    }
    if (m_state != STATE::WRITING) {
        return APIERR_GENERAL;
    }
    // Set before the checks, so that the destructor does not retry a failed Store.
    m_state = STATE::DONE;
    if (IsMemoryFull()) {
        return APIERR_MEMFULL;
    }
    if (IsWriteFailed()) {
        return APIERR_GENERAL;
    }
    m_record.dataHdl = GetHandle();
    const GSErrCode err = ACAPI_ModulData_Store(&m_record, m_name);
    m_record.dataHdl = nullptr;
    return err;
}
