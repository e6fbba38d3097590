// The regression log: sixty days of one seed, played by the game program, give exactly the log
// kept beside this test. A change to the game's numbers shows here as a diff; a meant change is
// accepted with scripts/rewrite-golden.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "regression/PlayedGame.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The first differing lines as a short unified diff. A line is a day, so the two logs are
// compared day by day: the first `most` days that differ, each with two days of context, and how
// many differ in all.
std::string ShortDiff(const std::string& kept, const std::string& played, size_t most) {
    const size_t context = 2;
    std::vector<std::string> a = Lines(kept), b = Lines(played);
    size_t n = std::max(a.size(), b.size());
    auto same = [&](size_t i) { return i < a.size() && i < b.size() && a[i] == b[i]; };
    std::vector<size_t> differ;
    for (size_t i = 0; i < n; ++i)
        if (!same(i)) differ.push_back(i);
    std::ostringstream out;
    out << "--- kept\n+++ played\n";
    for (size_t k = 0; k < differ.size() && k < most;) {
        // One hunk: the differing days whose contexts meet.
        size_t from = differ[k] > context ? differ[k] - context : 0, last = differ[k];
        while (k + 1 < differ.size() && k + 1 < most && differ[k + 1] <= last + 2 * context + 1) last = differ[++k];
        ++k;
        size_t to = std::min(n, last + context + 1), countA = 0, countB = 0;
        std::ostringstream body;
        for (size_t i = from; i < to; ++i) {
            if (same(i)) {
                body << " " << a[i] << "\n";
                ++countA, ++countB;
                continue;
            }
            if (i < a.size()) body << "-" << a[i] << "\n", ++countA;
            if (i < b.size()) body << "+" << b[i] << "\n", ++countB;
        }
        out << "@@ -" << from + 1 << "," << countA << " +" << from + 1 << "," << countB << " @@\n" << body.str();
    }
    out << "(" << differ.size() << " of " << n << " days differ)\n";
    return out.str();
}

TEST(RegressionLog, SixtyDaysOfTheGoldenSeedGiveTheKeptLog) {
    auto kept = eng::ReadWholeFile(regression::kGoldenLog);
    ASSERT_TRUE(kept) << regression::kGoldenLog << " is missing: make it with scripts/rewrite-golden";
    regression::PlayedGame game(regression::kGoldenSeed, regression::kGoldenDays, false);
    ASSERT_TRUE(game.ok()) << game.output();
    if (game.log() == *kept) return;
    ADD_FAILURE() << "the autoplay log of seed " << regression::kGoldenSeed << " over " << regression::kGoldenDays
                  << " days differs from " << regression::kGoldenLog << ":\n"
                  << ShortDiff(*kept, game.log(), 3)
                  << "If the game's numbers were meant to change, accept the new log with scripts/rewrite-golden "
                     "and commit it with the change.";
}

// With a window, the seeded player plays the same days as headless: its frames are counted in
// 1/60 s steps there too (on the real clock they came too fast for the title to come in).
TEST(RegressionLog, InAWindowTheGoldenSeedPlaysTheKeptDays) {
    auto kept = eng::ReadWholeFile(regression::kGoldenLog);
    ASSERT_TRUE(kept) << regression::kGoldenLog << " is missing: make it with scripts/rewrite-golden";
    const size_t days = 2;
    regression::PlayedGame game(regression::kGoldenSeed, static_cast<int>(days), false, true);
    ASSERT_TRUE(game.ok()) << game.output();
    EXPECT_EQ(game.output().find("[error]"), std::string::npos) << game.output();
    std::vector<std::string> want = Lines(*kept);
    want.resize(std::min(want.size(), days));
    EXPECT_EQ(Lines(game.log()), want);
}

}  // namespace
