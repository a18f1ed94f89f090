#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "CDGDlgTabCore.h"
#include "UniString.hpp"

// One item of a settings page tied to one field of the working settings: how the item shows the field and how
// a change of the item goes back into it at once.
class CEnvPageField {
public:
    enum class Kind {
        Check,         // check box: on when the value is not 0
        IntEdit,       // integer edit
        RealEdit,      // real edit
        RealTruncated, // real edit whose value is kept as an int, truncated toward zero
        PenPair,       // pen number edit N with the host pen control N + 1 beside it
        UserControl,   // host chooser (line type, fill, layer): its value
        PopUp,         // pop-up whose entries carry the values
        Font,          // font pop-up: the font's name
        TextChoice,    // pop-up of a choice table whose row text is stored
    };

    // The rows (code, text) of a choice table.
    using ChoiceRows = std::vector<std::pair<long long, GS::UniString>>;

    static CEnvPageField Check(short item, bool& field);
    static CEnvPageField RealEdit(short item, double& field);
    static CEnvPageField RealTruncated(short item, int& field);
    static CEnvPageField Font(short item, GS::UniString& field);
    static CEnvPageField TextChoice(short item, GS::UniString& field, ChoiceRows rows);
    static CEnvPageField PenPair(short numberItem, short& field) { return Integral(Kind::PenPair, numberItem, field); }
    static CEnvPageField UserControl(short item, short& field) { return Integral(Kind::UserControl, item, field); }
    static CEnvPageField IntEdit(short item, int& field) { return Integral(Kind::IntEdit, item, field); }
    template <class T>
    static CEnvPageField PopUp(short item, T& field)
    {
        return Integral(Kind::PopUp, item, field);
    }

    // Shows the field in the item (a pen pair in both items).
    void Show(short dialId) const;
    // The user changed the item: its value goes into the field (a pen number also moves its pen control).
    // False when the message is not this field's.
    bool Change(short dialId, short item) const;
    // The user picked a pen in the pen control of a pair: the field and the number edit take it. False when
    // the message is not this field's.
    bool Track(short dialId, short item, long long value) const;

private:
    template <class T>
    static CEnvPageField Integral(Kind kind, short item, T& field)
    {
        CEnvPageField made(kind, item);
        made.m_getLong = [&field] { return static_cast<long long>(field); };
        made.m_setLong = [&field](long long value) { field = static_cast<T>(value); };
        return made;
    }

    CEnvPageField(Kind kind, short item) : m_kind(kind), m_item(item) {}

    Kind m_kind;
    short m_item;
    std::function<long long()> m_getLong;
    std::function<void(long long)> m_setLong;
    std::function<double()> m_getReal;
    std::function<void(double)> m_setReal;
    GS::UniString* m_text = nullptr;
    ChoiceRows m_rows;
};

// A page of the settings dialog. It edits records of the dialog's working settings, writing every change into
// them as it is made, so that OK has nothing left to store and no page refuses it; Cancel drops the working
// copy. The fields a page shows through plain items are listed by Fields(), which each page builds afresh from
// the records it shows at the moment (a record can move when its list grows).
class CDlgEnvironmentPage : public CDGDlgTabCore {
public:
    using CDGDlgTabCore::CDGDlgTabCore;

    // A change of a field's item is stored; then the items are enabled anew.
    void DoMsgChange(short item, long long value) override;
    void SetEnableItem() override {}
    // save false: every field shown, the items enabled anew. save true: nothing left to store.
    bool UpdateData(bool save) override;
    void DoMsgClick(short, long long) override {}
    void DoMsgTrack(short item, long long value) override;
    void DoMsgClose() override {}

protected:
    // The fields of the records shown now.
    virtual std::vector<CEnvPageField> Fields() { return {}; }

    // Shows every field.
    void ShowFields();
    // A change of an item that is a field: stored. False when the item is no field's.
    bool ChangeField(short item);
};
