/*
 * Supplies the shared term list with the break marks of one area figure, matching term and mark by
 * index. The radios switch between placing all marks by line length and keeping them for editing
 * by hand. Since every change goes straight into m_marks and m_autoCr, nothing is left to collect
 * on saving.
 */
#include "CDlgEditCr1.h"

#include "CArea1Object.h"
#include "CSumetraParam.h"

CDlgEditCr1::CDlgEditCr1(CSumetraParam* param, std::vector<GS::UniString> terms, const CCrMarkArray& marks,
                         bool autoCr)
    : CDlgEditCrList(ResId, param, Items{ItemCheck, ItemPreview, ItemList, ItemSplitter}, TermWidth, autoCr),
      m_marks(marks)
{
    m_terms = std::move(terms);
}

bool CDlgEditCr1::UpdateData(short dialId, bool save)
{
    if (!save) {
        ShowAutoCr(dialId, ItemAuto, ItemManual);
        EnableItem(dialId);
    }
    // The flag and the marks are taken as the user changes them.
    return true;
}

void CDlgEditCr1::EnableItem(short dialId) { ShowTermList(dialId, ItemAuto, ItemManual); }

int CDlgEditCr1::LineLength() const
{
    return m_param != nullptr ? m_param->m_env.m_figureList.colW2 : 0;
}

DGUserData CDlgEditCr1::RowRecord(std::size_t term) const
{
    // With three terms and two marks the third row gets record 0, which TakesToggle refuses and
    // the preview shows without a break.
    return term < m_marks.size() ? reinterpret_cast<DGUserData>(&m_marks[term]) : 0;
}

std::unique_ptr<CDlgEditCrCheckBox> CDlgEditCr1::MakeCheckBox(short dialId)
{
    return std::make_unique<CDlgEditCr1CheckBox>(&m_autoCr, dialId, ItemList, ItemCheck);
}

void CDlgEditCr1::ShowEquation(short dialId)
{
    std::vector<const CCrMark*> marks;
    for (const CCrMark& mark : m_marks) marks.push_back(&mark);
    DGSetItemText(dialId, ItemPreview, PreviewText(m_terms, marks));
}

void CDlgEditCr1::DoMsgChange(short dialId, short item, long long)
{
    switch (item) {
    case ItemAuto:
        m_autoCr = true;
        EnableItem(dialId);
        // The marks must be placed before the preview and the list are redone, because both read
        // them from m_marks.
        CArea1Object::SetAutoCr(m_param, m_terms, m_marks, LineLength());
        ShowEquation(dialId);
        FillList(dialId);
        SetList();
        break;
    case ItemManual:
        // The marks stay: the automatic placement is where the manual editing starts.
        m_autoCr = false;
        EnableItem(dialId);
        ShowEquation(dialId);
        SetList();
        break;
    default: DoMsgChangeTermList(dialId, item); break;
    }
}
