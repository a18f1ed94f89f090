#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "CArchive.h"
#include "CFileArchive.h"
#include "StoredText.h"
#include "UniString.hpp"

// The fields of a settings record that is stored in both of the add-on's forms: the module-data form
// (CArchive, gated by the archive version) and the settings file (CFileArchive, gated by the file version).
// The record lists its fields once, in order, in a member template `Fields(io)`; both forms and both directions
// run through it:
//
//   template <class Io> void CAreaRectAttr::Fields(Io& io)
//   {
//       io.Text(inForm)(inPen)(inLine);
//       if (io.Has(1009, 6)) { io(symbolX)(symbolY); }
//   }
template <class Archive>
class CStoredFields {
public:
    static constexpr bool IsFile = std::is_same_v<Archive, CFileArchive>;
    // Texts are GS::UniString from these versions on; before, narrow texts in code page 932.
    static constexpr int ArchiveUniText = 1043;
    static constexpr int FileUniText = 22;

    explicit CStoredFields(Archive& ar) : m_ar(ar) {}

    bool IsLoading() const { return m_ar.IsLoading(); }
    // A field present from archive version archiveFrom in module data and from file version fileFrom in the file.
    bool Has(int archiveFrom, int fileFrom) { return m_ar.GetVersion() >= (IsFile ? fileFrom : archiveFrom); }
    // True in exactly the given version of the form.
    bool IsVersion(int archiveVersion, int fileVersion)
    {
        return m_ar.GetVersion() == (IsFile ? fileVersion : archiveVersion);
    }

    // A value read when loading, written otherwise.
    template <class T>
    CStoredFields& operator()(T& value)
    {
        m_ar.Serialize(value);
        return *this;
    }

    // A text: a GS::UniString from the versions above; before, a std::string whose bytes are code page 932
    // (character code 32).
    CStoredFields& Text(GS::UniString& text)
    {
        if (Has(ArchiveUniText, FileUniText)) {
            m_ar.Serialize(text);
            return *this;
        }
        std::string narrow = EncodeStoredText(text, CC_ShiftJIS);
        m_ar.Serialize(narrow);
        if (IsLoading()) {
            text = DecodeStoredText(narrow, CC_ShiftJIS);
        }
        return *this;
    }

    // A bool that older versions carry and nothing uses: read and dropped, written as false.
    void DroppedBool()
    {
        bool dropped = false;
        m_ar.Serialize(dropped);
    }

    // A list: int32 count, then each element through element(item). Reading checks the count against the bytes
    // that remain (at least minElementSize per element) and resizes the list to it.
    template <class Items, class Element>
    void List(Items& list, int minElementSize, Element element)
    {
        if constexpr (IsFile) {
            if (IsLoading()) {
                int count = 0;
                if (!m_ar.ReadCount(count, minElementSize)) {
                    return;
                }
                list.resize(static_cast<std::size_t>(count));
            } else {
                m_ar << static_cast<int>(list.size());
            }
            for (auto& item : list) {
                element(item);
            }
        } else {
            m_ar.SerializeList(list, minElementSize, element);
        }
    }

    Archive& GetArchive() { return m_ar; }

private:
    Archive& m_ar;
};

// The three entry points of such a record. A read goes into a copy that replaces the record only when it was
// read whole.
template <class Record>
void SerializeStoredFields(CArchive& ar, Record& record)
{
    ar.SerializeRecord(record, [&](Record& read) {
        CStoredFields<CArchive> io(ar);
        read.Fields(io);
    });
}

template <class Record>
void ReadStoredFields(CFileArchive& ar, Record& record)
{
    ar.ReadRecord(record, [&](Record& read) {
        CStoredFields<CFileArchive> io(ar);
        read.Fields(io);
    });
}

template <class Record>
void WriteStoredFields(CFileArchive& ar, const Record& record)
{
    // Fields() serves both directions and so takes the record by reference: write from a copy.
    Record copy(record);
    CStoredFields<CFileArchive> io(ar);
    copy.Fields(io);
}

// Defines a record's Serialize(CArchive&), Write(CFileArchive&) const and Read(CFileArchive&) through its Fields.
#define STORED_FIELDS_ENTRY_POINTS(Record)                                                                         \
    void Record::Serialize(CArchive& ar) { SerializeStoredFields(ar, *this); }                                  \
    void Record::Write(CFileArchive& ar) const { WriteStoredFields(ar, *this); }                                \
    void Record::Read(CFileArchive& ar) { ReadStoredFields(ar, *this); }
