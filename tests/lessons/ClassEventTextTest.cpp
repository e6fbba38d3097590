// The texts of class events (bracketed keys filled by the class rules and the option rules) and
// the effect language (each key, the seat-by-seat sequences 0.2 s apart, broken items).
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "goods/InventoryManager.h"
#include "students/StudentSit.h"
#include "students/StudentTemplates.h"
#include "students/StudentsFixture.h"

using namespace game;

namespace {

// Today's lesson on a poem by 李白 with three questions, the step about 小红.
class ClassTextTest : public testsupport::StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        std::vector<Question> qs;
        // Each text carries its question's number, so a filled sentence shows which question a key
        // such as [问题：2] picked. Keys count from 1.
        for (int n = 1; n <= 3; ++n) {
            Question q;
            q.Content = "问" + std::to_string(n);
            q.TrueAnscer = "对" + std::to_string(n);
            q.WrongAnscer = "错" + std::to_string(n);
            // The good reply contains a key of its own. This shows whether a rule set fills keys
            // inside a filled value, and with which student.
            q.TrueResponse = "好回" + std::to_string(n) + "，[同学]";
            q.WrongResponse = "坏回" + std::to_string(n);
            qs.push_back(q);
        }
        events->TodayClassProcess.ClassTarget = std::make_shared<ClassTarget>("静夜思", ClassCatogery::古诗词, qs, "李白");
        // The space inside the name is deliberate: it must be gone from the filled sentence.
        step.StudentName = "小 红";
        optStep.StudentName = "小红";
    }
    Options Option(const std::string& effect) { return Options("", "", effect, 0, ""); }
    SingleProcess step, optStep;
};

TEST_F(ClassTextTest, TheClassRulesFillEachKeyAndLoseTheSpaces) {
    struct Case {
        const char* sentence;
        const char* filled;
    };
    // The last rows cover broken brackets. A key that is never closed is dropped with its text, so
    // 末尾[知识 leaves 末尾, while a closing bracket without an opening one is ordinary text.
    const Case cases[] = {
        {"[同学]来回答[问题：1]", "小红来回答问1"},
        {"《[诗名]》《[名字]》[诗人]", "《静夜思》《静夜思》李白"},
        {"[问题：2][正确答案：3][错误答案：1]", "问2对3错1"},
        {"[正确回复：1]|[错误回复：1]", "好回1，|坏回1"},  // a reply has no step: no student
        {"末尾[知识", "末尾"},
        {"a]b", "a]b"},
        {"[[同学]", ""},  // a second opening bracket belongs to the key
    };
    for (const Case& c : cases) EXPECT_EQ(events->ClassSentenceConvert(c.sentence, step), c.filled) << c.sentence;
    // The poet is drawn at random, so the check is for the one name that must not come: the writer
    // of today's target, who would be the right answer.
    EXPECT_NE(events->ClassSentenceConvert("[随机诗人]", step), "李白");
}

// An English value keeps the spaces between its words, loses those at its ends, and a value that
// ends a sentence takes no second stop from the text after it.
TEST_F(ClassTextTest, EnglishValuesKeepTheirSpacesAndTakeNoSecondStop) {
    // The questions are copied, altered and put into a new target. The four values cover spaces at
    // the ends, a value with its own stop, a blank to fill in, and a space between Chinese
    // characters.
    std::vector<Question> q = events->TodayClassProcess.ClassTarget->QuestionList;
    q[0].TrueAnscer = " Thank you ";
    q[0].WrongAnscer = "Sorry.";
    q[1].Content = "She ___ like apples.";
    q[1].TrueAnscer = "不 喜欢";
    events->TodayClassProcess.ClassTarget = std::make_shared<ClassTarget>("静夜思", ClassCatogery::古诗词, q, "李白");
    struct Case {
        const char* sentence;
        const char* filled;
    };
    // Sorry. already ends its sentence, so the 。 after the key is dropped, also when a closing
    // quote follows it. Thank you has no stop of its own and keeps the 。 of the text.
    const Case cases[] = {
        {"别人说[正确答案：1]。", "别人说Thank you。"},
        {"他说：“[错误答案：1]。”", "他说：“Sorry.”"},
        {"[同学]答：[错误答案：1]。", "小红答：Sorry."},
        {"题目：[问题：2]", "题目：She ___ like apples."},
        {"她[正确答案：2]。", "她不喜欢。"},
    };
    // Both rule sets must tidy values alike. No option is passed to the second one, which is
    // allowed here because none of these keys asks for an effect value.
    for (const Case& c : cases) {
        EXPECT_EQ(events->ClassSentenceConvert(c.sentence, step), c.filled) << c.sentence;
        EXPECT_EQ(events->OptionSentenceConvert(c.sentence, nullptr, &step), c.filled) << c.sentence;
    }
}

TEST(TidyFilledValue, TrimsTheEndsAndTheSpacesBetweenChineseOnly) {
    // A space goes when both its neighbours are Chinese, and the full-width comma counts as such:
    // 你 好 ， becomes 你好，. Next to a Latin letter, digit or sign it stays, as around cat.
    const std::pair<const char*, const char*> cases[] = {
        {"  Thank you  ", "Thank you"}, {"小 红", "小红"}, {"单词 cat 里的 a", "单词 cat 里的 a"},
        {"x + 5 = 12", "x + 5 = 12"},   {"你 好 ，", "你好，"}, {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TidyFilledValue(in), out) << in;
}

TEST_F(ClassTextTest, AKeyTheClassRulesLackIsEmptyAndLogged) {
    // 知识 is a key that the option rules fill but the class rules do not, so just the first message
    // is logged. 不存在 is known to neither and logs both. In each case the text around the key
    // survives.
    for (const char* key : {"知识", "不存在"}) {
        eng::LogCapture capture;
        EXPECT_EQ(events->ClassSentenceConvert(std::string("甲[") + key + "]乙", step), "甲乙");
        bool unset = false, missing = false;
        for (const auto& l : capture.Lines()) {
            unset = unset || l.text == "相应词条无设置！";
            missing = missing || l.text.find("找不到对应词条！") == 0;
        }
        EXPECT_TRUE(unset) << key;
        EXPECT_EQ(missing, std::string(key) == "不存在") << key;
    }
}

TEST_F(ClassTextTest, TheOptionRulesShowTheEffectValues) {
    struct Case {
        const char* effect;
        const char* sentence;
        const char* filled;
    };
    // 知识 and 教学进度 are shown at six times the written value: 3 gives 18 and 2 gives 12. Mood and
    // favour appear as written, so +2 keeps its sign and 1 gets none. Unlike the class rules,
    // these also fill the [同学] inside a reply. A known key that the effect lacks is named before
    // 无此词条！, an unknown one is not.
    const Case cases[] = {
        {"知识：3", "[ 知识 ]", "知识+18"},
        {"教学进度：2", "[教学进度]", "教学进度+12"},
        {"同学心情：+2", "[同学心情]", "小红同学心情+2"},
        {"心情：-1，好感度：2", "[心情][好感度]", "心情-1同学们好感度2"},
        {"同学好感度：1，同学状态转变：积极", "[同学好感度]，[同学状态转变]", "小红同学好感度1，小红上课状态变为了积极"},
        {"其余同学心情：-1，氛围：5", "[其余同学心情][氛围]", "其它同学心情-1课堂氛围5"},
        {"无", "[作家]：[正确回复：1]", "李白：好回1，小红"},
        {"无", "[心情]", "心情无此词条！"},
        {"无", "[乱写]", "无此词条！"},
    };
    for (const Case& c : cases) {
        Options o = Option(c.effect);
        EXPECT_EQ(events->OptionSentenceConvert(c.sentence, &o, &optStep), c.filled) << c.sentence;
    }
}

TEST_F(ClassTextTest, PapersOfASmallExamGiveTheirValueTimesTheirCount) {
    auto* inv = events->node()->AddComponent<InventoryManager>();
    // The paper is found by its name, 练习卷, which must match the name in today's review. Its value
    // of 15 times the two papers gives 30, and the sentence shows six times that, 180.
    inv->GoodList.push_back(std::make_unique<Consumable>(GoodType::消耗品, "练习卷", 5, "", ConsumableType::试卷, 15));
    events->TodayReviewInfo = ReviewInfo{SelectCourseType::小测验, "练习卷", 2};
    Options o = Option("知识：小测验");
    EXPECT_EQ(events->GetEffectValue("知识", o), "30");
    EXPECT_EQ(events->OptionSentenceConvert("[试卷]张[试卷名]，[知识]", &o, &optStep), "2张练习卷，知识+180");
}

TEST_F(ClassTextTest, ThePoolPickNeverGivesTheTargetsWriter) {
    std::vector<std::string> pool{"李白", "杜甫", "王维"};
    // An index that falls on the writer gives a neighbour instead: the next name when the writer
    // is first, the one before when he is second. Other indexes are used as they are, such as 2
    // for 王维.
    EXPECT_EQ(events->PickFromPool(pool, 0), "杜甫");
    EXPECT_EQ(events->PickFromPool(pool, 2), "王维");
    pool = {"杜甫", "李白", "王维"};
    EXPECT_EQ(events->PickFromPool(pool, 1), "杜甫");
}

TEST(OptionEffectSummary, MarksEachItemByItsGrade) {
    struct Case {
        const char* effect;
        const char* summary;
    };
    const Case cases[] = {
        {"知识：5，心情：-3，好感度：1", "知识+，心情--，???"},
        {"知识：10，知识：15，知识：20，知识：30", "知识++，知识+++，，知识++++"},
        {"教学进度：9，教学进度：10，教学进度：20，教学进度：21", "教学进度+，教学进度++，，教学进度+++"},
        {"心情：1，心情：2，心情：4，心情：5，心情：0", "心情+，心情++，，心情+++，"},
        {"心情：-1，心情：-4，心情：-5", "心情-，，心情---"},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassEventManager::GetOptionEffectStr(Options("", "", c.effect, 0, "")), c.summary) << c.effect;
}

// The class of six seated; the step's student sits in the third seat.
class EffectTest : public ClassTextTest {
protected:
    void SetUp() override {
        ClassTextTest::SetUp();
        studentui::SeatClass(studentui::ClassroomSeatsTemplate(tk.panels->UIRoot));
        // Asserted because the next line takes the third seat by index.
        ASSERT_EQ(events->NoEmptySit.size(), 6u);
        third = events->NoEmptySit[2];
        optStep.StudentName = third->studentInfo->StudentName;
    }
    // Takes a pointer to the field, so one helper reads any of the gains. The values come in the
    // order of NoEmptySit, which lets a test compare them with a list written seat by seat.
    std::vector<float> Gains(float StudentSitValue::*field) const {
        std::vector<float> out;
        for (StudentSit* s : events->NoEmptySit) out.push_back(s->studentSitValue.*field);
        return out;
    }
    static constexpr int kFramesPerSeat = 12;  // 0.2 s at 60 frames a second
    StudentSit* third = nullptr;
};

TEST_F(EffectTest, KnowledgeReachesOneSeatEveryFifthOfASecond) {
    std::vector<float> before;
    for (auto& s : gm->StudentList) before.push_back(s->studentValue.知识);
    events->DoEffect(Option("知识：2"), optStep);
    app->Step(1);
    EXPECT_GT(events->NoEmptySit[0]->studentSitValue.StudentKnowlegeGain, 0);
    EXPECT_EQ(events->NoEmptySit[1]->studentSitValue.StudentKnowlegeGain, 0) << "the next seat waits 0.2 s";
    // This makes 13 frames in all: the second seat's turn came after 12, the third seat's comes
    // after 24.
    app->Step(kFramesPerSeat);
    EXPECT_GT(events->NoEmptySit[1]->studentSitValue.StudentKnowlegeGain, 0);
    EXPECT_EQ(events->NoEmptySit[2]->studentSitValue.StudentKnowlegeGain, 0);
    app->Step(6 * kFramesPerSeat);
    for (size_t i = 0; i < 6; ++i) {
        auto& s = *gm->StudentList[i];
        // The written 2 counts six times, giving 12, and is then scaled by each student's own
        // learning ability and rounded to one decimal, so the gains differ from student to
        // student.
        EXPECT_NEAR(s.studentValue.知识 - before[i], StudentSit::RoundOneDecimal(s.Get学习能力() * 12), 1e-4) << i;
    }
}

TEST_F(EffectTest, EachKeyActsOnItsSeatsCourseOrHomework) {
    using V = StudentSitValue;
    auto course = std::make_shared<Course>(CourseType::语文课, 1, "古诗词", "理解力：1", "知识获取量：1");
    events->CurrentCourse = course;
    events->ClassProgressAdd = 2;

    events->DoEffect(Option("同学好感度：5"), optStep);  // at once, only the third seat
    EXPECT_EQ(Gains(&V::StudentEuphoriaGain), (std::vector<float>{0, 0, 5, 0, 0, 0}));
    events->DoEffect(Option("同学幸福感：-2"), optStep);  // at once, every seat
    for (float g : Gains(&V::StudentHappinessGain)) EXPECT_EQ(g, -2);
    events->DoEffect(Option("其余同学心情：-1，同学心情：3"), optStep);
    // The sixth seat's turn comes after 5 × 12 = 60 frames, so 96 frames see the sequence through.
    app->Step(8 * kFramesPerSeat);
    // Gains add up on the seat: -2 from the effect before and -1 now give -3, while the step's own
    // student has -2 + 3 = 1.
    EXPECT_EQ(Gains(&V::StudentHappinessGain), (std::vector<float>{-3, -3, 1, -3, -3, -3}));
    events->DoEffect(Option("好感度：1"), optStep);
    app->Step(8 * kFramesPerSeat);
    EXPECT_EQ(Gains(&V::StudentEuphoriaGain), (std::vector<float>{1, 1, 6, 1, 1, 1}));

    events->DoEffect(Option("教学进度：2，布置多作业：0"), optStep);
    // ClassProgressAdd is added to the factor of six, so 2 is counted 6 + 2 = 8 times and the
    // course gains 16.
    EXPECT_EQ(course->TeachProcess, 2 * 8);
    EXPECT_EQ(events->currentDayHomeWork, CurrentDayHomeWork::很多作业);
    events->DoEffect(Option("布置少作业：0，无：0，同学状态转变：积极，知识每天：1"), optStep);
    EXPECT_EQ(events->currentDayHomeWork, CurrentDayHomeWork::一般多作业);
    events->CurrentCourse = nullptr;  // a review before a stage was chosen: no progress, no fault
    events->DoEffect(Option("教学进度：2"), optStep);
    // The local pointer keeps the course alive after the manager has let go of it, so its progress
    // can still be read and must not have moved.
    EXPECT_EQ(course->TeachProcess, 16);
}

// A favour the screen announces is kept, in whole points within 0 to 100, and the seat's card shows
// the student's favour as it now is.
TEST_F(EffectTest, AnAnnouncedFavourIsKeptWithinItsRangeAndShownOnTheSeat) {
    struct Case {
        int before;
        const char* effect;
        int after;
    } cases[] = {{0, "同学好感度：2", 2}, {7, "同学好感度：+3", 10}, {99, "同学好感度：3", 100}, {100, "同学好感度：5", 100},
                 {4, "好感度：1", 5}};
    // The starting favour is set directly in each case, so the rows do not build on each other. 99
    // + 3 stops at 100, and a full 100 stays there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        third->studentInfo->studentValue.好感度 = c.before;
        events->DoEffect(Option(c.effect), optStep);
        app->Step(8 * kFramesPerSeat);
        EXPECT_EQ(third->studentInfo->studentValue.好感度, c.after);
        EXPECT_EQ(third->studentInfo->studentValue.GetRelationship(), c.after);
        ASSERT_TRUE(third->StudentFavoriteDegree);
        EXPECT_EQ(third->StudentFavoriteDegree->text(), std::to_string(c.after));
    }
    StudentInfo& s = *third->studentInfo;
    s.studentValue.好感度 = 3;
    s.GainRelationship(-10);  // never below nothing
    EXPECT_EQ(s.studentValue.好感度, 0);
    // The gain may be a fraction but the stored favour is a whole number: 0 + 1.6 is rounded to 2,
    // not cut to 1.
    s.GainRelationship(1.6f);  // whole points
    EXPECT_EQ(s.studentValue.好感度, 2);
}

TEST_F(EffectTest, UnknownOrBrokenItemsAreLoggedAndSkipped) {
    eng::LogCapture capture;
    // Three items fail in three ways: an unknown key, a value that is not a number, and a key
    // without a value. Each costs one warning, and the item after them still runs.
    events->DoEffect(Option("魔法：3，同学幸福感：二，同学幸福感，同学幸福感：4"), optStep);
    for (float g : Gains(&StudentSitValue::StudentHappinessGain)) EXPECT_EQ(g, 4) << "the sound item still applies";
    int warnings = 0;
    for (const auto& l : capture.Lines()) warnings += l.level == eng::LogLevel::Warning;
    EXPECT_EQ(warnings, 3);
}

TEST_F(EffectTest, ASequenceStopsAtASeatThatLeftTheClass) {
    app->Step(120);  // the class has walked in
    events->DoEffect(Option("心情：1"), optStep);
    app->Step(1);
    // The sequence has reached the first seat only. The last seat goes before its turn at 60
    // frames, so the running sequence must notice that it is gone and not touch it.
    eng::Node::Destroy(events->NoEmptySit.back()->node());
    app->Step(8 * kFramesPerSeat);
    EXPECT_EQ(events->NoEmptySit.size(), 5u);
    for (float g : Gains(&StudentSitValue::StudentHappinessGain)) EXPECT_EQ(g, 1);
}

}  // namespace
