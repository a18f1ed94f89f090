// The area-figure palette's creation commands: point input and the placing of one figure, repeated until the
// user ends the input, each figure its own undoable command.
#include <memory>
#include <vector>

#include "ACAPI.hpp"
#include "APIGuid.hpp"
#include "CAreaArc3Point.h"
#include "CAreaArc3PointTrace.h"
#include "CAreaArcCenter.h"
#include "CAreaArcCenterTrace.h"
#include "CAreaArcTrace.h"
#include "CAreaCircle.h"
#include "CAreaCircleTrace.h"
#include "CAreaEllipse.h"
#include "CAreaEllipseTrace.h"
#include "CAreaRectSlant.h"
#include "CAreaRectTrace.h"
#include "CAreaTrapezoidTrace.h"
#include "CAreaTriangleTrace.h"
#include "CGSUtil.h"
#include "CSumetraFunc1.h"
#include "CSumetraFunc1Ids.h"
#include "CSumetraParam.h"

using namespace Func1Item;

namespace {

// The project data's way of making a figure of a kind from the input points.
using AddFunction = int (CSumetraParam::*)(CKivAreaCoord2D&, COperatorTable::OPERATOR, CArea1ObjectWorkArray*, int&,
                                           CItemType1Table::ITEMTYPE, CItemType2Table::ITEMTYPE, short);

}  // namespace

void CSumetraFunc1::ClearPushButton(short dialId, short item)
{
    for (short button = FirstCreate; button <= LastCreate; ++button) {
        if (button != item) DGSetItemValLong(dialId, button, 0);
    }
}

int CSumetraFunc1::DoCreate(short dialId, const std::function<int(CreateState&)>& place)
{
    CreateState state;
    state.dialId = dialId;
    state.number = static_cast<int>(DGGetItemValLong(dialId, StartNo) - 1);
    state.story = CGSUtil::GetActStory();
    state.floor = m_param->m_floors.Search(state.story);
    // A story the project holds no floor for takes no figures: they would belong to no list.
    if (state.floor == nullptr) return APIERR_BADINDEX;
    for (;;) {
        const int err = ACAPI_CallUndoableCommand(GS::UniString(CreateCommand),
                                                  [&]() -> GSErrCode { return place(state); });
        if (err != NoError) return err;
    }
}

void CSumetraFunc1::AfterCreate(CreateState& state)
{
    RefreshBusy(state.dialId);
    DGSetItemValLong(state.dialId, StartNo, state.number + 2);
    ShowNo(state.dialId);
}

template <class Trace, class Add>
int CSumetraFunc1::CreateByParam(CreateState& state, Add add)
{
    Trace trace;
    if (const int err = trace.Trace()) return err;
    state.number = state.floor->m_figures.GetStartNo(m_param, m_param->m_newMark, m_param->m_newStyle, state.number);
    const int result = (m_param->*add)(trace, COperatorTable::OPERATOR_UNDEFINED, nullptr, state.number,
                                       m_param->m_newMark, m_param->m_newStyle, state.story);
    if (result == NoError) AfterCreate(state);
    return result;
}

template <class Trace, class Figure>
int CSumetraFunc1::CreateByPalette(CreateState& state)
{
    Trace trace;
    if (const int err = trace.Trace()) return err;
    state.number = state.floor->m_figures.GetStartNo(m_param, m_param->m_newMark, m_param->m_newStyle, state.number);
    // The code is taken before the figure is placed; a figure that cannot be placed leaves it used.
    const int code = ++m_param->m_area1Counter;
    auto figure = std::make_shared<Figure>(m_param, code, m_param->m_newMark, m_param->m_newStyle, state.number);
    if (const int err = figure->Create(m_param, trace, state.story)) {
        // An object placed before a later step failed would be a figure object that no list holds.
        if (figure->m_object.head.guid != APINULLGuid) {
            std::vector<GS::Guid> placed{APIGuid2GSGuid(figure->m_object.head.guid)};
            // The command reports the error that stopped it; an object that cannot be deleted as well stays on
            // the plan, where the next load adopts it as a figure.
            static_cast<void>(CGSUtil::GSDeleteObject(placed));
        }
        return err;
    }
    state.floor->m_figures.push_back(figure);
    state.floor->m_figures.SetSortIndex();
    const int result = figure->ChangeParam(m_param, true);
    if (result == NoError) AfterCreate(state);
    return result;
}

int CSumetraFunc1::DoCreateTriangle(short dialId)
{
    return DoCreate(dialId, [this](CreateState& state) {
        return CreateByParam<CAreaTriangleTrace>(state, static_cast<AddFunction>(&CSumetraParam::AddTriangle));
    });
}

int CSumetraFunc1::DoCreateRect(short dialId)
{
    return DoCreate(dialId, [this](CreateState& state) {
        return CreateByParam<CAreaRectTrace>(state, static_cast<AddFunction>(&CSumetraParam::AddRect));
    });
}

int CSumetraFunc1::DoCreateRectSlant(short dialId)
{
    return DoCreate(dialId,
                    [this](CreateState& state) { return CreateByPalette<CAreaRectSlantTrace, CAreaRectSlant>(state); });
}

int CSumetraFunc1::DoCreateTrapezoid(short dialId)
{
    return DoCreate(dialId, [this](CreateState& state) {
        return CreateByParam<CAreaTrapezoidTrace>(state, static_cast<AddFunction>(&CSumetraParam::AddTrapezoid));
    });
}

int CSumetraFunc1::DoCreateCircle(short dialId)
{
    return DoCreate(dialId, [this](CreateState& state) { return CreateByPalette<CAreaCircleTrace, CAreaCircle>(state); });
}

int CSumetraFunc1::DoCreateEllipse(short dialId)
{
    return DoCreate(dialId,
                    [this](CreateState& state) { return CreateByPalette<CAreaEllipseTrace, CAreaEllipse>(state); });
}

int CSumetraFunc1::DoCreateArc(short dialId)
{
    return DoCreate(dialId, [this](CreateState& state) {
        return CreateByParam<CAreaArcTrace>(state, static_cast<AddFunction>(&CSumetraParam::AddArc));
    });
}

int CSumetraFunc1::DoCreateArc3Point(short dialId)
{
    return DoCreate(dialId,
                    [this](CreateState& state) { return CreateByPalette<CAreaArc3PointTrace, CAreaArc3Point>(state); });
}

int CSumetraFunc1::DoCreateArcCenter(short dialId)
{
    return DoCreate(dialId,
                    [this](CreateState& state) { return CreateByPalette<CAreaArcCenterTrace, CAreaArcCenter>(state); });
}
