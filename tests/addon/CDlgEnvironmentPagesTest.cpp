// The settings pages of the general settings, the figure attributes, the marks and numbering styles, the area
// schedules and the building-area tables: what a fresh record shows and how each change reaches the working
// settings at once.
#include <gtest/gtest.h>

#include <vector>

#include "APIUserControl.hpp"
#include "CDlgEnvironmentTab12.h"
#include "CDlgEnvironmentTab2.h"
#include "CDlgEnvironmentTab3.h"
#include "CDlgEnvironmentTab5.h"
#include "CDlgEnvironmentTab8.h"
#include "CDlgEnvironmentTab9.h"
#include "SettingsDialogFixture.h"

namespace {

using GS::UniString;

// These tests open the settings dialog, go to one page by its number, and check that controls and
// working settings agree. Run plays a script against the open dialog; ShowPage gives the id for
// the page's own items, while OK and Cancel go to the outer dialog. A change on a page shows up at
// once in dialog->m_env, which the tests read inside the script or after Run. The constants are
// the page numbers that ShowPage takes.
constexpr short kGeneral = 2;
constexpr short kMarks = 4;
constexpr short kSchedules = 5;
constexpr short kTotals = 6;
constexpr short kPolygons = 7;
constexpr short kArcs = 8;

// Adds two short readers to the shared settings fixture, whose param and dialog the tests use
// directly.
class CDlgEnvironmentPagesTest : public SettingsDialogTest {
protected:
    // Reads check boxes, radios, number fields and the layer, pen and line type choosers alike,
    // since each of them holds an integer.
    static long Value(short page, short item) { return DGGetItemValLong(page, item); }
    // For fields that hold a real number, where an integer read would lose the decimals.
    static double Real(short page, short item) { return DGGetItemValDouble(page, item); }
};

// ---- General settings ----------------------------------------------------------------------------------------

TEST_F(CDlgEnvironmentPagesTest, GeneralPageShowsAFreshRecord)
{
    // The two layers get different numbers, so that a page which mixed them up would fail.
    param.m_env.m_layer = 3;
    param.m_env.m_outputLayer = 4;
    // The loaded copy has to match the working settings before the dialog opens. Otherwise the two
    // would differ from the start and the カスタム text expected to be empty below would appear.
    param.m_envLoaded = param.m_env;
    Run([](short dialId) {
        using Tab = CDlgEnvironmentTab2;
        const short page = ShowPage(dialId, kGeneral);
        EXPECT_EQ(Value(page, Tab::ItemGapsKept), 1);
        EXPECT_EQ(Value(page, Tab::ItemNoGaps), 0);
        EXPECT_EQ(Value(page, Tab::ItemLengthComma), 0);
        EXPECT_EQ(Value(page, Tab::ItemAreaComma), 0);
        EXPECT_EQ(Value(page, Tab::ItemBlankDecimals), 1);
        EXPECT_EQ(Value(page, Tab::ItemDropZeroDecimal), 1);
        // Compared with a small tolerance because 0.3025 has no exact binary form; the other
        // fields on this page hold integers or texts.
        EXPECT_DOUBLE_EQ(Real(page, Tab::ItemTsubo), 0.3025);
        EXPECT_EQ(Chosen(page, Tab::ItemLengthSnap), UniString(u"0.01mm未満を0とする"));
        EXPECT_EQ(Texts(page, Tab::ItemLengthSnap),
                  (std::vector<UniString>{u"処理しない", u"0.01mm未満を0とする", u"0.1mm未満を0とする",
                                          u"1mm未満を0とする"}));
        // Both layers are host layer choosers; the figure layer is shown only.
        EXPECT_EQ(DGTest::UserControlType(page, Tab::ItemLayer), APIUserControlType_Layer);
        EXPECT_EQ(DGTest::UserControlType(page, Tab::ItemOutputLayer), APIUserControlType_Layer);
        EXPECT_EQ(Value(page, Tab::ItemLayer), 3);
        EXPECT_EQ(Value(page, Tab::ItemOutputLayer), 4);
        EXPECT_FALSE(DGIsItemEnabled(page, Tab::ItemLayer));
        EXPECT_TRUE(DGIsItemEnabled(page, Tab::ItemOutputLayer));
        // Showing a page must not count as a change, so the text stays empty.
        EXPECT_EQ(Custom(dialId), UniString());
        DGTest::Click(dialId, DG_CANCEL);
    });
}

TEST_F(CDlgEnvironmentPagesTest, GeneralPageWritesEachChangeAtOnce)
{
    Run([&](short dialId) {
        using Tab = CDlgEnvironmentTab2;
        const short page = ShowPage(dialId, kGeneral);
        // A reference into the open dialog's working settings, so each check below reads the value
        // as it stands right after the step before it, without OK having been clicked.
        const CEnvParam& env = dialog->m_env;
        DGTest::SetValue(page, Tab::ItemNoGaps, 1);
        EXPECT_TRUE(env.m_fillGaps);
        // The text appears as soon as the working settings differ from the loaded ones.
        EXPECT_EQ(Custom(dialId), UniString(u"カスタム"));
        DGTest::SetValue(page, Tab::ItemGapsKept, 1); // either radio sets the switch from the "on" radio
        EXPECT_FALSE(env.m_fillGaps);
        EXPECT_EQ(Custom(dialId), UniString()); // back as loaded
        // The switch is turned on again so that the checks further down find each setting
        // different from its starting value.
        DGTest::SetValue(page, Tab::ItemNoGaps, 1);
        DGTest::SetValue(page, Tab::ItemLengthComma, 1);
        DGTest::SetValue(page, Tab::ItemAreaComma, 1);
        DGTest::SetValue(page, Tab::ItemBlankDecimals, 0);
        DGTest::SetValue(page, Tab::ItemDropZeroDecimal, 0);
        DGTest::SetValue(page, Tab::ItemOutputLayer, 9);
        Choose(page, Tab::ItemLengthSnap, u"1mm未満を0とする");
        EXPECT_TRUE(env.m_fillGaps);
        EXPECT_TRUE(env.m_lengthComma);
        EXPECT_TRUE(env.m_areaComma);
        EXPECT_FALSE(env.m_blankDecimals);
        EXPECT_FALSE(env.m_dropZeroDecimal);
        EXPECT_EQ(env.m_outputLayer, 9);
        // The length snap is stored as the choice's position counted from 0: 1mm未満を0とする is the
        // fourth text, so 3.
        EXPECT_EQ(env.m_lengthSnap, 3);
        // Any real number, zero and negative ones too, is stored as typed.
        for (const double factor : {0.0, -1.25, 0.3025, 1234.5678}) {
            DGTest::SetReal(page, Tab::ItemTsubo, factor);
            // Exact equality is right here, since the number must be stored without rounding or
            // clamping.
            EXPECT_EQ(env.m_tsubo, factor);
        }
        DGTest::Click(dialId, DG_OK);
    });
}

// ---- Figure attributes -----------------------------------------------------------------------------------------

TEST_F(CDlgEnvironmentPagesTest, PolygonFigurePageShowsFreshRecordsAndItsChoices)
{
    Run([](short dialId) {
        using Tab = CDlgEnvironmentTab3;
        const short page = ShowPage(dialId, kPolygons);
        EXPECT_EQ(Chosen(page, Tab::ItemTriangleIn), UniString(u"なし"));
        EXPECT_EQ(Chosen(page, Tab::ItemTrianglePerline), UniString(u"ﾀｲﾌﾟ2"));
        EXPECT_EQ(Chosen(page, Tab::ItemRectIn), UniString(u"×"));
        EXPECT_EQ(Chosen(page, Tab::ItemTrapezoidIn), UniString(u"×"));
        EXPECT_EQ(Chosen(page, Tab::ItemTrapezoidPerline), UniString(u"ﾀｲﾌﾟ2"));
        EXPECT_EQ(Chosen(page, Tab::ItemTrapezoidPerlineType), UniString(u"左"));
        // The triangle, rectangle and trapezoid share these hatch texts, and the list below serves
        // both perpendicular-line pop-ups.
        const std::vector<UniString> hatches = {u"×", u"／", u"＼", u"なし"};
        const std::vector<UniString> forms = {u"ﾀｲﾌﾟ1", u"ﾀｲﾌﾟ2", u"なし"};
        EXPECT_EQ(Texts(page, Tab::ItemTriangleIn), hatches);
        EXPECT_EQ(Texts(page, Tab::ItemRectIn), hatches);
        EXPECT_EQ(Texts(page, Tab::ItemTrapezoidIn), hatches);
        EXPECT_EQ(Texts(page, Tab::ItemTrianglePerline), forms);
        EXPECT_EQ(Texts(page, Tab::ItemTrapezoidPerline), forms);
        EXPECT_EQ(Texts(page, Tab::ItemTrapezoidPerlineType), (std::vector<UniString>{u"左", u"中", u"右"}));
        // Each pen has two controls, a number field and a chooser whose id is one higher. The cast
        // is needed because adding 1 to a short gives an int.
        for (const short pen : {Tab::ItemTriangleInPen, Tab::ItemTrianglePerlinePen, Tab::ItemRectInPen,
                                Tab::ItemTrapezoidInPen, Tab::ItemTrapezoidPerlinePen}) {
            EXPECT_EQ(DGTest::UserControlType(page, static_cast<short>(pen + 1)), APIUserControlType_Pen);
            // Number field and chooser have to agree as soon as the page is shown, not only after
            // an edit.
            EXPECT_EQ(Value(page, pen), Value(page, static_cast<short>(pen + 1)));
        }
        EXPECT_EQ(Value(page, Tab::ItemTrianglePerlinePen), 20);
        EXPECT_EQ(Value(page, Tab::ItemTrapezoidInPen), 1);
        // The line types have a single control each, so there is no second id to compare.
        for (const short line : {Tab::ItemTriangleInLine, Tab::ItemTrianglePerlineLine, Tab::ItemRectInLine,
                                 Tab::ItemTrapezoidInLine, Tab::ItemTrapezoidPerlineLine}) {
            EXPECT_EQ(DGTest::UserControlType(page, line), APIUserControlType_LineType);
            EXPECT_EQ(Value(page, line), 1);
        }
        EXPECT_EQ(Value(page, Tab::ItemTriangleBase), 0);
        DGTest::Click(dialId, DG_CANCEL);
    });
}

TEST_F(CDlgEnvironmentPagesTest, PolygonFigurePageStoresChoiceTextsCodesPensAndValues)
{
    Run([&](short dialId) {
        using Tab = CDlgEnvironmentTab3;
        const short page = ShowPage(dialId, kPolygons);
        // Most steps choose something other than the first choice or the value shown on a fresh
        // record, so a field that was not written would be noticed.
        Choose(page, Tab::ItemRectIn, u"＼");
        Choose(page, Tab::ItemTriangleIn, u"／");
        Choose(page, Tab::ItemTrianglePerline, u"なし");
        Choose(page, Tab::ItemTrapezoidPerline, u"ﾀｲﾌﾟ1");
        Choose(page, Tab::ItemTrapezoidPerlineType, u"右");
        // A typed pen moves its chooser; a pen picked in the chooser moves the number.
        DGTest::SetValue(page, Tab::ItemRectInPen, 7);
        // Only the number field was set, so the chooser can show 7 only if the page passed the
        // value on.
        EXPECT_EQ(Value(page, Tab::ItemRectInPen + 1), 7);
        // Track stands for a pick inside the chooser, the opposite direction to typing the number.
        DGTest::Track(page, Tab::ItemTrapezoidPerlinePen + 1, 33);
        EXPECT_EQ(Value(page, Tab::ItemTrapezoidPerlinePen), 33);
        DGTest::SetValue(page, Tab::ItemTriangleInLine, 5);
        DGTest::SetValue(page, Tab::ItemTriangleBase, 1);
        DGTest::SetReal(page, Tab::ItemTriangleSymbolX, 0.25);
        DGTest::SetReal(page, Tab::ItemTrapezoidSymbolY, -1.5);
        DGTest::Click(dialId, DG_OK);
    });
    // The dialog still exists after Run has returned, so the working settings can be read once OK
    // has closed the window.
    const CEnvParam& env = dialog->m_env;
    // The forms are stored as the text of the choice, not as its position, so changing a text in
    // the pop-up would leave stored records without a match.
    EXPECT_EQ(env.m_rect.inForm, UniString(u"＼"));
    EXPECT_EQ(env.m_triangle.inForm, UniString(u"／"));
    EXPECT_EQ(env.m_triangle.perlineForm, UniString(u"なし"));
    EXPECT_EQ(env.m_trapezoid.perlineForm, UniString(u"ﾀｲﾌﾟ1"));
    // Unlike the forms, this choice is stored as a number counted from 1: 左 is 1, 中 is 2 and 右 is
    // 3.
    EXPECT_EQ(env.m_trapezoid.perlineType, 3);
    EXPECT_EQ(env.m_rect.inPen, 7);
    EXPECT_EQ(env.m_trapezoid.perlinePen, 33);
    EXPECT_EQ(env.m_triangle.inLine, 5);
    EXPECT_TRUE(env.m_triangle.baseSwitch);
    // 0.25 and -1.5 are exact in binary, so plain equality holds.
    EXPECT_EQ(env.m_triangle.symbolX, 0.25);
    EXPECT_EQ(env.m_trapezoid.symbolY, -1.5);
}

TEST_F(CDlgEnvironmentPagesTest, AStoredTextThatNoChoiceHasStaysUntilTheUserChooses)
{
    // A text from none of the pop-up's choices, as a stored record may hold. It goes into both
    // copies so that the dialog opens without a difference.
    param.m_env.m_triangle.inForm = u"斜線";
    param.m_envLoaded = param.m_env;
    Run([&](short dialId) {
        using Tab = CDlgEnvironmentTab3;
        const short page = ShowPage(dialId, kPolygons);
        // With no matching text nothing is selected, rather than the first entry, so the mismatch
        // stays visible.
        EXPECT_EQ(Chosen(page, Tab::ItemTriangleIn), UniString());
        DGTest::SetValue(page, Tab::ItemTrianglePerlinePen, 3); // another field changes nothing here
        // A page that wrote back all its fields on each change would replace the text with an
        // empty one here. Only the edited field may be written.
        EXPECT_EQ(dialog->m_env.m_triangle.inForm, UniString(u"斜線"));
        // The user's own choice does replace the unknown text.
        Choose(page, Tab::ItemTriangleIn, u"×");
        EXPECT_EQ(dialog->m_env.m_triangle.inForm, UniString(u"×"));
        DGTest::Click(dialId, DG_CANCEL);
    });
}

TEST_F(CDlgEnvironmentPagesTest, CurvedFigurePageShowsAndStoresEveryField)
{
    Run([&](short dialId) {
        using Tab = CDlgEnvironmentTab5;
        const short page = ShowPage(dialId, kArcs);
        // The five display switches start on, so the two that are switched off below are real
        // changes.
        for (const short check : {Tab::ItemArcFan, Tab::ItemArcPerline, Tab::ItemArcAngle, Tab::ItemCircleFan,
                                  Tab::ItemEllipseFan}) {
            EXPECT_EQ(Value(page, check), 1);
        }
        // The fan lines start with line type 4, while the angle line below starts with 1.
        for (const short line : {Tab::ItemArcFanLine, Tab::ItemCircleFanLine, Tab::ItemEllipseFanLine}) {
            EXPECT_EQ(DGTest::UserControlType(page, line), APIUserControlType_LineType);
            EXPECT_EQ(Value(page, line), 4);
        }
        EXPECT_EQ(Value(page, Tab::ItemArcAngleLine), 1);
        EXPECT_EQ(Value(page, Tab::ItemEllipseFanPen + 1), 1);

        DGTest::SetValue(page, Tab::ItemArcPerline, 0);
        DGTest::SetValue(page, Tab::ItemEllipseFan, 0);
        DGTest::SetValue(page, Tab::ItemArcAnglePen, 12);
        // Typing the number moves the chooser; two lines further on the pick goes the other way,
        // so both directions are covered on this page too.
        EXPECT_EQ(Value(page, Tab::ItemArcAnglePen + 1), 12);
        DGTest::Track(page, Tab::ItemCircleFanPen + 1, 40);
        EXPECT_EQ(Value(page, Tab::ItemCircleFanPen), 40);
        DGTest::SetValue(page, Tab::ItemEllipseFanLine, 2);
        DGTest::SetReal(page, Tab::ItemArcSymbolY, 0.75);
        DGTest::SetReal(page, Tab::ItemCircleSymbolX, -0.5);
        // A pick in a chooser that is no pen's does nothing.
        DGTest::Track(page, Tab::ItemArcFanLine, 9);
        DGTest::Click(dialId, DG_OK);
    });
    const CEnvParam& env = dialog->m_env;
    EXPECT_FALSE(env.m_arc.perlineDisp);
    EXPECT_FALSE(env.m_ellipse.fanDisp);
    EXPECT_EQ(env.m_arc.anglePen, 12);
    EXPECT_EQ(env.m_circle.fanPen, 40);
    EXPECT_EQ(env.m_ellipse.fanLine, 2);
    // The track of 9 on the arc's fan line has changed nothing: the starting line type 4 is still
    // there. A line type is stored only through its value, as for the ellipse above.
    EXPECT_EQ(env.m_arc.fanLine, 4);
    EXPECT_EQ(env.m_arc.symbolY, 0.75);
    // The arc's vertical and the circle's horizontal offset are set to different values, so
    // swapped fields or figures would show.
    EXPECT_EQ(env.m_circle.symbolX, -0.5);
}

// ---- Marks and numbering styles ------------------------------------------------------------------------------

TEST_F(CDlgEnvironmentPagesTest, MarkPageOpensOnTheFirstPairWithDefaults)
{
    Run([&](short dialId) {
        using Tab = CDlgEnvironmentTab8;
        const short page = ShowPage(dialId, kMarks);
        // Mark and style together choose one record; the fields below them show that pair's
        // values.
        EXPECT_EQ(Texts(page, Tab::ItemMark),
                  (std::vector<UniString>{u"○", u"□", u"◇", u"◎", u"■", u"◆", u"無"}));
        EXPECT_EQ(Texts(page, Tab::ItemStyle), (std::vector<UniString>{u"1,2,3", u"A,B,C", u"a,b,c", u"ｱ,ｲ,ｳ",
                                                                      u"ｲ,ﾛ,ﾊ", u"あいう", u"いろは", u"I,II,III"}));
        EXPECT_EQ(Chosen(page, Tab::ItemMark), UniString(u"○"));
        EXPECT_EQ(Chosen(page, Tab::ItemStyle), UniString(u"1,2,3"));
        EXPECT_EQ(Value(page, Tab::ItemSymbolPen), 1);
        EXPECT_EQ(Chosen(page, Tab::ItemSymbolFont), UniString(u"ＭＳ ゴシック 日本語"));
        EXPECT_EQ(Real(page, Tab::ItemSymbolSize), 0.5);
        EXPECT_EQ(Value(page, Tab::ItemSizeShow), 1);
        EXPECT_EQ(Real(page, Tab::ItemDimSize), 0.5);
        EXPECT_EQ(Value(page, Tab::ItemFill), 65);
        EXPECT_EQ(Value(page, Tab::ItemContourPen), 1);
        EXPECT_EQ(Value(page, Tab::ItemFillPen + 1), 19);
        EXPECT_EQ(Value(page, Tab::ItemFillBackPen), 0);
        EXPECT_EQ(DGTest::UserControlType(page, Tab::ItemFill), APIUserControlType_PolyFill);
        EXPECT_EQ(DGTest::UserControlType(page, Tab::ItemSymbolPen + 1), APIUserControlType_Pen);
        // The two fill pens use the chooser with an empty pen, because 0 is a valid value for
        // them, as the background pen shows. The symbol pen has the plain chooser.
        EXPECT_EQ(DGTest::UserControlType(page, Tab::ItemFillPen + 1), APIUserControlType_PenWithNull);
        EXPECT_EQ(DGTest::UserControlType(page, Tab::ItemFillBackPen + 1), APIUserControlType_PenWithNull);
        // Looking at a pair is no change of the settings.
        EXPECT_TRUE(dialog->m_env.m_common.empty());
        EXPECT_EQ(Custom(dialId), UniString());
        DGTest::Click(dialId, DG_OK);
    });
    // OK must not add a record either, when a pair was only looked at.
    EXPECT_TRUE(dialog->m_env.m_common.empty());
}

TEST_F(CDlgEnvironmentPagesTest, MarkPageEditsTheRecordOfTheChosenPairOnly)
{
    Run([&](short dialId) {
        using Tab = CDlgEnvironmentTab8;
        const short page = ShowPage(dialId, kMarks);
        DGTest::SetValue(page, Tab::ItemNoFillPens, 1);
        EXPECT_TRUE(dialog->m_env.m_common.empty()); // the switch is the settings' own
        // Changing the mark and then the style passes through the pair □ with 1,2,3. Nothing is
        // edited there, so no record may remain for it.
        Choose(page, Tab::ItemMark, u"□");
        Choose(page, Tab::ItemStyle, u"I,II,III");
        EXPECT_EQ(Value(page, Tab::ItemFill), 65);
        // This switch was set while another pair was chosen and still shows 1, since it does not
        // belong to a pair.
        EXPECT_EQ(Value(page, Tab::ItemNoFillPens), 1);
        // The first edit of a pair is what brings its record into the list.
        DGTest::SetValue(page, Tab::ItemFillPen, 5);
        EXPECT_EQ(Value(page, Tab::ItemFillPen + 1), 5);
        DGTest::Track(page, Tab::ItemFillBackPen + 1, 0); // the empty pen
        Choose(page, Tab::ItemSymbolFont, u"ＭＳ 明朝");
        DGTest::SetReal(page, Tab::ItemSymbolSize, 1.25);
        DGTest::SetValue(page, Tab::ItemSizeShow, 0);
        DGTest::SetValue(page, Tab::ItemFill, 12);
        DGTest::Track(page, Tab::ItemSymbolPen + 1, 8);
        EXPECT_EQ(Value(page, Tab::ItemSymbolPen), 8);

        // Another pair shows its own values; coming back shows the edited ones.
        Choose(page, Tab::ItemMark, u"○");
        // The mark is changed back but the style stays I,II,III, so this is a pair not seen
        // before, and it shows the default 19 rather than the 5 just typed.
        EXPECT_EQ(Value(page, Tab::ItemFillPen), 19);
        EXPECT_EQ(Chosen(page, Tab::ItemSymbolFont), UniString(u"ＭＳ ゴシック 日本語"));
        Choose(page, Tab::ItemMark, u"□");
        // The edits come from the pair's record, so leaving the pair and coming back loses
        // nothing.
        EXPECT_EQ(Value(page, Tab::ItemFillPen), 5);
        EXPECT_EQ(Chosen(page, Tab::ItemSymbolFont), UniString(u"ＭＳ 明朝"));
        DGTest::Click(dialId, DG_OK);
    });
    const CEnvParam& env = dialog->m_env;
    EXPECT_TRUE(env.m_noFillPens);
    // Four pairs have been on show by now, but just one was edited, so there is one record.
    ASSERT_EQ(env.m_common.size(), 1u);
    // The expected record starts from the defaults and gets the pair's key and the edited fields.
    // Comparing it as a whole also catches a field that was changed without being asked for.
    CAttributeCommonParam expected;
    expected.mark = CItemType1Table::MARK_SQUARE;
    expected.style = CItemType2Table::STYLE_ROMAN;
    expected.fillPen = 5;
    expected.fillBackPen = 0;
    expected.symbolFont = u"ＭＳ 明朝";
    expected.symbolSize = 1.25;
    expected.sizeShow = false;
    expected.fill = 12;
    expected.symbolPen = 8;
    EXPECT_EQ(env.m_common[0], expected);
}

// ---- Area schedules and building-area tables --------------------------------------------------------------------

TEST_F(CDlgEnvironmentPagesTest, SchedulePageShowsEachSetAndEditsOnlyTheChosenOne)
{
    Run([&](short dialId) {
        using Tab = CDlgEnvironmentTab9;
        // One group of controls serves four schedules; the set pop-up decides which schedule's
        // values they show and write.
        const short page = ShowPage(dialId, kSchedules);
        EXPECT_EQ(Texts(page, Tab::ItemSet), (std::vector<UniString>{u"求積図形求積表", u"計算要素求積表",
                                                                    u"小計フォルダ求積表", u"自動分割区画求積表"}));
        EXPECT_EQ(Chosen(page, Tab::ItemSet), UniString(u"求積図形求積表"));
        EXPECT_EQ(Real(page, Tab::ItemColumn1), 3.0);
        EXPECT_EQ(Real(page, Tab::ItemColumn2), 45.0);
        EXPECT_EQ(Real(page, Tab::ItemColumn3), 12.0);
        EXPECT_EQ(Real(page, Tab::ItemRowHeight), 2.0);
        EXPECT_EQ(Value(page, Tab::ItemColumnGap), 1);
        EXPECT_EQ(Value(page, Tab::ItemRowGap), 1);
        EXPECT_EQ(Value(page, Tab::ItemRowsPerObject), 100);
        EXPECT_EQ(Real(page, Tab::ItemTextSize), 5.0);
        EXPECT_EQ(Value(page, Tab::ItemTablePen), 4);
        EXPECT_EQ(Value(page, Tab::ItemTextPen + 1), 1);
        EXPECT_EQ(Value(page, Tab::ItemMinusPen), 20);
        EXPECT_EQ(Chosen(page, Tab::ItemFont), UniString(u"ＭＳ ゴシック 日本語"));
        EXPECT_TRUE(DGIsItemVisible(page, Tab::ItemRowsPerObject));

        Choose(page, Tab::ItemSet, u"計算要素求積表");
        // The row gap of 10 differs from the 1 of the first set, so this proves that the fields
        // were reloaded on the change of set.
        EXPECT_EQ(Value(page, Tab::ItemRowGap), 10);
        Choose(page, Tab::ItemSet, u"小計フォルダ求積表");
        // The field takes a real number but the setting keeps whole ones, so 12.7 is stored as 12.
        DGTest::SetReal(page, Tab::ItemColumn1, 12.7);
        // A negative value shows the direction of the cut: -3.9 becomes -3, where rounding down
        // would give -4.
        DGTest::SetReal(page, Tab::ItemColumn2, -3.9);
        DGTest::SetValue(page, Tab::ItemHeader, 0);
        DGTest::SetValue(page, Tab::ItemMarkShow, 0);
        DGTest::SetValue(page, Tab::ItemRowsPerObject, 40);
        DGTest::SetValue(page, Tab::ItemColumnGap, 3);
        DGTest::Track(page, Tab::ItemMinusPen + 1, 2);
        Choose(page, Tab::ItemFont, u"ＭＳ 明朝");
        DGTest::SetReal(page, Tab::ItemTextSize, 3.5);
        Choose(page, Tab::ItemSet, u"求積図形求積表");
        // The first set still has its own width, so the edits were not carried along with the
        // change of set.
        EXPECT_EQ(Real(page, Tab::ItemColumn1), 3.0);
        Choose(page, Tab::ItemSet, u"小計フォルダ求積表");
        EXPECT_EQ(Real(page, Tab::ItemColumn1), 12.0); // cut toward zero
        EXPECT_EQ(Real(page, Tab::ItemColumn2), -3.0);
        Choose(page, Tab::ItemSet, u"自動分割区画求積表");
        // Edits the fourth set last and leaves it chosen, so OK has to keep this edit as well as
        // those made under the other set.
        DGTest::SetValue(page, Tab::ItemTablePen, 6);
        DGTest::Click(dialId, DG_OK);
    });
    const CEnvParam& env = dialog->m_env;
    // Sets that were not edited must equal those of a fresh record in every compared field, which
    // is stronger than checking single values.
    EXPECT_EQ(env.m_figureList, CEnvParam().m_figureList);
    EXPECT_EQ(env.m_elementList, CEnvParam().m_elementList);
    // Built from the fresh subtotal settings plus the edits, so an unexpected change in another
    // column or pen fails the comparison.
    CAreaListAttr folders = CEnvParam().m_subtotalList;
    folders.colW1 = 12;
    folders.colW2 = -3;
    folders.headShow = false;
    folders.markShow = false;
    folders.rowsPerObject = 40;
    // The column gap field is stored under this name; the 3 typed above arrives here, and the row
    // gap is left alone.
    folders.indent = 3;
    folders.textPenMinus = 2;
    folders.textFont = u"ＭＳ 明朝";
    folders.textSize = 3.5;
    EXPECT_EQ(env.m_subtotalList, folders);
    EXPECT_EQ(env.m_floorSheetList.matrixPen, 6);
}

TEST_F(CDlgEnvironmentPagesTest, TotalAreaPageShowsAFreshRecordAndStoresChanges)
{
    Run([&](short dialId) {
        using Tab = CDlgEnvironmentTab12;
        const short page = ShowPage(dialId, kTotals);
        // This page has one record and no set to choose, so each field is read and written
        // directly.
        EXPECT_EQ(Value(page, Tab::ItemColumnWidth), 15);
        EXPECT_EQ(Value(page, Tab::ItemRowHeight), 2);
        EXPECT_EQ(Value(page, Tab::ItemTableGap), 2);
        EXPECT_EQ(Value(page, Tab::ItemGroupGap), 1);
        EXPECT_EQ(Value(page, Tab::ItemLinePen), 1);
        // The chooser beside the line pen starts in step with the number field.
        EXPECT_EQ(Value(page, Tab::ItemLinePen + 1), 1);
        EXPECT_EQ(Real(page, Tab::ItemTextSize), 5.0);
        EXPECT_EQ(Value(page, Tab::ItemTextPen), 1);
        EXPECT_EQ(Chosen(page, Tab::ItemFont), UniString(u"ＭＳ ゴシック 日本語"));
        DGTest::SetValue(page, Tab::ItemColumnWidth, 20);
        DGTest::SetValue(page, Tab::ItemRowHeight, 3);
        DGTest::SetValue(page, Tab::ItemTableGap, 4);
        DGTest::SetValue(page, Tab::ItemGroupGap, 2);
        DGTest::SetValue(page, Tab::ItemLinePen, 9);
        EXPECT_EQ(Value(page, Tab::ItemLinePen + 1), 9);
        // A pick in the text pen's chooser, where the line pen above was typed as a number; each
        // pen must move only its own pair of controls.
        DGTest::Track(page, Tab::ItemTextPen + 1, 11);
        EXPECT_EQ(Value(page, Tab::ItemTextPen), 11);
        DGTest::SetReal(page, Tab::ItemTextSize, 2.5);
        Choose(page, Tab::ItemFont, u"ＭＳ 明朝");
        DGTest::Click(dialId, DG_OK);
    });
    // Read after OK from the dialog's working settings, which outlast the window.
    const CAttributeTotalAreaParam& total = dialog->m_env.m_totalArea;
    EXPECT_EQ(total.colWidth, 20);
    EXPECT_EQ(total.rowHeight, 3);
    EXPECT_EQ(total.tableGap, 4);
    // The group gap field is stored here as a number of rows; the table gap has its own field and
    // got a different value, so the two can't be swapped unnoticed.
    EXPECT_EQ(total.gapRows, 2);
    EXPECT_EQ(total.linePen, 9);
    EXPECT_EQ(total.textPen, 11);
    EXPECT_EQ(total.textSize, 2.5);
    EXPECT_EQ(total.font, UniString(u"ＭＳ 明朝"));
    // The script never sets this pen. It has to keep its starting value 1 although the line pen
    // went to 9 and the text pen to 11.
    EXPECT_EQ(total.secondPen, 1);
}

} // namespace
