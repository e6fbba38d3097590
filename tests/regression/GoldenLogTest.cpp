// The regression log: sixty days of one seed, played by the game program, give exactly the log
// kept beside this test. A change to the game's numbers shows here as a diff; a meant change is
// accepted with scripts/rewrite-golden.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Files.h"
#include "regression/PlayedGame.h"

namespace {

// The first differences as a short unified diff (diff's own output, cut after `lines` lines).
std::string ShortDiff(const std::string& kept, const std::string& played, int lines) {
    std::string cmd = "diff -u --label kept --label played " + kept + " " + played + " | head -n " + std::to_string(lines);
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

TEST(RegressionLog, SixtyDaysOfTheGoldenSeedGiveTheKeptLog) {
    auto kept = eng::ReadWholeFile(regression::kGoldenLog);
    ASSERT_TRUE(kept) << regression::kGoldenLog << " is missing: make it with scripts/rewrite-golden";
    regression::PlayedGame game(regression::kGoldenSeed, regression::kGoldenDays, false);
    ASSERT_TRUE(game.ok()) << game.output();
    if (game.log() == *kept) return;
    ADD_FAILURE() << "the autoplay log of seed " << regression::kGoldenSeed << " over " << regression::kGoldenDays
                  << " days differs from " << regression::kGoldenLog << ":\n"
                  << ShortDiff(regression::kGoldenLog, game.Path("log.txt"), 30)
                  << "If the game's numbers were meant to change, accept the new log with scripts/rewrite-golden "
                     "and commit it with the change.";
}

}  // namespace
