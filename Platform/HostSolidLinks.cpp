// Solid links and the subtraction the stand-in computes: a closed target less a slab that covers it in plan.
#include "Host3DModel.hpp"

#include "HostElementMemo.hpp"
#include "HostFaults.hpp"
#include "HostSolidCut.hpp"

#include <algorithm>
#include <cmath>

namespace HostModel {

namespace {

constexpr double kInside = 1e-6;  // a vertex this far outside the operator's plan still counts as covered

// Twice the signed area of the triangle a, b, (x, y): positive when the point lies left of the
// direction a to b, zero on the line. With a (0, 0), b (2, 0) and the point (1, 3) it gives 2 * 3
// - 0 = 6.
double Turn(const API_Coord& a, const API_Coord& b, double x, double y)
{
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// The operator slab's plan when it is one convex contour, counter-clockwise and without the closing point;
// empty otherwise.
std::vector<API_Coord> ConvexPlan(const MemoData& memo)
{
    // Contour ends start at pends[1] and coords at index 1, so two entries mean one contour
    // without holes. A rectangle has pends {0, 5}, and the plan takes coords 1 to 4, leaving out
    // 5, which repeats the first point.
    if (memo.pends.size() != 2) return {};
    std::vector<API_Coord> plan(memo.coords.begin() + 1, memo.coords.begin() + memo.pends[1]);
    double area = 0.0;
    for (std::size_t i = 0, j = plan.size() - 1; i < plan.size(); j = i++) area += plan[j].x * plan[i].y - plan[i].x * plan[j].y;
    if (plan.size() < 3 || area == 0.0) return {};
    if (area < 0.0) std::reverse(plan.begin(), plan.end());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const API_Coord& a = plan[i];
        const API_Coord& b = plan[(i + 1) % plan.size()];
        const API_Coord& c = plan[(i + 2) % plan.size()];
        // Counter-clockwise order makes a right turn a concave corner; collinear points give 0 and
        // pass.
        if (Turn(a, b, c.x, c.y) < 0.0) return {};
    }
    return plan;
}

bool Covers(const std::vector<API_Coord>& plan, const API_Coord3D& p)
{
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const API_Coord& a = plan[i];
        const API_Coord& b = plan[(i + 1) % plan.size()];
        // Turn grows with the edge's length, so the tolerance is scaled by it to stay a distance.
        // For an edge 4 long the limit is -4e-6, which a point 5e-7 outside (-2e-6) passes.
        if (Turn(a, b, p.x, p.y) < -kInside * std::hypot(b.x - a.x, b.y - a.y)) return false;
    }
    return true;
}

HostSolidLink* FindLink(const API_Guid& target, const API_Guid& operatorGuid)
{
    for (HostSolidLink& link : Links()) {
        if (link.target == target && link.operatorGuid == operatorGuid) return &link;
    }
    return nullptr;
}

}  // namespace

// Since every vertex must lie within a convex plan, the slab spans the whole body sideways and the
// subtraction comes down to two horizontal cuts. The pieces gather in a separate list, so an error
// at a later body leaves the shape unchanged.
GSErrCode Subtract(Shape& shape, const StoredElement& operatorElement)
{
    const API_Element& slab = operatorElement.element;
    if (slab.header.typeID != API_SlabID) return APIERR_NOTSUPPORTED;
    const std::vector<API_Coord> plan = ConvexPlan(OtherParts(operatorElement));
    if (plan.empty()) return APIERR_NOTSUPPORTED;
    if (!(slab.slab.thickness > 0.0)) return NoError;
    // The slab hangs down from its level: story level 3.0, level 0 and thickness 0.3 remove 2.7 to
    // 3.0, so a body from 0 to 5 leaves two pieces.
    const double top = StoryLevel(slab.header.floorInd) + slab.slab.level;
    const double bottom = top - slab.slab.thickness;

    std::vector<ShapeBody> left;
    for (const ShapeBody& body : shape.bodies) {
        const LoopBody loops = ToLoopBody(body.body, body.tranmat.data());
        if (!IsClosed(loops)) return APIERR_IRREGULARPOLY;
        for (const API_Coord3D& p : loops.vertices) {
            if (!Covers(plan, p)) return APIERR_NOTSUPPORTED;
        }
        for (const auto& [side, height] : {std::pair{1, top}, std::pair{-1, bottom}}) {
            const LoopBody part = Cut(loops, height, side);
            // A body that does not reach past this face of the slab leaves nothing on that side;
            // one wholly inside the slab disappears.
            if (part.polygons.empty()) continue;
            ShapeBody made;
            made.body = ToHostBody(part);
            left.push_back(std::move(made));
        }
    }
    shape.bodies = std::move(left);
    return NoError;
}

}  // namespace HostModel

using namespace HostModel;

GSErrCode ACAPI_Element_SolidLink_Create(const API_Guid& guid_Target, const API_Guid& guid_Operator,
                                         API_SolidOperationID operation, GSFlags linkFlags)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::SolidLink)) return fault;
    StoredElement* target = nullptr;
    StoredElement* operatorElement = nullptr;
    if (const GSErrCode err = FindLiveElement(guid_Target, &target)) return err;
    if (const GSErrCode err = FindLiveElement(guid_Operator, &operatorElement)) return err;
    if (guid_Target == guid_Operator) return APIERR_BADPARS;
    if (operation != APISolid_SubtractID) return APIERR_NOTSUPPORTED;
    if (FindLink(guid_Target, guid_Operator) != nullptr) return APIERR_LINKEXIST;

    const HostSolidLink link{guid_Target, guid_Operator, operation, linkFlags};
    std::vector<HostSolidLink> links = Links();
    links.push_back(link);
    // The new link is tried on a copy of the list, so a shape that cannot be computed returns its
    // error with Links() untouched.
    if (const GSErrCode err = ShapeOf(*target, links).error) return err;
    Links().push_back(link);
    NoteBodyChange();
    NoteChange(HostChangeKind::Element, "ACAPI_Element_SolidLink_Create");
    return NoError;
}

// Neither element is looked up, so a link can still be removed after its target or operator was
// deleted.
GSErrCode ACAPI_Element_SolidLink_Remove(const API_Guid& guid_Target, const API_Guid& guid_Operator)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::SolidLink)) return fault;
    std::vector<HostSolidLink>& links = Links();
    const auto it = std::find_if(links.begin(), links.end(), [&](const HostSolidLink& link) {
        return link.target == guid_Target && link.operatorGuid == guid_Operator;
    });
    if (it == links.end()) return APIERR_LINKNOTEXIST;
    links.erase(it);
    NoteBodyChange();
    NoteChange(HostChangeKind::Element, "ACAPI_Element_SolidLink_Remove");
    return NoError;
}
