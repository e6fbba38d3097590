// Numbers a game can never reach: a save or a statistics file holding one is refused with the
// field named, and the sums that grow in play stop at their limit instead of wrapping round.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/GameSaver.h"
#include "core/GameStatisticSaver.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Files.h"
#include "engine/nrbf/Bind.h"
#include "support/EngineFixture.h"
#include "support/FullGameSave.h"

using namespace game;

namespace {

class SaveRangesTest : public testsupport::HeadlessTest {};

TEST_F(SaveRangesTest, ASaveWithANumberOutsideWhatPlayReachesIsRefusedWithItsField) {
    struct Case {
        const char* field;
        std::function<void(GameSaver&)> set;
    };
    const Case cases[] = {
        {"Money 2147483600", [](GameSaver& s) { s.Money = 2147483600; }},
        {"Money -1", [](GameSaver& s) { s.Money = -1; }},
        {"Fame -5", [](GameSaver& s) { s.Fame = -5; }},
        {"ActionPoint", [](GameSaver& s) { s.ActionPoint = 100 + static_cast<int>(s.buffValue.最大体力) + 1; }},
        {"timeSystem.Day 2147483647", [](GameSaver& s) { s.timeSystem.Day = 2147483647; }},
        {"timeSystem.Day 0", [](GameSaver& s) { s.timeSystem.Day = 0; }},
        {"timeSystem.Year 4", [](GameSaver& s) { s.timeSystem.Year = 4; }},
        {"timeSystem.AbsoluteDay", [](GameSaver& s) { s.timeSystem.AbsoluteDay = 2147483647; }},
        {"playerPropertyList[1].CurrentLevel", [](GameSaver& s) { s.playerPropertyList.at(0).CurrentLevel = 99; }},
        {"MyINventoryList[1].Amout -3", [](GameSaver& s) { s.MyINventoryList.at(0).Amout = -3; }},
        {"CurrentTeachingStudentList[2].studentValue.心情", [](GameSaver& s) { s.CurrentTeachingStudentList.at(1)->studentValue.心情 = 250; }},
        {"知识",
         [](GameSaver& s) { s.CurrentTeachingStudentList.at(0)->studentValue.知识 = std::nanf(""); }},
        {"CurrentTeachingStudentList[3].Patiant 2147483647", [](GameSaver& s) { s.CurrentTeachingStudentList.at(2)->Patiant = 2147483647; }},
    };
    {
        GameSaver sound = fullsave::Make();
        std::string error;
        ASSERT_TRUE(GameSaver::Decode(eng::nrbf::WriteRecord(sound), &error)) << error;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        GameSaver s = fullsave::Make();
        c.set(s);
        std::string error;
        EXPECT_FALSE(GameSaver::Decode(eng::nrbf::WriteRecord(s), &error));
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        // Through the file as continue reads it, too; and the game never writes one.
        ASSERT_TRUE(eng::AtomicWriteFile(GameSaver::FilePath(), eng::nrbf::WriteRecord(s)));
        EXPECT_FALSE(GameSaver::Load(&error));
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        const std::string before = eng::ReadWholeFile(GameSaver::FilePath()).value();
        EXPECT_FALSE(GameSaver::Save(s));
        EXPECT_EQ(eng::ReadWholeFile(GameSaver::FilePath()).value(), before);
    }
}

TEST_F(SaveRangesTest, SumsThatGrowInPlayStopAtTheirLimit) {
    Player p;
    p.Money = kMoneyLimit - 10;
    p.GainMoney(2147483000);
    EXPECT_EQ(p.Money, kMoneyLimit);
    p.Fame = kMoneyLimit - 1;
    p.GainFame(2147483000);
    EXPECT_EQ(p.Fame, kMoneyLimit);
    p.GainFame(-2147483000);
    EXPECT_EQ(p.Fame, 0);
    EXPECT_EQ(SaturatingAdd(kCountLimit, 1, 0, kCountLimit), kCountLimit);
}

TEST_F(SaveRangesTest, ADamagedStatisticsFileIsSetAsideAndCountingStartsAnew) {
    GameStatisticSaver negative;
    negative.TotalDay = -5;
    GameStatisticSaver huge;
    huge.TotalMoneyGain = 2147483647;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"TotalDay -5", eng::nrbf::WriteRecord(negative), "TotalDay -5"},
        {"a huge total", eng::nrbf::WriteRecord(huge), "TotalMoneyGain 2147483647"},
        {"not a record", "garbage", "gamestatisticsave.save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        const std::string path = eng::DataFolder::File(GameStatisticSaver::kFileName);
        ASSERT_TRUE(eng::AtomicWriteFile(path, c.bytes));
        bool anew = false;
        std::string error;
        auto stats = GameStatisticSaver::LoadOrStartAnew(&anew, &error);
        ASSERT_TRUE(stats);
        EXPECT_TRUE(anew);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(stats->TotalDay, 0);
        EXPECT_EQ(eng::ReadWholeFile(path + ".damaged").value_or(""), c.bytes);
        ASSERT_TRUE(GameStatisticSaver::Load());  // a sound file of zeros counts on
        anew = true;
        GameStatisticSaver::LoadOrStartAnew(&anew);
        EXPECT_FALSE(anew);  // told once
    }
}

}  // namespace
