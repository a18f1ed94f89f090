#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ACAPI.hpp"
#include "CArea1Object.h"
#include "CKivCoord2D.h"
#include "CSumetraParam.h"
#include "UniString.hpp"

class CAttributeCommonParam;
class CGSElementMemo;
class CSumetraUserDataCore;

// What the figure classes share: their library parts, the writing of GDL parameters inside the host's parameter
// lists, the placement and the change of a placed object, the reading of parameters back from it, and the legacy
// tail of older user-data records.

// The index of the figure library part (library-part type 12) of that name; index 0 and the host's error when no
// part of that name is loaded.
[[nodiscard]] int GetLibPartInd(const GS::UniString& name, int* index);

// Writes parameters one by one into the parameter list the host holds open; after the first write that fails
// the later ones are left out and Result() gives its error.
class FigureParamWriter {
public:
    FigureParamWriter& Number(const char* name, double value);
    FigureParamWriter& Integer(const char* name, int value);
    FigureParamWriter& Switch(const char* name, bool value);
    FigureParamWriter& Text(const char* name, const GS::UniString& value);
    // The layout parameters every kind shares: "area_symbol_font", "area_symbol_size", "area_size_f",
    // "area_dim_size", "area_fill", "area_fill_pen" and "area_fill_back_pen" (both fill pens 0 with the
    // no-fill-pen switch on).
    FigureParamWriter& CommonLayout(const CAttributeCommonParam& attr, bool noFillPens);
    // "area_symbol_pen" and "area_cont_pen": the figure colour when it is 1 or more, else the record's pens.
    FigureParamWriter& CommonPens(const CAttributeCommonParam& attr, int colour);
    int Result() const { return m_err; }

private:
    int m_err = 0;
};

// The pen a figure writes: its colour when that is 1 or more, else the pen of the settings.
int FigurePen(int colour, short settingsPen);

// A parameter list fetched from the host ('GPAR'), released when it goes.
class FetchedParams {
public:
    FetchedParams() { BNZeroMemory(&m_list, sizeof m_list); }
    ~FetchedParams() { ACAPI_DisposeAddParHdl(&m_list.params); }
    FetchedParams(const FetchedParams&) = delete;
    FetchedParams& operator=(const FetchedParams&) = delete;
    API_GetParamsType& get() { return m_list; }

private:
    API_GetParamsType m_list;
};

// The wrapper form of the figures' SetParam: opens the owner's parameter list, runs write, on success fetches the
// changed list into params, and closes the list in every case; the first error.
[[nodiscard]] int WriteInParamList(API_ParamOwnerType& owner, API_GetParamsType& params,
                                   const std::function<int()>& write);

// The placement of a new figure object (CreateObject of every kind).
struct FigurePlacement {
    const char16_t* part = nullptr;
    short floor = 0;
    short layer = 0;
    CKivCoord2D origin;
    double angle = 0.0;
    // The record's x and y size before the parameters are written (triangle, rectangle, trapezoid, ellipse).
    std::optional<std::pair<double, double>> sizes;
    // The parameters are written before the record takes the host's defaults (circle, arcs).
    bool paramsFirst = false;
};
// Finds the part, fills the figure's object record from the host's defaults, writes the parameters with setParam
// (the wrapper form, owner the library part), places the object on the layer of the current tree item (shown and
// unlocked) and, on the floor plan only, stores the figure's record in its user data and attaches an observer.
// The first error; nothing is placed when the parameters cannot be written.
[[nodiscard]] int PlaceFigure(CSumetraParam* param, CArea1Object& figure, const FigurePlacement& placement,
                              const std::function<int(API_ParamOwnerType&, API_GetParamsType&)>& setParam);

// What the change of a placed object sets in its record, each marked in the change mask only when it differs
// from the record (a NaN always does).
struct FigureChange {
    CKivCoord2D position;
    std::optional<double> angle;
    std::optional<double> a;
    std::optional<double> b;
};
// The full change: opens the object's parameter list, sets what differs in the record, rewrites the parameters
// with write (its result not used), fetches and closes the list, and changes the element, its layer shown and
// unlocked meanwhile. The result of the element change (of the list's opening when that fails).
[[nodiscard]] int ChangeFigure(CArea1Object& figure, const FigureChange& change, const std::function<int()>& write);

// Refreshes the figure's object record from the plan; the host's error, the record unchanged then.
[[nodiscard]] int RefreshFigureObject(CArea1Object& figure);

// The numbers of the named parameters of a placed object (names compared as ASCII text); a name the object does
// not have leaves its value. Taken from the memo when one is given (one the caller already read), else from the
// object's memo read now: the error of that read, the values unchanged then.
[[nodiscard]] int ReadFigureNumbers(const API_Guid& guid, const std::vector<std::pair<const char*, double*>>& wanted,
                                    const CGSElementMemo* memo = nullptr);

// The texts on a figure's object and the texts computed now, by parameter name.
using FigureTexts = std::vector<std::pair<const char*, GS::UniString>>;
// Reads the object's texts first, each passed through the host's default narrow code and back; false when its
// parameters cannot be read (*error then holds the host's error
// when asked for). Otherwise whether any text on the object differs from its computed text, in the order given
// (a text the object lacks counts as empty).
// The texts are computed from that memo: computed(memo) reads the object's numbers from it rather than asking the
// host for the same memo again.
bool FigureTextsStale(const API_Guid& guid, const std::function<FigureTexts(const CGSElementMemo& memo)>& computed,
                      int* error = nullptr);

// An area computed in doubles as the int64 of 1e-8 m²: truncated toward zero; 0 for a value that is no number,
// the nearest int64 for one beyond its range.
long long FigureArea(double area);

// The formula's line width as an int: the limit truncated toward zero, kept inside the range of int (a NaN
// counts as 0).
int FormulaLimit(double limit);

// The legacy tail of an older record: when reading a record of version 1 whose block holds at least 5 bytes, or
// of version 2, the given number of doubles (with a leading point list for the arc by three points) follow the
// common fields and are read and dropped. A point count below 0 or beyond the bytes left makes the record
// unreadable (the stream's exception 2).
void ReadLegacyTail(CSumetraUserDataCore& ud, int doubles, bool pointList = false);

// A figure's copy on another floor: the figure-code counter advances (also when the copy fails) and a new figure
// of the class with the counter's value as its code and this figure's mark, numbering style and number is
// completed by the base (CArea1Object::CopyObject).
template <class Figure> [[nodiscard]] int CopyFigure(CSumetraParam* param, short floor, Figure& source)
{
    if (param == nullptr) return APIERR_BADPARS;
    ++param->m_area1Counter;
    auto copy = std::make_shared<Figure>(param, param->m_area1Counter, source.m_mark, source.m_style, source.m_itemNo);
    return source.CArea1Object::CopyObject(param, floor, copy);
}
