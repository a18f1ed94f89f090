/*
 * Shows m_name in its edit item and, when saving, reads it back and accepts it only if it is
 * non-empty and not among m_names.
 */
#include "CDlgEditName.h"

#include <algorithm>

#include "GSWriteReport.h"

bool IsNameInList(const GS::UniString& name, const std::vector<GS::UniString>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool CDlgEditName::IsExist() const { return IsNameInList(m_name, m_names); }

void CDlgEditName::DoMsgInit(short dialId)
{
    SetDialogSize(dialId, 0, 0);
    UpdateData(dialId, false);
}

bool CDlgEditName::UpdateData(short dialId, bool save)
{
    if (!save) {
        SetItemText(dialId, ItemName, m_name);
        return true;
    }
    // The member is overwritten before the checks, so after a refusal it holds the rejected text.
    m_name = GetItemText(dialId, ItemName);
    if (m_name.IsEmpty()) {
        GSWriteReport(GS::UniString(u"名前を入力してください"));
        return false;
    }
    if (IsExist()) {
        GSWriteReport(GS::UniString(u"この名前は既に使用されています。"));
        return false;
    }
    return true;
}
