#pragma once

#include <cstddef>
#include <exception>
#include <utility>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"

// Whole-record loading: a record is read into a copy of itself and the copy replaces it only when the whole
// record was read, so that a truncated or damaged record leaves what was there. No exception leaves a loader:
// one thrown while reading (an allocation that failed) counts as a failed read.

// Runs load(copy) on a copy of the record; the copy replaces the record when load returns true.
template <class Record, class Load>
bool KivLoadRecord(Record& record, Load load)
{
    try {
        Record read = record;
        if (!load(read)) {
            return false;
        }
        record = std::move(read);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// One Serialize for both directions: body(record) transfers the fields and returns false when a nested record
// failed. Writing runs it on the record itself; loading runs it on a copy that replaces the record only when
// everything was read and the archive reports no error. True when the body succeeded and the archive reports
// no error.
template <class Record, class Body>
bool KivSerializeRecord(CKivArchiveCore& ar, Record& record, Body body)
{
    if (!ar.IsLoading()) {
        return body(record) && ar.GetError() == 0;
    }
    const bool read = KivLoadRecord(record, [&ar, &body](Record& copy) { return body(copy) && ar.GetError() == 0; });
    if (!read && ar.GetError() == 0) {
        ar.SetError(CKivArchiveCore::ERROR_FORMAT);
    }
    return read;
}

// Lists of records whose element type R has Serialize(CKivArchiveCore&), LoadData(CKivFileIO&, int*),
// SaveData(CKivFileIO&) and the least bytes of one element's forms, R::MIN_ARCHIVE_BYTES and R::MIN_FILE_BYTES.

// [from version 2: the list's class name] int count, then each element's archive form; loading replaces the
// list only when every element was read.
template <class List>
bool KivSerializeRecordList(CKivArchiveCore& ar, const char* name, List& list)
{
    using R = typename List::value_type;
    ar.SerializeClassName(name);
    return ar.SerializeList(list, R::MIN_ARCHIVE_BYTES, [&ar](R& r) { return r.Serialize(ar); });
}

// int count, then each element's file record.
template <class List>
bool KivLoadRecordList(CKivFileIO& file, int* remaining, List& list)
{
    using R = typename List::value_type;
    return file.LoadList(list, remaining, R::MIN_FILE_BYTES, [&file](R& r, int* left) { return r.LoadData(file, left); });
}

template <class List>
bool KivSaveRecordList(CKivFileIO& file, const List& list)
{
    using R = typename List::value_type;
    return file.SaveList(list, [&file](const R& r) { return r.SaveData(file); });
}

// Two lists equal by an element comparison: the same length and each pair of elements the same.
template <class List, class Same>
bool KivSameElements(const List& a, const List& b, Same same)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}
