// The archive form of the subtotal folders, with the list type of older records.
#include "CArchive.h"
#include "CArea4Object.h"

namespace {

// Archive versions of the records.
constexpr int kListVersion = 1001;          // the folder list
constexpr int kManualVersion = 1024;        // the manual formulas
constexpr int kListTypeFirstVersion = 1036; // the list type after the manual formulas ...
constexpr int kListTypeLastVersion = 1045;  // ... until the area-object fields carry it

// The least stored sizes, for bounding the counts read: a manual formula (int16 and an empty text) and a folder
// in its smallest layout (mark, numbering style, an empty narrow name, rounding type, item number, code).
constexpr int kMinManualBytes = 2 + 3;
constexpr int kMinFolderBytes = 4 + 4 + 3 + 4 + 4 + 4;

} // namespace

void CAreaObjectManualEquation::Serialize(CArchive& ar)
{
    ar.Serialize(m_floor);
    CAreaNameArray::SerializeText(ar, m_text);
}

void CAreaObjectManualEquationArray::Serialize(CArchive& ar)
{
    ar.SerializeRecord(*this, [&](CAreaObjectManualEquationArray& equations) {
        ar.SerializeList(equations, kMinManualBytes,
                         [&](CAreaObjectManualEquation& equation) { equation.Serialize(ar); });
    });
}

bool CArea4Object::Serialize(CArchive& ar)
{
    const int version = ar.GetVersion();
    if (!ar.IsLoading()) {
        CAreaObject::Serialize(ar);
        m_manualEquations.Serialize(ar);
        return true;
    }
    CArea4Object read(*this);
    // A failure here passes to the list, which stops.
    read.CAreaObject::Serialize(ar);
    try {
        if (version >= kManualVersion) {
            read.m_manualEquations.Serialize(ar);
        }
        if (version >= kListTypeFirstVersion && version <= kListTypeLastVersion) {
            ar.Serialize(read.m_listType);
        }
    } catch (unsigned int) {
        return false;
    }
    *this = std::move(read);
    return true;
}

bool CArea4ObjectArray::Serialize(CArchive& ar, CSumetraParam* param)
{
    if (ar.GetVersion() < kListVersion) {
        return true;
    }
    if (!ar.IsLoading()) {
        ar << static_cast<int>(size());
        for (CArea4Object& folder : *this) {
            folder.Serialize(ar);
        }
        return true;
    }
    try {
        const int count = ar.ReadCount(kMinFolderBytes);
        CArea4ObjectArray read;
        for (int i = 0; i < count; ++i) {
            CArea4Object& folder =
                read.emplace_back(param, CAreaNameArray(), 0, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                  CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
            if (!folder.Serialize(ar)) {
                return false;
            }
        }
        splice(end(), read);
    } catch (unsigned int) {
        return false;
    }
    return true;
}
