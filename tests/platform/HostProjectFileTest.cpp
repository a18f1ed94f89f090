// The stand-in host's project file and the project's life with the add-on's handlers kept.
#include "HostFixture.h"

#include "FileBytes.h"
#include "FuzzSeeds.h"
#include "HostProjectFile.hpp"
#include "ModulData.hpp"
#include "ProjectFileForm.h"

#include <cstring>

namespace {

// Bytes of the file's layout, built by hand.
class Bytes {
public:
    Bytes& U8(unsigned v) { return Put(v, 1); }
    Bytes& U16(unsigned v) { return Put(v, 2); }
    // Takes a wider type so that sizes can be passed as they are; only the low four bytes are
    // written.
    Bytes& U32(unsigned long long v) { return Put(v, 4); }
    Bytes& U64(unsigned long long v) { return Put(v, 8); }
    // Writes the bit pattern of the double, lowest byte first: 1.0 is 0x3FF0000000000000 and
    // becomes six zero bytes, then F0 and 3F.
    Bytes& F64(double v)
    {
        unsigned long long bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return Put(bits, 8);
    }
    // Writes the number of UTF-16 units in four bytes, then two bytes for each unit, without a
    // terminator. u"1F" becomes 02 00 00 00 31 00 46 00.
    Bytes& Text(std::u16string_view text)
    {
        U32(text.size());
        for (char16_t c : text) U16(c);
        return *this;
    }
    Bytes& Zeros(int count)
    {
        bytes_.insert(bytes_.end(), static_cast<std::size_t>(count), '\0');
        return *this;
    }
    Bytes& Raw(const std::vector<char>& more)
    {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    // A GUID of the counter: node bytes end with n.
    Bytes& CounterGuid(unsigned n) { return Zeros(15).U8(n); }
    // Returns a reference into the builder. With a temporary Bytes() it is valid until the end of
    // the full expression, long enough for an argument to FileOf.
    const std::vector<char>& Get() const { return bytes_; }

private:
    // Appends the low size bytes of v, lowest first, whatever the byte order of the machine. 1047
    // is 0x417, so as four bytes it becomes 17 04 00 00. Returning the builder lets the calls be
    // chained in file order.
    Bytes& Put(unsigned long long v, int size)
    {
        for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    std::vector<char> bytes_;
};

// Puts the file's frame around a payload. Version 2 is the one the host reads; RefusalsSayWhy
// passes 1 and 3 to be refused.
std::vector<char> FileOf(const std::vector<char>& payload, unsigned version = 2) { return ProjectFileOf(payload, version); }

// Global because the handler is a plain function without a context argument. Tests clear it
// between steps to see the events of one step alone.
std::vector<API_NotifyEventID> ProjectEvents;
// Keeps the events in the order they arrive, since the tests compare whole sequences.
GSErrCode RecordEvent(API_NotifyEventID event, Int32)
{
    ProjectEvents.push_back(event);
    return NoError;
}

class HostProjectFileTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // The vector outlives a single test, so events of an earlier one would otherwise show up
        // in the next.
        ProjectEvents.clear();
    }

    // Only forms a path in the test's temporary folder; nothing is created there.
    std::filesystem::path File(const char* name) const { return TempFolder() / name; }

    // Adds a zone with an arc on its outline and a hole in it, so that a saved file has to carry
    // more than one contour.
    static API_Guid AddZone(const GS::UniString& name, const GS::UniString& number)
    {
        API_Element zone = {};
        zone.header.typeID = API_ZoneID;
        zone.header.layer = 1;
        zone.zone.catInd = 1;
        std::u16string units = name.ToU16String();
        // No terminator is copied; the zeroed struct supplies it as long as the name is shorter
        // than the field.
        std::copy(units.begin(), units.end(), zone.zone.roomName);
        units = number.ToU16String();
        std::copy(units.begin(), units.end(), zone.zone.roomNoStr);
        HostMemo memo = HostMemo::Polygon({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {{2, 3, 0.5}});
        // A hole: a second contour.
        for (const API_Coord c : {API_Coord{1, 1}, API_Coord{2, 1}, API_Coord{2, 2}, API_Coord{1, 1}}) {
            memo.coords.push_back(c);
        }
        // A contour is closed by the index of its last coordinate. The outline ends at 5, the four
        // points of the hole are 6 to 9, and so 9 is added here.
        memo.pends.push_back(static_cast<Int32>(memo.coords.size() - 1));
        return HostElements::Add(zone, memo);
    }
};

// The project of a reset host with one line carrying user data, and one module-data record.
TEST_F(HostProjectFileTest, FileOfASmallProjectHasTheDocumentedBytes)
{
    // The first element of a reset host, so the GUID counter stands at 1, as the payload below
    // expects both in its first field and in the line's GUID.
    const API_Guid line = AddLine(1.0, 2.0, 3.5, 2.0);
    HostElements::SetUserData(line, 9, {'a', 'b', 'c'});
    ModulDataStore::Put(u"SUMETRA", 1047, {1, 2, 3, 4});
    API_PlaceInfo place = {};
    // One value other than zero among the five numbers of the place shows which position the
    // latitude has.
    place.latitude = 35.5;
    HostProject::SetPlace(place);

    // Lists the fields in the order they are written, so a change to the layout or to what a reset
    // host contains shows up here as a difference in bytes.
    Bytes payload;
    payload.U64(1)                                             // GUID counter: the line's
        .F64(0).F64(35.5).F64(0).F64(0).F64(0)                 // place
        .U32(1).U16(0).F64(0.0).Text(u"1F").U16(0)             // stories, current story
        .U32(2)                                                // attribute types
        .U32(1).U32(1).U8(0).Text(u"Pen 1").U16(1).U32(0).F64(0).F64(0).F64(0).F64(0).U32(0).U32(0)
        .U32(2).U32(1).U8(0).Text(u"ArchiCAD Layer").U16(1).U32(0).U32(0).U32(0).U32(0)
        .U32(1).Text(u"SUMETRA").U32(1047).U16(0x5757).U32(4).U8(1).U8(2).U8(3).U8(4)
        .U32(1)                                                // databases: the floor plan
        .U32(1).U16(0).U32(1).Zeros(12).Zeros(16).Text(u"").Text(u"").F64(100.0)
        .U32(1)                                                // its elements: the line
        .U32(API_LineID).U32(0).CounterGuid(1).U16(0).U16(1).U16(0).U16(0).Zeros(16).Zeros(16).U8(0)
        .U16(0).U16(0).U16(0).F64(1.0).F64(2.0).F64(3.5).F64(2.0)       // pen, line type, ends
        .U8(0).U8(0).U16(0).U32(0).F64(0.0)                            // arrows
        .Text(u"")                                                     // no library part
        .U32(0).U32(0).U32(0).U32(0).U8(0).U32(0).U32(0).U32(0).U32(0)  // memo: polygon, text, mesh
        .U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U8(0).U32(0)         // reference polygon, wall, pens, parameters
        .U8(1).U16(9).U16(0x5757).U32(0).U32(3).U8('a').U8('b').U8('c')  // user data
        .Text(u"").U8(0)                                               // ID text, quantities
        .U8(0);                                                        // no observer
    const std::vector<char> expected = FileOf(payload.Get());
    NoteFuzzSeed("project", std::vector<unsigned char>(expected.begin(), expected.end()));

    EXPECT_EQ(HostProjectFile::Write(), expected);

    // Read into another project (of a host started afresh, whose GUID counter is behind the file's), then
    // written again: the same bytes.
    PlatformReset();
    // The stories, the module data and the layer set here are not in the file. If reading merged
    // instead of replacing, they would appear in the second Write.
    HostProject::SetStories(0, {0.0, 3.0});
    ModulDataStore::Put(u"OTHER", 1, {});
    HostAttributes::AddLayer(u"L2");
    std::string error;
    ASSERT_TRUE(HostProjectFile::Read(expected, &error)) << error;
    EXPECT_EQ(HostProjectFile::Write(), expected);
    // The GUID from before the reset still finds the line, so elements keep their identity through
    // the file.
    EXPECT_EQ(HostElements::UserDataBytes(line), (std::vector<char>{'a', 'b', 'c'}));
}

// Fills a project with many kinds of data, saves and closes it, and compares it after reading,
// first as bytes and then piece by piece.
TEST_F(HostProjectFileTest, ThePlanUserDataAndModuleDataComeBackWhole)
{
    // The first number is the lowest story, so the three heights belong to stories -1, 0 and 1,
    // and the current story set next is the top one.
    HostProject::SetStories(-1, {-3.0, 0.0, 3.0}, {u"地下", u"1階", u"2階"});
    HostProject::SetCurrentStory(1);
    const short layer = HostAttributes::AddLayer(u"スメトラ", APILay_Locked);
    API_Attribute category = {};
    category.header.typeID = API_ZoneCatID;
    category.zoneCat.rgb.f_green = 0.5;
    // Copies three units without a NUL; the rest of the code field is zero from the initialiser.
    std::copy_n(u"LDK", 3, category.zoneCat.catCode);
    HostAttributes::Add(category, u"居室");
    const API_Guid zone = AddZone(u"リビング", u"101");
    HostElements::SetInfoString(zone, u"Z-01");
    API_ElementQuantity quantities = {};
    quantities.zone.area = 23.5;
    HostElements::SetQuantities(zone, quantities);

    const Int32 part = AddPart(u"OrvekSoftwareAreaTriangle",
                               {HostLibParam::Number("dx", APIParT_Length, 1.5), HostLibParam::Text("area_symbol_fig", u"○")});
    const API_Guid object = AddObject(part, layer);
    // Long data here and in the module record below has to come back at full length.
    HostElements::SetUserData(object, 9, std::vector<char>(700, '\x7f'));
    // The object is observed, the zone not: the host keeps the observer with the element in the project.
    ASSERT_EQ(ACAPI_Element_AttachObserver(object, 0), NoError);
    HostDatabases::Add(APIWind_WorksheetID, u"建築面積 建物面積表", u"求積図");
    ModulDataStore::Put(u"SUMETRA", 1047, std::vector<char>(5000, 'x'));
    // A name with leading spaces and a record without bytes: the spaces must not be trimmed, and
    // the empty record must not be dropped.
    ModulDataStore::Put(u"  1234-5", 1000, {});

    const std::vector<char> saved = HostProjectFile::Write();
    NoteFuzzSeed("project", std::vector<unsigned char>(saved.begin(), saved.end()));
    // Empties the project first, so that whatever is found after reading can only come from the
    // file.
    HostProjectFile::Close();
    EXPECT_TRUE(HostElements::List().empty());
    EXPECT_FALSE(ModulDataStore::Find(u"SUMETRA").has_value());

    std::string error;
    ASSERT_TRUE(HostProjectFile::Read(saved, &error)) << error;
    // Equal bytes also cover what is not looked at singly below, such as the zone's ID text and
    // its quantities.
    EXPECT_EQ(HostProjectFile::Write(), saved);
    // The order of the elements is kept as well, not only the set.
    EXPECT_EQ(HostElements::List(), (std::vector<API_Guid>{zone, object}));
    EXPECT_EQ(HostElements::UserDataBytes(object), std::vector<char>(700, '\x7f'));
    EXPECT_TRUE(HostElements::IsObserved(object));
    EXPECT_FALSE(HostElements::IsObserved(zone));
    EXPECT_EQ(ModulDataStore::Find(u"SUMETRA")->bytes, std::vector<char>(5000, 'x'));
    // Names come back in the order the records were put in, not sorted.
    EXPECT_EQ(ModulDataStore::Names(), (std::vector<GS::UniString>{u"SUMETRA", u"  1234-5"}));
    EXPECT_EQ(HostProject::CurrentStory(), 1);
    EXPECT_EQ(HostAttributes::Name(API_ZoneCatID, 1), GS::UniString(u"居室"));
    EXPECT_EQ(HostAttributes::LayerFlags(layer), APILay_Locked);
    const HostMemo memo = *HostElements::Memo(zone);
    // Coordinate 0 is not part of a contour. The outline has four corners and its closing point at
    // 1 to 5, the hole lies at 6 to 9.
    EXPECT_EQ(memo.pends, (std::vector<Int32>{0, 5, 9}));
    ASSERT_EQ(memo.parcs.size(), 1u);
    EXPECT_EQ(memo.parcs[0].arcAngle, 0.5);
    // Checked before the next line dereferences the pointer.
    ASSERT_NE(HostLibrary::ElementParam(object, "dx"), nullptr);
    EXPECT_EQ(HostLibrary::ElementParam(object, "dx")->numbers, std::vector<double>{1.5});
    EXPECT_EQ(HostDatabases::OfType(APIWind_WorksheetID).size(), 1u);
}

TEST_F(HostProjectFileTest, DeletedElementsAreNotSaved)
{
    const API_Guid kept = AddLine(0, 0, 1, 0);
    const API_Guid gone = AddLine(0, 0, 2, 0);
    ASSERT_EQ(ACAPI_Element_Delete({gone}), NoError);
    const std::vector<char> saved = HostProjectFile::Write();
    std::string error;
    ASSERT_TRUE(HostProjectFile::Read(saved, &error)) << error;
    EXPECT_EQ(HostElements::List(), std::vector<API_Guid>{kept});
    // The deletion itself is not saved either: after reading, the host no longer knows the GUID as
    // a deleted one.
    EXPECT_FALSE(HostElements::IsDeleted(gone));
}

// The file carries the GUID counter, here 2 after two lines. A fresh host that kept its own
// counter would start over and give the new line the GUID of a saved one.
TEST_F(HostProjectFileTest, NewElementsAfterOpeningGetGuidsOfTheirOwn)
{
    AddLine(0, 0, 1, 0);
    const API_Guid last = AddLine(0, 0, 2, 0);
    const std::vector<char> saved = HostProjectFile::Write();
    PlatformReset();  // a host started afresh
    std::string error;
    ASSERT_TRUE(HostProjectFile::Read(saved, &error)) << error;
    const API_Guid made = AddLine(5, 5, 6, 6);
    EXPECT_NE(made, last);
    EXPECT_EQ(HostElements::List().size(), 3u);
}

// Every cut and every changed byte of a saved project is refused, and the project stays as it was.
TEST_F(HostProjectFileTest, DamagedFilesAreRefusedWholeAndChangeNothing)
{
    AddZone(u"寝室", u"201");
    HostElements::SetUserData(AddLine(0, 0, 1, 1), 1, {'u'});
    ModulDataStore::Put(u"SUMETRA", 1047, {9, 9});
    const std::vector<char> saved = HostProjectFile::Write();
    // The project in place during the attempts differs from the saved one, so even a partly
    // applied file would show in the final comparison.
    HostProjectFile::Close();
    AddLine(7, 7, 8, 8);
    const std::vector<char> before = HostProjectFile::Write();

    std::string error;
    // Tries every shorter length from the empty file up to one byte less than the whole.
    for (std::size_t size = 0; size < saved.size(); ++size) {
        const std::vector<char> cut(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(size));
        ASSERT_FALSE(HostProjectFile::Read(cut, &error)) << size;
    }
    for (std::size_t i = 0; i < saved.size(); ++i) {
        std::vector<char> altered = saved;
        // Flipping one bit always gives a different byte, so no round tests the undamaged file by
        // accident.
        altered[i] = static_cast<char>(altered[i] ^ 0x20);
        ASSERT_FALSE(HostProjectFile::Read(altered, &error)) << i;
    }
    // One comparison at the end is enough, because a trace left by any of the attempts would still
    // be there.
    EXPECT_EQ(HostProjectFile::Write(), before);
}

TEST_F(HostProjectFileTest, RefusalsSayWhy)
{
    const std::vector<char> saved = HostProjectFile::Write();
    // Takes off the 20 bytes before the payload and the 4 after it. FileOf frames it anew, so the
    // cases built from it are refused for their version or content and not for a checksum that
    // does not match.
    const std::vector<char> payload(saved.begin() + 20, saved.end() - 4);
    std::vector<char> longer = saved;
    longer.push_back('\0');
    // what only labels a failure; message is the complete text expected from the host.
    struct Case {
        const char* what;
        std::vector<char> bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!'},
         "not a project file of this host"},
        {"an earlier version", FileOf(payload, 1), "project file version 1, this host reads version 2"},
        {"a later version", FileOf(payload, 3), "project file version 3, this host reads version 2"},
        {"cut", std::vector<char>(saved.begin(), saved.end() - 1), "the project file is cut short"},
        {"longer", longer, "the project file has bytes after its end"},
        {"payload with a byte more", FileOf([&] { auto p = payload; p.push_back('\0'); return p; }()),
         "the project file is damaged: the payload has bytes after its last record"},
        // A count beyond the file is refused before anything of that size is made.
        {"story name longer than the file",
         FileOf(Bytes().U64(0).F64(0).F64(0).F64(0).F64(0).F64(0).U32(1).U16(0).F64(0).U32(0xFFFFFFF0u).Zeros(64).Get()),
         "the project file is damaged: a text of 4294967280 entries is longer than the file"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left over from the one before cannot pass as
        // the answer.
        std::string error;
        EXPECT_FALSE(HostProjectFile::Read(c.bytes, &error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
    std::vector<char> altered = saved;
    // Byte 30 is in the payload, which starts at 20: after the 8 bytes of the GUID counter, the
    // first number of the place takes 28 to 35. With one bit changed it is still a readable
    // number, so only the checksum can tell.
    altered[30] = static_cast<char>(altered[30] ^ 1);
    std::string error;
    EXPECT_FALSE(HostProjectFile::Read(altered, &error));
    EXPECT_EQ(error, "the project file is damaged (its checksum does not match)");
}

// The file is undamaged, but its object refers to a library part the host does not have, and so
// the whole file is refused.
TEST_F(HostProjectFileTest, ARecordThatDoesNotHoldTogetherIsRefused)
{
    const Int32 part = AddPart(u"OrvekSoftwareAreaRect");
    AddObject(part);
    const std::vector<char> saved = HostProjectFile::Write();
    PlatformReset();  // a host whose library lacks the part
    std::string error;
    EXPECT_FALSE(HostProjectFile::Read(saved, &error));
    // Position 0 means the message begins with this text. The rest is searched for because the
    // element's identification stands in between.
    EXPECT_EQ(error.find("the library part \"OrvekSoftwareAreaRect\" of element"), 0u) << error;
    EXPECT_NE(error.find("is not loaded"), std::string::npos) << error;
}

TEST_F(HostProjectFileTest, SaveOpenAndCloseSendTheProjectEventsAndKeepTheAddOnsHandlers)
{
    // The mask is read back at the end of the test, after saving, closing, opening and starting a
    // new project, to show that the handler stays registered.
    ASSERT_EQ(ACAPI_Notify_CatchProjectEvent(0x180FFF, &RecordEvent), NoError);
    HostResources::SetString(32500, 1, u"スメトラ");
    ASSERT_EQ(ACAPI_Register_Menu(32500, 0, 5, 0), NoError);
    const API_Guid line = AddLine(0, 0, 4, 0);

    std::string error;
    ASSERT_TRUE(HostProjectFile::Save(File("house.pln"), &error)) << error;
    // One event comes before the file is written and one after it.
    EXPECT_EQ(ProjectEvents, (std::vector<API_NotifyEventID>{APINotify_PreSave, APINotify_Save}));
    // Only the project file itself is left in the folder, with no temporary file beside it.
    EXPECT_EQ(FolderNames(TempFolder()), std::vector<std::string>{"house.pln"});
    API_ProjectInfo info = {};
    ASSERT_EQ(ACAPI_Environment(APIEnv_ProjectID, &info), NoError);
    EXPECT_FALSE(info.untitled);

    ProjectEvents.clear();
    HostProjectFile::Close();
    EXPECT_EQ(ProjectEvents, std::vector<API_NotifyEventID>{APINotify_Close});
    EXPECT_FALSE(HostElements::Exists(line));
    ASSERT_EQ(ACAPI_Environment(APIEnv_ProjectID, &info), NoError);
    // Closing also drops the link to the file: the project that was titled after saving is
    // untitled again.
    EXPECT_TRUE(info.untitled);

    ProjectEvents.clear();
    ASSERT_TRUE(HostProjectFile::Open(File("house.pln"), &error)) << error;
    // Opening closes the project in place first, so the add-on sees the close before the open.
    EXPECT_EQ(ProjectEvents, (std::vector<API_NotifyEventID>{APINotify_Close, APINotify_Open}));
    EXPECT_TRUE(HostElements::Exists(line));

    ProjectEvents.clear();
    HostProjectFile::New();
    // Starting a new project sends a single event, without a close before it.
    EXPECT_EQ(ProjectEvents, std::vector<API_NotifyEventID>{APINotify_New});
    EXPECT_EQ(HostEvents::CaughtProjectEvents(), 0x180FFFu);
    EXPECT_TRUE(HostMenus::IsRegistered(32500));
}

// A file is read and checked before the current project is given up: neither a broken nor a
// missing file leads to a close event.
TEST_F(HostProjectFileTest, ARefusedOpenSendsNothingAndKeepsTheProject)
{
    ASSERT_EQ(ACAPI_Notify_CatchProjectEvent(0x180FFF, &RecordEvent), NoError);
    const API_Guid line = AddLine(0, 0, 4, 0);
    WriteFileBytes(File("broken.pln"), {'S', 'M', 'T', 'H'});
    std::string error;
    EXPECT_FALSE(HostProjectFile::Open(File("broken.pln"), &error));
    // The message names the file without its folder.
    EXPECT_EQ(error, "broken.pln: not a project file of this host");
    EXPECT_FALSE(HostProjectFile::Open(File("missing.pln"), &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    EXPECT_TRUE(ProjectEvents.empty());
    EXPECT_TRUE(HostElements::Exists(line));
}

TEST_F(HostProjectFileTest, AFailedSaveLeavesNoFileAndTheProjectUntitled)
{
    ASSERT_EQ(ACAPI_Notify_CatchProjectEvent(0x180FFF, &RecordEvent), NoError);
    std::string error;
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_FALSE(HostProjectFile::Save(TempFolder() / "no-such-folder" / "house.pln", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // The first event goes out before writing is tried; the second is sent only after success, so
    // it is absent here.
    EXPECT_EQ(ProjectEvents, std::vector<API_NotifyEventID>{APINotify_PreSave});
    // The missing folder has not been created along the way.
    EXPECT_TRUE(FolderNames(TempFolder()).empty());
    API_ProjectInfo info = {};
    ASSERT_EQ(ACAPI_Environment(APIEnv_ProjectID, &info), NoError);
    // The project is given its file only when saving succeeds.
    EXPECT_TRUE(info.untitled);
}

}  // namespace
