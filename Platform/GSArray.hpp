// GS::Array: an ordered list over std::vector. Positions beyond the list stop
// the program (GS::FatalError).
#pragma once

#include "GSDebug.hpp"
#include "GSTypes.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace GS {

// Element access and deletion by position go through Checked, while the iterators and ToVector
// expose the vector directly. As with the vector itself, adding or removing items can invalidate
// references and iterators already handed out.
template <class T>
class Array {
public:
    using Iterator = typename std::vector<T>::iterator;
    using ConstIterator = typename std::vector<T>::const_iterator;

    Array() = default;
    Array(std::initializer_list<T> items) : items_(items) {}
    explicit Array(std::vector<T> items) : items_(std::move(items)) {}

    USize GetSize() const { return static_cast<USize>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    void Clear() { items_.clear(); }

    T& operator[](UIndex index) { return items_[Checked(index)]; }
    const T& operator[](UIndex index) const { return items_[Checked(index)]; }
    T& Get(UIndex index) { return (*this)[index]; }
    const T& Get(UIndex index) const { return (*this)[index]; }
    T& GetFirst() { return (*this)[0]; }
    const T& GetFirst() const { return (*this)[0]; }
    // On an empty list GetSize() - 1 wraps round to the largest index, which Checked refuses, so
    // no separate test for empty is needed.
    T& GetLast() { return (*this)[GetSize() - 1]; }
    const T& GetLast() const { return (*this)[GetSize() - 1]; }

    void Push(const T& item) { items_.push_back(item); }
    void Push(T&& item) { items_.push_back(std::move(item)); }
    Array& operator<<(const T& item)
    {
        Push(item);
        return *this;
    }
    T Pop()
    {
        // GetLast stops the program on an empty list before pop_back is reached. The item is moved
        // out first because pop_back destroys it.
        T last = std::move(GetLast());
        items_.pop_back();
        return last;
    }
    // Inserts before index; index GetSize() appends.
    void Insert(UIndex index, const T& item)
    {
        // Uses > where Checked uses >=, since the position just behind the last item is valid
        // here.
        if (index > items_.size()) FatalError("GS::Array::Insert position out of range");
        items_.insert(items_.begin() + index, item);
    }
    void Delete(UIndex index) { items_.erase(items_.begin() + Checked(index)); }
    void DeleteLast() { items_.erase(items_.begin() + Checked(GetSize() - 1)); }
    // Deletes every item equal to item; returns how many.
    USize DeleteAll(const T& item)
    {
        // remove shifts the kept items forward and returns their new end. For {1, 2, 1, 3} and
        // item 1 the list starts with 2, 3, so n is 2 and the two leftover places are erased.
        const auto end = std::remove(items_.begin(), items_.end(), item);
        const auto n = static_cast<USize>(items_.end() - end);
        items_.erase(end, items_.end());
        return n;
    }
    void Append(const Array& other) { items_.insert(items_.end(), other.items_.begin(), other.items_.end()); }

    // Position of the first item equal to item at or after from; MaxUIndex
    // when none.
    UIndex FindFirst(const T& item, UIndex from = 0) const
    {
        // A start position at or beyond the end skips the loop and gives MaxUIndex; it is not
        // treated as an index error.
        for (std::size_t i = from; i < items_.size(); ++i) {
            if (items_[i] == item) return static_cast<UIndex>(i);
        }
        return MaxUIndex;
    }
    bool Contains(const T& item) const { return FindFirst(item) != MaxUIndex; }

    void Swap(Array& other) noexcept { items_.swap(other.items_); }

    Iterator begin() { return items_.begin(); }
    Iterator end() { return items_.end(); }
    ConstIterator begin() const { return items_.begin(); }
    ConstIterator end() const { return items_.end(); }

    const std::vector<T>& ToVector() const { return items_; }

    friend bool operator==(const Array& a, const Array& b) { return a.items_ == b.items_; }
    friend bool operator!=(const Array& a, const Array& b) { return !(a == b); }

private:
    // Compares against the current size on each access, so an index kept from before a deletion is
    // caught once it lies beyond the end.
    std::size_t Checked(UIndex index) const
    {
        if (index >= items_.size()) FatalError("GS::Array index out of range");
        return index;
    }

    std::vector<T> items_;
};

}  // namespace GS
