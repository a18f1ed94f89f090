// The figures of an automatic area made from its source, deleted, recreated when the source changed, checked
// against the source, and given their operators in projects of old versions.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "CArea1ObjectArray.h"
#include "CAreaArc.h"
#include "CAreaArcCenter.h"
#include "CAreaRectSlant.h"
#include "CAreaTrapezoid.h"
#include "CAreaTriangle.h"
#include "CAutoAreaParam.h"
#include "CGSUtil.h"
#include "CSelectList.h"
#include "CSumetraParam.h"

namespace {

using OP = COperatorTable::OPERATOR;

// The sum of the figures may differ from the source's area by this much (m²) before the area counts as changed.
constexpr double kAreaSlack = 0.02;
// Figure areas are held in 1e-8 m².
constexpr double kFigureAreaUnit = 1e8;

OP Opposite(OP op) { return op == COperatorTable::OPERATOR_PLUS ? COperatorTable::OPERATOR_MINUS : COperatorTable::OPERATOR_PLUS; }

// The requested number of the next figure: the front of the reuse list, taken from it, else the start number.
int TakeNumber(CSelectList& numbers, int start)
{
    if (numbers.empty()) return start;
    const int number = numbers.front();
    numbers.erase(numbers.begin());
    return number;
}

bool IsDivisionKind(CArea1Object::TYPE type)
{
    switch (type) {
    case CArea1Object::TYPE_TRIANGLE:
    case CArea1Object::TYPE_RECT:
    case CArea1Object::TYPE_RECTSLANT:
    case CArea1Object::TYPE_TRAPEZOID:
    case CArea1Object::TYPE_ARCCENTER:
    case CArea1Object::TYPE_ARC:
        return true;
    default:
        return false;
    }
}

// The floor record of a calculation element for the story, without making one; null when it has none.
CArea2ObjectFloor* FloorRecord(CArea2Object& element, short story)
{
    for (CArea2ObjectFloor& floor : element.m_floors) {
        if (floor.m_floor == story) return &floor;
    }
    return nullptr;
}

bool ListsArea(const CArea2ObjectFloor* floor, const GS::Guid& guid)
{
    return floor != nullptr && std::find(floor->m_autoAreas.begin(), floor->m_autoAreas.end(), guid) !=
                                   floor->m_autoAreas.end();
}

bool PointsEqual(const CKivAreaCoord2D& a, const CKivAreaCoord2D& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i])) return false;
    }
    return true;
}

// One outline of the source split into its straight polygon and its four lists of arc pieces.
struct SplitOutline {
    CKivAreaCoord2D polygon;
    CKivAreaCoord2DArray inLarge, inSmall, outLarge, outSmall;
    bool opening = false;
};

SplitOutline Split(CKivCoord3DCrsPntArray outline, bool opening)
{
    SplitOutline split;
    split.opening = opening;
    // An opening walked the other way: every polygon divided runs counter-clockwise.
    if (opening) outline.Reverse();
    outline.SeparateToPolygonAndArc(split.polygon, split.inLarge, split.inSmall, split.outLarge, split.outSmall);
    return split;
}

// A figure's corner may lie this far outside its source (m) and still count as placed on it.
constexpr double kPlaceSlack = 1e-4;

// The angle of p about the centre, counter-clockwise from the direction of `from`, in [0, 2π).
double TurnFrom(const CKivCoord2D& centre, const CKivCoord2D& from, const CKivCoord2D& p)
{
    double a = std::atan2(p.y - centre.y, p.x - centre.x) - std::atan2(from.y - centre.y, from.x - centre.x);
    while (a < 0.0) a += 2.0 * std::numbers::pi;
    while (a >= 2.0 * std::numbers::pi) a -= 2.0 * std::numbers::pi;
    return a;
}

double DistanceToSegment(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Where p lies against an arc piece (centre, start, end; counter-clockwise) taken as a sector or as a circular
// segment: 1 inside by more than the slack, -1 outside by more than it, 0 near its boundary.
int AgainstPiece(const CKivAreaCoord2D& piece, const CKivCoord2D& p, bool sector)
{
    if (piece.size() != 3) return -1;
    const CKivCoord2D& c = piece[0];
    const CKivCoord2D& a = piece[1];
    const CKivCoord2D& b = piece[2];
    const double r = std::hypot(a.x - c.x, a.y - c.y);
    const double d = std::hypot(p.x - c.x, p.y - c.y);
    const bool withinSweep = TurnFrom(c, a, p) <= TurnFrom(c, a, b);
    const double arcGap = withinSweep ? std::fabs(d - r) : std::min(std::hypot(p.x - a.x, p.y - a.y),
                                                                     std::hypot(p.x - b.x, p.y - b.y));
    double edgeGap = 0.0;
    bool inside = false;
    if (sector) {
        edgeGap = std::min(DistanceToSegment(c, a, p), DistanceToSegment(c, b, p));
        inside = withinSweep && d < r;
    } else {
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        const double right = chord > 0.0 ? ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / -chord : 0.0;
        edgeGap = DistanceToSegment(a, b, p);
        inside = d < r && right > 0.0;
    }
    if (std::min(arcGap, edgeGap) <= kPlaceSlack) return 0;
    return inside ? 1 : -1;
}

// Whether p lies in the region of the outer outline, or near its boundary.
bool InRegion(const SplitOutline& outer, const CKivCoord2D& p)
{
    bool in = outer.polygon.size() >= 3 && outer.polygon.InArea(p, 0.0, kPlaceSlack) != 0;
    for (const CKivAreaCoord2D& piece : outer.outLarge) in = in || AgainstPiece(piece, p, true) >= 0;
    for (const CKivAreaCoord2D& piece : outer.outSmall) in = in || AgainstPiece(piece, p, false) >= 0;
    for (const CKivAreaCoord2D& piece : outer.inLarge) in = in && AgainstPiece(piece, p, true) <= 0;
    for (const CKivAreaCoord2D& piece : outer.inSmall) in = in && AgainstPiece(piece, p, false) <= 0;
    return in;
}

// The corners of a figure made by the division (arcs: centre, start and end), read from its object.
CKivAreaCoord2D FigurePoints(CArea1Object& figure)
{
    if (auto* t = dynamic_cast<CAreaTriangle*>(&figure)) return t->GetCoord();
    if (auto* r = dynamic_cast<CAreaRectSlant*>(&figure)) return r->GetCoord();
    if (auto* z = dynamic_cast<CAreaTrapezoid*>(&figure)) return z->GetCoord();
    if (auto* a = dynamic_cast<CAreaArc*>(&figure)) return a->GetCoord();
    if (auto* c = dynamic_cast<CAreaArcCenter*>(&figure)) return c->GetCoord();
    return CKivAreaCoord2D();
}

} // namespace

int CAutoAreaParam::DoCreateArea1(CSumetraParam* param, int& start)
{
    if (param == nullptr) return APIERR_BADPARS;
    CFloorParam* floor = param->m_floors.Search(GetFloor());
    // Nothing is made for a story the project holds no floor for, and nothing of the source is touched.
    if (floor == nullptr) return APIERR_BADINDEX;
    CKivCoord3DCrsPntArrayArray outlines;
    if (const int err = param->GetAutoElement(m_head, m_cutType.m_openings, outlines)) return err;
    CSelectList numbers;
    if (const int err = DoDeleteArea1(param, &numbers)) return err;
    if (outlines.empty()) return NoError;

    const GS::Guid guid = GetGuid();
    const short story = GetFloor();
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        SplitOutline split = Split(outlines[k], k > 0);
        const OP plus = split.opening ? COperatorTable::OPERATOR_MINUS : COperatorTable::OPERATOR_PLUS;
        const OP minus = Opposite(plus);
        CArea1ObjectWorkArray work;
        int err = NoError;
        const auto arcs = [&](CKivAreaCoord2DArray& pieces, OP op, bool sector) {
            for (CKivAreaCoord2D& piece : pieces) {
                if (err != NoError) return;
                int number = TakeNumber(numbers, start);
                err = sector ? param->AddArc(piece, op, &work, number, m_mark, m_style, story)
                             : param->AddArcCenter(piece, op, &work, number, m_mark, m_style, story);
            }
        };
        arcs(split.inLarge, minus, true);
        arcs(split.outLarge, plus, true);
        arcs(split.inSmall, minus, false);
        arcs(split.outSmall, plus, false);
        if (err == NoError) {
            switch (m_cutType.m_type) {
            case CAutoCutType::CUT_TRIANGLES:
                err = param->ToTriangle(split.polygon, plus, &work, numbers, start, m_mark, m_style, story);
                break;
            case CAutoCutType::CUT_X_STRIPS:
            case CAutoCutType::CUT_Y_STRIPS:
            case CAutoCutType::CUT_REFERENCE:
                err = param->ToRect(split.polygon, m_cutType, plus, &work, numbers, start, m_mark, m_style, story);
                break;
            default:
                break;
            }
        }
        for (const CArea1ObjectWork& made : work) {
            CAutoAreaParamCodeList link;
            link.m_guid = guid;
            link.m_operator = made.op;
            if (made.figure->m_autoArea == link) continue;
            made.figure->m_autoArea = link;
            // A link that cannot be written is made again at the next check of the source's areas.
            static_cast<void>(made.figure->Save());
        }
        if (err != NoError) return err;
    }
    if (!IsHotLink()) {
        ACAPI_Element_DetachObserver(m_head.guid);
        ACAPI_Element_AttachObserver(m_head.guid, 0);
    }
    if (const int err = Save(param, m_cutType)) return err;
    floor->m_figures.SetSortIndex();
    if (param->m_env.m_fillGaps) floor->m_figures.CheckItemNo(param);
    return NoError;
}

int CAutoAreaParam::DoDeleteArea1(CSumetraParam* param, CSelectList* numbers)
{
    if (param == nullptr) return APIERR_BADPARS;
    CArea1ObjectPtrArray figures = GetAutoArea(param);
    if (figures.empty()) return NoError;
    if (numbers != nullptr) {
        const CArea1Object& first = *figures.front();
        for (const CArea1ObjectPtr& figure : figures) {
            if (figure->m_mark == first.m_mark && figure->m_style == first.m_style) numbers->push_back(figure->m_itemNo);
        }
    }
    const int result = param->DoDeleteArea1(figures);
    // The deletion takes the figures off the active story's list; an area of another story loses them from its
    // own floor, so that no figure stays listed without its object.
    CFloorParam* floor = param->m_floors.Search(GetFloor());
    if (result == NoError && floor != nullptr && GetFloor() != CGSUtil::GetActStory()) floor->m_figures.Remove(figures);
    return result;
}

int CAutoAreaParam::UpdateAutoArea(CSumetraParam* param)
{
    if (!m_changed) return NoError;
    if (param == nullptr) return APIERR_BADPARS;
    const short active = CGSUtil::GetActStory();
    const GS::Guid guid = GetGuid();
    for (CArea2Object& element : param->m_area2) {
        CArea2ObjectFloor* activeFloor = FloorRecord(element, active);
        if (activeFloor == nullptr || activeFloor->m_mode != CArea2ObjectFloor::MODE_AUTO || !ListsArea(activeFloor, guid))
            continue;
        if (CArea2ObjectFloor* own = FloorRecord(element, GetFloor())) {
            std::erase_if(own->m_list, [&](const CArea2List& entry) {
                return entry.m_figure != nullptr && entry.m_figure->m_autoArea.m_guid == guid;
            });
        }
    }
    int start = 0;
    if (const CFloorParam* floor = param->m_floors.Search(GetFloor())) {
        start = param->m_env.m_fillGaps ? floor->m_figures.GetStartNo(param, m_mark, m_style, 0)
                                        : floor->m_figures.GetMaxItemNo(param, m_mark, m_style) + 1;
    }
    if (const int err = DoCreateArea1(param, start)) {
        m_changed = false;
        return err;
    }
    const CArea1ObjectPtrArray figures = GetAutoArea(param);
    for (CArea2Object& element : param->m_area2) {
        CArea2ObjectFloor* activeFloor = FloorRecord(element, active);
        if (activeFloor == nullptr || !ListsArea(activeFloor, guid)) continue;
        if (activeFloor->m_mode != CArea2ObjectFloor::MODE_AUTO && activeFloor->m_mode != CArea2ObjectFloor::MODE_AUTOAREA1)
            continue;
        element.m_floors.SearchFloor(GetFloor())->m_list.SetAutoArea(figures);
    }
    m_changed = false;
    return NoError;
}

int CAutoAreaParam::CheckAutoArea(CSumetraParam* param)
{
    m_changed = false;
    if (param == nullptr) return APIERR_BADPARS;
    const CArea1ObjectPtrArray figures = GetAutoArea(param);
    double sum = 0.0;
    for (const CArea1ObjectPtr& figure : figures) {
        if (figure == nullptr || figure->m_object.head.guid == APINULLGuid || !IsDivisionKind(figure->m_type)) {
            m_changed = true;
            break;
        }
        const double area = static_cast<double>(figure->GetOrgArea(param)) / kFigureAreaUnit;
        if (figure->m_autoArea.m_operator == COperatorTable::OPERATOR_PLUS) sum += area;
        if (figure->m_autoArea.m_operator == COperatorTable::OPERATOR_MINUS) sum -= area;
    }
    double area = 0.0;
    const int result = GetElementArea(&area);
    if (std::fabs(sum - area) > kAreaSlack) m_changed = true;
    if (m_changed) return result;

    // A source moved or reshaped without changing its area: a figure's corner no longer lies on it.
    CKivCoord3DCrsPntArrayArray outlines;
    if (!figures.empty() && param->GetAutoElement(m_head, false, outlines) == NoError && !outlines.empty()) {
        const SplitOutline outer = Split(outlines.front(), false);
        for (const CArea1ObjectPtr& figure : figures) {
            const CKivAreaCoord2D points = FigurePoints(*figure);
            if (!std::all_of(points.begin(), points.end(), [&](const CKivCoord2D& p) { return InRegion(outer, p); })) {
                m_changed = true;
                return result;
            }
        }
    }

    std::vector<int> codes;
    for (const CArea1ObjectPtr& figure : figures) codes.push_back(figure->m_code);
    std::sort(codes.begin(), codes.end());
    const GS::Guid guid = GetGuid();
    const short story = GetFloor();
    for (const CFloorParam& floor : param->m_floors) {
        for (CArea2Object& element : param->m_area2) {
            const CArea2ObjectFloor* record = FloorRecord(element, floor.m_story);
            if (record == nullptr || record->m_mode != CArea2ObjectFloor::MODE_AUTO || !ListsArea(record, guid)) continue;
            std::vector<int> listed;
            if (const CArea2ObjectFloor* own = FloorRecord(element, story)) {
                for (const CArea2List& entry : own->m_list) {
                    const CArea1ObjectPtr& figure = entry.m_figure;
                    if (figure != nullptr && figure->m_object.head.floorInd == story && figure->m_autoArea.m_guid == guid)
                        listed.push_back(figure->m_code);
                }
            }
            std::sort(listed.begin(), listed.end());
            if (listed != codes) {
                m_changed = true;
                return result;
            }
        }
    }
    return result;
}

int CAutoAreaParam::CheckOldAutoArea(CSumetraParam* param)
{
    if (param == nullptr) return APIERR_BADPARS;
    CKivCoord3DCrsPntArrayArray outlines;
    if (const int err = param->GetAutoElement(m_head, m_cutType.m_openings, outlines)) return err;
    std::vector<SplitOutline> splits;
    for (std::size_t k = 0; k < outlines.size(); ++k) splits.push_back(Split(outlines[k], k > 0));

    // The first arc piece of the lists (outline by outline) with the figure's three points gives the operator
    // for the outer outline or for an opening; false when none matches.
    const auto matchArc = [&](const CKivAreaCoord2D& points, CKivAreaCoord2DArray SplitOutline::*list, OP outer,
                              OP* op) {
        for (const SplitOutline& split : splits) {
            for (const CKivAreaCoord2D& piece : split.*list) {
                if (PointsEqual(piece, points)) {
                    *op = split.opening ? Opposite(outer) : outer;
                    return true;
                }
            }
        }
        return false;
    };

    for (const CArea1ObjectPtr& figure : GetAutoArea(param)) {
        if (m_changed) break;
        if (figure == nullptr) {
            m_changed = true;
            break;
        }
        OP op = COperatorTable::OPERATOR_MINUS;
        switch (figure->m_type) {
        case CArea1Object::TYPE_TRIANGLE:
        case CArea1Object::TYPE_RECT:
        case CArea1Object::TYPE_RECTSLANT:
        case CArea1Object::TYPE_TRAPEZOID: {
            CKivAreaCoord2D corners;
            if (auto* t = dynamic_cast<CAreaTriangle*>(figure.get())) corners = t->GetCoord();
            if (auto* r = dynamic_cast<CAreaRectSlant*>(figure.get())) corners = r->GetCoord();
            if (auto* z = dynamic_cast<CAreaTrapezoid*>(figure.get())) corners = z->GetCoord();
            bool outer = false;
            bool opening = false;
            for (const SplitOutline& split : splits) {
                const bool touches = std::any_of(corners.begin(), corners.end(),
                                                 [&](const CKivCoord2D& p) { return split.polygon.IsOnline(p); });
                if (touches) (split.opening ? opening : outer) = true;
            }
            op = outer && !opening ? COperatorTable::OPERATOR_PLUS : COperatorTable::OPERATOR_MINUS;
            break;
        }
        case CArea1Object::TYPE_ARC: {
            auto* arc = dynamic_cast<CAreaArc*>(figure.get());
            const CKivAreaCoord2D points = arc != nullptr ? arc->GetCoord() : CKivAreaCoord2D();
            if (!matchArc(points, &SplitOutline::inLarge, COperatorTable::OPERATOR_MINUS, &op) &&
                !matchArc(points, &SplitOutline::outLarge, COperatorTable::OPERATOR_PLUS, &op)) {
                op = COperatorTable::OPERATOR_MINUS;
            }
            break;
        }
        case CArea1Object::TYPE_ARCCENTER: {
            auto* arc = dynamic_cast<CAreaArcCenter*>(figure.get());
            const CKivAreaCoord2D points = arc != nullptr ? arc->GetCoord() : CKivAreaCoord2D();
            // A match in the fourth lists overrides one in the second.
            OP matched = COperatorTable::OPERATOR_MINUS;
            matchArc(points, &SplitOutline::inSmall, COperatorTable::OPERATOR_MINUS, &matched);
            matchArc(points, &SplitOutline::outSmall, COperatorTable::OPERATOR_PLUS, &matched);
            op = matched == COperatorTable::OPERATOR_PLUS ? COperatorTable::OPERATOR_PLUS : COperatorTable::OPERATOR_MINUS;
            break;
        }
        default:
            continue;
        }
        figure->m_autoArea.m_operator = op;
    }
    return NoError;
}
