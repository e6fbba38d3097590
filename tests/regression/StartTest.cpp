// What the game program loads to show its title: a start that asks no service loads no network
// library, one that makes no sound no mixer, and one that draws only the game's own pictures no
// general picture library (nor what any of them brings along).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "core/InstanceLock.h"
#include "engine/Files.h"
#include "engine/Log.h"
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

// Whether a lock file at `path` is held: another open of it cannot take it.
bool LockHeld(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// A lock that is no file (a folder, a link, a link to nothing, a pipe) shuts no one out: it is kept
// aside as "name.damaged", as the folder's other damaged files are, and a fresh lock file is
// taken, and held, in its place.
TEST(GameStart, ALockThatIsNoFileIsSetAsideAndAFreshOneTaken) {
    namespace fs = std::filesystem;
    const std::string dir = testsupport::MakeTempDir("lock");
    const std::string lock = dir + "/" + game::kDataFolderLockName;
    const std::string aside = lock + ".damaged";
    eng::DataFolder::Set(dir);
    struct Case {
        const char* label;
        void (*make)(const std::string& lock, const std::string& dir);
        fs::file_type kept;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& l, const std::string&) {
             fs::create_directory(l);
             eng::AtomicWriteFile(l + "/inside", "kept");
         }, fs::file_type::directory},
        {"a link to a file", [](const std::string& l, const std::string& d) {
             eng::AtomicWriteFile(d + "/elsewhere", "untouched");
             fs::create_symlink(d + "/elsewhere", l);
         }, fs::file_type::symlink},
        {"a link to nothing", [](const std::string& l, const std::string& d) { fs::create_symlink(d + "/nothing", l); },
         fs::file_type::symlink},
        {"a pipe", [](const std::string& l, const std::string&) { ASSERT_EQ(::mkfifo(l.c_str(), 0600), 0); },
         fs::file_type::fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code ec;
        fs::remove_all(lock, ec);
        fs::remove_all(aside, ec);
        c.make(lock, dir);
        std::string error;
        eng::LogCapture log;
        EXPECT_EQ(game::LockDataFolder(&error), game::LockOutcome::Go) << error;
        EXPECT_TRUE(log.Contains("kept as " + aside)) << "the log does not say where it is kept";
        EXPECT_EQ(fs::symlink_status(lock).type(), fs::file_type::regular);
        EXPECT_TRUE(LockHeld(lock)) << "the fresh lock file is not held";
        EXPECT_EQ(fs::symlink_status(aside).type(), c.kept) << "what stood there was not kept aside";
    }
    // What was set aside is kept as it was: the folder with its file, the link with its target.
    EXPECT_EQ(eng::ReadWholeFile(dir + "/elsewhere").value_or(""), "untouched");
    std::error_code ec;
    fs::remove_all(lock, ec);
    eng::DataFolder::Set(dir + "/gone");
    fs::remove_all(dir, ec);
}

// The game itself: a folder in the lock's place starts the game; one that cannot be moved aside
// (every name beside it taken) stops it, and the player is told the lock is damaged, not that a
// game runs.
TEST(GameStart, AGameStartsOverALockThatIsNoFileAndSaysWhenItCannotBeMoved) {
    namespace fs = std::filesystem;
    const std::string dir = testsupport::MakeTempDir("start");
    const std::string data = dir + "/data";
    const std::string lock = data + "/" + game::kDataFolderLockName;
    const std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"" CHALKDUST_GAME_PROGRAM "\" --headless --frames 1 --data-dir \"" +
                            data + "\" > \"" + dir + "/output.txt\" 2>&1";
    fs::create_directories(lock);
    EXPECT_EQ(std::system(cmd.c_str()), 0) << eng::ReadWholeFile(dir + "/output.txt").value_or("");
    EXPECT_EQ(fs::symlink_status(lock).type(), fs::file_type::regular);
    EXPECT_TRUE(fs::is_directory(lock + ".damaged"));
    // Every name the lock could be kept under is taken.
    fs::remove(lock);
    fs::create_directories(lock);
    for (int i = 2; i <= 99; ++i) fs::create_directory(lock + ".damaged" + std::to_string(i));
    EXPECT_NE(std::system(cmd.c_str()), 0);
    const std::string told = eng::ReadWholeFile(dir + "/output.txt").value_or("");
    EXPECT_NE(told.find(game::kLockIsNoFileText), std::string::npos) << told;
    EXPECT_EQ(told.find(game::kAlreadyRunningText), std::string::npos) << told;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
