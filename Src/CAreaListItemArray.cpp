/*
 * Keeps the columns of the area list as a default set whose shown flags a project record can
 * override. Initialize has to fill the columns before a record is loaded, because loading looks
 * each stored id up among the columns held and adds none. SearchActIndex translates a position
 * among the shown columns into the column itself.
 */
#include "CAreaListItemArray.h"

#include <array>
#include <utility>

#include "CArchive.h"

namespace {

struct DefaultColumn {
    int id;
    const char16_t* title;
    bool shown;
};

// The columns in their default order: the ids do not follow the positions.
constexpr std::array<DefaultColumn, 18> kDefaultColumns = {{
    {1, u"記号", true},
    {2, u"番号", true},
    {3, u"記号番号", false},
    {4, u"符号", true},
    {5, u"名前(階)", true},
    {6, u"種類", true},
    {17, u"集計面積", true},
    {7, u"計算式", true},
    {13, u"丸目処理(建物)", false},
    {14, u"丸目桁数(建物)", true},
    {15, u"丸目処理(各階)", false},
    {16, u"丸目桁数(各階)", true},
    {12, u"改行", true},
    {8, u"面積", false},
    {9, u"端数処理", false},
    {10, u"端数処理後面積", false},
    {11, u"合計欄表示", true},
    {18, u"色", true},
}};

// A stored entry: its int32 id and its shown flag.
constexpr int kEntryBytes = 4 + 1;

} // namespace

CAreaListItem::CAreaListItem(int id, const unsigned short* title, bool shown, CDGListItemParamCore* column)
    : m_id(id), m_column(column), m_shown(shown),
      m_title(title == nullptr ? GS::UniString() : GS::UniString(title))
{
}

void CAreaListItem::Serialize(CArchive& ar)
{
    ar.Serialize(m_id);
    ar.Serialize(m_shown);
}

void CAreaListItemArray::Initialize()
{
    clear();
    for (const DefaultColumn& column : kDefaultColumns) {
        emplace_back(column.id, reinterpret_cast<const unsigned short*>(column.title), column.shown, nullptr);
    }
}

CAreaListItem* CAreaListItemArray::Search(int id)
{
    for (CAreaListItem& column : *this) {
        if (column.m_id == id) {
            return &column;
        }
    }
    return nullptr;
}

const CAreaListItem* CAreaListItemArray::SearchActIndex(int n) const
{
    if (n < 0) return nullptr;
    for (const CAreaListItem& column : *this) {
        // The count drops on shown columns alone: with the flags shown, hidden, shown, n = 1
        // passes the first column, skips the second and returns the third.
        if (column.m_shown && n-- == 0) {
            return &column;
        }
    }
    return nullptr;
}

CAreaListItem* CAreaListItemArray::SearchActIndex(int n)
{
    return const_cast<CAreaListItem*>(std::as_const(*this).SearchActIndex(n));
}

void CAreaListItemArray::Serialize(CArchive& ar)
{
    if (!ar.IsLoading()) {
        ar << static_cast<int>(size());
        for (CAreaListItem& column : *this) {
            column.Serialize(ar);
        }
        return;
    }
    ar.SerializeRecord(*this, [&](CAreaListItemArray& columns) {
        int count = 0;
        ar >> count;
        if (count <= 0) {
            return;
        }
        // The product is taken in 64 bits so that a huge count cannot overflow. A count of 10
        // needs 50 bytes left; with fewer, the record is refused before an entry is read.
        if (static_cast<long long>(count) * kEntryBytes > ar.GetReadRemaining()) {
            throw CArchive::ReadPastEndException;
        }
        for (int i = 0; i < count; ++i) {
            CAreaListItem entry(0, nullptr, false, nullptr);
            entry.Serialize(ar);
            // When a record names an id twice, the later entry wins.
            if (CAreaListItem* column = columns.Search(entry.m_id)) {
                column->m_shown = entry.m_shown;
            }
        }
    });
}
