#pragma once

#include <cstddef>
#include <vector>

#include "CKivObject.h"

// The interface of a list of point containers. No data.
class CKivObjectArray {
public:
    virtual ~CKivObjectArray() = default;
    virtual int GetSize() const = 0;
    // The element's CKivObject view; null for an index outside 0 .. size - 1.
    virtual CKivObject* GetElement(int index) = 0;
    // Appends a copy of the object converted to the list's element type; a null pointer or an object of
    // another type adds nothing.
    virtual void AddElement(CKivObject* object) = 0;
    // Removes the element, later ones move up; an index outside the list removes nothing.
    virtual void Erase(int index) = 0;

protected:
    CKivObjectArray() = default;
    CKivObjectArray(const CKivObjectArray&) = default;
    CKivObjectArray& operator=(const CKivObjectArray&) = default;
};

// The usual implementation: CKivObjectArray first, then a standard vector of the element type T (a
// CKivObject).
template <class T>
class CKivObjectVector : public CKivObjectArray, public std::vector<T> {
public:
    using std::vector<T>::vector;

    int GetSize() const override { return static_cast<int>(this->size()); }
    CKivObject* GetElement(int index) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= this->size()) {
            return nullptr;
        }
        return &(*this)[static_cast<std::size_t>(index)];
    }
    void AddElement(CKivObject* object) override
    {
        if (T* element = dynamic_cast<T*>(object)) {
            this->push_back(*element);
        }
    }
    void Erase(int index) override
    {
        if (index >= 0 && static_cast<std::size_t>(index) < this->size()) {
            this->erase(this->begin() + index);
        }
    }
};
