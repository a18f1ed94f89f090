/*
 * Checks GUID creation, text conversion and the mapping between GS::Guid and API_Guid. New GUIDs
 * come from a counter that the fixture resets before each test, which lets the tests compare
 * against literal texts. Text is written in upper case and read in either case, and a failed read
 * must leave its target as it was.
 */
#include "APIGuid.hpp"
#include "GSGuid.hpp"
#include "GSHashSet.hpp"
#include "PlatformState.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class GuidTest : public ::testing::Test {
protected:
    // Without this reset the literal texts and the node byte checked below would depend on which
    // tests ran earlier.
    void SetUp() override { PlatformResetGuidCounter(); }
};

std::string Text(const GS::Guid& g)
{
    // TextLength does not count the terminating NUL.
    char buffer[GS::Guid::TextLength + 1];
    g.ConvertToString(buffer);
    return buffer;
}

TEST_F(GuidTest, CounterGivesReproducibleGuids)
{
    const GS::Guid first = GS::Guid::CreateNew();
    GS::Guid second;
    second.Generate();
    EXPECT_EQ(Text(first), "00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(Text(second), "00000000-0000-0000-0000-000000000002");
    EXPECT_NE(first, second);
    EXPECT_LT(first, second);
    PlatformResetGuidCounter();
    EXPECT_EQ(GS::Guid::CreateNew(), first);
}

TEST_F(GuidTest, NullGuid)
{
    GS::Guid g;
    EXPECT_TRUE(g.IsNull());
    EXPECT_EQ(Text(g), "00000000-0000-0000-0000-000000000000");
    g.Generate();
    EXPECT_FALSE(g.IsNull());
    g.Clear();
    EXPECT_TRUE(g.IsNull());
    EXPECT_EQ(g, GS::NULLGuid);
}

TEST_F(GuidTest, TextRoundTrip)
{
    const UInt8 d4[8] = {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67};
    // The first two bytes of d4 form the fourth group, 89AB, and the other six the last group,
    // CDEF01234567.
    const GS::Guid g(0x01234567, 0x89AB, 0xCDEF, d4);
    EXPECT_EQ(Text(g), "01234567-89AB-CDEF-89AB-CDEF01234567");
    EXPECT_EQ(g.ToUniString(), GS::UniString(u"01234567-89AB-CDEF-89AB-CDEF01234567"));
    GS::Guid back;
    EXPECT_EQ(back.ConvertFromString("01234567-89ab-cdef-89AB-CDEF01234567"), NoError);
    EXPECT_EQ(back, g);
    GS::Guid fromUni;
    EXPECT_EQ(fromUni.ConvertFromString(g.ToUniString()), NoError);
    EXPECT_EQ(fromUni, g);
}

TEST_F(GuidTest, InvalidTextIsRefusedAndChangesNothing)
{
    const char* const invalid[] = {
        nullptr,
        "",
        "01234567-89AB-CDEF-89AB-CDEF0123456",    // short
        "01234567-89AB-CDEF-89AB-CDEF012345678",  // long
        "01234567_89AB-CDEF-89AB-CDEF01234567",   // separator
        "0123456G-89AB-CDEF-89AB-CDEF01234567",   // not hex
        "{1234567-89AB-CDEF-89AB-CDEF01234567}",
        "01234567-89AB-CDEF-89A-BCDEF01234567",
    };
    // The target starts from a real GUID, not a null one, so a failed conversion that cleared it
    // would be noticed. The last two texts have the right length of 36 and fail on a brace and on
    // a misplaced hyphen.
    const GS::Guid original = GS::Guid::CreateNew();
    for (const char* text : invalid) {
        GS::Guid g = original;
        EXPECT_EQ(g.ConvertFromString(text), GS::ErrGuidText) << (text ? text : "(null)");
        EXPECT_EQ(g, original);
    }
}

TEST_F(GuidTest, ApiGuidConversions)
{
    const GS::Guid g = GS::Guid::CreateNew();
    const API_Guid api = GSGuid2APIGuid(g);
    // The counter value 1 ends up in the last byte of the node, matching the final digits of the
    // text.
    EXPECT_EQ(api.node[5], 1);
    EXPECT_EQ(APIGuid2GSGuid(api), g);
    EXPECT_EQ(APIGuidToString(api), g.ToUniString());
    EXPECT_EQ(APIGuidFromString("00000000-0000-0000-0000-000000000001"), api);
    // This function returns no error code, so unreadable text can be told only by the null GUID.
    EXPECT_EQ(APIGuidFromString("nonsense"), APINULLGuid);
    EXPECT_TRUE(IsNullGuid(APINULLGuid));
    EXPECT_FALSE(IsNullGuid(api));
    EXPECT_TRUE(APIGuid2GSGuid(APINULLGuid).IsNull());

    GS::HashSet<API_Guid> set;
    EXPECT_TRUE(set.Add(api));
    // A second conversion of the same GUID must hash and compare as equal, so the set refuses it.
    EXPECT_FALSE(set.Add(GSGuid2APIGuid(g)));
    EXPECT_TRUE(set.Add(GSGuid2APIGuid(GS::Guid::CreateNew())));
    EXPECT_EQ(set.GetSize(), 2u);
}

}  // namespace
