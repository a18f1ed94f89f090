#pragma once

#include <vector>

#include "CArea2Object.h"
#include "CDlgEditCrCore.h"

// Dialog 32503 for a calculation element: the line breaks of its formula on the current story, one term per
// figure entry of its floor record in the formula's order. After OK the caller takes the automatic flag and,
// when it is off, the breaks of the floor record's copy, entry by entry.
class CDlgEditCr2 : public CDlgEditCrCore {
public:
    enum { ResId = 32503, ItemCheck = 5, ItemPreview = 6, ItemList = 7, ItemSplitter = 8 };

    // Copies the element's floor record of the current story and its automatic flag; the terms are the
    // element's formula of its entries with a break at every join.
    CDlgEditCr2(CSumetraParam* param, const CArea2Object& element);

    bool IsAutomatic() const override { return m_autoCr; }
    void EnableItem(short dialId);

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;

    CArea2ObjectFloor m_floor;
    bool m_autoCr = true;

protected:
    CCrMark* MarkOfTerm(std::size_t k) override;

private:
    // The entries of the copy in the formula's order.
    std::vector<CArea2List*> m_order;
};
