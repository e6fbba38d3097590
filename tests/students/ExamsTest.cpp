// The term exam's ranks and pay, the graduation's score and schools in single precision, the gift
// packs over both preferences and both save points, and the exam and graduation screens played
// through (with a screenshot of each for a person to look at).
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StudentsFixture.h"
#include "core/GameStatisticSaver.h"
#include "core/GameSaver.h"
#include "core/Player.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Utf8.h"
#include "goods/InventoryManager.h"
#include "students/ExamPanel.h"
#include "students/GraduatePanel.h"
#include "support/AtRest.h"
#include "support/ProgramFolder.h"
#include "support/TextOverflow.h"

using namespace eng;
using namespace game;

namespace {

using testsupport::ProgramDir;

// ---------------------------------------------------------------- ranks and pay

TEST(ExamRules, RanksByYearAndTheirPay) {
    // One row gives a school year and a knowledge value, then the rank they must produce with its
    // money, fame and mood change. The same knowledge can pass in one year and fail in another, so
    // the year belongs to the key.
    struct Row {
        int year;
        float k;
        ExamRank rank;
        int money, fame, mood;
    };
    // The values sit on both sides of the thresholds. In year 1 exactly 400 still fails while
    // 400.5 passes, and 624.9 is 及格 while 625 is already 中等. Year 2 fails a knowledge of 1000,
    // which year 1 would rank 良好 or better, and a negative knowledge simply fails.
    const Row rows[] = {
        {1, 400, ExamRank::不及格, 0, 0, -3},   {1, 400.5f, ExamRank::及格, 20, 2, 1}, {1, 624.9f, ExamRank::及格, 20, 2, 1},
        {1, 625, ExamRank::中等, 30, 3, 3},     {1, 1074.9f, ExamRank::良好, 40, 4, 5}, {1, 5000, ExamRank::优秀, 50, 5, 6},
        {1, -20, ExamRank::不及格, 0, 0, -3},   {2, 1000, ExamRank::不及格, 0, 0, -3}, {2, 1749, ExamRank::及格, 20, 2, 1},
        {2, 3249, ExamRank::良好, 40, 4, 5},    {2, 3250, ExamRank::优秀, 50, 5, 6},   {3, 3200, ExamRank::不及格, 0, 0, -3},
        {3, 4400, ExamRank::中等, 30, 3, 3},    {3, 6799, ExamRank::良好, 40, 4, 5},   {3, 6800, ExamRank::优秀, 50, 5, 6},
    };
    for (const Row& r : rows) {
        std::optional<ExamRank> rank = ExamPanel::RankOf(r.k, r.year);
        // RankOf returns an optional, so it is asserted before the dereference below; an empty one
        // stops the test here instead of being read.
        ASSERT_TRUE(rank) << r.year << " " << r.k;
        EXPECT_EQ(*rank, r.rank) << "year " << r.year << ", knowledge " << r.k;
        // The result is built with no student on purpose: reward and fame follow from the rank
        // alone, so the table needs no class behind it.
        ExamResult result(nullptr, *rank);
        EXPECT_EQ(result.Reward, r.money) << r.k;
        EXPECT_EQ(result.FameReward, r.fame) << r.k;
        EXPECT_EQ(ExamPanel::MoodChange(*rank), r.mood) << r.k;
    }
    // Years run from 1 to 3. On either side of that range RankOf gives an empty optional rather
    // than the nearest year's rank, even for a knowledge that would be 优秀 in year 1.
    EXPECT_FALSE(ExamPanel::RankOf(5000, 0));
    EXPECT_FALSE(ExamPanel::RankOf(5000, 4));
}

// ---------------------------------------------------------------- graduation

TEST(GraduationRules, ScoresSchoolsAndRewardsInSinglePrecision) {
    struct Row {
        float k;
        int score;
        School school;
        int money, fame;
    };
    // Worked in 32-bit reals: 1.056^(K/−290), then (1/(a+1) − 0.5) × 1700 truncated.
    const Row rows[] = {
        {0, 0, School::落榜, 43, 8},
        {-100, -7, School::落榜, 43, 8},
        {3000, 233, School::落榜, 43, 8},
        {3226, 249, School::落榜, 43, 8},  // 249.9993: one below the first school
        {3500, 269, School::乡镇级普通中学, 45, 9},
        {5000, 372, School::县级普通中学, 49, 12},
        {5437, 399, School::县级普通中学, 49, 12},
        {5438, 400, School::县级重点中学, 51, 14},
        {10000, 624, School::省级重点中学, 59, 20},
        {18609, 799, School::世界级中学, 65, 24},
        {18610, 800, School::世界级知名中学, 67, 26},
        {20000, 811, School::世界级知名中学, 67, 26},
        {1e7f, 850, School::世界级知名中学, 67, 26},
    };
    for (const Row& r : rows) {
        GraduateInfo g = MakeGraduateInfo(nullptr);
        // For K = 5000, a is 1.056^(-17.24), about 0.391; 1/1.391 less 0.5 is about 0.219, and
        // times 1700 that is 372.3, cut to 372. Truncation goes toward zero, so K = -100 gives
        // about -7.98 and a score of -7, not -8. For a huge K, a vanishes and the score levels off
        // at 850.
        const int score = GraduateScore(r.k);
        EXPECT_EQ(score, r.score) << r.k;
        // The school is chosen from the truncated score and never from the knowledge. That is why
        // 5437 and 5438, one point apart, land on 399 and 400 and so in different schools with
        // different pay.
        School s = SchoolOfScore(score);
        EXPECT_EQ(s, r.school) << r.k;
        EXPECT_EQ(SchoolMoney(s), r.money) << r.k;
        EXPECT_EQ(SchoolFame(s), r.fame) << r.k;
        (void)g;
    }
}

TEST(GraduationRules, SchoolBandsAtTheirEdges) {
    // Each band includes its lower bound: 249 is still 落榜 and 250 opens the next one, and the same
    // holds at 300, 650, 750 and 800. Negative scores stay in the lowest band.
    const std::pair<int, School> rows[] = {
        {-500, School::落榜},          {249, School::落榜},          {250, School::乡镇级普通中学}, {299, School::乡镇级普通中学},
        {300, School::乡镇级重点中学}, {649, School::省级重点中学}, {650, School::全国重点中学},   {749, School::全国重点实验中学},
        {750, School::世界级中学},     {799, School::世界级中学},   {800, School::世界级知名中学}, {850, School::世界级知名中学},
    };
    for (auto [score, school] : rows) EXPECT_EQ(SchoolOfScore(score), school) << score;
    EXPECT_STREQ(SchoolRankName(School::落榜), "N");
    EXPECT_STREQ(SchoolRankName(School::世界级知名中学), "离谱");
    EXPECT_STREQ(GraduateVerdict(School::落榜).second, "");
}

// Each school's verdict has its wordings, so that students of one school in a row read different
// lines, and none puts a space round the school's name.
TEST(GraduationRules, EachSchoolsVerdictIsSaidInDifferentWordings) {
    // This set outlives the loop over the schools, so a wording shared by two different schools is
    // caught as well as one repeated within a school.
    std::set<std::string> seen;
    // The loop casts the plain numbers 4 to 16 to School, so it depends on the enumerators holding
    // exactly those values. Renumbering the enum means changing this range and the one in the
    // pronoun test.
    for (int s = 4; s <= 16; ++s) {
        std::set<std::string> wordings;
        for (size_t v = 0; v < kGraduateVerdictVariants; ++v) {
            auto [first, second] = GraduateVerdict(static_cast<School>(s), v);
            // A verdict comes in two halves with the school's name between them. Joining them
            // round the placeholder lets the search below find a space at the end of the first
            // half or at the start of the second.
            const std::string line = std::string(first) + "[学校]" + second;
            EXPECT_EQ(line.find(' '), std::string::npos) << line;
            EXPECT_TRUE(seen.insert(line).second) << "used twice: " << line;
            wordings.insert(line);
        }
        EXPECT_EQ(wordings.size(), kGraduateVerdictVariants) << s;
        // A variant number past the last wording wraps round to the first, so a caller may pass a
        // running count without reducing it.
        EXPECT_STREQ(GraduateVerdict(static_cast<School>(s), kGraduateVerdictVariants).first, GraduateVerdict(static_cast<School>(s), 0).first);
    }
}

TEST(Pronouns, AGirlIsSheAndOthersStayAsWritten) {
    // Only a 他 that means this one student changes. The first line holds three: the first and last
    // become 她, while the one in 他们 stays. The second line has it only inside 其他 and 他人, so it
    // must come back untouched.
    const std::pair<const char*, const char*> cases[] = {
        {"他感觉真幸运，他们也替他高兴。", "她感觉真幸运，他们也替她高兴。"},
        {"其他同学和他人都来了。", "其他同学和他人都来了。"},
        {"大家为他骄傲！", "大家为她骄傲！"},
    };
    for (const auto& [boy, girl] : cases) {
        EXPECT_EQ(ForSex(boy, Sex::女), girl);
        EXPECT_EQ(ForSex(boy, Sex::男), boy);
    }
    // Every exam reaction and graduation verdict about a girl keeps every other word.
    std::vector<std::string> lines;
    for (int r = 1; r <= 5; ++r)
        for (const char* l : ExamPanel::Reactions(static_cast<ExamRank>(r))) lines.push_back(l);
    for (int s = 4; s <= 16; ++s)
        for (size_t v = 0; v < kGraduateVerdictVariants; ++v) {
            auto [first, second] = GraduateVerdict(static_cast<School>(s), v);
            lines.push_back(std::string(first) + second);
        }
    for (const auto& l : lines) {
        const std::string g = ForSex(l, Sex::女);
        // Turning every 她 back into 他 must restore the original, which proves that nothing but
        // pronouns was altered. This needs source lines that contain no 她 of their own, so a new
        // line written with one would fail here.
        EXPECT_EQ(eng::utf8::ReplaceAll(g, "她", "他"), l);
        // A second pass must change nothing. The exam screen test relies on this to tell from the
        // displayed text alone that a girl's line was already converted.
        EXPECT_EQ(ForSex(g, Sex::女), g);
    }
}

TEST(GraduationRules, TheRecordNamesThePortraitBySex) {
    StudentInfo girl("小芳", Sex::女, {});
    girl.PortraitNo = 12;
    girl.studentValue.知识 = 5438;
    // Score and school are handed in as they are, while name, portrait and knowledge are read from
    // the student. The portrait name is Girl or Boy followed by the number, so an unset number
    // gives Boy0.
    StudentMiddleExamResult r = MakeMiddleExamResult(girl, 400, School::县级重点中学);
    EXPECT_EQ(r.studentName, "小芳");
    EXPECT_EQ(r.StudentPortraitNo, "Girl12");
    EXPECT_FLOAT_EQ(r.Knowlege, 5438);
    StudentInfo boy("阿木仔", Sex::男, {});
    EXPECT_EQ(MakeMiddleExamResult(boy, 0, School::落榜).StudentPortraitNo, "Boy0");
}

// ---------------------------------------------------------------- the screens

class ExamScreensTest : public testsupport::StudentsTest {
protected:
    // The order matters: the toolkit must exist before the exam screens are registered on its
    // panels, and the managers before the inventory can be added to the events node. Money and
    // fame start at 0 so that tests can compare totals directly.
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(1280, 720, true);
        StartToolkit();
        BuildManagers();
        UseExamScreens(*tk.panels);
        inventory = events->node()->AddComponent<InventoryManager>();
        player->Money = 0;
        player->Fame = 0;
    }
    void TearDown() override {
        StudentsTest::TearDown();
        // Package roots are set through a static call and would outlast this fixture, so they are
        // emptied once the base class has shut down.
        Resources::SetPackageRoots({});
    }
    // Checks the current canvas for overflowing text and then saves the picture in the program's
    // folder, as exams-result-page.png for example. A failed assertion leaves only this helper;
    // the calling test is marked as failed but runs on.
    void Shoot(const std::string& name) {
        EXPECT_EQ(testsupport::OverflowingTexts(SceneManager::Active().Canvas()), std::vector<std::string>{}) << name;
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot((ProgramDir() / ("exams-" + name + ".png")).string(), &error)) << error;
    }
    InventoryManager* inventory = nullptr;
};

TEST_F(ExamScreensTest, TheTermExamRanksPaysAndShowsTheAppliedMood) {
    gm->Timer.Day = 7;
    // One student for each rank and a second one at the top, so a single run covers every payment.
    // The sexes alternate below so that both pronouns appear.
    const float knowledge[6] = {300, 450, 700, 900, 1100, 2000};
    float mood[6];
    for (int i = 0; i < 6; ++i) {
        gm->StudentList[i]->studentValue.知识 = knowledge[i];
        gm->StudentList[i]->sex = i % 2 ? Sex::女 : Sex::男;
        // Mood is remembered before the exam because the page must state the change really made to
        // the student, which is read back later as a difference and not taken from the rank's
        // table.
        mood[i] = gm->StudentList[i]->studentValue.心情;
    }
    tk.panels->ExamBeggin();
    ASSERT_TRUE(app->StepUntil([&] { return events->examResults.size() == 6; }, 200));
    ASSERT_TRUE(app->StepUntil([&] { return tk.dialogue->isWorking; }, 900));
    DismissDialogue();
    app->Step(120);
    const std::string page = "UIRoot/ExamPanel/StudentExamResultPanel/Paper/";
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(app->StepUntil([&] { return Active(page + "MiddleBtn"); }, 900)) << i;
        app->Step(20);
        const std::string line = TextOf(page + "Content3");
        const int applied = static_cast<int>(gm->StudentList[i]->studentValue.心情 - mood[i]);
        // A plus is added only to gains; a loss brings its own minus from to_string, so -3 reads
        // 心情-3 and an unchanged mood reads 心情0.
        EXPECT_EQ(line, gm->StudentList[i]->StudentName + "同学心情" + (applied > 0 ? "+" : "") + std::to_string(applied) + "。");
        // The reaction speaks of the student as a boy or a girl.
        const std::string reaction = TextOf(page + "Content2");
        if (gm->StudentList[i]->sex == Sex::女) {
            EXPECT_EQ(ForSex(reaction, Sex::女), reaction) << reaction;
        } else {
            EXPECT_EQ(reaction.find("她"), std::string::npos) << reaction;
        }
        if (i == 3) Shoot("result-page");
        // Two presses in one frame turn one page.
        auto* panel = Find("UIRoot/ExamPanel/StudentExamResultPanel")->GetComponent<StudentExamResultPanel>();
        panel->ShowNextStudent();
        panel->ShowNextStudent();
        // The count moves from i to i + 1 despite the two presses, so at i = 2 it is 3 and not 4.
        // The last page has no successor, hence the cap at 5.
        EXPECT_EQ(panel->CurrentDisplayStudentCount, std::min(i + 1, 5));
    }
    auto* summary = Find("UIRoot/ExamPanel/ShowExamOverPanel")->GetComponent<ShowExamOverPanel>();
    ASSERT_TRUE(app->StepUntil([&] { return summary->ClickerContinueIsReady; }, 900));
    Shoot("summary");
    // Waiting for the tap, the screen asks for no frame: the loop may sleep until it comes.
    EXPECT_TRUE(testsupport::ComesToRest(*app));
    EXPECT_TRUE(summary->ClickerContinueIsReady);
    // 不及格 0, 及格 20, 中等 30, 良好 40, 优秀 50 twice: 190 money, 19 fame.
    EXPECT_EQ(player->Money, 190);
    EXPECT_EQ(player->Fame, 19);
    EXPECT_EQ(TextOf("UIRoot/ExamPanel/ShowExamOverPanel/Bg/RewardText/ShowMoneyGain"), "资金+190");
    // Each student's row names its figures as the totals do.
    int rows = 0;
    // The student who failed has a row too, so a gain of nothing must still carry its plus sign
    // like the others.
    for (ShowExamStudent* row : summary->node()->GetComponentsInChildren<ShowExamStudent>()) {
        ++rows;
        EXPECT_TRUE(row->MoneyGain->text().starts_with("资金+")) << row->MoneyGain->text();
        EXPECT_TRUE(row->FameGain->text().starts_with("名声+")) << row->FameGain->text();
    }
    EXPECT_EQ(rows, 6);
    Tap();
    app->Step(1);
    Tap();
    ASSERT_TRUE(app->StepUntil([&] { return summary->Continued(); }, 60));
    // Money is compared again after the summary has been left, since tapping on must not pay the
    // rewards a second time.
    EXPECT_EQ(player->Money, 190);
}

TEST_F(ExamScreensTest, AnEmptyResultListGoesStraightToANothingPayingSummary) {
    eng::Node* n = tk.panels->ExamPanelPrefabs(tk.panels->UIRoot);
    auto* exam = n->GetComponent<ExamPanel>();
    events->examResults.clear();
    exam->ShowExamResult();
    auto* summary = exam->showExamOverPanel;
    ASSERT_TRUE(app->StepUntil([&] { return summary->ClickerContinueIsReady; }, 600));
    EXPECT_EQ(player->Money, 0);
    EXPECT_EQ(TextOf("UIRoot/ExamPanel/ShowExamOverPanel/Bg/RewardText/ShowMoneyGain"), "资金+0");
    // Results whose students are gone are skipped, never read.
    events->examResults.assign(3, ExamResult(nullptr, ExamRank::优秀));
    eng::Node* again = tk.panels->ExamPanelPrefabs(tk.panels->UIRoot);
    again->GetComponent<ExamPanel>()->ShowExamResult();
    app->Step(120);
    EXPECT_EQ(player->Money, 0);
}

TEST_F(ExamScreensTest, GraduationRecordsEverySchoolAndPaysEachReveal) {
    const float knowledge[6] = {0, 3500, 5000, 10000, 20000, 5438};
    for (int i = 0; i < 6; ++i) gm->StudentList[i]->studentValue.知识 = knowledge[i];
    tk.panels->BegginFinalExamStudentReturn();
    auto* panel = Find("UIRoot/GraduatePanel")->GetComponent<GraduatePanel>();
    ASSERT_TRUE(app->StepUntil([&] { return panel->ClickerContinueIsReady; }, 600));
    Tap();
    ASSERT_TRUE(app->StepUntil([&] { return Active("UIRoot/InductionPanel"); }, 300));
    // Taps through the induction pages until the panel goes. The bound of 8 keeps a page that
    // never closes from hanging the test; the wait for the first reveal then fails instead.
    for (int guard = 0; guard < 8 && Active("UIRoot/InductionPanel"); ++guard) {
        app->Step(200);
        Tap();
        app->Step(30);
    }
    auto* reveal = panel->graduateSingleStduentDisplay;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(app->StepUntil([&] { return reveal->ClickerContinueIsReady; }, 1200)) << i;
        if (i == 4) Shoot("reveal");
        Tap();
        // The same ready flag serves all six reveals, so the tap gets two frames to take effect
        // before the flag is polled for the next student.
        app->Step(2);
    }
    ASSERT_TRUE(app->StepUntil([&] { return Active("UIRoot/GraduatePanel/Btn"); }, 900));
    app->Step(60);
    Shoot("table");
    const School schools[6] = {School::落榜, School::乡镇级普通中学, School::县级普通中学, School::省级重点中学,
                               School::世界级知名中学, School::县级重点中学};
    ASSERT_EQ(events->studentMiddleExamResultList.size(), 6u);
    ASSERT_EQ(events->studentLastMiddleExamResultList.size(), 6u);
    // The expected totals are summed from the schools' own tables: 43 + 45 + 49 + 59 + 67 + 51 =
    // 314 money and 8 + 9 + 12 + 20 + 26 + 14 = 89 fame. A reveal that paid twice or not at all
    // would break them.
    int money = 0, fame = 0;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(events->studentMiddleExamResultList[i].school, schools[i]) << i;
        EXPECT_EQ(events->studentMiddleExamResultList[i].studentName, gm->StudentList[i]->StudentName);
        money += SchoolMoney(schools[i]);
        fame += SchoolFame(schools[i]);
    }
    EXPECT_EQ(player->Money, money);
    EXPECT_EQ(player->Fame, fame);
    EXPECT_EQ(TextOf("UIRoot/GraduatePanel/GraduateShowGradePanel/Box/GraduateShowAllStudentGrade5/StudentSchoolText"), "世界级知名中学");
    // The scores are made once: a second call adds nothing to the record.
    panel->GenerateGradeuateScore();
    EXPECT_EQ(events->studentMiddleExamResultList.size(), 6u);
    // Two presses of 新的学年 start one new school year.
    gm->Timer.Year = 3;
    gm->Timer.Day = 7;
    const int day = gm->Timer.AbsoluteDay;
    ASSERT_TRUE(app->TapNode("UIRoot/GraduatePanel/Btn"));
    panel->NewYear();
    ASSERT_TRUE(app->StepUntil([&] { return gm->Timer.Year == 1 && gm->Timer.Day == 1; }, 600));
    // The extra frames give a second new year, had the direct call started one, time to show up as
    // a day count of day + 2.
    app->Step(300);
    EXPECT_EQ(gm->Timer.AbsoluteDay, day + 1);
    EXPECT_EQ(events->studentMiddleExamResultList.size(), 6u);
}

// ---------------------------------------------------------------- the gift packs

class GiftPackTest : public ExamScreensTest {};

TEST_F(GiftPackTest, BothPacksOverBothSavePoints) {
    // The two numbers are the packs' stored states before and after the check. As the rows show, 0
    // means not redeemed, 1 redeemed but not yet handed out, and 2 handed out; the rest is what
    // the player and the save must hold afterwards.
    struct Row {
        int village, sanhao, day;
        bool gainedThisYear;
        SaverPoint point;
        int villageAfter, sanhaoAfter, money, books;
        bool gainedAfter;
        int saves;
    };
    using P = SaverPoint;
    const Row rows[] = {
        {0, 0, 1, false, P::Morning, 0, 0, 0, 0, false, 0},     // nothing redeemed: no save
        {1, 0, 4, true, P::Morning, 2, 0, 500, 3, true, 1},     // the first payment, any day
        {1, 0, 1, false, P::Morning, 2, 0, 500, 3, false, 1},   // the first payment is not the year's goods
        {2, 0, 1, false, P::Morning, 2, 0, 0, 3, true, 1},      // the yearly goods on day 1
        {2, 0, 1, true, P::AfterClass, 2, 0, 0, 0, true, 0},    // once a year only
        {2, 0, 4, false, P::Morning, 2, 0, 0, 0, false, 0},     // never on another day
        {0, 1, 3, false, P::Morning, 0, 2, 0, 0, false, 1},     // the quality for the class
        {1, 1, 1, false, P::Morning, 2, 2, 500, 3, false, 2},   // both packs: two saves
        {2, 1, 1, false, P::AfterClass, 2, 2, 0, 3, true, 2},
        {0, 2, 1, false, P::AfterClass, 0, 2, 0, 0, false, 0},
        {7, 0, 1, false, P::Morning, 7, 0, 0, 0, false, 0},     // an unknown value is left alone
    };
    auto quality = std::make_shared<StudentQuality>();
    quality->QualityName = "三好学生";
    quality->Level = 3;
    quality->QualityDescript = "品学兼优。";
    gm->QualityList.push_back(quality);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.village << "/" << r.sanhao << " day " << r.day);
        // Save file and statistics are both reset for each row, because the checks at the end
        // count the saves made by this row alone.
        std::filesystem::remove(dataDir + "/gamesave.save");
        ASSERT_TRUE(GameStatisticSaver::Save(GameStatisticSaver{}));
        Prefs::SetInt("乡村支教", r.village);
        Prefs::SetInt("三好学生", r.sanhao);
        gm->Timer.Day = r.day;
        gm->IsGainGiftThisYear = r.gainedThisYear;
        gm->IsVillagePackPaid = false;  // each row a game not yet paid 乡村支教
        player->Money = 0;
        inventory->MyInventoryList.clear();
        // Cutting the list back to two drops the quality an earlier row handed out. Without it the
        // count would grow from row to row.
        for (auto& s : gm->StudentList) s->studentQualitise.resize(2);
        gm->StudentList[2]->studentQualitise.push_back(quality);  // one has it already
        gm->CheckEverYearGift(r.point);
        EXPECT_EQ(Prefs::GetInt("乡村支教", 0), r.villageAfter);
        EXPECT_EQ(Prefs::GetInt("三好学生", 0), r.sanhaoAfter);
        EXPECT_EQ(player->Money, r.money);
        int books = 0, kits = 0;
        for (auto& e : inventory->MyInventoryList) {
            if (e->GoodName == "作业本") books += e->Amout;
            if (e->GoodName == "活动器材") kits += e->Amout;
        }
        EXPECT_EQ(books, r.books);
        EXPECT_EQ(kits, r.books ? 4 : 0);
        EXPECT_EQ(gm->IsGainGiftThisYear, r.gainedAfter);
        for (auto& s : gm->StudentList) {
            int n = 0;
            for (auto& q : s->studentQualitise) n += q && q->QualityName == "三好学生";
            // Everyone has the quality once if this row moved the pack from 1 to 2. Otherwise only
            // the student who was given it beforehand has it, and that student must never end up
            // with two.
            EXPECT_EQ(n, r.sanhaoAfter == 2 && r.sanhao == 1 ? 1 : (s == gm->StudentList[2] ? 1 : 0)) << s->StudentName;
        }
        auto stats = GameStatisticSaver::Load();
        ASSERT_TRUE(stats);
        // The statistics count a day for each morning save, so TotalDay doubles as a save counter,
        // reaching 2 when both packs are handed out. For saves after class only the save file
        // itself is checked.
        if (r.point == P::Morning) {
            EXPECT_EQ(stats->TotalDay, r.saves);
        }
        EXPECT_EQ(GameSaver::Exists(), r.saves > 0);
        if (r.saves > 0) {
            auto save = GameSaver::Load();
            ASSERT_TRUE(save);
            EXPECT_EQ(save->saverPoint, r.point);
            // The money in the file must already include the payment, so the pack has to pay
            // before it saves; the other way round, loading would lose the 500.
            EXPECT_EQ(save->Money, r.money);
        }
        app->Step(2);
        // Panels opened by the gifts are removed so that the next row starts on an empty screen.
        tk.panels->DestroyAllPanel();
    }
}

}  // namespace
