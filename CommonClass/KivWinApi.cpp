/*
 * Gives a few Windows-named calls plain bodies on the standard library; none keeps state. The
 * memory calls do nothing for a null pointer or a zero length, while the message box and the
 * rectangle test are inert.
 */
#include "KivWinApi.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

void ZeroMemory(void* p, unsigned n)
{
    if (p != nullptr && n > 0) {
        std::memset(p, 0, n);
    }
}

void CopyMemory(void* dst, const void* src, unsigned n)
{
    if (dst != nullptr && src != nullptr && n > 0) {
        std::memcpy(dst, src, n);
    }
}

void MoveMemory(void* dst, const void* src, unsigned n)
{
    if (dst != nullptr && src != nullptr && n > 0) {
        std::memmove(dst, src, n);
    }
}

int MulDiv(int a, int b, int c)
{
    // The product wraps to 32 bits as the original arithmetic did, without signed overflow.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(a) * b));
    // The quotient INT_MIN / -1 does not fit an int, so it is caught together with c = 0. The test
    // sees the wrapped product: 65536 * 65536 becomes 0, and c = 2 then gives 0.
    if (c == 0 || (product == INT_MIN && c == -1)) {
        return -1;
    }
    return product / c;
}

char* itoa(int value, char* dst, int /*radix*/)
{
    if (dst != nullptr) {
        std::snprintf(dst, 12, "%d", value);
    }
    return dst;
}

bool IsDBCSLeadByte(unsigned char /*c*/)
{
    return false;
}

char* CharNext(char* p)
{
    return p != nullptr ? p + 1 : nullptr;
}

double _hypot(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

const char* StrChr(const char* s, unsigned short ch)
{
    const char wanted = static_cast<char>(ch & 0xFF);
    // strchr would match the terminating NUL, so a zero low byte is answered with null before the
    // search.
    if (s == nullptr || wanted == '\0') {
        return nullptr;
    }
    return std::strchr(s, wanted);
}

void MessageBox(unsigned /*owner*/, const char* /*text*/, const char* /*caption*/, unsigned /*type*/) {}

bool PtInRect(tagRECT* /*rect*/, tagPOINT /*point*/)
{
    return false;
}
