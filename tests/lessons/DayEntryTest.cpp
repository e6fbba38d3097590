// The day's entry after the morning events: by the phase, the course state and the two guide
// flags, which entry is offered, what is said or shown before it, and which flag it sets.
#include <gtest/gtest.h>

#include "lessons/DayEntry.h"

using namespace game;

// ChooseDayEntry takes the day's phase and four flags and returns the entry, the steps played
// before it and the guide flags to set. The first table checks which row wins: exam day comes
// before a stage or finished courses, and a stage near the entrance exam leads to review instead
// of a lesson. The second test counts the lines in the pools behind those rows.
TEST(DayEntryTest, TheFirstMatchingRowChoosesTheEntryAndItsLines) {
    using P = TimeProcess;
    using K = DayEntryKind;
    struct Case {
        const char* what;
        P phase;
        // The last two tell whether a guide was already given. While one is false, its row starts
        // with the guide and asks for the flag to be set; once true, only a spoken line remains.
        bool stage, complete, firstComplete, firstMiddle;
        K entry;
        std::vector<std::string> steps;  // "说:" + the pool's first line, or "引:" + the guide's start
        bool setsComplete, setsMiddle;
    } cases[] = {
        {"exam day, even with a stage", P::考试日, true, false, false, false, K::考试, {"说:今天是考试日啊"}, false, false},
        {"exam day, all courses done", P::考试日, false, true, false, false, K::考试, {"说:今天是考试日啊"}, false, false},
        {"a stage on an ordinary day", P::普通, true, false, false, false, K::上课, {"说:嗯，看来同学们都到齐了"}, false, false},
        {"a stage the day before the entrance exam", P::中考前一天, true, false, false, false, K::上课, {"说:嗯，看来同学们都到齐了"}, false, false},
        {"a stage near the entrance exam, first time", P::临近中考, true, false, false, false, K::复习,
         {"引:距离中考只剩几天了", "说:快中考了"}, false, true},
        {"a stage near the entrance exam, later", P::临近中考, true, false, false, true, K::复习, {"说:开始带大家一起复习吧。"}, false, false},
        {"all done, first time", P::普通, false, true, false, false, K::复习, {"引:恭喜你已经上完了所有课程", "说:所有的课程都上完了"}, true, false},
        {"all done, later", P::普通, false, true, true, false, K::复习, {"说:开始带大家一起复习吧。"}, false, false},
        {"all done, the day before the entrance exam", P::中考前一天, false, true, true, false, K::复习,
         {"说:明天就是中考了，这是最后一课了啊。"}, false, false},
        {"a new game's first day", P::新游戏第一天, false, false, false, false, K::选课, {"说:同学们都到齐了，今天是开学第一天"}, false, false},
        {"the first year's first day: the line, then the guide", P::第一年第一天, false, false, false, false, K::选课,
         {"说:同学们都到齐了，今天是开学第一天", "引:为了开始教学"}, false, false},
        {"no stage near the entrance exam", P::临近中考, false, false, false, false, K::复习, {"引:距离中考只剩几天了", "说:快中考了"}, false, true},
        {"no stage otherwise", P::普通, false, false, false, false, K::选课, {"说:之前的课程内容完成了"}, false, false},
        {"no stage on a new school year", P::新学年第一天, false, false, false, false, K::选课, {"说:之前的课程内容完成了"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The values are matched by position, and four of them are bools, so a swapped pair would
        // still compile.
        DayEntry e = ChooseDayEntry({c.phase, c.stage, c.complete, c.firstComplete, c.firstMiddle});
        EXPECT_EQ(e.entry, c.entry);
        // Sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(e.steps.size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const DayEntryStep& s = e.steps[i];
            ASSERT_FALSE(s.lines.empty());
            std::string got = std::string(s.induction ? "引:" : "说:") + s.lines.front();
            // Compares only the beginning of the pool's first line, with the prefix telling a
            // guide from speech.
            EXPECT_EQ(got.rfind(c.steps[i], 0), 0u) << got;
        }
        EXPECT_EQ(e.setFirstTimeCompleteCourse, c.setsComplete);
        EXPECT_EQ(e.setFirstTimeToMiddleExam, c.setsMiddle);
    }
}

// Flags left out of a state are false, so {普通} alone means no stage and courses not complete.
TEST(DayEntryTest, ThePoolsHoldEveryLineOfTheirRow) {
    struct Case {
        DayEntryState state;
        // The step is 1 where a guide comes first and the spoken pool follows it, as in the first
        // review near the entrance exam.
        size_t step, lines;
    } cases[] = {
        {{TimeProcess::考试日}, 0, 3},
        {{TimeProcess::普通, true}, 0, 4},
        {{TimeProcess::普通, false, true}, 1, 4},
        {{TimeProcess::临近中考}, 1, 4},
        {{TimeProcess::临近中考, false, false, false, true}, 0, 3},
        {{TimeProcess::普通}, 0, 2},
        {{TimeProcess::第一年第一天}, 0, 1},
    };
    for (const Case& c : cases) {
        DayEntry e = ChooseDayEntry(c.state);
        // Guards the index below: a row that lost its guide would have no step 1.
        ASSERT_GT(e.steps.size(), c.step);
        EXPECT_EQ(e.steps[c.step].lines.size(), c.lines) << static_cast<int>(c.state.phase);
    }
}
