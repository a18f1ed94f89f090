// The main palette following the plan: the host's element events of one batch collected in the element-change
// records and applied at the batch's end, with hint 13 and one write of the project record per batch that
// changed anything; the user's moves, copies and deletions and the host's undo and redo of them.
#include <set>

#include "CArea1ObjectFactory.h"
#include "CAreaTriangle.h"
#include "MainPaletteFixture.h"

namespace {

using GS::UniString;
using Log = std::vector<std::string>;

std::set<std::string> GuidSet(const std::vector<API_Guid>& guids)
{
    std::set<std::string> keys;
    for (const API_Guid& guid : guids) keys.insert(std::string(reinterpret_cast<const char*>(&guid), sizeof guid));
    return keys;
}

class ElementChangeTest : public MainPaletteFixture {
protected:
    void SetUp() override
    {
        MainPaletteFixture::SetUp();
        ASSERT_NE(Open(), 0);
        palette.ShowSubPalette(CSumetraPalette::Sub::AreaFigures);
        TakeLog();
    }

    CFloorParam& Floor(short story) { return *Param().m_floors.Search(story); }

    // A calculation element holding the figures on the story, added with the next item code; its code.
    int AddElement(short story, const std::vector<CArea1ObjectPtr>& figures)
    {
        CSumetraParam& p = Param();
        const int code = ++p.m_itemCounter;
        CArea2Object& element =
            p.m_area2.emplace_back(&p, CAreaNameArray(u"室"), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                   CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                                   CItemType2Table::STYLE_NUMBER, 0, 0);
        for (const CArea1ObjectPtr& figure : figures) {
            element.m_floors.SearchFloor(story)->m_list.emplace_back(figure, COperatorTable::OPERATOR_PLUS);
        }
        return code;
    }

    // The codes of the figures in a calculation element's record of the story, in entry order.
    std::vector<int> EntryCodes(int element, short story)
    {
        std::vector<int> codes;
        for (const CArea2List& entry : Param().m_area2.Search(element)->m_floors.SearchFloor(story)->m_list) {
            codes.push_back(entry.m_figure ? entry.m_figure->m_code : 0);
        }
        return codes;
    }

    // The figure record on an object as stored: code and number; {0, -2} when it carries none.
    static std::pair<int, int> StoredCodeAndNumber(const API_Guid& guid)
    {
        CArea1ObjectCore record;
        API_Elem_Head head = {};
        head.guid = guid;
        if (record.Load(&head) != NoError) return {0, -2};
        return {record.m_code, record.m_itemNo};
    }

    // The story's figures are exactly the live objects that carry a figure record there, each with the code,
    // number and sort index its object's record holds, the sort indices 0 to n - 1; the stored project record
    // is what the project data writes now.
    void ExpectInStepWithThePlan(short story)
    {
        std::vector<API_Guid> carrying;
        for (const API_Guid& guid : HostElements::List(API_ObjectID)) {
            if (HostElements::Record(guid)->header.floorInd == story && StoredCodeAndNumber(guid).first != 0) {
                carrying.push_back(guid);
            }
        }
        std::vector<API_Guid> listed;
        std::set<int> sortIndices;
        for (const CArea1ObjectPtr& figure : Floor(story).m_figures) {
            listed.push_back(figure->m_object.head.guid);
            sortIndices.insert(figure->m_sortIndex);
            EXPECT_EQ(StoredCodeAndNumber(figure->m_object.head.guid),
                      std::make_pair(figure->m_code, figure->m_itemNo));
        }
        EXPECT_EQ(listed.size(), carrying.size());
        EXPECT_EQ(GuidSet(listed), GuidSet(carrying));
        EXPECT_EQ(sortIndices.size(), listed.size());
        if (!sortIndices.empty()) {
            EXPECT_EQ(*sortIndices.rbegin(), static_cast<int>(listed.size()) - 1);
        }
        ExpectStoredRecordIsTheProjects();
    }

    void ExpectStoredRecordIsTheProjects()
    {
        const auto stored = ModulDataStore::Find(u"SUMETRA");
        ASSERT_TRUE(stored.has_value());
        CSumetraParam copy = Param();
        ModulDataStore::Clear();
        ASSERT_EQ(copy.SaveData(), NoError);
        EXPECT_EQ(stored->bytes, ModulDataStore::Find(u"SUMETRA")->bytes);
    }

    // Sends the events of one batch and its end to the palette as the host does.
    GSErrCode Batch(const std::vector<std::pair<API_NotifyElementID, API_Guid>>& events)
    {
        for (const auto& [code, guid] : events) {
            API_NotifyElementType event{};
            event.notifID = code;
            event.elemHead = HostElements::Record(guid)->header;
            EXPECT_EQ(palette.ElementEventHandlerProc(&event), NoError);
        }
        API_NotifyElementType end{};
        end.notifID = APINotifyElement_EndEvents;
        return palette.ElementEventHandlerProc(&end);
    }

    // A zone on the story whose automatic area holds its figures; its GUID.
    API_Guid AddZoneWithArea(short story, double x)
    {
        API_Element element = {};
        element.header.typeID = API_ZoneID;
        element.header.layer = 1;
        element.header.floorInd = story;
        const API_Guid zone =
            HostElements::Add(element, HostMemo::Polygon({{x, 0.0}, {x + 4.0, 0.0}, {x + 4.0, 3.0}, {x, 3.0}}));
        API_ElementQuantity quantities = {};
        quantities.zone.area = 12.0;
        HostElements::SetQuantities(zone, quantities);
        API_Elem_Head head = HostElements::Record(zone)->header;
        CAutoAreaParam record(&head);
        record.m_cutType.m_type = CAutoCutType::CUT_X_STRIPS;
        record.m_mark = CItemType1Table::MARK_SQUARE;
        record.m_style = CItemType2Table::STYLE_NUMBER;
        int start = 0;
        EXPECT_EQ(ACAPI_CallUndoableCommand(UniString(u"スメトラ[自動分割]"),
                                            [&]() -> GSErrCode { return record.DoCreateArea1(&Param(), start); }),
                  NoError);
        Floor(story).m_autoAreas.Add(record);
        return zone;
    }

    int Stores() const { return ModulDataStore::StoreCount(); }
};

// ---- Moves ----------------------------------------------------------------------------------------------------------

TEST_F(ElementChangeTest, AMovedFigureRewritesItsObjectOnceWithOneHintAndOneWrite)
{
    const auto circle = PlaceCircle(0, 0.0);
    const API_Guid guid = circle->m_object.head.guid;
    // The user stretches the circle on the plan: its radius text must follow.
    EditParam(guid, "ArcRadius", 2.5);
    ASSERT_EQ(HostUndo::Move(guid, 3.0, 1.0), NoError);
    const int stores = Stores();
    TakeLog();
    const std::size_t changes = HostEvents::Changes().size();
    // The move itself, seen again by the record of its kind.
    ASSERT_EQ(Batch({{APINotifyElement_Edit, guid}}), NoError);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 4", "求積図形: element -2", "求積図形: hint 13 (busy)"}));
    EXPECT_FALSE(palette.IsBusy());
    EXPECT_EQ(Stores(), stores + 1);
    EXPECT_TRUE(palette.PendingChanges().empty());
    EXPECT_EQ(circle->m_object.pos.x, 3.0);
    EXPECT_EQ(circle->m_object.pos.y, 1.0);
    EXPECT_EQ(Text(guid, "radius_S"), CadText(Mm(2.5)));
    // The rewrite runs outside any undoable command, while the host handles its events.
    const std::vector<HostChange> outside = ChangesOutsideUndoableCommandsSince(changes);
    ASSERT_FALSE(outside.empty());
    for (const HostChange& change : outside) EXPECT_EQ(change.guid, guid);
    ExpectInStepWithThePlan(0);
}

TEST_F(ElementChangeTest, TheUsersMoveIsFollowedAndUndoneWithTheRewrittenTexts)
{
    const auto circle = PlaceCircle(0, 0.0);
    const API_Guid guid = circle->m_object.head.guid;
    EditParam(guid, "ArcRadius", 2.5);
    const int stores = Stores();
    ASSERT_EQ(HostUndo::Move(guid, 3.0, 0.0), NoError);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 4", "求積図形: element -2", "求積図形: hint 13 (busy)"}));
    EXPECT_EQ(Stores(), stores + 1);
    EXPECT_EQ(Text(guid, "radius_S"), CadText(Mm(2.5)));

    // Undo puts the object and the texts written while the move was handled back together; the figure reads its
    // object again.
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 12", "求積図形: element -2", "求積図形: hint 13 (busy)"}));
    EXPECT_EQ(Stores(), stores + 2);
    EXPECT_EQ(Record(guid).pos.x, 0.0);
    EXPECT_EQ(circle->m_object.pos.x, 0.0);
    EXPECT_NE(Text(guid, "radius_S"), CadText(Mm(2.5)));
    ASSERT_EQ(HostUndo::Redo(), NoError);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 15", "求積図形: element -2", "求積図形: hint 13 (busy)"}));
    EXPECT_EQ(circle->m_object.pos.x, 3.0);
    EXPECT_EQ(Text(guid, "radius_S"), CadText(Mm(2.5)));
    ExpectInStepWithThePlan(0);
}

// ---- Copies -----------------------------------------------------------------------------------------------------------

TEST_F(ElementChangeTest, ACopyOfAFigureIsAPlainObjectAndChangesNothing)
{
    const auto circle = PlaceCircle(0, 0.0);
    const API_Guid zone = AddZoneWithArea(0, 10.0);
    const CSumetraParam before = Param();
    const int stores = Stores();
    TakeLog();
    for (const API_Guid& original : {circle->m_object.head.guid, zone}) {
        API_Guid copy = APINULLGuid;
        ASSERT_EQ(HostUndo::Copy(original, 0.0, 5.0, &copy), NoError);
        EXPECT_FALSE(HostElements::HasUserData(copy));
        EXPECT_FALSE(HostElements::IsObserved(copy));
        EXPECT_TRUE(HostElements::HasUserData(original));
        EXPECT_TRUE(HostElements::IsObserved(original));
    }
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 2", "求積図形: element -2", "求積図形: element 2", "求積図形: element -2"}));
    EXPECT_EQ(Stores(), stores);
    EXPECT_TRUE(Param() == before);
    EXPECT_EQ(Floor(0).m_figures.size(), before.m_floors[0].m_figures.size());
    // Undoing the copy brings no figure back: the copy carries no record.
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_EQ(Stores(), stores);
}

TEST_F(ElementChangeTest, ACopyWhoseRecordCannotBeDeletedIsNamed)
{
    const auto circle = PlaceCircle(0, 0.0);
    // A copy of the figure's object, with its record, on a layer the user has locked since.
    const short locked = HostAttributes::AddLayer(u"locked", APILay_Locked);
    const API_Guid copy = AddObject(Record(circle->m_object.head.guid).libInd, locked);
    HostElements::SetUserData(copy, HostElements::UserDataVersion(circle->m_object.head.guid),
                              HostElements::UserDataBytes(circle->m_object.head.guid));
    const CSumetraParam before = Param();
    const int stores = Stores();
    ClearDebugOutput();
    ASSERT_EQ(Batch({{APINotifyElement_Copy, copy}}), NoError);
    EXPECT_TRUE(HostElements::HasUserData(copy));
    EXPECT_NE(DebugOutput().find("Copy keeps its record"), std::string::npos) << DebugOutput();
    EXPECT_EQ(Stores(), stores);
    EXPECT_TRUE(Param() == before);
}

// ---- Deletions and their undo -----------------------------------------------------------------------------------------

TEST_F(ElementChangeTest, OneBatchDeletesTwoFiguresAndAZonesAutomaticArea)
{
    const auto first = PlaceCircle(0, 0.0, 0);
    const auto second = PlaceCircle(0, 3.0, 1);
    const auto third = PlaceCircle(0, 6.0, 2);
    const API_Guid zone = AddZoneWithArea(0, 20.0);
    const std::size_t zoneFigures = Floor(0).m_figures.size() - 3;
    ASSERT_GE(zoneFigures, 1u);
    const int e7 = AddElement(0, {first, second, third});
    GS::Array<API_Guid> doomed;
    for (const API_Guid& guid : {first->m_object.head.guid, second->m_object.head.guid, zone}) doomed.Push(guid);
    ASSERT_EQ(ACAPI_Element_Delete(doomed), NoError);

    for (const API_Guid& guid : {first->m_object.head.guid, second->m_object.head.guid, zone}) {
        API_NotifyElementType event{};
        event.notifID = APINotifyElement_Delete;
        event.elemHead = HostElements::Record(guid)->header;
        palette.ElementEventHandlerProc(&event);
    }
    ASSERT_EQ(palette.PendingChanges().size(), 1u);
    EXPECT_EQ(palette.PendingChanges()[0]->FigureHeads().size(), 2u);
    EXPECT_EQ(palette.PendingChanges()[0]->SourceHeads().size(), 1u);
    const int stores = Stores();
    API_NotifyElementType end{};
    end.notifID = APINotifyElement_EndEvents;
    ASSERT_EQ(palette.ElementEventHandlerProc(&end), NoError);
    EXPECT_EQ(Stores(), stores + 1);
    EXPECT_EQ(EntryCodes(e7, 0), std::vector<int>{third->m_code});
    EXPECT_EQ(Floor(0).m_autoAreas.Search(&zone), nullptr);
    ASSERT_EQ(Floor(0).m_figures.Search(&third->m_object.head), third);
    // The zone's figures stay as ordinary figures.
    EXPECT_EQ(Floor(0).m_figures.size(), zoneFigures + 1);
    for (const CArea1ObjectPtr& figure : Floor(0).m_figures) EXPECT_TRUE(figure->m_autoArea.m_guid.IsNull());
    ExpectInStepWithThePlan(0);
}

TEST_F(ElementChangeTest, ADeletionUndoneBringsTheFigureBackWithItsCodeNumberAndEntries)
{
    const auto first = PlaceCircle(0, 0.0, 0);
    const auto second = PlaceCircle(0, 3.0, 1);
    const auto third = PlaceCircle(0, 6.0, 2);
    const int e7 = AddElement(0, {first, second, third});
    const int e8 = AddElement(0, {second});
    const API_Guid guid = second->m_object.head.guid;
    const long long total = Param().m_area2.Search(e7)->GetOrgArea(&Param(), 0);
    const int counter = Param().m_area1Counter;
    int stores = Stores();

    ASSERT_EQ(HostUndo::Delete(guid), NoError);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 5", "求積図形: element -2", "求積図形: hint 13 (busy)"}));
    EXPECT_EQ(Stores(), stores + 1);
    EXPECT_EQ(Floor(0).m_figures.Search(&second->m_object.head), nullptr);
    EXPECT_EQ(EntryCodes(e7, 0), (std::vector<int>{first->m_code, third->m_code}));
    EXPECT_TRUE(EntryCodes(e8, 0).empty());
    EXPECT_LT(Param().m_area2.Search(e7)->GetOrgArea(&Param(), 0), total);
    ExpectInStepWithThePlan(0);

    // The other figures were rewritten while the deletion was handled: the undo changes them back too.
    stores = Stores();
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 12", "求積図形: element 12", "求積図形: element 13",
                              "求積図形: element -2", "求積図形: hint 13 (busy)"}));
    EXPECT_EQ(Stores(), stores + 1);
    const CArea1ObjectPtr back = Floor(0).m_figures.Search(&second->m_object.head);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_code, second->m_code);
    EXPECT_EQ(back->m_itemNo, 1);
    EXPECT_EQ(back->m_type, CArea1Object::TYPE_CIRCLE);
    EXPECT_EQ(Param().m_area1Counter, counter);
    // The elements hold it again in its old place, and the total is what it was.
    EXPECT_EQ(EntryCodes(e7, 0), (std::vector<int>{first->m_code, second->m_code, third->m_code}));
    EXPECT_EQ(EntryCodes(e8, 0), std::vector<int>{second->m_code});
    EXPECT_EQ(Param().m_area2.Search(e7)->GetOrgArea(&Param(), 0), total);
    ExpectInStepWithThePlan(0);

    stores = Stores();
    ASSERT_EQ(HostUndo::Redo(), NoError);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 16", "求積図形: element 15", "求積図形: element 15",
                              "求積図形: element -2", "求積図形: hint 13 (busy)"}));
    EXPECT_EQ(Stores(), stores + 1);
    EXPECT_EQ(Floor(0).m_figures.Search(&second->m_object.head), nullptr);
    EXPECT_EQ(EntryCodes(e7, 0), (std::vector<int>{first->m_code, third->m_code}));
    ExpectInStepWithThePlan(0);
}

TEST_F(ElementChangeTest, ABatchThatAddsOrRemovesFiguresEmptiesTheTreesOwnUndoAndAMoveDoesNot)
{
    const auto circle = PlaceCircle(0, 0.0);
    const API_Guid guid = circle->m_object.head.guid;
    Param().SetUndo2();
    ASSERT_EQ(HostUndo::Move(guid, 1.0, 0.0), NoError);
    EXPECT_EQ(Param().m_undo.size(), 1u);
    ASSERT_EQ(HostUndo::Delete(guid), NoError);
    EXPECT_TRUE(Param().m_undo.empty());
    // Had the snapshot stayed, the tree's undo would have listed the deleted figure again.
    Param().SetUndo2();
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_TRUE(Param().m_undo.empty());
    ASSERT_EQ(Floor(0).m_figures.size(), 1u);
}

TEST_F(ElementChangeTest, EveryDeletionCodeIsHandledAsADeletion)
{
    for (const API_NotifyElementID code :
         {APINotifyElement_Delete, APINotifyElement_Undo_Created, APINotifyElement_Redo_Deleted}) {
        SCOPED_TRACE(code);
        const auto circle = PlaceCircle(0, 0.0);
        AddElement(0, {circle});
        GS::Array<API_Guid> doomed;
        doomed.Push(circle->m_object.head.guid);
        ASSERT_EQ(ACAPI_Element_Delete(doomed), NoError);
        ASSERT_EQ(Batch({{code, circle->m_object.head.guid}}), NoError);
        EXPECT_EQ(Floor(0).m_figures.Search(&circle->m_object.head), nullptr);
        for (const CArea2Object& element : Param().m_area2) {
            EXPECT_EQ(const_cast<CArea2Object&>(element).m_floors.SearchFloor(0)->m_list.Search(circle.get()), nullptr);
        }
        Param().m_area2.clear();
    }
}

TEST_F(ElementChangeTest, AFigureCreatedByACommandGoesWithItsUndoAndComesBackWithItsRedo)
{
    const auto circle = PlaceCircle(1, 0.0);  // on the other story than the current one
    const API_Guid guid = circle->m_object.head.guid;
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 11", "求積図形: element -2", "求積図形: hint 13 (busy)"}));
    EXPECT_TRUE(HostElements::IsDeleted(guid));
    EXPECT_TRUE(Floor(1).m_figures.empty());
    ExpectInStepWithThePlan(1);
    ASSERT_EQ(HostUndo::Redo(), NoError);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 14", "求積図形: element -2", "求積図形: hint 13 (busy)"}));
    ASSERT_EQ(Floor(1).m_figures.size(), 1u);
    EXPECT_EQ(Floor(1).m_figures[0]->m_code, circle->m_code);
    ExpectInStepWithThePlan(1);
}

// ---- New objects --------------------------------------------------------------------------------------------------------

TEST_F(ElementChangeTest, ANewObjectWithAFigureRecordBecomesANewFigureWithAFreshCodeAndTheNextNumber)
{
    const auto circle = PlaceCircle(0, 0.0, 4);
    // An object that arrives with the record of a figure (code 1, number 0), and a plain object.
    API_Guid arrived = APINULLGuid;
    ASSERT_EQ(HostUndo::Copy(circle->m_object.head.guid, 5.0, 0.0, &arrived), NoError);
    HostElements::SetUserData(arrived, 9, HostElements::UserDataBytes(circle->m_object.head.guid));
    const API_Guid plain = AddObject(Record(circle->m_object.head.guid).libInd);
    TakeLog();
    const int counter = Param().m_area1Counter;
    const int stores = Stores();

    ASSERT_EQ(Batch({{APINotifyElement_New, plain}}), NoError);
    EXPECT_EQ(Stores(), stores);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 1", "求積図形: element -2"}));

    ASSERT_EQ(Batch({{APINotifyElement_New, arrived}, {APINotifyElement_New, plain}}), NoError);
    EXPECT_EQ(Stores(), stores + 1);
    const CArea1ObjectPtr adopted = Floor(0).m_figures.Search(&HostElements::Record(arrived)->header);
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->m_code, counter + 1);
    EXPECT_EQ(Param().m_area1Counter, counter + 1);
    EXPECT_EQ(adopted->m_itemNo, 5);
    EXPECT_EQ(adopted->m_type, CArea1Object::TYPE_CIRCLE);
    EXPECT_EQ(Floor(0).m_figures.size(), 2u);
    // Its object carries the new code and number.
    EXPECT_EQ(StoredCodeAndNumber(arrived), std::make_pair(counter + 1, 5));
    EXPECT_FALSE(HostElements::HasUserData(plain));
    // An object that is a figure already is not taken twice.
    ASSERT_EQ(Batch({{APINotifyElement_New, arrived}}), NoError);
    EXPECT_EQ(Floor(0).m_figures.size(), 2u);
    ExpectInStepWithThePlan(0);
}

// ---- Batches that change nothing, and what is passed over ---------------------------------------------------------------

TEST_F(ElementChangeTest, ABatchOfWallsOnlyChangesNothing)
{
    PlaceCircle(0, 0.0);
    API_Element wall = {};
    wall.header.typeID = API_WallID;
    wall.header.layer = 1;
    wall.wall.endC = {5.0, 0.0};
    const API_Guid guid = HostElements::Add(wall);
    const CSumetraParam before = Param();
    const int stores = Stores();
    TakeLog();
    ASSERT_EQ(HostUndo::Move(guid, 1.0, 0.0), NoError);
    ASSERT_EQ(HostUndo::Delete(guid), NoError);
    ASSERT_EQ(HostUndo::Undo(), NoError);
    ASSERT_EQ(Batch({{APINotifyElement_Edit, guid}, {APINotifyElement_Delete, guid},
                     {APINotifyElement_Undo_Deleted, guid}, {APINotifyElement_Change, guid}}),
              NoError);
    EXPECT_EQ(Stores(), stores);
    EXPECT_TRUE(Param() == before);
    for (const std::string& line : TakeLog()) EXPECT_EQ(line.find("hint"), std::string::npos) << line;
}

TEST_F(ElementChangeTest, CodeMinusOneDropsWhatTheBatchCollected)
{
    const auto circle = PlaceCircle(0, 0.0);
    GS::Array<API_Guid> doomed;
    doomed.Push(circle->m_object.head.guid);
    ASSERT_EQ(ACAPI_Element_Delete(doomed), NoError);
    API_NotifyElementType event{};
    event.notifID = APINotifyElement_Delete;
    event.elemHead = HostElements::Record(circle->m_object.head.guid)->header;
    palette.ElementEventHandlerProc(&event);
    ASSERT_EQ(palette.PendingChanges().size(), 1u);
    event.notifID = APINotifyElement_ClearNotification;
    palette.ElementEventHandlerProc(&event);
    EXPECT_TRUE(palette.PendingChanges().empty());
    const int stores = Stores();
    ASSERT_EQ(Batch({}), NoError);
    EXPECT_EQ(Stores(), stores);
    EXPECT_EQ(Floor(0).m_figures.size(), 1u);
}

TEST_F(ElementChangeTest, AnObjectWhoseRecordCannotBeReadIsPassedOverAndReportedAndTheRestApplied)
{
    const auto broken = PlaceCircle(0, 0.0, 0);
    const auto sound = PlaceCircle(0, 3.0, 1);
    // The record of one object is cut short; then both are deleted by one command.
    std::vector<char> cut = HostElements::UserDataBytes(broken->m_object.head.guid);
    cut.resize(12);
    HostElements::SetUserData(broken->m_object.head.guid, 9, cut);
    ASSERT_EQ(ACAPI_CallUndoableCommand(UniString(u"スメトラ[削除]"), [&]() -> GSErrCode {
                  GS::Array<API_Guid> doomed;
                  doomed.Push(broken->m_object.head.guid);
                  doomed.Push(sound->m_object.head.guid);
                  return ACAPI_Element_Delete(doomed);
              }),
              NoError);
    ASSERT_EQ(Batch({{APINotifyElement_Delete, broken->m_object.head.guid},
                     {APINotifyElement_Delete, sound->m_object.head.guid}}),
              NoError);
    ASSERT_TRUE(Floor(0).m_figures.empty());
    ClearDebugOutput();
    TakeLog();
    const int stores = Stores();
    // Both come back in one batch of the host's undo.
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_EQ(TakeLog(), (Log{"求積図形: element 13", "求積図形: element 13", "求積図形: element -2",
                              "求積図形: hint 13 (busy)"}));
    EXPECT_EQ(Stores(), stores + 1);
    ASSERT_EQ(Floor(0).m_figures.size(), 1u);
    EXPECT_EQ(Floor(0).m_figures[0]->m_code, sound->m_code);
    EXPECT_NE(DebugOutput().find("Restored object passed over"), std::string::npos) << DebugOutput();
    // A new object whose record cannot be read is passed over and named as well.
    ClearDebugOutput();
    ASSERT_EQ(Batch({{APINotifyElement_New, broken->m_object.head.guid}}), NoError);
    EXPECT_EQ(Floor(0).m_figures.size(), 1u);
    EXPECT_NE(DebugOutput().find("New object passed over"), std::string::npos) << DebugOutput();
}

TEST_F(ElementChangeTest, ElementsOfAStoryWithoutAFloorAreNeitherFiguresNorSources)
{
    const auto circle = PlaceCircle(1, 0.0);
    const API_Guid zone = AddZoneWithArea(1, 10.0);
    Param().m_floors.erase(Param().m_floors.begin() + 1);
    const int stores = Stores();
    ASSERT_EQ(Batch({{APINotifyElement_Edit, circle->m_object.head.guid}, {APINotifyElement_Delete, zone},
                     {APINotifyElement_Undo_Deleted, circle->m_object.head.guid}}),
              NoError);
    EXPECT_EQ(Stores(), stores);
}

// ---- Sources of automatic areas -------------------------------------------------------------------------------------------

TEST_F(ElementChangeTest, AnEditedSourceIsCheckedADeletedOneLosesItsRecordAndItsUndoBringsItBack)
{
    const API_Guid zone = AddZoneWithArea(0, 0.0);
    ASSERT_NE(Floor(0).m_autoAreas.Search(&zone), nullptr);
    EXPECT_FALSE(Floor(0).m_autoAreas.Search(&zone)->m_changed);
    // The zone grows: its figures no longer sum to its area.
    API_ElementQuantity quantities = {};
    quantities.zone.area = 20.0;
    HostElements::SetQuantities(zone, quantities);
    ASSERT_EQ(HostUndo::Move(zone, 1.0, 0.0), NoError);
    ASSERT_NE(Floor(0).m_autoAreas.Search(&zone), nullptr);
    EXPECT_TRUE(Floor(0).m_autoAreas.Search(&zone)->m_changed);

    const int stores = Stores();
    const CArea1ObjectPtrArray linked = Floor(0).m_autoAreas.Search(&zone)->GetAutoArea(&Param());
    ASSERT_FALSE(linked.empty());
    ASSERT_EQ(HostUndo::Delete(zone), NoError);
    EXPECT_EQ(Floor(0).m_autoAreas.Search(&zone), nullptr);
    // The figures stay as ordinary figures.
    for (const CArea1ObjectPtr& figure : linked) EXPECT_TRUE(figure->m_autoArea.m_guid.IsNull());
    ASSERT_EQ(HostUndo::Undo(), NoError);
    CAutoAreaParam* back = Floor(0).m_autoAreas.Search(&zone);
    ASSERT_NE(back, nullptr);
    // Undone, the source has its figures again.
    EXPECT_EQ(back->GetAutoArea(&Param()).size(), linked.size());
    for (const CArea1ObjectPtr& figure : linked) EXPECT_EQ(figure->m_autoArea.m_guid, APIGuid2GSGuid(zone));
    EXPECT_EQ(back->m_cutType.m_type, CAutoCutType::CUT_X_STRIPS);
    EXPECT_EQ(back->m_mark, CItemType1Table::MARK_SQUARE);
    EXPECT_EQ(Stores(), stores + 2);
    ExpectStoredRecordIsTheProjects();

    // Undoing the move reads the record again; a source that lost its data loses its record.
    ASSERT_EQ(HostUndo::Undo(), NoError);
    ASSERT_NE(Floor(0).m_autoAreas.Search(&zone), nullptr);
    API_Elem_Head head = HostElements::Record(zone)->header;
    ASSERT_EQ(ACAPI_Element_DeleteUserData(&head), NoError);
    ASSERT_EQ(Batch({{APINotifyElement_Redo_Modified, zone}}), NoError);
    EXPECT_EQ(Floor(0).m_autoAreas.Search(&zone), nullptr);
}

TEST_F(ElementChangeTest, ASourceWhoseRecordCannotBeReadComesBackAsAPlainElementAndIsReported)
{
    const API_Guid zone = AddZoneWithArea(0, 0.0);
    const API_Guid other = AddZoneWithArea(0, 10.0);
    const CArea1ObjectPtrArray linked = Floor(0).m_autoAreas.Search(&zone)->GetAutoArea(&Param());
    ASSERT_FALSE(linked.empty());
    // The zone's record is cut short; then both zones are deleted by one command and come back by its undo.
    std::vector<char> cut = HostElements::UserDataBytes(zone);
    ASSERT_GT(cut.size(), 12u);
    cut.resize(12);
    HostElements::SetUserData(zone, HostElements::UserDataVersion(zone), cut);
    ASSERT_EQ(ACAPI_CallUndoableCommand(UniString(u"スメトラ[削除]"), [&]() -> GSErrCode {
                  GS::Array<API_Guid> doomed;
                  doomed.Push(zone);
                  doomed.Push(other);
                  return ACAPI_Element_Delete(doomed);
              }),
              NoError);
    ASSERT_EQ(Batch({{APINotifyElement_Delete, zone}, {APINotifyElement_Delete, other}}), NoError);
    ASSERT_TRUE(Floor(0).m_autoAreas.empty());
    ClearDebugOutput();
    const int stores = Stores();
    ASSERT_EQ(HostUndo::Undo(), NoError);
    EXPECT_EQ(Stores(), stores + 1);
    // The sound zone is a source again with its figures; the other is passed over, named, and its figures stay
    // plain figures.
    CAutoAreaParam* back = Floor(0).m_autoAreas.Search(&other);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->GetAutoArea(&Param()).empty());
    EXPECT_EQ(Floor(0).m_autoAreas.Search(&zone), nullptr);
    EXPECT_EQ(Floor(0).m_autoAreas.size(), 1u);
    for (const CArea1ObjectPtr& figure : linked) EXPECT_TRUE(figure->m_autoArea.m_guid.IsNull());
    EXPECT_NE(DebugOutput().find("Restored source passed over"), std::string::npos) << DebugOutput();
    ExpectStoredRecordIsTheProjects();
}

}  // namespace
