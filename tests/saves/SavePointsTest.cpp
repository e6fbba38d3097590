// Every save a play writes, at every kind of save point: thirty days of the seeded player (the
// mornings and after class of three school years, the term exams, the entrance exam and the
// graduation, the next class) keep each file as it is written; each game save is then loaded in a
// fresh game and saved again, and each statistics file read and written again, byte for byte the
// same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "core/GameSaver.h"
#include "core/GameStatisticSaver.h"
#include "core/SaveRoots.h"
#include "engine/Files.h"
#include "engine/nrbf/Bind.h"
#include "engine/nrbf/Json.h"
#include "regression/PlayedGame.h"
#include "support/EngineFixture.h"

using namespace eng::nrbf;

namespace {

bool Ends(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Where two saves of one root differ: the first differing line of their JSON dumps.
template <class Root>
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::string ja, jb;
    try {
        ja = ToJson(Read(a, ClassInfoOf<Root>()));
        jb = ToJson(Read(b, ClassInfoOf<Root>()));
    } catch (const FormatError& e) {
        return std::string("unreadable: ") + e.what();
    }
    size_t at = 0, line = 1;
    while (at < ja.size() && at < jb.size() && ja[at] == jb[at]) line += ja[at++] == '\n';
    auto lineAt = [&](const std::string& j) {
        size_t from = j.rfind('\n', at == 0 ? 0 : at - 1);
        from = from == std::string::npos ? 0 : from + 1;
        return j.substr(from, j.find('\n', at) - from);
    };
    if (ja == jb) return "the same values; the bytes differ (" + std::to_string(a.size()) + " vs " + std::to_string(b.size()) + ")";
    return "line " + std::to_string(line) + " of the dump: \"" + lineAt(ja) + "\" became \"" + lineAt(jb) + "\"";
}

class SavePoints : public testsupport::HeadlessTest {
protected:
    void TearDown() override {
        game::GameManager::CurrenGameBegginType = game::GameBegginType::NewGame;
        HeadlessTest::TearDown();
    }
    // The save loaded by continue in a fresh game (its own data folder), and written again at once.
    std::string LoadedAndSavedAgain(const std::string& bytes, std::string* error) {
        StartApp();
        if (!eng::AtomicWriteFile(eng::DataFolder::File(game::kGameSaveFileName), bytes, error)) return "";
        game::RegisterGame(*app);
        game::GameManager::CurrenGameBegginType = game::GameBegginType::LoadGame;
        eng::SceneManager::LoadSceneNow("01-GameScene");
        game::GameManager* gm = game::GameManager::Instance.get();
        if (!gm || !app->StepUntil([&] { return gm->IsStartUpDone(); }, 900)) {
            *error = "the game did not start from it";
            return "";
        }
        auto saved = game::GameSaver::Decode(bytes, error);
        if (!saved) return "";
        if (!gm->LastLoadError().empty()) {
            *error = gm->LastLoadError();
            return "";
        }
        return WriteRecord(gm->BuildSave(saved->saverPoint));
    }
};

TEST_F(SavePoints, EverySaveOfThirtyDaysLoadsInAFreshGameAndSavesTheSameBytes) {
    regression::PlayedGame game(regression::kGoldenSeed, 30, true);
    ASSERT_TRUE(game.ok()) << game.output();
    std::vector<std::string> files = game.KeptSaves();
    ASSERT_FALSE(files.empty());

    bool morning = false, afterClass = false, termExam = false, graduation = false, nextClass = false;
    int gameSaves = 0, statistics = 0;
    std::string firstClass;  // the first student of the first class
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string bytes = eng::ReadWholeFile(file).value();
        if (Ends(file, "-gamestatisticsave.save")) {
            ++statistics;
            auto stats = ReadRecord<game::GameStatisticSaver>(bytes);
            ASSERT_TRUE(stats);
            std::string again = WriteRecord(*stats);
            EXPECT_TRUE(again == bytes) << FirstDifference<game::GameStatisticSaver>(bytes, again);
            continue;
        }
        ASSERT_TRUE(Ends(file, "-gamesave.save"));
        ++gameSaves;
        std::string error;
        auto save = game::GameSaver::Decode(bytes, &error);
        ASSERT_TRUE(save) << error;
        (save->saverPoint == game::SaverPoint::Morning ? morning : afterClass) = true;
        termExam = termExam || !save->examResults.empty();
        graduation = graduation || !save->studentMiddleExamList.empty();
        std::string firstStudent = save->CurrentTeachingStudentList.empty() ? "" : save->CurrentTeachingStudentList[0]->StudentName;
        if (firstClass.empty()) firstClass = firstStudent;
        nextClass = nextClass || (firstStudent != firstClass && save->timeSystem.Year == 1);

        std::string again = LoadedAndSavedAgain(bytes, &error);
        ASSERT_FALSE(again.empty()) << error;
        EXPECT_TRUE(again == bytes) << FirstDifference<game::GameSaver>(bytes, again);
    }
    // The play passed every kind of save point.
    EXPECT_GT(gameSaves, 40);
    EXPECT_GT(statistics, 20);
    EXPECT_TRUE(morning && afterClass);
    EXPECT_TRUE(termExam) << "no save after a term exam";
    EXPECT_TRUE(graduation) << "no save after the graduation";
    EXPECT_TRUE(nextClass) << "no save of the next class";
}

// The knowledge and teaching experience of every chat written as the largest whole number: the
// loader refuses those records, the other chats play on, and every save point of eight days saves.
TEST_F(SavePoints, AChatFigureBeyondWhatTheGameUsesNeverStopsTheSaving) {
    const std::string package = testsupport::MakeTempDir("package");
    std::filesystem::create_directories(package + "/XmlSetting");
    const std::string chats = eng::ReadWholeFile(CHALKDUST_SOURCE_DIR "/assets/XmlSetting/NewChattingEventSetting.xml").value_or("");
    const std::string huge = std::regex_replace(chats, std::regex("(<ChattingEffect>(教学经验|知识)：)[0-9]+"), "$012147483647");
    ASSERT_NE(huge, chats);
    std::string error;
    ASSERT_TRUE(eng::AtomicWriteFile(package + "/XmlSetting/NewChattingEventSetting.xml", huge, &error)) << error;

    constexpr int kChattingSeed = 3;  // its player chats on the first days
    regression::PlayedGame game(kChattingSeed, 8, true, false, package);
    std::filesystem::remove_all(package);
    ASSERT_TRUE(game.ok()) << game.output();
    EXPECT_EQ(game.output().find("could not be saved"), std::string::npos) << game.output();
    EXPECT_NE(game.output().find("NewChattingEventSetting"), std::string::npos) << "the refused records are told";
    int lastDay = 0, gameSaves = 0;
    for (const std::string& file : game.KeptSaves()) {
        if (!Ends(file, "-gamesave.save")) continue;
        SCOPED_TRACE(file);
        auto save = game::GameSaver::Decode(eng::ReadWholeFile(file).value(), &error);
        ASSERT_TRUE(save) << error;
        ++gameSaves;
        lastDay = std::max(lastDay, save->timeSystem.AbsoluteDay);
    }
    EXPECT_GE(gameSaves, 8);
    EXPECT_GE(lastDay, 8) << "the saving stopped on day " << lastDay;
}

}  // namespace
