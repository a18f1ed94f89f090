#pragma once

#include "CDlgEnvironmentPage.h"

class CRoundTypeParam;
class CRoundTypeParamArray;
class CSumetraParam;

// Settings page 32501: the rounding sets. The user picks a set in pop-up 4, adds, renames and deletes sets,
// and sets the chosen set's four rounding rules (figures, list entries, angles, lengths), its pi row and its
// next-digit switch. A set is named by its code, given out from the list's last code so that no code is given
// twice.
class CDlgEnvironmentTab1 : public CDlgEnvironmentPage {
public:
    enum {
        ResId = 32501,
        ItemAdd = 1,
        ItemRename = 2,
        ItemDelete = 3,
        ItemSet = 4,
        ItemFigureType = 6,
        ItemFigureDigits = 7,
        ItemListType = 9,
        ItemListDigits = 10,
        ItemAngleType = 12,
        ItemAngleDigits = 13,
        ItemLengthType = 15,
        ItemLengthUnit = 16,
        ItemFixedType = 18,
        ItemPai = 19,
        ItemNextDigit = 20,
    };

    // The project data (its rounding-type table, pi table and calculation trees are read) and the working
    // rounding sets.
    CDlgEnvironmentTab1(short resId, CSumetraParam* param, CRoundTypeParamArray* sets)
        : CDlgEnvironmentPage(resId), m_param(param), m_sets(sets)
    {
    }

    void DoMsgChange(short item, long long value) override;
    void SetEnableItem() override;
    bool UpdateData(bool save) override;
    void DoMsgInit() override;
    void DoMsgClick(short item, long long value) override;

    // Shows the set chosen in pop-up 4 (save false); nothing to store (save true).
    bool UpdateData2(bool save);
    // Fills pop-up 4 with the sets' names, in list order.
    void SetListItem();

private:
    std::vector<CEnvPageField> Fields() override;
    // The set chosen in pop-up 4; null when none is.
    CRoundTypeParam* Selected();
    void DoInsert();
    void DoRename();
    void DoDelete();
    // Whether a calculation tree of the project names the set's code.
    bool IsInUse(int code) const;

    CSumetraParam* m_param;
    CRoundTypeParamArray* m_sets;
};
