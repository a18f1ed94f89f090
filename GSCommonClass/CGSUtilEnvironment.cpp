// CGSUtil: menu items, the add-on's string resources, the project's place
// and file, text conversions and small element queries.
#include "CGSUtil.h"
#include "CGSElementMemo.h"

#include "GSCharacters.hpp"

#include <cmath>
#include <cstring>

namespace {

// Wraps single host calls so that callers deal in plain values instead of parameter records. A
// typical method fills a zeroed record, hands it to the host and copies out what was asked for;
// nothing is kept between calls. Menu marks and wall openings go through shared helpers in the
// unnamed namespace, which the public methods only parameterise by a flag change or a memo part.
// The project paths likewise depend on one test of what counts as a usable project. Output
// pointers for place data, opening links and line directions may be null when the caller does not
// need that value.
constexpr double TwoPi = 6.283185307179586;

// Reads the item's flags, lets change alter them, writes them back and
// tells whether the item is checked now; false when the flags cannot be read.
template <class Change>
bool ChangeMenuMark(short menuResID, short itemIndex, Change change)
{
    API_MenuItemRef item{};
    item.menuResID = menuResID;
    item.itemIndex = itemIndex;
    GSFlags flags = 0;
    if (ACAPI_Interface(APIIo_GetMenuItemFlagsID, &item, &flags) != NoError) return false;
    flags = change(flags);
    ACAPI_Interface(APIIo_SetMenuItemFlagsID, &item, &flags);
    // The answer comes from the flags just computed, not from a second reading of the menu.
    return (flags & API_MenuItemChecked) != 0;
}

std::string Convert(const GS::UniString& text, GSCharCode code)
{
    // The length -1 tells the converter to stop at the terminating NUL. The first call has no
    // buffer and only measures; the second one fills a buffer of exactly that size.
    const GS::uchar_t* source = text.ToUStr().Get();
    const Int32 size = CHUnicode2ANSI(source, -1, nullptr, 0, code);
    if (size <= 0) return std::string();
    std::string buffer(static_cast<std::size_t>(size), '\0');
    CHUnicode2ANSI(source, -1, buffer.data(), size, code);
    // Building the result from c_str() ends it at the first NUL, so the terminator counted in the
    // measured size does not become part of the string.
    return std::string(buffer.c_str());
}

// Accepts only a project that has been saved under a name and is not a teamwork project. The host
// writes the location through the pointer in the record, so the caller's object must outlive the
// call.
bool SavedSoloProject(IO::Location* location)
{
    API_ProjectInfo info{};
    info.location = location;
    return ACAPI_Environment(APIEnv_ProjectID, &info) == NoError && !info.untitled && !info.teamwork;
}

// Copies the GUIDs of a wall's windows or doors out of the memo, which is released on return.
// *links must be null or a valid handle; the caller owns it afterwards. If the wall has no such
// openings, *links is left alone.
GSErrCode GetOpeningLinks(const API_Guid& wall, API_MemoMask part, API_Guid*** links, int* count)
{
    CGSElementMemo memo;
    const GSErrCode err = ACAPI_Element_GetMemo(wall, memo.Get(), part);
    if (err == NoError) {
        API_Guid** found = part == APIMemoMask_WallWindows ? memo->wallWindows : memo->wallDoors;
        const GSSize bytes = BMGetHandleSize(reinterpret_cast<GSHandle>(found));
        // The handle carries no count, so it is derived from the size: a GUID takes 16 bytes, so
        // 48 bytes mean 3 openings.
        const int n = static_cast<int>(bytes / static_cast<GSSize>(sizeof(API_Guid)));
        if (count != nullptr) *count = n;
        if (links != nullptr && n >= 1) {
            // The caller's handle is grown when it has no room for all of them.
            GSHandle target = reinterpret_cast<GSHandle>(*links);
            // A handle that is already large enough keeps its size, so after the call its size may
            // exceed the data. Callers should go by count, not by the handle size.
            if (target == nullptr) target = BMAllocateHandle(bytes, 0, 0);
            else if (BMGetHandleSize(target) < bytes) target = BMReallocHandle(target, bytes, 0, 0);
            if (target == nullptr) return APIERR_MEMFULL;
            std::memcpy(*target, *found, static_cast<std::size_t>(bytes));
            *links = reinterpret_cast<API_Guid**>(target);
        }
    }
    return err;
}

}  // namespace

bool CGSUtil::InvertMenuItemMark(short menuResID, short itemIndex)
{
    // Exclusive or flips the check bit alone; the item's other flags go back as they were read.
    return ChangeMenuMark(menuResID, itemIndex, [](GSFlags flags) { return flags ^ API_MenuItemChecked; });
}

bool CGSUtil::SetMenuItemMark(short menuResID, short itemIndex, bool checked)
{
    return ChangeMenuMark(menuResID, itemIndex, [checked](GSFlags flags) {
        return checked ? flags | API_MenuItemChecked : flags & ~API_MenuItemChecked;
    });
}

void CGSUtil::SetPaletteMenuTexts(short menuResID, short itemIndex, short stringResID, short stringIndex)
{
    char text[API_ResStringBufferLen] = {};
    ACAPI_Resource_GetLocStr(text, stringResID, stringIndex, ACAPI_GetOwnResModule());
    API_MenuItemRef item{};
    item.menuResID = menuResID;
    item.itemIndex = itemIndex;
    ACAPI_Interface(APIIo_SetMenuItemTextID, &item, text);
}

GS::UniString CGSUtil::GetStringFromResourceU(short stringResID, short stringIndex)
{
    GS::uchar_t text[API_ResStringBufferLen] = {};
    // A failed look-up gives an empty string, which the caller cannot tell from an empty resource.
    if (!ACAPI_Resource_GetLocUStr(text, stringResID, stringIndex, ACAPI_GetOwnResModule())) return GS::UniString();
    return GS::UniString(text);
}

GSErrCode CGSUtil::GetCityInfo2(double* latitude, double* longitude)
{
    API_PlaceInfo place{};
    // NoError is zero, so any error leaves here before the outputs are touched.
    if (const GSErrCode err = ACAPI_Environment(APIEnv_GetPlaceSetsID, &place)) return err;
    if (latitude != nullptr) *latitude = place.latitude;
    if (longitude != nullptr) *longitude = place.longitude;
    return NoError;
}

GSErrCode CGSUtil::GetNorth(double* north)
{
    API_PlaceInfo place{};
    if (const GSErrCode err = ACAPI_Environment(APIEnv_GetPlaceSetsID, &place)) return err;
    if (north != nullptr) *north = place.north;
    return NoError;
}

GSErrCode CGSUtil::SetNorth(double north)
{
    // A direction without a value, or so far out that turning it back one
    // turn at a time would not end, is refused or first reduced.
    if (!std::isfinite(north)) return APIERR_BADVALUE;
    // fmod keeps the sign, so a negative remainder is still lifted by the first loop. The loops
    // must run in this order: -1e-20 plus a full turn rounds to exactly TwoPi, which the second
    // loop then brings to 0. Ordinary values need few steps: -0.5 becomes about 5.7832, and 7.0
    // about 0.7168.
    if (std::fabs(north) >= TwoPi * 1e6) north = std::fmod(north, TwoPi);
    while (north < 0.0) north += TwoPi;
    while (north >= TwoPi) north -= TwoPi;
    // The whole place record is read first because it is written back whole; latitude, longitude
    // and the rest must survive a change of north.
    API_PlaceInfo place{};
    if (const GSErrCode err = ACAPI_Environment(APIEnv_GetPlaceSetsID, &place)) return err;
    place.north = north;
    return ACAPI_Environment(APIEnv_ChangePlaceSetsID, &place);
}

IO::Location CGSUtil::GetProjectPathName()
{
    IO::Location location;
    // A refused project gives a fresh empty location, not whatever the host may have put into the
    // local one.
    return SavedSoloProject(&location) ? location : IO::Location();
}

std::string CGSUtil::GetProjectPathName2()
{
    IO::Location location;
    if (!SavedSoloProject(&location)) return std::string();
    // The file name as it comes through the default narrow code.
    IO::Name name;
    if (location.GetLastLocalName(&name) == NoError) {
        // Characters that the default narrow code lacks do not survive this round trip, so the
        // name in the result can differ from the one on disk. Only the last part of the path is
        // treated this way.
        const std::string narrow = name.ToString().ToCStr(CC_Default).ToString();
        location.SetLastLocalName(IO::Name(GS::UniString(narrow, CC_Default)));
    }
    char path[IO::MaxPathBytes] = {};
    location.ToPath(path, IO::MaxPathBytes, CC_UTF8);
    return std::string(path);
}

std::string CGSUtil::Unicode2Sjis(const GS::UniString& text) { return Convert(text, CC_ShiftJIS); }

std::string CGSUtil::Unicode2Utf8(const GS::UniString& text) { return Convert(text, CC_UTF8); }

void CGSUtil::CheckDontUseCode2(GS::UniString& /*text*/) {}

void CGSUtil::CheckDontUseCode2(std::string& /*text*/) {}

GSErrCode CGSUtil::GetElementTypeString(API_ElemTypeID type, char* buffer)
{
    if (buffer == nullptr) return APIERR_BADPARS;
    GS::UniString name;
    if (const GSErrCode err = ACAPI_Goodies(APIAny_GetElemTypeNameID, &type, &name)) return err;
    // The limit is fixed at 255 and the buffer's real size is not known here, so callers must
    // provide room for 255 bytes and a terminator.
    CHTruncate(name.ToCStr(CC_Default).Get(), buffer, 255, CC_Default);
    return NoError;
}

int CGSUtil::Elem_To_NeigID(API_ElemTypeID type) { return API_FirstNeigIDOfType(type); }

bool CGSUtil::IsHotlinkElement(const API_Guid& guid)
{
    API_Guid element = guid;
    API_Guid node = APINULLGuid;
    // The node starts as the null GUID, so a successful call that names no node still counts as
    // not hotlinked.
    return ACAPI_Goodies(APIAny_GetHotlinkNodeGuidID, &element, &node) == NoError && !IsNullGuid(node);
}

GSErrCode CGSUtil::BringToFront(const API_Guid& guid)
{
    return ACAPI_Element_Tool(GS::Array<API_Guid>{guid}, APITool_BringToFront, nullptr);
}

GSErrCode CGSUtil::BringToBack(const API_Guid& guid)
{
    return ACAPI_Element_Tool(GS::Array<API_Guid>{guid}, APITool_SendToBack, nullptr);
}

GSErrCode CGSUtil::GetWindowLinks(const API_Guid& wall, API_Guid*** links, int* count)
{
    return GetOpeningLinks(wall, APIMemoMask_WallWindows, links, count);
}

GSErrCode CGSUtil::GetDoorLinks(const API_Guid& wall, API_Guid*** links, int* count)
{
    return GetOpeningLinks(wall, APIMemoMask_WallDoors, links, count);
}

void CGSUtil::CalcCosSin(const API_Coord& a, const API_Coord& b, double* cos, double* sin, double* length)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // From (1, 2) to (4, 6) the differences are 3 and 4, so the length is 5, the cosine 0.6 and
    // the sine 0.8.
    const double l = std::sqrt(dx * dx + dy * dy);
    if (length != nullptr) *length = l;
    if (cos != nullptr) *cos = dx / l;
    if (sin != nullptr) *sin = dy / l;
}

void CGSUtil::CalcCosSin(const API_Coord3D& a, const API_Coord3D& b, double* cos, double* sin, double* length)
{
    // Heights are dropped, so length is the distance in plan, not the distance in space.
    CalcCosSin(API_Coord{a.x, a.y}, API_Coord{b.x, b.y}, cos, sin, length);
}
