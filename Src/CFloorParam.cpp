/*
 * Decides which tree items are calculated and output on a floor, and stores the floors in an
 * archive. A floor list serializes its floors, and a floor in turn its code sets, figures and
 * hotlinks, in a fixed order from which reading leaves out what the archive's version did not have
 * yet. The list's per-floor mode selects whether a floor's switch or its code set answers IsCalc.
 * A floor's name and automatic areas are not put in the archive.
 */
#include "CFloorParam.h"

#include <algorithm>

#include "CArchive.h"
#include "CSumetraParam.h"

namespace {
// Archive versions that brought the floor's fields.
constexpr int kNotCalcVersion = 1028;
constexpr int kFiguresVersion = 1030;
constexpr int kNotOutputVersion = 1031;
constexpr int kPerFloorVersion = 1028;
// A stored code is an int32; a stored floor is at least its story and switch.
constexpr int kCodeBytes = 4;
// A floor in an archive before 1028 holds just these 3 bytes; a larger minimum would bound the
// count of such a list too low.
constexpr int kMinFloorBytes = 2 + 1;
} // namespace

bool CTreeCodeArray::IsExisted2(int code) const
{
    return std::find(begin(), end(), code) != end();
}

void CTreeCodeArray::Add(int code)
{
    if (!IsExisted2(code)) {
        push_back(code);
    }
}

void CTreeCodeArray::Erase(int code)
{
    const auto found = std::find(begin(), end(), code);
    if (found != end()) {
        erase(found);
    }
}

void CTreeCodeArray::Serialize(CArchive& ar)
{
    if (!ar.IsLoading()) {
        ar << static_cast<int>(size());
        for (int code : *this) {
            ar << code;
        }
        return;
    }
    // Codes go into a copy, so an exception from the archive leaves this set untouched. A set
    // holding 5 that reads 5 and 7 ends as 5, 7.
    CTreeCodeArray read(*this);
    const int count = ar.ReadCount(kCodeBytes);
    for (int i = 0; i < count; ++i) {
        int code = 0;
        ar >> code;
        read.Add(code);
    }
    *this = std::move(read);
}

CFloorParam::CFloorParam(short story, const unsigned short* name, bool calculated, CTreeCodeArray notCalculated,
                         CTreeCodeArray notOutput, CArea1ObjectArray figures, CAutoAreaParamArray automatic,
                         CHotLinkParamArray hotlinks)
    : m_story(story), m_notCalc(std::move(notCalculated)), m_notOutput(std::move(notOutput)), m_calc(calculated),
      m_name(name == nullptr ? GS::UniString() : GS::UniString(name)), m_figures(std::move(figures)),
      m_autoAreas(std::move(automatic)), m_hotLinks(std::move(hotlinks))
{
}

// The cast keeps a null name null, so the null check of the other constructor still applies.
CFloorParam::CFloorParam(short story, const GS::uchar_t* name, bool calculated, CTreeCodeArray notCalculated,
                         CTreeCodeArray notOutput, CArea1ObjectArray figures, CAutoAreaParamArray automatic,
                         CHotLinkParamArray hotlinks)
    : CFloorParam(story, reinterpret_cast<const unsigned short*>(name), calculated, std::move(notCalculated),
                  std::move(notOutput), std::move(figures), std::move(automatic), std::move(hotlinks))
{
}

bool CFloorParam::IsCalc(const CFloorParamArray* list, int code) const
{
    // Without a list the code set decides, and m_calc is not looked at.
    if (list != nullptr && list->m_perFloor) {
        return m_calc;
    }
    return !m_notCalc.IsExisted2(code);
}

bool CFloorParam::IsOutputWorksheet(int code) const
{
    return !m_notOutput.IsExisted2(code);
}

void CFloorParam::Serialize(CArchive& ar, CSumetraParam* param)
{
    const int version = ar.GetVersion();
    ar.SerializeRecord(*this, [&](CFloorParam& floor) {
        ar.Serialize(floor.m_story);
        ar.Serialize(floor.m_calc);
        // Reading at version 1029 takes the story, the switch and this set, but no figures,
        // hotlinks or not-output codes, which came with 1030 and 1031.
        if (!ar.IsLoading() || version >= kNotCalcVersion) {
            floor.m_notCalc.Serialize(ar);
        }
        if (!ar.IsLoading() || version >= kFiguresVersion) {
            if (!floor.m_figures.Serialize(ar, param)) {
                // The list ran past the end of the record: the floor cannot be read whole.
                throw CArchive::ReadPastEndException;
            }
            floor.m_hotLinks.Serialize(ar);
        }
        if (!ar.IsLoading() || version >= kNotOutputVersion) {
            floor.m_notOutput.Serialize(ar);
        }
    });
}

CFloorParam* CFloorParamArray::Search(short story)
{
    // The result points into the vector: adding or removing floors can make it invalid.
    for (CFloorParam& floor : *this) {
        if (floor.m_story == story) {
            return &floor;
        }
    }
    return nullptr;
}

int CFloorParamArray::GetTotalLines(CSumetraParam* param, int code) const
{
    // The mode comes from the project's list, which need not be the list that is counted. In the
    // per-floor mode, three floors with their switches on, off and on give 2 whatever the code.
    const CFloorParamArray* mode = param != nullptr ? &param->m_floors : this;
    return static_cast<int>(
        std::count_if(begin(), end(), [&](const CFloorParam& floor) { return floor.IsCalc(mode, code); }));
}

void CFloorParamArray::Serialize(CArchive& ar, CSumetraParam* param)
{
    const int version = ar.GetVersion();
    ar.SerializeRecord(*this, [&](CFloorParamArray& floors) {
        ar.SerializeList(floors, kMinFloorBytes, [&](CFloorParam& floor) { floor.Serialize(ar, param); });
        if (!ar.IsLoading() || version >= kPerFloorVersion) {
            ar.Serialize(floors.m_perFloor);
        }
    });
}
