#pragma once

#include <functional>
#include <vector>

#include "ACAPI.hpp"
#include "CGSUtil.h"
#include "CKivCoord2D.h"
#include "CMyUserData.h"
#include "UniString.hpp"

class CArea2List;
class CAreaListAttr;
class CSumetraParam;

// The area-schedule object "OrvekSoftwareAreaSchedule": an object whose library part draws a table (求積表) of
// marks, numbers, formulas and areas from the GDL parameters the add-on writes. What the writers of the figure
// list, the calculation elements, the subtotal folders and the automatic areas share: the placement of one object,
// the chain of parameter writes and the parts of the header that several of them write alike.
//
// Paging: a writer lists at most a row limit of rows from a start index, advances the index by the rows it took
// and reports the row steps the object occupies, so that the caller places the next object below it until the
// index has reached the end of its list.
namespace AreaSchedule {

// The library part's name.
extern const GS::uchar_t* const PartName;
// Texts the tables show.
extern const GS::uchar_t* const HeaderMark;     // 記号
extern const GS::uchar_t* const HeaderFormula;  // 計算式
extern const GS::uchar_t* const HeaderArea;     // 面積
extern const GS::uchar_t* const TotalText;      // 合計
extern const GS::uchar_t* const TypeRows;       // 求積表: a table of rows
extern const GS::uchar_t* const TypeTotal;      // 求積表の合計: a one-row total table

// The add-on's record of the elements an output draws (type tag 700, version 1), by which the next output and the
// teamwork commands find them.
CMyUserData ElementRecord();

// The rows one object takes at most: the value of the settings, and at least 1, so that every object takes a row
// and a paged list always comes to its end.
int RowLimit(int rowsPerObject);

// The writes into the parameter list the host holds open ('CHGP'). Send writes only while no write has failed and
// keeps the first failure; Try writes only while no write has failed and does not look at its own result.
class Params {
public:
    template <class T>
    Params& Send(const char* name, T value, int ind1 = 0, int ind2 = 0)
    {
        if (m_err == 0) m_err = CGSUtil::ChangeObjectParameter(name, value, ind1, ind2);
        return *this;
    }
    template <class T>
    Params& Try(const char* name, T value, int ind1 = 0, int ind2 = 0)
    {
        if (m_err == 0) static_cast<void>(CGSUtil::ChangeObjectParameter(name, value, ind1, ind2));
        return *this;
    }
    // The cells of one row of "matrix_area" (columns 1 mark, 2 number, 3 formula, 4 area).
    Params& Row(int row, const GS::UniString& mark, const GS::UniString& number, const GS::UniString& formula,
                const GS::UniString& area);
    // "matrix_heder_text": 記号 at (1, firstColumn), 計算式 at (2, 1), 面積 at (3, 1).
    Params& Headers(int firstColumn);
    // "matrix_colw1" to "matrix_colw3" and "matrix_rowh" of the record.
    Params& Widths(const CAreaListAttr& attr);
    // "matrix_pen", "text_pen" and "text_pen_minus": the colour when it is 1 or more, else the record's pens.
    Params& Pens(const CAreaListAttr& attr, int colour);
    // The head of an element's or automatic area's table: "matrix_title_b", "head_show", "text_size", the
    // headers, the widths and row height, the pens, "text_font", "total_text" 合計 and "matrix_title".
    Params& TableHead(const CAreaListAttr& attr, int colour, const GS::UniString& title);
    // "show_mark" and the mark and number beside the title and of the table's item, their results not looked at.
    Params& Marks(bool show, const GS::UniString& mark, const GS::UniString& number);

    bool Ok() const { return m_err == 0; }
    int Result() const { return m_err; }

private:
    int m_err = 0;
};

// The body rows of figure entries (a calculation element's, an automatic area's), from the start index while
// fewer than the row limit are taken: the figure's mark, number, formula (its line breaks placed for the line
// width) and "-" before the entry's rounded area when the entry subtracts. Every row adds the formula's lines to
// rowsUsed; after a failed write the rows are still counted but no longer written. Then rowsUsed grows by 2 and
// the start index by the rows taken, which are returned.
int EntryRows(Params& params, CSumetraParam* param, const std::vector<CArea2List*>& entries, int* start,
              int rowsPerObject, int lineWidth, int* rowsUsed);

// The writer of one object's parameters, in the form of the writers' SetParam: it opens the list of the owner,
// writes, fetches the list into the second argument when nothing failed, closes the list and returns the first
// error. A writer that has nothing to write returns 0 and fetches nothing.
using ParamWriter = std::function<int(API_ParamOwnerType&, API_GetParamsType&)>;

// Places one schedule object: the library part found, its parameters written by write (the owner the library
// part), an object made from the host's defaults at the position on the layer with the part's sizes of the
// fetched list and those parameters, the current tree item's layer shown and unlocked, and the object tagged with
// the add-on's element record (type tag 700, version 1) so that a later output finds it. The first error; nothing
// is placed when the part is missing, the parameters cannot be written or the writer fetched nothing (0 then).
[[nodiscard]] int Place(CSumetraParam* param, short layer, const CKivCoord2D& position, const ParamWriter& write);

}  // namespace AreaSchedule
