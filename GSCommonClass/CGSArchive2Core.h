#pragma once

#include "APIAttributes.hpp"
#include "CBrep2KIV.h"
#include "UniString.hpp"

#include <string>

// A flat binary archive whose typed Serialize calls read while it is loading and write otherwise (one
// Serialize per class serves both directions). Readers throw the unsigned int 1 (no data) or 2 (a value
// that does not fit in what remains, or a corrupt length); callers catch unsigned int& around a record.
class CGSArchive2Core {
public:
    virtual ~CGSArchive2Core() = default;

    // Starts reading; false when there is no record to read.
    virtual bool Open() = 0;
    // Starts writing a record of the version.
    virtual void Save(int version) = 0;
    virtual int GetVersion() const = 0;

    virtual void Serialize(bool& value) = 0;
    virtual void Serialize(double& value) = 0;
    virtual void Serialize(float& value) = 0;
    virtual void Serialize(short& value) = 0;
    virtual void Serialize(int& value) = 0;
    // int16 length L, then L bytes and the NUL. Reading needs L + 1 <= bufferSize (else 2 is thrown and the
    // buffer is left as it was); writing writes the text up to its NUL. A text with no NUL within the buffer,
    // or longer than 32767 bytes, cannot be written: the archive is marked failed and stores nothing.
    virtual void Serialize(char* text, int bufferSize) = 0;
    // int32 length L, then L bytes and the NUL; read back up to the first NUL.
    virtual void Serialize(std::string& text) = 0;
    // As std::string, of the text converted to narrow text of the host's default code.
    virtual void Serialize(GS::UniString& text) = 0;
    // The kind's low 16 bits; read back zero-extended.
    virtual void Serialize(CBrep2KIV::TYPE& type) = 0;
    // The attribute by its name (a char* string in the character code); reading looks the name up and
    // gives its index, 0 when the project has no such attribute. A name longer than 255 bytes in the code
    // cannot be written (the archive stores nothing), as it could not be found again.
    virtual void SerializeAttribute(API_AttrTypeID type, short& index, GSCharCode code) = 0;

    bool IsLoading() const { return m_loading; }

protected:
    bool m_loading = false;
};
