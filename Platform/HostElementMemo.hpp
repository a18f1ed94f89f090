// Element memos of the host model (internal to the stand-in).
#pragma once

#include "HostState.hpp"

namespace HostModel {

struct PolygonData {
    std::vector<API_Coord> coords;
    std::vector<Int32> pends;
    std::vector<API_PolyArc> parcs;
};

// Whether elements of the type carry a polygon in their memo, and which
// polygon record of the element counts it.
bool IsPolygonType(API_ElemTypeID type);
const API_Polygon* ElementPolygon(const API_Element& element);
API_Polygon* ElementPolygon(API_Element& element);

// Reads and checks a polygon of the counts poly from the memo's handles:
// enough entries, contour ends from 0 rising to nCoords, closed contours
// repeating their first point, arcs between existing coordinates.
// APIERR_BADPOLY otherwise.
GSErrCode ReadPolygon(const API_Polygon& poly, API_Coord* const* coords, Int32* const* pends,
                      API_PolyArc* const* parcs, bool closed, PolygonData& out);

// Reads the parts of the caller's memo that the element carries.
GSErrCode ReadMemo(const API_Element& element, const API_ElementMemo* memo, API_MemoMask parts, MemoData& data);
// Replaces in stored the parts that the caller's memo gave.
void MergeMemo(MemoData& stored, MemoData&& changed, const API_ElementMemo* memo, API_MemoMask parts);
// Hands the stored parts of the mask out in new handles.
void WriteMemo(const MemoData& data, API_MemoMask parts, API_ElementMemo* memo);

// The same for a stored element, whose parameters are kept apart from its other memo parts.
void StoreMemo(StoredElement& stored, MemoData&& data);
// The same with the parameter list given apart (null: none), which is only read.
void StoreMemo(StoredElement& stored, MemoData&& others, const ParamList* params);
void MergeMemo(StoredElement& stored, MemoData&& changed, const API_ElementMemo* memo, API_MemoMask parts);
void WriteMemo(const StoredElement& stored, API_MemoMask parts, API_ElementMemo* memo);
// The element's memo parts other than its parameters (empty ones when it keeps none).
const MemoData& OtherParts(const StoredElement& stored);
// The element's whole memo.
MemoData FullMemo(const StoredElement& stored);

}  // namespace HostModel
