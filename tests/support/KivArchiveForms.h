#pragma once

#include <vector>

#include "FixtureBytes.h"

// Hand-built archive forms of the common library's records, for fixtures: from archive version 2 each class
// begins with its class name.

// A fixture that begins with the class name when the version has one.
inline FixtureBytes NamedForm(const char* name, int version)
{
    FixtureBytes b;
    if (version >= 2) b.Str(name);
    return b;
}

// A list class: its name, an int count and each element's form, element(item, version).
template <class Items, class Element>
std::vector<unsigned char> ListForm(const char* name, const Items& items, int version, Element element)
{
    FixtureBytes b = NamedForm(name, version);
    b.I32(static_cast<int>(items.size()));
    for (const auto& item : items) b.Append(element(item, version));
    return b.Bytes();
}

inline std::vector<unsigned char> Coord2DForm(double x, double y, int version = 2)
{
    FixtureBytes b;
    if (version >= 2) b.Str("CKivCoord2D");
    return b.F64(x).F64(y).Bytes();
}

// A 3-D point writes its height before its plan point.
inline std::vector<unsigned char> Coord3DForm(double x, double y, double z, int version = 2)
{
    FixtureBytes b;
    if (version >= 2) b.Str("CKivCoord3D");
    return b.F64(z).Append(Coord2DForm(x, y, version)).Bytes();
}
