// A DG callback that records every message it gets and answers through an
// optional function; for the tests of the DG stand-in itself.
#pragma once

#include "DG.h"

#include <functional>
#include <vector>

struct DGReceived {
    short message = 0;
    short dialId = 0;
    short item = 0;
    DGMessageData msgData = 0;
};

class DGRecorder {
public:
    std::vector<DGReceived> messages;
    std::function<short(const DGReceived&)> answer;

    static short CallBack(short message, short dialId, short item, DGUserData userData, DGMessageData msgData)
    {
        auto* self = reinterpret_cast<DGRecorder*>(userData);
        const DGReceived received{message, dialId, item, msgData};
        self->messages.push_back(received);
        return self->answer ? self->answer(received) : 0;
    }

    DGUserData Data() { return reinterpret_cast<DGUserData>(this); }

    std::vector<short> Numbers() const
    {
        std::vector<short> numbers;
        for (const DGReceived& m : messages) numbers.push_back(m.message);
        return numbers;
    }
};
