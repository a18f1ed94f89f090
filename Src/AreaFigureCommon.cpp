/*
 * Places, changes and reads back the library-part objects that stand for figures, and keeps the
 * figure's object record in step with the host. Parameter writes go through a list the host holds
 * open, so they belong between its opening and closing; the changed list is fetched before closing
 * and handed to the element call as its memo. Reading back goes through the element memo, where
 * parameters are matched by name and by kind. The remaining functions convert computed numbers to
 * integers within range and skip the extra fields of older user-data records.
 */
#include "AreaFigureCommon.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "CAttributeCommonParam.h"
#include "CFloorPlanScope.h"
#include "CGSElementMemo.h"
#include "CGSUtil.h"
#include "GSCharacters.hpp"
#include "CLayerControl.h"
#include "CSumetraUserDataCore.h"

namespace {

// The add-on's figure parts are library parts of type 12.
constexpr API_LibTypeID kFigurePartType = static_cast<API_LibTypeID>(12);

bool NameIs(const API_AddParType& param, const char* name)
{
    // The buffer is one byte longer than the name field and starts zeroed, so a name that fills
    // the whole field is still terminated for the comparison.
    char own[API_NameLen + 1] = {};
    std::memcpy(own, param.name, API_NameLen);
    return CHCompareASCII(own, name) == 0;
}

GS::UniString TextOf(const API_AddParType& param)
{
    GS::uchar_t text[API_UniLongNameLen] = {};
    // The last unit of the array is not copied, so the zeroed buffer keeps its terminator even
    // when the stored text fills the array.
    std::copy(std::begin(param.value.uStr), std::end(param.value.uStr) - 1, text);
    return GS::UniString(text);
}

// A text as it comes back through the host's default narrow code.
GS::UniString NarrowRoundTrip(const GS::UniString& text)
{
    return GS::UniString(text.ToCStr(CC_Default).ToString(), CC_Default);
}

bool IsPlainNumber(const API_AddParType& param)
{
    // The simple mode is required because an array parameter keeps its data elsewhere than in the
    // single value. What is not a string counts as a number here, so integer and switch parameters
    // are read through the same real value.
    return param.typeMod == API_ParSimple && param.typeID != APIParT_CString;
}

bool IsPlainText(const API_AddParType& param)
{
    return param.typeMod == API_ParSimple && param.typeID == APIParT_CString;
}

}  // namespace

int GetLibPartInd(const GS::UniString& name, int* index) { return CGSUtil::GetLibPartInd(kFigurePartType, name, index); }

FigureParamWriter& FigureParamWriter::Number(const char* name, double value)
{
    // An earlier error blocks the call and is kept, which lets a chain of writes run without
    // checks in between; the caller looks at Result() once at the end. The other three writers
    // work the same way.
    if (m_err == 0) m_err = CGSUtil::ChangeObjectParameter(name, value, 0, 0);
    return *this;
}

FigureParamWriter& FigureParamWriter::Integer(const char* name, int value)
{
    if (m_err == 0) m_err = CGSUtil::ChangeObjectParameter(name, value, 0, 0);
    return *this;
}

FigureParamWriter& FigureParamWriter::Switch(const char* name, bool value)
{
    if (m_err == 0) m_err = CGSUtil::ChangeObjectParameter(name, value, 0, 0);
    return *this;
}

FigureParamWriter& FigureParamWriter::Text(const char* name, const GS::UniString& value)
{
    if (m_err == 0) m_err = CGSUtil::ChangeObjectParameter(name, value, 0, 0);
    return *this;
}

FigureParamWriter& FigureParamWriter::CommonLayout(const CAttributeCommonParam& attr, bool noFillPens)
{
    return Text("area_symbol_font", attr.symbolFont)
        .Number("area_symbol_size", attr.symbolSize)
        .Switch("area_size_f", attr.sizeShow)
        .Number("area_dim_size", attr.dimSize)
        .Integer("area_fill", attr.fill)
        .Integer("area_fill_pen", noFillPens ? 0 : attr.fillPen)
        .Integer("area_fill_back_pen", noFillPens ? 0 : attr.fillBackPen);
}

FigureParamWriter& FigureParamWriter::CommonPens(const CAttributeCommonParam& attr, int colour)
{
    return Integer("area_symbol_pen", FigurePen(colour, attr.symbolPen))
        .Integer("area_cont_pen", FigurePen(colour, attr.contPen));
}

// With a settings pen of 12, colour 5 gives 5 and colour 0 gives 12.
int FigurePen(int colour, short settingsPen) { return colour >= 1 ? colour : settingsPen; }

int WriteInParamList(API_ParamOwnerType& owner, API_GetParamsType& params, const std::function<int()>& write)
{
    if (const GSErrCode err = ACAPI_Goodies(APIAny_OpenParametersID, &owner)) return err;
    int err = write();
    // The list has to be fetched while it is still open, and only after a successful write;
    // otherwise params stays as the caller passed it. The result of closing is not reported, so it
    // cannot hide an earlier error.
    if (err == NoError) err = ACAPI_Goodies(APIAny_GetActParametersID, &params);
    ACAPI_Goodies(APIAny_CloseParametersID);
    return err;
}

int PlaceFigure(CSumetraParam* param, CArea1Object& figure, const FigurePlacement& placement,
                const std::function<int(API_ParamOwnerType&, API_GetParamsType&)>& setParam)
{
    if (param == nullptr) return APIERR_BADPARS;
    int libInd = 0;
    if (const int err = GetLibPartInd(GS::UniString(placement.part), &libInd)) return err;
    const auto takeDefaults = [&]() -> int {
        API_Element element = {};
        element.header.typeID = API_ObjectID;
        if (const GSErrCode err = ACAPI_Element_GetDefaults(&element, nullptr)) return err;
        // This replaces the whole object record, so whatever has to survive in it must be set
        // afterwards: the sizes just below, the floor, layer, part, angle and position further
        // down.
        figure.m_object = element.object;
        if (placement.sizes) {
            figure.m_object.xRatio = placement.sizes->first;
            figure.m_object.yRatio = placement.sizes->second;
        }
        return NoError;
    };
    // takeDefaults runs exactly once, either here or after setParam. The order matters to a
    // setParam that reads the figure's record: here it would find the defaults and the given
    // sizes, in the other order the record as it was before.
    if (!placement.paramsFirst) {
        if (const int err = takeDefaults()) return err;
    }
    API_ParamOwnerType owner = {};
    owner.libInd = libInd;
    owner.typeID = API_ObjectID;
    FetchedParams list;
    if (const int err = setParam(owner, list.get())) return err;
    if (placement.paramsFirst) {
        if (const int err = takeDefaults()) return err;
    }

    API_ObjectType& record = figure.m_object;
    record.head.typeID = API_ObjectID;
    record.head.floorInd = placement.floor;
    record.head.layer = placement.layer;
    record.libInd = libInd;
    record.angle = placement.angle;
    record.pos = {placement.origin.x, placement.origin.y};

    // A layer left hidden or locked makes the placement below fail with the host's own error, which is returned.
    static_cast<void>(CGSUtil::ShowAndUnlockLayer(param->GetLayer()));

    API_Element element = {};
    element.object = record;
    API_ElementMemo memo = {};
    // The memo only borrows the handle. list owns it and releases it on return, so the memo must
    // not be disposed of as well, and list must outlive the element call.
    memo.params = list.get().params;
    if (const GSErrCode err = ACAPI_Element_Create(&element, &memo)) return err;
    // The host fills in the new element's identity during creation. Copying the record back gives
    // the figure the guid that attaching the observer needs.
    record = element.object;

    API_DatabaseInfo database = {};
    if (const GSErrCode err = ACAPI_Database(APIDb_GetCurrentDatabaseID, &database)) return err;
    // Outside the floor plan the object carries neither the figure's record nor an observer.
    if (database.typeID != APIWind_FloorPlanID) return NoError;
    if (const int err = figure.Save()) return err;
    return ACAPI_Element_AttachObserver(record.head.guid, 0);
}

int ChangeFigure(CArea1Object& figure, const FigureChange& change, const std::function<int()>& write)
{
    API_ObjectType& record = figure.m_object;
    API_ParamOwnerType owner = {};
    owner.guid = record.head.guid;
    owner.typeID = API_ObjectID;
    if (const GSErrCode err = ACAPI_Goodies(APIAny_OpenParametersID, &owner)) return err;

    API_Element mask = {};
    ACAPI_ELEMENT_MASK_CLEAR(mask);
    // Any difference counts, a NaN included.
    const auto differs = [](double stored, double given) { return !(stored == given); };
    // A size or angle that was not given is neither compared nor marked, so the object keeps its
    // own. The position is not optional and is always compared.
    if (change.a && differs(record.xRatio, *change.a)) {
        record.xRatio = *change.a;
        ACAPI_ELEMENT_MASK_SET(mask, API_ObjectType, xRatio);
    }
    if (change.b && differs(record.yRatio, *change.b)) {
        record.yRatio = *change.b;
        ACAPI_ELEMENT_MASK_SET(mask, API_ObjectType, yRatio);
    }
    if (change.angle && differs(record.angle, *change.angle)) {
        record.angle = *change.angle;
        ACAPI_ELEMENT_MASK_SET(mask, API_ObjectType, angle);
    }
    if (differs(record.pos.x, change.position.x) || differs(record.pos.y, change.position.y)) {
        record.pos = {change.position.x, change.position.y};
        ACAPI_ELEMENT_MASK_SET(mask, API_ObjectType, pos);
    }

    // A failing write does not stop the change: the object takes what was written.
    {
        FetchedParams before;
        ACAPI_Goodies(APIAny_GetActParametersID, &before.get());
    }
    write();
    // Fetched after write so that it holds the rewritten values, and before closing, which ends
    // access to the list.
    FetchedParams list;
    ACAPI_Goodies(APIAny_GetActParametersID, &list.get());
    ACAPI_Goodies(APIAny_CloseParametersID);

    API_ElementMemo memo = {};
    memo.params = list.get().params;
    API_Element element = {};
    element.object = record;
    CLayerControl layer(record.head.layer);
    // The host takes from the element only the fields marked in the mask, while the parameters
    // come from the memo. If this fails, the figure's record still holds the values assigned
    // above, because it is edited in place.
    const GSErrCode err = ACAPI_Element_Change(&element, &mask, &memo, APIMemoMask_AddPars, true);
    layer.Reset();
    // Taking the element back picks up whatever the host adjusted during the change.
    if (err == NoError) record = element.object;
    return err;
}

int RefreshFigureObject(CArea1Object& figure)
{
    API_Element element = {};
    element.header.guid = figure.m_object.head.guid;
    if (const GSErrCode err = ACAPI_Element_Get(&element)) return err;
    // Reached only after a successful read, so a failure cannot leave a half-filled record. The
    // guid must already be that of a placed object.
    figure.m_object = element.object;
    return NoError;
}

namespace {

// The memo of a figure's object, which lies on the floor plan: read there whatever database is current (an output
// computes its figures' texts while a worksheet is current).
GSErrCode GetPlanMemo(const API_Guid& guid, CGSElementMemo& memo)
{
    const CFloorPlanScope plan;
    if (const int err = plan.Result()) return err;
    return ACAPI_Element_GetMemo(guid, memo.Get(), APIMemoMask_All);
}

} // namespace

int ReadFigureNumbers(const API_Guid& guid, const std::vector<std::pair<const char*, double*>>& wanted,
                      const CGSElementMemo* memo)
{
    // Declared outside the branch because memo may point to it during the loop below. When the
    // caller supplies a memo, guid is not used and the host is not asked.
    CGSElementMemo read;
    if (memo == nullptr) {
        if (const GSErrCode err = GetPlanMemo(guid, read)) {
            return err;
        }
        memo = &read;
    }
    for (const API_AddParType& param : memo->Params()) {
        if (!IsPlainNumber(param)) continue;
        for (const auto& [name, value] : wanted) {
            // A wanted name that matches nothing is no error, so callers preset their variables or
            // use a marker such as NaN. Should a name occur twice among the parameters, the last
            // one wins.
            if (NameIs(param, name)) *value = param.value.real;
        }
    }
    return NoError;
}

bool FigureTextsStale(const API_Guid& guid, const std::function<FigureTexts(const CGSElementMemo& memo)>& computed,
                      int* error)
{
    CGSElementMemo memo;
    const GSErrCode err = ACAPI_Element_GetMemo(guid, memo.Get(), APIMemoMask_All);
    // Set on success too, so a caller can tell "not stale" from "could not be read", both of which
    // return false.
    if (error != nullptr) *error = err;
    if (err != NoError) return false;
    const FigureTexts texts = computed(memo);
    for (const auto& [name, text] : texts) {
        // Starting empty makes a missing parameter equal to an empty computed text, so that pair
        // does not count as stale.
        GS::UniString stored;
        for (const API_AddParType& param : memo.Params()) {
            if (IsPlainText(param) && NameIs(param, name)) stored = NarrowRoundTrip(TextOf(param));
        }
        if (stored != text) return true;
    }
    return false;
}

long long FigureArea(double area)
{
    if (std::isnan(area)) return 0;
    // The range is checked before the cast, since converting a double beyond the int64 range is
    // undefined. The literal rounds to 2^63, the first value too large, hence >= and not >. Inside
    // the range 12345.9 becomes 12345 and -12345.9 becomes -12345.
    if (area >= 9223372036854775807.0) return LLONG_MAX;
    if (area <= -9223372036854775807.0) return LLONG_MIN;
    return static_cast<long long>(area);
}

int FormulaLimit(double limit)
{
    if (std::isnan(limit)) return 0;
    // Both int limits are exact as doubles, so comparing loses nothing; 80.7 gives 80.
    if (limit >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (limit <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(limit);
}

void ReadLegacyTail(CSumetraUserDataCore& ud, int doubles, bool pointList)
{
    if (!ud.IsOpen()) return;
    const short version = ud.GetVersion();
    // The stream must stand just after the common fields. For other versions, or a version 1 block
    // under 5 bytes, nothing is consumed and the position stays where it was.
    if (!((version == 1 && ud.GetDataSize() >= 5) || version == 2)) return;
    double dropped = 0.0;
    if (pointList) {
        // A point of the list is two doubles; a count that cannot be right throws the reader's exception.
        constexpr int kPointBytes = 2 * static_cast<int>(sizeof(double));
        const int count = ud.ReadCount(kPointBytes);
        // The points come before the single doubles. With a count of 3 and doubles at 2, six
        // values are dropped here and two below, eight in all.
        for (int i = 0; i < count; ++i) ud >> dropped >> dropped;
    }
    for (int i = 0; i < doubles; ++i) ud >> dropped;
}
