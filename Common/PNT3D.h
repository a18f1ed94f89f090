#pragma once

// A point of float coordinates, the point form of the old flat records; the
// on-line tests read its x and y.
struct PNT3D {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
