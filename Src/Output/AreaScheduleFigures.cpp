// The area schedule of a floor's figures: mark, number, formula and rounded area of each figure on a layer, and
// the total of every figure of the floor.
#include <algorithm>
#include <vector>

#include "AreaFigureCommon.h"
#include "AreaScheduleObject.h"
#include "CArea1ObjectArray.h"
#include "CSumetraParam.h"

namespace {

// The figures whose object lies on the layer, by ascending sort index (equal indices in list order).
std::vector<CArea1Object*> FiguresOnLayer(const CArea1ObjectArray& figures, short layer)
{
    std::vector<CArea1Object*> listed;
    for (const CArea1ObjectPtr& figure : figures) {
        if (figure && figure->m_object.head.layer == layer) listed.push_back(figure.get());
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const CArea1Object* a, const CArea1Object* b) { return a->m_sortIndex < b->m_sortIndex; });
    return listed;
}

// The total of the schedule: every figure of the floor, on any layer, its rounded area rounded again by the list
// rule; the text with the list rule's digits.
GS::UniString FiguresTotal(CSumetraParam* param, const CArea1ObjectArray& figures)
{
    CRoundTypeItem* rule = param->GetArea2ListDefaultRoundType();
    long long sum = 0;
    for (const CArea1ObjectPtr& figure : figures) {
        if (figure) sum += param->GetRoundArea3(figure->GetRoundArea(param), CRoundTypeTable::ROUND_DEFAULT, rule);
    }
    return param->GetAreaStr(sum, rule != nullptr ? rule->digits : CSumetraParam::GetDigitMax());
}

}  // namespace

int CArea1ObjectArray::CreateObject(CSumetraParam* param, short figureLayer, const CKivCoord2D& position, int* start,
                                    int rowsPerObject, int* rowsUsed)
{
    if (param == nullptr) return APIERR_BADPARS;
    return AreaSchedule::Place(param, param->m_env.m_outputLayer, position,
                               [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
                                   return SetParam(param, figureLayer, start, rowsPerObject, rowsUsed, owner, params);
                               });
}

int CArea1ObjectArray::SetParam(CSumetraParam* param, short figureLayer, int* start, int rowsPerObject, int* rowsUsed,
                                API_ParamOwnerType& owner, API_GetParamsType& params)
{
    if (param == nullptr || start == nullptr || rowsUsed == nullptr) return APIERR_BADPARS;
    const CAreaListAttr& attr = param->m_env.m_figureList;
    return WriteInParamList(owner, params, [&]() -> int {
        AreaSchedule::Params p;
        p.Send("matrix_title_b", false)
            .Send("head_show", attr.headShow)
            .Send("text_size", attr.textSize)
            .Headers(0)
            .Try("show_mark", attr.markShow)
            .Send("type", AreaSchedule::TypeRows)
            .Widths(attr)
            .Pens(attr, 0)
            .Send("text_font", attr.textFont)
            .Send("total_show", false)
            .Send("total_text", AreaSchedule::TotalText)
            .Send("matrix_title", GS::UniString());

        const std::vector<CArea1Object*> listed = FiguresOnLayer(*this, figureLayer);
        const int limit = AreaSchedule::RowLimit(rowsPerObject);
        *start = std::max(*start, 0);
        int rows = 0;
        for (std::size_t i = static_cast<std::size_t>(*start); i < listed.size() && rows < limit; ++i) {
            CArea1Object* figure = listed[i];
            ++rows;
            const GS::UniString formula = figure->GetEquation(param, false, static_cast<double>(attr.colW2));
            p.Row(rows, figure->GetMarkStr(param), figure->GetItemNoStr(param), formula,
                  figure->GetRoundAreaStr(param));
            *rowsUsed += figure->GetEquationLines() + 1;
        }
        *start += rows;
        p.Send("matrix_rowcnt", rows);
        if (attr.totalShow) p.Send("total_val_text", FiguresTotal(param, *this));
        return p.Result();
    });
}
