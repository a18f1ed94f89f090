#include "CRoundTypeParam.h"

#include <algorithm>
#include <string>

#include "CArchive.h"
#include "CFileArchive.h"

namespace {

// Archive versions that brought fields.
constexpr int kArchivePaiCode = 1008;
constexpr int kArchiveLastCode = 1010;
constexpr int kArchiveFigureDigits = 1038;
constexpr int kArchiveUniName = 1043;
constexpr int kArchiveNextDigit = 1045;
// Settings-file versions that brought fields.
constexpr int kFilePaiCode = 5;
constexpr int kFileLastCode = 7;
constexpr int kFileFigureDigits = 19;
constexpr int kFileUniName = 22;
constexpr int kFileNextDigit = 23;

// Digits of a figure rule stored without them.
constexpr int kOldFigureDigits = 6;

// The fewest bytes a stored set takes: code, an empty name, one int32 of the figure rule, three rules.
constexpr int kMinSetBytes = 4 + 3 + 4 + 3 * 8;

} // namespace

void CRoundTypeItem::Serialize(CArchive& ar)
{
    ar.SerializeRecord(*this, [&](CRoundTypeItem& item) {
        ar.Serialize(item.type);
        ar.Serialize(item.digits);
    });
}

void CRoundTypeItem::Write(CFileArchive& ar) const
{
    ar << static_cast<int>(type) << digits;
}

void CRoundTypeItem::Read(CFileArchive& ar)
{
    ar.ReadRecord(*this, [&](CRoundTypeItem& item) {
        ar.Serialize(item.type);
        ar.Serialize(item.digits);
    });
}

CRoundTypeParam::CRoundTypeParam()
    : figureRule(CRoundTypeTable::ROUND_DOWN, 6),
      listRule(CRoundTypeTable::ROUND_DOWN, 2),
      angleRule(CRoundTypeTable::ROUND_DOWN, 2),
      lengthRule(CRoundTypeTable::ROUND_DOWN, 4)
{
}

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

void CRoundTypeParam::Serialize(CArchive& ar)
{
    ar.SerializeRecord(*this, [&](CRoundTypeParam& set) { set.SerializeFields(ar); });
}

void CRoundTypeParam::SerializeFields(CArchive& ar)
{
    const int version = ar.GetVersion();
    ar.Serialize(code);
    if (version >= kArchiveUniName) {
        ar.Serialize(name);
    } else if (ar.IsLoading()) {
        std::string narrow;
        ar >> narrow;
        name = GS::UniString(narrow, CC_ShiftJIS);
    } else {
        ar << name.ToCStr(CC_ShiftJIS).ToString();
    }
    if (version >= kArchiveFigureDigits) {
        figureRule.Serialize(ar);
    } else {
        ar.Serialize(figureRule.type);
        if (ar.IsLoading()) {
            figureRule.digits = kOldFigureDigits;
        }
    }
    listRule.Serialize(ar);
    angleRule.Serialize(ar);
    lengthRule.Serialize(ar);
    if (version >= kArchivePaiCode) {
        ar.Serialize(paiCode);
    }
    if (version >= kArchiveNextDigit) {
        ar.Serialize(nextDigit);
    } else if (ar.IsLoading()) {
        nextDigit = false;
    }
}

void CRoundTypeParam::Write(CFileArchive& ar) const
{
    const int version = ar.GetVersion();
    ar << code;
    if (version >= kFileUniName) {
        ar << name;
    } else {
        ar << name.ToCStr(CC_ShiftJIS).ToString();
    }
    if (version >= kFileFigureDigits) {
        figureRule.Write(ar);
    } else {
        ar << static_cast<int>(figureRule.type);
    }
    listRule.Write(ar);
    angleRule.Write(ar);
    lengthRule.Write(ar);
    if (version >= kFilePaiCode) {
        ar << paiCode;
    }
    if (version >= kFileNextDigit) {
        ar << nextDigit;
    }
}

void CRoundTypeParam::Read(CFileArchive& ar)
{
    ar.ReadRecord(*this, [&](CRoundTypeParam& set) { set.ReadFields(ar); });
}

void CRoundTypeParam::ReadFields(CFileArchive& ar)
{
    const int version = ar.GetVersion();
    ar >> code;
    if (version >= kFileUniName) {
        ar >> name;
    } else {
        std::string narrow;
        ar >> narrow;
        name = GS::UniString(narrow, CC_ShiftJIS);
    }
    if (version >= kFileFigureDigits) {
        figureRule.Read(ar);
    } else {
        ar.Serialize(figureRule.type);
        figureRule.digits = kOldFigureDigits;
    }
    listRule.Read(ar);
    angleRule.Read(ar);
    lengthRule.Read(ar);
    if (version >= kFilePaiCode) {
        ar >> paiCode;
    }
    if (version >= kFileNextDigit) {
        ar >> nextDigit;
    }
}

CRoundTypeParamArray::CRoundTypeParamArray()
{
    push_back(CRoundTypeParam(0, GS::UniString(u"標準設定"), CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 6),
                              CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2),
                              CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2),
                              CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 4), 1));
}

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
    return static_cast<const std::vector<CRoundTypeParam>&>(*this) ==
           static_cast<const std::vector<CRoundTypeParam>&>(other);
}

int CRoundTypeParamArray::HighestCode() const
{
    int highest = 0;
    for (const CRoundTypeParam& set : *this) {
        highest = std::max(highest, set.code);
    }
    return highest;
}

void CRoundTypeParamArray::Serialize(CArchive& ar)
{
    ar.SerializeRecord(*this, [&](CRoundTypeParamArray& sets) {
        ar.SerializeList(sets, kMinSetBytes, [&](CRoundTypeParam& set) { set.Serialize(ar); });
        if (ar.GetVersion() >= kArchiveLastCode) {
            ar.Serialize(sets.lastCode);
        } else if (ar.IsLoading()) {
            sets.lastCode = sets.HighestCode();
        }
    });
}

void CRoundTypeParamArray::Write(CFileArchive& ar) const
{
    ar << static_cast<int>(size());
    for (const CRoundTypeParam& set : *this) {
        set.Write(ar);
    }
    if (ar.GetVersion() >= kFileLastCode) {
        ar << lastCode;
    }
}

void CRoundTypeParamArray::Read(CFileArchive& ar)
{
    ar.ReadRecord(*this, [&](CRoundTypeParamArray& sets) {
        int count = 0;
        if (!ar.ReadCount(count, kMinSetBytes)) {
            return;
        }
        sets.resize(static_cast<std::size_t>(count));
        for (CRoundTypeParam& set : sets) {
            set.Read(ar);
        }
        if (ar.GetVersion() >= kFileLastCode) {
            ar >> sets.lastCode;
        } else {
            sets.lastCode = sets.HighestCode();
        }
    });
}
