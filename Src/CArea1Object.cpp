/*
 * Turns an area figure's record into texts and rounded areas, copies it with its object, and moves
 * it between memory, the object's user data and the project archive. Area calls that start from
 * the project data fetch its calculation context first; the texts then build on GetOrgArea, so the
 * figure class's own area feeds both the raw and the rounded form. One Serialize handles both
 * directions of the user data, and reading fills a StoredRecord that replaces the fields only when
 * complete. Copying reads the source object's parameters on the floor plan, places a new object
 * with them and only then saves the record under the new GUID.
 */
#include "CArea1Object.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "APIDatabase.hpp"
#include "APILibParts.hpp"
#include "APIRequestCodes.hpp"
#include "APIRequests.hpp"
#include "CArchive.h"
#include "CArea1ObjectArray.h"
#include "CArea2Object.h"
#include "CFigureColorIndex.h"
#include "CGSElementMemo.h"
#include "CGSUtil.h"
#include "CLayerControl.h"
#include "CSumetraParam.h"
#include "CSumetraUserDataCore.h"

namespace {

// Project archive version from which the short form is stored.
constexpr int kShortFormVersion = 1002;
// User-data block versions: the kind from 4, the sort index and number from 2, the automatic line break from 8.
constexpr short kKindVersion = 4;
constexpr short kSortIndexVersion = 2;
constexpr short kAutoCrVersion = 8;
// The link's GUID from 5, its operator from 7: older records are upgraded from the floor's automatic areas.
constexpr short kLinkGuidVersion = 5;
constexpr short kLinkOperatorVersion = 7;
// A version 1 block that holds no more than its type tag carries no fields.
constexpr int kTagBytes = 4;
// The unrounded area's text: 1e-8 m² per m², eight decimals.
constexpr unsigned long long kFigureUnitsPerSquareMetre = 100000000;

// Array parameters and those that are not strings give an empty text, so the string member of the
// value union is read only when the type says it is the one in use.
GS::UniString TextOf(const API_AddParType& param)
{
    if (param.typeMod != API_ParSimple || param.typeID != APIParT_CString) {
        return GS::UniString();
    }
    // The buffer starts all zero and the parameter's last unit is not copied, so the text ends
    // properly even when the parameter fills its array.
    GS::uchar_t text[API_UniLongNameLen] = {};
    std::copy(std::begin(param.value.uStr), std::end(param.value.uStr) - 1, text);
    return GS::UniString(text);
}

bool IsFloorPlan(const API_DatabaseInfo& database)
{
    return database.typeID == APIWind_FloorPlanID;
}

} // namespace

// Holds the fields that the user-data form carries. The object's host record m_object is not part
// of that form and therefore not kept here.
struct CArea1Object::StoredRecord {
    int code;
    int sortIndex;
    int itemNo;
    CItemType1Table::ITEMTYPE mark;
    CItemType2Table::ITEMTYPE style;
    CRoundTypeTable::ROUNDTYPE roundType;
    CCrMarkArray crMarks;
    TYPE type;
    CAutoAreaParamCodeList autoArea;
    bool autoCr;
};

CArea1Object::CArea1Object(CSumetraParam* /*param*/, TYPE type, int code, CItemType1Table::ITEMTYPE mark,
                           CItemType2Table::ITEMTYPE style, int itemNo)
    : m_code(code), m_itemNo(itemNo), m_mark(mark), m_style(style), m_type(type)
{
}

CArea1Object::StoredRecord CArea1Object::Stored() const
{
    // The values are matched by position, so their order must follow the members of StoredRecord.
    // A new stored field has to be added to the struct, here and in Restore together, or it is
    // lost when a record is read.
    return StoredRecord{m_code,     m_sortIndex, m_itemNo, m_mark,     m_style,
                        m_roundType, m_crMarks,  m_type,   m_autoArea, m_autoCr};
}

void CArea1Object::Restore(const StoredRecord& record)
{
    m_code = record.code;
    m_sortIndex = record.sortIndex;
    m_itemNo = record.itemNo;
    m_mark = record.mark;
    m_style = record.style;
    m_roundType = record.roundType;
    m_crMarks = record.crMarks;
    m_type = record.type;
    m_autoArea = record.autoArea;
    m_autoCr = record.autoCr;
}

// ---- Texts and rounded areas -----------------------------------------------------------------------------------

GS::UniString CArea1Object::GetMarkStr(CSumetraParam* param) const
{
    return param->m_marks.GetMarkStr(m_mark);
}

GS::UniString CArea1Object::GetItemNoStr(CSumetraParam* /*param*/) const
{
    return CItemType2TableArray::GetItemNoStr(m_style, m_itemNo);
}

GS::UniString CArea1Object::GetRoundTypeStr(CSumetraParam* param) const
{
    return param->m_roundTypes.GetRoundTypeStr(m_roundType);
}

GS::UniString CArea1Object::GetOrgAreaStr(CSumetraParam* param)
{
    return GetOrgAreaStr(param->GetCalcContext());
}

GS::UniString CArea1Object::GetOrgAreaStr(const CCalcContext& context)
{
    const long long area = GetOrgArea(context);
    // Negating in unsigned arithmetic stays defined for the lowest long long value, where a plain
    // -area would overflow.
    const unsigned long long value =
        area < 0 ? 0ULL - static_cast<unsigned long long>(area) : static_cast<unsigned long long>(area);
    char buffer[32] = {};
    std::snprintf(buffer, sizeof buffer, "%llu", value / kFigureUnitsPerSquareMetre);
    GS::UniString whole(buffer, CC_Default);
    // Commas go into the whole part before the decimals are attached, so they cannot land among
    // the decimals.
    if (context.AreaComma()) {
        whole = CSumetraParam::AddComma(whole);
    }
    // The remainder is padded to eight digits: a value of 105000000 gives "1" and ".05000000",
    // where unpadded digits would read as 1.5.
    std::snprintf(buffer, sizeof buffer, ".%08llu", value % kFigureUnitsPerSquareMetre);
    // The sign comes from the area itself, because the whole part of a small negative area is 0
    // and has lost it: -5000000 becomes "-0.05000000".
    GS::UniString text = area < 0 ? GS::UniString("-") : GS::UniString();
    text += whole;
    text += GS::UniString(buffer, CC_Default);
    return text;
}

long long CArea1Object::ComputeOrgArea(const CCalcContext& context)
{
    // A figure class whose GetOrgArea(CSumetraParam*) goes through the context overload must
    // override this method, otherwise the two call each other without end.
    return GetOrgArea(&context.Param());
}

long long CArea1Object::GetRoundArea(CSumetraParam* param)
{
    return GetRoundArea(param->GetCalcContext());
}

long long CArea1Object::GetRoundArea(const CCalcContext& context)
{
    return context.RoundArea1(GetOrgArea(context), m_roundType, context.FigureRule());
}

GS::UniString CArea1Object::GetRoundAreaStr(CSumetraParam* param)
{
    return GetRoundAreaStr(param->GetCalcContext());
}

GS::UniString CArea1Object::GetRoundAreaStr(const CCalcContext& context)
{
    const CRoundTypeItem* rule = context.FigureRule();
    // The text has its decimals from the figure rule; with no rule in force it uses the largest
    // digit count instead.
    GS::UniString text = IsDefaultRoundType(context) ? GS::UniString() : GS::UniString("*");
    text += context.AreaStr(GetRoundArea(context), rule != nullptr ? rule->digits : CSumetraParam::GetDigitMax());
    return text;
}

bool CArea1Object::IsDefaultRoundType(CSumetraParam* param) const
{
    return IsDefaultRoundType(param->GetCalcContext());
}

bool CArea1Object::IsDefaultRoundType(const CCalcContext& context) const
{
    // The default type needs no rule to be recognised. An explicit type counts as default too when
    // it equals the rule's type, so GetRoundAreaStr sets no "*" for it; without a rule each
    // explicit type is marked.
    if (m_roundType == CRoundTypeTable::ROUND_DEFAULT) {
        return true;
    }
    const CRoundTypeItem* rule = context.FigureRule();
    return rule != nullptr && m_roundType == rule->type;
}

int CArea1Object::GetColor(CSumetraParam* param) const
{
    // An index held by the project data answers if there is one; otherwise the colour is worked
    // out for this single figure.
    if (CFigureColorIndex* index = param->GetFigureColorIndex()) {
        return index->Color(param, *this);
    }
    return CFigureColorIndex::ColorOf(param, *this);
}

GS::UniString CArea1Object::GetInfo() const
{
    // The host call takes plain pointers while this method is const, so it gets a local copy of
    // the GUID.
    API_Guid guid = m_object.head.guid;
    GS::UniString text;
    if (ACAPI_Database(APIDb_GetElementInfoStringID, &guid, &text) != NoError) {
        return GS::UniString();
    }
    return text;
}

GS::UniString CArea1Object::GetLayerName() const
{
    GS::UniString name;
    if (CGSUtil::GetAttrName(API_LayerID, m_object.head.layer, name) != NoError) {
        return GS::UniString();
    }
    return name;
}

// ---- Formula ---------------------------------------------------------------------------------------------------

GS::UniString CArea1Object::GetEquation(CSumetraParam* param, bool force, std::vector<GS::UniString>& terms,
                                        int lineWidth)
{
    if (terms.empty()) {
        return GS::UniString();
    }
    // The marks are placed in m_crMarks itself, so the breaks used for this text are also the ones
    // that GetEquationLines counts and Save stores afterwards.
    if (m_autoCr) {
        SetAutoCr(param, terms, m_crMarks, lineWidth);
    }
    GS::UniString text = terms.front();
    for (std::size_t i = 1; i < terms.size(); ++i) {
        // Marks set by hand may be fewer than the joins. A join without a mark of its own uses a
        // default one, which keeps the index within the array.
        const CCrMark mark = i - 1 < m_crMarks.size() ? m_crMarks[i - 1] : CCrMark();
        text += mark.GetStr(force);
        text += terms[i];
    }
    return text;
}

void CArea1Object::SetAutoCr(CSumetraParam* /*param*/, std::vector<GS::UniString>& terms, CCrMarkArray& marks,
                             int lineWidth)
{
    // With no terms, terms.size() - 1 below would wrap round to a huge count.
    if (terms.empty()) {
        return;
    }
    if (marks.size() < terms.size() - 1) {
        marks.resize(terms.size() - 1);
    }
    long long run = terms.front().GetLength();
    for (std::size_t i = 1; i < terms.size(); ++i) {
        const long long length = terms[i].GetLength();
        // Terms of length 5, 4 and 6 with width 10: the second gives 9 and stays, the third gives
        // 15 and breaks, so the run restarts at 6. A line of exactly the width still fits, and a
        // term longer than the width is never split but gets a line to itself.
        const long long joined = run + length;
        marks[i - 1].cr = joined > lineWidth;
        run = marks[i - 1].cr ? length : joined;
    }
}

int CArea1Object::GetEquationLines() const
{
    // Counts breaks, not lines of text: a formula that fits on one line gives 0.
    return static_cast<int>(std::count_if(m_crMarks.begin(), m_crMarks.end(), [](const CCrMark& m) { return m.cr; }));
}

// ---- Copies ----------------------------------------------------------------------------------------------------

void CArea1Object::Set(CArea1Object* other) const
{
    if (other == nullptr || other == this) {
        return;
    }
    other->m_mark = m_mark;
    other->m_style = m_style;
    other->m_roundType = m_roundType;
    // The GUID goes along with the host record, so afterwards both records name the same placed
    // object. CopyObject, by contrast, clears it for a new one.
    other->m_object = m_object;
    other->m_crMarks = m_crMarks;
    other->m_autoArea = m_autoArea;
    other->m_autoCr = m_autoCr;
    other->m_itemNo = m_itemNo;
    other->m_sortIndex = m_sortIndex;
}

bool CArea1Object::SetData(CArea1ObjectArray* list) const
{
    if (list == nullptr) {
        return false;
    }
    const CArea1ObjectPtr same = list->Search(m_code);
    if (!same) {
        return false;
    }
    Set(same.get());
    return true;
}

int CArea1Object::ReadObjectParams(API_AddParType**& params) const
{
    // Cleared first, so that every error return leaves the caller with a null handle and nothing
    // to release.
    params = nullptr;
    API_DatabaseInfo current = {};
    if (const GSErrCode err = ACAPI_Database(APIDb_GetCurrentDatabaseID, &current)) {
        return err;
    }
    // The object is read with the floor plan as current database. Another database is remembered
    // in current and made current again below.
    const bool switched = !IsFloorPlan(current);
    if (switched) {
        if (const GSErrCode err = CGSUtil::ChangeDatabaseFloorPlan()) {
            return err;
        }
    }
    API_ParamOwnerType owner = {};
    owner.guid = m_object.head.guid;
    owner.typeID = m_object.head.typeID;
    GSErrCode err = ACAPI_Goodies(APIAny_OpenParametersID, &owner);
    API_GetParamsType read = {};
    if (err == NoError) {
        err = ACAPI_Goodies(APIAny_GetActParametersID, &read);
        // Closing belongs to a successful opening only, but must happen even when the read between
        // them fails.
        ACAPI_Goodies(APIAny_CloseParametersID);
    }
    // Switching back comes before the error check, so a failed read also returns the user's
    // database to where it was.
    if (switched) {
        ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &current);
    }
    if (err != NoError) {
        // On failure the caller gets no handle, so anything the read left behind is released here.
        ACAPI_DisposeAddParHdl(&read.params);
        return err;
    }
    params = read.params;
    return NoError;
}

int CArea1Object::CopyObject(CSumetraParam* param, short floor, const std::shared_ptr<CArea1Object>& target)
{
    // The floor record is needed before anything is changed: an unknown story, a null param or an
    // empty target ends the call with the target untouched.
    CFloorParam* floorRecord = param != nullptr ? param->m_floors.Search(floor) : nullptr;
    if (floorRecord == nullptr || !target) {
        return APIERR_BADPARS;
    }
    // Only these fields are taken over. The target keeps the code, mark, numbering style, item
    // number and kind it was constructed with.
    target->m_sortIndex = m_sortIndex;
    target->m_roundType = m_roundType;
    target->m_crMarks = m_crMarks;
    target->m_object = m_object;
    // Until the host has placed the copy, it must not point to the source's object.
    target->m_object.head.guid = APINULLGuid;

    // Until the object is placed the copy is not kept: a failure unlinks it again, so that no figure without
    // an object stays in the list.
    floorRecord->m_figures.push_back(target);
    // Floor and figure are looked up again rather than through floorRecord, so the removal does
    // not depend on the lists having stayed as they were during the host calls. The error passes
    // through unchanged, which lets callers return it directly.
    const auto unlink = [&](int err) {
        if (CFloorParam* again = param->m_floors.Search(floor)) {
            const auto found = std::find(again->m_figures.begin(), again->m_figures.end(), target);
            if (found != again->m_figures.end()) {
                again->m_figures.erase(found);
            }
        }
        return err;
    };

    API_AddParType** params = nullptr;
    // This reads from the source figure's object, as the target has no placed object yet.
    if (const int err = ReadObjectParams(params)) {
        return unlink(err);
    }
    target->m_object.head.floorInd = floor;
    // A layer left hidden or locked makes the placement below fail with the host's own error, which is returned.
    static_cast<void>(CGSUtil::ShowAndUnlockLayer(param->GetLayer()));

    API_Element element = {};
    element.object = target->m_object;
    CGSElementMemo memo;
    memo->params = params;
    if (const GSErrCode err = ACAPI_Element_Create(&element, memo.Get())) {
        return unlink(err);
    }
    // The host returns the element as created, with its new GUID. Save and the observer below both
    // need it, so this has to come first.
    target->m_object = element.object;

    API_DatabaseInfo current = {};
    // From here on the object exists, so an error is returned without unlinking; removing the
    // figure now would leave an object without its list entry.
    if (const GSErrCode err = ACAPI_Database(APIDb_GetCurrentDatabaseID, &current)) {
        return err;
    }
    // Outside the floor plan the copy is placed and listed, but its record is not saved and no
    // observer is attached.
    if (!IsFloorPlan(current)) {
        return NoError;
    }
    // A named variable, so that it lives to the end of the method and spans both the saving and
    // the attaching.
    const CLayerControl open(target->m_object.head.layer);
    int err = target->Save();
    // The observer is attached only to an object whose record has been written.
    if (err == NoError) {
        err = ACAPI_Element_AttachObserver(target->m_object.head.guid);
    }
    return err;
}

int CArea1Object::CreateElement(CSumetraParam* /*param*/, API_ObjectType* placed, short layer)
{
    // From here the caller's record is overwritten at once, so after a failure it holds the
    // prepared values with a null GUID and not its former content.
    if (placed == nullptr) {
        return APIERR_BADPARS;
    }
    *placed = m_object;
    placed->head.layer = layer;
    placed->head.guid = APINULLGuid;
    API_AddParType** params = nullptr;
    if (const int err = ReadObjectParams(params)) {
        return err;
    }
    // The copy goes to the active story, whereas CopyObject places on the story it is given.
    placed->head.floorInd = CGSUtil::GetActStory();
    // A layer left hidden or locked makes the placement below fail with the host's own error, which is returned.
    static_cast<void>(CGSUtil::ShowAndUnlockLayer(layer));

    API_Element element = {};
    element.object = *placed;
    CGSElementMemo memo;
    memo->params = params;
    if (const GSErrCode err = ACAPI_Element_Create(&element, memo.Get())) {
        return err;
    }
    *placed = element.object;
    API_DatabaseInfo current = {};
    return ACAPI_Database(APIDb_GetCurrentDatabaseID, &current);
}

int CArea1Object::LoadMark(CSumetraParam* param, const API_Elem_Head& element)
{
    CGSElementMemo memo;
    if (const GSErrCode err = ACAPI_Element_GetMemo(element.guid, memo.Get(), APIMemoMask_AddPars)) {
        return err;
    }
    for (const API_AddParType& parameter : memo.Params()) {
        // The length is bounded by the array, since a name that fills it completely need not have
        // a terminator.
        const std::string name(parameter.name, strnlen(parameter.name, sizeof parameter.name));
        if (name == "area_symbol_fig") {
            // A text that the mark table does not know leaves the present mark as it is.
            if (const CItemType1Table* row = param->m_marks.Search(TextOf(parameter))) {
                m_mark = row->code;
            }
        } else if (name == "area_symbol_str") {
            const CItemType2Table::ITEMTYPE style = CItemType2TableArray::Search(TextOf(parameter), m_itemNo);
            // An undefined result means that no style matches, and the present one stays.
            if (style != CItemType2Table::STYLE_UNDEFINED) {
                m_style = style;
            }
        }
    }
    return NoError;
}

// ---- Stored forms ----------------------------------------------------------------------------------------------

void CArea1Object::Serialize(CSumetraUserDataCore& ud)
{
    // False selects writing and true selects reading. The order written here must equal the order
    // read below for the current version, because the fields carry no names or tags.
    if (!ud.IsOpen()) {
        m_autoArea.Serialize(ud);
        ud << static_cast<int>(m_type) << m_code << static_cast<int>(m_mark) << static_cast<int>(m_style)
           << static_cast<int>(m_roundType) << m_sortIndex << m_itemNo;
        m_crMarks.Serialize(ud);
        ud << m_autoCr;
        return;
    }
    const short version = ud.GetVersion();
    if (version < 1) {
        return;
    }
    // Read into a copy, taken only when every field of the version was read.
    StoredRecord read = Stored();
    // The fields have different enum types but are all stored as int, so each goes through an int
    // and is cast back. The int starts with the field's present value.
    const auto readInt = [&ud](auto& field) {
        int value = static_cast<int>(field);
        ud >> value;
        field = static_cast<std::remove_reference_t<decltype(field)>>(value);
    };
    if (version == 1 && ud.GetDataSize() <= kTagBytes) {
        return;
    }
    read.autoArea.Serialize(ud);
    // Fields that an older version lacks keep what the figure already had. A version 3 block, for
    // example, gives sort index and item number, but its kind and automatic line break stay as
    // constructed.
    if (version >= kKindVersion) {
        readInt(read.type);
    }
    readInt(read.code);
    readInt(read.mark);
    readInt(read.style);
    readInt(read.roundType);
    if (version >= kSortIndexVersion) {
        readInt(read.sortIndex);
        readInt(read.itemNo);
    }
    read.crMarks.Serialize(ud);
    if (version >= kAutoCrVersion) {
        ud >> read.autoCr;
    }
    // A throw from one of the reads above leaves before this line, so the figure never holds half
    // a record.
    Restore(read);
}

int CArea1Object::Save()
{
    CSumetraUserDataCore ud;
    ud.SetUserDataType(CMyUserDataCore::TYPE_SUMETRA);
    if (ud.Open(CSumetraUserDataCore::MODE_WRITE, &m_object.head) == NoError) {
        // The version is set before Serialize, since a reader uses it to decide which fields to
        // expect.
        ud.SetVersion(UserDataVersion);
        Serialize(ud);
        ud.Close();
    }
    // A failed opening is not returned separately; the stream's error is the result on both paths.
    return ud.GetError();
}

int CArea1Object::Load(CSumetraParam* param, API_Elem_Head* element)
{
    if (element == nullptr) {
        return APIERR_BADPARS;
    }
    CSumetraUserDataCore ud;
    // Serialize is virtual, and a figure class may read further values after the base has already
    // taken its fields. If that later read throws, this copy is what puts the base fields back.
    const StoredRecord before = Stored();
    try {
        // Opening reads the block's type tag, which a block shorter than it cannot give.
        const int err = ud.Open(CSumetraUserDataCore::MODE_READ, element);
        // An element without user data is no failure for a figure: it keeps its values, and the
        // upgrade below is skipped.
        if (err == APIERR_NOUSERDATA) {
            return NoError;
        }
        if (err != NoError) {
            return err;
        }
        Serialize(ud);
    } catch (unsigned int) {
        Restore(before);
        // An empty block holds no record, as an element without user data; bytes that cannot be read are a
        // record that cannot be read.
        return ud.GetDataSize() == 0 ? NoError : APIERR_GENERAL;
    }
    ud.Close();
    UpgradeOldRecord(param, *element, ud.GetVersion());
    return NoError;
}

// A version 3 record goes through both steps below, a version 6 record only through the second,
// and version 7 or later returns at once.
void CArea1Object::UpgradeOldRecord(CSumetraParam* param, const API_Elem_Head& element, short version)
{
    if (version >= kLinkOperatorVersion || param == nullptr) {
        return;
    }
    // The story comes from the element that was read, not from m_object, which Load does not set.
    CFloorParam* floor = param->m_floors.Search(element.floorInd);
    if (floor == nullptr) {
        return;
    }
    // Such records have no usable link, so the area is sought by the figure's code. If none is
    // found the GUID becomes null and the second step is skipped.
    if (version < kLinkGuidVersion) {
        const CAutoAreaParam* source = floor->m_autoAreas.SearchOld(m_code);
        m_autoArea.m_guid = source != nullptr ? source->GetGuid() : GS::Guid();
    }
    if (!m_autoArea.m_guid.IsNull()) {
        const API_Guid guid = GSGuid2APIGuid(m_autoArea.m_guid);
        const CAutoAreaParam* source = floor->m_autoAreas.Search(&guid);
        // The operator is set only when the linked area also knows this figure's code; otherwise
        // link and operator stay as they are.
        if (source != nullptr && source->SearchOld(m_code)) {
            m_autoArea.m_guid = source->GetGuid();
            m_autoArea.m_operator = COperatorTable::OPERATOR_PLUS;
        }
    }
}

bool CArea1Object::Serialize(CArchive& ar)
{
    // Older archives hold nothing for this form. Reading on would consume bytes of the next item,
    // so the call succeeds with the figure unchanged.
    if (ar.IsLoading() && ar.GetVersion() < kShortFormVersion) {
        return true;
    }
    // Locals take the values, so a read that throws midway changes no field. When storing, the
    // same calls write them out and the assignments below change nothing. CArea1ObjectArray relies
    // on there being exactly three ints.
    int code = m_code;
    int sortIndex = m_sortIndex;
    int itemNo = m_itemNo;
    try {
        ar.Serialize(code);
        ar.Serialize(sortIndex);
        ar.Serialize(itemNo);
    } catch (unsigned int) {
        return false;
    }
    m_code = code;
    m_sortIndex = sortIndex;
    m_itemNo = itemNo;
    return true;
}

CArea1ObjectCore::CArea1ObjectCore(CSumetraParam* param, TYPE type, int code, CItemType1Table::ITEMTYPE mark,
                                   CItemType2Table::ITEMTYPE style, int itemNo)
    : CArea1Object(param, type, code, mark, style, itemNo)
{
}

int CArea1ObjectCore::Load(API_Elem_Head* element)
{
    if (element == nullptr) {
        return APIERR_BADPARS;
    }
    CSumetraUserDataCore ud;
    try {
        // Opening reads the block's type tag, which a block shorter than it cannot give.
        if (const int err = ud.Open(CSumetraUserDataCore::MODE_READ, element)) {
            return err;
        }
        Serialize(ud);
    } catch (unsigned int) {
        return APIERR_GENERAL;
    }
    ud.Close();
    return ud.GetError();
}
