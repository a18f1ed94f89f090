// The area schedule of a subtotal folder on a floor: the rows of its children with the folder's own line, or its
// formula as a one-row total table.
#include <algorithm>

#include "AreaFigureCommon.h"
#include "AreaScheduleObject.h"
#include "CArea4Object.h"
#include "CAreaTree.h"
#include "CSumetraParam.h"

// Draws one schedule object for a subtotal folder: CreateObject hands AreaSchedule::Place a
// writer, and Place calls it back as SetParam to fill the object's parameters. SetParam first
// writes the head that both kinds of table share, then either a one-row total or one page of child
// rows. The paging state lives in the caller's start and rowsUsed, so the caller has to pass the
// same start on from one object to the next until it reaches the number of rows.
int CArea4Object::CreateObject(CSumetraParam* param, CAreaTree* node, short story, short layer,
                               const CKivCoord2D& position, std::vector<CArea4ObjectListRow>* rows, int* start,
                               int rowsPerObject, int* rowsUsed)
{
    return AreaSchedule::Place(param, layer, position, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        return SetParam(param, node, story, rows, start, rowsPerObject, rowsUsed, owner, params);
    });
}

int CArea4Object::SetParam(CSumetraParam* param, CAreaTree* node, short story, std::vector<CArea4ObjectListRow>* rows,
                           int* start, int rowsPerObject, int* rowsUsed, API_ParamOwnerType& owner,
                           API_GetParamsType& params)
{
    if (param == nullptr || rowsUsed == nullptr) return APIERR_BADPARS;
    // The item the node names; without one there is no table to write.
    CAreaObject* item = node != nullptr ? param->GetAreaObject(node->m_code) : nullptr;
    // Returning before WriteInParamList leaves params unfetched, which Place takes as no object
    // and no error.
    if (item == nullptr) return NoError;
    const CAreaListAttr& attr = param->m_env.m_subtotalList;
    return WriteInParamList(owner, params, [&]() -> int {
        const GS::UniString mark = GetMarkStr(param);
        const GS::UniString number = GetItemNoStr(param);
        const bool typed = m_manualEquations.Search(story) != nullptr;

        AreaSchedule::Params p;
        p.Send("matrix_title_b", attr.titleShow)
            .Send("head_show", attr.headShow)
            .Send("text_size", attr.textSize)
            .Marks(attr.markShow, mark, number)
            .Headers(1)
            .Widths(attr)
            .Pens(attr, m_color)
            .Send("text_font", attr.textFont);

        if (m_listType == CArea2ListTypeTable::LISTTYPE_FORMULA) {
            p.Send("type", AreaSchedule::TypeTotal)
                .Send("total_show", attr.totalShow)
                .Send("total_text", AreaSchedule::TotalText)
                .Send("matrix_rowcnt", 1)
                .Send("matrix_title", item->m_names.GetName(story))
                .Row(1, mark, number, item->GetEquation(param, story, false, 0), item->GetOrgAreaStr(param, story))
                .Send("total_val_text", item->GetRoundAreaStr(param, node, story));
            // The formula table sets rowsUsed outright, while the list table adds to it. Four
            // steps are the base and each child with m_crMark.cr set adds one, so two such
            // children among five give 6; a typed formula ignores the children and stays at 4.
            int lines = 4;
            if (!typed) {
                for (const CAreaTree& child : node->m_children) lines += child.m_crMark.cr ? 1 : 0;
            }
            *rowsUsed = lines;
            p.Send("matrix_freeinput", typed, 1, 1);
        } else if (m_listType == CArea2ListTypeTable::LISTTYPE_LIST && start != nullptr) {
            const std::vector<CArea4ObjectListRow> none;
            const std::vector<CArea4ObjectListRow>& listed = rows != nullptr ? *rows : none;
            const int limit = AreaSchedule::RowLimit(rowsPerObject);
            *start = std::max(*start, 0);
            int taken = 0;
            for (std::size_t i = static_cast<std::size_t>(*start); i < listed.size() && taken < limit; ++i) {
                // A row with fewer than four texts is counted too, so start still moves past it
                // and the paging comes to its end.
                ++taken;
                const CArea4ObjectListRow& row = listed[i];
                // A row needs its four texts.
                if (row.size() >= 4) p.Row(taken, row[0], row[1], row[2], row[3]);
                *rowsUsed += 1;
            }
            *start += taken;
            // With 25 rows and a limit of 10, three objects take 10, 10 and 5 rows; rowsUsed grows
            // by 12, 12 and 9, and matrix_rowcnt is 10, 10 and 6. The last count includes the
            // folder's line, so a full last page holds one row more than the limit. Without rows
            // the single object shows that line alone.
            const bool complete = static_cast<std::size_t>(*start) >= listed.size();
            *rowsUsed += complete ? 4 : 2;
            // The folder's own line follows the rows of every object; its total shows on the last one.
            p.Send("matrix_rowcnt", complete ? taken + 1 : taken)
                .Row(taken + 1, mark, number, item->GetEquation(param, story, false, '#'),
                     item->GetOrgAreaStr(param, story))
                .Send("matrix_freeinput", true, taken + 1, 1)
                .Send("total_show", complete)
                .Send("total_text", AreaSchedule::TotalText)
                .Send("matrix_title", item->m_names.GetName(story))
                .Send("total_val_text", item->GetRoundAreaStr(param, node, story));
        }
        return p.Result();
    });
}
