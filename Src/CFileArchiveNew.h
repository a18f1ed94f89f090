#pragma once

#include "CArchive.h"
#include "CArchiveFile.h"
#include "UniString.hpp"

// CArchive kept in a file: an int32 version, then the values. Used for the whole-data export and import.
//
// A save writes a temporary file and replaces the target only when the archive is closed (Close, or the
// destructor) after every write succeeded; an aborted save, a failed write, or an archive destroyed while an
// exception leaves the code that wrote it, leaves the target as it was. A read past the end of the file throws
// the unsigned int 2, as the module-data archive does.
class CFileArchiveNew : public CArchive {
public:
    // Results of Open and Save, and errors of GetError.
    enum ERRORCODE {
        ERROR_NONE = 0,
        ERROR_OPEN = 1,  // the file cannot be opened or created
        ERROR_WRITE = 3, // a value could not be written, a file without its whole version, or the replacement failed
    };

    CFileArchiveNew() = default;
    ~CFileArchiveNew() override;

    // Reads the file's version; 1 when the file cannot be opened, 3 when it is too short for its version (the
    // file is then closed), else 0.
    [[nodiscard]] int Open(GS::UniString path);
    // Starts a save at the version, written first; 1 when the file cannot be created, else 0.
    [[nodiscard]] int Save(GS::UniString path, int version);
    // Ends a save: the target is replaced when every write succeeded. Returns the error (0 when stored). A read
    // archive is closed.
    [[nodiscard]] int Close();
    // The save stores nothing.
    void Abort();
    int GetError() const { return m_error; }

    int GetVersion() override { return m_version; }
    long long GetReadRemaining() override { return m_file.GetReadRemaining(); }

    // The bytes as they stand: a read throws 1 without a file and 2 past the end.
    void Write(const void* bytes, int n) override;
    void Read(void* bytes, int n) override;

protected:
    void RefuseWrite() override;

private:
    CArchiveFile m_file;
    int m_version = 0;
    int m_error = ERROR_NONE;
    int m_uncaughtAtSave = 0;
};
