#pragma once

#include <string>

class CKivArchiveCore;
class CKivFileIO;

// How the setback-line check (斜線) of one site edge is calculated: basic (基本) or radial (放射), how the
// setback-envelope block is bounded across the edge and cut at its corners at the beginning and at the end of
// the edge, and how the line of check points is laid out at both ends. Offsets in metres.
class CSyasenCheckCalcKind {
public:
    enum CALCTYPE { CALC_BASIC = 0, CALC_RADIAL = 1 };
    // Check-point kinds: 適合, 境界線, 任意, 円弧, 半円弧.
    enum CPNTTYPE { CPNT_FIT = 0, CPNT_BOUNDARY = 1, CPNT_OFFSET = 2, CPNT_ARC = 3, CPNT_HALFARC = 4 };
    // Corner cuts: none, half cut, vertical cut, extension cut.
    enum CUTTYPE { CUT_NONE = 0, CUT_HALF = 1, CUT_VERTICAL = 2, CUT_EXTEND = 3 };
    // Bounds across the edge: 境界線, 延長, none (old records), 任意, radial.
    enum LINETYPE { LINE_BOUNDARY = 0, LINE_EXTEND = 1, LINE_OLD = 2, LINE_OFFSET = 3, LINE_RADIAL = 4 };

    int calcType = CALC_BASIC;
    int begCpntType = CPNT_FIT;
    int endCpntType = CPNT_FIT;
    double begCpntOffset = 0.0;
    double endCpntOffset = 0.0;
    int begCutType = CUT_NONE;
    int endCutType = CUT_NONE;
    int begLineType = LINE_BOUNDARY;
    int endLineType = LINE_BOUNDARY;
    double begLineOffset = 0.0;
    double endLineOffset = 0.0;
    // Handed to the check-point generation; it matters for the arc kinds 3 and 4 only.
    bool arcCpntFlag = true;
    bool auxFlag = true;

    // Every kind, offset and flag equal (exactly); arcCpntFlag only while a check-point kind is 3 or 4.
    bool operator==(const CSyasenCheckCalcKind& other) const;
    bool operator!=(const CSyasenCheckCalcKind& other) const { return !(*this == other); }

    // "基本", "放射", or "" for another calculation type.
    std::string GetCalcTypeInfo() const;
    // The envelope kind: radial "[" cut "ー" cut "]" (for example [1/2ｶｯﾄー延長ｶｯﾄ]); basic "[" line cut "ー"
    // line cut "]" (for example [境界線+1/2ｶｯﾄー延長]); "" for another calculation type. A value without a text
    // adds nothing.
    std::string GetBaseBlockInfo() const;
    // The check-point kinds: "[" kind "ー" kind "]".
    std::string GetCpntInfo() const;

    // [from version 2: "CSyasenCheckCalcKind"] int calcType, begCpntType, endCpntType, double begCpntOffset,
    // endCpntOffset, int begLineType, endLineType, double begLineOffset, endLineOffset, bool arcCpntFlag,
    // auxFlag, int begCutType, endCutType.
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1001: calcType, begCpntType, endCpntType, begCpntOffset, endCpntOffset, begCutType,
    // endCutType, begLineType, endLineType, begLineOffset, endLineOffset, byte arcCpntFlag, byte auxFlag
    // (66 bytes). Tag 1000 lacks auxFlag; a record whose first int is 999 or less has no tag and ends after
    // endLineOffset (both flags keep their values). A failed load leaves the record as it was.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    static constexpr int TAG = 1001;
};
