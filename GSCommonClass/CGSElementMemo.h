#pragma once

#include <cstddef>
#include <span>

#include "ACAPI.hpp"

// An element memo that owns its handles: cleared when made, released when it goes away (or at Release), so
// that no path through the code that filled it can leak them.
class CGSElementMemo {
public:
    CGSElementMemo() = default;
    ~CGSElementMemo() { Release(); }
    CGSElementMemo(const CGSElementMemo&) = delete;
    CGSElementMemo& operator=(const CGSElementMemo&) = delete;

    // The memo, for the host calls that fill or read it.
    API_ElementMemo* Get() { return &m_memo; }
    const API_ElementMemo* Get() const { return &m_memo; }
    API_ElementMemo& operator*() { return m_memo; }
    const API_ElementMemo& operator*() const { return m_memo; }
    API_ElementMemo* operator->() { return &m_memo; }
    const API_ElementMemo* operator->() const { return &m_memo; }

    // The library-part parameters the memo holds (none without a handle), and one of them.
    std::size_t ParamCount() const
    {
        return m_memo.params == nullptr
                   ? 0
                   : static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(m_memo.params))) /
                         sizeof(API_AddParType);
    }
    const API_AddParType& Param(std::size_t i) const { return (*m_memo.params)[i]; }
    // All the parameters, counted once.
    std::span<const API_AddParType> Params() const
    {
        const std::size_t count = ParamCount();
        return count == 0 ? std::span<const API_AddParType>() : std::span<const API_AddParType>(*m_memo.params, count);
    }

    // Releases the handles now; the memo is empty again.
    void Release()
    {
        ACAPI_DisposeElemMemoHdls(&m_memo);
        m_memo = {};
    }

private:
    API_ElementMemo m_memo = {};
};
