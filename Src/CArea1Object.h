#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "APIElements.hpp"
#include "CAutoAreaParam.h"
#include "CCrMark.h"
#include "CItemType1Table.h"
#include "CItemType2Table.h"
#include "CRoundTypeTable.h"
#include "UniString.hpp"

class CArchive;
class CArea1ObjectArray;
class CCalcContext;
class CSumetraParam;
class CSumetraUserDataCore;

// The record of one area figure and the common base of the figure classes. A figure is a library-part object
// placed on the plan; its geometry lives in the object's parameters and each figure class reads it back from
// there. The record holds what all figures share: code, number with mark and numbering style, the place in its
// floor's list, its own rounding type, the line breaks of its formula, its kind, its link to an automatic area
// and a copy of the host record of its object.
//
// Figures are shared: a floor's list, copies of floors, undo snapshots and the entries of calculation elements
// hold the same record through std::shared_ptr<CArea1Object>.
class CArea1Object {
public:
    // Figure kinds.
    enum TYPE : std::int32_t {
        TYPE_NONE = 0,         // a record whose kind is not known yet
        TYPE_TRIANGLE = 1,
        TYPE_RECT = 2,         // rectangles of older records, read as slanted rectangles
        TYPE_RECTSLANT = 3,    // rectangle and slanted rectangle
        TYPE_ARC3POINT = 4,    // arc by three points
        TYPE_ARCCENTER = 5,    // arc by centre
        TYPE_TRAPEZOID = 6,
        TYPE_ARC = 7,
        TYPE_CIRCLE = 8,
        TYPE_ELLIPSE = 9,
    };
    // The element user-data record: type tag 700 at this block version.
    static constexpr short UserDataVersion = 9;

    CArea1Object(CSumetraParam* param, TYPE type, int code, CItemType1Table::ITEMTYPE mark,
                 CItemType2Table::ITEMTYPE style, int itemNo);
    virtual ~CArea1Object() = default;

    // Re-reads the geometry from the object and writes the derived parameters back; the host's error. With
    // keepLayout the object's layout parameters stay, otherwise they are written anew from the settings.
    [[nodiscard]] virtual int ChangeParam(CSumetraParam* param, bool keepLayout) = 0;
    // Copies the figure and its object to the floor (story number); the host's error.
    [[nodiscard]] virtual int CopyObject(CSumetraParam* param, short floor) = 0;
    // Completes a copy into the target, a new figure of this figure's class (see the Algorithms of the copy).
    [[nodiscard]] virtual int CopyObject(CSumetraParam* param, short floor,
                                         const std::shared_ptr<CArea1Object>& target);
    // The record's element user-data form, read or written by the stream's direction. A figure class that
    // reads values of older records after these fields calls this first.
    virtual void Serialize(CSumetraUserDataCore& ud);
    // Whether a dimension text written on the object differs from the text computed now.
    virtual bool CheckStringParameter(CSumetraParam* param) = 0;
    // The formula text, "#" marking line breaks; force puts one at every join. The line width arrives as a
    // double and is used as an int.
    virtual GS::UniString GetEquation(CSumetraParam* param, bool force, double lineWidth) = 0;
    // The unrounded area in 1e-8 m², with the rules resolved for this one call.
    virtual long long GetOrgArea(CSumetraParam* param) = 0;
    // The same with the rules of the pass.
    long long GetOrgArea(const CCalcContext& context) { return ComputeOrgArea(context); }

    GS::UniString GetMarkStr(CSumetraParam* param) const;
    GS::UniString GetItemNoStr(CSumetraParam* param) const;
    GS::UniString GetRoundTypeStr(CSumetraParam* param) const;
    // The unrounded area with eight decimals ("1.50000000"); thousands commas by the settings.
    GS::UniString GetOrgAreaStr(CSumetraParam* param);
    GS::UniString GetOrgAreaStr(const CCalcContext& context);
    // The area rounded with the figure's own type and the rounding set's figure rule, in 1e-6 m².
    long long GetRoundArea(CSumetraParam* param);
    long long GetRoundArea(const CCalcContext& context);
    // "*" when the figure's own rounding type is in force, then the rounded area with the rule's digits.
    GS::UniString GetRoundAreaStr(CSumetraParam* param);
    GS::UniString GetRoundAreaStr(const CCalcContext& context);
    // Rounding type 4, or the type of the figure rule.
    bool IsDefaultRoundType(CSumetraParam* param) const;
    bool IsDefaultRoundType(const CCalcContext& context) const;
    // The pen of the one calculation element of the current tree that holds the figure on its floor; 0 when
    // none or several do.
    int GetColor(CSumetraParam* param) const;
    // The object's element ID text as the host shows it; empty when the host gives none.
    GS::UniString GetInfo() const;
    // The name of the object's layer; empty when the host gives none.
    GS::UniString GetLayerName() const;

    // Joins the terms t0 … tn-1: t0, then for every further term the break text of the mark before it and the
    // term. With automatic line break on, the marks are placed first (SetAutoCr) and stored in the figure.
    GS::UniString GetEquation(CSumetraParam* param, bool force, std::vector<GS::UniString>& terms, int lineWidth);
    // Places line breaks greedily: mark i - 1 is set when the line so far plus term i is longer than the width
    // (in UTF-16 units); a set mark starts the next line with term i. Every mark is written.
    static void SetAutoCr(CSumetraParam* param, std::vector<GS::UniString>& terms, CCrMarkArray& marks,
                          int lineWidth);
    // The number of set break marks.
    int GetEquationLines() const;

    // Copies this figure's values into the other: mark, numbering style, rounding type, object record, break
    // marks, automatic-area link, automatic line break, item number and sort index; not code and kind.
    void Set(CArea1Object* other) const;
    // Set into the figure of the same code in the list; false when it has none.
    bool SetData(CArea1ObjectArray* list) const;

    // Places a copy of the object in the current database on the layer; the new record in `placed`. The copy
    // carries no figure record.
    [[nodiscard]] int CreateElement(CSumetraParam* param, API_ObjectType* placed, short layer);

    // Writes the record into the object's user data (type tag 700, version 9); the host's error.
    [[nodiscard]] int Save();
    // Reads the record from the element's user data into the figure and upgrades older records. No user data, or
    // an empty block: 0 and the figure unchanged. A record that cannot be read whole: an error and the figure
    // unchanged.
    [[nodiscard]] int Load(CSumetraParam* param, API_Elem_Head* element);
    // The short project-archive form: int32 code, sort index and item number (none before version 1002).
    // False when a read failed; the figure then stays as it was.
    bool Serialize(CArchive& ar);

    // Mark and numbering style from the texts written on the object; the host's error.
    [[nodiscard]] int LoadMark(CSumetraParam* param, const API_Elem_Head& element);

    int m_code;
    // Place in the floor's figure list; -1 for a new figure.
    int m_sortIndex = -1;
    // Zero-based number within the figure's mark and numbering style.
    int m_itemNo;
    CItemType1Table::ITEMTYPE m_mark;
    CItemType2Table::ITEMTYPE m_style;
    // The host record of the placed object as last created or read: its head carries GUID, story and layer.
    API_ObjectType m_object = {};
    // 4 (default): the figure rule of the rounding set in force.
    CRoundTypeTable::ROUNDTYPE m_roundType = CRoundTypeTable::ROUND_DEFAULT;
    // One mark per join of two formula terms: set means a line break before the next term.
    CCrMarkArray m_crMarks;
    TYPE m_type;
    CAutoAreaParamCodeList m_autoArea;
    // The break marks are placed by character count each time the formula is built.
    bool m_autoCr = true;

protected:
    CArea1Object(const CArea1Object&) = default;
    CArea1Object& operator=(const CArea1Object&) = default;
    CArea1Object(CArea1Object&&) = default;
    CArea1Object& operator=(CArea1Object&&) = default;

    // The unrounded area with the rules of the pass. A figure class computes it from the context; the default
    // asks GetOrgArea(CSumetraParam*) of the project data the context was resolved from, for classes that only
    // give that.
    virtual long long ComputeOrgArea(const CCalcContext& context);

    // Reads the parameters of the placed object (the floor plan made current for the reading); the caller
    // releases the handle.
    [[nodiscard]] int ReadObjectParams(API_AddParType**& params) const;

private:
    // The stored fields, for keeping the figure as it was when a record cannot be read whole.
    struct StoredRecord;
    StoredRecord Stored() const;
    void Restore(const StoredRecord& record);
    // The upgrades of records older than version 7 on the floor of the element.
    void UpgradeOldRecord(CSumetraParam* param, const API_Elem_Head& element, short version);
};

using CArea1ObjectPtr = std::shared_ptr<CArea1Object>;

// The record-only figure: reads the record of a plan object whose kind is not yet known, and stands for a
// figure of a kind whose class does not exist. Its object operations do nothing.
class CArea1ObjectCore : public CArea1Object {
public:
    explicit CArea1ObjectCore(CSumetraParam* param = nullptr, TYPE type = TYPE_NONE, int code = 0,
                              CItemType1Table::ITEMTYPE mark = CItemType1Table::MARK_UNDEFINED,
                              CItemType2Table::ITEMTYPE style = CItemType2Table::STYLE_UNDEFINED, int itemNo = 0);

    [[nodiscard]] int ChangeParam(CSumetraParam*, bool) override { return 0; }
    [[nodiscard]] int CopyObject(CSumetraParam*, short) override { return 0; }
    using CArea1Object::CopyObject;
    bool CheckStringParameter(CSumetraParam*) override { return false; }
    GS::UniString GetEquation(CSumetraParam*, bool, double) override { return GS::UniString(); }
    using CArea1Object::GetEquation;
    long long GetOrgArea(CSumetraParam*) override { return 0; }

    // Writes nothing.
    [[nodiscard]] virtual int Save() { return 0; }
    // Reads the element's record into the figure and returns the stream's error unchanged, APIERR_NOUSERDATA
    // for an element without user data. A record that cannot be read whole leaves the figure as it was.
    [[nodiscard]] virtual int Load(API_Elem_Head* element);
    // Places nothing.
    [[nodiscard]] virtual int CreateElement(CSumetraParam*, API_ObjectType*, short) { return 0; }
};
