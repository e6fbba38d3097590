// Lesson building from small fixture tables: a course lesson, a review and a small exam.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/StudentInfo.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Each test starts from hand-filled tables, so the counts the tests expect can be read from SetUp:
// for each of two categories there are two introductions, five contents and one target. The tests
// then build a lesson and read the result from events->TodayClassProcess.
class LessonBuildingTest : public testsupport::ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        // The course lesson test accepts exactly these three names as the student of a step, so a
        // change here has to be made there too.
        for (const char* name : {"小明", "小红", "小刚"})
            gm->StudentList.push_back(std::make_shared<StudentInfo>(StudentRank::C, 1, name, Sex::女,
                                                                    std::vector<std::shared_ptr<StudentQuality>>{}));
        // Both categories get the same event names, such as 内容0, so a name alone cannot show where
        // a step was drawn from. That is why the tests compare classCatogery as well. The order
        // matters too: the 古诗词 contents take indices 0 to 4 of the list, and a later test erases
        // by index.
        for (ClassCatogery c : {ClassCatogery::古诗词, ClassCatogery::复习}) {
            for (int i = 0; i < 2; ++i) Add(events->课堂介绍List, c, "介绍" + std::to_string(i));
            for (int i = 0; i < 5; ++i) Add(events->课堂内容List, c, "内容" + std::to_string(i));
            events->AllClassTargetList.push_back(std::make_shared<ClassTarget>(EnumString(c) + "目标", c, std::vector<Question>{}, "李白"));
        }
        // A content of a third category: a draw that ignored the category could pick it, and the
        // name would match neither prefix the course lesson test looks for.
        Add(events->课堂内容List, ClassCatogery::写作, "别的课");
        // Student events: good ones of every class and of the review, and kinds a lesson never draws.
        for (int i = 0; i < 3; ++i) Add(events->随机事件List, ClassCatogery::通用, "好事" + std::to_string(i));
        for (int i = 0; i < 3; ++i) Add(events->随机事件List, ClassCatogery::复习, "复习好事" + std::to_string(i));
        // A good event filed under the lesson's own category. A course lesson is expected to take
        // its student events from 通用, so drawing this one fails the category check.
        Add(events->随机事件List, ClassCatogery::古诗词, "本课好事");
        // These sit in the same category as the good events, so the event type is all that can
        // keep them out of a lesson.
        for (RandomEventType t : {RandomEventType::学生坏事件, RandomEventType::学生很坏事件, RandomEventType::真随机事件})
            Add(events->随机事件List, ClassCatogery::通用, "坏事" + EnumString(t), t);
        // The name 做题中 is entered twice because the exam has two such steps. The exam test
        // compares names, so it does not tell these two entries apart.
        for (const char* name : {"发卷", "做题中", "做题中", "测试结束", "测试成果"}) Add(events->开始之前List, ClassCatogery::小测验, name);
        events->AllClassTargetList.push_back(std::make_shared<ClassTarget>("小测", ClassCatogery::小测验, std::vector<Question>{}, "无"));
    }
    // The type defaults to a good student event, so the calls above that leave it out add events a
    // lesson may draw.
    void Add(ClassEventList& list, ClassCatogery c, const std::string& name, RandomEventType t = RandomEventType::学生好事件) {
        auto e = std::make_shared<SingleClassEvent>();
        e->classCatogery = c;
        e->RandomEventType = t;
        e->EventName = name;
        list.push_back(e);
    }
    // Gives the event names in step order. It reads through Event without a check, so each step
    // must hold an event.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& s : events->TodayClassProcess.AllProcess) out.push_back(s.Event->EventName);
        return out;
    }
};

TEST_F(LessonBuildingTest, ACourseLessonIsAnIntroductionThreeContentsAndTwoGoodEventsOfEveryClass) {
    std::set<std::string> seenOrders;
    // The draws are random, so a single build could be right by luck. Thirty builds on the same
    // manager also show that a new lesson replaces the old one, since the size stays six instead
    // of growing.
    for (int round = 0; round < 30; ++round) {
        events->BuildTodayClass(ClassCatogery::古诗词, CourseType::语文课, ClassCatogery::通用);
        const auto& lesson = events->TodayClassProcess;
        // Asserted, not just expected, because the lines below index steps 0 to 5.
        ASSERT_EQ(lesson.AllProcess.size(), 6u);
        EXPECT_EQ(lesson.classCatogery, ClassCatogery::古诗词);
        ASSERT_TRUE(lesson.ClassTarget);
        EXPECT_EQ(lesson.ClassTarget->targetType, ClassCatogery::古诗词);
        EXPECT_EQ(events->thisClassType, CourseType::语文课);
        const auto& first = *lesson.AllProcess[0].Event;
        EXPECT_EQ(first.classCatogery, ClassCatogery::古诗词);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(first.EventName.rfind("介绍", 0), 0u) << "the introduction comes first";
        std::set<std::string> contents, good;
        // Records the kind of steps 1 to 5 as letters, for example "ccscs". Three c and two s can
        // be arranged in 10 ways.
        std::string order;
        for (size_t i = 1; i < 6; ++i) {
            const auto& e = lesson.AllProcess[i].Event;
            const std::string& student = lesson.AllProcess[i].StudentName;
            EXPECT_TRUE(student == "小明" || student == "小红" || student == "小刚") << "a student of the class: " << student;
            if (e->EventName.rfind("内容", 0) == 0) {
                EXPECT_EQ(e->classCatogery, ClassCatogery::古诗词);
                contents.insert(e->EventName);
                order += "c";
            } else {
                EXPECT_EQ(e->classCatogery, ClassCatogery::通用) << e->EventName;
                EXPECT_EQ(e->RandomEventType, RandomEventType::学生好事件) << e->EventName;
                good.insert(e->EventName);
                order += "s";
            }
        }
        // Sets drop repeats, so 3 contents and 2 events out of five steps prove that nothing was
        // drawn twice.
        EXPECT_EQ(contents.size(), 3u) << "three distinct contents";
        EXPECT_EQ(good.size(), 2u) << "two distinct student events";
        seenOrders.insert(order);
    }
    // A fixed order would leave one entry here; at least 4 of the 10 possible orders must turn up
    // in 30 rounds.
    EXPECT_GT(seenOrders.size(), 3u) << "the five steps are shuffled";
}

TEST_F(LessonBuildingTest, ACategoryWithTwoContentsGivesFiveSteps) {
    // Removes indices 2 to 4, which are 内容2 to 内容4 of 古诗词 because SetUp adds that category first.
    // 内容0 and 内容1 remain, so the lesson is 1 introduction, 2 contents and 2 student events.
    events->课堂内容List.erase(events->课堂内容List.begin() + 2, events->课堂内容List.begin() + 5);
    events->BuildTodayClass(ClassCatogery::古诗词, CourseType::语文课, ClassCatogery::通用);
    const std::vector<std::string> all = Names();
    ASSERT_EQ(all.size(), 5u);
    std::multiset<std::string> names(all.begin() + 1, all.end());
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(names.count("内容0") + names.count("内容1"), 2u);
}

TEST_F(LessonBuildingTest, AReviewDrawsEverythingFromTheReview) {
    events->DoArrangeTodayReviewEvent(ClassCatogery::复习, CourseType::复习课);
    EXPECT_EQ(events->thisClassType, CourseType::复习课);
    ASSERT_EQ(events->TodayClassProcess.AllProcess.size(), 6u);
    // This covers the student events as well: a review takes them from 复习, where a course lesson
    // takes them from 通用.
    for (const auto& s : events->TodayClassProcess.AllProcess) EXPECT_EQ(s.Event->classCatogery, ClassCatogery::复习) << s.Event->EventName;
    EXPECT_EQ(events->TodayClassProcess.ClassTarget->targetType, ClassCatogery::复习);
}

TEST_F(LessonBuildingTest, ASmallExamHasItsFiveStepsAndItsPapers) {
    events->DoArrangeTodayExamEvent(ReviewInfo{SelectCourseType::小测验, "练习卷", 2});
    // The vector comparison includes the order, so unlike a lesson the exam must not be shuffled.
    EXPECT_EQ(Names(), (std::vector<std::string>{"发卷", "做题中", "做题中", "测试结束", "测试成果"}));
    EXPECT_EQ(events->thisClassType, CourseType::小测验课);
    EXPECT_EQ(events->TodayReviewInfo.CourseNo, 2);
    EXPECT_EQ(events->TodayClassProcess.ClassTarget->ClassTargetName, "小测");
}

TEST_F(LessonBuildingTest, TheStagesCategoryIsDrawnAndAStagelessBeginDrawsNothing) {
    // No course has been set yet, so there is no category to draw from and the process must stay
    // empty.
    EXPECT_FALSE(events->DoArrangeTodayClass());
    EXPECT_TRUE(events->TodayClassProcess.AllProcess.empty());
    events->CurrentCourse = std::make_shared<Course>(CourseType::语文课, 1, "不是类别", "理解力：1", "知识获取量：1");
    EXPECT_FALSE(events->DoArrangeTodayClass());
    // Differs from the course before it only in its name, which shows that the course name is what
    // selects the category.
    events->CurrentCourse = std::make_shared<Course>(CourseType::语文课, 1, "古诗词", "理解力：1", "知识获取量：1");
    EXPECT_TRUE(events->DoArrangeTodayClass());
    EXPECT_EQ(events->TodayClassProcess.classCatogery, ClassCatogery::古诗词);
}

TEST(RandomSortTest, KeepsEveryStepOnce) {
    std::vector<SingleProcess> steps;
    // The events are null, so the sort has to move steps without looking into them; the student
    // name is what identifies a step here.
    for (const char* n : {"甲", "乙", "丙", "丁"}) steps.emplace_back(nullptr, n);
    auto sorted = ClassEventManager::RandomSort(steps);
    // A multiset ignores order but keeps repeats, so both a lost step and a doubled one break the
    // comparison.
    std::multiset<std::string> names;
    for (const auto& s : sorted) names.insert(s.StudentName);
    EXPECT_EQ(names, (std::multiset<std::string>{"甲", "乙", "丙", "丁"}));
}

}  // namespace
