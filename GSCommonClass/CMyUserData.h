// The element tag record: the first four bytes of an element's user data,
// read as an int32 type tag. The add-on marks its own elements with 700.
#pragma once

#include "ACAPI.hpp"

// Base of the records that the host layer writes to the elements it creates
// and compares when it searches elements by tag.
class CMyUserDataCore {
public:
    // Type tags of the records; any other value is simply another tag.
    enum TYPE : Int32 {
        TYPE_NONE = 0,
        TYPE_SUMETRA = 700,  // the add-on's own elements
    };

    CMyUserDataCore() = default;
    virtual ~CMyUserDataCore() = default;

    // Reads the record from the element's user data; returns the host's code.
    [[nodiscard]] virtual GSErrCode GetUserData(const API_Elem_Head* head) = 0;
    // Writes the record as the element's user data; returns the host's code.
    [[nodiscard]] virtual GSErrCode SetUserData(const API_Elem_Head* head) = 0;

    // The four data bytes as a little-endian int32.
    TYPE GetType() const;
    void SetType(TYPE type);
    short GetVersion() const { return version; }
    void SetVersion(short value) { version = value; }

    unsigned char data[4] = {};
    short version = 0;
};

// The 4-byte tag record, stored with version 1 and platform sign 0x5757.
class CMyUserData : public CMyUserDataCore {
public:
    static constexpr short CurrentVersion = 1;

    [[nodiscard]] GSErrCode GetUserData(const API_Elem_Head* head) override;
    [[nodiscard]] GSErrCode SetUserData(const API_Elem_Head* head) override;
};
