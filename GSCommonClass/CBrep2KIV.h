#pragma once

#include <cstdint>

// What a block or boundary representation becomes on the host: a morph built through the host's body calls,
// or a mesh.
class CBrep2KIV {
public:
    enum TYPE : std::int32_t {
        TYPE_MORPH = 0,
        TYPE_MESH = 1,
    };
};
