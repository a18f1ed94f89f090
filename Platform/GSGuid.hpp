// GS::Guid: a 128-bit identifier. New GUIDs come from a counter, so runs are
// reproducible: the n-th GUID made since the last reset has the text
// "00000000-0000-0000-0000-" followed by n in 12 hexadecimal digits.
// PlatformResetGuidCounter (PlatformState.hpp) starts the count again.
#pragma once

#include "GSTypes.hpp"
#include "UniString.hpp"

#include <cstddef>
#include <functional>

namespace GS {

class Guid {
public:
    // Characters of the text form XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX.
    static constexpr USize TextLength = 36;

    Guid() = default;  // the null GUID
    Guid(UInt32 d1, UInt16 d2, UInt16 d3, const UInt8 (&d4)[8]);

    // Makes this the next GUID of the counter.
    Guid& Generate();
    static Guid CreateNew() { return Guid().Generate(); }

    bool IsNull() const;
    void Clear() { *this = Guid(); }

    // Text form in upper-case hexadecimal. The buffer must hold
    // TextLength + 1 bytes.
    void ConvertToString(char* buffer) const;
    void ConvertToString(UniString& text) const { text = ToUniString(); }
    UniString ToUniString() const;

    // Reads the text form (either letter case, no braces). On an invalid
    // text returns an error and leaves the GUID unchanged.
    GSErrCode ConvertFromString(const char* text);
    GSErrCode ConvertFromString(const UniString& text);

    UInt32 GetData1() const { return d1_; }
    UInt16 GetData2() const { return d2_; }
    UInt16 GetData3() const { return d3_; }
    const UInt8* GetData4() const { return d4_; }

    friend bool operator==(const Guid& a, const Guid& b);
    friend bool operator!=(const Guid& a, const Guid& b) { return !(a == b); }
    friend bool operator<(const Guid& a, const Guid& b);

    std::size_t Hash() const;

private:
    UInt32 d1_ = 0;
    UInt16 d2_ = 0;
    UInt16 d3_ = 0;
    UInt8 d4_[8] = {};
};

constexpr GSErrCode ErrGuidText = static_cast<GSErrCode>(0x81000002u);

extern const Guid NULLGuid;

}  // namespace GS

template <>
struct std::hash<GS::Guid> {
    std::size_t operator()(const GS::Guid& g) const noexcept { return g.Hash(); }
};
