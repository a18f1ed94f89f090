// The number and rounding-rule texts of the project data, and the comparison that sorts the lists.
#include <climits>
#include <string>

#include "CArea1Object.h"
#include "CCalcContext.h"
#include "CSumetraParam.h"

namespace {

using Magnitude = unsigned long long;

// Decimals of an area text: sums are in 1e-6 m².
constexpr int kAreaDecimals = 6;

GS::UniString Number(int value)
{
    return GS::UniString(std::to_string(value), CC_Default);
}

} // namespace

GS::UniString CSumetraParam::GetAreaStr(long long area, int digits)
{
    return GetCalcContext().AreaStr(area, digits);
}

// Puts a comma before each character that has a multiple of three characters left, itself
// included: "1234567" becomes "1,234,567". Every character counts as a digit, so the text must
// come without sign or decimal point.
GS::UniString CSumetraParam::AddComma(const GS::UniString& digits)
{
    const GS::USize length = digits.GetLength();
    GS::UniString text;
    for (GS::UIndex i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0) {
            text += u',';
        }
        text += digits[i];
    }
    return text;
}

// Reads a decimal text into whole 1e-6 m² without floating point: "1,234.5" gives the digits 12345
// with pointAt 4, and so 1234500000. The area is written only on success; on false it keeps its
// old value.
bool CSumetraParam::ReadAreaStr(const GS::UniString& text, long long& area)
{
    const GS::USize length = text.GetLength();
    GS::UIndex i = 0;
    const auto blank = [&text](GS::UIndex at) { return text[at] == u' ' || text[at] == u'\t'; };
    const auto digit = [&text](GS::UIndex at) { return text[at] >= u'0' && text[at] <= u'9'; };
    while (i < length && blank(i)) ++i;
    bool negative = false;
    if (i < length && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // The significant digits without leading zeros, and how many of them stand before the point.
    std::string digits;
    // Goes negative for zeros right after the point: "0.05" leaves the digit 5 with pointAt -1.
    long long pointAt = 0;
    bool anyDigit = false;
    // A comma must stand between digits, but the group size is not checked: "1,2" reads as 12.
    while (i < length && (digit(i) || (text[i] == u',' && anyDigit && i + 1 < length && digit(i + 1)))) {
        if (text[i] != u',') {
            anyDigit = true;
            if (!digits.empty() || text[i] != u'0') {
                digits += static_cast<char>(text[i]);
                ++pointAt;
            }
        }
        ++i;
    }
    if (i < length && text[i] == u'.') {
        ++i;
        while (i < length && digit(i)) {
            anyDigit = true;
            if (!digits.empty() || text[i] != u'0') {
                digits += static_cast<char>(text[i]);
            } else {
                --pointAt;
            }
            ++i;
        }
    }
    // An empty digit string is no error by itself, since "0" leaves it empty too; only the flag
    // tells it from "." or a lone sign.
    if (!anyDigit) return false;
    long long exponent = 0;
    if (i < length && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < length && (text[i] == u'+' || text[i] == u'-')) exponentNegative = text[i++] == u'-';
        if (i == length || !digit(i)) return false;
        while (i < length && digit(i)) {
            // Far beyond any area: the value is 0 or does not fit either way.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - u'0');
            ++i;
        }
        if (exponentNegative) exponent = -exponent;
    }
    while (i < length && blank(i)) ++i;
    if (i != length) return false;

    // The digits that stand before the point of the value in 1e-6 m².
    const long long whole = pointAt + exponent + kAreaDecimals;
    Magnitude value = 0;
    constexpr Magnitude kLimit = static_cast<Magnitude>(LLONG_MAX);
    const auto count = static_cast<long long>(digits.size());
    // Digits past the sixth decimal are cut off, not rounded: "1.2345678" gives 1234567. Missing
    // digits are filled with zeros, so "0.05" with whole 5 gives 50000. The test on count spares a
    // zero with a huge exponent the long loop.
    for (long long k = 0; k < whole && count > 0; ++k) {
        const Magnitude next = k < count ? Magnitude(digits[static_cast<std::size_t>(k)] - '0') : 0;
        // Tested before multiplying, so value never passes LLONG_MAX and the negation below cannot
        // overflow.
        if (value > (kLimit - next) / 10) return false;
        value = value * 10 + next;
    }
    area = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
    return true;
}

// Drops trailing spaces, then at most one point: "12. " becomes "12", while a lone "." stays.
GS::UniString CSumetraParam::TrimRight(const GS::UniString& text)
{
    GS::UniString trimmed = text;
    while (!trimmed.IsEmpty() && trimmed.GetLast() == u' ') {
        trimmed.DeleteLast();
    }
    if (trimmed.GetLength() >= 2 && trimmed.GetLast() == u'.') {
        trimmed.DeleteLast();
    }
    return trimmed;
}

GS::UniString CSumetraParam::GetLengthStrCad(long long length)
{
    return GetCalcContext().LengthStrCad(length);
}

GS::UniString CSumetraParam::GetLengthStrList(long long length)
{
    return GetCalcContext().LengthStrList(length);
}

// Joins the digit after the kept one, the rule's short text and the kept digit, so digits 2 gives
// 3, the text, then 2. No rule gives an empty text.
GS::UniString CSumetraParam::GetDefaultShortStr(const CRoundTypeItem* rule) const
{
    if (rule == nullptr) {
        return GS::UniString();
    }
    GS::UniString text = Number(rule->digits + 1);
    text += m_roundTypes.GetRoundTypeShortStr(rule->type);
    text += Number(rule->digits);
    return text;
}

// The long form of the same order: digits 2 gives 第3位, the rule's text, then 第2位.
GS::UniString CSumetraParam::GetDefaultStr2(CRoundTypeItem rule) const
{
    GS::UniString text(u"第");
    text += Number(rule.digits + 1);
    text += GS::UniString(u"位");
    text += m_roundTypes.GetRoundTypeStr(rule.type);
    text += GS::UniString(u"第");
    text += Number(rule.digits);
    text += GS::UniString(u"位");
    return text;
}

GS::UniString CSumetraParam::GetDefaultStr(CRoundTypeItem rule) const
{
    GS::UniString text(u"端数処理デフォルト：");
    text += GetDefaultStr2(rule);
    return text;
}

namespace {

// The number decides only between equal marks. It is compared rather than subtracted, as a
// difference of two ints could overflow.
int Compare(const GS::UniString& markA, int numberA, const GS::UniString& markB, int numberB)
{
    if (markB < markA) {
        return 1;
    }
    if (markA < markB) {
        return -1;
    }
    return numberA > numberB ? 1 : (numberA < numberB ? -1 : 0);
}

} // namespace

// The marks are built anew for each comparison; neither pointer may be null.
int CSumetraParam::CompareASCII(CArea1Object* a, CArea1Object* b)
{
    return Compare(a->GetMarkStr(this), a->m_itemNo, b->GetMarkStr(this), b->m_itemNo);
}

int CSumetraParam::CompareASCII(CAreaObject* a, CAreaObject* b)
{
    return Compare(a->GetMarkStr(m_marks), a->m_itemNo, b->GetMarkStr(m_marks), b->m_itemNo);
}

// Splits at each '#'. Neighbouring marks give an empty line but a final one adds none: "a##b#"
// gives "a", "" and "b". An empty text gives no lines.
std::vector<GS::UniString> SeparateEquation(const GS::UniString& text, bool csv)
{
    const auto lineOf = [csv](GS::UniString line) {
        // In a CSV, spreadsheets would take a line that starts with a sign for a formula; the
        // apostrophe is put before it to mark it as text.
        if (csv && !line.IsEmpty() && (line[0] == u'+' || line[0] == u'-')) {
            line.Insert(0, GS::UniString("'"));
        }
        return line;
    };
    std::vector<GS::UniString> lines;
    GS::UIndex start = 0;
    for (GS::UIndex mark = text.FindFirst(u'#'); mark != GS::MaxUIndex; mark = text.FindFirst(u'#', start)) {
        lines.push_back(lineOf(text.GetSubstring(start, mark - start)));
        start = mark + 1;
    }
    if (start < text.GetLength()) {
        lines.push_back(lineOf(text.GetSubstring(start, text.GetLength() - start)));
    }
    return lines;
}
