#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "APIElements.hpp"
#include "CArea2ListTypeTable.h"
#include "CArea1ObjectArray.h"
#include "CArea2Object.h"
#include "CArea4Object.h"
#include "CAreaListItemArray.h"
#include "CAreaTree.h"
#include "CAutoAreaParam.h"
#include "CAutoCrTable.h"
#include "CCalcContext.h"
#include "CEnvParam.h"
#include "CFloorParam.h"
#include "CItemType1Table.h"
#include "CItemType2Table.h"
#include "COperatorTable.h"
#include "CPaiTable.h"
#include "CRoundTypeParam.h"
#include "CRoundTypeTable.h"
#include "CUndoParam2.h"
#include "GSArray.hpp"
#include "UniString.hpp"

class CArchive;
class CArea1Object;
class CFigureColorIndex;
class CAreaObject;

// The project data: everything of the open project (calculation trees, calculation elements, subtotal
// folders, floors with their figures, the undo stack, the output choices), the user's settings in use and the
// fixed code tables. One object serves the open project; the settings also keep one per calculation pattern,
// of which only the trees and the items they name are used.
//
// Units: figure areas are int64 in 1e-8 m², every sum int64 in 1e-6 m², lengths passed in are metres, rounded
// lengths int64 in tenths of a millimetre.
class CSumetraParam {
public:
    // The version of the project record written; the oldest one read (older records are passed over).
    static constexpr int ArchiveVersion = 1047;
    static constexpr int OldestArchiveVersion = 1003;
    // LoadData2: the stored record is newer than this program; the stored record cannot be read (the user has
    // been told) or its load was cancelled. Either way the project data stays empty and the record is kept.
    static constexpr int LoadNewerRecord = -1;
    static constexpr int LoadNotRead = -2;

    CSumetraParam();
    ~CSumetraParam();
    CSumetraParam(const CSumetraParam& other);
    CSumetraParam& operator=(const CSumetraParam& other);
    CSumetraParam(CSumetraParam&& other) noexcept;
    CSumetraParam& operator=(CSumetraParam&& other) noexcept;

    // Empties the project (undo stack, items, trees, floors, trees without table), sets the counters and the
    // current tree to 0 and the output choices, new mark and numbering style and teamwork user to their
    // starting values. The tree list type, the per-floor switch, the code tables, both settings records, the
    // settings path, the new cut type, the area-list columns, table in teamwork and the settings file name stay.
    void Clear();

    // Counters, settings path, new cut type, current tree, settings file name, undo stack, both trees, items,
    // code tables (not the line-break modes), pi table, both settings records and the trees without table.
    bool operator==(const CSumetraParam& other) const;
    bool operator!=(const CSumetraParam& other) const { return !(*this == other); }

    // The subtotal folder of a positive code, the calculation element of the negated negative code; null for 0
    // and for a code that nothing has.
    CAreaObject* GetAreaObject(int code);
    // The figure pens of the pass over all figures that is running; null when none runs.
    CFigureColorIndex* GetFigureColorIndex() const { return m_figureColors.index; }
    // The largest figure code in the add-on records of the objects; objects that cannot be read or carry no
    // figure record are passed over. 0 for an empty list.
    int GetMaxCodeOfElements(GS::Array<API_Guid>& guids);
    // The layer of the current tree item when it has one, else the settings' figure layer.
    short GetLayer();

    // ---- Rounding (CSumetraParamRound.cpp) -------------------------------------------------------------------
    // What every level of the calculation needs, resolved once for a pass (see CCalcContext): the rounding
    // set's rules, pi row and next-digit switch, the settings' switches, the code tables, the items and nodes.
    // The operations below that round or write numbers are that context's, resolved for the one call.
    CCalcContext GetCalcContext();
    // A figure area (1e-8 m²) rounded by the type and the rule's digit count into 1e-6 m². Type 4 takes the
    // rule's own type; any type other than 1 to 4 converts without rounding (truncated toward zero). Negative
    // areas round on their magnitude and keep their sign. A null rule counts as 未定義 with 6 digits.
    long long GetRoundArea1(long long area, CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule);
    // A sum (1e-6 m²) rounded by the type and the rule's digit count; types other than 1 to 4 leave it.
    long long GetRoundArea3(long long area, CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule);
    // A length in micrometres moved onto the step of the snap mode (1: 0.1 mm, 2: 1 mm, 3: 10 mm) when it lies
    // less than a tenth of the step from it; other modes leave it.
    long long GetRoundLength2(long long micrometres, int mode);
    long long GetRoundLength2(long long micrometres);
    // A length in metres rounded by the current length rule into tenths of a millimetre (whole millimetres for
    // 3 digits); 0 for any other digit count.
    long long GetRoundLength(double metres);
    // The rules of the rounding set that the current tree item names (the container's when there is none);
    // null when no set has its code.
    CRoundTypeItem* GetArea1DefaultRoundType();
    CRoundTypeItem* GetArea2ListDefaultRoundType();
    CRoundTypeItem* GetAngleDefaultRoundType();
    CRoundTypeItem* GetLengthDefaultRoundType();
    // The pi row of the current rounding set; null when there is none.
    CPaiTable* GetPai();
    // The node of the current tree item; null when there is none.
    CAreaTree* GetTree();
    static int GetDigitMin() { return 0; }
    static int GetDigitMax() { return 6; }

    // ---- Texts (CSumetraParamText.cpp) -----------------------------------------------------------------------
    // An area (1e-6 m²) with six decimals; commas and blanked decimals beyond the digit count by the settings.
    GS::UniString GetAreaStr(long long area, int digits);
    // Thousands commas in a text of digits.
    static GS::UniString AddComma(const GS::UniString& digits);
    // The text without trailing blanks, and then without a trailing point when two characters or more remain.
    static GS::UniString TrimRight(const GS::UniString& text);
    // A length (0.1 mm) in millimetres for dimension texts.
    GS::UniString GetLengthStrCad(long long length);
    // A length (0.1 mm) in metres for lists.
    GS::UniString GetLengthStrList(long long length);
    // "3入2" for (四捨五入, 2); empty for a null rule.
    GS::UniString GetDefaultShortStr(const CRoundTypeItem* rule) const;
    // "第3位四捨五入第2位" for (四捨五入, 2).
    GS::UniString GetDefaultStr2(CRoundTypeItem rule) const;
    // "端数処理デフォルト：" and the long rule text.
    GS::UniString GetDefaultStr(CRoundTypeItem rule) const;
    // By mark text, then by item number: 1, -1 or 0.
    int CompareASCII(CArea1Object* a, CArea1Object* b);
    int CompareASCII(CAreaObject* a, CAreaObject* b);

    // ---- Settings file (CSumetraParamSettings.cpp) -----------------------------------------------------------
    // Reads the settings file from the add-on's folder, else from the per-user folder, into the settings in use.
    void LoadDefault();

    // ---- The project record in the module data "SUMETRA" (CSumetraParamStore.cpp) ------------------------------
    // Writes the whole project data as the record at version 1047: 0, or the host's error of a record that could
    // not be stored whole, in which case nothing is stored and the record in the project stays. A record that a
    // load refused (newer, or unreadable) is not overwritten: APIERR_CANCEL, nothing stored.
    int SaveData();
    // The project record, written at the archive's version (every field) or read with the gates and the steps
    // of older records, the figures brought in step with the plan objects and the figures whose objects are gone
    // dropped. A read that fails (a record that ends early or holds a damaged list, or a refresh that could not
    // look at every object) returns false and leaves the project data and the plan's objects as they were.
    bool Serialize(CArchive& ar);
    // Rebuilds the project data when the main palette opens: cleared, the settings file read, the area-list
    // columns at their defaults, then, as the undoable command "求積読込", the stored record read (unless
    // skipRecord) and the trees, numbers and texts checked; finally one floor per story of the project. 1 when
    // the floors were rebuilt, 0 when the stories could not be read, LoadNewerRecord or LoadNotRead when the
    // stored record was refused (nothing of it is kept, and SaveData leaves it until a later load takes it).
    int LoadData2(bool skipRecord);

    // Rewrites the placed object of every figure of every floor with the figure's ChangeParam (the layout from
    // the settings when not keepLayout), under the progress window with one step per floor. The window's cancel
    // does not stop it: every figure is rewritten. The first error of a figure, 0 when none failed.
    int ReapplyFigures(bool keepLayout);

    // ---- Figures refreshed from the plan objects (CSumetraParamRefresh.cpp) -----------------------------------
    // Brings the floors' figures in step with the figure objects of the current database: an object without a
    // figure on its floor is adopted, a figure whose object is on its floor takes the object's record, and a code
    // that an earlier object already carried, or none, is renewed from the figure-code counter and written back
    // into the object. Objects of other library parts and objects on stories without a floor are passed over;
    // figures whose object is gone are left to the caller. An object whose figure record is there but cannot be
    // read is neither adopted nor written (its bytes stay); the refresh goes on and then tells the user how many
    // it passed over. Under the progress window, which can cancel (APIERR_CANCEL). A missing figure part, an
    // object that cannot be read or a cancel ends the refresh; a write-back that fails does not. The host's error
    // (the one that ended it, else the first failed write-back, else the error of the first record that could not
    // be read), also shown unless it is 0 or the cancel code.
    int GetElement2();

    // ---- Teamwork and deletion (CSumetraParamTeamwork.cpp) ---------------------------------------------------
    // Whether the teamwork user holds every element of the list; true for an empty list.
    bool GetTeamworkStatus2(GS::Array<API_Guid>& guids);
    // Reserves the elements in a teamwork project that is online: the reservation's result when afterwards the
    // user holds them all, APIERR_NOTMINE when not (the caller then changes nothing). Outside teamwork or
    // offline: 0 and nothing reserved.
    int DoTeamworkReceive(GS::Array<API_Guid> guids);
    // Deletes the figures' objects, reserved first (an incomplete reservation deletes nothing and changes
    // nothing: its error). Only the figures whose objects the host really deleted leave the calculation
    // elements and the floor of the current story; the result is the deletion's error.
    int DoDeleteArea1(CArea1ObjectPtrArray& figures);
    // Deletes the add-on's texts and lines (type tag 700) of the floor plan, reserved first; the first error.
    int DeleteObject();

    short m_treeListType = 3;
    bool m_outputAutoArea = true;
    int m_excelFormat = 1;
    int m_outputLayout = 1;
    int m_outputKind = 2;
    CUndoParam2Array m_undo;
    // The container: its children are the calculation trees.
    CAreaTree m_mainTree;
    // Each calculation tree as it was inserted or copied from its pattern.
    CAreaTree m_refTree;
    CArea2ObjectArray m_area2;
    CArea4ObjectArray m_area4;
    CItemType1Table::ITEMTYPE m_newMark = CItemType1Table::MARK_CIRCLE;
    CItemType2Table::ITEMTYPE m_newStyle = CItemType2Table::STYLE_NUMBER;
    // The last figure code handed out.
    int m_area1Counter = 0;
    // The last code handed out to a calculation element or subtotal folder.
    int m_itemCounter = 0;
    CFloorParamArray m_floors;
    CArea2ListTypeTableArray m_listTypes;
    CRoundTypeTableArray m_roundTypes;
    COperatorTableArray m_operators;
    CItemType1TableArray m_marks;
    CItemType2TableArray m_styles;
    CAutoCrTableArray m_autoCrModes;
    CPaiTableArray m_pai;
    CEnvParam m_env;
    // The settings as last read from or written to a settings file.
    CEnvParam m_envLoaded;
    // The settings file in use; empty when none was found.
    GS::UniString m_envPath;
    CAutoCutType m_newCutType;
    int m_currentTree = 0;
    // Calculation trees whose building-area table is not output.
    CTreeCodeArray m_noTableTrees;
    bool m_tsuboRow = false;
    CAreaListItemArray m_areaListColumns;
    short m_teamworkUser = 0;
    bool m_tableInTeamwork = false;
    GS::UniString m_envFileName;

private:
    // The stored record could not be taken over by the last load (newer or unreadable): SaveData must leave it.
    // Clear keeps it; the next load that takes the record over (or finds none) drops it.
    bool m_keepStoredRecord = false;
    // The figure pens while a pass over all figures runs. A copy of the project does not take them.
    struct FigureColorPass {
        CFigureColorIndex* index = nullptr;
        FigureColorPass() = default;
        FigureColorPass(const FigureColorPass&) noexcept {}
        FigureColorPass& operator=(const FigureColorPass&) noexcept { return *this; }
    } m_figureColors;
    // While it lives, the figures' pens are found floor by floor once for a pass over all figures; the tree and
    // the elements' entries must not change meanwhile.
    class FigurePenPass {
    public:
        explicit FigurePenPass(CSumetraParam& param);
        ~FigurePenPass();
        FigurePenPass(const FigurePenPass&) = delete;
        FigurePenPass& operator=(const FigurePenPass&) = delete;

    private:
        FigureColorPass& m_pass;
        CFigureColorIndex* m_outer;
        std::unique_ptr<CFigureColorIndex> m_index;
    };

    // What a refresh from the plan did: whether it looked at every object, how many it passed over unread, the
    // figures it matched or adopted, and the figures whose renewed codes it left for the caller to write.
    struct RefreshOutcome {
        bool completed = false;
        // Figure objects passed over because their figure record is there but cannot be read.
        int unreadable = 0;
        std::unordered_set<const CArea1Object*> figures;
        CArea1ObjectPtrArray toWrite;
    };
    // GetElement2. With deferWrites, the records of renewed codes are not written but listed in the outcome.
    int RefreshFigures(RefreshOutcome& outcome, bool deferWrites);
    // Writes the records of the figures (each object reserved for its write); the first error, shown.
    static int WriteFigureRecords(const CArea1ObjectPtrArray& figures);
    // The two directions of Serialize. Reading refreshes the figures from the plan without writing into any
    // object; refreshResult receives the refresh's error. ReadWhole reads into a copy that replaces this object
    // only on success, and then writes what the refresh renewed and the sort indices that changed.
    void WriteRecord(CArchive& ar);
    bool ReadRecord(CArchive& ar, RefreshOutcome& refresh, int& refreshResult);
    bool ReadWhole(CArchive& ar, int& refreshResult);
    // After the trees and items of a stored record were read: the trees' containers carry code 0 and the
    // item-code counter is at least every item's code, whatever the record held.
    void RepairStoredCodes();
    // The refresh of the load: every story given its floor, the figures refreshed without writing, those whose
    // objects are gone dropped; false when it did not look at every object.
    bool RefreshFromPlan(RefreshOutcome& refresh, int& refreshResult);
    // Writes what the kept refresh renewed, then the sort indices that changed.
    void KeepRefresh(const RefreshOutcome& refresh);
    // The body of "求積読込": its result, or LoadNewerRecord or LoadNotRead; unreadable when the user must be
    // told that the stored record could not be read.
    int LoadCommand(bool skipRecord, bool& unreadable);
    int ReadStoredRecord(bool& unreadable);
    // The calculation trees of the pattern file beside the add-on, or else one of two folders "未定義"; the
    // reference tree a copy of them.
    void MakeDefaultTrees();
    // The load's checks of trees, rounding sets and figure texts after the record was read.
    void CheckCurrentTree();
    void RenumberSortIndices();
    void RepairRoundingSets();
    int CheckFigureTexts();
    // Rebuilds the floors from the project's stories; false when they cannot be read.
    bool RebuildFloors();
    // The floor of the story, made at the end of the list when there is none.
    CFloorParam& FloorOfStory(short story);
    // The rounding set that the current tree item names; null when none.
    CRoundTypeParam* GetRoundTypeParam();
};

// Makes the sort indices of the objects the numbers 0 to n - 1: when they are not already exactly those numbers
// in some order, each object gets its position in the vector.
void AreaObjectSetSortIndex(std::vector<CAreaObject*>& objects);

// The lines of a formula text split at its "#" marks; with csv, a line that begins with "+" or "-" gets "'" in
// front. A trailing empty line is left out.
std::vector<GS::UniString> SeparateEquation(const GS::UniString& text, bool csv);
