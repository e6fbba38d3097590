// The home visit's and the outdoor games' rules without a screen: the judging of an answer, the
// placeholders with and without the facts behind them, the parents' trust and the grade's gains,
// the doorstep effects, the outdoor outcomes over seeds, and the loaders' refusals.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/nrbf/Bind.h"
#include "core/ExamResult.h"
#include "core/StudentInfo.h"
#include "core/StudentQuality.h"
#include "core/HomeVisitRules.h"
#include "core/ShownLines.h"
#include "core/StudentHomeVisitSetting.h"
#include "engine/Node.h"
#include "village/VisitHomePanel.h"

using namespace game;

namespace {

// Builds a catalogue entry whose level's sign tells its kind: the placeholder test gets good
// qualities from level 1 and faults from level -1.
std::shared_ptr<StudentQuality> Quality(const std::string& name, float level) {
    auto q = std::make_shared<StudentQuality>();
    q->QualityName = name;
    q->Level = level;
    return q;
}

// For the lateness, homework, extra lesson and talk questions an answer is right when its yes or
// no agrees with the record. Right is not the same as rewarded: an honest no about extra lessons
// or talks is right but brings 0 trust, where an honest no about lateness brings 40. 问优点 ignores
// the record and goes by the answer's flag.
TEST(HomeVisitJudging, FactQuestionsAgainstTheRecordAndOthersByTheirFlag) {
    struct Case {
        const char* type;
        bool answerSaysYes;
        bool factRecorded;
        bool right;
        int trust;
    } cases[] = {
        {"问是否迟到过", true, true, true, 40},     {"问是否迟到过", false, true, false, 0},
        {"问是否迟到过", false, false, true, 40},   {"问作业偷懒情况", true, false, false, 0},
        {"问作业偷懒情况", false, false, true, 40}, {"问有没有补课过", false, false, true, 0},
        {"问有没有补课过", true, false, false, 0},  {"问有没有补课过", true, true, true, 40},
        {"问有没有交谈过", false, false, true, 0},  {"问有没有交谈过", false, true, false, 0},
        {"问优点", true, false, true, 40},          {"问优点", false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.answerSaysYes ? " yes" : " no") + (c.factRecorded ? " recorded" : ""));
        StudentHomeVisitSetting record(HomeDistance::就在附近);
        // The question type itself is the key stored in the record, so the same string must be
        // used when a fact is noted and when it is asked about.
        if (c.factRecorded) record.AddContent(c.type);
        VisitEventResponse answer;
        answer.OptionEffect = c.answerSaysYes;
        VisitJudgement j = JudgeVisitResponse(c.type, answer, &record);
        EXPECT_EQ(j.right, c.right);
        EXPECT_EQ(j.trust, c.trust);
    }
    // No record at all reads as nothing recorded.
    VisitEventResponse no;
    // A default answer says no, and no agrees with an absent record, so a null pointer has to be
    // accepted here.
    EXPECT_TRUE(JudgeVisitResponse("问是否迟到过", no, nullptr).right);
}

// The catalogue is small enough that most draws have one possible result. The student full has 开朗
// and 马虎, which leaves 勤奋 and 贪玩 as the other choices; allOfThem has everything, which leaves
// nothing and calls for the fixed text.
TEST(HomeVisitPlaceholders, FilledFromTheStudentOrTheirFixedTextWithoutFacts) {
    std::vector<std::shared_ptr<StudentQuality>> catalogue{Quality("开朗", 1), Quality("勤奋", 1), Quality("三好学生", 1),
                                                           Quality("马虎", -1), Quality("贪玩", -1)};
    eng::Random random(7);
    StudentInfo full("王小军", Sex::男, {catalogue[0], catalogue[3]});
    // Together with bare these values lie on both sides of the wording limits: learning 1.5 is
    // strong and 1.3 ordinary, self-study 10 is ordinary and 21 is not, and a 心态 of 3 is very good
    // while 2 is ordinary.
    full.studentValue.学习能力 = 1.5f;
    full.studentValue.自学能力 = 10;
    full.studentValue.心态 = 3;
    ExamResult r;
    // The result holds a copy of the student, so it has to be found by something other than the
    // object's address. The exam list has no entry for bare, which therefore gets the fixed text.
    r.student = std::make_shared<StudentInfo>(full);
    r.examRank = ExamRank::良好;
    std::vector<ExamResult> exams{r};
    StudentInfo bare("李小花", Sex::女, {});
    bare.studentValue.学习能力 = 1.3f;
    bare.studentValue.自学能力 = 21;
    bare.studentValue.心态 = 2;
    StudentInfo allOfThem("赵小雨", Sex::女, catalogue);
    struct Case {
        const StudentInfo* s;
        const char* text;
        std::string want;
    } cases[] = {
        {&full, "[好品质]", "开朗"},
        {&full, "[随机其它好品质]", "勤奋"},  // neither 开朗 (had) nor 三好学生
        {&full, "[正确缺点]", "马虎"},
        {&full, "[错误缺点]", "贪玩"},
        {&full, "[学习能力正确答案]", "学习能力很强"},
        {&full, "[学习能力错误答案]", "学习能力一般"},
        {&full, "[自学能力正确答案]", "自学能力一般"},
        {&full, "[心态正确答案]", "心态很好"},
        {&full, "[心态错误答案]", "心态一般"},
        {&full, "[考试成绩]", "良好"},
        {&bare, "[好品质]", visitfallback::kNoGoodQuality},
        {&bare, "[正确缺点]", visitfallback::kNoBadQuality},
        {&bare, "[学习能力正确答案]", "学习能力一般"},
        {&bare, "[自学能力错误答案]", "自学能力一般"},
        {&bare, "[心态错误答案]", "心态很好"},
        {&bare, "[考试成绩]", visitfallback::kNoExam},
        {&allOfThem, "[随机其它好品质]", visitfallback::kNoOtherGoodQuality},
        {&allOfThem, "[错误缺点]", visitfallback::kNoOtherBadQuality},
        {&full, "他是[好品质]的孩子", "他是[好品质]的孩子"},  // only a whole-text key is replaced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s->StudentName + " " + c.text);
        EXPECT_EQ(ConvertVisitOption(c.text, *c.s, catalogue, exams, random), c.want);
    }
    // The wrong grade is drawn at random, so it is tried 50 times.
    for (int i = 0; i < 50; ++i) {
        std::string other = ConvertVisitOption("[随机其它成绩]", full, catalogue, exams, random);
        EXPECT_NE(other, "良好");
        // Position 0 would mean that the text still begins with a bracket, that is, an unfilled
        // key.
        EXPECT_NE(other.find_first_of("[]"), 0u);
    }
}

// Each limit belongs to the higher grade: 29 is grade 1 and 30 grade 2, 69 is grade 2 and 70 grade
// 3, 99 is grade 3 and 100 grade 4. Negative trust stays at grade 1, and the line shown changes at
// the same points as the grade.
TEST(HomeVisitTalk, TrustThresholdsGradesAndLines) {
    struct Case {
        int trust, grade;
        const char* line;
    } cases[] = {{-10, 1, "家长目前对你将信将疑。"},   {29, 1, "家长目前对你将信将疑。"},   {30, 2, "家长目前还是比较信任你。"},
                 {69, 2, "家长目前还是比较信任你。"}, {70, 3, "家长目前对你非常信任。"},     {99, 3, "家长目前对你非常信任。"},
                 {100, 4, "家长目前觉得你说的就是真理。"}, {180, 4, "家长目前觉得你说的就是真理。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trust);
        EXPECT_EQ(VisitGrade(c.trust), c.grade);
        EXPECT_EQ(ParentTrustLine(c.trust), c.line);
    }
    // Two right answers from the door's 0 reach 80: grade 3; grade 4 needs 20 more at the door.
    EXPECT_EQ(VisitGrade(0 + 40 + 40), 3);
    EXPECT_EQ(VisitGrade(20 + 40 + 40), 4);
}

// The gain is a base times the grade, raised by fame / 2500. Grade 4 with fame 2500 gives 4 × 3% ×
// 2 = 24% learning, or 4 × 8 × 2 = 64 self-study. Grade 2 with fame 310 gives 16 × 1.124 = 17.984,
// and the fraction is cut off to leave 17.
TEST(HomeVisitTalk, TheAdviceRaisesByGradeAndFame) {
    struct Case {
        int fame, grade;
        const char* advice;
        float learn, self;
        const char* text;
    } cases[] = {
        {0, 1, "提高学习能力", 0.03f, 0, "甲同学的学习能力永久提高3%（名声加成+0%）"},
        {0, 1, "提高自学能力", 0, 8, "甲同学的自学能力永久提高8（名声加成+0%）"},
        {2500, 4, "提高学习能力", 0.24f, 0, "甲同学的学习能力永久提高24%（名声加成+100%）"},
        {2500, 4, "提高自学能力", 0, 64, "甲同学的自学能力永久提高64（名声加成+100%）"},
        {310, 2, "提高自学能力", 0, 17, "甲同学的自学能力永久提高17（名声加成+12.4%）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.advice) + " fame " + std::to_string(c.fame));
        StudentInfo s("甲", Sex::男, {});
        // The starting values are read first, so the checks compare the rise alone and do not
        // depend on the constructor's defaults.
        float learn = s.studentValue.学习能力, self = s.studentValue.自学能力;
        eng::Random random(1);
        EXPECT_EQ(ApplyVisitAdvice(s, c.advice, c.grade, c.fame, random), c.text);
        // The values are floats, so a small tolerance is allowed; the other ability must stay as
        // it was.
        EXPECT_NEAR(s.studentValue.学习能力 - learn, c.learn, 1e-4);
        EXPECT_NEAR(s.studentValue.自学能力 - self, c.self, 1e-4);
    }
    // 心态: 1 for grades 1 and 2, else 1 to grade - 1, never the fame's doing.
    for (int grade = 1; grade <= 4; ++grade)
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            StudentInfo s("乙", Sex::女, {});
            int before = s.studentValue.心态;
            // A new generator for each seed makes a failing draw repeatable on its own.
            eng::Random random(seed);
            std::string text = ApplyVisitAdvice(s, "提高心态", grade, 2500, random);
            int g = s.studentValue.心态 - before;
            EXPECT_GE(g, 1);
            // The upper bound is 1 for grades 1 and 2, 2 for grade 3 and 3 for grade 4, even with
            // the fame of 2500 that doubles the other gains.
            EXPECT_LE(g, grade <= 2 ? 1 : grade - 1);
            EXPECT_EQ(text, "乙同学的心态永久提高" + std::to_string(g) + "（无名声加成）");
        }
}

// The decimal is rounded, not cut: 211 is 8.44 and reads 8.4, 212 is 8.48 and reads 8.5, and 1 is
// 0.04 and reads 0. A whole number drops its decimal, so 250 reads 10 and not 10.0.
TEST(HomeVisitTalk, TheFameBonusReadsAsAPersonWritesIt) {
    // fame / 2500 as a percentage is fame / 25, four hundredths a point, shown to one decimal:
    // 260 gives 10.4 (not 10.400001), 208 gives 8.3 (not 8.32).
    const std::pair<int, const char*> cases[] = {{0, "0"},     {1, "0"},       {2, "0.1"},   {208, "8.3"}, {211, "8.4"},
                                                 {212, "8.5"}, {260, "10.4"}, {310, "12.4"}, {250, "10"},  {2500, "100"}};
    for (const auto& [fame, text] : cases) EXPECT_EQ(FameBonusText(fame), text) << fame;
}

// An effect is a key and a value split by the full-width colon, and a good needs its amount after
// the full-width comma. 无 stands alone and changes nothing. A missing separator, a value that is
// not a number or a missing amount makes the parser return false.
TEST(HomeVisitDoorstep, EffectStrings) {
    struct Case {
        const char* effect;
        bool ok;
        int trust;
        const char* good;
        int amount;
    } cases[] = {{"无", true, 0, "", 0},           {"信任值：20", true, 20, "", 0}, {"信任值：-10", true, -10, "", 0},
                 {"物品：白菜，2", true, 0, "白菜", 2}, {"心情：3", true, 0, "", 0},    {"信任值20", false, 0, "", 0},
                 {"信任值：很多", false, 0, "", 0}, {"物品：白菜", false, 0, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // A new effect for each row, so the zeros and the empty name expected for 无 and 心情 are the
        // defaults and not leftovers.
        WaitingEffect e;
        EXPECT_EQ(ParseWaitingEffect(c.effect, e), c.ok);
        // After a refusal the fields are not compared; callers have just the return value to go
        // by.
        if (!c.ok) continue;
        EXPECT_EQ(e.trust, c.trust);
        EXPECT_EQ(e.goodName, c.good);
        EXPECT_EQ(e.goodAmount, c.amount);
    }
    // The fallback has no options, which the loader test also accepts for a doorstep event.
    EXPECT_EQ(FallbackWaitingEvent().waitingOptions.size(), 0u);
    EXPECT_EQ(FallbackWaitingEvent().Content.find('['), 0u);  // starts with the student's key
}

// A stage begins exactly at its limit: 200, 600, 1000 and 1500 already show the new title, while
// 199, 599, 999 and 1499 still show the old one.
TEST(HomeVisitScreen, FameStages) {
    struct Case {
        int fame;
        const char* stage;
    } cases[] = {{0, "（默默无名）"},   {199, "（默默无名）"}, {200, "（小有名气）"},  {599, "（小有名气）"},
                 {600, "（声名鹊起）"}, {999, "（声名鹊起）"}, {1000, "（赫赫有名）"}, {1499, "（赫赫有名）"},
                 {1500, "（家喻户晓）"}};
    for (const Case& c : cases) EXPECT_EQ(FameStageText(c.fame), c.stage) << c.fame;
}

// A minus comes with the number itself, but the plus has to be added, and zero carries no sign.
TEST(HomeVisitEffects, TheMoodLineShowsTheChangeWithItsSign) {
    const struct {
        int mood;
        const char* line;
    } cases[] = {{3, "小明心情+3"}, {-4, "小明心情-4"}, {0, "小明心情0"}};
    // The line an answer's effect gives the talk to show.
    eng::Node node("VisitBox");
    auto* visit = node.AddComponent<VisitBox>();
    // The line begins with this student's name, so the student must be set before DoEffect is
    // called.
    visit->CurrentChattingStudentInfo = std::make_shared<StudentInfo>("小明", Sex::男, std::vector<std::shared_ptr<StudentQuality>>{});
    for (const auto& c : cases) EXPECT_EQ(visit->DoEffect("心情：" + std::to_string(c.mood)), c.line) << c.mood;
}

// Each list holds a single line, so the seed can change the size of the mood step but not the
// text. A listed 6 moves the mood by 6 or 7 and a listed -5 by -5 or -6, so the extra point goes
// in the direction of the effect.
TEST(OutdoorGames, OutcomesOverSeedsFillTheNameAndMoveTheMood) {
    OutsideActivity a;
    a.ActivityName = "拔河";
    a.GoodResults = {"[同学]赢了；心情：6"};
    a.BadResults = {"[同学]输了；心情：-5"};
    a.NormalResults = {"[同学]玩了一会儿；说明：没有心情"};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        for (EventType t : {EventType::好, EventType::坏, EventType::一般}) {
            StudentInfo s("小明", Sex::男, {});
            // A known start of 50 leaves room to see both rises and falls.
            s.studentValue.心情 = 50;
            eng::Random random(seed);
            OneSentenceEventStr line = a.DoThisActivity(s, t, random);
            EXPECT_EQ(line.eventType, t);
            float change = s.studentValue.心情 - 50;
            if (t == EventType::好) {
                // The shown text is the part before the full-width semicolon, with the name filled
                // in and a full stop added.
                EXPECT_EQ(line.Str, "小明赢了。");
                EXPECT_TRUE(change == 6 || change == 7) << change;
            } else if (t == EventType::坏) {
                EXPECT_EQ(line.Str, "小明输了。");
                EXPECT_TRUE(change == -5 || change == -6) << change;
            } else {
                EXPECT_EQ(line.Str, "小明玩了一会儿。");  // a key other than 心情 only gives its text
                EXPECT_EQ(change, 0);
            }
        }
    }
    // An empty list gives its fixed line, not a draw from nothing.
    OutsideActivity empty;
    StudentInfo s("小红", Sex::女, {});
    eng::Random random(3);
    // The fixed line must also have its name filled in.
    EXPECT_EQ(empty.DoThisActivity(s, EventType::好, random).Str, "小红在一旁看大家玩，也跟着乐呵了一阵。");
}

// On one game's screen a line (a role) goes to one child while another line of the kind is left;
// a kind with all its lines given starts over.
TEST(OutdoorGames, OneGameGivesEachRoleToOneChild) {
    OutsideActivity a;
    // Three lines for four children: the first three children must get different roles, and the
    // fourth draws after the kind has started over, so one role comes up twice.
    a.GoodResults = {"[同学]扮的老鹰；心情：6", "[同学]当老母鸡；心情：6", "[同学]躲到最后；心情：5"};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        eng::Random random(seed);
        // Lives for one game and is shared by its children. Made inside the child loop, it would
        // forget the given lines and roles could repeat early.
        ShownLines shown;
        // A multiset, because the fourth child's repeated role has to be kept as well.
        std::multiset<std::string> roles;
        for (int child = 0; child < 4; ++child) {
            StudentInfo s("小明", Sex::男, {});
            roles.insert(a.DoThisActivity(s, EventType::好, random, &shown).Str);
        }
        for (const char* role : {"小明扮的老鹰。", "小明当老母鸡。", "小明躲到最后。"}) EXPECT_GE(roles.count(role), 1u) << role;
        EXPECT_EQ(roles.size(), 4u);
    }
}

// A line needs both the semicolon before the key and the colon after it, and 心情 needs a number.
// Another key is accepted but leaves the mood at 0, as with 体力：3.
TEST(OutdoorGames, OutcomeLinesNeedTheirSeparators) {
    struct Case {
        const char* line;
        bool ok;
        int mood;
    } cases[] = {{"玩得开心；心情：5", true, 5}, {"摔了一跤；心情：-4", true, -4}, {"只有文字", false, 0},
                 {"没有冒号；心情5", false, 0}, {"不是数；心情：很多", false, 0},   {"别的键；体力：3", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text, key;
        int mood = 0;
        EXPECT_EQ(SplitOutsideResult(c.line, text, key, mood), c.ok);
        // The mood is compared for accepted lines alone, since a refused line promises nothing
        // about its outputs.
        if (c.ok) { EXPECT_EQ(mood, c.mood); }
    }
}

// ---- the loaders over small files

class HomeVisitLoaders : public ::testing::Test {
protected:
    // The process id and the test name keep the folders of tests running side by side apart.
    // Resource lookups then go to this folder, where the loaders expect their files under
    // XmlSetting.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("visit-loaders-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "XmlSetting");
        eng::Resources::SetPackageRoots({dir.string()});
    }
    void TearDown() override {
        // The roots are reset before the folder goes, so resource lookups do not point at a
        // deleted place.
        eng::Resources::SetPackageRoots({});
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& xml) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a loader opens it.
        std::ofstream(dir / "XmlSetting" / (name + ".xml")) << xml;
    }
    std::filesystem::path dir;
};

// One bad line costs the whole game, not just that line: 拔河 has a good result without its
// separator and is left out. 跳大绳 has a cost that is not a number and 荡秋千 has no result lists, so
// of the four games one remains.
TEST_F(HomeVisitLoaders, AnOutcomeWithoutItsSeparatorIsRefusedAndTheOtherGamesStay) {
    Write("Outdoor", R"(<R>
      <Activity Name="拔河" ActionConsum="25" MaterialConsum="2">
        <NormalResults><L Content="[同学]使劲拉；心情：2"/></NormalResults>
        <GoodResults><L Content="[同学]赢了"/></GoodResults>
        <BadResults><L Content="[同学]输了；心情：-3"/></BadResults>
      </Activity>
      <Activity Name="踢毽子" ActionConsum="15" MaterialConsum="1">
        <NormalResults><L Content="[同学]踢了几个；心情：2"/></NormalResults>
        <GoodResults><L Content="[同学]踢得好；心情：6"/></GoodResults>
        <BadResults><L Content="[同学]踢不起来；心情：-3"/></BadResults>
      </Activity>
      <Activity Name="跳大绳" ActionConsum="很多" MaterialConsum="1"/>
      <Activity Name="荡秋千" ActionConsum="5" MaterialConsum="1"/>
    </R>)");
    eng::LogCapture log;
    std::vector<OutsideActivity> games;
    ReadOutsideActivities("Outdoor", games);
    // Stops the test on a wrong count, because games[0] is read next.
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].ActivityName, "踢毽子");
    // The field is filled from the XML attribute MaterialConsum, whose spelling differs from the
    // field's; a rename must keep the two matched.
    EXPECT_EQ(games[0].MatetialConsum, 1);
    // Each refusal has to leave the offending text or the game's name in the log, so that the
    // faulty record can be found.
    EXPECT_TRUE(log.Contains("[同学]赢了"));
    EXPECT_TRUE(log.Contains("很多"));
    EXPECT_TRUE(log.Contains("荡秋千"));
}

// A doorstep event is accepted with no options or with two, and refused with one. A broken effect
// in one option drops the whole event. A question is dropped when both answers say yes to a fact,
// or when an effect such as 心情 lacks its value.
TEST_F(HomeVisitLoaders, DoorstepAndQuestionRecordsAreCheckedAgainstTheButtons) {
    Write("Door", R"(<R>
      <WaitingEvent><Content>好</Content><EventType>好</EventType></WaitingEvent>
      <WaitingEvent><Content>一个选项</Content><EventType>坏</EventType>
        <WaitingOption Content="甲"><OptionEffectContent>x</OptionEffectContent><OptionEffect>无</OptionEffect><OptionConsum>0</OptionConsum></WaitingOption>
      </WaitingEvent>
      <WaitingEvent><Content>坏的效果</Content><EventType>坏</EventType>
        <WaitingOption Content="甲"><OptionEffectContent>x</OptionEffectContent><OptionEffect>信任值10</OptionEffect><OptionConsum>0</OptionConsum></WaitingOption>
        <WaitingOption Content="乙"><OptionEffectContent>y</OptionEffectContent><OptionEffect>无</OptionEffect><OptionConsum>0</OptionConsum></WaitingOption>
      </WaitingEvent>
      <WaitingEvent><Content>两个选项</Content><EventType>坏</EventType>
        <WaitingOption Content="甲"><OptionEffectContent>x</OptionEffectContent><OptionEffect>信任值：10</OptionEffect><OptionConsum>5</OptionConsum></WaitingOption>
        <WaitingOption Content="乙"><OptionEffectContent>y</OptionEffectContent><OptionEffect>物品：白菜，2</OptionEffect><OptionConsum>0</OptionConsum></WaitingOption>
      </WaitingEvent>
    </R>)");
    Write("Ask", R"(<R>
      <VisitEvent VisitEventType="问是否迟到过"><Content>q1</Content>
        <VisitEventResponse><OptionContent>a</OptionContent><OptionEffect>True</OptionEffect><ResponseRight>r</ResponseRight><ResponseFalse>f</ResponseFalse><Effect>无</Effect></VisitEventResponse>
        <VisitEventResponse><OptionContent>b</OptionContent><OptionEffect>true</OptionEffect><ResponseRight>r</ResponseRight><ResponseFalse>f</ResponseFalse><Effect>无</Effect></VisitEventResponse>
      </VisitEvent>
      <VisitEvent VisitEventType="问优点"><Content>q2</Content>
        <VisitEventResponse><OptionContent>a</OptionContent><OptionEffect>True</OptionEffect><ResponseRight>r</ResponseRight><ResponseFalse>f</ResponseFalse><Effect>心情：3</Effect></VisitEventResponse>
        <VisitEventResponse><OptionContent>b</OptionContent><OptionEffect>False</OptionEffect><ResponseRight>r</ResponseRight><ResponseFalse>f</ResponseFalse><Effect>心情</Effect></VisitEventResponse>
      </VisitEvent>
      <VisitEvent VisitEventType="问缺点"><Content>q3</Content>
        <VisitEventResponse><OptionContent>a</OptionContent><OptionEffect>True</OptionEffect><ResponseRight>r</ResponseRight><ResponseFalse>f</ResponseFalse><Effect>心情：-2</Effect></VisitEventResponse>
        <VisitEventResponse><OptionContent>b</OptionContent><OptionEffect>FALSE</OptionEffect><ResponseRight>r</ResponseRight><ResponseFalse>f</ResponseFalse><Effect>无</Effect></VisitEventResponse>
      </VisitEvent>
    </R>)");
    eng::LogCapture log;
    std::vector<WaitingEvent> doors;
    ReadWaitingEvents("Door", doors);
    // The two kept events are the first and the last in the file, and they stay in file order.
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0].Content, "好");
    EXPECT_EQ(doors[1].Content, "两个选项");
    EXPECT_EQ(doors[1].waitingOptions[0].OptionConsum, 5);
    std::vector<VisitEvent> questions;
    ReadVisitEvents("Ask", questions);
    ASSERT_EQ(questions.size(), 1u);  // a fact question needs yes and no; an effect needs its value
    EXPECT_EQ(questions[0].VisitEventType, "问缺点");
    // The file says FALSE in capitals, so the flag is read without regard to case.
    EXPECT_FALSE(questions[0].ResponseList[1].OptionEffect);
    EXPECT_TRUE(log.Contains("#=\"2\""));  // the record of one option, by its place in the file
    EXPECT_TRUE(log.Contains("信任值10"));
}

// Writes a student to a save record and reads it back, to show that the nested visit setting
// travels with the student.
TEST(HomeVisitSave, TheVisitFlagsAndFactsComeBackFromTheSave) {
    StudentInfo s("周小燕", Sex::女, {});
    // GetVisitSetting is called first, because the following lines go through the visitSetting
    // pointer directly.
    s.GetVisitSetting().homeDistance = HomeDistance::山路坎坷;
    s.visitSetting->HadVisitThis = true;
    s.visitSetting->AddContent("问是否迟到过");
    s.visitSetting->AddContent("问有没有交谈过");
    s.visitSetting->AddContent("问是否迟到过");  // each fact once
    auto back = eng::nrbf::ReadRecord<StudentInfo>(eng::nrbf::WriteRecord(s));
    // Both pointers are tested with stopping assertions, since the checks below dereference them.
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->visitSetting);
    EXPECT_EQ(back->visitSetting->homeDistance, HomeDistance::山路坎坷);
    EXPECT_TRUE(back->visitSetting->HadVisitThis);
    // Three facts were added but two are expected, in the order they were first noted.
    EXPECT_EQ(back->visitSetting->ContainStr, (std::vector<std::string>{"问是否迟到过", "问有没有交谈过"}));
}

}  // namespace
