// The automatic-area record as stored: on the source element's user data, or for a source inside a hotlinked
// module in its floor's hotlink records; the figures of an area and the links that tie them to it.
#include <vector>

#include "CArea1ObjectArray.h"
#include "CAutoAreaParam.h"
#include "CSumetraParam.h"
#include "CSumetraUserDataCore.h"

namespace {

// Block versions that brought the fields of the record.
constexpr short kCutTypeVersion = 4;
constexpr short kOpeningsVersion = 5;
constexpr short kLastCodeListVersion = 6;
// Equal to kLastCodeListVersion, so a version 6 block carries the old code list as well as the
// mark and style.
constexpr short kMarkVersion = 6;
constexpr short kDirectionVersion = 9;
// The type tag that opens every block.
constexpr int kTagBytes = 4;

} // namespace

// The fields are told apart by position alone, so a new one needs its own version constant and the
// same place in the writing and the reading half.
void CAutoAreaParam::Serialize(CSumetraUserDataCore& ud)
{
    if (!ud.IsOpen()) {
        ud << static_cast<int>(m_cutType.m_type) << m_cutType.m_openings << m_cutType.m_crossCut
           << m_cutType.m_dominantDirection << static_cast<int>(m_mark) << static_cast<int>(m_style);
        return;
    }
    // A block without fields, as ClearData leaves it, changes nothing in the record.
    if (ud.IsEOF()) return;
    const short version = ud.GetVersion();
    // Reading fills a copy, so a throw halfway leaves the record whole, and most fields that the
    // version lacks keep their present values.
    CAutoAreaParam read(*this);
    // By version: 6 holds list, type, openings, mark, style; 8 holds the same without the list; 9
    // adds cross cut and dominant direction between openings and mark.
    if (version <= kLastCodeListVersion) {
        const int count = ud.ReadCount(4);
        read.m_oldCodes.assign(static_cast<std::size_t>(count), 0);
        for (int& code : read.m_oldCodes) ud >> code;
    }
    if (version >= kCutTypeVersion) {
        int type = 0;
        ud >> type;
        read.m_cutType.m_type = static_cast<CAutoCutType::AUTOCUTTYPE>(type);
        if (version >= kOpeningsVersion) {
            ud >> read.m_cutType.m_openings;
        } else {
            // A version 4 block has a type but no openings flag; it counts as false instead of
            // keeping the present value.
            read.m_cutType.m_openings = false;
        }
    }
    if (version >= kDirectionVersion) ud >> read.m_cutType.m_crossCut >> read.m_cutType.m_dominantDirection;
    if (version >= kMarkVersion) {
        int mark = 0;
        int style = 0;
        ud >> mark >> style;
        read.m_mark = static_cast<CItemType1Table::ITEMTYPE>(mark);
        read.m_style = static_cast<CItemType2Table::ITEMTYPE>(style);
    }
    *this = std::move(read);
}

bool CAutoAreaParam::IsHotLink() const { return CHotLinkParamArray::IsHotLink(m_head.guid); }

int CAutoAreaParam::Save(CSumetraParam* param, CAutoCutType cut)
{
    // Set before anything can fail, so the record in memory has the new cut even when an error is
    // returned.
    m_cutType = cut;
    if (IsHotLink()) {
        CFloorParam* floor = param != nullptr ? param->m_floors.Search(GetFloor()) : nullptr;
        // A hotlinked source has no other place for its record, so without project data or its
        // floor nothing can be stored.
        if (floor == nullptr) return APIERR_BADINDEX;
        floor->m_hotLinks.Add(this);
        return NoError;
    }
    CSumetraUserDataCore ud;
    ud.SetUserDataType(CMyUserDataCore::TYPE_SUMETRA);
    if (ud.Open(CSumetraUserDataCore::MODE_WRITE, &m_head) == NoError) {
        ud.SetVersion(UserDataVersion);
        Serialize(ud);
        ud.Close();
    }
    return ud.GetError();
}

// Finding no stored record is not an error. The hotlink branch still goes on to SetItemType, while
// a plain element without user data returns before it and keeps its mark and style.
int CAutoAreaParam::Load(CSumetraParam* param)
{
    if (IsHotLink()) {
        CFloorParam* floor = param != nullptr ? param->m_floors.Search(GetFloor()) : nullptr;
        if (const CAutoAreaParam* stored = floor != nullptr ? floor->m_hotLinks.Search(m_head.guid) : nullptr) {
            // Only these three are taken over; m_oldCodes stays as it is.
            m_cutType = stored->m_cutType;
            m_mark = stored->m_mark;
            m_style = stored->m_style;
        }
        return SetItemType(param);
    }
    CSumetraUserDataCore ud;
    try {
        const int err = ud.Open(CSumetraUserDataCore::MODE_READ, &m_head);
        if (err == APIERR_NOUSERDATA) return NoError;
        if (err != NoError) return err;
        Serialize(ud);
    } catch (unsigned int) {
        // A block that ends inside its fields: the record stays as it was.
        return APIERR_GENERAL;
    }
    ud.Close();
    return SetItemType(param);
}

bool CAutoAreaParam::IsHaveData(CSumetraParam* param)
{
    if (IsHotLink()) {
        CFloorParam* floor = param != nullptr ? param->m_floors.Search(GetFloor()) : nullptr;
        return floor != nullptr && floor->m_hotLinks.IsHaveData(m_head.guid);
    }
    CSumetraUserDataCore ud;
    try {
        if (ud.Open(CSumetraUserDataCore::MODE_READ, &m_head) != NoError) return false;
    } catch (unsigned int) {
        // A block too short for its tag holds no record.
        return false;
    }
    return ud.GetDataSize() > kTagBytes;
}

int CAutoAreaParam::ClearData(CSumetraParam* param)
{
    if (IsHotLink()) {
        if (CFloorParam* floor = param != nullptr ? param->m_floors.Search(GetFloor()) : nullptr) {
            floor->m_hotLinks.Remove(m_head.guid);
        }
        return NoError;
    }
    CSumetraUserDataCore ud;
    ud.SetUserDataType(CMyUserDataCore::TYPE_SUMETRA);
    if (ud.Open(CSumetraUserDataCore::MODE_WRITE, &m_head) == NoError) {
        // No Serialize call follows: the block is replaced by one without fields, which IsHaveData
        // reports as no data.
        ud.SetVersion(UserDataVersion);
        ud.Close();
    }
    return ud.GetError();
}

// Mark and style count only as a pair: if either is undefined, both are replaced, first from a
// linked figure, otherwise from the project's m_newMark and m_newStyle.
int CAutoAreaParam::SetItemType(CSumetraParam* param)
{
    if (m_mark != CItemType1Table::MARK_UNDEFINED && m_style != CItemType2Table::STYLE_UNDEFINED) return NoError;
    if (param == nullptr) return NoError;
    int result = NoError;
    for (const CArea1ObjectPtr& figure : GetAutoArea(param)) {
        if (figure->m_mark != CItemType1Table::MARK_UNDEFINED && figure->m_style != CItemType2Table::STYLE_UNDEFINED) {
            m_mark = figure->m_mark;
            m_style = figure->m_style;
            // The pair found is stored at once with the cut type unchanged; a failure is returned,
            // but the pair stays in memory.
            result = Save(param, m_cutType);
            break;
        }
    }
    if (m_mark == CItemType1Table::MARK_UNDEFINED || m_style == CItemType2Table::STYLE_UNDEFINED) {
        // This fallback is not saved, so a later load can still take the pair from a figure.
        m_mark = param->m_newMark;
        m_style = param->m_newStyle;
    }
    return result;
}

CArea1ObjectPtrArray CAutoAreaParam::GetAutoArea(CSumetraParam* param)
{
    CArea1ObjectPtrArray figures;
    CFloorParam* floor = param != nullptr ? param->m_floors.Search(GetFloor()) : nullptr;
    if (floor == nullptr) return figures;
    const GS::Guid guid = GetGuid();
    // Only the record's own floor is searched, and the link in the figure is the sole tie, so
    // clearing it takes the figure out of later results.
    for (const CArea1ObjectPtr& figure : floor->m_figures) {
        if (figure->m_autoArea.m_guid == guid) figures.push_back(figure);
    }
    return figures;
}

int CAutoAreaParam::Area1Deleted(CArea1Object* figure)
{
    if (figure != nullptr) figure->m_autoArea = CAutoAreaParamCodeList();
    return NoError;
}

int CAutoAreaParamArray::ReleaseAutoArea(CSumetraParam* param, CAutoAreaParam& record)
{
    // Collected before the links are cleared, because GetAutoArea finds figures by those links and
    // the list is needed again for saving.
    const CArea1ObjectPtrArray figures = record.GetAutoArea(param);
    for (const CArea1ObjectPtr& figure : figures) figure->m_autoArea.m_guid = GS::Guid();
    // The record may lie in this list: work on a copy before it is removed.
    CAutoAreaParam released(record);
    int result = released.ClearData(param);
    // From here on the parameter may refer to an erased element, so only the copy is used.
    std::erase_if(*this, [&](const CAutoAreaParam& r) { return r.m_head.guid == released.m_head.guid; });
    // The figures' own records lose the link too, so that a later load finds them ordinary figures and a new
    // division of the source does not take them for its own.
    for (const CArea1ObjectPtr& figure : figures) {
        const int saved = figure->Save();
        // The first error is kept, but the remaining figures are still saved.
        if (result == NoError) result = saved;
    }
    return result;
}

// Works in memory only: unlike ReleaseAutoArea, it neither clears the stored record nor saves the
// figures.
void CAutoAreaParamArray::Remove(CSumetraParam* param, API_Guid* guid)
{
    CAutoAreaParam* record = Search(guid);
    if (record == nullptr) return;
    for (const CArea1ObjectPtr& figure : record->GetAutoArea(param)) figure->m_autoArea.m_guid = GS::Guid();
    // The pointer may lead into the very record being erased, so the comparison needs its own
    // copy.
    const API_Guid removed = *guid;
    std::erase_if(*this, [&](const CAutoAreaParam& r) { return r.m_head.guid == removed; });
}

void CAutoAreaParamArray::Area1Deleted(CArea1Object* figure)
{
    // Clearing a figure's link cannot fail.
    for (CAutoAreaParam& record : *this) static_cast<void>(record.Area1Deleted(figure));
}
