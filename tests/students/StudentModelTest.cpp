/*
 * Checks the student model without any screen: mood and its stages, knowledge gain, the values a
 * student is created with, chat topics and lines, the daily event draw and the nightly step. Most
 * tests build a student from a few qualities, overwrite fields of studentValue and call one
 * method. The mood stage is stored beside the mood, so a test that writes the mood directly runs
 * DetermineHappinessStat before anything that depends on the stage. Results that involve chance
 * are drawn repeatedly and held to ranges or shares.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "core/StudentInfo.h"
#include "support/GameFixture.h"

using namespace game;

namespace {
// The effect fields, such as 心态 or 心情锚值, keep their defaults here. A test that needs one sets it
// before building the student, because the starting values are worked out in the constructor.
std::shared_ptr<StudentQuality> Quality(StudentQualityType type, float level) {
    auto q = std::make_shared<StudentQuality>();
    q->QualityName = "q";
    q->qualityType = type;
    q->Level = level;
    return q;
}

StudentInfo Plain(std::vector<std::shared_ptr<StudentQuality>> qs = {}) {
    return StudentInfo(StudentRank::B, 3, "小明", Sex::男, std::move(qs));
}
}  // namespace

class StudentModelTest : public testsupport::ManagersTest {};

TEST_F(StudentModelTest, MoodStageBoundaries) {
    // A bound belongs to the higher stage: 39.9 is still 痛苦 and 40 is 悲伤; 89.9 is 开心 and 90 is 快乐.
    // The rows with -5 and 130 also cover the clamp, since the call itself brings the mood back
    // into 0 to 100.
    const std::pair<float, 心情阶段> cases[] = {
        {-5, 心情阶段::痛苦},   {0, 心情阶段::痛苦},    {39.9f, 心情阶段::痛苦}, {40, 心情阶段::悲伤},
        {59.9f, 心情阶段::难过}, {69.99f, 心情阶段::压抑}, {70, 心情阶段::平静},   {89.9f, 心情阶段::开心},
        {90, 心情阶段::快乐},    {100, 心情阶段::快乐},    {130, 心情阶段::快乐}};
    for (auto [mood, stage] : cases) {
        StudentValue v;
        v.心情 = mood;
        v.DetermineHappinessStat();
        EXPECT_EQ(v.HappinessStat, stage) << mood;
        EXPECT_GE(v.心情, 0);
        EXPECT_LE(v.心情, 100);
    }
    StudentInfo s = Plain();
    const std::pair<float, const char*> effects[] = {{75, "无影响"}, {95, "学习能力+20%"}, {10, "学习能力-40%"}};
    for (auto [mood, text] : effects) {
        s.studentValue.心情 = mood;
        s.studentValue.DetermineHappinessStat();
        EXPECT_EQ(s.GetStudentHappinessStatEffectStr(), text) << mood;
    }
}

TEST_F(StudentModelTest, KnowledgeGainIsRoundedLikeItsOneDecimalText) {
    struct Case {
        float ability, mood, value, gain;
    };
    // The stage's share is added to the ability, not multiplied in: (1.3 + 0.2) x 10 = 15, where
    // 1.3 x 1.2 x 10 would give 15.6. Mood 75 adds nothing. 12.25 and -2.25 are exact in binary,
    // so they are true ties and tell rounding away from zero from rounding to even.
    const Case cases[] = {
        {1.3f, 95, 10, 15.0f},  // 快乐 +0.2
        {1.3f, 10, 10, 9.0f},   // 痛苦 -0.4
        {1.0f, 75, 12.25f, 12.3f},
        {1.15f, 75, 3, 3.5f},   // 3.45 rounds away from zero
        {1.0f, 75, 0, 0.0f},
        {1.0f, 75, -2.25f, -2.3f},
    };
    for (const Case& c : cases) {
        StudentInfo s = Plain();
        s.studentValue.学习能力 = c.ability;
        s.studentValue.心情 = c.mood;
        s.studentValue.DetermineHappinessStat();
        s.studentValue.知识 = 10;
        EXPECT_FLOAT_EQ(s.GainKownlege(c.value), c.gain) << c.ability << " x " << c.value;
        EXPECT_FLOAT_EQ(s.studentValue.知识, 10 + c.gain);
    }
    StudentInfo s = Plain();
    // The text must round a tie as the gain does; plain one-decimal formatting can turn 12.25 into
    // 12.2.
    s.studentValue.知识 = 12.25f;
    EXPECT_EQ(s.studentValue.GetKnowlegeDisplay(), "12.3");
}

// Knowledge never falls below none nor grows beyond what a save holds: the gain told is the
// change the student really takes.
TEST_F(StudentModelTest, KnowledgeStaysWithinWhatASaveHolds) {
    struct Case {
        float ability, before, value, gain, after;
    };
    // Taking 4 from 1.5 stops at 0, so the gain told is -1.5. In the last row the ceiling leaves
    // room for only 1000; both totals are multiples of 8, the float spacing at that size, so the
    // difference is exact.
    const Case cases[] = {
        {1.0f, 1.5f, -4, -1.5f, 0},
        {-0.3f, 0, 10, 0, 0},  // a learning factor below 0 takes nothing from none
        {1.0f, 99'999'000.0f, 2'000'000'000.0f, 1000, 100'000'000.0f},
    };
    for (const Case& c : cases) {
        StudentInfo s = Plain();
        s.studentValue.学习能力 = c.ability;
        s.studentValue.心情 = 75;
        s.studentValue.DetermineHappinessStat();
        s.studentValue.知识 = c.before;
        EXPECT_FLOAT_EQ(s.GainKownlege(c.value), c.gain) << c.before << " + " << c.ability << " x " << c.value;
        EXPECT_FLOAT_EQ(s.studentValue.知识, c.after);
    }
}

TEST_F(StudentModelTest, MoodChangesWithTheQualitiesChance) {
    auto up = Quality(StudentQualityType::性格, 1);
    up->心情增幅 = 1.5f;
    StudentInfo s = Plain({up});
    s.studentValue.心情 = 50;
    // A chance of 1.5 is certain to succeed but still adds a single point, and a change of 0 is
    // enough to earn it.
    EXPECT_EQ(s.GainHappinessAndNoDisplay(0), 1);
    EXPECT_FLOAT_EQ(s.studentValue.心情, 51);

    StudentInfo none = Plain();
    none.studentValue.心情 = 50;
    EXPECT_EQ(none.GainHappinessAndNoDisplay(0), 0);

    auto down = Quality(StudentQualityType::性格, -1);
    down->心情降幅 = 0.5f;
    StudentInfo low = Plain({down});
    for (int i = 0; i < 20; ++i) {
        low.studentValue.心情 = 1;
        // With a chance of 0.5 the extra point comes only sometimes, hence -3 or -4. Unlike the
        // knowledge gain, the returned change is not cut at the floor: mood 1 drops to 0, yet the
        // full change is told.
        int change = low.GainHappinessAndNoDisplay(-3);
        EXPECT_TRUE(change == -3 || change == -4) << change;
        EXPECT_EQ(low.studentValue.心情, 0);
        EXPECT_EQ(low.studentValue.HappinessStat, 心情阶段::痛苦);
    }
}

TEST_F(StudentModelTest, ValuesAtCreationComeFromTheQualities) {
    auto a = Quality(StudentQualityType::性格, 1);
    a->心情锚值 = 80;
    a->心态 = 1.5f;
    a->知识获得量增加 = 3;
    a->自学能力 = 1;
    auto b = Quality(StudentQualityType::品质, 1);
    b->心情锚值 = 65;
    b->心态 = 1.0f;
    auto c = Quality(StudentQualityType::天赋, -1);
    c->心情锚值 = -20;
    // Repeated because the starting mood has a random part. The rest is fixed: the attitudes 1.5 +
    // 1.0 make 2.5, which is kept as 2.
    for (int i = 0; i < 30; ++i) {
        StudentInfo s = Plain({a, b, c});
        EXPECT_GE(s.studentValue.心情, 67);
        EXPECT_LE(s.studentValue.心情, 76);
        EXPECT_EQ(s.studentValue.心态, 2);
        EXPECT_EQ(s.Get每日心情提高(), 2);
        EXPECT_FLOAT_EQ(s.studentValue.学习能力, 1.3f);
        EXPECT_FLOAT_EQ(s.studentValue.自学能力, 7);
        ASSERT_TRUE(s.visitSetting);
    }
    StudentInfo empty = Plain();
    EXPECT_GE(empty.studentValue.心情, 70);
    EXPECT_LE(empty.studentValue.心情, 79);
    EXPECT_FLOAT_EQ(empty.studentValue.学习能力, 1);
    EXPECT_FLOAT_EQ(empty.studentValue.自学能力, 5);
}

TEST_F(StudentModelTest, ChatTopicsAreDrawnFromTheTable) {
    // The table is filled before any student exists, because the constructor draws the topics from
    // it.
    for (int t = 0; t < 7; ++t) {
        ChattingEvent e;
        e.chattingEventType = static_cast<ChattingEventType>(t);
        events->ChattingEventList.push_back(e);
    }
    for (int i = 0; i < 20; ++i) {
        StudentInfo s = Plain();
        EXPECT_GE(s.EffectiveChattingTopicTypeList.size(), 1u);
        EXPECT_LE(s.EffectiveChattingTopicTypeList.size(), 2u);
        EXPECT_EQ(s.ChattingTopicCount.size(), 7u);
        for (auto& [topic, found] : s.EffectiveChattingTopicTypeList) {
            EXPECT_FALSE(found);
            EXPECT_EQ(s.Get交谈事件好坏(topic), EventType::好);  // a working topic always ends well
        }
    }
    events->ChattingEventList.resize(1);  // fewer topics than drawn: the student gets all there are
    StudentInfo s = Plain();
    EXPECT_EQ(s.EffectiveChattingTopicTypeList.size(), 1u);
}

// Every line of an outcome is shown in turn, not only its first; an outcome with none gives the
// first line of all.
TEST(ChatContentTest, EachTalkShowsTheOutcomesNextLine) {
    ChattingEvent e;
    for (const auto& [type, line] : std::vector<std::pair<EventType, const char*>>{
             {EventType::好, "好一"}, {EventType::一般, "般一"}, {EventType::好, "好二"}, {EventType::好, "好三"}}) {
        ChattingEventContent c;
        c.eventType = type;
        c.ChattingResult = line;
        e.classEventContentList.push_back(c);
    }
    // The turn counts within one outcome, skipping lines of others: turn 1 gives 好二, though 般一
    // stands between. Turn 3 wraps round to the first of the three lines, and a negative turn also
    // gives the first.
    const std::pair<int, const char*> good[] = {{0, "好一"}, {1, "好二"}, {2, "好三"}, {3, "好一"}, {-1, "好一"}};
    for (const auto& [turn, line] : good) EXPECT_EQ(e.GetChattingContent(EventType::好, turn)->ChattingResult, line) << turn;
    EXPECT_EQ(e.GetChattingContent(EventType::一般, 5)->ChattingResult, "般一");
    EXPECT_EQ(e.GetChattingContent(EventType::坏, 1)->ChattingResult, "好一");
}

TEST_F(StudentModelTest, DayEventBiasAndTheDayCounters) {
    // The counters bias the draw by 40; a mood-neutral student with +40 gets 好 far more than 坏.
    StudentInfo s = Plain();
    s.Set批评影响日期剩余(2);
    int good = 0, bad = 0;
    for (int i = 0; i < 2000; ++i) {
        EventType e = s.Get单独事件();
        good += e == EventType::好;
        bad += e == EventType::坏;
    }
    // The 40 enters both the weight of 好 and the total, giving 55 of 140, about 0.39, against 0.10
    // for 坏. Over 2000 draws the standard deviation is about 0.011 and 0.007, so the tolerances
    // leave more than three of them on each side.
    EXPECT_NEAR(good / 2000.0, 55.0 / 140, 0.04);
    EXPECT_NEAR(bad / 2000.0, 14.0 / 140, 0.03);

    // Drawing events does not use up the counter: it is still 2 after the loop, and only the day's
    // passing lowers it.
    s.StudentDayPass();  // day D+1 still criticised
    EXPECT_EQ(s.批评影响日期剩余(), 1);
    s.StudentDayPass();
    EXPECT_EQ(s.批评影响日期剩余(), 0);
    s.StudentDayPass();  // never below 0
    EXPECT_EQ(s.批评影响日期剩余(), 0);

    s.Set侥幸心理日期剩余(2);
    EXPECT_EQ(s.批评影响日期剩余Prite, 0);
    // The two counters exclude each other: setting this one clears the 2 just given to the other.
    s.Set批评影响日期剩余(3);
    EXPECT_EQ(s.侥幸心理日期剩余Prite, 0);
}

TEST_F(StudentModelTest, NightPassUsesTheQualitiesAndTheTeachersBonus) {
    auto q = Quality(StudentQualityType::性格, 1);
    q->心态 = 2.5f;
    StudentInfo s = Plain({q});
    s.studentValue.心态 = 9;  // the stored attitude is not what the night reads
    s.studentValue.心情 = 50;
    s.studentValue.DetermineHappinessStat();
    s.studentValue.自学能力 = 5;
    s.studentValue.学习能力 = 1;
    s.studentValue.知识 = 0;
    player->buffValue.同学每日心情增加 = 1;
    s.StudentDayPass();
    // The quality's 2.5 counts as 2 and the teacher's bonus adds 1, so 50 becomes 53. Reading the
    // stored 9 would give 60.
    EXPECT_FLOAT_EQ(s.studentValue.心情, 53);
    EXPECT_FLOAT_EQ(s.studentValue.知识, 4.0f);  // stage 难过: 0.8 x 5
}
