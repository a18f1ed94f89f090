// The drawing of an area-drawing worksheet: the figure copies, the figure list, the folder and element schedules
// and the automatic-area schedules, laid out by the output layout.
#include <algorithm>
#include <vector>

#include "AreaFigureCommon.h"
#include "AreaScheduleObject.h"
#include "CDlgProgress.h"
#include "CSumetraParam.h"
#include "CWorksheetFloor.h"

namespace {

// One text height in model metres, one table width with its gap and one row step of a schedule record.
double U(double scale, const CAreaListAttr& attr) { return scale * attr.textSize / 1000.0; }
// With text size 2.5 at scale 100, U is 0.25 m. Columns of 20, 30 and 10 with a gap of 2 then give
// a width of 62 × 0.25 = 15.5 m, and R is 0.5 m.
double W(double scale, const CAreaListAttr& attr)
{
    // Column widths and gap are counted in text heights, so a table scales as a whole with its
    // text size. The cast makes the sum a double before it is multiplied.
    return static_cast<double>(attr.colW1 + attr.colW2 + attr.colW3 + attr.indent) * U(scale, attr);
}
double R(double scale, const CAreaListAttr& attr) { return 2.0 * U(scale, attr); }

// The drawing scale of the current database; 1.0 when it cannot be read, whose error is returned.
int ReadScale(double& scale)
{
    scale = 1.0;
    const GSErrCode err = ACAPI_Database(APIDb_GetDrawingScaleID, &scale);
    // The scale is set back to 1.0 so that callers which still compute positions after a failure
    // work with a defined value.
    if (err != NoError) scale = 1.0;
    return err;
}

// Places the objects of one paged list with place(start, used) from the cursor down until the start index has
// reached count (at least one object), each object moving the cursor down by its rows and the gap of the record.
// The first error ends it; so does an object that took no row, so that the list always comes to an end.
template <class PlaceOne>
int PlacePaged(std::size_t count, double rowStep, int gapRows, CKivCoord2D& cursor, PlaceOne placeOne)
{
    // The index is owned here and advanced by the callback. With 25 entries and a callback that
    // takes 10 at a time, it goes 0, 10, 20 and then 25 or more, which ends the loop after three
    // objects.
    int start = 0;
    do {
        const int before = start;
        int used = 0;
        const int err = placeOne(start, used);
        // The cursor drops before the error is looked at, so a caller that goes on to use it sees
        // the rows taken. With a gap of 2, 11 used rows and a row step of 0.5 m it drops 6.5 m.
        cursor.y -= static_cast<double>(gapRows + used) * rowStep;
        if (err != NoError) return err;
        // An object that did not advance the index would be placed again with the same start for
        // ever, so the paging stops with what has been placed.
        if (start <= before) break;
    } while (static_cast<std::size_t>(start) < count);
    return NoError;
}

}  // namespace

int CWorksheetFloor::Layout() const
{
    const int layout = m_param->m_outputLayout;
    // The switches below handle 3 in their default branch, so a stored 0 or 7 has to be turned
    // into 1 here to get the first layout.
    return layout >= 1 && layout <= 3 ? layout : 1;
}

const CAreaListAttr& CWorksheetFloor::Figures() const { return m_param->m_env.m_figureList; }
const CAreaListAttr& CWorksheetFloor::Elements() const { return m_param->m_env.m_elementList; }
const CAreaListAttr& CWorksheetFloor::Folders() const { return m_param->m_env.m_subtotalList; }
const CAreaListAttr& CWorksheetFloor::AutoAreas() const { return m_param->m_env.m_floorSheetList; }

int CWorksheetFloor::DrawArea1Element(CFloorParam* floor, CDlgProgress& progress, CKivCoord3D& P)
{
    const short layer = m_param->GetLayer();
    const short outputLayer = m_param->m_env.m_outputLayer;
    for (const CArea1ObjectPtr& figure : floor->m_figures) {
        // Figures on other layers are not copied but still count as a progress step, in line with
        // the range set in Create, which includes all figures of the floor.
        if (figure->m_object.head.layer == layer) {
            API_ObjectType copy = {};
            if (const int err = figure->CreateElement(m_param, &copy, outputLayer)) return err;
            CMyUserData record = AreaSchedule::ElementRecord();
            // The tag is what the next output's DeleteObject searches by, so each copy gets it
            // straight after it is made.
            if (const GSErrCode err = record.SetUserData(&copy.head)) return err;
            API_Box3D box = {};
            if (const GSErrCode err = ACAPI_Database(APIDb_CalcBoundsID, &copy.head, &box)) return err;
            // P starts at the origin and only grows. Boxes ending at x = 4 and x = 9 leave P.x at
            // 9, while a sheet whose figures lie wholly at negative coordinates keeps 0.
            P.x = std::max(P.x, box.xMax);
            P.y = std::max(P.y, box.yMax);
        }
        progress.StepIt();
        if (progress.CheckAbort()) return APIERR_CANCEL;
    }
    return NoError;
}

int CWorksheetFloor::DrawArea1List(CFloorParam* floor, CDlgProgress&, CKivCoord3D& P)
{
    double s = 1.0;
    const int scaleErr = ReadScale(s);
    const CAreaListAttr& fi = Figures();
    // The gap is added to P itself, even when the layer has no figure, so the columns to the right
    // start at the same distance with or without a figure list.
    P.x += static_cast<double>(fi.indent) * U(s, fi);
    CKivCoord2D cursor(P.x, P.y);
    if (scaleErr != NoError) return scaleErr;
    const short layer = m_param->GetLayer();
    const int count = floor->m_figures.GetSize(layer);
    // PlacePaged places at least one object, so an empty list has to leave before it.
    if (count < 1) return NoError;
    // The list's objects stand one row further apart than the row gap says.
    return PlacePaged(static_cast<std::size_t>(count), R(s, fi), fi.gapRows + 1, cursor, [&](int& start, int& used) {
        return floor->m_figures.CreateObject(m_param, layer, cursor, &start, fi.rowsPerObject, &used);
    });
}

int CWorksheetFloor::DrawArea2(CFloorParam* floor, CDlgProgress& progress, CKivCoord3D& P)
{
    double s = 1.0;
    const int scaleErr = ReadScale(s);
    CAreaTree* root = m_param->GetTree();
    // Without a tree there is nothing to draw, and the result is then that of reading the scale, 0
    // when it was read.
    if (root == nullptr || scaleErr != NoError) return scaleErr;
    // The width of the figure list is reserved whether or not it was drawn. DrawAutoArea later
    // starts from this moved P.
    P.x += W(s, Figures());
    if (root->m_children.empty()) {
        DBPrintf("Area-drawing worksheet: the tree %d has no item below its root; no folder or element schedule\n",
                 root->m_code);
        return NoError;
    }
    // The schedules come from the first item below the root and what hangs under it; further
    // children of the root are not visited here.
    CAreaTree* top = &root->m_children.front();
    CKivCoord2D folders(P.x, P.y);
    if (const int err = OutputArea4(floor, top, progress, folders, s)) return err;
    const CAreaListAttr& fo = Folders();
    // Layout 1 sets folders in a row and elements in a second row below it, a fixed gap plus 4
    // rows down: with a gap of 2 and a row step of 0.5 m that is 3 m. The other layouts use
    // columns, so the elements start one folder width to the right.
    CKivCoord2D elements = Layout() == 1
                               ? CKivCoord2D(P.x, P.y - static_cast<double>(fo.gapRows + 4) * R(s, fo))
                               : CKivCoord2D(P.x + W(s, fo), P.y);
    return OutputArea2(floor, top, progress, elements, s);
}

int CWorksheetFloor::OutputArea4(CFloorParam* floor, CAreaTree* node, CDlgProgress& progress, CKivCoord2D& cursor,
                                 double scale)
{
    // A node marked for removal ends the descent, so its children get no schedule either.
    if (node->m_deleteMark) return NoError;
    CAreaObject* item = m_param->GetAreaObject(node->m_code);
    // The sign of the code tells the kinds apart: positive codes are folders, negative ones
    // calculation elements. The unchecked cast below depends on that rule.
    if (node->m_code > 0 && item != nullptr) {
        auto& folder = static_cast<CArea4Object&>(*item);
        const CAreaListAttr& fo = Folders();
        const short story = floor->m_story;
        const short layer = m_param->m_env.m_outputLayer;
        // Paging moves this copy. The shared cursor is advanced separately below, by the rule of
        // the layout.
        CKivCoord2D c = cursor;
        int err = NoError;
        if (folder.m_listType == CArea2ListTypeTable::LISTTYPE_LIST) {
            std::vector<CArea4ObjectListRow> rows = folder.GetList(m_param, node, story);
            // A folder with no rows places no object, yet its place is still taken in layouts 1
            // and 2, where the cursor moves by a fixed amount.
            if (!rows.empty()) {
                err = PlacePaged(rows.size(), R(scale, fo), fo.gapRows, c, [&](int& start, int& used) {
                    return folder.CreateObject(m_param, node, story, layer, c, &rows, &start, fo.rowsPerObject, &used);
                });
            }
        } else {
            int used = 0;
            err = folder.CreateObject(m_param, node, story, layer, c, nullptr, nullptr, 0, &used);
            c.y -= static_cast<double>(fo.gapRows + used) * R(scale, fo);
        }
        // Layout 1 goes one table width to the right, layout 2 a fixed gap plus 4 rows down
        // whatever the schedule's length, and layout 3 to below the rows really used.
        switch (Layout()) {
        case 1: cursor.x += W(scale, fo); break;
        case 2: cursor.y -= static_cast<double>(fo.gapRows + 4) * R(scale, fo); break;
        default: cursor.y = c.y; break;
        }
        if (err != NoError) return err;
    }
    // The children follow their parent with the same cursor, so a whole branch is laid out before
    // the next sibling.
    for (CAreaTree& child : node->m_children) {
        if (const int err = OutputArea4(floor, &child, progress, cursor, scale)) return err;
    }
    return NoError;
}

int CWorksheetFloor::OutputArea2(CFloorParam* floor, CAreaTree* node, CDlgProgress& progress, CKivCoord2D& cursor,
                                 double scale)
{
    if (node->m_deleteMark) return NoError;
    CAreaObject* item = m_param->GetAreaObject(node->m_code);
    // The counterpart of the test in OutputArea4: folders are passed over here, but their children
    // are still visited, so elements at any depth below the top item are reached.
    if (node->m_code < 0 && item != nullptr) {
        auto& element = static_cast<CArea2Object&>(*item);
        const CAreaListAttr& el = Elements();
        const short story = floor->m_story;
        const short layer = m_param->m_env.m_outputLayer;
        // Layouts 2 and 3 stack the objects in the element column itself; layout 1 in a column of their own.
        CKivCoord2D own = cursor;
        // As a reference, p makes the paging move the shared cursor in layouts 2 and 3, so the
        // next element starts below the last object of this one. In layout 1 the cursor keeps its
        // height.
        CKivCoord2D& p = Layout() == 1 ? own : cursor;
        int err = NoError;
        // The paged list is used only for an element that is not a total schedule on this story
        // and has the list type. Unlike a folder's, an empty list is not skipped and still gets
        // one object.
        if (!element.IsTotalSchedule(story) && element.m_listType == CArea2ListTypeTable::LISTTYPE_LIST) {
            std::vector<CArea2List*> entries = CArea2Object::GetList(element.m_floors.SearchFloor(story));
            err = PlacePaged(entries.size(), R(scale, el), el.gapRows, p, [&](int& start, int& used) {
                return element.CreateObject(m_param, story, node, layer, p, &used, &entries, &start, el.rowsPerObject);
            });
        } else {
            int used = 0;
            // Without entries and a start index there is nothing to page, so one call places the
            // whole schedule and reports its rows for the step down.
            err = element.CreateObject(m_param, story, node, layer, p, &used, nullptr, nullptr, 1);
            p.y -= static_cast<double>(el.gapRows + used) * R(scale, el);
        }
        if (Layout() == 1) cursor.x += W(scale, el);
        if (err != NoError) return err;
    }
    for (CAreaTree& child : node->m_children) {
        if (const int err = OutputArea2(floor, &child, progress, cursor, scale)) return err;
    }
    return NoError;
}

int CWorksheetFloor::DrawAutoArea(CFloorParam* floor, CDlgProgress&, CKivCoord3D& P)
{
    double s = 1.0;
    const int scaleErr = ReadScale(s);
    const CAreaListAttr& fo = Folders();
    const CAreaListAttr& el = Elements();
    const CAreaListAttr& au = AutoAreas();
    CKivCoord2D area(P.x, P.y);
    if (Layout() == 1) {
        // In layout 1 the automatic areas form a third row, below those of the folders and the
        // elements. With gaps of 2 and row steps of 0.5 m in both records this is 3 + 3 = 6 m
        // down.
        area.y -= static_cast<double>(fo.gapRows + 4) * R(s, fo) + static_cast<double>(el.gapRows + 4) * R(s, el);
    } else {
        area.x += W(s, fo) + W(s, el);
    }
    const short layer = m_param->m_env.m_outputLayer;
    for (CAutoAreaParam& source : floor->m_autoAreas) {
        const CArea1ObjectPtrArray figures = source.GetAutoArea(m_param);
        // The record lives for one pass of the loop and exists to feed the entries and their total
        // to CreateObject2. It is not stored on the floor.
        CArea2ObjectFloor record;
        record.m_floor = floor->m_story;
        record.m_mode = CArea2ObjectFloor::MODE_AUTO;
        for (const CArea1ObjectPtr& figure : figures) {
            record.m_list.emplace_back(figure, figure->m_autoArea.m_operator, -1);
        }
        // Each entry stands before the first whose figure has a larger sort index.
        std::stable_sort(record.m_list.begin(), record.m_list.end(), [](const CArea2List& a, const CArea2List& b) {
            return a.m_figure->m_sortIndex < b.m_figure->m_sortIndex;
        });
        CKivCoord2D c = area;
        // A failed scale read does not leave the method at once: no object is placed, and the
        // error is returned after the loop.
        if (scaleErr == NoError && !figures.empty()) {
            const GS::UniString name = source.GetName();
            const int err = PlacePaged(figures.size(), R(s, au), au.gapRows, c, [&](int& start, int& used) {
                return CreateObject2(m_param, name, &record, layer, c, &start, au.rowsPerObject, &used);
            });
            if (err != NoError) return err;
        }
        // An area without figures still takes a slot in layouts 1 and 2. In layout 3 it takes
        // none, because c was not moved and the height stays the same.
        switch (Layout()) {
        case 1: area.x += W(s, au); break;
        case 2: area.y -= static_cast<double>(au.gapRows + 4) * R(s, au); break;
        default: area.y = c.y; break;
        }
    }
    return scaleErr;
}

int CWorksheetFloor::CreateObject2(CSumetraParam* param, const GS::UniString& name, CArea2ObjectFloor* record,
                                   short layer, const CKivCoord2D& position, int* start, int rowsPerObject,
                                   int* rowsUsed)
{
    // The callback only passes the paging arguments on. The start index and the row count come
    // back through the pointers, which is how PlacePaged learns of the progress.
    return AreaSchedule::Place(param, layer, position, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        return SetParam(param, name, record, start, rowsPerObject, rowsUsed, owner, params);
    });
}

int CWorksheetFloor::SetParam(CSumetraParam* param, const GS::UniString& name, CArea2ObjectFloor* record, int* start,
                              int rowsPerObject, int* rowsUsed, API_ParamOwnerType& owner, API_GetParamsType& params)
{
    if (param == nullptr || record == nullptr || start == nullptr || rowsUsed == nullptr) return APIERR_BADPARS;
    const CAreaListAttr& au = param->m_env.m_floorSheetList;
    return WriteInParamList(owner, params, [&]() -> int {
        AreaSchedule::Params p;
        p.TableHead(au, 0, name).Marks(au.markShow, GS::UniString(), GS::UniString()).Send("type", AreaSchedule::TypeRows);
        // The pointers lead into the record's own list, so that list must not grow or be sorted
        // while they are in use.
        std::vector<CArea2List*> entries;
        for (CArea2List& entry : record->m_list) entries.push_back(&entry);
        const int rows = AreaSchedule::EntryRows(p, param, entries, start, rowsPerObject, au.colW2, rowsUsed);
        // EntryRows has moved the start index past the entries it wrote, so reaching the end marks
        // the last object, the one that carries the total.
        if (static_cast<std::size_t>(*start) >= entries.size()) {
            // Without a default rounding rule the total is written with the largest number of
            // digits.
            CRoundTypeItem* rule = param->GetArea2ListDefaultRoundType();
            const GS::UniString total = param->GetAreaStr(record->GetOrgArea(param),
                                                          rule != nullptr ? rule->digits : CSumetraParam::GetDigitMax());
            // The total takes one row after the entries: with 7 entry rows the count sent is 8 and
            // row 8 holds the total. The used rows grow by the same one, so that the next object
            // or area keeps its gap.
            p.Send("matrix_rowcnt", rows + 1)
                .Row(rows + 1, GS::UniString(), GS::UniString(), AreaSchedule::TotalText, total)
                .Send("total_show", false);
            *rowsUsed += 1;
        } else {
            p.Send("matrix_rowcnt", rows).Send("total_show", false);
        }
        return p.Result();
    });
}
