// The number and rounding-rule texts of the project data, and the comparison that sorts the lists.
#include <string>

#include "CArea1Object.h"
#include "CCalcContext.h"
#include "CSumetraParam.h"

namespace {

GS::UniString Number(int value)
{
    return GS::UniString(std::to_string(value), CC_Default);
}

} // namespace

GS::UniString CSumetraParam::GetAreaStr(long long area, int digits)
{
    return GetCalcContext().AreaStr(area, digits);
}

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

int CSumetraParam::CompareASCII(CArea1Object* a, CArea1Object* b)
{
    return Compare(a->GetMarkStr(this), a->m_itemNo, b->GetMarkStr(this), b->m_itemNo);
}

int CSumetraParam::CompareASCII(CAreaObject* a, CAreaObject* b)
{
    return Compare(a->GetMarkStr(m_marks), a->m_itemNo, b->GetMarkStr(m_marks), b->m_itemNo);
}

std::vector<GS::UniString> SeparateEquation(const GS::UniString& text, bool csv)
{
    const auto lineOf = [csv](GS::UniString line) {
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
