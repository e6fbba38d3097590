// The careful seeded player over three classes: good play shows in the first class already (at
// most one graduate fails to reach a middle school, and the fame opens home visits before day 20)
// and by the third class most graduates reach a county school or better. The day log gives the
// fame, the player's report each graduation's schools.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "regression/PlayedGame.h"
#include "students/School.h"

namespace {

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, by);) out.push_back(part);
    return out;
}

// The schools of one graduation line of the report ("day N", "achievements ...", "bonds ...",
// then "SCORE SCHOOL" for each graduate).
std::vector<game::School> Schools(const std::string& line) {
    std::vector<game::School> out;
    std::vector<std::string> fields = Split(line, '\t');
    for (size_t i = 3; i < fields.size(); ++i) {
        size_t space = fields[i].find(' ');
        auto school = game::ParseEnum<game::School>(space == std::string::npos ? "" : fields[i].substr(space + 1));
        EXPECT_TRUE(school) << "not a graduate: " << fields[i];
        if (school) out.push_back(*school);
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
    const int seed = 1, classes = 3, daysPerClass = 25;
    regression::PlayedGame game(seed, classes * daysPerClass, false, false, "--autoplay-policy careful");
    ASSERT_TRUE(game.ok()) << game.output();
    std::vector<std::string> graduations = Split(game.report(), '\n');
    ASSERT_EQ(graduations.size(), static_cast<size_t>(classes)) << game.report();

    std::vector<game::School> first = Schools(graduations[0]);
    ASSERT_EQ(first.size(), 6u) << graduations[0];
    EXPECT_LE(std::count(first.begin(), first.end(), game::School::落榜), 1) << graduations[0];
    int day = FirstDayAbove(game.log(), 200);
    EXPECT_TRUE(day > 0 && day < 20) << "the fame first passed 200 on day " << day;

    std::vector<game::School> third = Schools(graduations[2]);
    ASSERT_EQ(third.size(), 6u) << graduations[2];
    EXPECT_GT(std::count_if(third.begin(), third.end(), [](game::School s) { return s >= game::School::县级普通中学; }), 3)
        << graduations[2];
}

// The policy is named on the command line; a name the player does not know is refused before any
// play.
TEST(CarefulPlay, AnUnknownPolicyIsRefused) {
    regression::PlayedGame game(1, 1, false, false, "--autoplay-policy reckless");
    EXPECT_FALSE(game.ok());
    EXPECT_NE(game.output().find("--autoplay-policy"), std::string::npos) << game.output();
    EXPECT_TRUE(game.log().empty());
}

}  // namespace
