// GS::HashSet: a set that keeps its insertion order. Items need std::hash
// and ==.
#pragma once

#include "GSHashTable.hpp"

#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace GS {

// The items are the keys of a HashTable whose bool values are set to true and not read. Insertion
// order, lookup and the refusal of duplicates all come from that table.
template <class T>
class HashSet {
public:
    // Wraps the table's vector iterator and shows only the key, as const, because changing an item
    // in place would break the table's index. Adding an item may move the entries and invalidate
    // iterators.
    class ConstIterator {
    public:
        using Inner = typename HashTable<T, bool>::ConstIterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        explicit ConstIterator(Inner it) : it_(it) {}
        const T& operator*() const { return it_->first; }
        const T* operator->() const { return &it_->first; }
        ConstIterator& operator++()
        {
            ++it_;
            return *this;
        }
        friend bool operator==(const ConstIterator& a, const ConstIterator& b) { return a.it_ == b.it_; }
        friend bool operator!=(const ConstIterator& a, const ConstIterator& b) { return a.it_ != b.it_; }

    private:
        Inner it_;
    };

    HashSet() = default;
    HashSet(std::initializer_list<T> items)
    {
        // Repeated items are dropped and the first one keeps its place: {3, 1, 3} gives 3, 1.
        for (const T& item : items) Add(item);
    }

    USize GetSize() const { return table_.GetSize(); }
    bool IsEmpty() const { return table_.IsEmpty(); }
    void Clear() { table_.Clear(); }
    // True when the item was not yet present.
    bool Add(const T& item) { return table_.Add(item, true); }
    bool Contains(const T& item) const { return table_.ContainsKey(item); }
    // Later items move up one place, so iterators at or after the deleted item become invalid.
    bool Delete(const T& item) { return table_.Delete(item); }

    ConstIterator begin() const { return ConstIterator(table_.begin()); }
    ConstIterator end() const { return ConstIterator(table_.end()); }

private:
    HashTable<T, bool> table_;
};

}  // namespace GS
