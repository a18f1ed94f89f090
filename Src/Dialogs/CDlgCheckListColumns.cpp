/*
 * Answers, for one tree code, which rows of a check column are marked and stores the ticks. Both
 * lists that SetMarked writes to hold exceptions, so ticking a row erases the code and clearing it
 * adds the code.
 */
#include "CDlgCheckListColumns.h"

#include "CFloorParam.h"

namespace {

CFloorParam* FloorOf(DGUserData record) { return reinterpret_cast<CFloorParam*>(record); }

}  // namespace

CDlgOutputToWorksheetCheck::CDlgOutputToWorksheetCheck(short dialId, short listItem, const GS::UniString& header,
                                                       short editItem, int treeCode, const CFloorParamArray* floors,
                                                       CTreeCodeArray* noTable)
    : CDlgCheckListMark(nullptr, dialId, listItem, Width, DG_IS_CENTER, editItem),
      m_treeCode(treeCode),
      m_floors(floors),
      m_noTable(noTable)
{
    m_header = header;
}

bool CDlgOutputToWorksheetCheck::HasMark(DGUserData record) const
{
    // The null test comes first because that row has no floor to ask; it takes a mark whatever the
    // tree.
    return record == 0 || FloorOf(record)->IsCalc(m_floors, m_treeCode);
}

bool CDlgOutputToWorksheetCheck::IsMarked(DGUserData record) const
{
    // Being in the list means unmarked, hence the negation; without a list the row reads as
    // marked.
    if (record == 0) return m_noTable == nullptr || !m_noTable->IsExisted2(m_treeCode);
    return FloorOf(record)->IsOutputWorksheet(m_treeCode);
}

void CDlgOutputToWorksheetCheck::SetMarked(DGUserData record, bool marked)
{
    CTreeCodeArray* list = record == 0 ? m_noTable : &FloorOf(record)->m_notOutput;
    if (list == nullptr) return;
    if (marked) {
        list->Erase(m_treeCode);
    } else {
        list->Add(m_treeCode);
    }
}
