#pragma once

#include "AddonRecordCheck.h"

// CheckStoredRecord for the project lists that reading appends to (figures, calculation elements, subtotal
// folders, hotlink records), whose writers always write their newest layout: read at the input's version over a
// list that holds an item, a list stays as it was when the read fails; read whole, it is written at `written`,
// and that read into an empty list and written again gives the same bytes. `transfer(list, archive)` reads or
// writes the list by the archive's direction and says whether it read whole.
template <class List, class Transfer>
void CheckAppendingList(int version, int written, const FuzzBytes& bytes, const List& start, Transfer transfer)
{
    const auto read = [&transfer](List& list, int at, const FuzzBytes& input) {
        bool whole = false;
        return ReadThroughHandle(at, input, [&](CArchive& ar) { whole = transfer(list, ar); }) && whole;
    };
    const auto write = [&transfer, written](const List& list) {
        List copy = list;
        return WriteThroughHandle(written, [&](CArchive& ar) { FUZZ_CHECK(transfer(copy, ar), "a list cannot be written"); });
    };
    List list = start;
    if (!read(list, version, bytes)) {
        FUZZ_CHECK(write(list) == write(start), "a failed read changed the list");
        return;
    }
    FUZZ_CHECK(list.size() >= start.size(), "a read dropped what the list held");
    const FuzzBytes once = write(list);
    List again;
    FUZZ_CHECK(read(again, written, once), "a list written after a whole read cannot be read back");
    FUZZ_CHECK(write(again) == once, "a list read whole, written and read again gives other bytes");
}
