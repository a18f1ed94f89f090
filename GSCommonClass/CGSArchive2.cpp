/*
 * Keeps one module-data record in a memory handle and moves typed values in or out at a running
 * byte position. Open or Save picks the direction. The two-way Serialize calls then go through
 * Transfer, while the text ones branch on m_loading themselves, and all end in Read or Write.
 * Reading reports trouble by throwing, writing by setting m_failed, which the destructor checks
 * before it stores the record. No field tags or types are written, so a changed order or width of
 * calls misreads every value after it.
 */
#include "CGSArchive2.h"

#include "CGSUtil.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr unsigned short OwnPlatformSign = 0x5757;
constexpr unsigned int NoData = 1;
constexpr unsigned int PastTheEnd = 2;
constexpr int kMaxTextLength = 32767;

}  // namespace

CGSArchive2::CGSArchive2(const char* name) : m_name(name != nullptr ? name : "", CC_Default) {}

CGSArchive2::~CGSArchive2()
{
    // Storing must come before the handle is freed. An object last used for reading, or never
    // opened, stores nothing.
    if (m_mode == Mode::Writing && !m_failed) ACAPI_ModulData_Store(&m_record, m_name);
    BMKillHandle(&m_record.dataHdl);
}

bool CGSArchive2::Open()
{
    // Set before the record is looked for, so after a failed Open the Serialize calls still read
    // and throw NoData instead of writing.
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
    // Starts at zero bytes, and Write grows it as values arrive.
    m_record.dataHdl = BMAllocateHandle(0, 0, 0);
    if (m_record.dataHdl == nullptr) m_failed = true;
}

int CGSArchive2::GetSize() const { return static_cast<int>(BMGetHandleSize(m_record.dataHdl)); }

int CGSArchive2::Remaining() const { return GetSize() - m_position; }

void CGSArchive2::Read(void* destination, int n)
{
    // Both checks come before the copy, so a throw leaves the destination and m_position
    // untouched.
    if (m_record.dataHdl == nullptr) throw NoData;
    if (n < 0 || n > Remaining()) throw PastTheEnd;
    if (n > 0) std::memcpy(destination, *m_record.dataHdl + m_position, static_cast<std::size_t>(n));
    m_position += n;
}

void CGSArchive2::Write(const void* source, int n)
{
    // A failure is sticky: later writes do nothing, so callers can run a whole series and need not
    // test each one.
    if (n <= 0 || m_failed) return;
    // Written as a subtraction because m_position + n could itself overflow int.
    if (m_record.dataHdl == nullptr || n > std::numeric_limits<int>::max() - m_position) {
        m_failed = true;
        return;
    }
    // Grows only to the end of this value: at position 10 with 4 bytes to write, a 10-byte handle
    // becomes 14.
    if (GetSize() < m_position + n &&
        BMReallocHandle(m_record.dataHdl, m_position + n, REALLOC_CLEAR, 0) == nullptr) {
        m_failed = true;
        return;
    }
    std::memcpy(*m_record.dataHdl + m_position, source, static_cast<std::size_t>(n));
    m_position += n;
}

void CGSArchive2::Serialize(bool& value)
{
    // When loading, this first value is overwritten by Transfer; if the read throws, the caller's
    // bool keeps its old value.
    unsigned char byte = value ? 1 : 0;
    Transfer(&byte, sizeof byte);
    value = byte != 0;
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
        // With 4 bytes left a length of 3 passes and 4 does not, since the NUL needs a byte too.
        if (length < 0 || length >= Remaining() || length >= bufferSize || text == nullptr) throw PastTheEnd;
        Read(text, length + 1);
        // Ends the text even if the stored last byte is not NUL.
        text[length] = '\0';
        return;
    }
    const std::size_t size = text != nullptr && bufferSize > 0 ? strnlen(text, static_cast<std::size_t>(bufferSize)) : 0;
    if (size > static_cast<std::size_t>(kMaxTextLength) || (text != nullptr && size == static_cast<std::size_t>(bufferSize))) {
        m_failed = true;  // no NUL within the buffer, or too long for the length field
        return;
    }
    short length = static_cast<short>(size);
    const char nul = '\0';
    Write(&length, sizeof length);
    // For a null or empty text the count is 0 and Write returns before using the pointer, leaving
    // a zero length and a NUL, 3 bytes in all.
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
    // Leaves room for length + 1 below to stay within int.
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

void CGSArchive2::Serialize(CBrep2KIV::TYPE& type)
{
    auto low = static_cast<std::uint16_t>(static_cast<std::uint32_t>(type) & 0xFFFFu);
    Transfer(&low, sizeof low);
    if (m_loading) type = static_cast<CBrep2KIV::TYPE>(low);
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
    // An attribute the project lacks leaves the name empty, which is how such an attribute is stored.
    static_cast<void>(CGSUtil::GetAttrName(type, index, text));
    std::string narrow = text.ToCStr(code).ToString();
    if (narrow.size() >= static_cast<std::size_t>(API_AttrNameLen)) {
        m_failed = true;  // cut short it would name another attribute or none
        return;
    }
    // The size passed counts the NUL, because the char* overload fails a text with no NUL inside
    // its buffer.
    Serialize(narrow.data(), static_cast<int>(narrow.size()) + 1);
}

bool CGSArchive2::IsHaveData(const char* name)
{
    API_ModulData record{};
    const GSErrCode error = ACAPI_ModulData_GetInfo(&record, GS::UniString(name != nullptr ? name : "", CC_Default));
    BMKillHandle(&record.dataHdl);
    return error == NoError;
}
