// The game's command line: the usage text tells its name and the seeded player's options as the
// program has always printed them, and the seeded player's options parse as they always have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameEntry.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "support/FolderNames.h"

namespace {

std::string Usage() { return eng::UsageText(game::CommandLineOptions(), game::CommandLineNames()); }

TEST(ProgramCommandLine, TheUsageTellsTheGamesNameAndItsPlayersOptions) {
    const std::string usage = Usage();
    EXPECT_EQ(usage.rfind("usage: chalkdust [options]\n", 0), 0u) << usage;
    for (const char* lines : {
             "  --data-dir DIR      the player's data folder (default: $XDG_DATA_HOME/chalkdust, else\n"
             "                      ~/.local/share/chalkdust; the environment variable CHALKDUST_DATA_DIR\n"
             "                      also moves it)\n"
             "  --assets DIR",
             "  --dump-ui FILE      write every visible text (path, rectangle, text) before exiting\n"
             "  --autoplay DAYS     play DAYS days through the UI by the seeded player, then exit\n"
             "  --autoplay-log FILE   write one line per day played (date, teacher, students)\n"
             "  --autoplay-trace FILE write every panel seen open and every node tapped\n"
             "  --dump-state FILE   write the game's state",
         })
        EXPECT_NE(usage.find(lines), std::string::npos) << "missing:\n" << lines << "\nin:\n" << usage;
}

// The README's list of options gives the data folder's default in the words --help prints.
TEST(ProgramCommandLine, TheReadmeGivesTheDataFoldersDefaultAsTheHelpDoes) {
    // The entry from its option's name to the end of its bracket, with every run of spaces and
    // line breaks made one space.
    auto entry = [](const std::string& text) {
        const size_t at = text.find("--data-dir DIR"), end = at == std::string::npos ? at : text.find(')', at);
        if (end == std::string::npos) return std::string("(no entry)");
        std::string out;
        for (char c : text.substr(at, end + 1 - at))
            if (c != ' ' && c != '\n') out += c;
            else if (!out.empty() && out.back() != ' ') out += ' ';
        return out;
    };
    const std::string readme = eng::ReadWholeFile(CHALKDUST_SOURCE_DIR "/README.md").value_or("");
    ASSERT_FALSE(readme.empty());
    EXPECT_EQ(entry(readme), entry(Usage()));
}

// The names the program hands the engine find the player's data where it has always been.
TEST(ProgramCommandLine, TheGamesNamesFindThePlayersDataWhereItWas) {
    testsupport::ExpectFoldersFound(game::CommandLineNames().dataFolder, "CHALKDUST_DATA_DIR",
                                    {
                                        {"CHALKDUST_DATA_DIR set", true, true, "own"},
                                        {"XDG_DATA_HOME set", false, true, "xdg/chalkdust"},
                                        {"neither", false, false, "home/.local/share/chalkdust"},
                                    });
}

TEST(ProgramCommandLine, TheSeededPlayersOptionsParseAsTheyDid) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        const char* error;
        int64_t days;  // the days the seeded player is asked to play
        const char* log;
        const char* trace;
    };
    const Case cases[] = {
        {{"--autoplay", "60", "--autoplay-log", "a.log", "--autoplay-trace", "t.txt"}, true, "", 60, "a.log", "t.txt"},
        {{"--autoplay", "0"}, false, "--autoplay needs a number of days >= 1", 0, "", ""},
        {{"--autoplay", "-3"}, false, "--autoplay needs a number of days >= 1", 0, "", ""},
        {{"--autoplay", "2x"}, false, "--autoplay needs a number of days >= 1", 0, "", ""},
        {{"--autoplay", ""}, false, "--autoplay needs a number of days >= 1", 0, "", ""},
        {{"--autoplay"}, false, "--autoplay needs a value", 0, "", ""},
        {{"--autoplay-log"}, false, "--autoplay-log needs a value", 0, "", ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"chalkdust"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        eng::AppOptions options;
        std::string error;
        const std::string seen = c.args.size() > 1 ? std::string(c.args[0]) + " " + c.args[1] : c.args[0];
        EXPECT_EQ(eng::ParseArgs(static_cast<int>(argv.size()), const_cast<char**>(argv.data()), options, error,
                                 game::CommandLineOptions()),
                  c.ok)
            << seen;
        EXPECT_EQ(error, c.error) << seen;
        EXPECT_EQ(game::AutoplayDays(options), c.days) << seen;
        auto given = [&](const char* name) { return options.extra.count(name) ? options.extra.at(name) : std::string(); };
        EXPECT_EQ(given("--autoplay-log"), c.log) << seen;
        EXPECT_EQ(given("--autoplay-trace"), c.trace) << seen;
    }
}

}  // namespace
