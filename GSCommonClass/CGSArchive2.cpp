#include "CGSArchive2.h"

#include "CGSUtil.h"
#include "GSCharacters.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr unsigned short OwnPlatformSign = 0x5757;
constexpr unsigned int NoData = 1;
constexpr unsigned int PastTheEnd = 2;

}  // namespace

CGSArchive2::CGSArchive2(const char* name) : m_name(name != nullptr ? name : "", CC_Default) {}

CGSArchive2::~CGSArchive2()
{
    if (m_mode == Mode::Writing && !m_failed) ACAPI_ModulData_Store(&m_record, m_name);
    BMKillHandle(&m_record.dataHdl);
}

bool CGSArchive2::Open()
{
    m_loading = true;
    m_mode = Mode::Reading;
    m_position = 0;
    BMKillHandle(&m_record.dataHdl);
    if (ACAPI_ModulData_GetInfo(&m_record, m_name) == NoError && ACAPI_ModulData_Get(&m_record, m_name) == NoError) {
        return true;
    }
    BMKillHandle(&m_record.dataHdl);
    return false;
}

void CGSArchive2::Save(int version)
{
    m_loading = false;
    m_mode = Mode::Writing;
    m_position = 0;
    m_failed = false;
    BMKillHandle(&m_record.dataHdl);
    m_record.dataVersion = version;
    m_record.platformSign = OwnPlatformSign;
    m_record.dataHdl = BMAllocateHandle(0, 0, 0);
    if (m_record.dataHdl == nullptr) m_failed = true;
}

int CGSArchive2::GetSize() const { return static_cast<int>(BMGetHandleSize(m_record.dataHdl)); }

int CGSArchive2::Remaining() const { return GetSize() - m_position; }

void CGSArchive2::Read(void* destination, int n)
{
    if (m_record.dataHdl == nullptr) throw NoData;
    if (n < 0 || n > Remaining()) throw PastTheEnd;
    if (n > 0) std::memcpy(destination, *m_record.dataHdl + m_position, static_cast<std::size_t>(n));
    m_position += n;
}

void CGSArchive2::Write(const void* source, int n)
{
    if (n <= 0 || m_failed) return;
    if (m_record.dataHdl == nullptr || n > std::numeric_limits<int>::max() - m_position) {
        m_failed = true;
        return;
    }
    if (GetSize() < m_position + n &&
        BMReallocHandle(m_record.dataHdl, m_position + n, REALLOC_CLEAR, 0) == nullptr) {
        m_failed = true;
        return;
    }
    std::memcpy(*m_record.dataHdl + m_position, source, static_cast<std::size_t>(n));
    m_position += n;
}

void CGSArchive2::Transfer(void* value, int n)
{
    if (m_loading) {
        Read(value, n);
    } else {
        Write(value, n);
    }
}

int CGSArchive2::ReadLength32()
{
    int length = 0;
    Read(&length, sizeof length);
    if (length < 0 || length >= Remaining()) throw PastTheEnd;  // the text and its NUL must remain
    return length;
}

void CGSArchive2::Serialize(char* text, int bufferSize)
{
    if (m_loading) {
        short length = 0;
        Read(&length, sizeof length);
        if (length < 0 || length >= Remaining() || length >= bufferSize || text == nullptr) throw PastTheEnd;
        Read(text, length + 1);
        text[length] = '\0';
        return;
    }
    const std::size_t limit = static_cast<std::size_t>(std::clamp(bufferSize - 1, 0, 32767));
    const std::size_t size = text != nullptr ? strnlen(text, limit) : 0;
    short length = static_cast<short>(size);
    const char nul = '\0';
    Write(&length, sizeof length);
    Write(text, static_cast<int>(size));
    Write(&nul, 1);
}

void CGSArchive2::Serialize(std::string& text)
{
    if (m_loading) {
        const int length = ReadLength32();
        std::vector<char> bytes(static_cast<std::size_t>(length) + 1);
        Read(bytes.data(), length + 1);
        text.assign(bytes.data(), strnlen(bytes.data(), static_cast<std::size_t>(length)));
        return;
    }
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 1)) {
        m_failed = true;
        return;
    }
    int length = static_cast<int>(text.size());
    Write(&length, sizeof length);
    Write(text.c_str(), length + 1);
}

void CGSArchive2::Serialize(GS::UniString& text)
{
    if (m_loading) {
        std::string narrow;
        Serialize(narrow);
        text = GS::UniString(narrow, CC_Default);
        return;
    }
    std::string narrow = text.ToCStr(CC_Default).ToString();
    Serialize(narrow);
}

void CGSArchive2::SerializeAttribute(API_AttrTypeID type, short& index, GSCharCode code)
{
    char name[API_AttrNameLen] = {};
    if (m_loading) {
        Serialize(name, API_AttrNameLen);
        index = CGSUtil::GSSearchAttribute(type, GS::UniString(name, code));
        return;
    }
    GS::UniString text;
    CGSUtil::GetAttrName(type, index, text);
    CHTruncate(text.ToCStr(code).Get(), name, API_AttrNameLen, code);
    Serialize(name, API_AttrNameLen);
}

bool CGSArchive2::IsHaveData(const char* name)
{
    API_ModulData record{};
    const GSErrCode error = ACAPI_ModulData_GetInfo(&record, GS::UniString(name != nullptr ? name : "", CC_Default));
    BMKillHandle(&record.dataHdl);
    return error == NoError;
}
