// The game program run with --dump-state: it goes past the title into a new game and writes that
// game's class, without touching the saved game in the player's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "support/EngineFixture.h"

namespace {

TEST(DumpStateRun, WritesTheNewGamesSixStudentsAndLeavesTheSavedGameAlone) {
    const std::string dir = testsupport::MakeTempDir("dump-state");
    const std::string data = dir + "/data", state = dir + "/state.json", saved = data + "/gamesave.save";
    std::filesystem::create_directories(data);
    // Plain text rather than a real save, since the test only compares bytes: the run must leave
    // exactly this string behind.
    const std::string keep = "the player's own game";
    ASSERT_TRUE(eng::AtomicWriteFile(saved, keep, nullptr));
    // The two variables are dropped from the child's environment so that a setting in the
    // developer's shell cannot reach the run. The single quotes keep the paths whole in the shell.
    const std::string cmd = "env -u CHALKDUST_DATA_DIR -u CHALKDUST_PLATFORM '" CHALKDUST_GAME_PROGRAM "' --headless --data-dir '" + data +
                            "' --dump-state '" + state + "' > '" + dir + "/output.txt' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << eng::ReadWholeFile(dir + "/output.txt").value_or("");
    // A state file that was never written becomes an empty object, so the checks below report the
    // failure instead of an empty optional being used.
    eng::Json doc = eng::ParseJson(eng::ReadWholeFile(state).value_or("{}"));
    EXPECT_EQ(doc.value("startUpDone", false), true);
    ASSERT_TRUE(doc.contains("students") && doc["students"].is_array());
    ASSERT_EQ(doc["students"].size(), 6u);
    for (const auto& s : doc["students"]) {
        EXPECT_FALSE(s.value("name", std::string()).empty());
        EXPECT_TRUE(s.contains("values") && s["values"].contains("知识"));
    }
    EXPECT_EQ(doc["calendar"].value("Year", 0), 1) << "the first day of a new game";
    EXPECT_EQ(eng::ReadWholeFile(saved).value_or(""), keep) << "the saved game is not replaced";
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
