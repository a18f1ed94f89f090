// The element user-data stream: an element's block read through a program of typed reads, and the line-break
// marks stored there, each written back and read again. Input: an int16 block version, one byte n, n bytes
// naming the values to read, then the block (its int32 type tag first).
#include <cstring>

#include "ACAPI.hpp"
#include "CCrMark.h"
#include "CSumetraUserDataCore.h"
#include "FuzzHost.h"
#include "HostElements.hpp"
#include "ValueProgram.h"

namespace {

// A line on the plan that carries the block.
const API_Guid& Carrier()
{
    static const API_Guid guid = [] {
        SetUpFuzzHost();
        API_Element element = {};
        element.header.typeID = API_LineID;
        element.header.layer = 1;
        element.line.endC = {1.0, 0.0};
        return HostElements::Add(element);
    }();
    return guid;
}

// One value through the stream in its direction; the kinds the stream does not store are left alone.
void Transfer(CSumetraUserDataCore& ud, FuzzValue& value)
{
    std::visit(
        [&ud](auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, FuzzTextBuffer>) {
                if (ud.IsOpen()) {
                    ud.ReadText(v.buffer.data(), static_cast<int>(v.buffer.size()));
                } else {
                    ud << v.buffer.data();
                }
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, short> || std::is_same_v<T, int> ||
                                 std::is_same_v<T, long long> || std::is_same_v<T, double> ||
                                 std::is_same_v<T, GS::Guid>) {
                ud.IsOpen() ? (void)(ud >> v) : (void)(ud << v);
            }
        },
        value);
}

// What a reading stream gives: the block's type tag, then what read(ud) reads. False when the stream refused
// (an exception of the stream, or a stream that could not open).
struct Block {
    CMyUserDataCore::TYPE type = CMyUserDataCore::TYPE_NONE;
};

template <class Read>
bool ReadBlock(short version, const FuzzBytes& bytes, Block& block, Read read)
{
    HostElements::SetUserData(Carrier(), version, std::vector<char>(bytes.begin(), bytes.end()), 0x5757);
    API_Elem_Head head = {};
    head.guid = Carrier();
    CSumetraUserDataCore ud;
    try {
        if (ud.Open(CSumetraUserDataCore::MODE_READ, &head) != NoError) return false;
        FUZZ_CHECK(ud.GetVersion() == version, "the block's version was not handed on");
        block.type = ud.GetUserDataType();
        return read(ud);
    } catch (unsigned int code) {
        FUZZ_CHECK(code == 1 || code == 2, "the stream threw a code of its own");
        return false;
    }
}

template <class Write>
FuzzBytes WriteBlock(short version, const Block& block, Write write)
{
    API_Elem_Head head = {};
    head.guid = Carrier();
    {
        CSumetraUserDataCore ud;
        ud.SetUserDataType(block.type);
        FUZZ_CHECK(ud.Open(CSumetraUserDataCore::MODE_WRITE, &head) == NoError, "a writer cannot open");
        ud.SetVersion(version);
        write(ud);
        ud.Close();
        FUZZ_CHECK(ud.GetError() == NoError, "a block read whole cannot be written");
    }
    FUZZ_CHECK(HostElements::UserDataVersion(Carrier()) == version, "the block's version was not stored");
    const std::vector<char> stored = HostElements::UserDataBytes(Carrier());
    return FuzzBytes(stored.begin(), stored.end());
}

// The round trip of a record stored in a block; a read that fails leaves the record as it was.
template <class Record, class Serialize>
void CheckBlockRecord(short version, const FuzzBytes& bytes, const Record& start, Serialize serialize)
{
    struct Stored {
        Block block;
        Record record;
    };
    const auto read = [&](Stored& stored, const FuzzBytes& input) {
        Record record = stored.record;
        Block block;
        if (!ReadBlock(version, input, block, [&](CSumetraUserDataCore& ud) { return serialize(ud, record); })) {
            FUZZ_CHECK(record == stored.record, "a failed read changed the record");
            return false;
        }
        stored = Stored{block, record};
        return true;
    };
    const auto write = [&](const Stored& stored) {
        Record record = stored.record;
        return WriteBlock(version, stored.block, [&](CSumetraUserDataCore& ud) { serialize(ud, record); });
    };
    Stored first{Block{}, start};
    if (!read(first, bytes)) return;
    const FuzzBytes once = write(first);
    Stored again{Block{}, start};
    FUZZ_CHECK(read(again, once), "a block written after a whole read cannot be read back");
    FUZZ_CHECK(write(again) == once, "a block read whole, written and read again gives other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    short version = 0;
    if (size < sizeof version) return 0;
    std::memcpy(&version, data, sizeof version);
    const FuzzBytes input(data + sizeof version, data + size);
    std::vector<unsigned char> program;
    FuzzBytes stored;
    SplitFuzzProgram(input, program, stored);

    // The values of a program are not one record: a failed read keeps those read before it, and only the value
    // refused must be as it was. The list as a whole is then put back for the record check.
    CheckBlockRecord(version, stored, FuzzValuesOf(program, FuzzValueKinds::All),
                     [](CSumetraUserDataCore& ud, std::vector<FuzzValue>& values) {
                         const std::vector<FuzzValue> before = values;
                         for (FuzzValue& value : values) {
                             const FuzzValue kept = value;
                             try {
                                 Transfer(ud, value);
                             } catch (unsigned int) {
                                 FUZZ_CHECK(value == kept, "a refused value was changed");
                                 values = before;
                                 throw;
                             }
                         }
                         return true;
                     });
    CheckBlockRecord(version, stored, CCrMark(true), [](CSumetraUserDataCore& ud, CCrMark& mark) {
        mark.Serialize(ud);
        return true;
    });
    CCrMarkArray marks;
    marks.push_back(CCrMark(true));
    CheckBlockRecord(version, stored, marks, [](CSumetraUserDataCore& ud, CCrMarkArray& list) {
        list.Serialize(ud);
        return true;
    });
    return 0;
}
