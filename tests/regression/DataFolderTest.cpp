// Where the game program keeps the player's data when nothing on its command line says: the
// folder the environment names, as on every desktop so far, or none at all (as on a phone, where
// the system's own folder is used and, failing that, nothing is kept). Never the working directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "support/EngineFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Every file below a folder, as paths relative to it.
std::string FilesBelow(const fs::path& dir) {
    std::string out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        out += fs::relative(it->path(), dir).string() + "\n";
    return out;
}

struct FolderCase {
    const char* label;
    const char* home;  // relative to the test's folder, or as written after "="; null: unset
    const char* xdg;
    const char* own;  // CHALKDUST_DATA_DIR
    const char* saveAt;  // where the save must land; null: nowhere
};

TEST(DataFolder, APlayedDayKeepsItsSaveWhereTheEnvironmentSaysAndNeverInTheWorkingDirectory) {
    const FolderCase cases[] = {
        {"HOME and XDG_DATA_HOME unset", nullptr, nullptr, nullptr, nullptr},
        {"HOME only", "home", nullptr, nullptr, "home/.local/share/chalkdust/gamesave.save"},
        {"XDG_DATA_HOME", "home", "xdg", nullptr, "xdg/chalkdust/gamesave.save"},
        {"CHALKDUST_DATA_DIR", "home", "xdg", "own", "own/gamesave.save"},
        // A value that is empty, relative or the root names no folder: never the working
        // directory, never the root.
        {"HOME empty", "=", nullptr, nullptr, nullptr},
        {"HOME relative", "=home", nullptr, nullptr, nullptr},
        {"HOME the root", "=/", nullptr, nullptr, nullptr},
        {"XDG_DATA_HOME empty", nullptr, "=", nullptr, nullptr},
        {"XDG_DATA_HOME relative", "home", "=xdg", nullptr, "home/.local/share/chalkdust/gamesave.save"},
    };
    auto value = [](const fs::path& dir, const char* v) { return Quoted(v[0] == '=' ? std::string(v + 1) : (dir / v).string()); };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path dir = testsupport::MakeTempDir("folder");
        fs::create_directories(dir / "work");
        std::string cmd = "cd " + Quoted((dir / "work").string()) + " && env -u HOME -u XDG_DATA_HOME";
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "CHALKDUST_", 10) == 0) cmd += " -u " + std::string(*e, std::strchr(*e, '=') - *e);
        if (c.home) cmd += " HOME=" + value(dir, c.home);
        if (c.xdg) cmd += " XDG_DATA_HOME=" + value(dir, c.xdg);
        if (c.own) cmd += " CHALKDUST_DATA_DIR=" + Quoted((dir / c.own).string());
        cmd += " " + Quoted(CHALKDUST_GAME_PROGRAM) + " --headless --seed 2 --autoplay 1 --text-log " + Quoted((dir / "texts.txt").string()) +
               " > " + Quoted((dir / "output.txt").string()) + " 2>&1";
        const int status = std::system(cmd.c_str());
        const std::string output = eng::ReadWholeFile((dir / "output.txt").string()).value_or("");
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(FilesBelow(dir / "work"), "") << "written into the working directory";
        if (c.saveAt) {
            EXPECT_TRUE(fs::is_regular_file(dir / c.saveAt)) << FilesBelow(dir);
        } else {
            EXPECT_EQ(FilesBelow(dir), "output.txt\ntexts.txt\nwork\n") << "kept somewhere with no folder to keep it in";
            EXPECT_NE(output.find("nothing can be saved"), std::string::npos) << output;
            // The player is told, by the notice a save that cannot be written leaves on the HUD.
            const std::string texts = eng::ReadWholeFile((dir / "texts.txt").string()).value_or("");
            EXPECT_NE(texts.find("存档失败：存档没能写入"), std::string::npos) << "the player was not told no save is kept";
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

}  // namespace
