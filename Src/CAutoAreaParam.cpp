/*
 * Stores what is remembered about divided area sources, and each figure's link back to its source,
 * and finds records by GUID or by legacy figure code. The Serialize methods taking a CArchive
 * serve both directions, so the order of their calls is the stored layout. A record's archive form
 * leaves out its GUID, which the hotlink list writes just before it and puts into the header on
 * reading. LoadData checks the old module's version, then hands the archive to that list's
 * Serialize.
 */
#include "CAutoAreaParam.h"

#include <algorithm>

#include "APIRequests.hpp"
#include "APIRequestCodes.hpp"
#include "CArchive.h"
#include "CArchiveOld.h"
#include "CSumetraUserDataCore.h"

namespace {
// User-data block versions that brought the link's GUID and its operator.
constexpr short kLinkGuidVersion = 5;
constexpr short kLinkOperatorVersion = 7;
// The least bytes of one hotlink record in the archive: an empty GUID text (length and NUL), the cut type and
// its three flags, mark and numbering style.
constexpr int kMinHotLinkRecordBytes = 3 + 4 + 3 + 4 + 4;
// The module data of older projects that held the hotlink records, and the one version of it that is read.
constexpr const char* kHotLinkModuleName = "SUMETRA_HOTLINK";
constexpr int kHotLinkModuleVersion = 2001;
} // namespace

void CAutoCutType::Serialize(CArchive& ar)
{
    // The fields go through cut, the object SerializeRecord hands over, which need not be this
    // one.
    ar.SerializeRecord(*this, [&](CAutoCutType& cut) {
        ar.Serialize(cut.m_type);
        ar.Serialize(cut.m_openings);
        ar.Serialize(cut.m_crossCut);
        ar.Serialize(cut.m_dominantDirection);
    });
}

void CAutoAreaParamCodeList::Serialize(CSumetraUserDataCore& ud)
{
    // An open block means reading; otherwise the link is written, with both fields whatever the
    // version.
    if (!ud.IsOpen()) {
        ud << m_guid << static_cast<int>(m_operator);
        return;
    }
    // Reading fills a copy, so an exception between the two fields cannot leave a new GUID beside
    // an old operator. A version 6 block replaces the GUID and keeps the present operator.
    CAutoAreaParamCodeList read(*this);
    if (ud.GetVersion() >= kLinkGuidVersion) {
        ud >> read.m_guid;
    }
    if (ud.GetVersion() >= kLinkOperatorVersion) {
        int op = 0;
        ud >> op;
        read.m_operator = static_cast<COperatorTable::OPERATOR>(op);
    }
    *this = read;
}

void CAutoAreaParamCodeList::Serialize(CArchive& ar)
{
    // Unlike the user-data form, this one has no version gate: both fields must be present.
    ar.SerializeRecord(*this, [&](CAutoAreaParamCodeList& link) {
        ar.Serialize(link.m_guid);
        ar.Serialize(link.m_operator);
    });
}

CAutoAreaParam::CAutoAreaParam(const API_Elem_Head* source)
{
    if (source != nullptr) {
        m_head = *source;
    }
}

bool CAutoAreaParam::SearchOld(int code) const
{
    return std::find(m_oldCodes.begin(), m_oldCodes.end(), code) != m_oldCodes.end();
}

void CAutoAreaParam::Serialize(CArchive& ar)
{
    ar.SerializeRecord(*this, [&](CAutoAreaParam& record) {
        record.m_cutType.Serialize(ar);
        ar.Serialize(record.m_mark);
        ar.Serialize(record.m_style);
    });
}

void CAutoAreaParamArray::Add(const CAutoAreaParam& record)
{
    if (CAutoAreaParam* same = Search(&record.m_head.guid)) {
        *same = record;
    } else {
        push_back(record);
    }
}

CAutoAreaParam* CAutoAreaParamArray::Search(const API_Guid* guid)
{
    if (guid == nullptr) {
        return nullptr;
    }
    for (CAutoAreaParam& record : *this) {
        if (record.m_head.guid == *guid) {
            return &record;
        }
    }
    return nullptr;
}

CAutoAreaParam* CAutoAreaParamArray::SearchOld(int code)
{
    for (CAutoAreaParam& record : *this) {
        if (record.SearchOld(code)) {
            return &record;
        }
    }
    return nullptr;
}

bool CHotLinkParamArray::IsHotLink(const API_Guid& guid)
{
    API_Guid element = guid;
    // Starts as the null GUID, so a call that succeeds without naming a module counts as not
    // hotlinked.
    API_Guid module = APINULLGuid;
    return ACAPI_Goodies(APIAny_GetHotlinkNodeGuidID, &element, &module) == NoError && module != APINULLGuid;
}

CAutoAreaParam* CHotLinkParamArray::Search(const API_Guid& guid)
{
    for (CAutoAreaParam& record : *this) {
        if (record.m_head.guid == guid) {
            return &record;
        }
    }
    return nullptr;
}

void CHotLinkParamArray::Add(const CAutoAreaParam* record)
{
    if (record == nullptr) {
        return;
    }
    if (CAutoAreaParam* same = Search(record->m_head.guid)) {
        *same = *record;
    } else {
        // Appending may move the records, which ends the validity of pointers from an earlier
        // Search.
        push_back(*record);
    }
}

void CHotLinkParamArray::Remove(const API_Guid& guid)
{
    const auto found =
        std::find_if(begin(), end(), [&](const CAutoAreaParam& record) { return record.m_head.guid == guid; });
    if (found != end()) {
        erase(found);
    }
}

void CHotLinkParamArray::Serialize(CArchive& ar)
{
    if (!ar.IsLoading()) {
        ar << static_cast<int>(size());
        for (CAutoAreaParam& record : *this) {
            GS::Guid guid = record.GetGuid();
            ar.Serialize(guid);
            record.Serialize(ar);
        }
        return;
    }
    // Starts from the present records, so the final move keeps them ahead of those read.
    CHotLinkParamArray read(*this);
    // A record takes at least 18 bytes, so 40 remaining bytes could hold no more than 2.
    const int count = ar.ReadCount(kMinHotLinkRecordBytes);
    for (int i = 0; i < count; ++i) {
        GS::Guid guid;
        ar.Serialize(guid);
        CAutoAreaParam record;
        record.m_head.guid = GSGuid2APIGuid(guid);
        record.Serialize(ar);
        // Tested only after the whole record is read, since the next GUID follows its last byte.
        if (IsHotLink(record.m_head.guid)) {
            // No search for the GUID here: if the list already holds it, Search keeps returning
            // the earlier record.
            read.push_back(record);
        }
    }
    *this = std::move(read);
}

void CHotLinkParamArray::LoadData()
{
    CArchiveOld ar(kHotLinkModuleName);
    if (ar.Open() != NoError) {
        return;
    }
    if (ar.GetVersion() != kHotLinkModuleVersion) {
        clear();
        return;
    }
    try {
        // Only an unsigned int is caught below; other exception types reach the caller.
        Serialize(ar);
    } catch (unsigned int) {
        // A damaged old record is passed over; the list stays as it was.
    }
}
