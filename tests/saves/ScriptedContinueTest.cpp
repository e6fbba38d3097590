// The README's way to play on a saved game from a script, run as it stands against the game
// program: the script taps 继续 itself and the saved day comes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/Files.h"
#include "support/EngineFixture.h"

namespace {

// The indented block that follows the README's paragraph on saved games and scripts.
std::string ReadmeContinueScript() {
    const std::string readme = eng::ReadWholeFile(CHALKDUST_SOURCE_DIR "/README.md").value_or("");
    size_t at = readme.find("A saved game can be played on from a script");
    if (at == std::string::npos) return "";
    std::istringstream rest(readme.substr(at));
    std::string line, script;
    bool inBlock = false;
    while (std::getline(rest, line)) {
        bool code = line.rfind("    ", 0) == 0;
        if (code) script += line.substr(4) + "\n";
        if (inBlock && !code) break;
        inBlock = inBlock || code;
    }
    return script;
}

int RunGame(const std::string& args, const std::string& output) {
    const std::string cmd = "env -u CHALKDUST_DATA_DIR -u CHALKDUST_PLATFORM '" CHALKDUST_GAME_PROGRAM "' --headless " + args + " > '" + output + "' 2>&1";
    return std::system(cmd.c_str());
}

TEST(ScriptedContinue, TheReadmesScriptPlaysOnTheSavedGame) {
    const std::string script = ReadmeContinueScript();
    ASSERT_NE(script.find("tap GameContinueBtn"), std::string::npos) << "the README gives the script:\n" << script;
    const std::string dir = testsupport::MakeTempDir("continue"), data = dir + "/data";
    ASSERT_EQ(RunGame("--seed 2 --autoplay 1 --data-dir '" + data + "'", dir + "/played.txt"), 0);
    ASSERT_TRUE(eng::FileExists(data + "/gamesave.save"));
    ASSERT_TRUE(eng::AtomicWriteFile(dir + "/script.txt", script + "dump " + dir + "/ui.txt\n"));
    EXPECT_EQ(RunGame("--data-dir '" + data + "' --script '" + dir + "/script.txt'", dir + "/output.txt"), 0)
        << eng::ReadWholeFile(dir + "/output.txt").value_or("");
    const std::string ui = eng::ReadWholeFile(dir + "/ui.txt").value_or("");
    EXPECT_EQ(ui.find("/LoadGamePanel/"), std::string::npos) << "the title has gone:\n" << ui;
    // the saved day: the top bar, or the after-class screen that stands over it
    EXPECT_TRUE(ui.find("体力") != std::string::npos || ui.find("/AfterClass/") != std::string::npos) << "the saved day is on screen:\n" << ui;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
