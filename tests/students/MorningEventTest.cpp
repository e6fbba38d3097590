/*
 * Plays the class's mornings from a small event package written for the test and checks what the
 * events manager draws, says and gives. ArrangeTodayStudentMorningEvent turns the calendar and the
 * loaded events into one entry per student, and GetStudentMorningOneSentenceEventStr then turns
 * these entries into lines and raises the students' values. Events therefore have to be loaded,
 * the class filled and the date set before a day is arranged, and the day arranged before its
 * lines are asked for. The global random source is shared by all draws, so tests that need
 * particular lines seed it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/ShownLines.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "support/GameFixture.h"

using namespace game;

namespace {
// The smallest complete package: both drawn groups offer a good, a bad and an ordinary event, and
// the two special first days have one event each. In the bad homework line the text after ； is the
// fault word, which is split off and not spoken.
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

// Makes a student whose single quality carries the event bias. Learning ability 1 leaves gains
// unscaled, and the mood state is determined last because it is derived from the mood set just
// before.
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
    // The package must be written before the manager loads it. The students get numbered names,
    // 学生0 to 学生5, so that a line can be matched with its student by index.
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
    // One row is a date and what must be drawn on it. The facts flag says whether bad events are
    // noted in the student's visit setting, to be asked about on a home visit.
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
            // The students are reused from case to case, so facts noted on an earlier day are
            // wiped first; a holiday would otherwise seem to have recorded them.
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
            // On the first day of a game or a year nothing is left to chance: everybody is on time
            // and the homework slot holds the special group's event.
            if (c.homeworkGroup) {
                EXPECT_EQ(e.LateEvent->EventName, "准时");
                EXPECT_EQ(e.HomeWorkEvent->EventType, c.homeworkGroup);
            } else {
                EXPECT_EQ(e.LateEvent->EventType, "是否迟到");
                EXPECT_EQ(e.HomeWorkEvent->EventType, "家庭作业");
                auto& visit = e.Student->GetVisitSetting();
                // Holidays draw events just as ordinary days do, but a late arrival then leaves no
                // fact behind. On an ordinary day the fact must match the event exactly, present
                // when it is bad and absent when it is not.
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
    // With k = 10, much homework brings 6k when good, 4k when ordinary and 2k when bad. The
    // lighter amount brings half of each: 30, 20 and 10.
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
        // With a learning ability of 1 the student receives the nominal amount in full, so the
        // number shown and the knowledge gained must agree.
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

// The morning lines draw their parts one after another: a holiday's and a new year's the doing
// before the opening, an ordinary night's the homework's line before the opening. Replaying the
// source's draws in that order (each part mapped, as the morning maps it, onto one it has not shown
// yet) tells which part each line must show, so that one seed makes the same lines on every
// processor; the other order would have shown other parts for some seed.
TEST_F(MorningEventTest, EachLineDrawsItsPartsInOrder) {
    // Homework events of several lines, so that the homework's draw tells in the line.
    package->Write("StudentMorningEvent", R"(<Root>
  <StudentMorningEvent Name="是否迟到">
    <Event Name="准时" Effect="无" Type="好"><Content>[同学]准时到了。</Content></Event>
    <Event Name="迟到" Effect="无" Type="坏"><Content>[同学]迟到了。</Content></Event>
    <Event Name="踩点" Effect="无" Type="一般"><Content>[同学]踩点到。</Content></Event>
  </StudentMorningEvent>
  <StudentMorningEvent Name="家庭作业">
    <Event Name="好" Effect="无" Type="好"><Content>[同学]写完了，</Content><Content>[同学]写得好，</Content><Content>[同学]写得快，</Content><Content>[同学]写得工整，</Content></Event>
    <Event Name="坏" Effect="无" Type="坏"><Content>[同学]没写，；没写</Content><Content>[同学]抄了，；抄袭</Content><Content>[同学]乱写，；潦草</Content></Event>
    <Event Name="中" Effect="无" Type="一般"><Content>[同学]写了，</Content><Content>[同学]写了一半，</Content><Content>[同学]写了几道，</Content><Content>[同学]总算写了，</Content></Event>
  </StudentMorningEvent>
  <StudentMorningEvent Name="第一堂课"><Event Name="通用" Effect="无" Type="好"><Content>第一课</Content></Event></StudentMorningEvent>
  <StudentMorningEvent Name="放假归来"><Event Name="通用" Effect="无" Type="好"><Content>归来</Content></Event></StudentMorningEvent>
</Root>)");
    events->StudentMorningEventList.clear();
    events->LoadStudentMorningEvent();
    using Parts = std::function<const std::vector<std::string>&(size_t entry)>;
    // The wrapper keeps a reference to the list and returns a reference, so it may only be given
    // lists that outlive the cases, as the manager's static ones do. The spelled-out return type
    // matters: without it the lambda would return a copy and the caller would hold a dangling
    // reference.
    const auto fixed = [](const std::vector<std::string>& parts) { return Parts([&parts](size_t) -> const std::vector<std::string>& { return parts; }); };
    // Looks the contents up at the time of the call, since the homework events are known only
    // after the day has been arranged.
    const Parts homework = [this](size_t entry) -> const std::vector<std::string>& {
        return events->StudentEventAndStudentList[entry].HomeWorkEvent->Contents;
    };
    struct Case {
        const char* label;
        int year, day, absoluteDay;
        int lo, hi;        // a number drawn before the parts (mood or knowledge gained); lo == hi: none
        bool moodChance;   // a mood gain draws its chance of one more point next
        Parts first, second;  // the parts in the order they are drawn; the line opens with the second
    };
    const Case cases[] = {
        {"假期第一天", 1, 8, 8, 3, 5, true, fixed(ClassEventManager::kHolidayDoings), fixed(ClassEventManager::kHolidayOpenings)},
        {"新学年第一天", 2, 1, 10, 20, 30, false, fixed(ClassEventManager::kNewYearDoings), fixed(ClassEventManager::kNewYearOpenings)},
        {"普通", 1, 3, 3, 0, 0, false, homework, fixed(ClassEventManager::kNightOpenings)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetDay(c.year, c.day, c.absoluteDay);
        // Arranged once for all seeds, before any seeding, so that the homework events stay the
        // same and only the wording varies.
        events->ArrangeTodayStudentMorningEvent();
        bool orderShows = false;
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            eng::Random::Global().Seed(seed);
            // Both copies are taken after seeding and before the lines are made, so they start in
            // the very state the manager starts from and then advance on their own.
            eng::Random replay = eng::Random::Global(), other = eng::Random::Global();
            // What has been shown is tracked afresh for each seed, because every call for the
            // lines counts as a new morning.
            ShownLines shown, otherShown;
            const auto lines = events->GetStudentMorningOneSentenceEventStr();
            ASSERT_EQ(lines.size(), 6u);
            for (size_t i = 0; i < 6; ++i) {
                const std::string name = "学生" + std::to_string(i);
                const std::vector<std::string>& first = c.first(i);
                const std::vector<std::string>& second = c.second(i);
                for (eng::Random* r : {&replay, &other}) {
                    if (c.lo == c.hi) continue;
                    // The values are thrown away; only the advance of the source matters. Leaving
                    // out one of these draws would shift all later ones and compare the wrong
                    // parts.
                    r->Range(c.lo, c.hi);
                    if (c.moodChance) r->Value();
                }
                const int drawnFirst = replay.Index(first.size());
                // The drawn index is only a wish: Take maps it onto a part not yet shown, so the
                // replay must go through the same bookkeeping as the manager and cannot index the
                // list directly.
                const std::string& a = shown.Take(first, static_cast<size_t>(drawnFirst));
                const int drawnSecond = replay.Index(second.size());
                const std::string& b = shown.Take(second, static_cast<size_t>(drawnSecond));
                // A homework's line names the student itself, up to its fault word.
                const std::string named = a.find("[同学]") != std::string::npos
                                              ? eng::utf8::ReplaceAll(a.substr(0, a.find("；")), "[同学]", name)
                                              : name + "同学" + a;
                const std::string expected = b + named;
                // Searching backwards from position 0 can match only at the very start, so this is
                // a prefix test; the gains that follow in the line are left open.
                EXPECT_EQ(lines[i].Str.rfind(expected, 0), 0u) << "seed " << seed << ": " << lines[i].Str;
                // The second source draws the same two parts the other way round, to find out
                // whether the order would be visible at all.
                const int otherSecond = other.Index(second.size());
                const std::string& ob = otherShown.Take(second, static_cast<size_t>(otherSecond));
                const int otherFirst = other.Index(first.size());
                const std::string& oa = otherShown.Take(first, static_cast<size_t>(otherFirst));
                orderShows = orderShows || oa != a || ob != b;
            }
        }
        // Guards the test itself: if both orders gave the same parts for every seed, the
        // comparisons above would pass whichever order the manager used.
        EXPECT_TRUE(orderShows) << "the seeds tell neither order from the other";
    }
}

// One morning is one screen: no two students read the same part of their lines while another is
// left, the eve of the entrance exam's included.
TEST_F(MorningEventTest, NoTwoStudentsOfAMorningReadTheSameLine) {
    const struct {
        const char* label;
        int year, day, absoluteDay;
        const std::vector<std::string>& parts;
    } cases[] = {
        {"假期第一天", 1, 8, 8, ClassEventManager::kHolidayDoings},
        {"新学年第一天", 2, 1, 10, ClassEventManager::kNewYearDoings},
        {"中考日", 3, 7, 25, ClassEventManager::kExamEveDoings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // With fewer parts than students a repeat could not be avoided, so this must hold before
        // the loop below can ask for none.
        ASSERT_GE(c.parts.size(), gm->StudentList.size());
        SetDay(c.year, c.day, c.absoluteDay);
        events->ArrangeTodayStudentMorningEvent();
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            eng::Random::Global().Seed(seed);
            std::set<std::string> said;
            for (const auto& l : events->GetStudentMorningOneSentenceEventStr()) {
                // A line also holds an opening, a name and gains, so its part is found by looking
                // for each known doing inside the text.
                auto part = std::find_if(c.parts.begin(), c.parts.end(), [&](const std::string& p) { return l.Str.find(p) != std::string::npos; });
                ASSERT_NE(part, c.parts.end()) << l.Str;
                EXPECT_TRUE(said.insert(*part).second) << "seed " << seed << ", twice: " << *part;
            }
        }
    }
}

TEST_F(MorningEventTest, FaultWordAndNamesInHomeworkLines) {
    // The late event may be null here, as the homework texts are made from the homework event and
    // the student alone.
    StudentMorningEventAndStudent bad(nullptr, events->GetStudentMorningEvent("家庭作业", EventType::坏), gm->StudentList[2],
                                      EventType::一般);
    EXPECT_EQ(bad.GetHomwWorkStr(), "学生2没写，");
    // The fault word comes from behind the ；. A good event has no such mark, so its whole content
    // is the line and nothing is left for the word.
    EXPECT_EQ(bad.GetHomwWorkSymbolStr(), "没写");
    StudentMorningEventAndStudent good(nullptr, events->GetStudentMorningEvent("家庭作业", EventType::好), gm->StudentList[2],
                                       EventType::一般);
    EXPECT_EQ(good.GetHomwWorkStr(), "学生2写完了，");
    EXPECT_EQ(good.GetHomwWorkSymbolStr(), "");
}

TEST_F(MorningEventTest, EveOfTheEntranceExamKeepsTheEntries) {
    SetDay(3, 6);
    events->ArrangeTodayStudentMorningEvent();
    // A copy of the entries is kept because the manager's own list is what could be replaced when
    // the lines are made.
    auto before = events->StudentEventAndStudentList;
    std::vector<float> knowledge;
    for (auto& s : gm->StudentList) knowledge.push_back(s->studentValue.知识);
    // Only the date moves on; nothing is arranged for day 7. The lines must cope with the entries
    // of the day before and leave them as they are.
    SetDay(3, 7);  // the day end does not draw before 中考日
    auto lines = events->GetStudentMorningOneSentenceEventStr();
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(events->StudentEventAndStudentList[i].HomeWorkEvent, before[i].HomeWorkEvent);
        // Asking for the lines is what hands out the night's knowledge, so the values had to be
        // noted before the call.
        float gain = gm->StudentList[i]->studentValue.知识 - knowledge[i];
        EXPECT_GE(gain, 40);  // learning ability 1 at 平静
        EXPECT_LE(gain, 49);
        EXPECT_EQ(lines[i].Str.rfind("中考前一晚，", 0), 0u);
        EXPECT_EQ(lines[i].eventType, EventType::好);
    }
}

TEST_F(MorningEventTest, MissingEventsAreReportedAtLoadAndLeaveNoEntry) {
    // The list is emptied first so that the complete events loaded in SetUp cannot hide what the
    // new package lacks.
    events->StudentMorningEventList.clear();
    package->Write("StudentMorningEvent", R"(<Root><StudentMorningEvent Name="是否迟到">
        <Event Name="准时" Type="好"><Content>到了</Content></Event>
        <Event Name="乱" Type="不知道"><Content>x</Content></Event></StudentMorningEvent></Root>)");
    eng::LogCapture log;
    events->LoadStudentMorningEvent();
    // A group with one unusable event is still kept: the unknown type is named in the log, and so
    // are the groups that are absent altogether.
    EXPECT_EQ(events->StudentMorningEventList.size(), 1u);
    EXPECT_TRUE(log.Contains("\"不知道\""));
    EXPECT_TRUE(log.Contains("第一堂课"));
    EXPECT_TRUE(log.Contains("家庭作业"));
    EXPECT_FALSE(events->CheckStudentMorningEvent());
    // Each date needs a group the package lacks, first 第一堂课 and then 家庭作业. In both cases no entry
    // is made at all, not one with a null event, and so no lines follow.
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
    // Entries hold their students by shared pointer, so replacing the class list does not destroy
    // a student an entry still refers to.
    std::shared_ptr<StudentInfo> old = events->StudentEventAndStudentList[0].Student;
    gm->Timer.AbsuluteYear = 1;
    gm->GenerateStudent();  // the old class is gone from the list
    EXPECT_NE(gm->StudentList[0], old);
    EXPECT_EQ(old->StudentName, "学生0");  // still a live student
    // The lines are made from the entries and not from the new class, so there are still six, for
    // the students who were there when the day was arranged.
    auto lines = events->GetStudentMorningOneSentenceEventStr();
    EXPECT_EQ(lines.size(), 6u);
}
