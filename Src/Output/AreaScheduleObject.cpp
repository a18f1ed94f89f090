/*
 * Writes the GDL parameters of area-schedule objects and places the objects in the plan. A table
 * writer chains its calls on one Params, whose first failed Send stops the later writes and is
 * what Result returns. Place runs such a writer, builds the element from the host's defaults and
 * the fetched list, and tags it. The order in Place matters: the library part's index is needed to
 * name the parameter owner, and the parameters have to be fetched before the element can be
 * created.
 */
#include "AreaScheduleObject.h"

#include <algorithm>

#include "AreaFigureCommon.h"
#include "CArea2Object.h"
#include "CAreaListAttr.h"
#include "CMyUserData.h"
#include "CSumetraParam.h"

namespace AreaSchedule {

const GS::uchar_t* const PartName = u"OrvekSoftwareAreaSchedule";
const GS::uchar_t* const HeaderMark = u"記号";
const GS::uchar_t* const HeaderFormula = u"計算式";
const GS::uchar_t* const HeaderArea = u"面積";
const GS::uchar_t* const TotalText = u"合計";
const GS::uchar_t* const TypeRows = u"求積表";
const GS::uchar_t* const TypeTotal = u"求積表の合計";

CMyUserData ElementRecord()
{
    CMyUserData record;
    record.SetType(CMyUserDataCore::TYPE_SUMETRA);
    record.SetVersion(CMyUserData::CurrentVersion);
    return record;
}

int RowLimit(int rowsPerObject) { return rowsPerObject < 1 ? 1 : rowsPerObject; }

Params& Params::Row(int row, const GS::UniString& mark, const GS::UniString& number, const GS::UniString& formula,
                    const GS::UniString& area)
{
    return Send("matrix_area", mark, row, 1)
        .Send("matrix_area", number, row, 2)
        .Send("matrix_area", formula, row, 3)
        .Send("matrix_area", area, row, 4);
}

Params& Params::Headers(int firstColumn)
{
    // TableHead passes 0 here and the folder table 1, so the two differ only in the second index
    // of the first heading.
    return Send("matrix_heder_text", HeaderMark, 1, firstColumn)
        .Send("matrix_heder_text", HeaderFormula, 2, 1)
        .Send("matrix_heder_text", HeaderArea, 3, 1);
}

Params& Params::Widths(const CAreaListAttr& attr)
{
    return Send("matrix_colw1", attr.colW1)
        .Send("matrix_colw2", attr.colW2)
        .Send("matrix_colw3", attr.colW3)
        .Send("matrix_rowh", attr.rowH);
}

Params& Params::Pens(const CAreaListAttr& attr, int colour)
{
    // Colour 3 gives pen 3 to all three parameters; colour 0 leaves each with its own pen from the
    // record.
    const auto pen = [colour](short own) { return colour >= 1 ? colour : static_cast<int>(own); };
    return Send("matrix_pen", pen(attr.matrixPen))
        .Send("text_pen", pen(attr.textPen))
        .Send("text_pen_minus", pen(attr.textPenMinus));
}

Params& Params::TableHead(const CAreaListAttr& attr, int colour, const GS::UniString& title)
{
    return Send("matrix_title_b", attr.titleShow)
        .Send("head_show", attr.headShow)
        .Send("text_size", attr.textSize)
        .Headers(0)
        .Widths(attr)
        .Pens(attr, colour)
        .Send("text_font", attr.textFont)
        .Send("total_text", TotalText)
        .Send("matrix_title", title);
}

Params& Params::Marks(bool show, const GS::UniString& mark, const GS::UniString& number)
{
    // A failure of one of these leaves m_err at 0, so the Sends that follow in the chain still
    // run; after an earlier failed Send they are skipped like the others.
    return Try("show_mark", show)
        .Try("matrix_title_mark1", mark)
        .Try("matrix_title_mark2", number)
        .Try("matrix_mark1", mark)
        .Try("matrix_mark2", number);
}

int EntryRows(Params& params, CSumetraParam* param, const std::vector<CArea2List*>& entries, int* start,
              int rowsPerObject, int lineWidth, int* rowsUsed)
{
    // Three entries with formulas of one line, no figure and two lines add 2, 1 and 3 to rowsUsed,
    // and the closing 2 makes 8, while start moves on by 3. A start at or past the end takes no
    // row but still adds the 2.
    const int limit = RowLimit(rowsPerObject);
    *start = std::max(*start, 0);
    int rows = 0;
    for (std::size_t i = static_cast<std::size_t>(*start); i < entries.size() && rows < limit; ++i) {
        ++rows;
        const CArea2List* entry = entries[i];
        if (entry == nullptr || !entry->m_figure) {
            // An entry without its figure keeps its place as an empty row.
            params.Row(rows, GS::UniString(), GS::UniString(), GS::UniString(), GS::UniString());
            *rowsUsed += 1;
            continue;
        }
        CArea1Object& figure = *entry->m_figure;
        const GS::UniString formula = figure.GetEquation(param, false, static_cast<double>(lineWidth));
        params.Row(rows, figure.GetMarkStr(param), figure.GetItemNoStr(param), formula,
                   entry->GetSignedRoundAreaStr(param));
        *rowsUsed += figure.GetEquationLines() + 1;
    }
    *rowsUsed += 2;
    *start += rows;
    return rows;
}

int Place(CSumetraParam* param, short layer, const CKivCoord2D& position, const ParamWriter& write)
{
    if (param == nullptr) return APIERR_BADPARS;
    int libInd = 0;
    if (const int err = GetLibPartInd(GS::UniString(PartName), &libInd)) return err;

    API_ParamOwnerType owner = {};
    owner.libInd = libInd;
    owner.typeID = API_ObjectID;
    FetchedParams list;
    if (const int err = write(owner, list.get())) return err;
    // A writer with nothing to write leaves the list unfetched: no object.
    if (list.get().params == nullptr) return NoError;

    API_Element element = {};
    // ACAPI_Element_GetDefaults reads the element type from the header, so it has to be set before
    // the call.
    element.header.typeID = API_ObjectID;
    if (const GSErrCode err = ACAPI_Element_GetDefaults(&element, nullptr)) return err;
    API_ObjectType& object = element.object;
    object.head.typeID = API_ObjectID;
    object.head.layer = layer;
    object.libInd = libInd;
    object.pos = {position.x, position.y};
    object.angle = 0.0;
    object.xRatio = list.get().a;
    object.yRatio = list.get().b;

    // The result is dropped, so a failure here does not stop the placement.
    static_cast<void>(CGSUtil::ShowAndUnlockLayer(param->GetLayer()));

    API_ElementMemo memo = {};
    // The memo only borrows the handle that list holds, so list has to live past
    // ACAPI_Element_Create.
    memo.params = list.get().params;
    if (const GSErrCode err = ACAPI_Element_Create(&element, &memo)) return err;

    // The tag can be written only now, because ACAPI_Element_Create fills in the header's guid
    // that identifies the new element.
    CMyUserData record = ElementRecord();
    return record.SetUserData(&element.header);
}

}  // namespace AreaSchedule
