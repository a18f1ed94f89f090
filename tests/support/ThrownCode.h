#pragma once

// The unsigned int that the call throws (the readers' 1 = no data, 2 = read past the end), or 0 when it throws
// none.
template <class Call>
unsigned int ThrownCode(Call call)
{
    try {
        call();
    } catch (unsigned int code) {
        return code;
    }
    return 0;
}
