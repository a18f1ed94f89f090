/*
 * Checks which alert a report call raises. NoError and the cancel code give none, a missing
 * library part gives a fixed sentence, other codes give their signed decimal value with a name or
 * three question marks, and a text is passed through unchanged. A test announces the text with
 * ExpectAlert before the call and then reads the recorded alerts.
 */
#include <gtest/gtest.h>

#include <string>

#include "APIErrors.hpp"
#include "DGFixture.h"
#include "GSReportHook.h"
#include "GSWriteReport.h"

namespace {

class GSWriteReportTest : public DGFixture {
protected:
    void TearDown() override
    {
        SetGSReportHook(nullptr); // the hook outlives the reset
        DGFixture::TearDown();
    }

    // The one alert shown, in the add-on's form, with its large text.
    static void ExpectOneAlert(const GS::UniString& text)
    {
        // Fatal, so that an empty list is never indexed below.
        ASSERT_EQ(DGTest::Alerts().size(), 1u);
        const DGTest::AlertRecord& alert = DGTest::Alerts()[0];
        EXPECT_EQ(alert.type, -3);
        EXPECT_EQ(alert.title, GS::UniString(u"スメトラ"));
        EXPECT_EQ(alert.largeText, text);
        EXPECT_TRUE(alert.smallText.IsEmpty());
        EXPECT_EQ(alert.button1, GS::UniString("Ok"));
        EXPECT_TRUE(alert.button2.IsEmpty());
        EXPECT_TRUE(alert.button3.IsEmpty());
    }
};

TEST_F(GSWriteReportTest, NoErrorAndTheCancelCodeShowNothing)
{
    GSWriteReport(NoError);
    GSWriteReport(APIERR_CANCEL);
    EXPECT_TRUE(DGTest::Alerts().empty());
}

TEST_F(GSWriteReportTest, AMissingLibraryPartIsNamedInWords)
{
    const GS::UniString text(u"必要なオブジェクトが見つかりません");
    DGTest::ExpectAlert(text, 1);
    GSWriteReport(APIERR_BADNAME);
    ExpectOneAlert(text);
}

TEST_F(GSWriteReportTest, OtherCodesShowTheSignedCodeAndTheHostName)
{
    // The literal has 14 characters, so 17 blanks fill the name up to 31; the alert must carry
    // them too.
    const std::string name = "APIERR_NOTMINE" + std::string(31 - 14, ' ');
    const GS::UniString text(("(-2130312910)" + name).c_str());
    DGTest::ExpectAlert(text, 1);
    GSWriteReport(APIERR_NOTMINE);
    ExpectOneAlert(text);
}

TEST_F(GSWriteReportTest, AnUnknownCodeShowsThreeQuestionMarks)
{
    DGTest::ExpectAlert(GS::UniString("(-2130312711)???"), 1);
    // As a 32-bit int, 0x810601F9 (2164654585) becomes 2164654585 - 4294967296 = -2130312711, the
    // number in the text above.
    GSWriteReport(static_cast<int>(0x810601F9u));
    DGTest::ExpectAlert(GS::UniString("(42)???"), 1);
    GSWriteReport(42);
    EXPECT_EQ(DGTest::Alerts().size(), 2u);
}

TEST_F(GSWriteReportTest, ATextIsShownAsItStandsWithItsLineBreaks)
{
    const GS::UniString text(u"建物 の端数処理が見つかりません。\n標準設定 に再設定しました\n\n");
    DGTest::ExpectAlert(text, 1);
    GSWriteReport(text);
    ExpectOneAlert(text);
}

TEST_F(GSWriteReportTest, InstalledAsTheHostLayersReportHook)
{
    InstallGSWriteReport();
    const GS::UniString text(u"ファイルのバージョンが異なります");
    DGTest::ExpectAlert(text, 1);
    // Goes through GSReportText, so the alert appears only if the installed hook passes the text
    // on.
    GSReportText(text);
    ExpectOneAlert(text);
}

} // namespace
