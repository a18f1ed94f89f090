/*
 * Ties dialog items to fields of the settings records through small closures, so a page needs only
 * to list its fields. For each message the page builds a fresh list with Fields() and offers the
 * item to one entry after another until one accepts it. Show carries values from record to item,
 * Change and Track carry them back at once. Which closures or pointers an entry holds depends on
 * its kind, and the switches here rely on that pairing.
 */
#include "CDlgEnvironmentPage.h"

#include "CDGDlgCore.h"
#include "DG.h"

CEnvPageField CEnvPageField::Check(short item, bool& field)
{
    CEnvPageField made(Kind::Check, item);
    // The closures refer to the caller's variable and do not copy it, so an entry must not be used
    // after its record has moved or gone.
    made.m_getLong = [&field] { return field ? 1LL : 0LL; };
    made.m_setLong = [&field](long long value) { field = value != 0; };
    return made;
}

CEnvPageField CEnvPageField::RealEdit(short item, double& field)
{
    CEnvPageField made(Kind::RealEdit, item);
    made.m_getReal = [&field] { return field; };
    made.m_setReal = [&field](double value) { field = value; };
    return made;
}

CEnvPageField CEnvPageField::RealTruncated(short item, int& field)
{
    CEnvPageField made(Kind::RealTruncated, item);
    made.m_getReal = [&field] { return static_cast<double>(field); };
    // The value is kept within the int's range before it is cut toward zero.
    made.m_setReal = [&field](double value) {
        constexpr double lowest = -2147483648.0;
        constexpr double highest = 2147483647.0;
        // Only NaN differs from itself; it would pass both range tests and make the cast
        // undefined. Otherwise 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
        if (value != value) value = 0.0;
        field = static_cast<int>(value < lowest ? lowest : value > highest ? highest : value);
    };
    return made;
}

CEnvPageField CEnvPageField::Font(short item, GS::UniString& field)
{
    CEnvPageField made(Kind::Font, item);
    made.m_text = &field;
    return made;
}

CEnvPageField CEnvPageField::TextChoice(short item, GS::UniString& field, ChoiceRows rows)
{
    CEnvPageField made(Kind::TextChoice, item);
    made.m_text = &field;
    // The rows are owned by the entry, so a caller may pass a temporary table, whereas the text is
    // only pointed to.
    made.m_rows = std::move(rows);
    return made;
}

void CEnvPageField::Show(short dialId) const
{
    switch (m_kind) {
    case Kind::Check:
    case Kind::IntEdit:
    case Kind::UserControl: DGSetItemValLong(dialId, m_item, static_cast<long>(m_getLong())); return;
    case Kind::PenPair:
        DGSetItemValLong(dialId, m_item, static_cast<long>(m_getLong()));
        DGSetItemValLong(dialId, static_cast<short>(m_item + 1), static_cast<long>(m_getLong()));
        return;
    case Kind::RealEdit:
    case Kind::RealTruncated: DGSetItemValDouble(dialId, m_item, m_getReal()); return;
    case Kind::PopUp: CDGDlgCore::PopUpSelectItemUserData(dialId, m_item, m_getLong()); return;
    case Kind::Font: CDGDlgCore::FontSelectItem(dialId, m_item, *m_text); return;
    case Kind::TextChoice: {
        // A text that no row has leaves the pop-up without a choice; the text itself stays.
        short entry = 0;
        // Goes from text to code to pop-up position, so the entries may stand in another order
        // than the table. If two rows share a text, the first one decides.
        for (const auto& [code, text] : m_rows) {
            if (text == *m_text) {
                entry = CDGDlgCore::PopUpSearchIndex(dialId, m_item, code);
                break;
            }
        }
        DGPopUpSelectItem(dialId, m_item, entry);
        return;
    }
    }
}

bool CEnvPageField::Change(short dialId, short item) const
{
    // The pen control of a pair, item + 1, is refused here and left to Track.
    if (item != m_item) return false;
    switch (m_kind) {
    case Kind::Check:
    case Kind::IntEdit:
    case Kind::UserControl: m_setLong(DGGetItemValLong(dialId, item)); break;
    case Kind::PenPair:
        m_setLong(DGGetItemValLong(dialId, item));
        // The stored value is read back, not the raw input, so both items agree with the field
        // even after narrowing to short.
        DGSetItemValLong(dialId, static_cast<short>(item + 1), static_cast<long>(m_getLong()));
        break;
    case Kind::RealEdit:
    case Kind::RealTruncated: m_setReal(DGGetItemValDouble(dialId, item)); break;
    case Kind::PopUp: m_setLong(CDGDlgCore::PopUpSelectedUserData(dialId, item)); break;
    case Kind::Font: *m_text = CDGDlgCore::FontGetSelectedName(dialId, item); break;
    case Kind::TextChoice: {
        // Without a selection the stored text is kept, yet the message still counts as handled.
        if (DGPopUpGetSelected(dialId, item) < 1) break;
        const long long code = CDGDlgCore::PopUpSelectedUserData(dialId, item);
        for (const auto& [rowCode, text] : m_rows) {
            if (rowCode == code) {
                *m_text = text;
                break;
            }
        }
        break;
    }
    }
    return true;
}

bool CEnvPageField::Track(short dialId, short item, long long value) const
{
    // A pair whose number edit is item 10 answers here only to item 11.
    if (m_kind != Kind::PenPair || item != m_item + 1) return false;
    m_setLong(value);
    DGSetItemValLong(dialId, m_item, static_cast<long>(m_getLong()));
    return true;
}

void CDlgEnvironmentPage::DoMsgChange(short item, long long)
{
    ChangeField(item);
    // Runs even when no field took the item, so a page's other controls can also affect what is
    // enabled.
    SetEnableItem();
}

bool CDlgEnvironmentPage::UpdateData(bool save)
{
    if (!save) {
        ShowFields();
        SetEnableItem();
    }
    return true;
}

void CDlgEnvironmentPage::DoMsgTrack(short item, long long value)
{
    // The loop keeps the returned temporary vector alive until it ends, so the entries need no
    // separate variable.
    for (const CEnvPageField& field : Fields()) {
        if (field.Track(m_dialId, item, value)) return;
    }
}

void CDlgEnvironmentPage::ShowFields()
{
    for (const CEnvPageField& field : Fields()) field.Show(m_dialId);
}

bool CDlgEnvironmentPage::ChangeField(short item)
{
    // The search stops at the first taker, so of two fields listed under one item only the first
    // would be stored.
    for (const CEnvPageField& field : Fields()) {
        if (field.Change(m_dialId, item)) return true;
    }
    return false;
}
