#pragma once

#include "CGSArchive2Core.h"
#include "ModulData.hpp"

// One named module-data record of the project as a flat byte stream (raw little-endian values, 32-bit
// lengths for std::string and GS::UniString). Reading: Open(), GetVersion(), then the Serialize calls in
// the order they were written. Writing: Save(version), the Serialize calls; the destructor stores the
// record (platform sign 0x5757) unless a write failed, in which case nothing is stored. One object serves
// one direction.
class CGSArchive2 : public CGSArchive2Core {
public:
    // The record's name, narrow text of the host's default code.
    explicit CGSArchive2(const char* name);
    CGSArchive2(const CGSArchive2&) = delete;
    CGSArchive2& operator=(const CGSArchive2&) = delete;
    ~CGSArchive2() override;

    [[nodiscard]] bool Open() override;
    void Save(int version) override;
    int GetVersion() const override { return m_record.dataVersion; }

    // One byte: any nonzero byte reads as true; true is written as 1.
    void Serialize(bool& value) override;
    void Serialize(double& value) override { Transfer(&value, sizeof value); }
    void Serialize(float& value) override { Transfer(&value, sizeof value); }
    void Serialize(short& value) override { Transfer(&value, sizeof value); }
    void Serialize(int& value) override { Transfer(&value, sizeof value); }
    void Serialize(char* text, int bufferSize) override;
    void Serialize(std::string& text) override;
    void Serialize(GS::UniString& text) override;
    void Serialize(CBrep2KIV::TYPE& type) override;
    void SerializeAttribute(API_AttrTypeID type, short& index, GSCharCode code) override;

    // Copies n bytes from the position; throws 1 without data, 2 when fewer than n bytes remain (nothing
    // copied, the position stays).
    void Read(void* destination, int n);
    // Copies n bytes to the position, growing the record; a record that cannot grow is marked failed.
    void Write(const void* source, int n);
    // The bytes of the record.
    int GetSize() const;
    // Whether the project holds a record of the name.
    static bool IsHaveData(const char* name);
    // A write could not be done: the record will not be stored.
    bool HasFailed() const { return m_failed; }

private:
    enum class Mode { None, Reading, Writing };

    void Transfer(void* value, int n);
    int Remaining() const;
    // Reads an int32 length and checks it against the bytes that remain (length and NUL).
    int ReadLength32();

    int m_position = 0;
    API_ModulData m_record{};
    GS::UniString m_name;
    Mode m_mode = Mode::None;
    bool m_failed = false;
};
