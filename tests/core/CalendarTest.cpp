/*
 * Checks the school calendar and the per-day counters as plain values, without a scene or an app.
 * The calendar tests either place a date directly or step through days, then read the phase, the
 * two year counters and the display text. The counter test fills a GlobalMemery, compares it with
 * limits and clears it.
 */
#include <gtest/gtest.h>

#include "core/GlobalMemery.h"
#include "core/TimeSystem.h"

using namespace game;

namespace {
// The default absoluteDay of 2 keeps the first-day-of-a-game rule out of the way: At(1, 1) gives
// 新游戏第一天, while the same date with absoluteDay 1 would give 第一年第一天.
TimeSystem At(int year, int day, int absoluteDay = 2) {
    TimeSystem t;
    t.Year = year;
    t.Day = day;
    t.AbsoluteDay = absoluteDay;
    return t;
}
}  // namespace

TEST(TimeSystemTest, PhaseTableByYearAndDay) {
    using P = TimeProcess;
    // Rows are days 1..9, columns school years 1..3.
    const P table[9][3] = {
        {P::新游戏第一天, P::新学年第一天, P::新学年第一天}, {P::普通, P::普通, P::普通},
        {P::普通, P::普通, P::临近中考},                       {P::普通, P::普通, P::临近中考},
        {P::临近考试, P::临近考试, P::临近中考},               {P::考试前一天, P::考试前一天, P::临近中考},
        {P::考试日, P::考试日, P::中考日},                     {P::假期第一天, P::假期第一天, P::假期第一天},
        {P::假期最后一天, P::假期最后一天, P::假期最后一天}};
    for (int day = 1; day <= 9; ++day)
        for (int year = 1; year <= 3; ++year)
            EXPECT_EQ(At(year, day).GetCurrentDayTimeProcess(), table[day - 1][year - 1])
                << "year " << year << " day " << day << " gave " << EnumName(At(year, day).GetCurrentDayTimeProcess());
    // The very first day of a game wins over the table.
    EXPECT_EQ(At(2, 5, 1).GetCurrentDayTimeProcess(), P::第一年第一天);
    // A default-built TimeSystem already stands on the first day of a game.
    EXPECT_EQ(TimeSystem().GetCurrentDayTimeProcess(), P::第一年第一天);
}

TEST(TimeSystemTest, DayAndYearTurns) {
    TimeSystem t;
    for (int i = 0; i < 8; ++i) t.DayGone();
    EXPECT_EQ(t.Day, 9);
    EXPECT_EQ(t.Year, 1);
    t.DayGone();  // after day 9 the year turns
    EXPECT_EQ(t.Year, 2);
    EXPECT_EQ(t.Day, 1);
    EXPECT_EQ(t.AbsuluteYear, 2);
    EXPECT_EQ(t.AbsoluteDay, 10);
    EXPECT_EQ(t.GetCurrentDayTimeProcess(), TimeProcess::新学年第一天);

    // Two more nine-day years: the first takes Year from 2 to 3, the second leaves it at 3 but
    // still raises AbsuluteYear to 4.
    for (int i = 0; i < 18; ++i) t.DayGone();  // year 3 stays 3
    EXPECT_EQ(t.Year, 3);
    EXPECT_EQ(t.AbsuluteYear, 4);

    t.NewGameYear();  // a new class: year 1 day 1, absolute year unchanged
    EXPECT_EQ(t.Year, 1);
    EXPECT_EQ(t.Day, 1);
    EXPECT_EQ(t.AbsuluteYear, 4);
    // The 18 days brought AbsoluteDay from 10 to 28, and NewGameYear itself counts as one more
    // day.
    EXPECT_EQ(t.AbsoluteDay, 29);
    EXPECT_EQ(t.GetCurrentDayTimeProcess(), TimeProcess::新游戏第一天);
}

TEST(TimeSystemTest, DisplayStrings) {
    EXPECT_EQ(At(2, 5).GetDisplayDayStr(), "第二年    第5天");
    // Years are spelled in Chinese up to 19; from 20 the digits are used.
    const std::pair<int, const char*> years[] = {{1, "一"}, {3, "三"}, {10, "十"}, {11, "十一"}, {19, "十九"}, {20, "20"}};
    for (auto [year, text] : years) EXPECT_EQ(At(year, 1).GetYearStr(), text) << year;
}

TEST(GlobalMemeryTest, CountsAgainstLimits) {
    GlobalMemery m;
    // A key never counted passes as zero. The check asks whether one more is allowed, so a count
    // of 1 fails limit 1 and passes limit 2.
    EXPECT_TRUE(m.CheckOneDayCount(GlobalString::喝茶, 1));
    m.OneDayCountAdd(GlobalString::喝茶, 1);
    EXPECT_EQ(m.OneDayCount.at(GlobalString::喝茶), 1);
    EXPECT_FALSE(m.CheckOneDayCount(GlobalString::喝茶, 1));
    EXPECT_TRUE(m.CheckOneDayCount(GlobalString::喝茶, 2));
    m.OneDayCountAdd(GlobalString::喝茶, 1);
    EXPECT_FALSE(m.CheckOneDayCount(GlobalString::喝茶, 2));
    EXPECT_TRUE(m.CheckOneDayCount(GlobalString::做过饭了, 1));
    m.ClearOnedayData();
    EXPECT_TRUE(m.OneDayCount.empty());
    EXPECT_TRUE(m.CheckOneDayCount(GlobalString::喝茶, 1));
}
