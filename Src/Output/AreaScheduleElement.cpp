// The area schedule of a calculation element on a floor: its entries as rows with a total row, or its formula as
// a one-row total table.
#include "AreaFigureCommon.h"
#include "AreaScheduleObject.h"
#include "CArea2Object.h"
#include "CSumetraParam.h"

bool CArea2Object::IsTotalSchedule(short story)
{
    // A hand-typed area has no entries to list: it is always shown as its total.
    return m_floors.SearchFloor(story)->m_mode == CArea2ObjectFloor::MODE_MANUAL ||
           m_listType == CArea2ListTypeTable::LISTTYPE_FORMULA;
}

// Leaves the placing to AreaSchedule::Place and hands it a callback that fills the parameters
// through SetParam, so rowsUsed and start are changed through the caller's pointers.
int CArea2Object::CreateObject(CSumetraParam* param, short story, CAreaTree* node, short layer,
                               const CKivCoord2D& position, int* rowsUsed, std::vector<CArea2List*>* entries,
                               int* start, int rowsPerObject)
{
    return AreaSchedule::Place(param, layer, position, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        return SetParam(param, story, node, entries, start, rowsPerObject, rowsUsed, owner, params);
    });
}

// Writes the table head, then one of two bodies: a single total row, or the entries from start on,
// with a total row after the last entry. In the list form a null start writes no rows and leaves
// rowsUsed as it was.
int CArea2Object::SetParam(CSumetraParam* param, short story, CAreaTree* node, std::vector<CArea2List*>* entries,
                           int* start, int rowsPerObject, int* rowsUsed, API_ParamOwnerType& owner,
                           API_GetParamsType& params)
{
    // entries and start are not checked here because null is handled for each of them below.
    if (param == nullptr || rowsUsed == nullptr) return APIERR_BADPARS;
    const CAreaListAttr& attr = param->m_env.m_elementList;
    return WriteInParamList(owner, params, [&]() -> int {
        const CArea2ObjectFloor* record = m_floors.SearchFloor(story);
        const bool manual = record->m_mode == CArea2ObjectFloor::MODE_MANUAL;
        const bool total = IsTotalSchedule(story);
        const GS::UniString mark = GetMarkStr(param);
        const GS::UniString number = GetItemNoStr(param);
        const bool showTotal = m_showTotal == SHOWTOTAL_MARK || m_showTotal == SHOWTOTAL_NOMARK;
        // The total row names the element only when the display asks for its mark.
        const GS::UniString totalMark = m_showTotal == SHOWTOTAL_MARK ? mark : GS::UniString();
        const GS::UniString totalNumber = m_showTotal == SHOWTOTAL_MARK ? number : GS::UniString();

        AreaSchedule::Params p;
        p.TableHead(attr, m_color, m_names.GetName(story)).Marks(attr.markShow, mark, number);

        if (total) {
            p.Send("total_show", showTotal)
                .Send("matrix_rowcnt", 1)
                .Send("type", AreaSchedule::TypeTotal)
                .Row(1, totalMark, totalNumber, GetEquation(param, story, false, 0), GetOrgAreaStr(param, story))
                .Send("matrix_freeinput", manual, 1, 1);
            // Four lines, and one more for each entry that carries a line break: three entries
            // with two breaks give 6. A typed area keeps 4.
            int lines = 4;
            if (!manual) {
                for (const CArea2List& entry : record->m_list) lines += entry.m_crMark.cr ? 1 : 0;
            }
            *rowsUsed = lines;
        } else if (m_listType == CArea2ListTypeTable::LISTTYPE_LIST && start != nullptr) {
            p.Send("type", AreaSchedule::TypeRows);
            // Stands in for a null entries pointer, so that a missing list is treated as an empty
            // one.
            const std::vector<CArea2List*> none;
            const std::vector<CArea2List*>& listed = entries != nullptr ? *entries : none;
            const int rows = AreaSchedule::EntryRows(p, param, listed, start, rowsPerObject, attr.colW2, rowsUsed);
            // start is compared after EntryRows, so the total goes only into the object that
            // reaches the end. With 12 entries, a start of 12 after 2 rows puts the total in row 3
            // and sends a count of 3; a start of 10 sends the rows alone and hides the total.
            if (static_cast<std::size_t>(*start) >= listed.size()) {
                p.Send("matrix_rowcnt", rows + 1)
                    .Row(rows + 1, totalMark, totalNumber, AreaSchedule::TotalText, GetOrgAreaStr(param, story))
                    .Send("total_show", showTotal);
                *rowsUsed += 1;
            } else {
                p.Send("matrix_rowcnt", rows).Send("total_show", false);
            }
        }
        // The rounded area goes into a parameter of its own, while the total row above carries the
        // text from GetOrgAreaStr.
        if (showTotal) p.Send("total_val_text", GetRoundAreaStr(param, node, story));
        return p.Result();
    });
}
