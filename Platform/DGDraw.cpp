// DG drawing into owner-drawn list cells: each call is recorded in the context of the host's drawing request
// that is being answered (DGTest::PaintListCell).
#include "DGState.hpp"

using namespace DGModel;

namespace {

// Common path of the drawing calls. It appends one operation to the active context, so ops keeps
// the order in which the callback drew.
void Record(const char* call, void* drawContext, DGTest::DrawOp::Kind kind, short left, short top, short right,
            short bottom, const DGRGBA& color)
{
    DrawContext* active = Dg().drawing;
    // Null is tested on its own because drawing may be null too. The two would then compare equal
    // and the push_back below would go through a null pointer.
    if (drawContext == nullptr || drawContext != active) {
        Fault(std::string(call) + ": the context is not the one of a cell being drawn");
        return;
    }
    DGTest::DrawOp op;
    op.kind = kind;
    op.left = left;
    op.top = top;
    op.right = right;
    op.bottom = bottom;
    op.color = color;
    active->ops.push_back(op);
}

}  // namespace

void DGDrawFrameRect(void* drawContext, short left, short top, short right, short bottom, const DGRGBA& color)
{
    Record("DGDrawFrameRect", drawContext, DGTest::DrawOp::Kind::Frame, left, top, right, bottom, color);
}

void DGDrawLine(void* drawContext, short x1, short y1, short x2, short y2, const DGRGBA& color)
{
    // A line reuses the rectangle fields: left and top hold the first point, right and bottom the
    // second. The points are not sorted, so left may be greater than right.
    Record("DGDrawLine", drawContext, DGTest::DrawOp::Kind::Line, x1, y1, x2, y2, color);
}

void DGDrawFillRect(void* drawContext, short left, short top, short right, short bottom, const DGRGBA& color)
{
    Record("DGDrawFillRect", drawContext, DGTest::DrawOp::Kind::Fill, left, top, right, bottom, color);
}
