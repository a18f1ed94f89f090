#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "APIErrors.hpp"
#include "CArchiveOld.h"
#include "FixtureBytes.h"
#include "ModulData.hpp"
#include "PlatformFixture.h"
#include "ThrownCode.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CArchiveOldTest : public PlatformFixture {
protected:
    static std::vector<char> Chars(const Bytes& bytes) { return std::vector<char>(bytes.begin(), bytes.end()); }
    static Bytes Stored(const char* name)
    {
        const auto record = ModulDataStore::Find(GS::UniString(name));
        return record ? Bytes(record->bytes.begin(), record->bytes.end()) : Bytes();
    }
    static unsigned int CodeThrownByReadingAnInt(CArchiveOld& ar)
    {
        int value = 0;
        return ThrownCode([&] { ar >> value; });
    }
};

TEST_F(CArchiveOldTest, AnEmptySaveStoresAnEmptyBlockWithVersionAndSign)
{
    {
        CArchiveOld ar("SUMETRA");
        EXPECT_EQ(ar.Save(1047), NoError);
        EXPECT_FALSE(ar.IsLoading());
    }
    const auto record = ModulDataStore::Find(GS::UniString("SUMETRA"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->version, 1047);
    EXPECT_EQ(record->platformSign, 0x5757);
    EXPECT_TRUE(record->bytes.empty());
}

TEST_F(CArchiveOldTest, TheBlockHoldsTheValuesOnly)
{
    const auto liveBefore = PlatformLiveMemoryBlocks();
    {
        CArchiveOld ar("SUMETRA");
        ASSERT_EQ(ar.Save(1047), NoError);
        ar << 3 << true << GS::UniString(u"建物") << 0.5;
        EXPECT_EQ(ar.GetFilePointer(), 4 + 1 + 7 + 8);
        EXPECT_EQ(ar.GetVersion(), 1047);
    }
    EXPECT_EQ(Stored("SUMETRA"), FixtureBytes().I32(3).U8(1).Str("\x8c\x9a\x95\xa8").F64(0.5).Bytes());
    EXPECT_EQ(PlatformLiveMemoryBlocks(), liveBefore);
}

TEST_F(CArchiveOldTest, OpenReadsTheStoredVersionAndValuesWithoutCheckingTheSign)
{
    ModulDataStore::Put(GS::UniString("SUMETRA"), 1040, Chars(FixtureBytes().I32(8).Str("ab").Bytes()), 0x4D4D);
    const auto liveBefore = PlatformLiveMemoryBlocks();
    {
        CArchiveOld ar("SUMETRA");
        ASSERT_EQ(ar.Open(), NoError);
        EXPECT_TRUE(ar.IsLoading());
        EXPECT_EQ(ar.GetVersion(), 1040);
        int value = 0;
        std::string text;
        ar >> value >> text;
        EXPECT_EQ(value, 8);
        EXPECT_EQ(text, "ab");
        EXPECT_EQ(ar.GetReadRemaining(), 0);
        EXPECT_EQ(CodeThrownByReadingAnInt(ar), 2u);
    }
    EXPECT_EQ(PlatformLiveMemoryBlocks(), liveBefore);
}

TEST_F(CArchiveOldTest, OpenWithoutARecordGivesTheHostCodeAndReadsThrow1)
{
    CArchiveOld ar("SUMETRA");
    EXPECT_EQ(ar.Open(), APIERR_NOMODULEDATA);
    EXPECT_EQ(CodeThrownByReadingAnInt(ar), 1u);

    ModulDataStore::Put(GS::UniString("SUMETRA"), 1047, {});
    ModulDataStore::FailNextGet(APIERR_MEMFULL);
    const auto liveBefore = PlatformLiveMemoryBlocks();
    CArchiveOld failing("SUMETRA");
    EXPECT_EQ(failing.Open(), APIERR_MEMFULL);
    EXPECT_EQ(CodeThrownByReadingAnInt(failing), 1u);
    EXPECT_EQ(PlatformLiveMemoryBlocks(), liveBefore);
}

TEST_F(CArchiveOldTest, AnAbortedOrFailedWriterStoresNothing)
{
    const Bytes old = FixtureBytes().I32(1).Bytes();
    ModulDataStore::Put(GS::UniString("SUMETRA"), 1046, Chars(old));
    {
        CArchiveOld ar("SUMETRA");
        ASSERT_EQ(ar.Save(1047), NoError);
        ar << 5;
        ar.Abort();
        EXPECT_EQ(ar.Store(), APIERR_CANCEL);
    }
    {
        CArchiveOld ar("SUMETRA");
        ASSERT_EQ(ar.Save(1047), NoError);
        ar << 5 << std::string(40000, 'x') << 6; // a text too long for its length field
        EXPECT_TRUE(ar.IsWriteFailed());
    }
    try {
        CArchiveOld ar("SUMETRA");
        ASSERT_EQ(ar.Save(1047), NoError);
        ar << 5;
        throw std::runtime_error("the writer stopped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Stored("SUMETRA"), old);
    EXPECT_EQ(ModulDataStore::Find(GS::UniString("SUMETRA"))->version, 1046);
    EXPECT_EQ(ModulDataStore::StoreCount(), 0);
}

TEST_F(CArchiveOldTest, StoreReportsTheHostsCodeAndStoresOnce)
{
    {
        CArchiveOld ar("SUMETRA");
        ASSERT_EQ(ar.Save(1047), NoError);
        ar << 1;
        ModulDataStore::FailNextStore(APIERR_READONLY);
        EXPECT_EQ(ar.Store(), APIERR_READONLY);
    }
    EXPECT_EQ(ModulDataStore::StoreCount(), 1);
    EXPECT_FALSE(ModulDataStore::Find(GS::UniString("SUMETRA")).has_value());
    {
        CArchiveOld ar("SUMETRA");
        ASSERT_EQ(ar.Save(1047), NoError);
        ar << 2;
        EXPECT_EQ(ar.Store(), NoError);
    }
    EXPECT_EQ(ModulDataStore::StoreCount(), 2);
    EXPECT_EQ(Stored("SUMETRA"), FixtureBytes().I32(2).Bytes());

    CArchiveOld reader("SUMETRA");
    EXPECT_EQ(reader.Store(), APIERR_GENERAL);
}

TEST_F(CArchiveOldTest, APreferencesRecordStoresNothing)
{
    CPrefsDataSumetra prefs;
    prefs.Initialize();
    CArchiveOld ar("PREFS");
    ASSERT_EQ(ar.Save(1), NoError);
    EXPECT_TRUE(prefs.Serialize(ar));
    EXPECT_EQ(ar.GetDataSize(), 0);
    EXPECT_TRUE(prefs == CPrefsDataSumetra());
    EXPECT_FALSE(prefs != CPrefsDataSumetra());
    ar.Abort();
}

} // namespace
