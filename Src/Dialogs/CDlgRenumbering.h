#pragma once

#include "CDGDlgCore.h"

class CSumetraParam;

// リナンバリング: the first number (1-based) from which the selected figures of each group are numbered again,
// with a preview of it in the current numbering style. After OK the caller reads it with GetStartNo.
class CDlgRenumbering : public CDGDlgCore {
public:
    enum {
        ResId = 32538,
        ItemStart = 5,    // integer field: the first number
        ItemPreview = 6,  // the first number as it will be written
    };

    CDlgRenumbering(CSumetraParam* param, int start);

    int GetStartNo() const { return m_start; }

    void DoMsgInit(short dialId) override;
    // Loading: the number into its field and the preview. Saving: a number below 1, which has no text, is
    // refused with an alert and the dialog stays open.
    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    short DoMsgClose(short, short item) override { return item; }
    // The preview: "( " + the field's number written in the current numbering style + " )".
    void ShowNo(short dialId);

    // The alert of a first number below 1.
    static const GS::uchar_t* const StartBelowOne;

private:
    CSumetraParam* m_param;
    int m_start;
};
