#pragma once

#include "CHandleArchive.h"
#include "ModulData.hpp"
#include "UniString.hpp"

// CArchive kept in the project's module data under a name: the block holds the values only; the version and
// the platform sign 0x5757 are fields of the host's record.
//
// A writer stores its block when it goes away (or at Store), and only when the whole record was written: an
// aborted writer, one whose block could not grow or that met a value it could not write, and one destroyed
// while an exception leaves the code that wrote it store nothing, so the record already in the project stays.
class CArchiveOld : public CHandleArchive {
public:
    static constexpr unsigned short PlatformSign = 0x5757;

    // Loading; the name is narrow text in the host's default code.
    explicit CArchiveOld(const char* name);
    ~CArchiveOld() override;

    // Reads the record: 0, or the host's code (APIERR_NOMODULEDATA when the project has none of the name), after
    // which reads throw 1. The platform sign is not checked.
    [[nodiscard]] int Open();
    // Starts writing the record at the version with an empty block; APIERR_MEMFULL when none can be allocated.
    [[nodiscard]] int Save(int version);
    // The writer stores nothing.
    void Abort();
    // Stores the record now rather than at destruction: 0, the host's code of the failed store, APIERR_MEMFULL
    // when the block could not grow, APIERR_GENERAL when a value could not be written or the archive is not
    // writing, APIERR_CANCEL after Abort. Nothing is stored on any failure, and nothing more at destruction.
    [[nodiscard]] int Store();

    const GS::UniString& GetName() const { return m_name; }

private:
    enum class STATE { READING, WRITING, ABORTED, DONE };

    GS::UniString m_name;
    API_ModulData m_record{};
    STATE m_state = STATE::READING;
    int m_uncaughtAtSave = 0;
};

// An empty preferences record that nothing creates.
class CPrefsDataSumetra {
public:
    virtual ~CPrefsDataSumetra() = default;
    void Initialize() {}
    bool Serialize(CArchiveOld&) { return true; }
    bool operator==(const CPrefsDataSumetra&) const { return true; }
    bool operator!=(const CPrefsDataSumetra&) const { return false; }
};
