// The figure records of every kind: the element user-data record (read by Load, written by Save) and the short
// project-archive form. A record that cannot be read leaves the figure as it was; a record read whole, written
// and read again gives the same bytes. Input: an int32 version (the user-data block's, cut to int16; the archive
// form's), then the bytes.
#include <vector>

#include "AddonRecordCheck.h"
#include "CArea1ObjectFactory.h"
#include "CSumetraParam.h"
#include "FuzzHost.h"
#include "HostElements.hpp"

namespace {

CSumetraParam& Param()
{
    static CSumetraParam param;
    return param;
}

CArea1ObjectPtr NewFigure(CArea1Object::TYPE kind)
{
    CArea1ObjectPtr figure = CreateArea1Object(&Param(), kind, 5, CItemType1Table::ITEMTYPE(), CItemType2Table::ITEMTYPE(), 2);
    FUZZ_CHECK(figure != nullptr, "no figure of a stored kind");
    figure->m_object.head = FuzzCarrier();
    return figure;
}

// The figure's user-data record as Save writes it.
FuzzBytes Saved(CArea1Object& figure)
{
    FUZZ_CHECK(figure.Save() == NoError, "a figure cannot be saved");
    const std::vector<char> bytes = HostElements::UserDataBytes(FuzzCarrier().guid);
    return FuzzBytes(bytes.begin(), bytes.end());
}

bool Loaded(CArea1Object& figure, short version, const FuzzBytes& bytes)
{
    HostElements::SetUserData(FuzzCarrier().guid, version, std::vector<char>(bytes.begin(), bytes.end()), 0x5757);
    return figure.Load(nullptr, &FuzzCarrier()) == NoError;
}

void CheckUserData(CArea1Object::TYPE kind, short version, const FuzzBytes& bytes)
{
    CArea1ObjectPtr figure = NewFigure(kind);
    const FuzzBytes start = Saved(*figure);
    if (!Loaded(*figure, version, bytes)) {
        FUZZ_CHECK(Saved(*figure) == start, "a failed read changed the figure");
        return;
    }
    const FuzzBytes once = Saved(*figure);
    CArea1ObjectPtr again = NewFigure(kind);
    FUZZ_CHECK(Loaded(*again, CArea1Object::UserDataVersion, once), "a record saved after a whole read cannot be read back");
    FUZZ_CHECK(Saved(*again) == once, "a record read whole, saved and read again gives other bytes");
}

void CheckArchiveForm(CArea1Object::TYPE kind, int version, const FuzzBytes& bytes)
{
    const auto write = [version](CArea1Object& figure) {
        return WriteThroughHandle(version, [&figure](CArchive& ar) { FUZZ_CHECK(figure.Serialize(ar), "a figure cannot be written"); });
    };
    const auto read = [version](CArea1Object& figure, const FuzzBytes& input) {
        bool whole = false;
        return ReadThroughHandle(version, input, [&](CArchive& ar) { whole = figure.Serialize(ar); }) && whole;
    };
    CArea1ObjectPtr figure = NewFigure(kind);
    const FuzzBytes start = write(*figure);
    if (!read(*figure, bytes)) {
        FUZZ_CHECK(write(*figure) == start, "a failed read changed the figure");
        return;
    }
    const FuzzBytes once = write(*figure);
    CArea1ObjectPtr again = NewFigure(kind);
    FUZZ_CHECK(read(*again, once), "a form written after a whole read cannot be read back");
    FUZZ_CHECK(write(*again) == once, "a form read whole, written and read again gives other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int version = 0;
    FuzzBytes bytes;
    if (!SplitVersion(data, size, version, bytes)) return 0;
    for (int kind = CArea1Object::TYPE_TRIANGLE; kind <= CArea1Object::TYPE_ELLIPSE; ++kind) {
        CheckUserData(static_cast<CArea1Object::TYPE>(kind), static_cast<short>(version), bytes);
        CheckArchiveForm(static_cast<CArea1Object::TYPE>(kind), version, bytes);
    }
    return 0;
}
