#pragma once

#include <memory>

#include "CPaiTable.h"
#include "CRoundTypeParam.h"
#include "CRoundTypeTable.h"
#include "UniString.hpp"

class CArea4Object;
class CAreaObject;
class CAreaTree;
class CFloorParamArray;
class CItemType1TableArray;
class COperatorTableArray;
class CSumetraParam;

// What every level of the area calculation needs, resolved once for a pass over figures, calculation elements,
// subtotal folders and trees (a list refresh, an output, a load): the rules of the rounding set in force, its pi
// row and next-digit switch, the number-text switches of the settings, the code tables, and the items and tree
// nodes by code. The project data makes it (CSumetraParam::GetCalcContext); the area model takes it by const
// reference instead of searching the tree and the rounding sets again for every figure.
//
// The context holds copies of the rules and switches, so that a pass computes with one set of them whatever it
// is handed; it refers to the project data for the code tables, the items and the tree, which must not change
// while it is used. A pass that looks up more than a few items and nodes by code gets them indexed once.
class CCalcContext {
public:
    // Resolves the context of the project data as it stands.
    explicit CCalcContext(CSumetraParam& param);
    ~CCalcContext();
    CCalcContext(const CCalcContext&) = delete;
    CCalcContext& operator=(const CCalcContext&) = delete;

    // ---- The rounding set in force: the one the current tree item names (the container's when there is none).
    // Its rules; null when no set has the code.
    const CRoundTypeItem* FigureRule() const { return m_hasSet ? &m_figureRule : nullptr; }
    const CRoundTypeItem* ListRule() const { return m_hasSet ? &m_listRule : nullptr; }
    const CRoundTypeItem* AngleRule() const { return m_hasSet ? &m_angleRule : nullptr; }
    const CRoundTypeItem* LengthRule() const { return m_hasSet ? &m_lengthRule : nullptr; }
    // Its pi row; null when there is no set or no row of its code.
    const CPaiTable* Pai() const { return m_hasPai ? &m_pai : nullptr; }
    // Its next-digit switch of rounding up; false without a set.
    bool NextDigit() const { return m_nextDigit; }

    // ---- Rounding (the arithmetic of CSumetraParam's GetRoundArea1, GetRoundArea3, GetRoundLength2 and
    // GetRoundLength, which forward here).
    // A figure area (1e-8 m²) rounded by the type and the rule's digit count into 1e-6 m². Type 4 takes the
    // rule's own type; any type other than 1 to 4 converts without rounding (truncated toward zero). Negative
    // areas round on their magnitude and keep their sign. A null rule counts as 未定義 with 6 digits.
    long long RoundArea1(long long area, CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule) const;
    // A sum (1e-6 m²) rounded by the type and the rule's digit count; types other than 1 to 4 leave it.
    long long RoundArea3(long long area, CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule) const;
    // A length in micrometres moved onto the step of the snap mode (1: 0.1 mm, 2: 1 mm, 3: 10 mm) when it lies
    // less than a tenth of the step from it; other modes leave it. Without a mode, the settings' mode.
    static long long RoundLength2(long long micrometres, int mode);
    long long RoundLength2(long long micrometres) const { return RoundLength2(micrometres, m_lengthSnap); }
    // A length in metres rounded by the length rule into tenths of a millimetre (whole millimetres for 3
    // digits); 0 for any other digit count.
    long long RoundLength(double metres) const;

    // ---- Number texts (CSumetraParam's GetAreaStr, GetLengthStrCad and GetLengthStrList forward here).
    // An area (1e-6 m²) with six decimals; commas and blanked decimals beyond the digit count by the settings.
    GS::UniString AreaStr(long long area, int digits) const;
    // A length (0.1 mm) in millimetres for dimension texts.
    GS::UniString LengthStrCad(long long length) const;
    // A length (0.1 mm) in metres for lists.
    GS::UniString LengthStrList(long long length) const;
    // Thousands commas in area texts and the metre texts of lists.
    bool AreaComma() const { return m_areaComma; }
    // The m²-to-坪 factor of the settings.
    double Tsubo() const { return m_tsubo; }

    // ---- Code tables.
    const CRoundTypeTableArray& RoundTypes() const { return m_roundTypes; }
    const COperatorTableArray& Operators() const { return m_operators; }
    const CItemType1TableArray& Marks() const { return m_marks; }

    // ---- Items, tree nodes and floors of the project data.
    // The subtotal folder of a positive code, the calculation element of the negated negative code (the first
    // of its list with that code); null for 0 and for a code that nothing has.
    CAreaObject* Item(int signedCode) const;
    // The subtotal folder of the code; null when none has it.
    CArea4Object* Folder(int code) const;
    // The first node of the code in the main tree in pre-order, nodes marked for deletion hiding their
    // subtrees; null when none has it.
    CAreaTree* Node(int code) const;
    const CFloorParamArray& Floors() const;
    // The project data the context was resolved from.
    CSumetraParam& Param() const { return m_param; }

private:
    // Whether a length text shows its tenth of a millimetre: under a length rule of 4 digits, unless it is 0 and
    // the settings drop a last decimal of 0.
    bool ShowsTenth(unsigned long long tenth) const;

    struct Index;
    // The index once the pass has looked up more than a few items or nodes; null before.
    const Index* Indexed() const;
    static constexpr int kLookupsBeforeIndex = 16;

    CSumetraParam& m_param;
    bool m_hasSet = false;
    CRoundTypeItem m_figureRule;
    CRoundTypeItem m_listRule;
    CRoundTypeItem m_angleRule;
    CRoundTypeItem m_lengthRule;
    bool m_hasPai = false;
    CPaiTable m_pai;
    bool m_nextDigit = false;
    bool m_blankDecimals = true;
    bool m_dropZeroDecimal = true;
    bool m_lengthComma = false;
    bool m_areaComma = false;
    short m_lengthSnap = 1;
    double m_tsubo = 0.0;
    const CRoundTypeTableArray& m_roundTypes;
    const COperatorTableArray& m_operators;
    const CItemType1TableArray& m_marks;
    mutable int m_lookups = 0;
    mutable std::unique_ptr<Index> m_index;
};
