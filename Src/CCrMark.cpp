/*
 * Stores the line-break marks of a formula's terms and cuts a formula text into lines at the break
 * text. Both list forms hold a count and then the marks, each mark passing its bool to the same
 * stream. The stream gives the direction: an archive says whether it is loading, while an open
 * user-data block means reading and one not open means writing. The version tests skip marks that
 * older data does not hold, and must agree between the list and the single mark.
 */
#include "CCrMark.h"

#include "CArchive.h"
#include "CSumetraUserDataCore.h"
#include "GSDebug.hpp"

namespace {
// The archive version and the user-data block version that brought the marks.
constexpr int kArchiveMarks = 1001;
constexpr short kUserDataMarks = 1;
// A stored mark is one byte.
constexpr int kMarkBytes = 1;

std::string DebugText(const GS::UniString& text)
{
    return text.ToCStr(CC_UTF8).ToString();
}
} // namespace

GS::UniString CCrMark::GetMarkStr()
{
    return GS::UniString("#");
}

GS::UniString CCrMark::GetStr(bool force) const
{
    return force || cr ? GetMarkStr() : GS::UniString();
}

void CCrMark::Serialize(CArchive& ar)
{
    if (!ar.IsLoading() || ar.GetVersion() >= kArchiveMarks) {
        ar.Serialize(cr);
    }
}

void CCrMark::Serialize(CSumetraUserDataCore& ud)
{
    if (!ud.IsOpen()) {
        ud << cr;
    } else if (ud.GetVersion() >= kUserDataMarks) {
        ud >> cr;
    }
}

std::vector<GS::UniString> CCrMarkArray::GetEquationList(GS::UniString formula)
{
    std::vector<GS::UniString> lines;
    const GS::UniString mark = CCrMark::GetMarkStr();
    while (!formula.IsEmpty()) {
        const GS::UIndex pos = formula.FindFirst(mark);
        DBPrintf("    len=%d : pos=%d %s\n", static_cast<int>(formula.GetLength()), static_cast<int>(pos),
                 DebugText(formula).c_str());
        if (pos == GS::MaxUIndex) {
            lines.push_back(formula);
            break;
        }
        lines.push_back(formula.GetSubstring(0, pos));
        // The text after the mark goes round again: "a##b" gives a with "#b" left, then an empty
        // line with "b" left, then b.
        formula = formula.GetSubstring(pos + 1, formula.GetLength() - pos - 1);
        DBPrintf("cut len=%d : len = %d %s\n", static_cast<int>(pos), static_cast<int>(formula.GetLength()),
                 DebugText(formula).c_str());
    }
    return lines;
}

void CCrMarkArray::Serialize(CArchive& ar)
{
    if (ar.IsLoading() && ar.GetVersion() < kArchiveMarks) {
        return;
    }
    ar.SerializeRecord(*this, [&](CCrMarkArray& marks) {
        ar.SerializeList(marks, kMarkBytes, [&](CCrMark& mark) { mark.Serialize(ar); });
    });
}

void CCrMarkArray::Serialize(CSumetraUserDataCore& ud)
{
    if (!ud.IsOpen()) {
        ud << static_cast<int>(size());
        for (CCrMark& mark : *this) {
            mark.Serialize(ud);
        }
        return;
    }
    if (ud.GetVersion() < kUserDataMarks) {
        return;
    }
    // Reading goes into a copy, so an exception on the way leaves this list as it was.
    CCrMarkArray read(*this);
    read.resize(static_cast<std::size_t>(ud.ReadCount(kMarkBytes)));
    for (CCrMark& mark : read) {
        mark.Serialize(ud);
    }
    *this = std::move(read);
}
