// The lines one screen has shown: a drawn line already shown gives way to the next one not shown,
// every line comes once before any comes again, and none comes twice running, a new screen's
// first line included.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/ShownLines.h"

using game::ShownLines;

TEST(ShownLinesTest, EveryLineOnceBeforeAnyAgainAndNeverTwiceRunning) {
    const std::vector<std::string> three{"一", "二", "三"}, one{"独"};
    struct Case {
        const char* label;
        std::vector<size_t> drawn;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"the draws as they come", {2, 0, 1}, {"三", "一", "二"}},
        {"a drawn line shown gives way to the next", {1, 1, 1}, {"二", "三", "一"}},
        {"past the end it goes round", {2, 2}, {"三", "一"}},
        // all three shown: the next round starts, the last line kept back
        {"a new round never opens with the last line", {0, 1, 2, 2, 2}, {"一", "二", "三", "一", "二"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShownLines shown;
        std::vector<std::string> got;
        for (size_t d : c.drawn) got.push_back(shown.Take(three, d));
        EXPECT_EQ(got, c.shown);
    }
    // A new screen may show everything again, the line the last screen ended on last.
    ShownLines shown;
    EXPECT_EQ(shown.Take(three, 0), "一");
    EXPECT_EQ(shown.Take(three, 1), "二");
    shown.NewScreen();
    EXPECT_EQ(shown.Take(three, 1), "三");
    EXPECT_EQ(shown.Take(three, 1), "一");  // the last screen's last line comes last
    EXPECT_EQ(shown.Take(three, 1), "二");
    // Two copies of one list (two students' events read from a save) are one list.
    const std::vector<std::string> copy = three;
    ShownLines copies;
    EXPECT_EQ(copies.Take(three, 0), "一");
    EXPECT_EQ(copies.Take(copy, 0), "二");
    // Lists of other lines are told apart; a list of one line always shows it.
    EXPECT_EQ(shown.Take(one, 0), "独");
    EXPECT_EQ(shown.Take(one, 0), "独");
    shown.NewScreen();
    EXPECT_EQ(shown.Take(one, 0), "独");
}
