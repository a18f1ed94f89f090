// The making of one figure from a piece of a divided outline, or from the points of an interactive input.
#include <memory>
#include <vector>

#include "APIGuid.hpp"
#include "CAreaArc.h"
#include "CAreaArcCenter.h"
#include "CAreaRectSlant.h"
#include "CAreaTrapezoid.h"
#include "CAreaTriangle.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"

namespace {

// The least area of a figure that is kept, in 1e-8 m².
constexpr long long kLeastArea = 1;
// Corner x values closer than this count as one side standing upright.
constexpr double kUprightSide = 1e-6;

// Deletes the placed object of a figure that is not kept; the figure's record goes with it.
void DeletePlaced(const CArea1Object& figure)
{
    if (figure.m_object.head.guid == APINULLGuid) return;
    std::vector<GS::Guid> guids{APIGuid2GSGuid(figure.m_object.head.guid)};
    // A failed deletion leaves the object on the plan, where the user sees it and can delete it; the other
    // figures are made all the same.
    static_cast<void>(CGSUtil::GSDeleteObject(guids));
}

// Makes one figure of the class from the piece: placed, measured, and kept on its floor when it has area.
template <class Figure>
int AddFigure(CSumetraParam& param, CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
              int requested, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, short story)
{
    CFloorParam* floor = param.m_floors.Search(story);
    // No figure is made on a story the project holds no floor for: it would belong to no list.
    if (floor == nullptr) return APIERR_BADINDEX;
    const int number = floor->m_figures.GetStartNo(&param, mark, style, requested);
    auto figure = std::make_shared<Figure>(&param, param.m_area1Counter + 1, mark, style, number);
    if (const int err = figure->Create(&param, piece, story)) {
        // An object placed before a later step failed would be a figure object that no list holds.
        DeletePlaced(*figure);
        // The figure classes refuse a piece without extent (no side, or a side without height) with the cancel
        // code before they place anything: a degenerate piece, which has no area to keep.
        return err == static_cast<int>(APIERR_CANCEL) ? 0 : err;
    }
    if (figure->GetOrgArea(&param) < kLeastArea) {
        DeletePlaced(*figure);
        return 0;
    }
    param.m_area1Counter = figure->m_code;
    floor->m_figures.push_back(figure);
    floor->m_figures.SetSortIndex();
    const int result = figure->ChangeParam(&param, true);
    if (work != nullptr) work->push_back(CArea1ObjectWork{figure.get(), op});
    return result;
}

// The rectangle's corners from the one that makes the first side run towards growing x (for a counter-clockwise
// rectangle along the axes, its lower left corner).
CKivAreaCoord2D RectCorners(const CKivAreaCoord2D& p)
{
    if (p.size() != 4) return p;
    const auto order = [&p](int a, int b, int c, int d) {
        CKivAreaCoord2D q;
        q.assign({p[a], p[b], p[c], p[d]});
        return q;
    };
    if (std::fabs(p[1].x - p[0].x) <= kUprightSide) {
        if (p[1].y > p[0].y) return order(3, 0, 1, 2);
        if (p[0].y > p[1].y) return order(1, 2, 3, 0);
        return p;
    }
    if (p[1].x > p[0].x) return p;
    return order(2, 3, 0, 1);
}

} // namespace

int CSumetraParam::AddTriangle(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                               int& number, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                               short floor)
{
    return AddFigure<CAreaTriangle>(*this, piece, op, work, number, mark, style, floor);
}

int CSumetraParam::AddRect(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                           int& number, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, short floor)
{
    CKivAreaCoord2D corners = RectCorners(piece);
    return AddFigure<CAreaRectSlant>(*this, corners, op, work, number, mark, style, floor);
}

int CSumetraParam::AddTrapezoid(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                                int& number, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                                short floor)
{
    return AddFigure<CAreaTrapezoid>(*this, piece, op, work, number, mark, style, floor);
}

int CSumetraParam::AddTrapezoid(CKivCoord2D& p1, CKivCoord2D& p2, CKivCoord2D& p3, CKivCoord2D& p4,
                                COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work, int& number,
                                CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, short floor)
{
    CKivAreaCoord2D piece;
    piece.assign({p1, p2, p3, p4});
    return AddTrapezoid(piece, op, work, number, mark, style, floor);
}

int CSumetraParam::AddArc(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                          int& number, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, short floor)
{
    return AddFigure<CAreaArc>(*this, piece, op, work, number, mark, style, floor);
}

int CSumetraParam::AddArcCenter(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                                int& number, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                                short floor)
{
    return AddFigure<CAreaArcCenter>(*this, piece, op, work, number, mark, style, floor);
}
