// The floors' figure lists (CArea1ObjectArray::Serialize), the floor list (CFloorParamArray::Serialize) and the
// record of a plan object whose figure kind is not known yet (CArea1ObjectCore::Load). A record that cannot be
// read whole stays as it was; a record read whole, written and read again gives the same bytes. Input: an int32
// version (the archive's; the user-data block's, cut to int16), then the bytes.
#include <vector>

#include "CSumetraParam.h"
#include "FuzzHost.h"
#include "HostElements.hpp"
#include "ListReadCheck.h"

namespace {

// The newest layout of the project record, or the input's when newer: the list writers always write it.
constexpr int kCurrentVersion = 1047;

int WrittenAt(int version)
{
    return version > kCurrentVersion ? version : kCurrentVersion;
}

CSumetraParam& Project()
{
    static CSumetraParam param;
    return param;
}

// The floors, read in place.
struct Floors {
    CFloorParamArray floors;
    void Serialize(CArchive& ar) { floors.Serialize(ar, &Project()); }
};

void CheckObjectRecord(short version, const FuzzBytes& bytes)
{
    const auto saved = [](CArea1ObjectCore& figure) {
        figure.m_object.head = FuzzCarrier();
        FUZZ_CHECK(static_cast<CArea1Object&>(figure).Save() == NoError, "a record cannot be saved");
        const std::vector<char> stored = HostElements::UserDataBytes(FuzzCarrier().guid);
        return FuzzBytes(stored.begin(), stored.end());
    };
    const auto loaded = [](CArea1ObjectCore& figure, short at, const FuzzBytes& input) {
        HostElements::SetUserData(FuzzCarrier().guid, at, std::vector<char>(input.begin(), input.end()), 0x5757);
        return figure.Load(&FuzzCarrier()) == NoError;
    };
    CArea1ObjectCore figure(&Project(), CArea1Object::TYPE_TRIANGLE, 4, CItemType1Table::MARK_CIRCLE,
                            CItemType2Table::STYLE_NUMBER, 1);
    const FuzzBytes start = saved(figure);
    if (!loaded(figure, version, bytes)) {
        FUZZ_CHECK(saved(figure) == start, "a failed read changed the record");
        return;
    }
    const FuzzBytes once = saved(figure);
    CArea1ObjectCore again(&Project());
    FUZZ_CHECK(loaded(again, CArea1Object::UserDataVersion, once), "a record saved after a whole read cannot be read back");
    FUZZ_CHECK(saved(again) == once, "a record read whole, saved and read again gives other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpFuzzHost();
    int version = 0;
    FuzzBytes bytes;
    if (!SplitVersion(data, size, version, bytes)) return 0;

    CArea1ObjectArray figures;
    figures.push_back(std::make_shared<CArea1ObjectCore>(&Project(), CArea1Object::TYPE_CIRCLE, 7));
    CheckAppendingList(version, WrittenAt(version), bytes, figures,
                       [](CArea1ObjectArray& list, CArchive& ar) { return list.Serialize(ar, &Project()); });
    Floors floors;
    floors.floors.emplace_back().m_story = 2;
    CheckArchiveRecord(version, bytes, floors, kCurrentVersion);
    CheckObjectRecord(static_cast<short>(version), bytes);
    return 0;
}
