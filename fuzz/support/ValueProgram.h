#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "APIAttributes.hpp"
#include "CBrep2KIV.h"
#include "FuzzCheck.h"
#include "GSGuid.hpp"
#include "UniString.hpp"

// A program of typed transfers for the archives with one Serialize per value type: each byte of the program
// names a value kind (and, for texts and attributes, a buffer size or a character code). The values are read
// in order from stored bytes, written back, read again and written again; the two writes must agree, and a
// value whose read was refused must be left as it was.

struct FuzzTextBuffer {
    std::vector<char> buffer;
    bool operator==(const FuzzTextBuffer&) const = default;
};

struct FuzzLayer {
    short index = 0;
    GSCharCode code = CC_Default;
    bool operator==(const FuzzLayer&) const = default;
};

using FuzzValue = std::variant<bool, double, float, short, int, long long, FuzzTextBuffer, std::string, GS::UniString,
                               GS::Guid, FuzzLayer, CBrep2KIV::TYPE>;

// The kinds an archive takes: all of them, or those of the module-data archive, which has no long long and no
// GUID but the kind of host element a block becomes (in the GUID's place).
enum class FuzzValueKinds { All, ModuleData };

inline std::vector<FuzzValue> FuzzValuesOf(const std::vector<unsigned char>& program, FuzzValueKinds kinds)
{
    static constexpr int kBufferSizes[] = {1, 4, 80, 256};
    static constexpr GSCharCode kCodes[] = {CC_Default, CC_ShiftJIS, CC_UTF8};
    std::vector<FuzzValue> values;
    for (unsigned char byte : program) {
        const int kind = byte % 11;
        const int variant = byte / 11;
        switch (kind) {
        case 0: values.emplace_back(false); break;
        case 1: values.emplace_back(0.0); break;
        case 2: values.emplace_back(0.0f); break;
        case 3: values.emplace_back(short{0}); break;
        case 4: values.emplace_back(0); break;
        case 5: if (kinds == FuzzValueKinds::All) values.emplace_back(0LL); break;
        case 6:
            values.emplace_back(FuzzTextBuffer{std::vector<char>(static_cast<std::size_t>(kBufferSizes[variant % 4]), '\0')});
            break;
        case 7: values.emplace_back(std::string()); break;
        case 8: values.emplace_back(GS::UniString()); break;
        case 9:
            if (kinds == FuzzValueKinds::All) values.emplace_back(GS::Guid());
            else values.emplace_back(CBrep2KIV::TYPE_MORPH);
            break;
        default: values.emplace_back(FuzzLayer{0, kCodes[variant % 3]}); break;
        }
    }
    return values;
}

// One value through the archive's Serialize of its type.
template <class Archive>
void TransferFuzzValue(Archive& ar, FuzzValue& value)
{
    std::visit(
        [&ar](auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, FuzzTextBuffer>) {
                ar.Serialize(v.buffer.data(), static_cast<int>(v.buffer.size()));
            } else if constexpr (std::is_same_v<T, FuzzLayer>) {
                ar.SerializeAttribute(API_LayerID, v.index, v.code);
            } else if constexpr (requires { ar.Serialize(v); }) {
                ar.Serialize(v);
            } else {
                FUZZ_CHECK(false, "a value kind the archive does not take");
            }
        },
        value);
}

// Reads the values through the archive in order: false at the first one refused (an exception of the
// archive), which must be left as it was.
template <class Archive>
bool ReadFuzzValues(Archive& ar, std::vector<FuzzValue>& values)
{
    for (FuzzValue& value : values) {
        const FuzzValue before = value;
        try {
            TransferFuzzValue(ar, value);
        } catch (unsigned int code) {
            FUZZ_CHECK(code == 1 || code == 2, "an archive threw a code of its own");
            FUZZ_CHECK(value == before, "a refused value was changed");
            return false;
        }
    }
    return true;
}

// The round trip of a program: read(values, bytes) reads, write(values) gives the stored bytes.
template <class Read, class Write>
void CheckFuzzValues(const std::vector<unsigned char>& program, FuzzValueKinds kinds, const FuzzBytes& bytes,
                     Read read, Write write)
{
    std::vector<FuzzValue> values = FuzzValuesOf(program, kinds);
    if (!read(values, bytes)) return;
    const FuzzBytes once = write(values);
    std::vector<FuzzValue> again = FuzzValuesOf(program, kinds);
    FUZZ_CHECK(read(again, once), "values written after a whole read cannot be read back");
    FUZZ_CHECK(write(again) == once, "values read whole, written and read again give other bytes");
}

// Splits an input into its program (one byte n, then n bytes) and the stored bytes after it.
inline void SplitFuzzProgram(const FuzzBytes& input, std::vector<unsigned char>& program, FuzzBytes& bytes)
{
    program.clear();
    bytes.clear();
    if (input.empty()) return;
    const std::size_t count = std::min<std::size_t>(input[0], input.size() - 1);
    program.assign(input.begin() + 1, input.begin() + 1 + static_cast<long>(count));
    bytes.assign(input.begin() + 1 + static_cast<long>(count), input.end());
}
