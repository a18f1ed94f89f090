// The figures of the project data brought in step with the figure objects on the plan.
#include <array>
#include <string>
#include <unordered_set>

#include "ACAPI.hpp"
#include "AreaFigureCommon.h"
#include "CArea1ObjectFactory.h"
#include "CDlgProgress.h"
#include "CSumetraParam.h"
#include "CTeamworkControl.h"
#include "GSWriteReport.h"

namespace {

struct FigurePart {
    const char16_t* name;
    CArea1Object::TYPE kind;
};

// The figure parts in the order they are looked up, with the kind made for their objects.
constexpr std::array<FigurePart, 8> kFigureParts = {{
    {u"OrvekSoftwareAreaTriangle", CArea1Object::TYPE_TRIANGLE},
    {u"OrvekSoftwareAreaRect", CArea1Object::TYPE_RECTSLANT},
    {u"OrvekSoftwareAreaArc3Point", CArea1Object::TYPE_ARC3POINT},
    {u"OrvekSoftwareAreaArcOrigo", CArea1Object::TYPE_ARCCENTER},
    {u"OrvekSoftwareAreaTrapezoid", CArea1Object::TYPE_TRAPEZOID},
    {u"OrvekSoftwareAreaArc", CArea1Object::TYPE_ARC},
    {u"OrvekSoftwareAreaCircle", CArea1Object::TYPE_CIRCLE},
    {u"OrvekSoftwareAreaEllipse", CArea1Object::TYPE_ELLIPSE},
}};
// The report of objects whose figure record cannot be read: the text, the count, the tail.
const char16_t* const kUnreadableRecordsText = u"求積データを読み込めないオブジェクトが ";
const char16_t* const kUnreadableRecordsTail = u" 個あります。これらのオブジェクトは取り込まず、そのまま残します";
// Looked up with them; its objects are no figures.
constexpr const char16_t* kSchedulePart = u"OrvekSoftwareAreaSchedule";

// The library index of every figure part, in the order of kFigureParts; the first error of a lookup.
int LookUpFigureParts(std::array<int, kFigureParts.size()>& indices)
{
    for (std::size_t i = 0; i < kFigureParts.size(); ++i) {
        if (const int err = GetLibPartInd(GS::UniString(kFigureParts[i].name), &indices[i])) {
            return err;
        }
    }
    int schedule = 0;
    return GetLibPartInd(GS::UniString(kSchedulePart), &schedule);
}

// The objects of the current database that pass the host's element filter (the element list applies it), in the
// host's order; the list's error. Each is read once, by the refresh itself.
GSErrCode ListObjects(GS::Array<API_Guid>& objects)
{
    return ACAPI_Element_GetElemList(API_ObjectID, &objects, APIFilt_None, APIVarId_Generic, APINULLGuid);
}

} // namespace

int CSumetraParam::GetElement2()
{
    RefreshOutcome outcome;
    return RefreshFigures(outcome, false);
}

int CSumetraParam::WriteFigureRecords(const CArea1ObjectPtrArray& figures)
{
    int first = NoError;
    for (const CArea1ObjectPtr& figure : figures) {
        CTeamworkControl reservation(figure->m_object.head.guid);
        const int err = figure->Save();
        if (first == NoError) {
            first = err;
        }
    }
    GSWriteReport(first);
    return first;
}

int CSumetraParam::RefreshFigures(RefreshOutcome& outcome, bool deferWrites)
{
    outcome = RefreshOutcome();
    std::array<int, kFigureParts.size()> partIndices{};
    if (const int err = LookUpFigureParts(partIndices)) {
        GSWriteReport(err);
        return err;
    }

    GS::Array<API_Guid> guids;
    const GSErrCode searchErr = ListObjects(guids);
    if (guids.IsEmpty()) {
        outcome.completed = searchErr == NoError;
        GSWriteReport(searchErr);
        return searchErr;
    }
    const int highest = GetMaxCodeOfElements(guids);
    if (highest > m_area1Counter) {
        m_area1Counter = highest;
    }

    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), false);
    progress.SetRange(static_cast<int>(guids.GetSize()), GS::UniString(u"オブジェクト"));
    // The error that ends the refresh; the error of the first object record that could not be read.
    int ended = searchErr;
    int unreadableErr = NoError;

    // The first figure of each code on each floor, kept up to date as figures are adopted.
    CArea2ListFigureIndex index(this);
    // Codes that the objects' records gave so far.
    std::unordered_set<int> met;
    for (const API_Guid& guid : guids) {
        if (ended != NoError) {
            break;
        }
        API_Element element = {};
        element.header.guid = guid;
        if (const GSErrCode err = ACAPI_Element_Get(&element)) {
            progress.StepIt();
            ended = err;
            break;
        }
        CFloorParam* floor = m_floors.Search(element.header.floorInd);
        std::size_t part = 0;
        while (part < partIndices.size() && partIndices[part] != element.object.libInd) {
            ++part;
        }
        if (floor != nullptr && part < partIndices.size()) {
            const int next = m_area1Counter + 1;
            CArea1ObjectPtr figure = CreateArea1Object(this, kFigureParts[part].kind, next,
                                                       CItemType1Table::MARK_UNDEFINED,
                                                       CItemType2Table::STYLE_UNDEFINED, -1);
            if (const int loadErr = figure->Load(this, &element.header)) {
                // A record that is there but cannot be read: adopting the object with default values would write
                // them over its bytes. It is left as it is, and the load says so below.
                ++outcome.unreadable;
                if (unreadableErr == NoError) {
                    unreadableErr = loadErr;
                }
                progress.StepIt();
                if (progress.CheckAbort()) {
                    ended = APIERR_CANCEL;
                }
                continue;
            }
            figure->m_object = element.object;
            // A code that an earlier object carried, or one that is no figure code, is renewed.
            if (figure->m_code != next && (figure->m_code <= 0 || !met.insert(figure->m_code).second)) {
                figure->m_code = next;
            }
            const auto floorIndex = static_cast<std::size_t>(floor - m_floors.data());
            if (CArea1Object* known = index.FindInFloor(floorIndex, figure->m_code)) {
                figure->Set(known);
                outcome.figures.insert(known);
            } else {
                if (figure->m_code == next) {
                    m_area1Counter = next;
                    outcome.toWrite.push_back(figure);
                }
                index.Add(floorIndex, figure);
                outcome.figures.insert(figure.get());
                floor->m_figures.push_back(std::move(figure));
            }
        }
        progress.StepIt();
        if (progress.CheckAbort()) {
            ended = APIERR_CANCEL;
        }
    }
    progress.Close();
    outcome.completed = ended == NoError;
    // A record that cannot be written keeps its old code on the object, which is renewed again at the next
    // refresh; the other objects are brought in step all the same.
    const int writeErr = deferWrites ? NoError : WriteFigureRecords(outcome.toWrite);
    GSWriteReport(ended);
    if (outcome.unreadable > 0) {
        const GS::UniString count(std::to_string(outcome.unreadable), CC_UTF8);
        GSWriteReport(GS::UniString(kUnreadableRecordsText) + count + GS::UniString(kUnreadableRecordsTail));
    }
    if (ended != NoError) {
        return ended;
    }
    return writeErr != NoError ? writeErr : unreadableErr;
}
