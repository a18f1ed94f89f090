// The stand-in's services around dialogs: alerts, file dialogs, help
// locations, the process window, user controls, module data and modeless
// windows registered with the host.
#include "ACAPI.hpp"
#include "APIUserControl.hpp"
#include "DGFixture.h"
#include "DGRecorder.h"

namespace {

class DGHostServicesTest : public DGFixture {};

TEST_F(DGHostServicesTest, AlertsAreRecordedAndAnsweredFromTheQueue)
{
    // The queue must be filled before DGAlert runs, because the call returns its answer at once.
    // The 2 stands for the second button, u"いいえ".
    DGTest::ExpectAlert(u"保存しますか", 2);
    EXPECT_EQ(DGAlert(DG_ALERT_NOTE, u"スメトラ", u"保存しますか", u"", u"はい", u"いいえ"), 2);
    // An ASSERT, because the next line indexes the first record and must not run on an empty list.
    ASSERT_EQ(DGTest::Alerts().size(), 1u);
    const DGTest::AlertRecord& alert = DGTest::Alerts()[0];
    EXPECT_EQ(alert.type, DG_ALERT_NOTE);
    EXPECT_EQ(alert.title, GS::UniString(u"スメトラ"));
    EXPECT_EQ(alert.button2, GS::UniString(u"いいえ"));
    // Only two button texts were passed, so the third is recorded as empty.
    EXPECT_TRUE(alert.button3.IsEmpty());
    EXPECT_EQ(alert.answer, 2);
}

TEST_F(DGHostServicesTest, UnexpectedOrMismatchedAlertsAreFaults)
{
    // With nothing queued the alert still returns, answering with button 1, and the problem shows
    // up only as a fault.
    EXPECT_EQ(DGAlert(DG_ALERT_NOTE, u"t", u"surprise", u"", u"Ok"), 1);
    // The queued text differs from the one shown next. The fault quotes the expected text, which
    // is what faults[1] is searched for.
    DGTest::ExpectAlert(u"other text", 1);
    DGAlert(DG_ALERT_NOTE, u"t", u"this text", u"", u"Ok");
    DGTest::ExpectAlert(3);  // one button only
    EXPECT_EQ(DGAlert(DG_ALERT_NOTE, u"t", u"x", u"", u"Ok"), 1);
    // Faults come back in the order they were raised, so index 0 belongs to the unqueued alert, 1
    // to the wrong text and 2 to the answer for a button that was not there.
    const auto faults = DGTest::TakeFaults();
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("unexpected alert"), std::string::npos);
    EXPECT_NE(faults[1].find("other text"), std::string::npos);
    EXPECT_NE(faults[2].find("no button 3"), std::string::npos);
}

TEST_F(DGHostServicesTest, FileDialogsTakeQueuedAnswersAndRecordTheirFilters)
{
    FTM::FileTypeManager manager("スメトラ");
    const FTM::FileType csv(nullptr, "csv", 0, 0, 0);
    // The search has to fail before AddType, otherwise the later match would prove nothing about
    // the added type.
    EXPECT_EQ(manager.SearchForType(csv, FTM::RootGroup), FTM::UnknownType);
    const FTM::TypeID type = manager.AddType(csv, FTM::RootGroup);
    EXPECT_NE(type, FTM::UnknownType);
    // A manager with another name finds the type, and "CSV" matches "csv". Types are therefore
    // shared between managers and extensions compare without regard to case.
    EXPECT_EQ(FTM::FileTypeManager("other").SearchForType(FTM::FileType("", "CSV", 0, 0, 0)), type);

    const IO::Location answer("/tmp/a.csv", CC_UTF8);
    DGTest::ExpectFileDialog(answer);
    DG::FileDialog dialog(DG::FileDialog::Save);
    // AddFilter returns the index that SetFilterText needs, so the two calls must come in this
    // order.
    const GS::UIndex filter = dialog.AddFilter(type, 1);
    dialog.SetFilterText(filter, u"CSVﾌｧｲﾙ (*.csv)");
    ASSERT_TRUE(dialog.Invoke());
    EXPECT_EQ(dialog.GetSelectedFile(0), answer);
    ASSERT_EQ(DGTest::FileDialogs().size(), 1u);
    const DGTest::FileDialogRecord& record = DGTest::FileDialogs()[0];
    EXPECT_EQ(record.type, DG::FileDialog::Save);
    ASSERT_EQ(record.filters.size(), 1u);
    EXPECT_EQ(record.filters[0].extension, GS::UniString("csv"));
    EXPECT_EQ(record.filters[0].text, GS::UniString(u"CSVﾌｧｲﾙ (*.csv)"));

    // The same dialog object is invoked again after a success. Cancelling must drop the earlier
    // selection, so the count falls from 1 to 0 and the old file cannot be taken for a new answer.
    DGTest::ExpectFileDialogCancel();
    EXPECT_FALSE(dialog.Invoke());
    EXPECT_EQ(dialog.GetSelectionCount(), 0u);
    EXPECT_FALSE(dialog.Invoke());  // nothing queued: a fault, cancelled
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
}

TEST_F(DGHostServicesTest, HelpLocationsRegisterAndUnregister)
{
    const IO::Location own("/addon/Sumetra.bundle", CC_UTF8);
    // The pair 11 and 22 is the key under which the location is removed again. A second removal
    // with the same pair reports HelpLocationNotRegistered.
    EXPECT_EQ(DG::RegisterAdditionalHelpLocation(11, 22, own, own), NoError);
    ASSERT_EQ(DGTest::HelpLocations().size(), 1u);
    EXPECT_EQ(DGTest::HelpLocations()[0].helpLocation, own);
    EXPECT_EQ(DG::UnregisterAdditionalHelpLocation(11, 22), NoError);
    EXPECT_TRUE(DGTest::HelpLocations().empty());
    EXPECT_EQ(DG::UnregisterAdditionalHelpLocation(11, 22), DG::HelpLocationNotRegistered);
}

TEST_F(DGHostServicesTest, ProcessWindowRequestsAreRecordedInOrder)
{
    // The requests take their parameters by pointer, so each value needs a named variable.
    GS::UniString title(u"求積表出力中");
    Int32 phases = 2;
    Int32 maximum = 5;
    bool percent = true;
    Int32 one = 1;
    Int32 value = 4;
    ASSERT_EQ(ACAPI_Interface(APIIo_InitProcessWindowID, &title, &phases), NoError);
    ASSERT_EQ(ACAPI_Interface(APIIo_SetNextProcessPhaseID, &title, &maximum, &percent), NoError);
    ASSERT_EQ(ACAPI_Interface(APIIo_IncProcessValueID, &one), NoError);
    // The answer is the return value itself: 0 means not cancelled and 1 means cancelled, so here
    // it is no error code.
    EXPECT_EQ(ACAPI_Interface(APIIo_IsProcessCanceledID), 0);
    ASSERT_EQ(ACAPI_Interface(APIIo_SetProcessValueID, &value), NoError);
    EXPECT_TRUE(ProcessWindow::IsOpen());
    EXPECT_EQ(ProcessWindow::Title(), title);
    EXPECT_EQ(ProcessWindow::PhaseCount(), 2);
    EXPECT_EQ(ProcessWindow::Maximum(), 5);
    // The increment by 1 came first and the set to 4 second. The result is 4 and not 5, so setting
    // replaces the value where incrementing adds to it.
    EXPECT_EQ(ProcessWindow::Value(), 4);
    ASSERT_EQ(ACAPI_Interface(APIIo_CloseProcessWindowID), NoError);
    EXPECT_FALSE(ProcessWindow::IsOpen());
    // One code for each request, in call order: init, next phase, increment, cancel query, set
    // value, close. The cancel query is logged too, although it changes nothing.
    EXPECT_EQ(ProcessWindow::Codes(),
              (std::vector<API_InterfaceID>{APIRequestCode("IPWD"), APIRequestCode("SPRP"), APIRequestCode("IPRV"),
                                            APIRequestCode("CANC"), APIRequestCode("SPRV"), APIRequestCode("CPWD")}));
    // Entry 1 is the next-phase request, the one that carried the percent flag.
    EXPECT_TRUE(ProcessWindow::Log()[1].showPercent);
    EXPECT_EQ(ACAPI_Interface(APIIo_InitProcessWindowID, nullptr, &phases), APIERR_BADPARS);
}

TEST_F(DGHostServicesTest, ProcessWindowCancelsFromTheKthQuery)
{
    // Counting starts at 1: queries one and two answer 0, while the third and each later one
    // answer 1. A cancelled process stays cancelled until CancelAt(0) switches this off.
    ProcessWindow::CancelAt(3);
    std::vector<GSErrCode> answers;
    for (int i = 0; i < 4; ++i) answers.push_back(ACAPI_Interface(APIIo_IsProcessCanceledID));
    EXPECT_EQ(answers, (std::vector<GSErrCode>{0, 0, 1, 1}));
    ProcessWindow::CancelAt(0);
    EXPECT_EQ(ACAPI_Interface(APIIo_IsProcessCanceledID), 0);
}

TEST_F(DGHostServicesTest, UserControlRequestMakesTheItemAChooser)
{
    ASSERT_TRUE(AddDialogs("dialog 31201 palette 10 10\nitem 1 user 0 0 5 5\nitem 2 button 0 0 5 5\nend\n"));
    DGRecorder recorder;
    const short id = DGModelessInit(1, 31201, 1, &DGRecorder::CallBack, recorder.Data(), 1);
    // -1 means that no chooser type has been set on the item yet.
    EXPECT_EQ(DGTest::UserControlType(id, 1), -1);
    API_UCCallbackType request{};
    request.type = APIUserControlType_PenWithNull;
    request.dialogID = id;
    request.itemID = 1;
    EXPECT_EQ(ACAPI_Interface(0x53554343, &request), NoError);
    EXPECT_EQ(DGTest::UserControlType(id, 1), APIUserControlType_PenWithNull);
    // Item 2 is a button, not a user item. The request is refused with an error code and also
    // leaves one fault.
    request.itemID = 2;
    EXPECT_EQ(ACAPI_Interface(0x53554343, &request), APIERR_BADPARS);
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
}

TEST_F(DGHostServicesTest, ModuleDataStoresGetsAndHasNoRecordForAMissingName)
{
    API_ModulData info{};
    // Both calls must report a missing name by its own error code and leave the handle null, so
    // that a caller has nothing to free.
    EXPECT_EQ(ACAPI_ModulData_GetInfo(&info, u"none"), APIERR_NOMODULEDATA);
    EXPECT_EQ(ACAPI_ModulData_Get(&info, u"none"), APIERR_NOMODULEDATA);
    EXPECT_EQ(info.dataHdl, nullptr);

    // The zero in the middle and the 0xFF at the end show that the data is kept as raw bytes with
    // a length. Treated as a C string, it would end after 'a'.
    GSHandle bytes = BMAllocateHandle(3, 0, 0);
    (*bytes)[0] = 'a';
    (*bytes)[1] = 0;
    (*bytes)[2] = static_cast<char>(0xFF);
    info = {1000, 0x5757, bytes};
    ASSERT_EQ(ACAPI_ModulData_Store(&info, u" 32409-35"), NoError);
    (*bytes)[0] = 'z';  // the host keeps its own copy
    BMKillHandle(&bytes);

    API_ModulData read{};
    // GetInfo fills in version and platform sign but leaves the handle null. Only Get hands over
    // the bytes.
    ASSERT_EQ(ACAPI_ModulData_GetInfo(&read, u" 32409-35"), NoError);
    EXPECT_EQ(read.dataVersion, 1000);
    EXPECT_EQ(read.platformSign, 0x5757);
    EXPECT_EQ(read.dataHdl, nullptr);
    ASSERT_EQ(ACAPI_ModulData_Get(&read, u" 32409-35"), NoError);
    ASSERT_NE(read.dataHdl, nullptr);
    EXPECT_EQ(std::vector<char>(*read.dataHdl, *read.dataHdl + BMGetHandleSize(read.dataHdl)),
              (std::vector<char>{'a', 0, static_cast<char>(0xFF)}));
    // Get allocated this handle for the caller, who has to free it.
    BMKillHandle(&read.dataHdl);

    GS::Array<GS::UniString> names;
    ASSERT_EQ(ACAPI_ModulData_GetList(&names), NoError);
    EXPECT_EQ(names.GetSize(), 1u);
    EXPECT_EQ(ACAPI_ModulData_Delete(u" 32409-35"), NoError);
    EXPECT_FALSE(ModulDataStore::Find(u" 32409-35").has_value());
    EXPECT_EQ(ACAPI_ModulData_Store(nullptr, u"x"), APIERR_BADPARS);
}

TEST_F(DGHostServicesTest, ModuleDataStoreFailureStoresNothing)
{
    ModulDataStore::Put(u"SUMETRA", 1047, {1, 2});
    // The failure applies to one store only: the next call returns APIERR_MEMFULL and the one
    // after it succeeds. Version 1047 must survive the failed call.
    ModulDataStore::FailNextStore(APIERR_MEMFULL);
    API_ModulData info{1048, 0x5757, nullptr};
    EXPECT_EQ(ACAPI_ModulData_Store(&info, u"SUMETRA"), APIERR_MEMFULL);
    EXPECT_EQ(ModulDataStore::Find(u"SUMETRA")->version, 1047);
    EXPECT_EQ(ACAPI_ModulData_Store(&info, u"SUMETRA"), NoError);  // an empty record
    EXPECT_EQ(ModulDataStore::Find(u"SUMETRA")->version, 1048);
    EXPECT_TRUE(ModulDataStore::Find(u"SUMETRA")->bytes.empty());
    EXPECT_EQ(ModulDataStore::StoreCount(), 2);
}

// At namespace scope because PaletteControl is a plain function and cannot capture a local of the
// test. The test clears it before use, as it would outlive a single run.
std::vector<std::pair<Int32, API_PaletteMessageID>> paletteMessages;

// Notes each message and, on closing, unregisters its own window. That happens while the host is
// still inside Send, so delivery has to cope with a registration that vanishes during the call.
GSErrCode PaletteControl(Int32 referenceID, API_PaletteMessageID message, long long)
{
    paletteMessages.emplace_back(referenceID, message);
    if (message == APIPalMsg_ClosePalette) ACAPI_UnregisterModelessWindow(referenceID);
    return NoError;
}

TEST_F(DGHostServicesTest, ModelessWindowsRegisterAndGetThePaletteMessages)
{
    paletteMessages.clear();
    ASSERT_EQ(ACAPI_RegisterModelessWindow(5, &PaletteControl, 1 | 4), NoError);
    ASSERT_EQ(ACAPI_RegisterModelessWindow(6, &PaletteControl, 1), NoError);
    // A second registration of ID 5 is refused and leaves the first in place: the flags read below
    // are still 1 | 4 = 5, not the 1 passed here.
    EXPECT_EQ(ACAPI_RegisterModelessWindow(5, &PaletteControl, 1), APIERR_BADID);
    EXPECT_EQ(ACAPI_RegisterModelessWindow(7, nullptr, 1), APIERR_BADPARS);
    EXPECT_EQ(ModelessWindows::Flags(5), 5u);
    ModelessWindows::SendToAll(APIPalMsg_HidePalettes);
    EXPECT_EQ(ModelessWindows::Send(6, APIPalMsg_ClosePalette), NoError);
    EXPECT_FALSE(ModelessWindows::IsRegistered(6));
    // Window 6 unregistered itself while handling the close message, so this send finds no
    // receiver and adds nothing to paletteMessages.
    EXPECT_EQ(ModelessWindows::Send(6, APIPalMsg_ShowPalettes), APIERR_BADID);
    EXPECT_EQ(paletteMessages, (std::vector<std::pair<Int32, API_PaletteMessageID>>{
                                   {5, APIPalMsg_HidePalettes}, {6, APIPalMsg_HidePalettes},
                                   {6, APIPalMsg_ClosePalette}}));
    // The forced error must leave no registration behind, which is why unregistering 8 then
    // reports a bad ID.
    ModelessWindows::FailNextRegistration(APIERR_GENERAL);
    EXPECT_EQ(ACAPI_RegisterModelessWindow(8, &PaletteControl, 1), APIERR_GENERAL);
    EXPECT_EQ(ACAPI_UnregisterModelessWindow(8), APIERR_BADID);
}

}  // namespace
