// Library parts, the parameter-list protocol and the project's libraries.
#include "HostLibrary.hpp"

#include "HostRequests.hpp"
#include "HostState.hpp"

#include <cmath>
#include <cstring>
#include <numbers>

using namespace HostModel;

namespace {

// Keeps the host's library parts and answers the parameter-list requests, the library requests and
// the ACAPI_LibPart calls from one shared Host() state. A list is copied out of a placed object or
// a part definition when it is opened, changed and read as the single open list, and dropped on
// closing; no handler here writes it back to its source. Parts are known by an index from 1, which
// PartAt turns into an entry of libParts. RegisterLibraryRequests has to run before the request
// handlers can be reached, and the HostLibrary functions let tests fill and inspect the same
// state.
constexpr double Pi = std::numbers::pi;

// strnlen stops at count, so a name that fills its whole field without a closing zero is still
// read within the field.
std::string BoundedAscii(const char* text, std::size_t count) { return std::string(text, strnlen(text, count)); }

// Writes only these five fields; whatever else the caller's record holds stays as it was.
void FillLibPart(Int32 index, const LibPart& part, API_LibPart* libPart)
{
    libPart->index = index;
    libPart->typeID = part.type;
    libPart->isPlaceable = part.placeable;
    libPart->isTemplate = false;
    CopyUStr(libPart->docu_UName, API_UniLongNameLen, part.name);
}

// Index 0, negative and too large indices all give null, so callers test the result instead of the
// range. Index 1 is parts[0].
const LibPart* PartAt(Int32 index)
{
    const auto& parts = Host().libParts;
    return index >= 1 && index <= static_cast<Int32>(parts.size()) ? &parts[static_cast<std::size_t>(index - 1)] : nullptr;
}

// The value a number takes in a parameter of the type.
double StoredNumber(API_AddParID type, double value)
{
    // A 'CHGP' value of 90 for an angle is stored as about 1.5708; -2.7 for an integer kind
    // becomes -2, not -3; any nonzero boolean becomes 1. Lengths and reals pass unchanged.
    switch (type) {
    case APIParT_Angle: return value * Pi / 180.0;
    case APIParT_Boolean: return value != 0.0 ? 1.0 : 0.0;
    case APIParT_Integer:
    case APIParT_LineTyp:
    case APIParT_Mater:
    case APIParT_FillPat:
    case APIParT_PenCol:
    case APIParT_BuildingMaterial: return std::trunc(value);
    default: return value;
    }
}

// Position of the cell (ind1, ind2) in a parameter; 0 for a plain one.
GSErrCode CellOf(const StoredParam& param, Int32 ind1, Int32 ind2, std::size_t* cell)
{
    *cell = 0;
    // A plain parameter has one value at cell 0, so whatever indices come with it are ignored.
    if (!param.isArray) return NoError;
    const Int32 row = ind1 == 0 ? 1 : ind1;
    const Int32 column = ind2 == 0 ? 1 : ind2;
    // The range test comes before the subtraction below, which would wrap to a huge size_t for a
    // negative index. In a 3 by 4 array, row 2 and column 3 give (2 - 1) * 4 + (3 - 1) = cell 6.
    if (row < 1 || row > param.dim1 || column < 1 || column > param.dim2) return APIERR_BADINDEX;
    *cell = static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(param.dim2) + static_cast<std::size_t>(column - 1);
    return NoError;
}

// Looks up the parameter by record.name, the bounded copy of the request's name, but takes the
// indices from the request itself. Every check comes before the first write, so a refused change
// leaves the open list as it was.
GSErrCode ApplyChange(const API_ChangeParamType& change, HostParamChange& record)
{
    auto& list = Host().openList;
    if (!list.has_value()) return APIERR_GENERAL;
    StoredParam* param = FindParam(list->params, record.name.c_str());
    if (param == nullptr) return APIERR_BADNAME;
    if (record.isText != param->IsText()) return APIERR_BADPARS;
    std::size_t cell = 0;
    if (const GSErrCode err = CellOf(*param, change.ind1, change.ind2, &cell)) return err;
    if (param->isArray) {
        // A definition may state its dimensions and hold fewer values than cells. Growing the
        // vector to the full size first makes the cell index valid; the added cells are 0 or
        // empty.
        const std::size_t cells = static_cast<std::size_t>(param->dim1) * static_cast<std::size_t>(param->dim2);
        if (param->IsText()) param->texts.resize(cells);
        else param->numbers.resize(cells, 0.0);
    } else if (param->IsText()) {
        param->texts.resize(1);
    } else {
        param->numbers.resize(1, 0.0);
    }
    // Only the list gets the converted number. The record keeps what the caller sent, so an angle
    // shows there in degrees.
    if (param->IsText()) param->texts[cell] = record.text;
    else param->numbers[cell] = StoredNumber(param->type, record.number);
    return NoError;
}

// 'OPAR' par1 const API_ParamOwnerType*.
GSErrCode OpenParams(void* par1, void*, void*, void*)
{
    // The list is built in a local and moved into the host only at the end. Each error return
    // before that leaves no list open and listsOpened unchanged.
    if (par1 == nullptr) return APIERR_BADPARS;
    State& host = Host();
    if (host.openList.has_value()) return APIERR_NESTING;
    const auto& owner = *static_cast<const API_ParamOwnerType*>(par1);
    OpenParamList list;
    list.owner = owner;
    // A guid selects the placed object's own values and sizes; a null guid selects the defaults of
    // the part at owner.libInd.
    if (!IsNullGuid(owner.guid)) {
        StoredElement* stored = nullptr;
        if (const GSErrCode err = FindLiveElement(owner.guid, &stored)) return err;
        // Must come before the reads of element.object below, which are meaningful only for an
        // object element.
        if (stored->element.header.typeID != API_ObjectID) return APIERR_BADPARS;
        list.a = stored->element.object.xRatio;
        list.b = stored->element.object.yRatio;
        list.params = stored->params.List();
        // Replaces the caller's libInd by the object's own, because GetParamValues later finds the
        // part definition through list.owner.libInd.
        list.owner.libInd = stored->element.object.libInd;
    } else {
        const LibPart* part = PartAt(owner.libInd);
        if (part == nullptr) return APIERR_BADINDEX;
        list.a = part->a;
        list.b = part->b;
        list.params = part->params;
    }
    host.openList = std::move(list);
    ++host.listsOpened;
    return NoError;
}

// 'CHGP' par1 const API_ChangeParamType*.
GSErrCode ChangeParam(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    const auto& change = *static_cast<const API_ChangeParamType*>(par1);
    HostParamChange record;
    record.name = BoundedAscii(change.name, API_NameLen);
    record.ind1 = change.ind1;
    record.ind2 = change.ind2;
    // The string pointer alone decides whether the change is a text or a number. A numeric change
    // therefore has to leave uStrValue null, or it is compared as text and refused.
    record.isText = change.uStrValue != nullptr;
    record.number = change.realValue;
    if (record.isText) record.text = GS::UniString(change.uStrValue);
    record.result = ApplyChange(change, record);
    // Refused changes are recorded too, with their error in result, so a test can see each request
    // that carried a record.
    Host().paramChanges.push_back(record);
    return record.result;
}

// 'GPAR' par1 API_GetParamsType* out.
GSErrCode GetParams(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    const auto& list = Host().openList;
    if (!list.has_value()) return APIERR_GENERAL;
    auto& out = *static_cast<API_GetParamsType*>(par1);
    out.a = list->a;
    out.b = list->b;
    // The handle is built from the list as it stands at this call, so it includes the changes made
    // so far and none made later.
    out.params = ParamsToHandle(list->params);
    return out.params == nullptr ? APIERR_MEMFULL : NoError;
}

// 'CPAR'.
GSErrCode CloseParams(void*, void*, void*, void*)
{
    State& host = Host();
    // The test keeps listsClosed in step with real closings: a second 'CPAR' is accepted but not
    // counted.
    if (host.openList.has_value()) {
        host.openList.reset();
        ++host.listsClosed;
    }
    return NoError;
}

// 'GPVL' par1 API_GetParamValuesType*: the value list of the part's
// definition of the parameter.
GSErrCode GetParamValues(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    auto& values = *static_cast<API_GetParamValuesType*>(par1);
    // The outputs are cleared before anything can fail, so after an error the caller finds no
    // stale handle or count.
    values.nVals = 0;
    values.realValues = nullptr;
    values.strValues = nullptr;
    auto& list = Host().openList;
    if (!list.has_value()) return APIERR_GENERAL;
    const std::string name = BoundedAscii(values.name, API_NameLen);
    // The name has to be in the open list, but the values offered come from the part's definition.
    // A part that is gone, a name it lacks or an empty value list all give NoError with nVals 0.
    if (FindParam(list->params, name.c_str()) == nullptr) return APIERR_BADNAME;
    const LibPart* part = PartAt(list->owner.libInd);
    if (part == nullptr) return NoError;
    // The definition pointer below points into this local copy and must not outlive the function.
    ParamList definitions = part->params;
    const StoredParam* definition = FindParam(definitions, name.c_str());
    if (definition == nullptr) return NoError;
    // The texts are packed one after another, each with its own closing zero: "A" and "BC" give 5
    // characters, 10 bytes, with nVals 2. The reader has to step from zero to zero nVals times.
    if (definition->IsText() && !definition->textValueList.empty()) {
        std::u16string all;
        for (const GS::UniString& text : definition->textValueList) {
            all += text.ToU16String();
            all.push_back(u'\0');
        }
        GSHandle handle = BMAllocateHandle(static_cast<GSSize>(all.size() * sizeof(char16_t)), 0, 0);
        if (handle == nullptr) return APIERR_MEMFULL;
        std::memcpy(*handle, all.data(), all.size() * sizeof(char16_t));
        // The host keeps no reference to the handle, so freeing it is up to the caller; the same
        // holds for the number values below.
        values.strValues = reinterpret_cast<GS::uchar_t**>(handle);
        values.nVals = static_cast<Int32>(definition->textValueList.size());
    } else if (!definition->IsText() && !definition->numValueList.empty()) {
        const std::size_t bytes = definition->numValueList.size() * sizeof(API_VLNumType);
        GSHandle handle = BMAllocateHandle(static_cast<GSSize>(bytes), 0, 0);
        if (handle == nullptr) return APIERR_MEMFULL;
        std::memcpy(*handle, definition->numValueList.data(), bytes);
        values.realValues = reinterpret_cast<API_VLNumType**>(handle);
        values.nVals = static_cast<Int32>(definition->numValueList.size());
    }
    return NoError;
}

// 'GLIB' par1 GS::Array<API_LibraryInfo>* out.
GSErrCode GetLibraries(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    auto& out = *static_cast<GS::Array<API_LibraryInfo>*>(par1);
    // Without the clearing, an array that the caller uses twice would hold the libraries of both
    // calls.
    out.Clear();
    for (const API_LibraryInfo& library : Host().libraries) out.Push(library);
    return NoError;
}

// 'SLIB' par1 const GS::Array<API_LibraryInfo>*: the new list, loaded anew.
GSErrCode SetLibraries(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    const auto& in = *static_cast<const GS::Array<API_LibraryInfo>*>(par1);
    // Replaces the whole list; libraries missing from the new array are gone. Only this request
    // counts as a reload, not AddLibrary or HostLibrary::SetLibraries.
    Host().libraries = in.ToVector();
    ++Host().libraryReloads;
    return NoError;
}

// 'ALIB' par1 const IO::Location*: adds one library.
GSErrCode AddLibrary(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    API_LibraryInfo library = {};
    library.location = *static_cast<const IO::Location*>(par1);
    IO::Name name;
    // When the location yields no last name, the library is still added, with an empty name. There
    // is no check for a location that is already listed.
    if (library.location.GetLastLocalName(&name) == NoError) library.name = name.ToString();
    Host().libraries.push_back(library);
    return NoError;
}

}  // namespace

// The handlers get untyped pointers, so each code must be paired with the handler that casts par1
// to the type that code's callers pass.
void HostModel::RegisterLibraryRequests()
{
    HostRequests::Register(HostRequestFamily::Goodies, APIAny_OpenParametersID, OpenParams);
    HostRequests::Register(HostRequestFamily::Goodies, APIAny_ChangeAParameterID, ChangeParam);
    HostRequests::Register(HostRequestFamily::Goodies, APIAny_GetActParametersID, GetParams);
    HostRequests::Register(HostRequestFamily::Goodies, APIAny_CloseParametersID, CloseParams);
    HostRequests::Register(HostRequestFamily::Goodies, APIAny_GetParamValuesID, GetParamValues);
    HostRequests::Register(HostRequestFamily::Environment, APIEnv_GetLibrariesID, GetLibraries);
    HostRequests::Register(HostRequestFamily::Environment, APIEnv_SetLibrariesID, SetLibraries);
    HostRequests::Register(HostRequestFamily::Environment, APIEnv_AddLibrariesID, AddLibrary);
}

// Stores the value unconverted, unlike a 'CHGP' change: an angle has to be given in radians here.
HostLibParam HostLibParam::Number(const char* name, API_AddParID type, double value)
{
    HostLibParam param;
    param.type = type;
    param.name = name;
    param.numbers = {value};
    return param;
}

HostLibParam HostLibParam::Text(const char* name, const GS::UniString& value)
{
    HostLibParam param;
    param.type = APIParT_CString;
    param.name = name;
    param.texts = {value};
    return param;
}

// Both dimensions must be positive, since they are converted to unsigned before they are
// multiplied. The type is set before IsText is asked, as it decides which of the two vectors gets
// the cells.
HostLibParam HostLibParam::Array(const char* name, API_AddParID type, Int32 dim1, Int32 dim2)
{
    HostLibParam param;
    param.type = type;
    param.name = name;
    param.isArray = true;
    param.dim1 = dim1;
    param.dim2 = dim2;
    const std::size_t cells = static_cast<std::size_t>(dim1) * static_cast<std::size_t>(dim2);
    if (param.IsText()) param.texts.assign(cells, GS::UniString());
    else param.numbers.assign(cells, 0.0);
    return param;
}

namespace HostLibrary {

Int32 Register(const HostLibPartDef& part)
{
    Host().libParts.push_back(part);
    // The new part is last, so the new size is its index counted from 1.
    return static_cast<Int32>(Host().libParts.size());
}

Int32 Count() { return static_cast<Int32>(Host().libParts.size()); }

const HostLibPartDef* Part(Int32 index) { return PartAt(index); }

void SetBuiltInLibrary(std::vector<HostLibPartDef> parts)
{
    Host().builtInLibrary = std::move(parts);
    // The flag tells an empty built-in library from one never set: registering the empty one
    // succeeds and adds nothing.
    Host().builtInLibrarySet = true;
}

bool IsParamListOpen() { return Host().openList.has_value(); }
int ListsOpened() { return Host().listsOpened; }
int ListsClosed() { return Host().listsClosed; }
const std::vector<HostParamChange>& Changes() { return Host().paramChanges; }

// The parameter is found in a local copy of the element's list, so a pointer into that would
// dangle. The value is copied into a view that the host owns instead.
const HostLibParam* ElementParam(const API_Guid& guid, const char* name)
{
    StoredElement* stored = nullptr;
    if (FindLiveElement(guid, &stored) != NoError) return nullptr;
    ParamList params = stored->params.List();
    const StoredParam* param = FindParam(params, name);
    if (param == nullptr) return nullptr;
    // The guid's raw bytes have a fixed length, so the name can follow without a separator. Using
    // the stored name, not the caller's, gives one view per parameter however it was looked up.
    std::string key(reinterpret_cast<const char*>(&guid), sizeof guid);
    key += param->name;
    std::unique_ptr<HostLibParam>& view = Host().elementParamViews[key];
    // Views are held by pointer, so adding further ones does not move those already handed out.
    if (view == nullptr) view = std::make_unique<HostLibParam>();
    *view = *param;
    return view.get();
}

const std::vector<API_LibraryInfo>& Libraries() { return Host().libraries; }
void SetLibraries(std::vector<API_LibraryInfo> libraries) { Host().libraries = std::move(libraries); }
int LibraryReloads() { return Host().libraryReloads; }

}  // namespace HostLibrary

// The name must match exactly, and typeID filters the parts unless it is API_ZombieLibID, which
// accepts any type. The first match in index order wins, so a later part of the same name and type
// is not found here. On APIERR_BADNAME the caller's record is unchanged.
GSErrCode ACAPI_LibPart_Search(API_LibPart* libPart, bool /*createIfMissing*/)
{
    if (libPart == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::LibPartSearch)) return fault;
    const GS::UniString name = BoundedUStr(libPart->docu_UName, API_UniLongNameLen);
    const auto& parts = Host().libParts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name != name) continue;
        if (libPart->typeID != API_ZombieLibID && parts[i].type != libPart->typeID) continue;
        FillLibPart(static_cast<Int32>(i + 1), parts[i], libPart);
        return NoError;
    }
    return APIERR_BADNAME;
}

GSErrCode ACAPI_LibPart_Get(API_LibPart* libPart)
{
    if (libPart == nullptr) return APIERR_BADPARS;
    const LibPart* part = PartAt(libPart->index);
    if (part == nullptr) return APIERR_BADINDEX;
    FillLibPart(libPart->index, *part, libPart);
    return NoError;
}

GSErrCode ACAPI_LibPart_GetParams(Int32 libInd, double* a, double* b, Int32* addParNum, API_AddParType*** addPars)
{
    // Cleared before the first possible error, so a caller may test the handle whatever the
    // result. Each output pointer is optional, and a null one is skipped.
    if (addPars != nullptr) *addPars = nullptr;
    if (const GSErrCode fault = HostFaults::Take(HostOp::LibPartGetParams)) return fault;
    const LibPart* part = PartAt(libInd);
    if (part == nullptr) return APIERR_BADINDEX;
    if (a != nullptr) *a = part->a;
    if (b != nullptr) *b = part->b;
    if (addParNum != nullptr) *addParNum = static_cast<Int32>(part->params.size());
    if (addPars != nullptr) {
        *addPars = ParamsToHandle(part->params);
        if (*addPars == nullptr) return APIERR_MEMFULL;
    }
    return NoError;
}

GSErrCode ACAPI_Register_BuiltInLibrary()
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::BuiltInLibrary)) return fault;
    State& host = Host();
    if (!host.builtInLibrarySet) return APIERR_NOLIB;
    // A part counts as loaded when name and type both match; the existing one is then kept, not
    // replaced. Calling this twice therefore adds nothing the second time, and indices given out
    // earlier stay valid because new parts go to the end.
    for (const LibPart& part : host.builtInLibrary) {
        bool loaded = false;
        for (const LibPart& existing : host.libParts) loaded = loaded || (existing.name == part.name && existing.type == part.type);
        if (!loaded) host.libParts.push_back(part);
    }
    return NoError;
}
