// The shown and locked state of layers, kept while a deletion unlocks and
// shows them, to put each back afterwards.
#pragma once

#include <vector>

class CLayeyStatusParam {
public:
    CLayeyStatusParam() = default;
    CLayeyStatusParam(short layer, bool visible, bool locked) : layer(layer), visible(visible), locked(locked) {}

    short layer = 0;
    bool visible = false;
    bool locked = false;
};

class CLayeyStatusParamArray : public std::vector<CLayeyStatusParam> {
public:
    // Appends the record unless one for its layer is present: the first
    // record of a layer wins.
    void Add(const CLayeyStatusParam& record);
    // 0 when a record for the layer is present, -1 when not.
    int Search(short layer) const;
};
