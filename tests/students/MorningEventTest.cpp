#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "support/GameFixture.h"

using namespace game;

namespace {
const char* kEvents = R"(<Root>
  <StudentMorningEvent Name="是否迟到">
    <Event Name="准时" Effect="无" Type="好"><Content>[同学]准时到了。</Content></Event>
    <Event Name="迟到" Effect="无" Type="坏"><Content>[同学]迟到了。</Content></Event>
    <Event Name="踩点" Effect="无" Type="一般"><Content>[同学]踩点到。</Content></Event>
  </StudentMorningEvent>
  <StudentMorningEvent Name="家庭作业">
    <Event Name="好" Effect="无" Type="好"><Content>[同学]写完了，</Content></Event>
    <Event Name="坏" Effect="无" Type="坏"><Content>[同学]没写，；没写</Content></Event>
    <Event Name="中" Effect="无" Type="一般"><Content>[同学]写了，</Content></Event>
  </StudentMorningEvent>
  <StudentMorningEvent Name="第一堂课"><Event Name="通用" Effect="无" Type="好"><Content>第一课</Content></Event></StudentMorningEvent>
  <StudentMorningEvent Name="放假归来"><Event Name="通用" Effect="无" Type="好"><Content>归来</Content></Event></StudentMorningEvent>
</Root>)";

std::shared_ptr<StudentInfo> Student(const std::string& name, float eventBias = 0) {
    auto q = std::make_shared<StudentQuality>();
    q->事件影响率 = eventBias;
    auto s = std::make_shared<StudentInfo>(StudentRank::B, 1, name, Sex::女, std::vector<std::shared_ptr<StudentQuality>>{q});
    s->studentValue.学习能力 = 1;
    s->studentValue.心情 = 75;
    s->studentValue.DetermineHappinessStat();
    return s;
}
}  // namespace

class MorningEventTest : public testsupport::ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        package = std::make_unique<testsupport::TempPackage>();
        package->Write("StudentMorningEvent", kEvents);
        events->LoadStudentMorningEvent();
        for (int i = 0; i < 6; ++i) gm->StudentList.push_back(Student("学生" + std::to_string(i)));
    }
    void TearDown() override {
        package.reset();
        ManagersTest::TearDown();
    }
    void SetDay(int year, int day, int absoluteDay = 5) {
        gm->Timer.Year = year;
        gm->Timer.Day = day;
        gm->Timer.AbsoluteDay = absoluteDay;
    }
    std::unique_ptr<testsupport::TempPackage> package;
};

TEST_F(MorningEventTest, DrawByDayPhase) {
    struct Case {
        int year, day, absoluteDay;
        const char* homeworkGroup;  // nullptr: drawn events
        EventType entryType;
        bool facts;
    };
    const Case cases[] = {
        {1, 1, 1, "第一堂课", EventType::好, false},  // 第一年第一天
        {1, 1, 30, "第一堂课", EventType::好, false}, // 新游戏第一天
        {2, 1, 10, "放假归来", EventType::好, false}, // 新学年第一天
        {1, 3, 3, nullptr, EventType::一般, true},    // 普通
        {1, 8, 8, nullptr, EventType::一般, false},   // 假期第一天
        {1, 9, 9, nullptr, EventType::一般, false},   // 假期最后一天
    };
    for (const Case& c : cases) {
        for (auto& s : gm->StudentList) {
            s->GetVisitSetting().ClearThisSemesterStr();
            s->Set侥幸心理日期剩余(3);  // bias -40: bad events are likely
        }
        SetDay(c.year, c.day, c.absoluteDay);
        events->ArrangeTodayStudentMorningEvent();
        ASSERT_EQ(events->StudentEventAndStudentList.size(), 6u);
        bool anyFact = false;
        for (size_t i = 0; i < 6; ++i) {
            auto& e = events->StudentEventAndStudentList[i];
            EXPECT_EQ(e.Student, gm->StudentList[i]);
            EXPECT_EQ(e.eventType, c.entryType);
            if (c.homeworkGroup) {
                EXPECT_EQ(e.LateEvent->EventName, "准时");
                EXPECT_EQ(e.HomeWorkEvent->EventType, c.homeworkGroup);
            } else {
                EXPECT_EQ(e.LateEvent->EventType, "是否迟到");
                EXPECT_EQ(e.HomeWorkEvent->EventType, "家庭作业");
                auto& visit = e.Student->GetVisitSetting();
                EXPECT_EQ(visit.GetHomeVisitBool("问是否迟到过"), c.facts && e.LateEvent->GoodTypeOrBadType == EventType::坏);
                EXPECT_EQ(visit.GetHomeVisitBool("问作业偷懒情况"),
                          c.facts && e.HomeWorkEvent->GoodTypeOrBadType == EventType::坏);
            }
            anyFact = anyFact || !e.Student->GetVisitSetting().ContainStr.empty();
        }
        EXPECT_EQ(anyFact, c.facts) << c.year << "/" << c.day;
    }
}

TEST_F(MorningEventTest, HomeworkKnowledgeAndNightLines) {
    player->buffValue.教学知识获取 = 4.9f;  // k = 4 + 6 = 10
    ASSERT_EQ(events->Get单次知识获取(), 10);
    struct Case {
        CurrentDayHomeWork amount;
        const char* event;
        int nominal;
    };
    const Case cases[] = {{CurrentDayHomeWork::很多作业, "好", 60}, {CurrentDayHomeWork::很多作业, "坏", 20},
                          {CurrentDayHomeWork::很多作业, "中", 40}, {CurrentDayHomeWork::一般多作业, "好", 30},
                          {CurrentDayHomeWork::一般多作业, "坏", 10}, {CurrentDayHomeWork::一般多作业, "中", 20}};
    for (const Case& c : cases) {
        events->currentDayHomeWork = c.amount;
        StudentMorningEventAndStudent e(events->GetStudentMorningEvent("是否迟到", "准时"),
                                        events->GetStudentMorningEvent("家庭作业", c.event), gm->StudentList[0], EventType::一般);
        EXPECT_EQ(e.GetHomwWorkEffectStr(), std::to_string(c.nominal)) << c.event;
        float before = gm->StudentList[0]->studentValue.知识;
        e.DoHomwWorkEffect();
        EXPECT_FLOAT_EQ(gm->StudentList[0]->studentValue.知识 - before, static_cast<float>(c.nominal));
    }

    // An ordinary night: six lines, toned by the homework outcome, with the mood sum shown.
    auto sad = std::make_shared<StudentQuality>();
    sad->心态 = -2;
    gm->StudentList[0]->studentQualitise.push_back(sad);
    SetDay(1, 3);
    events->ArrangeTodayStudentMorningEvent();
    auto lines = events->GetStudentMorningOneSentenceEventStr();
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(lines[i].eventType, events->StudentEventAndStudentList[i].HomeWorkEvent->GoodTypeOrBadType);
        EXPECT_NE(lines[i].Str.find("学生" + std::to_string(i)), std::string::npos) << lines[i].Str;
        EXPECT_NE(lines[i].Str.find("，自学获得知识+"), std::string::npos) << lines[i].Str;
    }
    EXPECT_NE(lines[0].Str.find("，心情-2，"), std::string::npos) << lines[0].Str;
    EXPECT_EQ(lines[1].Str.find("心情"), std::string::npos) << lines[1].Str;  // a sum of 0 shows nothing
}

// A holiday's and a new year's lines draw their parts one after another, the doing before the
// opening: replaying the source's draws in that order tells which part each line must show, so
// that one seed makes the same lines on every processor.
TEST_F(MorningEventTest, EachLineDrawsItsDoingAndThenItsOpening) {
    const std::vector<std::string> holidayOpenings{"今天是假期，", "今天放假，"};
    const std::vector<std::string> holidayDoings{"去湖边玩得很开心。", "帮家里人干了好多农活，被大家表扬了。", "去山上挖到了好多竹笋。",
                                                 "在水渠里发现了好多只泥鳅。", "在田野里捉了几只美丽的蝴蝶。", "饱饱地在家里睡了一大觉。"};
    const std::vector<std::string> yearOpenings{"开学了，", "假期的最后一天，"};
    const std::vector<std::string> yearDoings{"赶紧把剩下的假期作业做完。", "磨磨蹭蹭终于写完了假期作业。", "早早地就把假期作业写完了。"};
    struct Case {
        const char* label;
        int year, day, absoluteDay;
        int lo, hi;        // the number drawn first (mood or knowledge gained)
        bool moodChance;   // a mood gain draws its chance of one more point next
        const std::vector<std::string>& openings;
        const std::vector<std::string>& doings;
    };
    const Case cases[] = {
        {"假期第一天", 1, 8, 8, 3, 5, true, holidayOpenings, holidayDoings},
        {"新学年第一天", 2, 1, 10, 20, 30, false, yearOpenings, yearDoings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetDay(c.year, c.day, c.absoluteDay);
        events->ArrangeTodayStudentMorningEvent();
        bool orderShows = false;  // some line whose parts the other order would have drawn otherwise
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            eng::Random::Global().Seed(seed);
            eng::Random replay = eng::Random::Global();
            const auto lines = events->GetStudentMorningOneSentenceEventStr();
            ASSERT_EQ(lines.size(), 6u);
            for (size_t i = 0; i < 6; ++i) {
                replay.Range(c.lo, c.hi);
                if (c.moodChance) replay.Value();
                eng::Random other = replay;
                const int doing = replay.Index(c.doings.size());
                const int opening = replay.Index(c.openings.size());
                const std::string expected = c.openings[opening] + "学生" + std::to_string(i) + "同学" + c.doings[doing];
                EXPECT_EQ(lines[i].Str.rfind(expected, 0), 0u) << "seed " << seed << ": " << lines[i].Str;
                const int otherOpening = other.Index(c.openings.size());
                orderShows = orderShows || c.doings[other.Index(c.doings.size())] != c.doings[doing] || otherOpening != opening;
            }
        }
        EXPECT_TRUE(orderShows) << "the seeds tell neither order from the other";
    }
}

TEST_F(MorningEventTest, FaultWordAndNamesInHomeworkLines) {
    StudentMorningEventAndStudent bad(nullptr, events->GetStudentMorningEvent("家庭作业", EventType::坏), gm->StudentList[2],
                                      EventType::一般);
    EXPECT_EQ(bad.GetHomwWorkStr(), "学生2没写，");
    EXPECT_EQ(bad.GetHomwWorkSymbolStr(), "没写");
    StudentMorningEventAndStudent good(nullptr, events->GetStudentMorningEvent("家庭作业", EventType::好), gm->StudentList[2],
                                       EventType::一般);
    EXPECT_EQ(good.GetHomwWorkStr(), "学生2写完了，");
    EXPECT_EQ(good.GetHomwWorkSymbolStr(), "");
}

TEST_F(MorningEventTest, EveOfTheEntranceExamKeepsTheEntries) {
    SetDay(3, 6);
    events->ArrangeTodayStudentMorningEvent();
    auto before = events->StudentEventAndStudentList;
    std::vector<float> knowledge;
    for (auto& s : gm->StudentList) knowledge.push_back(s->studentValue.知识);
    SetDay(3, 7);  // the day end does not draw before 中考日
    auto lines = events->GetStudentMorningOneSentenceEventStr();
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(events->StudentEventAndStudentList[i].HomeWorkEvent, before[i].HomeWorkEvent);
        float gain = gm->StudentList[i]->studentValue.知识 - knowledge[i];
        EXPECT_GE(gain, 40);  // learning ability 1 at 平静
        EXPECT_LE(gain, 49);
        EXPECT_EQ(lines[i].Str.rfind("中考前一晚，", 0), 0u);
        EXPECT_EQ(lines[i].eventType, EventType::好);
    }
}

TEST_F(MorningEventTest, MissingEventsAreReportedAtLoadAndLeaveNoEntry) {
    events->StudentMorningEventList.clear();
    package->Write("StudentMorningEvent", R"(<Root><StudentMorningEvent Name="是否迟到">
        <Event Name="准时" Type="好"><Content>到了</Content></Event>
        <Event Name="乱" Type="不知道"><Content>x</Content></Event></StudentMorningEvent></Root>)");
    eng::LogCapture log;
    events->LoadStudentMorningEvent();
    EXPECT_EQ(events->StudentMorningEventList.size(), 1u);
    EXPECT_TRUE(log.Contains("\"不知道\""));
    EXPECT_TRUE(log.Contains("第一堂课"));
    EXPECT_TRUE(log.Contains("家庭作业"));
    EXPECT_FALSE(events->CheckStudentMorningEvent());
    SetDay(1, 1, 1);
    events->ArrangeTodayStudentMorningEvent();
    EXPECT_TRUE(events->StudentEventAndStudentList.empty());
    SetDay(1, 3);
    events->ArrangeTodayStudentMorningEvent();
    EXPECT_TRUE(events->StudentEventAndStudentList.empty());
    EXPECT_TRUE(events->GetStudentMorningOneSentenceEventStr().empty());
}

TEST_F(MorningEventTest, EntriesKeepTheirStudentsAfterANewClass) {
    SetDay(1, 3);
    events->ArrangeTodayStudentMorningEvent();
    std::shared_ptr<StudentInfo> old = events->StudentEventAndStudentList[0].Student;
    gm->Timer.AbsuluteYear = 1;
    gm->GenerateStudent();  // the old class is gone from the list
    EXPECT_NE(gm->StudentList[0], old);
    EXPECT_EQ(old->StudentName, "学生0");  // still a live student
    auto lines = events->GetStudentMorningOneSentenceEventStr();
    EXPECT_EQ(lines.size(), 6u);
}
