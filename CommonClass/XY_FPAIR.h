#pragma once

// A plan point of two 4-byte floats, the point form of the library's old flat records (8 bytes).
struct XY_FPAIR {
    float x = 0.0f;
    float y = 0.0f;
};
