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

// Adds nothing to HeadlessTest. The tests below write real files under the data folder through
// GameSaver::FilePath() and DataFolder::File, so they run on that fixture and not on a plain test.
class SaveRangesTest : public testsupport::HeadlessTest {};

// Each case takes the full save, spoils it and sends it through Decode, Load and Save in turn. All
// three have to refuse it, and the two that read have to name the field.
TEST_F(SaveRangesTest, ASaveWithANumberOutsideWhatPlayReachesIsRefusedWithItsField) {
    struct Case {
        // Text the error must contain. List places count from one, so at(0) in a setter is [1]
        // here. Where the case gives the number as well, the message must also show the value it
        // met.
        const char* field;
        // Changes the save in place, and leaves every other field sound so that the named one is
        // what gets reported.
        std::function<void(GameSaver&)> set;
    };
    // Most cases use a fixed number, but the ActionPoint case works its number out from the save:
    // the limit is 100 plus the 最大体力 bonus, so with a bonus of 20 it sets 121, one point too many.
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
        // What play can make of a number, not only what a number can hold.
        {"CurrentTeachingStudentList[1].studentValue.知识 -1000", [](GameSaver& s) { s.CurrentTeachingStudentList.at(0)->studentValue.知识 = -1000; }},
        {"CurrentTeachingStudentList[2].studentValue.学习能力 -50", [](GameSaver& s) { s.CurrentTeachingStudentList.at(1)->studentValue.学习能力 = -50; }},
        {"CurrentTeachingStudentList[1].studentValue.自学能力", [](GameSaver& s) { s.CurrentTeachingStudentList.at(0)->studentValue.自学能力 = -7.7e-33f; }},
        {"CurrentTeachingStudentList[1].studentValue.好感度 101", [](GameSaver& s) { s.CurrentTeachingStudentList.at(0)->studentValue.好感度 = 101; }},
        {"CurrentTeachingStudentList[1].侥幸心理日期剩余Prite 205", [](GameSaver& s) { s.CurrentTeachingStudentList.at(0)->侥幸心理日期剩余Prite = 205; }},
        {"CurrentTeachingStudentList[2].批评影响日期剩余Prite -1", [](GameSaver& s) { s.CurrentTeachingStudentList.at(1)->批评影响日期剩余Prite = -1; }},
        {"RestProces -7", [](GameSaver& s) { s.RestProces = -7; }},
        {"CurrentYuwenCourse.CourseLevel 99", [](GameSaver& s) { s.CurrentYuwenCourse->CourseLevel = 99; }},
        {"CurrentShuxueCourse.CourseLevel -1", [](GameSaver& s) { s.CurrentShuxueCourse->CourseLevel = -1; }},
        {"characterSaverList[1].FetterLevel 13312", [](GameSaver& s) { s.characterSaverList.at(0).FetterLevel = 13312; }},
        // A dictionary's values, a skill's table of levels and the students the exam results keep
        // (a class that has gone) are held as the class's own numbers are.
        {"CurrentTeachingStudentList[1].ChattingTopicCount", [](GameSaver& s) {
             // The subscript adds the topic when the student has never talked about it, so the
             // case does not depend on which topics the full save holds.
             s.CurrentTeachingStudentList.at(0)->ChattingTopicCount[ChattingEventType{}] = 2147483647;
         }},
        {"playerPropertyList[1].playerPropertyLevelInfoList[1].Level 14090242", [](GameSaver& s) {
             // The bad row goes in at the front, so the message names it as [1] however many rows
             // the skill already has. Its experience of 100 is sound, which leaves Level as the
             // only fault in the row.
             auto& levels = s.playerPropertyList.at(0).playerPropertyLevelInfoList;
             levels.insert(levels.begin(), {14090242, "", "", 100});
         }},
        {"playerPropertyList[1].playerPropertyLevelInfoList[1].NextLevelExperience -5", [](GameSaver& s) {
             // The reverse of the case before: the level of 1 is sound and only the experience
             // needed for the next level is wrong.
             auto& levels = s.playerPropertyList.at(0).playerPropertyLevelInfoList;
             levels.insert(levels.begin(), {1, "", "", -5});
         }},
        {"CurrentTeachingStudentList[2].studentValue.心态 61697", [](GameSaver& s) { s.CurrentTeachingStudentList.at(1)->studentValue.心态 = 61697; }},
        {"CurrentTeachingStudentList[1].studentValue.心态 -501", [](GameSaver& s) { s.CurrentTeachingStudentList.at(0)->studentValue.心态 = -501; }},
        {"examResults[1].student.Patiant 124", [](GameSaver& s) {
             // A copy of the student, not the shared pointer itself. Exam results can share their
             // students with the class, so changing the original would spoil
             // CurrentTeachingStudentList[1] too, and the message could name that place instead of
             // the exam's.
             auto gone = std::make_shared<StudentInfo>(*s.CurrentTeachingStudentList.at(0));
             gone->Patiant = 124;
             // Put first so that the place is examResults[1]; the results already there move down
             // by one.
             s.examResults.insert(s.examResults.begin(), ExamResult(gone, ExamRank::及格));
         }},
        {"playerPropertyList[2].MaxLevel 14090242", [](GameSaver& s) { s.playerPropertyList.at(1).MaxLevel = 14090242; }},
        {"repairInfoList[1].MaxLevel 100", [](GameSaver& s) { s.repairInfoList.at(0).MaxLevel = s.repairInfoList.at(0).CurrentLevel = 100; }},
        // A bonus far beyond what the data gives (the lesson board took it for a cost beyond any
        // int) and an exam's pay beyond what any rank pays.
        {"buffValue.上课体力消耗减少 100000000", [](GameSaver& s) { s.buffValue.上课体力消耗减少 = 1e8f; }},
        {"examResults[2].Reward 100000", [](GameSaver& s) { s.examResults.at(1).Reward = 100000; }},
        {"examResults[1].student.studentValue.知识 -1000", [](GameSaver& s) {
             // Copied for the same reason as above. The number is the one refused for a student of
             // the class, so this case differs only in where the student is kept.
             auto gone = std::make_shared<StudentInfo>(*s.CurrentTeachingStudentList.at(0));
             gone->studentValue.知识 = -1000;
             s.examResults.insert(s.examResults.begin(), ExamResult(gone, ExamRank::及格));
         }},
    };
    {
        // The control: the untouched full save must decode. Without it, a fault in
        // fullsave::Make() would have every case below refused for a reason of its own.
        GameSaver sound = fullsave::Make();
        std::string error;
        ASSERT_TRUE(GameSaver::Decode(eng::nrbf::WriteRecord(sound), &error)) << error;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Built anew for each case, so that one case's bad number never reaches the next.
        GameSaver s = fullsave::Make();
        c.set(s);
        std::string error;
        // WriteRecord encodes the bad number without complaint; the refusal comes from Decode,
        // when the bytes are read back.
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

// The player reads why a save was refused in Chinese, with no path and no English.
TEST_F(SaveRangesTest, TheReasonAPlayerReadsIsChineseWithoutAPath) {
    // Each pair is the raw error and the text shown for it. A range error may come with or without
    // the file name in front, and a number inside a student is told as the student's, not by its
    // own name. A field with no wording of its own, such as GlobalMemery.x, gets the general 数值,
    // and an error of the record format itself is told as a damaged save.
    const std::pair<std::string, const char*> cases[] = {
        {"missing", "找不到存档"},
        {"/home/a/.local/share/chalkdust/gamesave.save: No such file or directory", "找不到存档"},
        {"/home/a/.local/share/chalkdust/gamesave.save: a folder, not a file", "存档不是一个文件"},
        {"/home/a/.local/share/chalkdust/gamesave.save: not a regular file", "存档不是一个文件"},
        {"/home/a/.local/share/chalkdust/gamesave.save: Permission denied", "没有读取存档的权限"},
        {"gamesave.save: Money 2147483600 is outside 0 to 100000000", "存档中的资金超出范围"},
        {"Fame -5 is outside 0 to 100000000", "存档中的名声超出范围"},
        {"gamesave.save: timeSystem.Day 0 is outside 1 to 9", "存档中的日期超出范围"},
        {"gamesave.save: CurrentTeachingStudentList[1].studentValue.知识 is not a number", "存档中的学生的数值超出范围"},
        {"gamesave.save: GlobalMemery.x 200000000 is outside -100000000 to 100000000", "存档中的数值超出范围"},
        {"the stream ends inside a record (at byte 120)", "存档已损坏"},
    };
    // Compared whole and not by a search, so a path or an English word left in the text fails the
    // case.
    for (const auto& [error, shown] : cases) EXPECT_EQ(GameSaver::ReasonForPlayer(error), shown) << error;
}

// Gains are tried from just below the limit, and a loss from the limit itself, so both ends of the
// clamp are met.
TEST_F(SaveRangesTest, SumsThatGrowInPlayStopAtTheirLimit) {
    Player p;
    p.Money = kMoneyLimit - 10;
    // 2147483000 is only 647 below the largest int, so a plain int sum would overflow for any
    // balance above 647. The sum has to be held to the limit without passing through that
    // overflow.
    p.GainMoney(2147483000);
    EXPECT_EQ(p.Money, kMoneyLimit);
    p.Fame = kMoneyLimit - 1;
    p.GainFame(2147483000);
    EXPECT_EQ(p.Fame, kMoneyLimit);
    // The lower end: a loss larger than the whole fame stops at 0. A negative fame would also make
    // the save unloadable, as the Fame -5 case above shows.
    p.GainFame(-2147483000);
    EXPECT_EQ(p.Fame, 0);
    // A count already at its limit stays there when one more is added.
    EXPECT_EQ(SaturatingAdd(kCountLimit, 1, 0, kCountLimit), kCountLimit);
}

// Each range a save is held to names its field and takes both its ends, and nothing beyond them:
// the check reads the range where the data's loaders and the sums of play read it.
TEST_F(SaveRangesTest, EachSavedRangeTakesItsEndsAndRefusesBeyondWithItsField) {
    using Set = std::function<void(GameSaver&, double)>;
    // The reference return type is needed: without it the lambda would return a copy of the
    // student, and the setters could not reach the one in the save.
    auto student = [](GameSaver& s) -> StudentInfo& { return *s.CurrentTeachingStudentList.at(0); };
    struct Case {
        // The very range the check reads, not a copy of its numbers, so the test follows when a
        // limit is changed.
        const SavedRange& range;
        double step;  // the least step beyond an end the number's type tells apart
        // Takes a double for every field, so one loop can drive ints and floats alike; each setter
        // casts to its field's own type.
        Set set;
    };
    const Case cases[] = {
        {kSavedBondLevel, 1, [](GameSaver& s, double v) { s.characterSaverList.at(0).FetterLevel = static_cast<int>(v); }},
        {kSavedSkillMaxLevel, 1, [](GameSaver& s, double v) { s.playerPropertyList.at(1).MaxLevel = static_cast<int>(v); }},
        {kSavedSkillLevel, 1, [](GameSaver& s, double v) {
             // A new first row again, with a sound experience, so that only the level moves
             // between the ends.
             auto& levels = s.playerPropertyList.at(0).playerPropertyLevelInfoList;
             levels.insert(levels.begin(), {static_cast<int>(v), "", "", 100});
         }},
        {kSavedSkillNextExperience, 1, [](GameSaver& s, double v) {
             auto& levels = s.playerPropertyList.at(0).playerPropertyLevelInfoList;
             levels.insert(levels.begin(), {1, "", "", static_cast<int>(v)});
         }},
        {kSavedSkillExperience, 1, [](GameSaver& s, double v) { s.playerPropertyList.at(0).CurrentExperience = static_cast<int>(v); }},
        {kSavedCourseLevel, 1, [](GameSaver& s, double v) { s.CurrentYuwenCourse->CourseLevel = static_cast<int>(v); }},
        {kSavedTeachProcess, 1, [](GameSaver& s, double v) { s.CurrentYuwenCourse->TeachProcess = static_cast<int>(v); }},
        {kSavedRepairLevel, 1, [](GameSaver& s, double v) {
             // CurrentLevel is pinned to 1 so that the case does not depend on the level the full
             // save gives this repair.
             s.repairInfoList.at(0).MaxLevel = static_cast<int>(v);
             s.repairInfoList.at(0).CurrentLevel = 1;
         }},
        {kSavedAbsoluteYear, 1, [](GameSaver& s, double v) { s.timeSystem.AbsuluteYear = static_cast<int>(v); }},
        {kSavedAbsoluteDay, 1, [](GameSaver& s, double v) { s.timeSystem.AbsoluteDay = static_cast<int>(v); }},
        {kSavedAmount, 1, [](GameSaver& s, double v) { s.MyINventoryList.at(0).Amout = static_cast<int>(v); }},
        // Floats near the top step by 8.
        {kSavedKnowledge, 1000, [student](GameSaver& s, double v) { student(s).studentValue.知识 = static_cast<float>(v); }},
        {kSavedStudyAbility, 1000, [student](GameSaver& s, double v) { student(s).studentValue.学习能力 = static_cast<float>(v); }},
        {kSavedSelfStudy, 1000, [student](GameSaver& s, double v) { student(s).studentValue.自学能力 = static_cast<float>(v); }},
        {kSavedAttitude, 1, [student](GameSaver& s, double v) { student(s).studentValue.心态 = static_cast<int>(v); }},
        {kSavedTopicTalks, 1, [student](GameSaver& s, double v) {
             auto& talks = student(s).ChattingTopicCount;
             // The assertion returns from this lambda only, not from the test. That is enough to
             // keep begin() from being read on an empty dictionary.
             ASSERT_FALSE(talks.empty());
             talks.begin()->second = static_cast<int>(v);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.field);
        const double ends[] = {static_cast<double>(c.range.lo), static_cast<double>(c.range.hi)};
        for (double v : ends) {
            GameSaver s = fullsave::Make();
            c.set(s, v);
            // CheckRanges gives an empty string for a sound save and the fault's text otherwise.
            // It is called directly here, with no encoding in between.
            EXPECT_EQ(s.CheckRanges(), "") << v;
        }
        // The step must survive the cast to the field's type. Floats around 100000000 lie 8 apart,
        // so 100000001 would be stored as 100000000, while 100001000 is held exactly. Hence the
        // step of 1000 for the float fields.
        const double beyond[] = {c.range.lo - c.step, c.range.hi + c.step};
        for (double v : beyond) {
            GameSaver s = fullsave::Make();
            c.set(s, v);
            const std::string fault = s.CheckRanges();
            EXPECT_NE(fault.find(c.range.field), std::string::npos) << v << ": " << fault;
            // The field and the limits are looked for separately because the refused number stands
            // between them, and how it is printed is left open.
            EXPECT_NE(fault.find(" is outside " + std::to_string(c.range.lo) + " to " + std::to_string(c.range.hi)), std::string::npos)
                << v << ": " << fault;
        }
    }
}

// The teacher's bonuses, a class's course bonuses, an exam's pay, a plant's growth and an
// achievement's count feed the costs, prices and counts of play: a save holding one at either end
// of what a game reaches loads, and one a step beyond is refused with its field named.
TEST_F(SaveRangesTest, EachBonusPayAndCountLoadsWithinWhatAGameReachesAndIsRefusedBeyond) {
    using Set = std::function<void(GameSaver&, double)>;
    // Makes a setter for any float bonus from a pointer to the member. The inner lambda captures
    // the pointer by value, since the parameter is gone by the time the setter runs. An int bonus
    // such as 同学每日心情增加 does not fit the pointer's type and has its own lambda.
    auto real = [](float BuffValue::*field) { return [field](GameSaver& s, double v) { s.buffValue.*field = static_cast<float>(v); }; };
    struct Case {
        // Goes in front of the range's field name to make the full path, and is empty for a field
        // of the save itself. Several cases use a later entry, such as at(2) for examResults[3],
        // which shows that the message counts the entry really at fault.
        const char* at;  // the place of the field
        const SavedRange& range;
        double step;  // the least step beyond an end worth telling apart
        Set set;
    };
    const Case cases[] = {
        {"buffValue.", kSavedLessonCostCut, 0.01, real(&BuffValue::上课体力消耗减少)},
        {"buffValue.", kSavedProgressBonus, 1, real(&BuffValue::教学进度获取)},
        {"buffValue.", kSavedKnowledgeBonus, 1, real(&BuffValue::教学知识获取)},
        {"buffValue.", kSavedMostPointsBonus, 1, [](GameSaver& s, double v) {
             // The limit on ActionPoint moves with this bonus. If the full save's points were
             // kept, a low bonus could put them over the limit, and the save would be refused for
             // ActionPoint instead of being judged on the bonus.
             s.buffValue.最大体力 = static_cast<float>(v);
             s.ActionPoint = 0;  // within the most points of every case
         }},
        {"buffValue.", kSavedWateringCostCut, 0.01, real(&BuffValue::浇水消耗)},
        {"buffValue.", kSavedWateringGrowth, 1, real(&BuffValue::浇水效果)},
        {"buffValue.", kSavedMealShare, 0.01, real(&BuffValue::营养价值)},
        {"buffValue.", kSavedWalkCostCut, 0.01, real(&BuffValue::地图移动消耗)},
        {"buffValue.", kSavedNaturalGrowth, 1, real(&BuffValue::作物自然生长量)},
        {"buffValue.", kSavedFishingBonus, 1, real(&BuffValue::钓鱼值)},
        {"buffValue.", kSavedMoodBonus, 1, [](GameSaver& s, double v) { s.buffValue.同学每日心情增加 = static_cast<int>(v); }},
        {"", kSavedCourseProgressBonus, 1, [](GameSaver& s, double v) { s.ClassProgressAdd = static_cast<int>(v); }},
        {"", kSavedCourseKnowledgeBonus, 1, [](GameSaver& s, double v) { s.知识Buff = static_cast<int>(v); }},
        {"examResults[3].", kSavedExamMoney, 1, [](GameSaver& s, double v) { s.examResults.at(2).Reward = static_cast<int>(v); }},
        {"examResults[1].", kSavedExamFame, 1, [](GameSaver& s, double v) { s.examResults.at(0).FameReward = static_cast<int>(v); }},
        {"farmVegetableSaverList[2].", kSavedPlantGrowth, 1,
         [](GameSaver& s, double v) { s.farmVegetableSaverList.at(1).CurrentHealth = static_cast<int>(v); }},
        {"farmVegetableSaverList[1].", kSavedFertiliserGrowth, 1,
         [](GameSaver& s, double v) { s.farmVegetableSaverList.at(0).fertilizerEffect = static_cast<int>(v); }},
        {"AchivementRecordList[2].", kSavedAchievementCount, 1,
         [](GameSaver& s, double v) { s.AchivementRecordList.at(1).AchivementCount = static_cast<int>(v); }},
    };
    for (const Case& c : cases) {
        const std::string field = std::string(c.at) + c.range.field;
        SCOPED_TRACE(field);
        for (double v : {static_cast<double>(c.range.lo), static_cast<double>(c.range.hi)}) {
            GameSaver s = fullsave::Make();
            c.set(s, v);
            std::string error;
            // Goes through the written bytes and Decode, unlike the test above, so each end must
            // also survive the encoding and be accepted by the whole loader.
            EXPECT_TRUE(GameSaver::Decode(eng::nrbf::WriteRecord(s), &error)) << v << ": " << error;
        }
        for (double v : {c.range.lo - c.step, c.range.hi + c.step}) {
            GameSaver s = fullsave::Make();
            c.set(s, v);
            std::string error;
            EXPECT_FALSE(GameSaver::Decode(eng::nrbf::WriteRecord(s), &error)) << v;
            // rfind from position 0 can match only at the very start, so the error has to begin
            // with the full path. The added space stops a longer field name with the same
            // beginning from passing.
            EXPECT_EQ(error.rfind(field + " ", 0), 0u) << v << ": " << error;
            EXPECT_NE(error.find(" is outside " + std::to_string(c.range.lo) + " to " + std::to_string(c.range.hi)), std::string::npos)
                << v << ": " << error;
        }
    }
}

// Two files here are well formed but hold an impossible number, and one is no record at all. All
// three must end the same way: zeroed statistics, the old bytes kept beside them, and the reason
// given once.
TEST_F(SaveRangesTest, ADamagedStatisticsFileIsSetAsideAndCountingStartsAnew) {
    GameStatisticSaver negative;
    negative.TotalDay = -5;
    GameStatisticSaver huge;
    huge.TotalMoneyGain = 2147483647;
    struct Case {
        const char* name;
        std::string bytes;
        // For bytes that are no record there is no field to name, so that case expects only the
        // file's name in the error.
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
        // Worked out after StartApp in every round, because each start has its own data folder and
        // an earlier path would point to the wrong one.
        const std::string path = eng::DataFolder::File(GameStatisticSaver::kFileName);
        ASSERT_TRUE(eng::AtomicWriteFile(path, c.bytes));
        bool anew = false;
        std::string error;
        // Starting anew still returns statistics, so success alone does not tell whether the old
        // file was read; the flag and the error text carry that.
        auto stats = GameStatisticSaver::LoadOrStartAnew(&anew, &error);
        ASSERT_TRUE(stats);
        EXPECT_TRUE(anew);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(stats->TotalDay, 0);
        // The damaged file is kept byte for byte under the added ending. A missing copy reads as
        // an empty string here and fails the comparison instead of throwing.
        EXPECT_EQ(eng::ReadWholeFile(path + ".damaged").value_or(""), c.bytes);
        ASSERT_TRUE(GameStatisticSaver::Load());  // a sound file of zeros counts on
        // Set to true beforehand so that the check below proves the call clears the flag itself,
        // and does not merely leave it as it was.
        anew = true;
        GameStatisticSaver::LoadOrStartAnew(&anew);
        EXPECT_FALSE(anew);  // told once
    }
}

}  // namespace
