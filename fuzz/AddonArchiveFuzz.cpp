// The add-on's archives: the typed values of CArchive over its memory-handle transport (a program of reads
// taken from the input), and the add-on's settings records in their module-data and settings-file forms.
// Input: an int32 archive version, one byte n, n bytes naming the values to read, then the stored bytes.
#include "AddonRecordCheck.h"
#include "CAreaNameArray.h"
#include "CCrMark.h"
#include "CRoundTypeParam.h"
#include "GSGuid.hpp"
#include "FuzzHost.h"
#include "ValueProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpFuzzHost();
    int version = 0;
    FuzzBytes input;
    if (!SplitVersion(data, size, version, input)) return 0;

    std::vector<unsigned char> program;
    FuzzBytes stored;
    SplitFuzzProgram(input, program, stored);
    CheckFuzzValues(
        program, FuzzValueKinds::All, stored,
        [version](std::vector<FuzzValue>& values, const FuzzBytes& bytes) {
            CHandleArchive in;
            in.StartReading(HandleOf(bytes), version);
            return ReadFuzzValues(static_cast<CArchive&>(in), values);
        },
        [version](std::vector<FuzzValue> values) {
            return WriteThroughHandle(version, [&values](CArchive& ar) {
                for (FuzzValue& value : values) TransferFuzzValue(ar, value);
            });
        });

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
