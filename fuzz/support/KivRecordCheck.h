#pragma once

#include "FuzzCheck.h"
#include "MemoryKivArchive.h"

// CheckStoredRecord for a record of the common library's archive (bool Serialize(CKivArchiveCore&)) at the
// version.
template <class Record>
void CheckKivRecord(int version, const FuzzBytes& bytes, const Record& start,
                    FailedRead failed = FailedRead::KeepsRecord)
{
    CheckStoredRecord(
        start, bytes,
        [version](Record& record, const FuzzBytes& input) {
            MemoryKivArchive in(version, input);
            return record.Serialize(in) && in.GetError() == 0;
        },
        [version](const Record& record) {
            MemoryKivArchive out(version);
            Record written = record;
            FUZZ_CHECK(written.Serialize(out) && out.GetError() == 0, "a record cannot be written");
            return out.Bytes();
        },
        failed);
}
