// The careful seeded player over three classes, for the mean of seeds 1 to 5: good play shows in
// the first class already (at most one graduate a seed fails to reach a middle school, and the
// fame opens home visits before day 20), every favourite villager's first bond has begun by the
// second graduation in every seed, and by the third class most graduates reach a county school or
// better; in the third class, its results secure, it hunts achievements (its light meal unlocks
// 为了减肥 in some seed), and in the first days of the fourth, up to the one before the exam, it
// makes the class gloomy on purpose in most seeds (痛苦面具, which three classes of its care
// never unlock). The day log gives the fame, the player's report each graduation's schools, bonds
// and achievements, the saved game what was unlocked since.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoPlayerCareful.h"
#include "engine/Files.h"
#include "regression/PlayedGame.h"
#include "core/School.h"

namespace {

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, by);) out.push_back(part);
    return out;
}

// The schools of one graduation line of the report ("day N", "achievements ...", "bonds ...",
// "earned ...", then "SCORE SCHOOL" for each graduate).
std::vector<game::School> Schools(const std::string& line) {
    std::vector<game::School> out;
    std::vector<std::string> fields = Split(line, '\t');
    for (size_t i = 4; i < fields.size(); ++i) {
        size_t space = fields[i].find(' ');
        auto school = game::ParseEnum<game::School>(space == std::string::npos ? "" : fields[i].substr(space + 1));
        EXPECT_TRUE(school) << "not a graduate: " << fields[i];
        if (school) out.push_back(*school);
    }
    return out;
}

// The favourite villagers whose bond has not begun, of one graduation line ("bonds NAME:LEVEL,...").
std::vector<std::string> Unbonded(const std::string& line) {
    std::vector<std::string> out;
    std::vector<std::string> fields = Split(line, '\t');
    const std::string head = "bonds ";
    EXPECT_TRUE(fields.size() > 2 && fields[2].rfind(head, 0) == 0 && fields[2].size() > head.size()) << "no favourites: " << line;
    if (fields.size() <= 2 || fields[2].size() <= head.size()) return out;
    for (const std::string& bond : Split(fields[2].substr(head.size()), ',')) {
        size_t colon = bond.find(':');
        if (colon == std::string::npos || std::stoi(bond.substr(colon + 1)) < 1) out.push_back(bond);
    }
    return out;
}

// The first day (counted from 1) whose line in the day log shows more fame than `fame`; 0 for none.
int FirstDayAbove(const std::string& log, int fame) {
    std::vector<std::string> days = Split(log, '\n');
    for (size_t d = 0; d < days.size(); ++d)
        for (const std::string& field : Split(days[d], '\t'))
            if (field.rfind("名声 ", 0) == 0 && std::stoi(field.substr(std::string("名声 ").size())) > fame)
                return static_cast<int>(d) + 1;
    return 0;
}

TEST(CarefulPlay, ThreeClassesRewardTheCarefulPlayer) {
    // The curve is the mean of five seeds; their plays run side by side.
    // The fourth class's first days, the gloomy class's hunt, follow the third graduation.
    const int seeds = 5, classes = 3, daysPerClass = 25, huntDays = game::careful::kGloomLastDay;
    std::vector<std::unique_ptr<regression::PlayedGame>> games(seeds);
    std::vector<std::thread> plays;
    // Every text the game showed, a file a seed.
    const std::string texts = testsupport::MakeTempDir("careful-texts");
    for (int s = 0; s < seeds; ++s)
        plays.emplace_back([&games, &texts, s] {
            games[static_cast<size_t>(s)] = std::make_unique<regression::PlayedGame>(
                s + 1, classes * daysPerClass + huntDays, false, false, "",
                "--autoplay-policy careful --text-log '" + texts + "/" + std::to_string(s + 1) + ".txt'");
        });
    for (std::thread& t : plays) t.join();

    int failed = 0, dayAbove200 = 0, countyOrBetter = 0, thirdClass = 0, lightMeals = 0, gloomyClasses = 0;
    for (int s = 0; s < seeds; ++s) {
        const regression::PlayedGame& game = *games[static_cast<size_t>(s)];
        ASSERT_TRUE(game.ok()) << "seed " << s + 1 << ": " << game.output();
        std::vector<std::string> graduations = Split(game.report(), '\n');
        ASSERT_EQ(graduations.size(), static_cast<size_t>(classes)) << "seed " << s + 1 << ":\n" << game.report();
        std::vector<game::School> first = Schools(graduations[0]), third = Schools(graduations[2]);
        ASSERT_EQ(first.size(), 6u) << graduations[0];
        ASSERT_EQ(third.size(), 6u) << graduations[2];
        failed += static_cast<int>(std::count(first.begin(), first.end(), game::School::落榜));
        for (const std::string& villager : Unbonded(graduations[1])) ADD_FAILURE() << "seed " << s + 1 << ": no bond by the second graduation with " << villager;
        // A seed whose fame stays at 200 or below through the first class counts as the day after it.
        int day = FirstDayAbove(game.log(), 200);
        dayAbove200 += day > 0 && day <= daysPerClass ? day : daysPerClass + 1;
        countyOrBetter += static_cast<int>(
            std::count_if(third.begin(), third.end(), [](game::School school) { return school >= game::School::县级普通中学; }));
        thirdClass += static_cast<int>(third.size());
        std::vector<std::string> fields = Split(graduations[2], '\t');
        lightMeals += fields.size() > 1 && fields[1].find("为了减肥") != std::string::npos;
        EXPECT_TRUE(fields.size() > 1 && fields[1].find("痛苦面具") == std::string::npos)
            << "seed " << s + 1 << ": the class was gloomy before the careful player meant it: " << graduations[2];
        // The saved game names the achievements unlocked (its records hold their names as text).
        gloomyClasses += eng::ReadWholeFile(game.Path("data/gamesave.save")).value_or("").find("痛苦面具") != std::string::npos;
        // It asks for nothing it cannot pay: no purchase refused for money (fertiliser comes in
        // packs of 20), nothing refused for points (a plot's tap, a fishing trip, the popcorn), no
        // sowing or feeding with the seed or fertiliser used up, no popcorn without the corn.
        const char* const refusals[] = {"资金不足", "体力不够了，需要", "用完了！", "玉米不够了，需要", "没有玉米了"};
        for (const std::string& line : Split(eng::ReadWholeFile(texts + "/" + std::to_string(s + 1) + ".txt").value_or(""), '\n'))
            for (const char* refusal : refusals) EXPECT_EQ(line.find(refusal), std::string::npos) << "seed " << s + 1 << ": " << line;
    }
    std::error_code ec;
    std::filesystem::remove_all(texts, ec);
    EXPECT_LE(failed, seeds) << "more than one graduate of the first class fails a seed";
    EXPECT_LT(dayAbove200, 20 * seeds) << "the fame passes 200 on day " << static_cast<double>(dayAbove200) / seeds << " on the mean";
    EXPECT_GT(2 * countyOrBetter, thirdClass) << countyOrBetter << " of the third class reach a county school";
    EXPECT_GE(lightMeals, 1) << "no seed's careful player cooked its light meal in the third class";
    // The hunt works in most seeds, not by the luck of one or two.
    EXPECT_GT(2 * gloomyClasses, seeds) << "only " << gloomyClasses << " of " << seeds
                                        << " seeds' careful players made the fourth class gloomy in its first days";
}

// The default seeded player plays as a casual player would: no care for moods, meals or extra
// lessons. Its first class still mostly reaches a middle school: at most a third of the graduates
// of seeds 1 to 10 fail.
TEST(CasualPlay, MostOfACasualFirstClassPasses) {
    const int seeds = 10;
    std::vector<std::unique_ptr<regression::PlayedGame>> games(seeds);
    std::vector<std::thread> plays;
    for (int s = 0; s < seeds; ++s)
        plays.emplace_back([&games, s] { games[static_cast<size_t>(s)] = std::make_unique<regression::PlayedGame>(s + 1, 25, false, false, ""); });  // one class
    for (std::thread& t : plays) t.join();
    int failed = 0, graduates = 0;
    for (int s = 0; s < seeds; ++s) {
        const regression::PlayedGame& game = *games[static_cast<size_t>(s)];
        ASSERT_TRUE(game.ok()) << "seed " << s + 1 << ": " << game.output();
        std::vector<std::string> graduations = Split(game.report(), '\n');
        ASSERT_EQ(graduations.size(), 1u) << "seed " << s + 1 << ":\n" << game.report();
        std::vector<game::School> first = Schools(graduations[0]);
        failed += static_cast<int>(std::count(first.begin(), first.end(), game::School::落榜));
        graduates += static_cast<int>(first.size());
    }
    EXPECT_EQ(graduates, 6 * seeds);
    EXPECT_LE(3 * failed, graduates) << failed << " of " << graduates << " graduates of a casual first class fail";
}

// The policy is named on the command line; a name the player does not know is refused before any
// play.
TEST(CarefulPlay, AnUnknownPolicyIsRefused) {
    regression::PlayedGame game(1, 1, false, false, "", "--autoplay-policy reckless");
    EXPECT_FALSE(game.ok());
    EXPECT_NE(game.output().find("--autoplay-policy"), std::string::npos) << game.output();
    EXPECT_TRUE(game.log().empty());
}

}  // namespace
