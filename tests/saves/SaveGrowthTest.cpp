// The numbers that grow in play stay within what a save holds, whatever play does to them: the
// save that follows any step of play is sound.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/AchivementManager.h"
#include "core/ClassEventManager.h"
#include "core/Course.h"
#include "core/GameSaver.h"
#include "core/HomeVisitRules.h"
#include "core/Inventory.h"
#include "core/PlayerProperty.h"
#include "core/SaveRanges.h"
#include "core/StudentInfo.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "goods/FarmVegetable.h"
#include "goods/Good.h"
#include "goods/InventoryManager.h"
#include "goods/RepairSchoolPanel.h"
#include "support/FullGameSave.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class SaveGrowthTest : public testsupport::ManagersTest {};

// A home visit is the one thing that raises a student's attitude: a student whose qualities give
// the most there is, visited on every day of the class's three school years of nine days with the
// best visit's advice, keeps every rise the visit tells of, and every save holds it.
TEST_F(SaveGrowthTest, TheAttitudeEveryVisitOfAClassRaisesIsSaved) {
    GameSaver s = fullsave::Make();
    StudentInfo& student = *s.CurrentTeachingStudentList.at(0);
    student.studentValue.心态 = kStudentQualitiesTop * kQualityShareLimit;
    eng::Random random(7);
    for (int day = 1; day <= 3 * 9; ++day) {
        SCOPED_TRACE(day);
        const int before = student.studentValue.心态;
        const std::string line = ApplyVisitAdvice(student, kVisitAdvice[2], 4, 2500, random);
        EXPECT_GT(student.studentValue.心态, before);
        EXPECT_EQ(line, student.StudentName + "同学的心态永久提高" + std::to_string(student.studentValue.心态 - before) + "（无名声加成）");
        ASSERT_EQ(s.CheckRanges(), "");
    }
}

// Every number that play raises, standing at the top a save holds and raised once more by play's
// own step, stays at that top (a cost's cut, at its bottom and cut once more, stays there): the
// save that follows is sound.
TEST_F(SaveGrowthTest, ANumberPlayRaisesStopsAtWhatASaveHolds) {
    struct Case {
        const char* what;
        std::function<void(GameSaver&)> grow;  // at the top, one more step of play, into the save
    };
    auto first = [](GameSaver& s) -> StudentInfo& { return *s.CurrentTeachingStudentList.at(0); };
    auto finish = [this](const std::string& reward, GameSaver& s) {
        gm->StudentList = s.CurrentTeachingStudentList;
        Course(CourseType::语文课, 1, "古诗词", "理解力：1", reward).DoCourseEffect();
    };
    const Case cases[] = {
        {"a visit's attitude", [&](GameSaver& s) {
             first(s).studentValue.心态 = kSavedAttitude.hi;
             eng::Random random(3);
             ApplyVisitAdvice(first(s), kVisitAdvice[2], 4, 0, random);
         }},
        {"a visit's learning ability", [&](GameSaver& s) {
             first(s).studentValue.学习能力 = kSavedStudyAbility.hi;
             eng::Random random(3);
             ApplyVisitAdvice(first(s), kVisitAdvice[0], 4, kMoneyLimit, random);
         }},
        {"a visit's self-study", [&](GameSaver& s) {
             first(s).studentValue.自学能力 = kSavedSelfStudy.hi;
             eng::Random random(3);
             ApplyVisitAdvice(first(s), kVisitAdvice[1], 4, kMoneyLimit, random);
         }},
        {"a course's learning ability", [&](GameSaver& s) {
             first(s).studentValue.学习能力 = kSavedStudyAbility.hi;
             finish("学习效率：1000", s);
         }},
        {"a course's lasting progress bonus", [&](GameSaver& s) {
             events->ClassProgressAdd = kSavedCourseProgressBonus.hi;
             finish("课堂进度增量：1000", s);
             s.ClassProgressAdd = events->ClassProgressAdd;
         }},
        {"a course's lasting knowledge bonus", [&](GameSaver& s) {
             events->知识Buff = kSavedCourseKnowledgeBonus.hi;
             finish("知识获取量：1000", s);
             s.知识Buff = events->知识Buff;
         }},
        {"a skill's lesson-cost cut", [](GameSaver& s) {
             s.buffValue.上课体力消耗减少 = static_cast<float>(kSavedLessonCostCut.lo);
             PlayerProperty skill;
             skill.playerPropertyLevelInfoList = {{1, "上课体力消耗减少5%", "上课体力消耗：-0.05", 100}};
             skill.DoUpGradeEffect(s.buffValue);
         }},
        {"a classroom repair's lesson bonuses", [](GameSaver& s) {
             s.buffValue.教学知识获取 = static_cast<float>(kSavedKnowledgeBonus.hi);
             s.buffValue.教学进度获取 = static_cast<float>(kSavedProgressBonus.hi);
             RepairBonus(RepairType::教室, 1, s.buffValue);
         }},
        {"a playground repair's nightly mood", [](GameSaver& s) {
             s.buffValue.同学每日心情增加 = kSavedMoodBonus.hi;
             RepairBonus(RepairType::操场, 1, s.buffValue);
         }},
        {"a lesson's progress", [](GameSaver& s) {
             s.CurrentCourse->TeachProcess = kSavedTeachProcess.hi;
             s.CurrentCourse->GainTeachProcess(40);
         }},
        {"the carried progress", [this](GameSaver& s) {
             s.CurrentCourse->TeachProcess = kSavedTeachProcess.hi;
             events->RestProcess = 60;
             events->SetCurrenCourse(s.CurrentCourse);
         }},
        {"the days", [](GameSaver& s) {
             s.timeSystem.AbsoluteDay = kSavedAbsoluteDay.hi;
             s.timeSystem.DayGone();
         }},
        {"the days of a new class", [](GameSaver& s) {
             s.timeSystem.AbsoluteDay = kSavedAbsoluteDay.hi;
             s.timeSystem.NewGameYear();
         }},
        {"the years", [](GameSaver& s) {
             s.timeSystem.AbsuluteYear = kSavedAbsoluteYear.hi;
             s.timeSystem.Day = 9;
             s.timeSystem.DayGone();
         }},
        {"goods bought", [](GameSaver& s) {
             InventoryList stock{std::make_shared<Inventory>(s.MyINventoryList.at(0))};
             stock.front()->Amout = kSavedAmount.hi;
             Inventory::GetGoodsToInventory(stock.front()->GoodName, 20, stock);
             s.MyINventoryList.at(0) = *stock.front();
         }},
        {"a ripe plant's days", [](GameSaver& s) {
             FarmVegetableSaver& saved = s.farmVegetableSaverList.at(0);
             saved.GrowDay = kSavedAnyNumber.hi;
             saved.growStat = GrowStat::成熟期;
             FarmVegetable plant(saved);
             plant.FarmVegetableStatChange();
             saved.GrowDay = plant.GrowDay;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSaver s = fullsave::Make();
        c.grow(s);
        EXPECT_EQ(s.CheckRanges(), "");
    }
}

// A teacher given everything the shipped data gives for good in a game (every skill to its top,
// every collection, every achievement, every level of every repair) holds bonuses a save takes,
// none of them held back at an end of its range.
TEST_F(SaveGrowthTest, ATeacherWithEverythingTheDataGivesIsSaved) {
    eng::LogCapture log;  // the achievements' toasts have no panels here
    auto* goods = Canvas()->AddChild("goods")->AddComponent<InventoryManager>();
    goods->LoadGoods();
    player->LoadPlayerPropertise();
    AchivementManager* achievements = AchivementManager::Instance.get();
    ASSERT_TRUE(achievements);
    achievements->LoadAchivementSetting();
    ASSERT_FALSE(player->playerProperties.empty());
    ASSERT_FALSE(achievements->AchivementList.empty());
    BuffValue& buff = player->buffValue;
    buff = BuffValue{};
    for (PlayerProperty skill : player->playerProperties)
        for (skill.CurrentLevel = 1; skill.CurrentLevel < PlayerProperty::LevelCap(skill.propertyType); ++skill.CurrentLevel)
            skill.DoUpGradeEffect(buff);
    int collections = 0;
    for (const auto& good : goods->GoodList)
        if (dynamic_cast<const Colection*>(good.get())) {
            goods->GainColection(good->GoodName);
            ++collections;
        }
    EXPECT_GT(collections, 0);
    for (const Achivement& a : achievements->AchivementList)
        if (!achievements->CheckAchivementIsAchived(a.AchivementName)) achievements->AchivementAchived(a.AchivementName);
    gm->repairInfoList.clear();
    gm->InitRepairInfo();
    for (const RepairInfo& r : gm->repairInfoList)
        for (int level = r.CurrentLevel; level < r.MaxLevel; ++level) RepairBonus(r.repairType, level, buff);

    for (const BuffValue::Ranged& bonus : BuffValue::kRanged) {
        const float v = buff.*bonus.field;
        SCOPED_TRACE(bonus.range->field);
        EXPECT_TRUE(v == 0 || (v > static_cast<float>(bonus.range->lo) && v < static_cast<float>(bonus.range->hi))) << v;
    }
    EXPECT_TRUE(buff.同学每日心情增加 > kSavedMoodBonus.lo && buff.同学每日心情增加 < kSavedMoodBonus.hi) << buff.同学每日心情增加;
    EXPECT_LT(buff.上课体力消耗减少, 0);  // the data's steps did reach the bonuses
    GameSaver s = fullsave::Make();
    s.buffValue = buff;
    s.ActionPoint = player->MaxActionPoint();
    EXPECT_EQ(s.CheckRanges(), "");
}

}  // namespace
