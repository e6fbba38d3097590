// The texts of a played game, as its text log gives them, say one thing in one word: the lesson's
// screens and the prices read in the words the rest of the game uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "engine/Files.h"
#include "regression/PlayedGame.h"

namespace {

// Eighteen days of the seeded player: the reminder's date as the top bar gives it (第一年, not
// 第一学年), the end-of-year exam by its whole name, a lesson's periods counted in 节 as on the
// count buttons, and a fame need said with 超过 as the home visit says it. Each kind is read at
// least once, so that none passes unread.
TEST(TextLogWords, TheLessonsScreensSayEachThingInTheGamesOneWord) {
    const std::string folder = testsupport::MakeTempDir("text-log-words"), texts = folder + "/texts.txt";
    const regression::PlayedGame game(41, 18, false, false, "", "--text-log '" + texts + "'");
    ASSERT_TRUE(game.ok()) << game.output();
    const std::string log = eng::ReadWholeFile(texts).value_or("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    ASSERT_FALSE(log.empty());
    const struct {
        const char* kind;
        std::regex wrong, right;
    } kinds[] = {
        {"the date", std::regex("第(一|二|三|四)学年"), std::regex("^第(一|二|三)年 +第[0-9]+天$")},
        {"the exam", std::regex("期考"), std::regex("^距离期末考试还有[0-9]+天$")},
        {"the periods", std::regex("(几|四|五|六)堂课"), std::regex("上几节课？")},
        {"the fame needed", std::regex("名声大于"), std::regex("^需要名声超过[0-9]+$")},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        std::istringstream in(log);
        size_t right = 0;
        for (std::string line; std::getline(in, line);) {
            EXPECT_FALSE(std::regex_search(line, k.wrong)) << line;
            if (std::regex_search(line, k.right)) ++right;
        }
        EXPECT_GT(right, 0u) << "never read";
    }
}

}  // namespace
