#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds little-endian byte fixtures by hand, independently of the archive and file classes under test:
//   FixtureBytes().Str("CSelectList").I32(2).I32(3).I32(4).Bytes()
class FixtureBytes {
public:
    FixtureBytes& U8(std::uint8_t v) { return Raw(&v, 1); }
    FixtureBytes& I16(std::int16_t v) { return Raw(&v, 2); }
    FixtureBytes& I32(std::int32_t v) { return Raw(&v, 4); }
    FixtureBytes& I64(std::int64_t v) { return Raw(&v, 8); }
    FixtureBytes& F32(float v) { return Raw(&v, 4); }
    FixtureBytes& F64(double v) { return Raw(&v, 8); }
    // A stored string: int16 length, the characters, a NUL.
    FixtureBytes& Str(const std::string& s)
    {
        I16(static_cast<std::int16_t>(s.size()));
        Raw(s.data(), s.size());
        return U8(0);
    }
    // Characters only, no length and no NUL.
    FixtureBytes& Chars(const std::string& s) { return Raw(s.data(), s.size()); }
    FixtureBytes& Append(const std::vector<unsigned char>& more)
    {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }
    // The bytes less the last n.
    std::vector<unsigned char> Truncated(std::size_t n) const
    {
        return std::vector<unsigned char>(m_bytes.begin(), m_bytes.end() - static_cast<long>(n < m_bytes.size() ? n : m_bytes.size()));
    }

private:
    FixtureBytes& Raw(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
        return *this;
    }
    std::vector<unsigned char> m_bytes;
};
