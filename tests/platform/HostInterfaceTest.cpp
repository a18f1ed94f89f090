// Menus, string resources, request handlers, undoable commands and events
// of the stand-in host.
#include "HostFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class HostInterfaceTest : public HostFixture {};

// Sums the chosen item indexes rather than counting calls, so the total also tells which item
// reached the handler.
int menuCalls = 0;
GSErrCode CountMenu(const API_MenuParams* params)
{
    menuCalls += params->menuItemRef.itemIndex;
    return NoError;
}

// Written by KeepEvent, which serves both as element observer and as new-element handler, so it
// holds the latest event from either.
API_NotifyElementID lastEvent = APINotifyElement_ClearNotification;
GSErrCode KeepEvent(const API_NotifyElementType* event)
{
    lastEvent = event->notifID;
    return NoError;
}

TEST_F(HostInterfaceTest, StringResourceFilesAreReadWhole)
{
    // The text mixes a comment, a blank line and both kinds of line ending. A value starts right
    // after the first equals sign, so item 2 keeps its leading blank and "1=A=B" gives "A=B". The
    // escapes for tab, newline and backslash are decoded.
    ASSERT_TRUE(HostResources::LoadText("# test\n[31000]\n1=スメトラ\n2= two\\tparts\\n\\\\\n\n[31500]\r\n1=A=B\r\n", "t.strings"));
    EXPECT_EQ(HostResources::String(31000, 1), GS::UniString(u"スメトラ"));
    EXPECT_EQ(HostResources::String(31000, 2), GS::UniString(u" two\tparts\n\\"));
    EXPECT_EQ(HostResources::String(31500, 1), GS::UniString(u"A=B"));
    EXPECT_EQ(HostResources::Count(31000), 2);

    // In order: an entry before any list, a number used twice, a key that is no number, list 0, an
    // unknown escape, a list that is already loaded, and a list opened twice in one file.
    const char* refused[] = {
        "1=outside a list\n", "[31001]\n1=a\n1=b\n", "[31001]\nx=a\n", "[0]\n1=a\n",
        "[31001]\n1=bad \\q escape\n", "[31000]\n1=again\n", "[31001]\n1=a\n[31001]\n2=b\n",
    };
    for (const char* text : refused) {
        ClearDebugOutput();
        EXPECT_FALSE(HostResources::LoadText(text, "bad.strings")) << text;
        // The message must name the file, so that a bad data file can be found.
        EXPECT_NE(DebugOutput().find("bad.strings"), std::string::npos);
    }
    // Some refused texts start with a valid entry of list 31001. None of it may stay, since a file
    // is taken whole or not at all.
    EXPECT_EQ(HostResources::Count(31001), 0);
    EXPECT_EQ(HostResources::String(31000, 1), GS::UniString(u"スメトラ"));
}

TEST_F(HostInterfaceTest, ResourceCallsCopyIntoFixedBuffers)
{
    // 300 characters are more than either buffer holds, so both calls have to cut.
    HostResources::SetString(31128, 1, GS::UniString(std::u16string(300, u'あ')));
    GS::uchar_t wide[API_ResStringBufferLen];
    ASSERT_TRUE(ACAPI_Resource_GetLocUStr(wide, 31128, 1, ACAPI_GetOwnResModule()));
    EXPECT_EQ(GS::UniString(wide).GetLength(), 255u);
    char narrow[API_ResStringBufferLen];
    ASSERT_TRUE(ACAPI_Resource_GetLocStr(narrow, 31128, 1, ACAPI_GetOwnResModule()));
    // Each of these characters takes two bytes in the default encoding. 127 of them fill 254
    // bytes, and one more byte would leave half a character at the end.
    EXPECT_EQ(std::strlen(narrow), 254u);  // whole two-byte characters only
    EXPECT_FALSE(ACAPI_Resource_GetLocStr(narrow, 31128, 2, ACAPI_GetOwnResModule()));
    // A missing string empties the buffer, so the text of the previous call cannot be mistaken for
    // an answer.
    EXPECT_STREQ(narrow, "");
    GS::UniString text(u"keep");
    // Strings belong to a module. Asking under another module number fails and empties the text,
    // although the list and index exist.
    EXPECT_FALSE(RSGetIndString(&text, 31128, 1, ACAPI_GetOwnResModule() + 1));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(HostInterfaceTest, MenusComeFromTheirStringResource)
{
    HostResources::SetString(32500, 1, u"スメトラ");
    HostResources::SetString(32500, 2, u"閉じる");
    // A handler can be installed only after its menu is registered, and the menu takes its two
    // items from the strings set above.
    EXPECT_EQ(ACAPI_Install_MenuHandler(32500, CountMenu), APIERR_BADID);
    ASSERT_EQ(ACAPI_Register_Menu(32500, 32520, 5, 0), NoError);
    ASSERT_EQ(ACAPI_Install_MenuHandler(32500, CountMenu), NoError);
    EXPECT_EQ(HostMenus::ItemCount(32500), 2);

    API_MenuItemRef item{32500, 2};
    GSFlags flags = API_MenuItemChecked;
    ASSERT_EQ(ACAPI_Interface(APIIo_SetMenuItemFlagsID, &item, &flags), NoError);
    // Cleared so that the check below proves the flags were read back.
    flags = 0;
    ASSERT_EQ(ACAPI_Interface(APIIo_GetMenuItemFlagsID, &item, &flags), NoError);
    EXPECT_EQ(flags, API_MenuItemChecked);
    // The call takes a narrow string through an untyped pointer, so the converted text is kept in
    // a local that outlives it.
    const std::string text = GS::UniString(u"開く").ToCStr(CC_Default).ToString();
    ASSERT_EQ(ACAPI_Interface(APIIo_SetMenuItemTextID, &item, const_cast<char*>(text.c_str())), NoError);
    EXPECT_EQ(HostMenus::ItemText(32500, 2), GS::UniString(u"開く"));
    // Items count from 1, so 3 is the first index past the end of this two-item menu.
    item.itemIndex = 3;
    EXPECT_EQ(ACAPI_Interface(APIIo_GetMenuItemFlagsID, &item, &flags), APIERR_BADPARS);

    menuCalls = 0;
    EXPECT_EQ(HostMenus::Choose(32500, 2), NoError);
    // One call with item index 2 adds 2.
    EXPECT_EQ(menuCalls, 2);
    EXPECT_EQ(HostMenus::Choose(32500, 3), APIERR_BADPARS);
}

TEST_F(HostInterfaceTest, OtherSubsystemsServeFurtherRequestCodes)
{
    constexpr API_InterfaceID code = APIRequestCode("TEST");
    EXPECT_EQ(ACAPI_Interface(code), APIERR_NOTSUPPORTED);
    int calls = 0;
    // The handler gets the caller's pointers unchanged, and what it returns becomes the result of
    // the call. It refers to the local counter, so it must not be called once this test has
    // returned.
    HostRequests::Register(HostRequestFamily::Interface, code, [&calls](void* p1, void*, void*, void*) {
        calls += *static_cast<int*>(p1);
        return APIERR_CANCEL;
    });
    int step = 3;
    EXPECT_EQ(ACAPI_Interface(code, &step), APIERR_CANCEL);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ACAPI_Goodies(code), APIERR_NOTSUPPORTED);  // families are apart
    // Counts requests by code across families and includes unserved ones: two to Interface and one
    // to Goodies make 3.
    EXPECT_EQ(HostRequests::Count(code), 3);
    EXPECT_EQ(HostRequests::Log().back().family, HostRequestFamily::Goodies);
    // A second registration for the same family and code replaces the first.
    HostRequests::Register(HostRequestFamily::Interface, code, [](void*, void*, void*, void*) { return NoError; });
    EXPECT_EQ(ACAPI_Interface(code, &step), NoError);
}

TEST_F(HostInterfaceTest, UndoableCommandsAreRecordedWithTitlesAndResults)
{
    // The inner command's result is returned by the outer lambda and so becomes the result of
    // both.
    const GSErrCode result = ACAPI_CallUndoableCommand(u"スメトラ[出力]", [] {
        return ACAPI_CallUndoableCommand(u"inner", [] { return APIERR_CANCEL; });
    });
    EXPECT_EQ(result, APIERR_CANCEL);
    // The injected fault applies to the next command only. That command is refused before its
    // lambda runs and leaves no entry, hence two in the log.
    HostFaults::FailNext(HostOp::UndoableCommand, APIERR_REFUSEDCMD);
    bool ran = false;
    EXPECT_EQ(ACAPI_CallUndoableCommand(u"refused", [&ran] { ran = true; return NoError; }), APIERR_REFUSEDCMD);
    EXPECT_FALSE(ran);
    const auto& log = HostEvents::UndoCommands();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].title, GS::UniString(u"スメトラ[出力]"));
    // Entries stand in the order the commands were opened, so the outer one comes first although
    // the inner one finishes first. Depth counts the commands already open.
    EXPECT_EQ(log[0].depth, 0);
    EXPECT_EQ(log[1].depth, 1);
    EXPECT_EQ(log[1].result, APIERR_CANCEL);
}

// The kinds and calls of the changes, with whether each was inside an undoable command.
std::vector<std::string> Described(const std::vector<HostChange>& changes)
{
    std::vector<std::string> described;
    for (const HostChange& change : changes) {
        // Indexed by the numeric value of the change kind, so the labels must stay in the order of
        // that enumeration, and a new kind needs a label here.
        static const char* const kKinds[] = {"element", "user data", "attribute", "layer"};
        described.push_back(std::string(kKinds[static_cast<int>(change.kind)]) + " " + change.call +
                            (change.insideUndoableCommand ? " inside" : " outside"));
    }
    return described;
}

TEST_F(HostInterfaceTest, ChangesOfThePlanRecordWhetherAnUndoableCommandWasOpen)
{
    // Outside a command: a line created and given user data.
    API_Element line = {};
    line.header.typeID = API_LineID;
    ASSERT_EQ(ACAPI_Element_GetDefaults(&line, nullptr), NoError);
    line.line.endC = {1.0, 0.0};
    ASSERT_EQ(ACAPI_Element_Create(&line, nullptr), NoError);
    char byte = 7;
    API_ElementUserData data = {};
    data.dataVersion = 1;
    data.dataHdl = BMAllocateHandle(1, 0, 0);
    **data.dataHdl = byte;
    ASSERT_EQ(ACAPI_Element_SetUserData(&line.header, &data), NoError);
    // The caller still owns the handle after the call and frees it here.
    BMKillHandle(&data.dataHdl);

    // Inside a command (nested too): every other kind of change, and calls the host refuses, which change nothing.
    const GSErrCode result = ACAPI_CallUndoableCommand(u"edit", [&] {
        API_Attribute layer = {};
        layer.header.typeID = API_LayerID;
        GS::UniString name(u"新しい層");
        // The header holds a pointer to the name, so the string has to live until the attribute is
        // created.
        layer.header.uniStringNamePtr = &name;
        EXPECT_EQ(ACAPI_Attribute_Create(&layer, nullptr), NoError);
        API_Attribute material = {};
        material.header.typeID = API_MaterialID;
        GS::UniString materialName(u"Stone");
        material.header.uniStringNamePtr = &materialName;
        EXPECT_EQ(ACAPI_Attribute_Create(&material, nullptr), NoError);
        // The name is already taken, so the call is refused and must not appear among the changes.
        EXPECT_EQ(ACAPI_Attribute_Create(&material, nullptr), APIERR_ATTREXIST);
        API_Element mask = {};
        // The mask limits the change to the end point of the line.
        ACAPI_ELEMENT_MASK_SET(mask, API_LineType, endC);
        line.line.endC = {2.0, 0.0};
        EXPECT_EQ(ACAPI_Element_Change(&line, &mask, nullptr, 0, true), NoError);
        EXPECT_EQ(ACAPI_Element_DeleteUserData(&line.header), NoError);
        return ACAPI_CallUndoableCommand(u"inner", [&] {
            GS::Array<API_Guid> guids;
            guids.Push(line.header.guid);
            EXPECT_EQ(ACAPI_Element_Delete(guids), NoError);
            // The element is already gone, so this second refused call adds no change either.
            EXPECT_EQ(ACAPI_Element_Delete(guids), APIERR_DELETED);
            return NoError;
        });
    });
    ASSERT_EQ(result, NoError);

    // The changes in the order they were made. A layer is reported as its own kind, apart from
    // other attributes, and being inside a nested command is simply "inside".
    const std::vector<std::string> expected = {
        "element ACAPI_Element_Create outside",        "user data ACAPI_Element_SetUserData outside",
        "layer ACAPI_Attribute_Create inside",          "attribute ACAPI_Attribute_Create inside",
        "element ACAPI_Element_Change inside",          "user data ACAPI_Element_DeleteUserData inside",
        "element ACAPI_Element_Delete inside",
    };
    EXPECT_EQ(Described(HostEvents::Changes()), expected);
    EXPECT_EQ(Described(HostEvents::ChangesOutsideUndoableCommands()),
              (std::vector<std::string>{expected[0], expected[1]}));

    PlatformReset();
    EXPECT_TRUE(HostEvents::Changes().empty());
}

TEST_F(HostInterfaceTest, ElementEventsReachTheInstalledHandlers)
{
    // Both lines exist, but only the first gets an observer attached. An installed handler alone
    // is not enough: events for the other line are not delivered.
    const API_Guid watched = AddLine(0, 0, 1, 0);
    const API_Guid other = AddLine(0, 0, 2, 0);
    ASSERT_EQ(ACAPI_Notify_InstallElementObserver(KeepEvent), NoError);
    ASSERT_EQ(ACAPI_Element_AttachObserver(watched), NoError);
    bool delivered = false;
    HostEvents::NotifyElement(APINotifyElement_Edit, other, &delivered);
    EXPECT_FALSE(delivered);
    HostEvents::NotifyElement(APINotifyElement_Edit, watched, &delivered);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(lastEvent, APINotifyElement_Edit);

    // The handler is limited to new texts, so a new line does not reach it. A null item, used
    // further down, lifts the limit.
    API_ToolBoxItem texts{API_TextID, APIVarId_Generic};
    ASSERT_EQ(ACAPI_Notify_CatchNewElement(&texts, KeepEvent), NoError);
    HostEvents::NotifyElement(APINotifyElement_New, other, &delivered);
    EXPECT_FALSE(delivered);
    ASSERT_EQ(ACAPI_Notify_CatchNewElement(nullptr, KeepEvent), NoError);
    HostEvents::NotifyElement(APINotifyElement_New, other, &delivered);
    EXPECT_TRUE(delivered);
    HostEvents::EndElementEvents(&delivered);
    EXPECT_EQ(lastEvent, APINotifyElement_EndEvents);

    // A null handler uninstalls. Both have to go before the closing event finds nobody to deliver
    // to.
    ASSERT_EQ(ACAPI_Notify_InstallElementObserver(nullptr), NoError);
    ASSERT_EQ(ACAPI_Notify_CatchNewElement(nullptr, nullptr), NoError);
    HostEvents::EndElementEvents(&delivered);
    EXPECT_FALSE(delivered);
}

}  // namespace
