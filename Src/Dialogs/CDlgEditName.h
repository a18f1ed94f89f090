#pragma once

#include <vector>

#include "CDGDlgCore.h"

// Dialog 32506: asks for one name and refuses an empty name or one the caller lists as taken. The caller sets
// the name shown and the names in use before DoModal and reads the name after OK.
class CDlgEditName : public CDGDlgCore {
public:
    enum { ResId = 32506, ItemName = 5 };

    CDlgEditName() : CDGDlgCore(ResId) {}

    // Whether some name in use equals the name exactly.
    bool IsExist() const;

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short, short, long long) override {}
    void DoMsgInit(short dialId) override;
    short DoMsgClose(short, short item) override { return item; }

    GS::UniString m_name;
    std::vector<GS::UniString> m_names;
};

// Whether the name is one of the names, compared character by character.
bool IsNameInList(const GS::UniString& name, const std::vector<GS::UniString>& names);
