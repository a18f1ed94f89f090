// The automatic-area record on a source element's user data: read by Load, written by Save. A block that cannot
// be read whole leaves the record as it was; a record read whole, saved and read again gives the same bytes.
// Input: an int32 version (the user-data block's, cut to int16), then the whole block, its type tag first.
#include <vector>

#include "AddonRecordCheck.h"
#include "CAutoAreaParam.h"
#include "FuzzHost.h"
#include "HostElements.hpp"

namespace {

// A record of the carrier with values away from the defaults.
CAutoAreaParam Start()
{
    CAutoAreaParam record(&FuzzCarrier());
    record.m_cutType.m_type = CAutoCutType::CUT_Y_STRIPS;
    record.m_cutType.m_crossCut = true;
    record.m_mark = CItemType1Table::ITEMTYPE(3);
    record.m_style = CItemType2Table::ITEMTYPE(2);
    record.m_oldCodes = {4, 9};
    return record;
}

FuzzBytes Saved(CAutoAreaParam& record)
{
    FUZZ_CHECK(record.Save(nullptr, record.m_cutType) == NoError, "a record cannot be saved");
    const std::vector<char> bytes = HostElements::UserDataBytes(FuzzCarrier().guid);
    return FuzzBytes(bytes.begin(), bytes.end());
}

bool Loaded(CAutoAreaParam& record, short version, const FuzzBytes& bytes)
{
    HostElements::SetUserData(FuzzCarrier().guid, version, std::vector<char>(bytes.begin(), bytes.end()), 0x5757);
    return record.Load(nullptr) == NoError;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int version = 0;
    FuzzBytes bytes;
    if (!SplitVersion(data, size, version, bytes)) return 0;
    CAutoAreaParam record = Start();
    const FuzzBytes start = Saved(record);
    const std::vector<int> codes = record.m_oldCodes;
    if (!Loaded(record, static_cast<short>(version), bytes)) {
        FUZZ_CHECK(Saved(record) == start && record.m_oldCodes == codes, "a failed read changed the record");
        return 0;
    }
    const FuzzBytes once = Saved(record);
    CAutoAreaParam again = Start();
    FUZZ_CHECK(Loaded(again, CAutoAreaParam::UserDataVersion, once), "a record saved after a whole read cannot be read back");
    FUZZ_CHECK(Saved(again) == once, "a record read whole, saved and read again gives other bytes");
    return 0;
}
