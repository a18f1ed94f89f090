#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "CAreaRgl.h"
#include "CKivBaseParam.h"
#include "CKivCpntParam.h"
#include "SiteSamples.h"

namespace {

using Pt = CKivCoord2D;

constexpr int kHour = 3600000;

// A calculator that answers each calculation with the next shadow time of its queue and logs its calls.
class ScriptedCalculator : public CKivShadowTimeCalculator {
public:
    std::deque<int> answers;
    std::vector<std::string> calls;
    const CKivBaseParam* preparedWith = nullptr;

    void Prepare(const CKivBaseParam& base) override
    {
        calls.push_back("prepare");
        preparedWith = &base;
    }
    void CalcFirst(CKivCpntTable& point) override { Answer("first", point); }
    void CalcSecond(CKivCpntTable& point) override { Answer("second", point); }

private:
    void Answer(const char* call, CKivCpntTable& point)
    {
        // What the point held when the calculation began.
        calls.push_back(std::string(call) + " " + std::to_string(point.firstTime) + " " +
                        std::to_string(point.changeMarker));
        point.shadowTime = answers.front();
        answers.pop_front();
    }
};

CKivCpntTable TimedPoint(int first, int second, int marker)
{
    CKivCpntTable p;
    p.firstTime = first;
    p.secondTime = second;
    p.changeMarker = marker;
    return p;
}

TEST(CKivCpntTableShadowTime, BothCalculationsInOrderAndTheirTimesKept)
{
    ScriptedCalculator calc;
    calc.answers = {5000, 7000};
    CKivBaseParam base;
    base.shadowTime = &calc;
    CKivCpntTable p = TimedPoint(1, 2, 9);

    EXPECT_TRUE(p.SSChkpntTime(base));
    // The first time is already the first answer and the marker reset when the second calculation runs.
    EXPECT_EQ(calc.calls, (std::vector<std::string>{"prepare", "first 1 9", "second 5000 -1"}));
    EXPECT_EQ(calc.preparedWith, &base);
    EXPECT_EQ(p.firstTime, 5000);
    EXPECT_EQ(p.secondTime, 7000);
    EXPECT_EQ(p.shadowTime, 7000);
    EXPECT_EQ(p.changeMarker, -1);
}

TEST(CKivCpntTableShadowTime, ChangedWhenATimeMovesOrAChangeWasPending)
{
    struct Case {
        const char* name;
        int first, second, marker;
        bool changed;
    };
    // The calculator answers 100 and then 200 every time.
    const Case cases[] = {
        {"nothing moves and nothing pending", 100, 200, -1, false},
        {"the first time moves", 99, 200, -1, true},
        {"the second time moves", 100, 201, -1, true},
        {"a pending change", 100, 200, 0, true},
    };
    for (const Case& c : cases) {
        ScriptedCalculator calc;
        calc.answers = {100, 200};
        CKivBaseParam base;
        base.shadowTime = &calc;
        CKivCpntTable p = TimedPoint(c.first, c.second, c.marker);
        EXPECT_EQ(p.SSChkpntTime(base), c.changed) << c.name;
        EXPECT_EQ(p.changeMarker, -1) << c.name;
    }
}

TEST(CKivCpntTableShadowTime, WithoutACalculatorNothingChanges)
{
    CKivBaseParam base;
    CKivCpntTable p = TimedPoint(1, 2, 3);
    const CKivCpntTable before = p;
    EXPECT_FALSE(p.SSChkpntTime(base));
    EXPECT_EQ(p, before);
}

CAreaRgl Zone(std::initializer_list<Pt> points, CVcellTime2 first, CVcellTime2 second, double height)
{
    CAreaRgl zone = MeasuredArea<CAreaRgl>(points);
    zone.table.regTime1 = first;
    zone.table.regTime2 = second;
    zone.table.height = height;
    return zone;
}

// A 20 m square site that is its own deemed site, under two zones split at x = 10: the west zone allows 4 h
// within the first line and 2 h 30 min within the second, measured at 4 m; the east zone 5 h and 3 h at 1.5 m.
// The measurement lines stand 5 m and 10 m out.
CKivBaseParam ZonedBase()
{
    CKivBaseParam base;
    base.mainSite = MeasuredSite({Pt(0, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20)});
    base.measureSite.default_minashi_data(base.mainSite);
    base.regulations.push_back(
        Zone({Pt(-50, -50), Pt(10, -50), Pt(10, 70), Pt(-50, 70)}, Hours(4), Hours(2, 30), 4.0));
    base.regulations.push_back(Zone({Pt(10, -50), Pt(70, -50), Pt(70, 70), Pt(10, 70)}, Hours(5), Hours(3), 1.5));
    return base;
}

CKivCpntTable Measured(double x, double y, double z, int shadowTime)
{
    CKivCpntTable p;
    p.position = CKivCoord3D(x, y, z);
    p.shadowTime = shadowTime;
    return p;
}

CKivCpntParam Points(std::initializer_list<CKivCpntTable> points)
{
    return ListOf<CKivCpntParam>(points);
}

TEST(CKivCpntParamShadowTime, LongestExcessOverThePermittedTime)
{
    struct Case {
        const char* name;
        CKivCpntParam points;
        int expected;
    };
    // West of the site x < 0, east x > 20; the distance from the deemed site is how far out the point stands.
    const Case cases[] = {
        {"no points", Points({}), -1},
        {"on the first line: 5 h against 4 h beats 3 h against 2 h 30 min",
         Points({Measured(-10, 10, 4.0, 3 * kHour), Measured(-5, 10, 4.0, 5 * kHour)}), 1},
        {"on the second line: 3 h 10 min against 2 h 30 min beats 4 h 30 min against 4 h",
         Points({Measured(-5, 10, 4.0, 4 * kHour + kHour / 2), Measured(-10, 10, 4.0, 3 * kHour + kHour / 6)}), 1},
        {"inside the deemed site the first time applies",
         Points({Measured(-10, 10, 4.0, 3 * kHour), Measured(5, 10, 4.0, 5 * kHour)}), 1},
        {"the east zone's own times and plane",
         Points({Measured(-5, 10, 4.0, 5 * kHour), Measured(25, 10, 1.5, 6 * kHour + 1)}), 1},
        {"beyond the second line nothing counts", Points({Measured(-10.5, 10, 4.0, 9 * kHour)}), -1},
        {"just within the second line's tolerance", Points({Measured(-10.000005, 10, 4.0, 3 * kHour)}), 0},
        {"off the zone's measuring plane", Points({Measured(-5, 10, 1.5, 9 * kHour)}), -1},
        {"no positive shadow time", Points({Measured(-5, 10, 4.0, 0)}), -1},
        {"a point within its time still counts", Points({Measured(-5, 10, 4.0, kHour)}), 0},
        {"the first of equal excesses", Points({Measured(-5, 10, 4.0, 5 * kHour), Measured(-5, 12, 4.0, 5 * kHour)}),
         0},
    };
    CKivBaseParam base = ZonedBase();
    for (const Case& c : cases) {
        EXPECT_EQ(c.points.SearchMaxTimeCpnt(base), c.expected) << c.name;
    }
}

TEST(CKivCpntParamShadowTime, UnregulatedPlacesAndExcessesBelowADayDoNotCount)
{
    // One unregulated zone (24 h and a plane at 300 m): nothing is regulated anywhere.
    CKivBaseParam unregulated = ZonedBase();
    unregulated.regulations.clear();
    unregulated.regulations.push_back(
        Zone({Pt(-50, -50), Pt(70, -50), Pt(70, 70), Pt(-50, 70)}, Hours(24), Hours(24), 300.0));
    EXPECT_EQ(Points({Measured(-5, 10, 300.0, 30 * kHour)}).SearchMaxTimeCpnt(unregulated), -1);

    // Without zones no place is regulated.
    CKivBaseParam none = ZonedBase();
    none.regulations.clear();
    EXPECT_EQ(Points({Measured(5, 10, 4.0, 9 * kHour)}).SearchMaxTimeCpnt(none), -1);

    // A permitted time of 30 h: 1 ms lies more than a day below it. Of 24 h: 1 ms lies just within a day.
    CKivBaseParam longTimes = ZonedBase();
    longTimes.regulations[0].table.regTime1 = Hours(30);
    EXPECT_EQ(Points({Measured(-5, 10, 4.0, 1)}).SearchMaxTimeCpnt(longTimes), -1);
    longTimes.regulations[0].table.regTime1 = Hours(24);
    EXPECT_EQ(Points({Measured(-5, 10, 4.0, 1)}).SearchMaxTimeCpnt(longTimes), 0);
}

TEST(CKivCpntParamShadowTime, PermittedTimesTruncateToWholeMilliseconds)
{
    // 2 h 30 min 0.0001 s is not a whole millisecond: the permitted time truncates to 9000000 ms, so a shadow
    // time of 9000000 ms exceeds it by nothing and ties with the later point's excess of 0.
    CKivBaseParam base = ZonedBase();
    base.regulations[0].table.regTime2.value = 2.5 + 1e-7 / 3.6;
    const CKivCpntParam points =
        Points({Measured(-10, 10, 4.0, 9000000), Measured(-5, 10, 4.0, 4 * kHour)});
    EXPECT_EQ(points.SearchMaxTimeCpnt(base), 0);
}

} // namespace
