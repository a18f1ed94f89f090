// The add-on's archives: the typed values of CArchive over its memory-handle transport (a program of reads
// taken from the input), and the add-on's settings records in their module-data and settings-file forms.
// Input: an int32 archive version, one byte n, n bytes naming the values to read, then the stored bytes.
#include <string>
#include <variant>
#include <vector>

#include "AddonRecordCheck.h"
#include "CAreaNameArray.h"
#include "CCrMark.h"
#include "CRoundTypeParam.h"
#include "GSGuid.hpp"
#include "HostAttributes.hpp"
#include "PlatformState.hpp"

namespace {

// One value of each kind the archive stores; a text read into a character array keeps its buffer size.
struct Text {
    std::vector<char> buffer;
    bool operator==(const Text&) const = default;
};
struct Layer {
    short index = 0;
    GSCharCode code = CC_Default;
    bool operator==(const Layer&) const = default;
};
using Value = std::variant<bool, double, float, short, int, long long, Text, std::string, GS::UniString, GS::Guid, Layer>;

Value ValueOfKind(unsigned char kind)
{
    static constexpr int kBufferSizes[] = {1, 4, 80, 256};
    static constexpr GSCharCode kCodes[] = {CC_Default, CC_ShiftJIS, CC_UTF8};
    switch (kind % 11) {
    case 0: return false;
    case 1: return 0.0;
    case 2: return 0.0f;
    case 3: return short{0};
    case 4: return 0;
    case 5: return 0LL;
    case 6: return Text{std::vector<char>(static_cast<std::size_t>(kBufferSizes[(kind / 11) % 4]), '\0')};
    case 7: return std::string();
    case 8: return GS::UniString();
    case 9: return GS::Guid();
    default: return Layer{0, kCodes[(kind / 11) % 3]};
    }
}

void Transfer(CArchive& ar, Value& value)
{
    std::visit(
        [&ar](auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Text>) {
                ar.Serialize(v.buffer.data(), static_cast<int>(v.buffer.size()));
            } else if constexpr (std::is_same_v<T, Layer>) {
                ar.SerializeAttribute(API_LayerID, v.index, v.code);
            } else {
                ar.Serialize(v);
            }
        },
        value);
}

// The values named by the kinds, read from the bytes; false when the archive refused one. A refused value is
// left as it was.
bool ReadValues(int version, const FuzzBytes& bytes, std::vector<Value>& values)
{
    std::vector<Value> before = values;
    std::size_t i = 0;
    const bool whole = ReadThroughHandle(version, bytes, [&](CArchive& ar) {
        for (i = 0; i < values.size(); ++i) Transfer(ar, values[i]);
    });
    if (!whole) FUZZ_CHECK(values[i] == before[i], "a refused value was changed");
    return whole;
}

FuzzBytes WriteValues(int version, std::vector<Value> values)
{
    return WriteThroughHandle(version, [&values](CArchive& ar) {
        for (Value& value : values) Transfer(ar, value);
    });
}

void CheckValues(int version, const std::vector<unsigned char>& kinds, const FuzzBytes& bytes)
{
    std::vector<Value> values;
    for (unsigned char kind : kinds) values.push_back(ValueOfKind(kind));
    if (!ReadValues(version, bytes, values)) return;
    const FuzzBytes once = WriteValues(version, values);
    std::vector<Value> again;
    for (unsigned char kind : kinds) again.push_back(ValueOfKind(kind));
    FUZZ_CHECK(ReadValues(version, once, again), "values written after a whole read cannot be read back");
    FUZZ_CHECK(WriteValues(version, again) == once, "values read whole, written and read again give other bytes");
}

// Two layers, so that attributes can be found by name.
void SetUpHost()
{
    static const bool done = [] {
        PlatformReset();
        HostAttributes::AddLayer(u"スメトラ");
        HostAttributes::AddLayer(u"Layer A");
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpHost();
    int version = 0;
    FuzzBytes input;
    if (!SplitVersion(data, size, version, input)) return 0;

    if (!input.empty()) {
        const std::size_t count = std::min<std::size_t>(input[0], input.size() - 1);
        const std::vector<unsigned char> kinds(input.begin() + 1, input.begin() + 1 + static_cast<long>(count));
        CheckValues(version, kinds, FuzzBytes(input.begin() + 1 + static_cast<long>(count), input.end()));
    }

    // The records take the bytes after the version as they stand.
    const FuzzBytes& bytes = input;
    CheckBothForms(version, bytes, CRoundTypeItem(CRoundTypeTable::ROUND_UP, 3));
    CheckBothForms(version, bytes, CRoundTypeParam());
    CheckBothForms(version, bytes, CRoundTypeParamArray());
    CheckArchiveRecord(version, bytes, CCrMark(true));
    CCrMarkArray marks;
    marks.push_back(CCrMark(true));
    CheckArchiveRecord(version, bytes, marks);
    CheckArchiveRecord(version, bytes, CAreaName(3, GS::UniString(u"名前")));
    CheckArchiveRecord(version, bytes, CAreaNameArray(u"共通"));
    return 0;
}
