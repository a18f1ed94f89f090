#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "APIElements.hpp"
#include "CArea2ListTypeTable.h"
#include "CArea1ObjectArray.h"
#include "CArea1ObjectWork.h"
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
#include "CKivAreaCoord2D.h"
#include "CKivBlockCubeArray.h"
#include "CKivCoord3DCrsPntArray.h"
#include "COperatorTable.h"
#include "CPaiTable.h"
#include "CRoundTypeParam.h"
#include "CRoundTypeTable.h"
#include "CSelectList.h"
#include "CUndoParam2.h"
#include "GSArray.hpp"
#include "UniString.hpp"

class CArchive;
class CArea1Object;
class CFileArchiveNew;
class CWholeDataFigure;
class CWholeDataPlan;
class CFigureColorIndex;
class CAreaObject;
class CCsvFile;
class CDlgProgress;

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
    // While it lives, GetAreaObject finds the items through an index of their codes made when it began (the
    // first item of each code, as the lists' own search finds it), so that a pass over a whole tree looks each
    // item up in constant time; the lists of calculation elements and subtotal folders must not change meanwhile.
    class ItemCodePass {
    public:
        explicit ItemCodePass(CSumetraParam& param);
        ~ItemCodePass();
        ItemCodePass(const ItemCodePass&) = delete;
        ItemCodePass& operator=(const ItemCodePass&) = delete;

    private:
        CSumetraParam& m_param;
        const std::unordered_map<int, CAreaObject*>* m_outer;
        std::unordered_map<int, CAreaObject*> m_index;
    };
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
    // An area in m² as the user types it, read exactly in the "C" locale: blanks around it, an optional sign,
    // digits (thousands commas between them are dropped), an optional point with decimals, an optional
    // exponent. The value in 1e-6 m², truncated toward zero ("2.01" is 2010000). False, and the area left, for a
    // text that is no such number or whose value lies beyond the range of long long.
    static bool ReadAreaStr(const GS::UniString& text, long long& area);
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
    [[nodiscard]] int SaveData();
    // The project record, written at the archive's version (every field) or read with the gates and the steps
    // of older records, the figures brought in step with the plan objects and the figures whose objects are gone
    // dropped. A read that fails (a record that ends early or holds a damaged list, or a refresh that could not
    // look at every object) returns false and leaves the project data and the plan's objects as they were.
    [[nodiscard]] bool Serialize(CArchive& ar);
    // Rebuilds the project data when the main palette opens: cleared, the settings file read, the area-list
    // columns at their defaults, then, as the undoable command "求積読込", the stored record read (unless
    // skipRecord) and the trees, numbers and texts checked; finally one floor per story of the project. 1 when
    // the floors were rebuilt, 0 when the stories could not be read, LoadNewerRecord or LoadNotRead when the
    // stored record was refused (nothing of it is kept, and SaveData leaves it until a later load takes it).
    [[nodiscard]] int LoadData2(bool skipRecord);

    // Rewrites the placed object of every figure of every floor with the figure's ChangeParam (the layout from
    // the settings when not keepLayout), under the progress window with one step per floor. The window's cancel
    // does not stop it: every figure is rewritten. The first error of a figure, 0 when none failed.
    [[nodiscard]] int ReapplyFigures(bool keepLayout);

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
    [[nodiscard]] int GetElement2();

    // ---- Teamwork and deletion (CSumetraParamTeamwork.cpp) ---------------------------------------------------
    // Whether the teamwork user holds every element of the list; true for an empty list.
    bool GetTeamworkStatus2(GS::Array<API_Guid>& guids);
    // Reserves the elements in a teamwork project that is online: the reservation's result when afterwards the
    // user holds them all, APIERR_NOTMINE when not (the caller then changes nothing). Outside teamwork or
    // offline: 0 and nothing reserved.
    [[nodiscard]] int DoTeamworkReceive(GS::Array<API_Guid> guids);
    // Deletes the figures' objects, reserved first (an incomplete reservation deletes nothing and changes
    // nothing: its error). Only the figures whose objects the host really deleted leave the calculation
    // elements and the floor of the current story; the result is the deletion's error.
    [[nodiscard]] int DoDeleteArea1(CArea1ObjectPtrArray& figures);
    // Deletes the add-on's texts and lines (type tag 700) of the floor plan, reserved first; the first error.
    [[nodiscard]] int DeleteObject();

    // ---- Worksheet output (Src/Output/CSumetraParamOutput.cpp) -------------------------------------------------
    // The worksheet output under one progress window: the area-drawing worksheets of every floor in the floors'
    // order (CWorksheetFloor), stopping at the first floor that fails, then, when none failed and the project has
    // no teamwork connection or its building-area switch for teamwork is on, the building-area tables
    // (CWorksheetTotal). The current tree code is restored. 0, the error of the floor that failed (APIERR_CANCEL
    // when the user cancelled) or, when every floor was written, the tables' result.
    [[nodiscard]] int Output();

    // ---- Automatic areas: their sources on the plan (CSumetraParamAutoArea.cpp) ---------------------------------
    // Whether the element can be the source of an automatic area: a zone, fill or slab, or a polyline that ends
    // exactly where it starts.
    bool IsAutoElement(API_Element& element);
    // The outlines of the source (the outer contour first, the openings with openings on): a zone's, or a
    // polyline's, fill's or slab's polygon; the host's error leaves the list. Other elements: 0 and no change.
    [[nodiscard]] int GetAutoElement(API_Elem_Head& head, bool openings, CKivCoord3DCrsPntArrayArray& outlines);
    // The outlines of an element's polygon from its memo; a polygon without contours gives none.
    [[nodiscard]] int ElementToKivArea(API_Guid& guid, API_Polygon& polygon, bool openings,
                                       CKivCoord3DCrsPntArrayArray& outlines);
    // Rebuilds every floor's automatic-area records from the sources on the plan that carry one (zones, slabs,
    // polylines, fills); the first error. A source on a story without a floor, or whose record cannot be read
    // whole, is passed over and named in the debug output; its data stays.
    [[nodiscard]] int GetAutoElement2();
    [[nodiscard]] int GetAutoElement2(API_ElemTypeID type);
    // The change test of every record of every floor under the progress window; APIERR_CANCEL when cancelled.
    int CheckAutoArea();

    // ---- Division of a polygon into figures (CSumetraParamDivide.cpp, CSumetraParamAddFigure.cpp) ------------
    // The polygons handed in run counter-clockwise. Every figure made takes its requested number from the front
    // of the reuse list (removing it) or, when the list is empty, from the start number, which is only read; its
    // item number is the first free one from there for its mark and numbering style on the floor. A figure kept
    // is appended, with the operator, to the work list when one is given. The first host error ends the making
    // of figures and is returned; figures made before it stay.
    //
    // Cut types 2 to 4: the polygon cut into strips, each strip made as a rectangle, a trapezoid or triangles.
    // A clockwise polygon is turned counter-clockwise first; one whose edges cross or touch gives no figure (as
    // its triangulation gives none). Cut type 4 leaves the polygon turned into the frame of its reference
    // direction.
    [[nodiscard]] int ToRect(CKivAreaCoord2D& polygon, CAutoCutType cut, COperatorTable::OPERATOR op,
                             CArea1ObjectWorkArray* work, CSelectList& numbers, int& start,
                             CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, short floor);
    // Cut type 1: one triangle figure per triangle of the polygon's triangulation (a clockwise polygon turned
    // counter-clockwise first); nothing (and 0) when the polygon cannot be triangulated.
    [[nodiscard]] int ToTriangle(CKivAreaCoord2D& polygon, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                                 CSelectList& numbers, int& start, CItemType1Table::ITEMTYPE mark,
                                 CItemType2Table::ITEMTYPE style, short floor);
    // A four-point piece: a rectangle when its sides are square within 2e-5 m, else a trapezoid when two
    // opposite sides are antiparallel within 1e-6 rad, else triangles.
    [[nodiscard]] int AddQuad(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                              CSelectList& numbers, int& start, CItemType1Table::ITEMTYPE mark,
                              CItemType2Table::ITEMTYPE style, short floor);
    // One figure of the piece on the floor (story number): a triangle of three vertices, a rectangle of four
    // corners (placed from the corner that makes its first side run towards growing x), a trapezoid of four
    // points whose first and third sides are antiparallel, a sector (AddArc) or a circular segment
    // (AddArcCenter) of an arc piece (centre, start, end, counter-clockwise). The figure takes the next figure
    // code; a figure whose area is below 1e-8 m², or whose piece has no extent to place, is not kept and leaves
    // no object (result 0). A story without a floor record makes nothing: APIERR_BADINDEX.
    [[nodiscard]] int AddTriangle(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                                  int& number, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                                  short floor);
    [[nodiscard]] int AddRect(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                              int& number, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                              short floor);
    [[nodiscard]] int AddTrapezoid(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                                   int& number, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                                   short floor);
    [[nodiscard]] int AddTrapezoid(CKivCoord2D& p1, CKivCoord2D& p2, CKivCoord2D& p3, CKivCoord2D& p4,
                                   COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work, int& number,
                                   CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, short floor);
    [[nodiscard]] int AddArc(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                             int& number, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, short floor);
    [[nodiscard]] int AddArcCenter(CKivAreaCoord2D& piece, COperatorTable::OPERATOR op, CArea1ObjectWorkArray* work,
                                   int& number, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                                   short floor);
    // Cut types 2 (strips between lines parallel to the x axis) and 3 (parallel to the y axis): the pieces,
    // counter-clockwise with their extents, appended to the list. Other cut types give no pieces.
    void ToRect1(CKivAreaCoord2D& polygon, CAutoCutType::AUTOCUTTYPE cut, CKivAreaCoord2DArray& pieces);
    // Cuts the block along the line parallel to the x axis (horizontal) or the y axis through the first vertex
    // where the outline stops or turns in that axis, and the pieces again, until no vertex cuts; the blocks
    // left appended to the list.
    void Divide1(CKivBlockCube& block, bool horizontal, CKivBlockCubeArray& blocks);
    // Cut type 4: the polygon cut by lines across (crossCut) or along the reference direction, which is the most
    // frequent edge direction (dominant) or the x axis. The pieces keep the extents of the turned frame.
    void ToRect2(CKivAreaCoord2D& polygon, bool crossCut, bool dominant, CKivAreaCoord2DArray& pieces);
    // Cuts the polygon along lines parallel to the y axis through the vertices where the outline turns back in
    // x, until every piece has at most four vertices or no vertex cuts; the pieces appended in order.
    void Divide3(CKivAreaCoord2D& polygon, CKivAreaCoord2DArray& pieces);

    // ---- Undo snapshots and floor copy (CSumetraParamUndo.cpp) -------------------------------------------------
    // Pushes a snapshot of the trees, of each floor's figure list (sharing the figures), of the calculation
    // elements and subtotal folders and of the two code counters.
    void SetUndo2();
    // Takes the top snapshot back and drops it: the trees, the items and the item-code counter, and the floors'
    // figure lists when the snapshot holds one list per floor (and there are floors). The figure-code counter
    // stays, so that no code handed out since is handed out again. Nothing on an empty stack.
    void DoUndo2();
    void ClearUndo2();
    // Deletes the figures of the floor of the story with their objects. The figures whose objects are gone
    // afterwards leave the floor and every calculation element; a deletion the host refuses changes no data.
    // 0 when the story has no floor, else the deletion's error (already shown).
    [[nodiscard]] int DeleteArea1(short story);
    // The reference-floor copy: the floor-copy dialog, then FloorCopy(source, targets) with its answer; 0 when
    // it was not closed with OK.
    [[nodiscard]] int FloorCopy();
    // Replaces the figures of each floor whose flag is set (the flags follow the floor list) by copies of the
    // source story's figures, with new codes, and gives every calculation element, in its record of that floor,
    // an entry for each copy of a figure that it holds on the source floor (same operator, rounding type and
    // line break). The source floor is never a target. Under the progress window, which can cancel
    // (APIERR_CANCEL); a figure that cannot be copied ends the copy with its error, and a floor whose figures
    // could not be deleted (the deletion shows why) with APIERR_CANCEL. Floors done before keep their copies.
    [[nodiscard]] int FloorCopy(short source, const std::vector<bool>& targets);

    // ---- Whole-data export and import (CSumetraParamExport.cpp) ------------------------------------------------
    // Writes the project data, every zone of the project and the placement of every figure's object to the file
    // at the archive version. Nothing in the plan changes. A file that cannot be created or written whole is not
    // left behind: the user is told ("<path>が保存できません") and the result is APIERR_GENERAL; else 0.
    [[nodiscard]] int Export(GS::UniString path);
    // Reads such a file into the project as the undoable command "スメトラ[インポート]": the project data is
    // replaced by the file's (the settings file read again, then the file's settings in use), its zones are made
    // again and its figures' objects placed again. A file that cannot be opened: APIERR_CANCEL, nothing shown. A
    // file of another version, one that ends early, or one that holds anything else than such a file is refused
    // whole: the user is told, the project and the plan stay as they were, APIERR_GENERAL. Otherwise 0, or the
    // first error of a figure object that could not be placed (shown).
    [[nodiscard]] int Import(GS::UniString path);
    // The file's sections after its version, in the archive's direction: floors with their figures, the main
    // tree, calculation elements, subtotal folders, new mark and numbering style, the two code counters, the
    // settings in use, the new cut type, the current tree; then the zones and figure placements of the plan
    // (taken from the project when writing). False when the element or folder list cannot be read whole; a read
    // past the end throws the archive's exception.
    [[nodiscard]] bool Serialize(CFileArchiveNew& ar, CWholeDataPlan& plan);

    // ---- Outputs (Src/Output/) ----------------------------------------------------------------------------------
    // The output command's Excel kind: nothing is made; 0.
    int ToExcel() { return 0; }
    // The CSV area schedule of every calculation tree: beside a saved solo project as its name and "　求積表.csv",
    // else where the user chooses in the save dialog. Per tree, the block of each floor that calculates and
    // outputs it, then its totals grid and its per-room list; the trees' current code is restored afterwards. The
    // file is written whole or not at all: a cancel in the progress window or a failed write leaves an earlier
    // file of that name as it was (a failed write is told). The result of the host's project-information request;
    // APIERR_CANCEL with nothing made when no file was chosen or the output was cancelled; APIERR_GENERAL when the
    // file could not be written.
    int ToCsv();
    // The totals grid of the current calculation tree: the items below its top item as columns headed by their
    // names by depth, a line per calculated floor (the highest first) with each item's rounded area, the line
    // "合計" and, with the 坪 switch, "合計(坪)". 1 when the user cancelled during the floor lines (the floors not
    // reached are then written as empty lines), else 0. Nothing without a current tree.
    int CsvOutputList2(CCsvFile& file, CDlgProgress& progress, const GS::UniString& title);
    // The per-room list of the current calculation tree: "各室 " and the title, the header, then per calculated
    // floor (the highest first) a line for each figure of its automatic areas with the source's zone data, the
    // figure object's ID and layer, the calculation elements of the tree that take it, mark, number, formula and
    // area; further formula lines below. 1 when the user cancelled (after an automatic area), else 0.
    int CsvOutputList3(CCsvFile& file, CDlgProgress& progress, const GS::UniString& title);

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
    // The zones of the project and the placements of the floors' figures, for the export.
    void CollectWholeDataPlan(CWholeDataPlan& plan);
    // An imported project's containers name no item, its counters lie above every code it holds, and its current
    // tree is one of its trees.
    void CheckImported();
    // Places the objects of the imported figures again; the first error.
    [[nodiscard]] int PlaceImportedFigures(const std::vector<CWholeDataFigure>& records);
    // Whether the host no longer has the object on the plan (deleted, or never known).
    static bool IsFigureObjectGone(const API_Guid& guid);
    // The stored record could not be taken over by the last load (newer or unreadable): SaveData must leave it.
    // Clear keeps it; the next load that takes the record over (or finds none) drops it.
    bool m_keepStoredRecord = false;
    // The items by signed code while an item-code pass runs. A copy of the project does not take them.
    struct ItemCodeIndex {
        const std::unordered_map<int, CAreaObject*>* index = nullptr;
        ItemCodeIndex() = default;
        ItemCodeIndex(const ItemCodeIndex&) noexcept {}
        ItemCodeIndex& operator=(const ItemCodeIndex&) noexcept { return *this; }
    } m_itemCodes;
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
    [[nodiscard]] int RefreshFigures(RefreshOutcome& outcome, bool deferWrites);
    // Writes the records of the figures (each object reserved for its write); the first error, shown.
    [[nodiscard]] static int WriteFigureRecords(const CArea1ObjectPtrArray& figures);
    // The two directions of Serialize. Reading refreshes the figures from the plan without writing into any
    // object; refreshResult receives the refresh's error. ReadWhole reads into a copy that replaces this object
    // only on success, and then writes what the refresh renewed and the sort indices that changed.
    void WriteRecord(CArchive& ar);
    [[nodiscard]] bool ReadRecord(CArchive& ar, RefreshOutcome& refresh, int& refreshResult);
    [[nodiscard]] bool ReadWhole(CArchive& ar, int& refreshResult);
    // After the trees and items of a stored record were read: the trees' containers carry code 0 and the
    // item-code counter is at least every item's code, whatever the record held.
    void RepairStoredCodes();
    // The refresh of the load: every story given its floor, the figures refreshed without writing, those whose
    // objects are gone dropped; false when it did not look at every object.
    [[nodiscard]] bool RefreshFromPlan(RefreshOutcome& refresh, int& refreshResult);
    // Writes what the kept refresh renewed, then the sort indices that changed.
    void KeepRefresh(const RefreshOutcome& refresh);
    // The body of "求積読込": its result, or LoadNewerRecord or LoadNotRead; unreadable when the user must be
    // told that the stored record could not be read.
    [[nodiscard]] int LoadCommand(bool skipRecord, bool& unreadable);
    [[nodiscard]] int ReadStoredRecord(bool& unreadable);
    // The calculation trees of the pattern file beside the add-on, or else one of two folders "未定義"; the
    // reference tree a copy of them.
    void MakeDefaultTrees();
    // The load's checks of trees, rounding sets and figure texts after the record was read.
    void CheckCurrentTree();
    void RenumberSortIndices();
    void RepairRoundingSets();
    int CheckFigureTexts();
    // Rebuilds the floors from the project's stories; false when they cannot be read.
    [[nodiscard]] bool RebuildFloors();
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

// Asks for the CSV file in the host's save dialog with the filter "CSVﾌｧｲﾙ (*.csv)": true with the chosen file's
// full path, false with the path cleared when the user cancelled.
bool GetSaveCsvFilename(GS::UniString& path);
