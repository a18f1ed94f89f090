// The 3-D shapes of elements and the solid operations on them (internal to the stand-in).
#pragma once

#include "HostBodyStore.hpp"

#include <array>
#include <vector>

namespace HostModel {

struct ShapeBody {
    std::array<double, 12> tranmat = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    HostBody body;
};

// An element's 3-D shape with its solid operations done; error APIERR_NO3D for an element that has no 3-D
// shape, or the refusal of an operation that cannot be done.
struct Shape {
    GSErrCode error = NoError;
    std::vector<ShapeBody> bodies;
};

// The shape of the element with the links given (those of other targets and of operators that are not live
// are passed over).
Shape ShapeOf(const StoredElement& element, const std::vector<HostSolidLink>& links);
// The shape less the operator's; the refusal when the stand-in cannot compute it.
GSErrCode Subtract(Shape& shape, const StoredElement& operatorElement);
// The level of a story (0 for a story the project does not have).
double StoryLevel(short story);

}  // namespace HostModel
