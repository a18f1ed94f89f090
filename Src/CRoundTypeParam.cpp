/*
 * Stores rounding sets and finds them by code. Each record lists its fields once in Fields, and
 * the order of those calls is the stored layout. The list's Fields runs the set's for each
 * element, and the set's runs that of its rules, all on the same io, so the version gates at every
 * level ask the same archive. Fields missing from older data are filled in or left alone, as each
 * gate decides.
 */
#include "CRoundTypeParam.h"

#include <algorithm>

#include "CStoredFields.h"

namespace {

// Versions that brought fields: module-data archive version, settings-file version.
constexpr int kArchivePaiCode = 1008, kFilePaiCode = 5;
constexpr int kArchiveLastCode = 1010, kFileLastCode = 7;
constexpr int kArchiveFigureDigits = 1038, kFileFigureDigits = 19;
constexpr int kArchiveNextDigit = 1045, kFileNextDigit = 23;

// Digits of a figure rule stored without them.
constexpr int kOldFigureDigits = 6;

// The fewest bytes a stored set takes: code, an empty name, one int32 of the figure rule, three rules.
constexpr int kMinSetBytes = 4 + 3 + 4 + 3 * 8;

} // namespace

// A set calls this directly on its rules, so a rule inside a set has no read copy of its own; the
// copy made at the outermost entry point covers it.
template <class Io>
void CRoundTypeItem::Fields(Io& io)
{
    io(type)(digits);
}

STORED_FIELDS_ENTRY_POINTS(CRoundTypeItem)

CRoundTypeParam::CRoundTypeParam()
    : figureRule(CRoundTypeTable::ROUND_DOWN, 6),
      listRule(CRoundTypeTable::ROUND_DOWN, 2),
      angleRule(CRoundTypeTable::ROUND_DOWN, 2),
      lengthRule(CRoundTypeTable::ROUND_DOWN, 4)
{
}

// The next-digit switch is not a parameter: a set built here starts with it on.
CRoundTypeParam::CRoundTypeParam(int code, const GS::UniString& name, CRoundTypeItem figure, CRoundTypeItem list,
                                 CRoundTypeItem angle, CRoundTypeItem length, int pai)
    : figureRule(figure),
      listRule(list),
      angleRule(angle),
      lengthRule(length),
      code(code),
      name(name),
      paiCode(pai),
      nextDigit(true)
{
}

bool CRoundTypeParam::operator==(const CRoundTypeParam& other) const
{
    return code == other.code && name == other.name && figureRule == other.figureRule &&
           listRule == other.listRule && angleRule == other.angleRule && lengthRule == other.lengthRule &&
           paiCode == other.paiCode && nextDigit == other.nextDigit;
}

template <class Io>
void CRoundTypeParam::Fields(Io& io)
{
    io(code).Text(name);
    if (io.Has(kArchiveFigureDigits, kFileFigureDigits)) {
        figureRule.Fields(io);
    } else {
        // Older data has only the type here: archive version 1037 gives one int32, and the digits
        // become 6. Writing to such a version leaves the digits out.
        io(figureRule.type);
        if (io.IsLoading()) {
            figureRule.digits = kOldFigureDigits;
        }
    }
    listRule.Fields(io);
    angleRule.Fields(io);
    lengthRule.Fields(io);
    // Without the field the set keeps the pai code it had, which is 1 in a default-constructed
    // set.
    if (io.Has(kArchivePaiCode, kFilePaiCode)) {
        io(paiCode);
    }
    if (io.Has(kArchiveNextDigit, kFileNextDigit)) {
        io(nextDigit);
    } else if (!Io::IsFile && io.IsLoading()) {
        // Module data before the switch rounds up as it did then; an old settings file leaves the set's value.
        nextDigit = false;
    }
}

STORED_FIELDS_ENTRY_POINTS(CRoundTypeParam)

CRoundTypeParamArray::CRoundTypeParamArray()
{
    push_back(CRoundTypeParam(0, GS::UniString(u"標準設定"), CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 6),
                              CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2),
                              CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2),
                              CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 4), 1));
}

// The pointer refers into the vector, so it holds only until sets are added or removed.
CRoundTypeParam* CRoundTypeParamArray::Search(int code)
{
    const auto found = std::find_if(begin(), end(), [code](const CRoundTypeParam& set) { return set.code == code; });
    return found != end() ? &*found : nullptr;
}

const CRoundTypeParam* CRoundTypeParamArray::Search(int code) const
{
    return const_cast<CRoundTypeParamArray*>(this)->Search(code);
}

bool CRoundTypeParamArray::operator==(const CRoundTypeParamArray& other) const
{
    // Compared as plain vectors, because comparing the arrays themselves would call this operator
    // again without end.
    return static_cast<const std::vector<CRoundTypeParam>&>(*this) ==
           static_cast<const std::vector<CRoundTypeParam>&>(other);
}

int CRoundTypeParamArray::HighestCode() const
{
    // Starting at 0 keeps negative codes out of the result: codes -1 and 3 give 3, and an empty
    // list gives 0.
    int highest = 0;
    for (const CRoundTypeParam& set : *this) {
        highest = std::max(highest, set.code);
    }
    return highest;
}

template <class Io>
void CRoundTypeParamArray::Fields(Io& io)
{
    // The minimum is 35 bytes per set, so 100 remaining bytes can hold 2 sets at most. It must not
    // exceed the smallest stored form, or valid old lists would be refused.
    io.List(*this, kMinSetBytes, [&](CRoundTypeParam& set) { set.Fields(io); });
    if (io.Has(kArchiveLastCode, kFileLastCode)) {
        io(lastCode);
    } else if (io.IsLoading()) {
        // This must follow the reading of the sets, since it goes over them: codes 0, 2 and 5 give
        // 5.
        lastCode = HighestCode();
    }
}

STORED_FIELDS_ENTRY_POINTS(CRoundTypeParamArray)
