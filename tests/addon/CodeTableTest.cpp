/*
 * Pins down the fixed code tables: the order of their rows, the texts, the lookups in both
 * directions and the comparison of whole lists. Two templates reduce a table to plain codes or
 * texts, so that tables with different row types can be compared with literal lists. The lookups
 * are then tried with known codes and with codes that no row has, because the tables answer an
 * unknown code differently. Each check builds its own lists, so a changed list does not reach
 * another test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CArea2ListTypeTable.h"
#include "CAreaSlantlineFormTable.h"
#include "CAutoCrTable.h"
#include "CItemType1Table.h"
#include "CItemType2Table.h"
#include "COperatorTable.h"
#include "CRoundTypeTable.h"
#include "CShowTotalTable.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;

// The cast to int lets tables with different code types share one expected form; a true or false
// code comes out as 1 or 0. The list's order is kept, since the order is part of what is checked.
template <class List>
std::vector<int> CodesOf(const List& list)
{
    std::vector<int> codes;
    for (const auto& row : list) {
        codes.push_back(static_cast<int>(row.code));
    }
    return codes;
}

template <class List>
std::vector<UniString> TextsOf(const List& list)
{
    std::vector<UniString> texts;
    for (const auto& row : list) {
        texts.push_back(row.text);
    }
    return texts;
}

// A row's position is not its code, so a row must not be fetched by using the code as an index. In
// the rounding table code 4 stands second, and in the style table code 3 stands last, after 8.
TEST(CodeTables, RowsInOfferedOrder)
{
    EXPECT_EQ(CodesOf(CRoundTypeTableArray()), (std::vector<int>{0, 4, 1, 2, 3}));
    EXPECT_EQ(CodesOf(COperatorTableArray()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CodesOf(CItemType1TableArray()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(CodesOf(CItemType2TableArray()), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 3}));
    EXPECT_EQ(CodesOf(CAutoCrTableArray()), (std::vector<int>{1, 0}));
    EXPECT_EQ(CodesOf(CArea2ListTypeTableArray()), (std::vector<int>{1, 0}));
    EXPECT_EQ(CodesOf(CAreaSlantlineFormTableArray()), (std::vector<int>{4, 1, 2, 3, 0}));
}

// The texts stand in the same order as the codes in RowsInOfferedOrder, so the two lists must be
// changed together. For example, the fourth style text, a,b,c, belongs to the fourth style code,
// 4.
TEST(CodeTables, RowTexts)
{
    EXPECT_EQ(TextsOf(CRoundTypeTableArray()),
              (std::vector<UniString>{u"未定義", u"デフォルト", u"四捨五入", u"切り捨て", u"切り上げ"}));
    // The short texts are a separate member that TextsOf does not read, so they are gathered here.
    std::vector<UniString> shortTexts;
    for (const CRoundTypeTable& row : CRoundTypeTableArray()) {
        shortTexts.push_back(row.shortText);
    }
    EXPECT_EQ(shortTexts, (std::vector<UniString>{u"未", u"デ", u"入", u"捨", u"上"}));
    EXPECT_EQ(TextsOf(COperatorTableArray()), (std::vector<UniString>{u"未定義", u"+", u"-"}));
    EXPECT_EQ(TextsOf(CItemType1TableArray()),
              (std::vector<UniString>{u"未定義", u"\u25CB", u"\u25A1", u"\u25C7", u"\u25CE", u"\u25A0", u"\u25C6",
                                      u"\u7121"}));
    EXPECT_EQ(TextsOf(CItemType2TableArray()),
              (std::vector<UniString>{u"未定義", u"1,2,3", u"A,B,C", u"a,b,c", u"\uFF71,\uFF72,\uFF73",
                                      u"\uFF72,\uFF9B,\uFF8A", u"あいう", u"いろは", u"I,II,III"}));
    EXPECT_EQ(TextsOf(CAutoCrTableArray()), (std::vector<UniString>{u"自動", u"手動"}));
    EXPECT_EQ(TextsOf(CArea2ListTypeTableArray()), (std::vector<UniString>{u"計算式集計", u"一覧表集計"}));
    EXPECT_EQ(TextsOf(CAreaSlantlineFormTableArray()),
              (std::vector<UniString>{u"デフォルト", u"\u00D7", u"\uFF0F", u"\uFF3C", u"なし"}));
}

// The code is a plain int so that values without a row can be listed too; the test casts it to the
// enum.
struct RoundTypeCase {
    int code;
    const char16_t* text;
    const char16_t* shortText;
};

TEST(CodeTables, RoundTypeLookups)
{
    const CRoundTypeTableArray table;
    // Codes 5 and -1 have no row and give the same texts as code 0, so the text alone does not
    // tell an unknown code from an undefined one.
    const RoundTypeCase cases[] = {
        {4, u"デフォルト", u"デ"}, {1, u"四捨五入", u"入"}, {3, u"切り上げ", u"上"},
        {0, u"未定義", u"未"},     {5, u"未定義", u"未"},   {-1, u"未定義", u"未"},
    };
    for (const RoundTypeCase& c : cases) {
        const auto code = static_cast<CRoundTypeTable::ROUNDTYPE>(c.code);
        EXPECT_EQ(table.GetRoundTypeStr(code), UniString(c.text)) << c.code;
        EXPECT_EQ(table.GetRoundTypeShortStr(code), UniString(c.shortText)) << c.code;
    }
}

TEST(CodeTables, SingleCodeTextLookups)
{
    const COperatorTableArray operators;
    EXPECT_EQ(operators.GetOperatorStr(COperatorTable::OPERATOR_UNDEFINED), UniString(u"未定義"));
    EXPECT_EQ(operators.GetOperatorStr(COperatorTable::OPERATOR_MINUS), UniString(u"-"));
    EXPECT_EQ(operators.GetOperatorStr(static_cast<COperatorTable::OPERATOR>(3)), UniString(u"未定義"));

    const CItemType1TableArray marks;
    EXPECT_EQ(marks.GetMarkStr(CItemType1Table::MARK_UNDEFINED), UniString(u"未定義"));
    EXPECT_EQ(marks.GetMarkStr(CItemType1Table::MARK_NONE), UniString(u"無"));
    // An unknown mark gives an empty text here, unlike the operators above, where code 3 gives the
    // undefined text.
    EXPECT_EQ(marks.GetMarkStr(static_cast<CItemType1Table::ITEMTYPE>(8)), UniString());

    const CArea2ListTypeTableArray listTypes;
    EXPECT_EQ(listTypes.GetListTypeStr(CArea2ListTypeTable::LISTTYPE_LIST), UniString(u"一覧表集計"));
    EXPECT_EQ(listTypes.GetListTypeStr(static_cast<CArea2ListTypeTable::LISTTYPE>(2)), UniString(u"未定義"));

    const CAreaSlantlineFormTableArray forms;
    EXPECT_EQ(forms.GetLineFormStr(CAreaSlantlineFormTable::LINEFORM_NONE), UniString(u"なし"));
    EXPECT_EQ(forms.GetLineFormStr(CAreaSlantlineFormTable::LINEFORM_SLASH), UniString(u"／"));
    // An unknown line form falls back to the text of LINEFORM_NONE, not to an undefined text.
    EXPECT_EQ(forms.GetLineFormStr(static_cast<CAreaSlantlineFormTable::LINEFORM>(9)), UniString(u"なし"));
}

// One pair of codes serves both the mark and the style table, with an expected text for each.
struct AgainstCase {
    int code;
    int reference;
    const char16_t* mark;
    const char16_t* style;
};

// A star goes in front of the text when the code differs from the reference: 2 against 1 gives *□,
// 2 against 2 gives □. The codes themselves are compared, so 9 against 9 has no star although no
// row has code 9. This two-code form gives the undefined text for an unknown mark, where the
// one-code form gives an empty one.
TEST(CodeTables, TextsAgainstAReferenceCode)
{
    const CItemType1TableArray marks;
    const CItemType2TableArray styles;
    const AgainstCase cases[] = {
        {2, 2, u"□", u"A,B,C"},
        {2, 1, u"*□", u"*A,B,C"},
        {9, 1, u"*未定義", u"*未定義"},
        {9, 9, u"未定義", u"未定義"},
    };
    for (const AgainstCase& c : cases) {
        EXPECT_EQ(marks.GetMarkStr(static_cast<CItemType1Table::ITEMTYPE>(c.code),
                                   static_cast<CItemType1Table::ITEMTYPE>(c.reference)),
                  UniString(c.mark));
        EXPECT_EQ(styles.GetItemType2Str(static_cast<CItemType2Table::ITEMTYPE>(c.code),
                                         static_cast<CItemType2Table::ITEMTYPE>(c.reference)),
                  UniString(c.style));
    }
}

TEST(CodeTables, SearchFromCodePointsIntoTheList)
{
    const CItemType2TableArray styles;
    const CItemType2Table* roman = styles.SearchFromCode(CItemType2Table::STYLE_ROMAN);
    ASSERT_NE(roman, nullptr);
    // Comparing addresses shows that the result is the list's own row and not a copy, so it can be
    // used only while the list lives.
    EXPECT_EQ(roman, &styles.back());
    EXPECT_EQ(styles.SearchFromCode(static_cast<CItemType2Table::ITEMTYPE>(9)), nullptr);

    const CAutoCrTableArray modes;
    ASSERT_NE(modes.SearchFromCode(false), nullptr);
    EXPECT_EQ(modes.SearchFromCode(false)->text, UniString(u"手動"));
    EXPECT_EQ(modes.SearchFromCode(true)->text, UniString(u"自動"));

    EXPECT_EQ(CRoundTypeTableArray().SearchFromCode(static_cast<CRoundTypeTable::ROUNDTYPE>(5)), nullptr);
    // The unnamed list lives until this whole statement ends, which is long enough to read the
    // text through the pointer.
    EXPECT_EQ(CAreaSlantlineFormTableArray().SearchFromCode(CAreaSlantlineFormTable::LINEFORM_NONE)->text,
              UniString(u"なし"));
}

// The whole text must match: a space before or after the mark is not trimmed, and an empty text
// finds nothing. The undefined row can be found by its text, so a result that is not null does not
// yet mean a real mark.
TEST(CodeTables, MarkSearchByText)
{
    const CItemType1TableArray marks;
    ASSERT_NE(marks.Search(UniString(u"◎")), nullptr);
    EXPECT_EQ(marks.Search(UniString(u"◎"))->code, CItemType1Table::MARK_BULLSEYE);
    ASSERT_NE(marks.Search(UniString(u"無")), nullptr);
    EXPECT_EQ(marks.Search(UniString(u"無"))->code, CItemType1Table::MARK_NONE);
    ASSERT_NE(marks.Search(UniString(u"未定義")), nullptr);
    EXPECT_EQ(marks.Search(UniString(u"未定義"))->code, CItemType1Table::MARK_UNDEFINED);
    EXPECT_EQ(marks.Search(UniString()), nullptr);
    EXPECT_EQ(marks.Search(UniString(u" ◎")), nullptr);
    EXPECT_EQ(marks.Search(UniString(u"◎ ")), nullptr);

    // A narrow text arrives in the host's default code (code page 932).
    const std::string bullseye = UniString(u"◎").ToCStr(CC_Default).ToString();
    // The bytes are held in a named string, so the pointer from c_str() stays valid for both
    // searches.
    ASSERT_NE(marks.Search(bullseye.c_str()), nullptr);
    EXPECT_EQ(marks.Search(bullseye.c_str())->code, CItemType1Table::MARK_BULLSEYE);
    EXPECT_EQ(marks.Search(""), nullptr);
}

// Each list kind: new lists are equal; a changed text, code, short text, a row more or fewer, or two rows
// swapped make them unequal.
template <class List>
void ExpectListComparison(void (*changeText)(List&), void (*changeCode)(List&))
{
    // Both operators are called by name because EXPECT_NE below uses only the unequal one.
    EXPECT_TRUE(List() == List());
    EXPECT_FALSE(List() != List());

    List changed;
    changeText(changed);
    EXPECT_NE(List(), changed);

    // Starting again from a new list keeps each change alone, so a difference missed by the
    // comparison cannot be hidden by an earlier change.
    changed = List();
    changeCode(changed);
    EXPECT_NE(List(), changed);

    changed = List();
    changed.pop_back();
    EXPECT_NE(List(), changed);

    changed = List();
    // The extra row goes at the end and the rows before it stay equal, so a comparison that
    // stopped at the shorter length would miss it.
    changed.push_back(changed.front());
    EXPECT_NE(List(), changed);

    changed = List();
    // The rows are the same and only their order differs. This needs a list of at least two rows
    // whose first two are not equal, which holds for each list passed in below.
    std::swap(changed[0], changed[1]);
    EXPECT_NE(List(), changed);
}

TEST(CodeTables, ListComparisons)
{
    // The list type is named explicitly because it cannot be deduced from a lambda. Each change
    // must give the row a value it does not already have; row 1 here starts with code 4.
    ExpectListComparison<CRoundTypeTableArray>([](CRoundTypeTableArray& l) { l[1].text = u"x"; },
                                               [](CRoundTypeTableArray& l) { l[1].code = CRoundTypeTable::ROUND_UP; });
    // The new text is a full-width minus, which looks much like the row's own "-" but is a
    // different character.
    ExpectListComparison<COperatorTableArray>([](COperatorTableArray& l) { l[2].text = u"－"; },
                                              [](COperatorTableArray& l) { l[2].code = COperatorTable::OPERATOR_PLUS; });
    ExpectListComparison<CItemType1TableArray>(
        [](CItemType1TableArray& l) { l[3].text = u"◆"; },
        [](CItemType1TableArray& l) { l[3].code = CItemType1Table::MARK_NONE; });
    ExpectListComparison<CItemType2TableArray>(
        [](CItemType2TableArray& l) { l[8].text = u"I,II"; },
        [](CItemType2TableArray& l) { l[8].code = CItemType2Table::STYLE_UNDEFINED; });
    // Row 0 gets the code that row 1 also has and keeps its own text, so the code alone must make
    // the lists unequal.
    ExpectListComparison<CArea2ListTypeTableArray>(
        [](CArea2ListTypeTableArray& l) { l[0].text = u"計算式"; },
        [](CArea2ListTypeTableArray& l) { l[0].code = CArea2ListTypeTable::LISTTYPE_LIST; });

    // The short text is changed separately because ExpectListComparison takes only a text change
    // and a code change.
    CRoundTypeTableArray shortChanged;
    shortChanged[2].shortText = u"四";
    EXPECT_NE(CRoundTypeTableArray(), shortChanged);
}

// These rows name their members m_code and m_text, so CodesOf and TextsOf do not fit and the loop
// gathers both. An unknown code gives the undefined text although no row holds it.
TEST(CodeTables, ShowTotalRows)
{
    const CShowTotalTableArray table;
    std::vector<int> codes;
    std::vector<UniString> texts;
    for (const CShowTotalTable& row : table) {
        codes.push_back(row.m_code);
        texts.push_back(row.m_text);
    }
    EXPECT_EQ(codes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(texts, (std::vector<UniString>{u"表示しない", u"表示(記号有)", u"表示(記号無)"}));
    EXPECT_EQ(table.SearchFromCode(CArea2Object::SHOWTOTAL_NOMARK), &table[2]);
    EXPECT_EQ(table.SearchFromCode(static_cast<CArea2Object::SHOWTOTAL>(3)), nullptr);
    EXPECT_EQ(table.GetShowTotalStr(CArea2Object::SHOWTOTAL_MARK), UniString(u"表示(記号有)"));
    EXPECT_EQ(table.GetShowTotalStr(static_cast<CArea2Object::SHOWTOTAL>(-1)), UniString(u"未定義"));
    CShowTotalTableArray other;
    EXPECT_TRUE(other == table);
    other[1].m_text = u"x";
    EXPECT_TRUE(other != table);
}

}  // namespace
