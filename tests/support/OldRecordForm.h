#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// Old flat records handed to a reader as one byte string: each value as its raw bytes, each array as an int32
// element count and its elements, in the order the reader takes them. The fuzz targets of the readers of old
// records take their input in this layout, and the tests keep their old records in it as seeds.
class OldRecordForm {
public:
    template <class T>
    OldRecordForm& Value(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return Raw(&value, sizeof value);
    }
    // `count` elements from `items` (none when it is null).
    template <class T>
    OldRecordForm& Array(const T* items, int count)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const std::int32_t stored = items != nullptr && count > 0 ? count : 0;
        Raw(&stored, sizeof stored);
        return stored > 0 ? Raw(items, sizeof(T) * static_cast<std::size_t>(stored)) : *this;
    }
    template <class T>
    OldRecordForm& Array(const std::vector<T>& items)
    {
        return Array(items.data(), static_cast<int>(items.size()));
    }
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }

private:
    OldRecordForm& Raw(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
        return *this;
    }
    std::vector<unsigned char> m_bytes;
};

// Reads the layout of OldRecordForm from any bytes: what lies past the end reads as zero bytes, and an array
// holds as many whole elements as its count names and the bytes hold.
class OldRecordInput {
public:
    explicit OldRecordInput(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}

    template <class T>
    T Value()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memset(static_cast<void*>(&value), 0, sizeof value);
        Take(&value, sizeof value);
        return value;
    }
    // The elements; *stated (when given) is the count as stored, which may be negative or exceed them.
    template <class T>
    std::vector<T> Array(int* stated = nullptr)
    {
        const std::int32_t count = Value<std::int32_t>();
        if (stated != nullptr) *stated = count;
        const std::size_t left = m_at < m_bytes.size() ? m_bytes.size() - m_at : 0;
        const std::size_t n = count > 0 ? std::min(static_cast<std::size_t>(count), left / sizeof(T)) : 0;
        std::vector<T> items(n);
        if (n > 0) Take(items.data(), n * sizeof(T));
        return items;
    }

private:
    void Take(void* out, std::size_t size)
    {
        const std::size_t left = m_at < m_bytes.size() ? m_bytes.size() - m_at : 0;
        if (left > 0) std::memcpy(out, m_bytes.data() + m_at, std::min(size, left));
        m_at += size;
    }
    const std::vector<unsigned char>& m_bytes;
    std::size_t m_at = 0;
};
