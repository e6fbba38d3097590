#pragma once
// The game program itself, played by its seeded player in a temporary folder of its own:
//   chalkdust --headless --seed S --autoplay DAYS --data-dir D --autoplay-log F --autoplay-report R
//             [--keep-saves K]
// with the environment's CHALKDUST_* settings left out, so that the play depends on the seed only.
// Windowed, it plays in a window of SDL's dummy video driver (no display is needed) instead.
// Further options (the player's policy, its report) go to the program as they are given.
// The folder goes with the object.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "support/EngineFixture.h"

extern char** environ;

namespace regression {

// The golden log: this seed over this many days (scripts/rewrite-golden plays the same).
inline constexpr int kGoldenSeed = 1;
inline constexpr int kGoldenDays = 60;
inline const std::string kGoldenLog = CHALKDUST_SOURCE_DIR "/tests/regression/autoplay-seed1-60days.log";

class PlayedGame {
public:
    // `package` (when given) is a folder of files that win over the game package's own (the
    // CHALKDUST_ASSETS folder), for a play of altered data; `options` go on the command line as they are.
    PlayedGame(int seed, int days, bool keepSaves, bool windowed = false, const std::string& package = "",
               const std::string& options = "")
        : dir_(testsupport::MakeTempDir("played")) {
        std::string cmd = "env";
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "CHALKDUST_", 10) == 0) cmd += " -u " + std::string(*e, std::strchr(*e, '=') - *e);
        if (!package.empty()) cmd += " CHALKDUST_ASSETS=" + Quoted(package);
        if (windowed) cmd += " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
        cmd += " " + Quoted(CHALKDUST_GAME_PROGRAM) + (windowed ? "" : " --headless") + " --seed " + std::to_string(seed) + " --autoplay " +
               std::to_string(days) + " --data-dir " + Quoted(Path("data")) + " --autoplay-log " + Quoted(Path("log.txt")) +
               " --autoplay-report " + Quoted(Path("report.txt"));
        if (keepSaves) cmd += " --keep-saves " + Quoted(Path("saves"));
        if (!options.empty()) cmd += " " + options;
        cmd += " > " + Quoted(Path("output.txt")) + " 2>&1";
        status_ = std::system(cmd.c_str());
        log_ = eng::ReadWholeFile(Path("log.txt")).value_or("");
        output_ = eng::ReadWholeFile(Path("output.txt")).value_or("");
        report_ = eng::ReadWholeFile(Path("report.txt")).value_or("");
    }
    ~PlayedGame() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    bool ok() const { return status_ == 0; }
    const std::string& log() const { return log_; }
    const std::string& output() const { return output_; }  // what the program printed
    const std::string& report() const { return report_; }  // one line per graduation
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // The saves kept as they were written, in their order (001-gamestatisticsave.save, 002-gamesave.save, ...).
    std::vector<std::string> KeptSaves() const {
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(Path("saves"), ec)) files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }

private:
    // A path as one word of the shell (the build folder may hold spaces).
    static std::string Quoted(const std::string& path) {
        std::string out = "'";
        for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }
    std::string dir_;
    int status_ = -1;
    std::string log_, output_, report_;
};

}  // namespace regression
