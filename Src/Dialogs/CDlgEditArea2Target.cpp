/*
 * Lists the work records as rows, using the address of each m_work element as the row's user data.
 * The mark column writes the checked flag through that address, so m_work must not be resized
 * while the rows exist.
 */
#include "CDlgEditArea2Target.h"

#include "CArea2Object.h"

namespace {

constexpr short kNameWidth = 100;

} // namespace

CDlgEditArea2Target::CDlgEditArea2Target() : CDlgCheckList(ResId, ItemList, ItemCheck) {}

GS::UniString CDlgEditArea2Target::GetName(DGUserData record) const
{
    if (record == 0) return GS::UniString();
    const CArea2Object* element = reinterpret_cast<const CDlgEditArea2TargetWork*>(record)->element;
    return element != nullptr ? element->m_names.m_name : GS::UniString();
}

void CDlgEditArea2Target::SetHeaderList(short dialId)
{
    SetNameAndMarkColumns(dialId, std::make_unique<CDlgEditArea2TargetCheck>(dialId, ItemList, ItemCheck),
                          kNameWidth, DG_IS_LEFT);
}

std::vector<DGUserData> CDlgEditArea2Target::GetRows() const
{
    std::vector<DGUserData> rows;
    for (const CDlgEditArea2TargetWork& work : m_work) {
        // The loop has to bind by reference, as the address of a copy would dangle after each
        // pass.
        rows.push_back(reinterpret_cast<DGUserData>(&work));
    }
    return rows;
}
