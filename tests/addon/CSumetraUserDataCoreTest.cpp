/*
 * Checks the stream that writes typed values into an element's user data and reads them back. A
 * writer gets its type before Open and its version after it, collects values with <<, and hands
 * the record to the host on Close or when it is destroyed. A reader's Open consumes the leading
 * tag, after which >> must take the values in the order they were written. The tests compare
 * stored bytes with hand-built ones, and cover host errors, short records and writers that stop
 * halfway.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CSumetraUserDataCore.h"
#include "FixtureBytes.h"
#include "HostFixture.h"
#include "ThrownCode.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CSumetraUserDataCoreTest : public HostFixture {
protected:
    static API_Elem_Head Head(const API_Guid& guid) { return HostElements::Record(guid)->header; }
    // Converts to unsigned char so that bytes from 0x80 up, such as the tag's 0xBC, compare equal
    // to the expected literals.
    static Bytes Stored(const API_Guid& guid)
    {
        const std::vector<char> bytes = HostElements::UserDataBytes(guid);
        return Bytes(bytes.begin(), bytes.end());
    }
    static std::vector<char> Chars(const Bytes& bytes) { return std::vector<char>(bytes.begin(), bytes.end()); }

    // Writes the add-on's record of tag 700 and version 9 with the values.
    template <class Values>
    static int WriteRecord(API_Elem_Head& head, Values values)
    {
        CSumetraUserDataCore ud;
        ud.SetUserDataType(CMyUserDataCore::TYPE_SUMETRA);
        // If Open fails, its code is returned and the values callback never runs.
        if (const int err = ud.Open(CSumetraUserDataCore::MODE_WRITE, &head)) {
            return err;
        }
        ud.SetVersion(9);
        values(ud);
        // Close must come before GetError, because a refusal by the host to store the record is
        // reported through the error read afterwards.
        ud.Close();
        return ud.GetError();
    }
};

TEST_F(CSumetraUserDataCoreTest, AWriterWithoutValuesStoresTheTagAlone)
{
    const API_Guid line = AddLine(0, 0, 1, 1);
    API_Elem_Head head = Head(line);
    EXPECT_EQ(WriteRecord(head, [](CSumetraUserDataCore&) {}), NoError);
    // The tag takes four bytes, low byte first: 700 is 0x02BC, hence BC 02 00 00. The version is
    // kept beside the record, not in its bytes.
    EXPECT_EQ(Stored(line), (Bytes{0xBC, 0x02, 0x00, 0x00}));
    EXPECT_EQ(HostElements::UserDataVersion(line), 9);
    EXPECT_EQ(HostElements::UserDataPlatformSign(line), 0x5757);
    EXPECT_EQ(HostElements::UserDataFlags(line), 0u);
}

TEST_F(CSumetraUserDataCoreTest, ValuesFollowTheTagInTheArchiveLayout)
{
    const API_Guid line = AddLine(0, 0, 1, 1);
    API_Elem_Head head = Head(line);
    GS::Guid guid;
    ASSERT_EQ(guid.ConvertFromString("00000000-0000-0000-0000-00000000002A"), NoError);
    const auto liveBefore = PlatformLiveMemoryBlocks();
    EXPECT_EQ(WriteRecord(head,
                          [&](CSumetraUserDataCore& ud) {
                              ud << true << static_cast<short>(-2) << 3 << 4LL << 0.5 << "ab" << guid;
                              // The size counts the tag too. A text takes three bytes more than
                              // its characters: 5 for "ab", and 39 for the 36 characters of the
                              // GUID, which makes 71 in total.
                              EXPECT_EQ(ud.GetDataSize(), 4 + 1 + 2 + 4 + 8 + 8 + 5 + 39);
                          }),
              NoError);
    // The count of live memory blocks is back where it started, so the writer has released what it
    // allocated.
    EXPECT_EQ(PlatformLiveMemoryBlocks(), liveBefore);
    // The record holds no type marks between values, so a reader that asks for other types or
    // another order would misread the bytes. The GUID is stored as its text, without braces.
    const Bytes expected = FixtureBytes()
                               .I32(700)
                               .U8(1)
                               .I16(-2)
                               .I32(3)
                               .I64(4)
                               .F64(0.5)
                               .Str("ab")
                               .Str("00000000-0000-0000-0000-00000000002A")
                               .Bytes();
    EXPECT_EQ(Stored(line), expected);

    CSumetraUserDataCore ud;
    ASSERT_EQ(ud.Open(CSumetraUserDataCore::MODE_READ, &head), NoError);
    EXPECT_TRUE(ud.IsOpen());
    EXPECT_EQ(ud.GetUserDataType(), CMyUserDataCore::TYPE_SUMETRA);
    EXPECT_EQ(ud.GetVersion(), 9);
    bool b = false;
    short s = 0;
    int i = 0;
    long long ll = 0;
    double d = 0;
    // Just enough for "ab" and its terminator.
    char text[3] = {};
    GS::Guid readGuid;
    ud >> b >> s >> i >> ll >> d >> text;
    EXPECT_FALSE(ud.IsEOF());
    ud >> readGuid;
    EXPECT_TRUE(ud.IsEOF());
    EXPECT_TRUE(b);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(ll, 4);
    EXPECT_EQ(d, 0.5);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(readGuid, guid);
    // Reading past the end throws 2; reading after a failed Open throws 1, as a later test shows.
    EXPECT_EQ(ThrownCode([&] { ud >> b; }), 2u);
    ud.Close();
    EXPECT_FALSE(ud.IsOpen());
}

TEST_F(CSumetraUserDataCoreTest, StoringOnAHiddenLockedLayerPutsTheLayerBack)
{
    const short layer = HostAttributes::AddLayer(GS::UniString("hidden"), APILay_Hidden | APILay_Locked);
    const API_Guid line = AddLine(0, 0, 1, 1, layer);
    API_Elem_Head head = Head(line);
    // The write has to succeed although the layer is hidden and locked, and both flags must be set
    // again afterwards.
    EXPECT_EQ(WriteRecord(head, [](CSumetraUserDataCore& ud) { ud << 1; }), NoError);
    EXPECT_EQ(Stored(line), FixtureBytes().I32(700).I32(1).Bytes());
    EXPECT_EQ(HostAttributes::LayerFlags(layer) & (APILay_Hidden | APILay_Locked), APILay_Hidden | APILay_Locked);
}

TEST_F(CSumetraUserDataCoreTest, AReaderOfAnElementWithoutUserDataGetsTheHostCode)
{
    const API_Guid line = AddLine(0, 0, 1, 1);
    API_Elem_Head head = Head(line);
    CSumetraUserDataCore ud;
    // The host's own code comes back from Open and stays available through GetError.
    EXPECT_EQ(ud.Open(CSumetraUserDataCore::MODE_READ, &head), APIERR_NOUSERDATA);
    EXPECT_EQ(ud.GetError(), APIERR_NOUSERDATA);
    int value = 0;
    EXPECT_EQ(ThrownCode([&] { ud >> value; }), 1u);
}

TEST_F(CSumetraUserDataCoreTest, ADeletedElementsDataIsStillRead)
{
    const API_Guid line = AddLine(0, 0, 1, 1);
    HostElements::SetUserData(line, 9, Chars(FixtureBytes().I32(700).I32(12).Bytes()));
    // The header is copied while the element still exists; the reader later opens with this copy.
    API_Elem_Head head = Head(line);
    GS::Array<API_Guid> guids;
    guids.Push(line);
    ASSERT_EQ(ACAPI_Element_Delete(guids), NoError);
    CSumetraUserDataCore ud;
    EXPECT_EQ(ud.Open(CSumetraUserDataCore::MODE_READ, &head), NoError);
    int value = 0;
    ud >> value;
    EXPECT_EQ(value, 12);
}

TEST_F(CSumetraUserDataCoreTest, ABlockShorterThanItsTagMakesOpenThrow2)
{
    const API_Guid line = AddLine(0, 0, 1, 1);
    // Two bytes where the tag needs four, so Open throws instead of returning a code.
    HostElements::SetUserData(line, 9, {char(0xBC), char(0x02)});
    API_Elem_Head head = Head(line);
    const auto liveBefore = PlatformLiveMemoryBlocks();
    {
        // The inner scope destroys the reader before the blocks are counted, so memory taken by an
        // Open that threw must be released as well.
        CSumetraUserDataCore ud;
        EXPECT_EQ(ThrownCode([&] { static_cast<void>(ud.Open(CSumetraUserDataCore::MODE_READ, &head)); }), 2u);
    }
    EXPECT_EQ(PlatformLiveMemoryBlocks(), liveBefore);
}

TEST_F(CSumetraUserDataCoreTest, AWriterThatFailsOrIsAbortedStoresNothing)
{
    const API_Guid line = AddLine(0, 0, 1, 1);
    // The old record has version 8 and the writers below set 9, so both bytes and version reveal
    // an unwanted store.
    const Bytes old = FixtureBytes().I32(700).I32(1).Bytes();
    HostElements::SetUserData(line, 8, Chars(old));
    API_Elem_Head head = Head(line);

    // A text of 40000 characters puts the writer into an error state without throwing. The value
    // written after it does not clear the error, and Close then stores nothing.
    EXPECT_EQ(WriteRecord(head, [](CSumetraUserDataCore& ud) { ud << std::string(40000, 'x').c_str() << 5; }),
              APIERR_GENERAL);
    // Abort discards the record but is not an error, so GetError still gives NoError after Close.
    EXPECT_EQ(WriteRecord(head,
                          [](CSumetraUserDataCore& ud) {
                              ud << 5;
                              ud.Abort();
                          }),
              NoError);
    try {
        CSumetraUserDataCore ud;
        ud.SetUserDataType(CMyUserDataCore::TYPE_SUMETRA);
        ASSERT_EQ(ud.Open(CSumetraUserDataCore::MODE_WRITE, &head), NoError);
        ud.SetVersion(9);
        ud << 5;
        // The exception destroys the open writer during unwinding, which must not store the
        // half-written record. Leaving the scope normally does store it, as the last test shows.
        throw std::runtime_error("the writer stopped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Stored(line), old);
    EXPECT_EQ(HostElements::UserDataVersion(line), 8);
}

TEST_F(CSumetraUserDataCoreTest, TheHostsRefusalIsTheErrorAfterClose)
{
    const API_Guid line = AddLine(0, 0, 1, 1);
    API_Elem_Head head = Head(line);
    // Makes the next attempt to set user data fail, so the code has to travel from the host to the
    // writer's GetError.
    HostFaults::FailNext(HostOp::UserDataSet, APIERR_NOTMINE);
    EXPECT_EQ(WriteRecord(head, [](CSumetraUserDataCore& ud) { ud << 1; }), APIERR_NOTMINE);
    EXPECT_FALSE(HostElements::HasUserData(line));
}

TEST_F(CSumetraUserDataCoreTest, AWriterWithoutAnElementStoresNothingAndSaysSo)
{
    CSumetraUserDataCore ud;
    ud.SetUserDataType(CMyUserDataCore::TYPE_SUMETRA);
    // Open accepts a null element in write mode, so its return value alone does not show that the
    // record can be stored.
    EXPECT_EQ(ud.Open(CSumetraUserDataCore::MODE_WRITE, nullptr), NoError);
    ud.SetVersion(9);
    ud << 1;
    ud.Close();
    EXPECT_EQ(ud.GetError(), APIERR_BADPARS);
}

TEST_F(CSumetraUserDataCoreTest, AWriterLeftOpenStoresWhenItGoesAway)
{
    const API_Guid line = AddLine(0, 0, 1, 1);
    API_Elem_Head head = Head(line);
    {
        // There is no Close here: the destructor stores the record at the end of this scope, so
        // the bytes are checked only after it.
        CSumetraUserDataCore ud;
        ud.SetUserDataType(CMyUserDataCore::TYPE_SUMETRA);
        ASSERT_EQ(ud.Open(CSumetraUserDataCore::MODE_WRITE, &head), NoError);
        ud.SetVersion(9);
        ud << 2;
    }
    EXPECT_EQ(Stored(line), FixtureBytes().I32(700).I32(2).Bytes());
}

} // namespace
