// GS::HashTable: a key-value table that keeps its insertion order, so that
// walking it is reproducible. Keys need std::hash and ==.
#pragma once

#include "GSDebug.hpp"
#include "GSTypes.hpp"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace GS {

template <class K, class V>
class HashTable {
public:
    using Entry = std::pair<K, V>;
    using ConstIterator = typename std::vector<Entry>::const_iterator;

    USize GetSize() const { return static_cast<USize>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    void Clear()
    {
        entries_.clear();
        index_.clear();
    }

    // Adds the pair unless the key is present; true when added.
    bool Add(const K& key, const V& value)
    {
        if (index_.count(key) != 0) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, value);
        return true;
    }
    // Adds the pair or replaces the value of a present key.
    void Put(const K& key, const V& value)
    {
        if (V* found = Find(key)) {
            *found = value;
        } else {
            Add(key, value);
        }
    }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }

    // The value of a present key; a missing key stops the program.
    V& Get(const K& key)
    {
        V* found = Find(key);
        if (found == nullptr) FatalError("GS::HashTable::Get of a missing key");
        return *found;
    }
    const V& Get(const K& key) const { return const_cast<HashTable*>(this)->Get(key); }
    // Copies the value of key into *value; false when the key is missing.
    bool Get(const K& key, V* value) const
    {
        const V* found = const_cast<HashTable*>(this)->Find(key);
        if (found == nullptr) return false;
        if (value != nullptr) *value = *found;
        return true;
    }
    V& operator[](const K& key)
    {
        if (!ContainsKey(key)) Add(key, V());
        return Get(key);
    }

    // Removes the key; true when it was present.
    bool Delete(const K& key)
    {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t pos = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }

    // Pairs in insertion order: for (const auto& [key, value] : table).
    ConstIterator begin() const { return entries_.begin(); }
    ConstIterator end() const { return entries_.end(); }

private:
    V* Find(const K& key)
    {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
};

}  // namespace GS
