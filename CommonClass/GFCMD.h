#pragma once

#include <cstdint>
#include <cstring>

// A 10-byte drawing command of a wall face: an int16 code and 8 bytes of operands whose layout depends on the
// code (-4: uint16, uint16, uint32; -3: float; -2: uint16; -1: uint16, uint16; 0: none; 1 to 3: float, float;
// other codes: not interpreted). Stored as its raw bytes.
#pragma pack(push, 2)
struct GFCMD {
    std::int16_t code = 0;
    unsigned char operands[8] = {};

    static constexpr int ARCHIVE_SIZE = 10;

    // Equal codes and, for codes -4 to 3, equal operands as the code lays them out (floats by value).
    bool operator==(const GFCMD& other) const;
    bool operator!=(const GFCMD& other) const { return !(*this == other); }

    template <class T>
    T Operand(int offset) const
    {
        T value;
        std::memcpy(&value, operands + offset, sizeof(T));
        return value;
    }
};
#pragma pack(pop)
static_assert(sizeof(GFCMD) == 10);

inline bool GFCMD::operator==(const GFCMD& other) const
{
    if (code != other.code) {
        return false;
    }
    switch (code) {
    case -4:
        return Operand<std::uint16_t>(0) == other.Operand<std::uint16_t>(0) &&
               Operand<std::uint16_t>(2) == other.Operand<std::uint16_t>(2) &&
               Operand<std::uint32_t>(4) == other.Operand<std::uint32_t>(4);
    case -3:
        return Operand<float>(0) == other.Operand<float>(0);
    case -2:
        return Operand<std::uint16_t>(0) == other.Operand<std::uint16_t>(0);
    case -1:
        return Operand<std::uint16_t>(0) == other.Operand<std::uint16_t>(0) &&
               Operand<std::uint16_t>(2) == other.Operand<std::uint16_t>(2);
    case 1:
    case 2:
    case 3:
        return Operand<float>(0) == other.Operand<float>(0) && Operand<float>(4) == other.Operand<float>(4);
    default:
        return true;
    }
}
