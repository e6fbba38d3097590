// Courses: the progress limits, the level-up at the limit and the progress carried over into the
// next choice; the finish rewards and the lesson-cost texts. The class atmosphere: its bands, its
// level steps and their notices.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Text.h"
#include "lessons/CardSystem.h"
#include "lessons/ClassAtmosphere.h"
#include "lessons/CourseActionConsumText.h"
#include "core/SaveRanges.h"
#include "core/StudentInfo.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Most tests here walk a course stage through its life: SetCurrenCourse opens a stage,
// GainTeachProcess fills it, CheckUpgrade tells when its limit is reached, and CourseUpgrade pays
// the finish reward, moves the subject on and keeps the overflow for the next SetCurrenCourse. The
// stages are shared records in CourseList, so progress written through one pointer shows through
// the others. Two more tests price the lesson lengths from the player's bonus. The atmosphere
// tests drive a ClassAtmosphere by hand: one call changes its value, and a separate call turns
// that value into a level, texts and a notice.
class CourseTest : public testsupport::ManagersTest {
protected:
    void SetUp() override {
        // The base goes first, because the lines below already work through its events and gm.
        ManagersTest::SetUp();
        // Two stages of Chinese, one of maths, one of English.
        Add(CourseType::语文课, 1, "古诗词", "知识获取量：2");
        Add(CourseType::语文课, 2, "文言文", "学习效率：1");
        Add(CourseType::数学课, 1, "四则运算", "课堂进度增量：1");
        Add(CourseType::英语课, 1, "英语音标", "学生自学能力：2");
        // These point at the records in CourseList itself, not at copies, which is why tests can
        // compare them with GetCourse results by address.
        events->CurrentYuwenCourse = events->GetCourse(1, CourseType::语文课);
        events->CurrentShuxueCourse = events->GetCourse(1, CourseType::数学课);
        events->CurrentYinyuCourse = events->GetCourse(1, CourseType::英语课);
        // Two students, so that a reward meant for the whole class can be told from one that
        // reaches only the first.
        for (int i = 0; i < 2; ++i)
            gm->StudentList.push_back(std::make_shared<StudentInfo>(StudentRank::C, 1, "学生" + std::to_string(i), Sex::女,
                                                                    std::vector<std::shared_ptr<StudentQuality>>{}));
    }
    void Add(CourseType type, int level, const std::string& name, const std::string& finish) {
        events->CourseList.push_back(std::make_shared<Course>(type, level, name, "理解力：1.5", finish));
    }
    // Teaches the current stage up to `progress` and finishes it.
    void Finish(int progress) {
        // Giving only the difference brings the stage to exactly `progress` even when it opened
        // with a carried share: one opened at 15 and finished at 150 gains 135.
        events->CurrentCourse->GainTeachProcess(progress - events->CurrentCourse->TeachProcess);
        // A failed ASSERT leaves only this helper, so CourseUpgrade never runs on an unfinished
        // stage, but the calling test goes on.
        ASSERT_TRUE(events->CurrentCourse->CheckUpgrade());
        events->CourseUpgrade();
    }
};

// The limits come out as 100, 150, 200 and 250 for levels 1 to 4.
TEST_F(CourseTest, LimitsRiseByFiftyALevelAndTheStageIsDoneAtItsLimit) {
    for (int level : {1, 2, 3, 4}) {
        Course c(CourseType::数学课, level, "x", "", "");
        EXPECT_EQ(c.GetThisCourseProcessLimit(), level * 50 + 50);
        // One point under the limit and then that last point pin the comparison down: at level 1,
        // 99 is not done and 100 is.
        c.TeachProcess = c.GetThisCourseProcessLimit() - 1;
        EXPECT_FALSE(c.CheckUpgrade()) << level;
        c.GainTeachProcess(1);
        EXPECT_TRUE(c.CheckUpgrade()) << level;
    }
}

TEST_F(CourseTest, TheOverflowIsKeptAndHalvedIntoTheNextChoice) {
    struct Case {
        // With a limit of 100, 130 leaves 30 and hands on 15; 101 leaves 1, whose half is dropped
        // to 0; 100 leaves nothing.
        int progress, rest, added;
    } cases[] = {{130, 30, 15}, {101, 1, 0}, {100, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // The round before moved Chinese to level 2 and put its carried share on that record. Both
        // records are cleared here, or the 101 case would start its second stage from the 15 of
        // the 130 case.
        events->CurrentYuwenCourse = events->GetCourse(1, CourseType::语文课);
        events->CurrentYuwenCourse->TeachProcess = 0;
        events->GetCourse(2, CourseType::语文课)->TeachProcess = 0;
        events->SetCurrenCourse(events->CurrentYuwenCourse);
        Finish(c.progress);
        EXPECT_EQ(events->RestProcess, c.rest);
        // No stage is open after an upgrade, so one must be chosen again before the next Finish,
        // which reads CurrentCourse without a check.
        EXPECT_EQ(events->CurrentCourse, nullptr);
        ASSERT_EQ(events->CurrentYuwenCourse, events->GetCourse(2, CourseType::语文课)) << "Chinese moves on a level";
        events->SetCurrenCourse(events->CurrentYuwenCourse);
        EXPECT_EQ(events->CurrentCourse->TeachProcess, c.added);
        // The carry is spent by the first choice after it, even when its half came to 0, so it
        // cannot be paid out twice.
        EXPECT_EQ(events->RestProcess, 0);
        EXPECT_FALSE(events->yuwenCourseFinish);
    }
    events->RestProcess = -5;  // a negative carry is left alone
    events->SetCurrenCourse(events->CurrentShuxueCourse);
    EXPECT_EQ(events->RestProcess, -5);
}

TEST_F(CourseTest, TheLastStageFinishesItsSubjectAndAllThreeCompleteTheCourses) {
    events->SetCurrenCourse(events->CurrentYinyuCourse);
    // English has a single stage in this fixture, so its first finish is also its last and there
    // is no level 2 to move to.
    Finish(100);
    EXPECT_TRUE(events->yinyuCourseFinish);
    EXPECT_EQ(events->CurrentYinyuCourse, events->GetCourse(1, CourseType::英语课)) << "stays at its last stage";
    EXPECT_FALSE(events->CheckCourseIsComplete());
    events->SetCurrenCourse(events->CurrentShuxueCourse);
    Finish(100);
    events->SetCurrenCourse(events->CurrentYuwenCourse);
    Finish(100);
    EXPECT_FALSE(events->CheckCourseIsComplete()) << "Chinese has a second stage";
    events->SetCurrenCourse(events->CurrentYuwenCourse);
    // Level 2 asks for 2 * 50 + 50 = 150. After it Chinese has no stage left, and the other two
    // subjects are already done.
    Finish(150);
    EXPECT_TRUE(events->CheckCourseIsComplete());
}

TEST_F(CourseTest, FinishRewardsHoldForGood) {
    // Both figures are read before anything is finished, so the checks below measure only what the
    // rewards add.
    int knowledge = events->Get单次知识获取(), progress = events->Get单次进度获取();
    events->SetCurrenCourse(events->CurrentYuwenCourse);  // 知识获取量：2
    Finish(100);
    EXPECT_EQ(events->Get单次知识获取(), knowledge + 2);
    events->SetCurrenCourse(events->CurrentShuxueCourse);  // 课堂进度增量：1
    Finish(100);
    EXPECT_EQ(events->Get单次进度获取(), progress + 1);
    // Read before the two finishes that change them. The loop below holds both students against
    // the first one's self-study, so it relies on the two starting equal.
    float selfStudy = gm->StudentList[0]->studentValue.自学能力, ability = gm->StudentList[1]->studentValue.学习能力;
    events->SetCurrenCourse(events->CurrentYinyuCourse);  // 学生自学能力：2
    Finish(100);
    events->SetCurrenCourse(events->CurrentYuwenCourse);  // 学习效率：1
    Finish(150);
    for (const auto& s : gm->StudentList) EXPECT_EQ(s->studentValue.自学能力, selfStudy + 2);
    EXPECT_EQ(gm->StudentList[1]->studentValue.学习能力, ability + 1);
    // "For good" lasts until the next class: the bonuses outlive the stages that brought them, and
    // this call takes them away.
    events->NewGameYearBeggin();
    EXPECT_EQ(events->Get单次知识获取(), knowledge);
    EXPECT_EQ(events->Get单次进度获取(), progress);
}

// A lasting bonus a finish brings adds to those the stages finished before it brought: none is lost.
TEST_F(CourseTest, FinishRewardsOfOneKindAddUp) {
    // With these two, Chinese runs over three stages and maths over two, so one kind of reward
    // comes back within a subject.
    Add(CourseType::语文课, 3, "字词成语", "知识获取量：5");
    Add(CourseType::数学课, 2, "方程式", "课堂进度增量：3");
    const int knowledge = events->Get单次知识获取(), progress = events->Get单次进度获取();
    struct Step {
        // A pointer to the manager's member, not to a stage: it is read again at each step, so the
        // same entry names the next stage once the last one is finished.
        std::shared_ptr<Course> ClassEventManager::*subject;
        int limit;
    } steps[] = {{&ClassEventManager::CurrentYuwenCourse, 100},    // 知识获取量：2
                 {&ClassEventManager::CurrentYuwenCourse, 150},    // 学习效率：1
                 {&ClassEventManager::CurrentYuwenCourse, 200},    // 知识获取量：5
                 {&ClassEventManager::CurrentShuxueCourse, 100},   // 课堂进度增量：1
                 {&ClassEventManager::CurrentShuxueCourse, 150}};  // 课堂进度增量：3
    for (const Step& step : steps) {
        events->SetCurrenCourse(events->*step.subject);
        Finish(step.limit);
    }
    // The 学习效率 stage lies between the two knowledge rewards, so this also shows that a finish of
    // another kind does not wipe the first one.
    EXPECT_EQ(events->Get单次知识获取(), knowledge + 2 + 5);
    EXPECT_EQ(events->Get单次进度获取(), progress + 1 + 3);
}

// The stage records outlive a class: the next class must find every one of them untaught, or its
// first lessons finish stages the last class taught.
TEST_F(CourseTest, ANewClassStartsEveryCourseAtItsFirstStageWithNoProgress) {
    events->SetCurrenCourse(events->CurrentYuwenCourse);
    Finish(130);
    events->SetCurrenCourse(events->CurrentYuwenCourse);  // the second stage, taught half-way
    // The 130 above left 30, so this stage opened at 15 and now stands at 75 of its 150.
    events->CurrentCourse->GainTeachProcess(60);
    events->SetCurrenCourse(events->CurrentShuxueCourse);
    // Maths stays open at 80 of 100, so the reset meets a finished stage and two unfinished ones,
    // in different subjects.
    events->CurrentCourse->GainTeachProcess(80);
    events->NewGameYearBeggin();

    EXPECT_EQ(events->CurrentCourse, nullptr);
    EXPECT_FALSE(events->yuwenCourseFinish || events->shuxueCourseFinish || events->yinyuCourseFinish);
    for (const auto& stage : events->CourseList)
        EXPECT_EQ(stage->TeachProcess, 0) << stage->CourseName;
    const std::shared_ptr<Course> first[] = {events->CurrentYuwenCourse, events->CurrentShuxueCourse,
                                             events->CurrentYinyuCourse};
    for (const auto& stage : first) {
        // Stops the test before a missing first stage is dereferenced below.
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->CourseLevel, 1) << stage->CourseName;
        events->SetCurrenCourse(stage);
        // A stage still holding the last class's 130 would pass its limit of 100 with this one
        // gain.
        stage->GainTeachProcess(events->Get单次进度获取());  // a first lesson's progress
        EXPECT_FALSE(stage->CheckUpgrade()) << stage->CourseName;
    }
}

TEST_F(CourseTest, RewardTextsAndLessonCosts) {
    Course c(CourseType::语文课, 2, "文言文", "理解力：1.5", "学习效率：1");
    EXPECT_EQ(c.GetCourseKnowlegeGain(), "1.5");
    EXPECT_EQ(c.GetCourseRewardSTR(), "理解力+1.5");
    // The finish rewards read in the words of the class summary and of the students' cards.
    const std::pair<const char*, const char*> finish[] = {{"学习效率：1", "学习能力+100%"},
                                                          {"课堂进度增量：1", "教学进度增量+1"},
                                                          {"学生自学能力：2", "自学能力+2"},
                                                          {"知识获取量：1", "知识获取量+1"}};
    for (const auto& [reward, shown] : finish)
        EXPECT_EQ(Course(CourseType::语文课, 2, "文言文", "理解力：1", reward).GetCourseFinishRewardSTR(), shown) << reward;
    // The base gain of 6 plus 2.7 is 8.7 and counts as 8: the fraction is dropped, not rounded.
    player->buffValue.教学进度获取 = 2.7f;
    EXPECT_EQ(events->Get单次进度获取(), 8);
    // A negative bonus makes the lesson cheaper. 55 less a tenth is 49.5 and shows 50, 75 less 0.3
    // of it is 52.5 and shows 53, and 45 less a fifth is exactly 36.
    struct Cost {
        CourseNum num;
        float bonus;
        const char* text;
    } costs[] = {{CourseNum::六节课, -0.1f, "体力-50"}, {CourseNum::六节课, 0, "体力-55"}, {CourseNum::四节课, -0.2f, "体力-36"},
                 {CourseNum::八节课, -0.3f, "体力-53"}};
    for (const Cost& k : costs) {
        player->buffValue.上课体力消耗减少 = k.bonus;
        eng::Node* n = Canvas()->AddChild("cost");
        // The node stays inactive until courseNum is set, because the price is written when it is
        // switched on; the bonus above has to be in place by then too.
        n->SetActive(false);
        auto* t = n->AddComponent<eng::Text>("");
        n->AddComponent<CourseActionConsumText>()->courseNum = k.num;
        n->SetActive(true);
        EXPECT_EQ(t->text(), k.text) << k.bonus;
        eng::Node::Destroy(n);
    }
}

// A lesson-cost bonus far beyond what a game reaches (a damaged or a hand-made save) still gives
// each length a cost between nothing and what the top of a save's range charges, never a number
// beyond an int.
TEST_F(CourseTest, AHugeLessonCostBonusStillGivesACostWithinTheLesson) {
    for (CourseNum num : {CourseNum::四节课, CourseNum::六节课, CourseNum::八节课}) {
        const int base = CourseActionConsumText::BaseCost(num);
        // For a base of 45, a bonus of 1e8 would charge 4.5 billion, past a 32-bit int, and 3e38
        // times the base overflows a float. The expected costs are built from kSavedLessonCostCut,
        // so they follow that range if it changes.
        const struct {
            float bonus;
            int cost;
        } cases[] = {{1e8f, base + kSavedLessonCostCut.hi * base}, {-1e8f, base + kSavedLessonCostCut.lo * base},
                     {3e38f, base + kSavedLessonCostCut.hi * base}, {0, base}};
        for (const auto& c : cases) {
            SCOPED_TRACE(EnumString(num) + " " + std::to_string(c.bonus));
            player->buffValue.上课体力消耗减少 = c.bonus;
            EXPECT_EQ(CourseActionConsumText::LessonCost(num), c.cost);
        }
    }
}

// ---------------------------------------------------------------- the atmosphere

class AtmosphereTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Node* n = Canvas()->AddChild("meter");
        meter = n->AddComponent<ClassAtmosphere>();
        meter->CurrentAtmosphereText = n->AddChild("level")->AddComponent<eng::Text>("");
        meter->氛围描述Text = n->AddChild("effect")->AddComponent<eng::Text>("");
        meter->氛围值 = n->AddChild("value")->AddComponent<eng::Text>("");
        eng::Node* box = Canvas()->AddChild("notices");
        notices = box->AddComponent<ClassEvent>();
        notices->ClassEventText = box->AddChild("text")->AddComponent<eng::Text>("");
        notices->EventBtnText = box->AddChild("button")->AddComponent<eng::Text>("");
        // Hidden at the start, so that an active box means a notice was shown.
        box->SetActive(false);
        meter->Notices = notices;
    }
    ClassAtmosphere* meter = nullptr;
    ClassEvent* notices = nullptr;
};

TEST_F(AtmosphereTest, AnOptionsChangeMovesTheValueOnly) {
    meter->CLassAtmosphereChange(5);
    meter->CLassAtmosphereChange(30);
    // 35 is already past the step at 25, yet the level, its text and the notice wait for the
    // separate call that works out the level.
    EXPECT_EQ(meter->ClassAtmosphereValue, 35);
    // The level is static, shared by all meters, so this counts on the test starting at 平静
    // whatever level another test ended on.
    EXPECT_EQ(ClassAtmosphere::CurrentAtmosphere, ClassAtmosphereStat::平静);
    EXPECT_EQ(meter->CurrentAtmosphereText->text(), "");
    EXPECT_FALSE(notices->node()->activeSelf());
}

TEST_F(AtmosphereTest, TheEffectKeyMovesTheCardSystemsAtmosphere) {
    eng::Node* n = Canvas()->AddChild("lessons");
    auto* events = n->AddComponent<ClassEventManager>();
    // The CardSystem is given the meter and the event manager is not, so the effect has to find
    // its way through it.
    n->AddComponent<CardSystem>()->classAtmosphere = meter;
    // The key stands twice and both amounts count: -4 + 1 = -3. Keeping only the last would give
    // 1.
    events->DoEffect(Options("", "", "氛围：-4，氛围：1", 0, ""), SingleProcess());
    EXPECT_EQ(meter->ClassAtmosphereValue, -3);
}

// DeterminCurrentClassAtmosphere reads the level straight from the value, however far it lies from
// the level before. The values sit on both sides of the band edges: 6, 12 and 18 upwards, -6, -12
// and -18 downwards, with -5 to 5 as the calm middle.
TEST_F(AtmosphereTest, TheBands) {
    struct Case {
        int value;
        ClassAtmosphereStat level;
    } cases[] = {{30, ClassAtmosphereStat::求知}, {18, ClassAtmosphereStat::求知}, {17, ClassAtmosphereStat::活跃},
                 {12, ClassAtmosphereStat::活跃}, {11, ClassAtmosphereStat::轻松}, {6, ClassAtmosphereStat::轻松},
                 {5, ClassAtmosphereStat::平静},  {-5, ClassAtmosphereStat::平静}, {-6, ClassAtmosphereStat::无聊},
                 {-11, ClassAtmosphereStat::无聊}, {-12, ClassAtmosphereStat::催眠}, {-17, ClassAtmosphereStat::催眠},
                 {-18, ClassAtmosphereStat::煎熬}};
    for (const Case& c : cases) {
        meter->ClassAtmosphereValue = c.value;
        meter->DeterminCurrentClassAtmosphere();
        EXPECT_EQ(ClassAtmosphere::CurrentAtmosphere, c.level) << c.value;
        EXPECT_EQ(meter->CurrentAtmosphereText->text(), "当前课堂氛围：" + EnumString(c.level));
    }
}

// NewDeterminCurrentClassAtmosphere moves at most one level a call and takes 25 from the value, or
// gives 25 back on the way down. So 24 stays put, 25 steps up and leaves 0, and adding 60 steps
// once and leaves 35, which the next call, adding nothing, turns into another step with 10 left.
// Then 10 - 35 = -25 steps down to 0, and -75 steps once and leaves -50.
TEST_F(AtmosphereTest, OneStepACallAtTwentyFiveWithItsNotice) {
    struct Step {
        int add;
        ClassAtmosphereStat level;
        int rest;
        const char* notice;  // the start of the notice shown, or "" for none
    } steps[] = {
        {24, ClassAtmosphereStat::平静, 24, ""},
        {1, ClassAtmosphereStat::轻松, 0, "课堂氛围提升至：轻松教室里的学习氛围更浓了"},
        {60, ClassAtmosphereStat::活跃, 35, "课堂氛围提升至：活跃"},
        {0, ClassAtmosphereStat::求知, 10, "课堂氛围提升至：求知"},
        {-35, ClassAtmosphereStat::活跃, 0, "课堂氛围降低至：活跃教室里的学习氛围更淡了"},
        {-75, ClassAtmosphereStat::轻松, -50, "课堂氛围降低至：轻松"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.add);
        // Hidden again before each step, or the notice of an earlier step would pass for one of
        // this step.
        notices->node()->SetActive(false);
        meter->CLassAtmosphereChange(s.add);
        meter->NewDeterminCurrentClassAtmosphere();
        EXPECT_EQ(ClassAtmosphere::CurrentAtmosphere, s.level);
        EXPECT_EQ(meter->ClassAtmosphereValue, s.rest);
        EXPECT_EQ(meter->CurrentAtmosphereText->text(), "课堂氛围：" + EnumString(s.level));
        // The enum's own number is the extra knowledge, so renumbering the levels changes both the
        // effect and this text.
        EXPECT_EQ(meter->氛围描述Text->text(), "氛围效果，当学生获得知识时，获得知识量额外" + std::to_string(static_cast<int>(s.level)));
        EXPECT_EQ(meter->氛围值->text(), std::to_string(s.rest) + "℃");
        EXPECT_EQ(notices->node()->activeSelf(), *s.notice != '\0');
        if (*s.notice) {
            // rfind from position 0 finds only a match at the very start, so this is a "begins
            // with" check.
            EXPECT_EQ(notices->ClassEventText->text().rfind(s.notice, 0), 0u) << notices->ClassEventText->text();
            std::string number = std::to_string(static_cast<int>(s.level));
            // The notice must also end with the level's number; the words between its start and
            // that number are not compared.
            EXPECT_EQ(notices->ClassEventText->text().substr(notices->ClassEventText->text().size() - number.size()), number);
            EXPECT_EQ(notices->EventBtnText->text(), "明白了");
        }
    }
    // The last step left -50 and a level above calm, so the reset has both a value and a level to
    // clear.
    meter->ReSetClassAtmosphere();
    EXPECT_EQ(meter->ClassAtmosphereValue, 0);
    EXPECT_EQ(ClassAtmosphere::CurrentAtmosphere, ClassAtmosphereStat::平静);
    // Exactly -25 is enough to step down. From calm that leads to 无聊, whose number is -1, so the
    // notice reports a negative gain.
    meter->ClassAtmosphereValue = -25;
    meter->NewDeterminCurrentClassAtmosphere();
    EXPECT_EQ(ClassAtmosphere::CurrentAtmosphere, ClassAtmosphereStat::无聊);
    EXPECT_EQ(meter->ClassAtmosphereValue, 0);
    EXPECT_NE(notices->ClassEventText->text().find("知识额外获得量-1"), std::string::npos);
}

}  // namespace
