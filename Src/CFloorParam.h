#pragma once

#include <vector>

#include "CArea1ObjectArray.h"
#include "CAutoAreaParam.h"
#include "UniString.hpp"

class CArchive;
class CSumetraParam;

// A set of calculation-tree item codes in the order they were added.
class CTreeCodeArray : public std::vector<int> {
public:
    bool IsExisted2(int code) const;
    // Appends the code unless it is present.
    void Add(int code);
    // Removes the first occurrence of the code.
    void Erase(int code);
    // int32 count, then the codes; reading adds each code with Add to the codes already held. The count is
    // bounded by the bytes that remain; a set that cannot be read whole stays as it was.
    void Serialize(CArchive& ar);
};

class CFloorParamArray;

// One floor of the project (a host story): its figures, the automatic-area and hotlink records of its sources,
// and which calculation-tree items are calculated on it and output for it. The figure list shares its figures
// with every copy of the floor.
class CFloorParam {
public:
    CFloorParam() = default;
    CFloorParam(short story, const unsigned short* name, bool calculated, CTreeCodeArray notCalculated,
                CTreeCodeArray notOutput, CArea1ObjectArray figures, CAutoAreaParamArray automatic,
                CHotLinkParamArray hotlinks);
    CFloorParam(short story, const GS::uchar_t* name, bool calculated, CTreeCodeArray notCalculated,
                CTreeCodeArray notOutput, CArea1ObjectArray figures, CAutoAreaParamArray automatic,
                CHotLinkParamArray hotlinks);

    // Whether the item is calculated on this floor: in the per-floor mode of the list the floor's switch
    // decides, otherwise the item is unless its code is in the not-calculated set.
    bool IsCalc(const CFloorParamArray* list, int code) const;
    // True unless the code is in the not-output set.
    bool IsOutputWorksheet(int code) const;

    // Story (int16), calculated (bool), not-calculated codes (from 1028), figures (from 1030), hotlinks (from
    // 1030), not-output codes (from 1031). A floor that cannot be read whole stays as it was; the archive's
    // exception passes to the caller.
    void Serialize(CArchive& ar, CSumetraParam* param);

    short m_story = 0;
    CTreeCodeArray m_notCalc;
    CTreeCodeArray m_notOutput;
    bool m_calc = true;
    GS::UniString m_name;
    CArea1ObjectArray m_figures;
    CAutoAreaParamArray m_autoAreas;
    CHotLinkParamArray m_hotLinks;
};

// The floors of the project, and whether the floors' single switches decide what is calculated (the per-floor
// mode).
class CFloorParamArray : public std::vector<CFloorParam> {
public:
    // The first floor of the story; null when none.
    CFloorParam* Search(short story);
    // The number of floors of this list on which the item is calculated, by the per-floor mode of the project's
    // floor list.
    int GetTotalLines(CSumetraParam* param, int code) const;

    // int32 count, the floors, then the per-floor mode (read from 1028). Reading resizes the list to the count
    // (bounded by the remaining bytes). A list that cannot be read whole stays as it was; the archive's
    // exception passes to the caller.
    void Serialize(CArchive& ar, CSumetraParam* param);

    bool m_perFloor = true;
};
