// Library-part parameters between the host's parameter handles and the
// stored form of the host model.
#include "HostState.hpp"

#include "GSCharacters.hpp"

#include <algorithm>
#include <cstring>

namespace HostModel {

namespace {

// Fills exactly as many cells as the dimensions ask for, whatever the handle holds. With 6 cells
// and a handle of 32 bytes, have is 4 and the last two cells stay 0.0; bytes beyond the last cell
// are left unread.
void ReadNumberArray(GSConstHandle handle, StoredParam& param)
{
    const std::size_t count = CellCount(param);
    param.numbers.assign(count, 0.0);
    if (handle == nullptr) return;
    const std::size_t have = std::min(count, static_cast<std::size_t>(BMGetHandleSize(handle)) / sizeof(double));
    if (have > 0) std::memcpy(param.numbers.data(), *handle, have * sizeof(double));
}

// The cells lie one after another, each ended by a NUL. For 3 cells the units a, NUL, NUL, b, NUL
// give "a", "" and "b"; cells after the end of the data stay empty.
void ReadTextArray(GSConstHandle handle, StoredParam& param)
{
    const std::size_t count = CellCount(param);
    param.texts.assign(count, GS::UniString());
    if (handle == nullptr) return;
    const std::size_t units = static_cast<std::size_t>(BMGetHandleSize(handle)) / sizeof(char16_t);
    std::u16string all(units, u'\0');
    if (units > 0) std::memcpy(all.data(), *handle, units * sizeof(char16_t));
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < units; ++i) {
        std::size_t end = all.find(u'\0', pos);
        // A last text without its NUL runs to the end of the handle.
        if (end == std::u16string::npos) end = units;
        param.texts[i] = GS::UniString(all.substr(pos, end - pos));
        pos = end + 1;
    }
}

}  // namespace

API_AddParType** ParamsToHandle(const ParamList& params)
{
    // A list handed out once (the open list, a part's defaults) needs no place among the stored elements' layouts.
    return StoredParams(std::make_shared<const ParamLayout>(params), params).ToHandle();
}

// The number of entries comes from the size of the handle, which is only read here and stays the
// caller's.
ParamList ParamsFromHandle(API_AddParType* const* handle)
{
    ParamList params;
    if (handle == nullptr) return params;
    const std::size_t count =
        static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(handle))) / sizeof(API_AddParType);
    for (std::size_t i = 0; i < count; ++i) {
        const API_AddParType& entry = (*handle)[i];
        StoredParam param;
        param.type = entry.typeID;
        // The bound covers a name that fills its whole field without a NUL.
        param.name.assign(entry.name, strnlen(entry.name, API_NameLen));
        param.description = BoundedUStr(entry.uDescname, API_UniLongNameLen);
        param.isArray = entry.typeMod == API_ParArray;
        // The array flag and dimensions must be set before the array readers run, as these take
        // the cell count from param.
        param.dim1 = entry.dim1;
        param.dim2 = entry.dim2;
        param.flags = entry.flags;
        if (param.isArray) {
            if (param.IsText()) ReadTextArray(entry.value.array, param);
            else ReadNumberArray(entry.value.array, param);
        } else if (param.IsText()) {
            // A single value is kept as a list of one, so texts and numbers have the same form for
            // arrays and single values.
            param.texts.push_back(BoundedUStr(entry.value.uStr, API_UniLongNameLen));
        } else {
            param.numbers.push_back(entry.value.real);
        }
        params.push_back(std::move(param));
    }
    return params;
}

void DisposeParamsHandle(API_AddParType*** handle)
{
    if (handle == nullptr || *handle == nullptr) return;
    const std::size_t count =
        static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(*handle))) / sizeof(API_AddParType);
    for (std::size_t i = 0; i < count; ++i) {
        API_AddParType& entry = (**handle)[i];
        // Array entries own a handle of their own, which must go before the outer handle that
        // holds it. In the other entries value holds a number or a text, so it must not be taken
        // for a handle.
        if (entry.typeMod == API_ParArray) BMKillHandle(&entry.value.array);
    }
    GSHandle raw = reinterpret_cast<GSHandle>(*handle);
    BMKillHandle(&raw);
    *handle = nullptr;
}

// Gives the first match, letter case ignored, or null. The pointer leads into the list and goes
// stale when the list grows.
StoredParam* FindParam(ParamList& params, const char* name)
{
    for (StoredParam& param : params) {
        if (CHCompareASCII(param.name.c_str(), name, CS_CaseInsensitive) == 0) return &param;
    }
    return nullptr;
}

}  // namespace HostModel

GSErrCode ACAPI_DisposeAddParHdl(API_AddParType*** addPars)
{
    HostModel::DisposeParamsHandle(addPars);
    return NoError;
}
