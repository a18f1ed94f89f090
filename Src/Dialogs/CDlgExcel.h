#pragma once

#include "CDGDlgCore.h"
#include "UniString.hpp"

// Excelテンプレート: shows the path of an Excel template file and lets the user choose another .xls or .xlsx file.
// The caller reads the path after OK.
class CDlgExcel : public CDGDlgCore {
public:
    enum {
        ResId = 32511,
        ItemPath = 5,   // static text: the template's path
        ItemBrowse = 6, // button: choose the file
    };

    explicit CDlgExcel(GS::UniString path) : CDGDlgCore(ResId), m_path(std::move(path)) {}

    const GS::UniString& GetPath() const { return m_path; }

    void DoMsgInit(short dialId) override;
    bool UpdateData(short dialId, bool save) override;
    short DoMsgClick(short dialId, short item, long long msgData) override;
    void DoMsgChange(short, short, long long) override {}
    // Nothing to release: the close code as it came.
    short DoMsgClose(short, short item) override { return item; }

    // The open-file dialog in the folder of the path, the path preselected; the chosen file becomes the path.
    void DoBrowse(short dialId);

private:
    GS::UniString m_path;
};
