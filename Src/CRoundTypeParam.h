#pragma once

#include <vector>

#include "CRoundTypeTable.h"
#include "UniString.hpp"

class CArchive;
class CFileArchive;

// One rounding rule: a rounding type and the number of decimals kept (of a square metre for areas, of a metre
// for lengths).
class CRoundTypeItem {
public:
    CRoundTypeItem(CRoundTypeTable::ROUNDTYPE type = CRoundTypeTable::ROUND_UNDEFINED, int digits = 0)
        : type(type), digits(digits)
    {
    }

    bool operator==(const CRoundTypeItem& other) const { return type == other.type && digits == other.digits; }
    bool operator!=(const CRoundTypeItem& other) const { return !(*this == other); }

    // Stored as two int32, type then digits, in every form and version.
    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    // The stored fields in order, for both forms (CStoredFields).
    template <class Io>
    void Fields(Io& io);

    CRoundTypeTable::ROUNDTYPE type;
    int digits;
};

// A named rounding set: the rules of the figure areas, the calculation element list entries, the angles and the
// lengths in formulas, the pi row and the next-digit switch of rounding up.
class CRoundTypeParam {
public:
    // Code 0, no name, figure rule round down to 6 places, list and angle rules round down to 2, length rule
    // round down to 4, pi row 1, next-digit switch on.
    CRoundTypeParam();
    CRoundTypeParam(int code, const GS::UniString& name, CRoundTypeItem figure, CRoundTypeItem list,
                    CRoundTypeItem angle, CRoundTypeItem length, int pai);

    bool operator==(const CRoundTypeParam& other) const;
    bool operator!=(const CRoundTypeParam& other) const { return !(*this == other); }

    // Module-data form, gated by the archive version. A set that cannot be read whole stays as it was.
    void Serialize(CArchive& ar);
    // Settings-file form, gated by the file version.
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    CRoundTypeItem figureRule;
    CRoundTypeItem listRule;
    CRoundTypeItem angleRule;
    CRoundTypeItem lengthRule;
    int code = 0;
    GS::UniString name;
    int paiCode = 1;
    bool nextDigit = true;
};

// The rounding sets of the settings in the user's order, and the highest code handed out.
class CRoundTypeParamArray : public std::vector<CRoundTypeParam> {
public:
    // One set, the default set "標準設定" with code 0; last code 0.
    CRoundTypeParamArray();

    // The first set with the code; null when none.
    CRoundTypeParam* Search(int code);
    const CRoundTypeParam* Search(int code) const;

    // Same sets in the same order; the last code is not compared.
    bool operator==(const CRoundTypeParamArray& other) const;
    bool operator!=(const CRoundTypeParamArray& other) const { return !(*this == other); }

    // int32 count, the sets, int32 last code (computed from the sets for older data). A list that cannot be
    // read whole stays as it was.
    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    int lastCode = 0;

private:
    // The highest code of the sets, 0 when none is higher.
    int HighestCode() const;
};
