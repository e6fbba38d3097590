// What the game program loads to show its title: a start that asks no service loads no network
// library, one that makes no sound no mixer, and one that draws only the game's own pictures no
// general picture library (nor what any of them brings along).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/InstanceLock.h"
#include "engine/Files.h"
#include "support/EngineFixture.h"

namespace {

TEST(GameStart, TheTitleLoadsNoNetworkSoundOrPictureLibrary) {
    namespace fs = std::filesystem;
    const std::string dir = testsupport::MakeTempDir("start");
    // The dynamic loader names each library it loads in its trace (one file per process).
    const std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_DEBUG=files LD_DEBUG_OUTPUT=\"" + dir +
                            "/loader\" \"" CHALKDUST_GAME_PROGRAM "\" --headless --frames 1 --data-dir \"" + dir +
                            "/data\" > \"" + dir + "/output.txt\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << eng::ReadWholeFile(dir + "/output.txt").value_or("");
    std::string trace;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("loader", 0) == 0) trace += eng::ReadWholeFile(e.path().string()).value_or("");
    ASSERT_NE(trace.find("libSDL2"), std::string::npos) << "no loader trace was written";
    for (const char* library : {"libcurl", "libssl", "libcrypto.so", "libnghttp2", "libssh2", "libldap", "libkrb5",
                                "libSDL2_mixer", "libfluidsynth", "libmodplug", "libSDL2_image", "libtiff", "libwebp"})
        EXPECT_EQ(trace.find(library), std::string::npos) << library << " was loaded at start";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A second game on a data folder that a game holds is refused and told so, in Chinese; once the
// first has gone, the folder starts a game again.
TEST(GameStart, ASecondGameOnTheSameDataFolderIsToldAndStopsAtOnce) {
    namespace fs = std::filesystem;
    const std::string dir = testsupport::MakeTempDir("start");
    fs::create_directories(dir + "/data");
    const std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"" CHALKDUST_GAME_PROGRAM "\" --headless --frames 1 --data-dir \"" +
                            dir + "/data\" > \"" + dir + "/output.txt\" 2>&1";
    // The first game's hold on the folder, as a running game keeps it.
    const int fd = ::open((dir + "/data/" + game::kDataFolderLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_NE(std::system(cmd.c_str()), 0);
    const std::string told = eng::ReadWholeFile(dir + "/output.txt").value_or("");
    EXPECT_NE(told.find(game::kAlreadyRunningText), std::string::npos) << told;
    EXPECT_FALSE(fs::exists(dir + "/data/gamestatisticsave.save")) << "the second game wrote nothing";
    ::close(fd);
    EXPECT_EQ(std::system(cmd.c_str()), 0) << eng::ReadWholeFile(dir + "/output.txt").value_or("");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// One seed deals one hand: the card lesson's deck is shuffled from the game's seeded source.
TEST(GameStart, OneSeedDealsTheCardLessonOneHand) {
    namespace fs = std::filesystem;
    const std::string dir = testsupport::MakeTempDir("start");
    auto hand = [&](int run) {
        const std::string at = dir + "/" + std::to_string(run);
        const std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"" CHALKDUST_GAME_PROGRAM
                                "\" --headless --seed 3 --open CardSystem --frames 400 --data-dir \"" + at + "/data\" --dump-ui \"" + at +
                                "-ui.txt\" > \"" + at + "-output.txt\" 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << eng::ReadWholeFile(at + "-output.txt").value_or("");
        std::string cards;
        const std::string ui = eng::ReadWholeFile(at + "-ui.txt").value_or("");
        for (size_t from = 0, to; from < ui.size(); from = to + 1) {
            to = ui.find('\n', from);
            if (to == std::string::npos) to = ui.size();
            const std::string line = ui.substr(from, to - from);
            if (line.find("/CardNameText\t") != std::string::npos) cards += line.substr(line.rfind('\t') + 1) + " ";
        }
        return cards;
    };
    const std::string first = hand(1);
    EXPECT_NE(first, "") << "no hand was dealt";
    EXPECT_EQ(hand(2), first);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A folder or a link in the lock file's place is refused as a held lock is: either would let a
// second game run beside the first.
TEST(GameStart, AFolderOrALinkInTheLocksPlaceIsRefused) {
    namespace fs = std::filesystem;
    const std::string dir = testsupport::MakeTempDir("lock");
    const std::string lock = dir + "/" + game::kDataFolderLockName;
    eng::DataFolder::Set(dir);
    struct Case {
        const char* label;
        void (*make)(const std::string& lock, const std::string& dir);
    };
    const Case cases[] = {
        {"a folder", [](const std::string& l, const std::string&) { fs::create_directory(l); }},
        {"a link to a file", [](const std::string& l, const std::string& d) {
             eng::AtomicWriteFile(d + "/elsewhere", "");
             fs::create_symlink(d + "/elsewhere", l);
         }},
        {"a link to nothing", [](const std::string& l, const std::string& d) { fs::create_symlink(d + "/nothing", l); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code ec;
        fs::remove_all(lock, ec);
        c.make(lock, dir);
        std::string error;
        EXPECT_FALSE(game::LockDataFolder(&error));
        EXPECT_NE(error.find(game::kDataFolderLockName), std::string::npos) << error;
    }
    std::error_code ec;
    fs::remove_all(lock, ec);
    eng::DataFolder::Set(dir + "/gone");
    fs::remove_all(dir, ec);
}

}  // namespace
