#pragma once

#include <memory>
#include <vector>

#include "APIElements.hpp"
#include "CArea1Object.h"
#include "CItemType1Table.h"
#include "CItemType2Table.h"

class CArchive;
class CKivCoord2D;
class CSumetraParam;
struct API_GetParamsType;
struct API_ParamOwnerType;

// Figure references that do not decide the figures' lifetime on their own (selections, the figures of a
// calculation element, work sets), in their order.
class CArea1ObjectPtrArray : public std::vector<CArea1ObjectPtr> {
public:
    // Appends the figure unless the list holds it already.
    void Add(const CArea1ObjectPtr& figure);
    // The index of the first figure of the code; -1 when none.
    int SearchIndex(int code) const;
    // The highest item number; -1 for an empty list.
    int GetMaxItemNo() const;
};

// The figures of one floor in the order they were added. Copies of the list share the figure records; removing
// a figure only unlinks it.
class CArea1ObjectArray : public std::vector<CArea1ObjectPtr> {
public:
    // The number of figures whose object lies on the layer.
    int GetSize(short layer) const;
    // For each figure of the list, unlinks the first entry that holds it.
    void Remove(const CArea1ObjectPtrArray& figures);
    // Unlinks the first figure whose object has the element's GUID; false when none has.
    bool Remove(const API_Elem_Head* element);
    // The first figure whose object has the element's GUID; null when none.
    CArea1ObjectPtr Search(const API_Elem_Head* element) const;
    // The first figure of the code; null when none.
    CArea1ObjectPtr Search(int code) const;

    // Keeps sort indices that are exactly 0 to n - 1 in some order; otherwise gives the figures their list
    // positions and saves the records of those whose index changed.
    void SetSortIndex();
    // Whether a figure of the mark and numbering style has the number.
    bool IsExistNo(CSumetraParam* param, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                   int itemNo) const;
    // The number for a new figure of the mark and numbering style: the first one not used from 0 (with the
    // settings' fill-numbering-gaps switch) or from the start number.
    int GetStartNo(CSumetraParam* param, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                   int start) const;
    // The highest number of the mark and numbering style; -1 when none.
    int GetMaxItemNo(CSumetraParam* param, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style) const;
    // Numbers the figures without a number after the highest of their group, or, with the fill-numbering-gaps
    // switch, renumbers every group that is not numbered 0 to c - 1 (saving the figures whose number changed).
    void CheckItemNo(CSumetraParam* param);

    // ---- The area schedule of the floor's figures (Src/Output/AreaScheduleFigures.cpp) ------------------------
    // Places one area-schedule object (AreaSchedule::Place) on the settings' output layer at the position: the
    // figures whose object lies on the figure layer, by ascending sort index, at most a row limit of them from the
    // start index, which advances by the rows listed; rowsUsed grows by the text lines they take. The host's error.
    [[nodiscard]] int CreateObject(CSumetraParam* param, short figureLayer, const CKivCoord2D& position, int* start,
                                   int rowsPerObject, int* rowsUsed);
    // Writes that object's parameters (the figure list's schedule settings) into the owner's list and fetches it;
    // the first error.
    [[nodiscard]] int SetParam(CSumetraParam* param, short figureLayer, int* start, int rowsPerObject, int* rowsUsed,
                               API_ParamOwnerType& owner, API_GetParamsType& params);

    // int32 count, then per figure its int32 kind and its short archive form. Reading makes a figure of each
    // stored kind (kinds 1 to 9; the entries of other kinds are read and dropped) and appends it; nothing is
    // stored before archive version 1001. False when a count or kind could not be read; the list stays as it
    // was then.
    bool Serialize(CArchive& ar, CSumetraParam* param);
};

// The numbering of one group of figures (one mark and numbering style): one used-number flag per figure of the
// group, and whether the group must be renumbered.
class CWorkSetItemArray {
public:
    std::vector<bool> m_used;
    CItemType1Table::ITEMTYPE m_mark = CItemType1Table::MARK_UNDEFINED;
    CItemType2Table::ITEMTYPE m_style = CItemType2Table::STYLE_UNDEFINED;
    bool m_renumber = false;
};

// The groups in the order in which they first occur.
class CWorkSetItemArrayArray : public std::vector<CWorkSetItemArray> {
public:
    // One more figure of the group: a false flag appended to the group's record, made when missing.
    void Add(CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style);
    // The group's record; null when none.
    CWorkSetItemArray* Search(CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style);
};
