// The stand-in's project file built by hand around a payload: head, version, length and the CRC-32 (IEEE) of
// the payload computed bit by bit, for the file's tests and its fuzz target.
#pragma once

#include <cstdint>
#include <vector>

inline std::uint32_t ProjectFileCrc(const std::vector<char>& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0xEDB88320u : 0u);
    }
    return ~crc;
}

inline std::vector<char> ProjectFileOf(const std::vector<char>& payload, std::uint32_t version = 2)
{
    std::vector<char> file = {'S', 'M', 'T', 'H', 'P', 'R', 'J', '\0'};
    const auto put = [&](std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) file.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    put(version, 4);
    put(payload.size(), 8);
    file.insert(file.end(), payload.begin(), payload.end());
    put(ProjectFileCrc(payload), 4);
    return file;
}
