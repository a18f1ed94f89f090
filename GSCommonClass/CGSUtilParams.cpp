// CGSUtil: library-part parameters, library-part look-up and the project's
// library list.
#include "CGSUtil.h"
#include "CGSElementMemo.h"

#include "GSCharacters.hpp"

#include <cstring>

namespace {

// Copies a parameter name into the host's field; a name that does not fit
// names no parameter.
bool CopyName(const char* name, char (&field)[API_NameLen])
{
    // The terminating NUL needs a place too, so the longest name accepted has API_NameLen - 1
    // characters.
    if (name == nullptr || std::strlen(name) >= static_cast<std::size_t>(API_NameLen)) return false;
    std::strcpy(field, name);
    return true;
}

// One change of the open parameter list: a number (text null) or a text.
GSErrCode SendChange(const char* name, double number, const GS::uchar_t* text, int ind1, int ind2)
{
    API_ChangeParamType change{};
    if (!CopyName(name, change.name)) return APIERR_BADNAME;
    change.ind1 = ind1;
    change.ind2 = ind2;
    change.realValue = number;
    // The field is not const, hence the cast. Only the pointer is stored, so the text must stay
    // valid until the host call returns.
    change.uStrValue = const_cast<GS::uchar_t*>(text);
    return ACAPI_Goodies(APIAny_ChangeAParameterID, &change);
}

GSErrCode SendText(const char* name, const GS::UniString& text, int ind1, int ind2)
{
    // The text stays alive until the host has returned.
    return SendChange(name, 0.0, text.ToUStr().Get(), ind1, ind2);
}

// Makes the default parameters of a library part the open list that later requests refer to.
// Whoever opens it must close it with APIAny_CloseParametersID.
GSErrCode OpenList(API_ElemTypeID type, Int32 libInd)
{
    API_ParamOwnerType owner{};
    owner.libInd = libInd;
    owner.typeID = type;
    return ACAPI_Goodies(APIAny_OpenParametersID, &owner);
}

// Asks the open list for the parameter's value list.
GSErrCode AskValues(const char* name, API_GetParamValuesType& values)
{
    // Cleared before the name is checked, so that FreeValues never meets leftover handles when the
    // name is refused.
    values = API_GetParamValuesType{};
    if (!CopyName(name, values.name)) return APIERR_BADNAME;
    return ACAPI_Goodies(APIAny_GetParamValuesID, &values);
}

// A request fills the numeric or the text handle depending on the parameter, so both are released.
// Values must be copied out before this is called.
void FreeValues(API_GetParamValuesType& values)
{
    BMKillHandle(reinterpret_cast<GSHandle*>(&values.realValues));
    BMKillHandle(reinterpret_cast<GSHandle*>(&values.strValues));
}

}  // namespace

// The overloads change a parameter in the list that is open at the time; they neither open nor
// close it, so the caller has to do both. Truth values travel as the numbers 1 and 0.
GSErrCode CGSUtil::ChangeObjectParameter(const char* name, bool value, int ind1, int ind2)
{
    return SendChange(name, value ? 1.0 : 0.0, nullptr, ind1, ind2);
}

GSErrCode CGSUtil::ChangeObjectParameter(const char* name, int value, int ind1, int ind2)
{
    return SendChange(name, static_cast<double>(value), nullptr, ind1, ind2);
}

GSErrCode CGSUtil::ChangeObjectParameter(const char* name, double value, int ind1, int ind2)
{
    return SendChange(name, value, nullptr, ind1, ind2);
}

GSErrCode CGSUtil::ChangeObjectParameter(const char* name, const char* value, int ind1, int ind2)
{
    // A null pointer is sent as an empty text, as in the two UTF-16 overloads. Narrow text is read
    // in the default code.
    return SendText(name, GS::UniString(value == nullptr ? "" : value, CC_Default), ind1, ind2);
}

// unsigned short and GS::uchar_t are distinct types here, so both kinds of UTF-16 pointer need an
// overload of their own.
GSErrCode CGSUtil::ChangeObjectParameter(const char* name, const unsigned short* value, int ind1, int ind2)
{
    return SendText(name, value == nullptr ? GS::UniString() : GS::UniString(value), ind1, ind2);
}

GSErrCode CGSUtil::ChangeObjectParameter(const char* name, const GS::uchar_t* value, int ind1, int ind2)
{
    return SendText(name, value == nullptr ? GS::UniString() : GS::UniString(value), ind1, ind2);
}

GSErrCode CGSUtil::ChangeObjectParameter(const char* name, GS::UniString value, int ind1, int ind2)
{
    return SendText(name, value, ind1, ind2);
}

// Reads from a placed element's memo, without using the open parameter list. The result reports
// only whether the memo could be read: if the parameter is missing or is not a plain number,
// *value stays as it was, so callers should preset it.
GSErrCode CGSUtil::GetObjectParameter(const API_Guid& guid, const char* name, double* value)
{
    CGSElementMemo memo;
    const GSErrCode err = ACAPI_Element_GetMemo(guid, memo.Get(), APIMemoMask_All);
    if (err == NoError && memo->params != nullptr) {
        const auto count = static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSHandle>(memo->params))) /
                           sizeof(API_AddParType);
        for (std::size_t i = 0; i < count; ++i) {
            const API_AddParType& param = (*memo->params)[i];
            // One byte more than the field, left at zero, so that a name filling the field
            // completely is still terminated for the comparison.
            char paramName[API_NameLen + 1] = {};
            std::memcpy(paramName, param.name, API_NameLen);
            // Case is ignored, and the search stops at the first match even if its value turns out
            // not to be numeric.
            if (CHCompareASCII(paramName, name, CS_CaseInsensitive) == 0) {
                // Only a plain number has a numeric value to give.
                const bool numeric = param.typeMod == API_ParSimple && param.typeID != APIParT_CString;
                if (numeric && value != nullptr) *value = param.value.real;
                break;
            }
        }
    }
    return err;
}

// Found values are appended to the vector; what it held before stays in front of them.
GSErrCode CGSUtil::GetObjectParameterList(API_ElemTypeID type, Int32 libInd, const char* name,
                                          std::vector<API_VLNumType>& values)
{
    OpenList(type, libInd);
    API_GetParamValuesType list = {};
    const GSErrCode err = AskValues(name, list);
    if (err == NoError && list.nVals > 0 && list.realValues != nullptr) {
        const auto available = static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSHandle>(list.realValues))) /
                               sizeof(API_VLNumType);
        // The stated number is capped by what the handle holds: with nVals 5 and room for 3
        // records, 3 are copied.
        const std::size_t count = std::min(available, static_cast<std::size_t>(list.nVals));
        values.insert(values.end(), *list.realValues, *list.realValues + count);
    }
    // Reached after errors as well, so the handles are released and the list is closed on both
    // outcomes.
    FreeValues(list);
    ACAPI_Goodies(APIAny_CloseParametersID);
    return err;
}

// The text counterpart of the numeric overload, with the same order of open, ask, copy, free and
// close, and likewise appending.
GSErrCode CGSUtil::GetObjectParameterList(API_ElemTypeID type, Int32 libInd, const char* name,
                                          std::vector<GS::UniString>& values)
{
    OpenList(type, libInd);
    API_GetParamValuesType list = {};
    const GSErrCode err = AskValues(name, list);
    if (err == NoError && list.strValues != nullptr && list.nVals >= 1) {
        // nVals texts, each ended by a NUL, read only within the handle.
        const auto units = static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSHandle>(list.strValues))) /
                           sizeof(GS::uchar_t);
        const GS::uchar_t* text = *list.strValues;
        std::size_t pos = 0;
        // For two texts stored as A, NUL, B, C, NUL there are 5 units: the first pass takes 0 to
        // 1, the second 2 to 4, and the position then reaches 5. An empty text between two NULs
        // still yields an entry, which keeps positions in step with the value list.
        for (Int32 i = 0; i < list.nVals && pos < units; ++i) {
            // If the last text has no NUL, it ends where the handle ends.
            std::size_t end = pos;
            while (end < units && text[end] != 0) ++end;
            values.push_back(GS::UniString(text + pos, static_cast<GS::USize>(end - pos)));
            pos = end + 1;
        }
    }
    FreeValues(list);
    ACAPI_Goodies(APIAny_CloseParametersID);
    return err;
}

GSErrCode CGSUtil::GetLibPartInd(API_LibTypeID type, const GS::UniString& name, int* index)
{
    // Set before anything can fail, so 0 tells the caller that no part was found.
    if (index != nullptr) *index = 0;
    const std::u16string& units = name.ToU16String();
    // A name longer than the record's field names no part.
    if (units.size() >= static_cast<std::size_t>(API_UniLongNameLen)) return APIERR_BADNAME;
    API_LibPart part{};
    part.typeID = type;
    // The record was zeroed and the length checked above, so at least one zero unit remains behind
    // the copied name as its terminator.
    std::copy(units.begin(), units.end(), part.docu_UName);
    const GSErrCode err = ACAPI_LibPart_Search(&part, false);
    if (err == NoError && index != nullptr) *index = part.index;
    return err;
}

GSErrCode CGSUtil::GetLibInd(const GS::UniString& name, int* index) { return GetLibPartInd(APILib_ObjectID, name, index); }

GSErrCode CGSUtil::AddLibrary(const char* name)
{
    GS::Array<API_LibraryInfo> libraries;
    if (const GSErrCode err = ACAPI_Environment(APIEnv_GetLibrariesID, &libraries)) return err;
    IO::Location folder;
    ACAPI_GetOwnLocation(&folder);
    // Replacing the last part of the add-on's own location gives a folder beside it: an add-on at
    // Tools/AddOn with the name Parts leads to Tools/Parts.
    folder.DeleteLastLocalName();
    folder.AppendToLocal(IO::Name(GS::UniString(name == nullptr ? "" : name, CC_Default)));
    for (const API_LibraryInfo& library : libraries) {
        // A folder already in the project's list counts as success, so repeated calls do not add
        // it twice.
        if (library.location == folder) return NoError;
    }
    return ACAPI_Environment(APIEnv_AddLibrariesID, &folder);
}

GSErrCode CGSUtil::ReloadLibrary()
{
    GS::Array<API_LibraryInfo> libraries;
    if (const GSErrCode err = ACAPI_Environment(APIEnv_GetLibrariesID, &libraries)) return err;
    // The list goes back to the host just as it was read, so the project keeps the same libraries
    // in the same order.
    return ACAPI_Environment(APIEnv_SetLibrariesID, &libraries);
}
