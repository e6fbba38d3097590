// The lesson board played on the real in-class panel with a small lesson of our own: the period
// counts with their prices, moods and progress; priced and free options; the closings; the bell
// and the results step. Each choice takes only its first tap.
#include <gtest/gtest.h>

#include "core/Player.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "lessons/InClassPanel.h"
#include "students/StudentSit.h"
#include "students/StudentsFixture.h"
#include "support/PanelLayout.h"
#include "ui/Widgets.h"

using namespace game;

namespace {

class LessonBoardTest : public testsupport::StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        player = Player::Instance.get();
        if (!player) player = events->node()->AddComponent<Player>();
        player->ActionPoint = 200;
        events->TodayClassProcess.ClassTarget = std::make_shared<ClassTarget>("静夜思", ClassCatogery::古诗词, std::vector<Question>{}, "李白");
        for (int i = 0; i < 6; ++i)
            events->TodayClassProcess.AllProcess.emplace_back(Event("第" + std::to_string(i + 1) + "件事，[同学]。",
                                                                    {Options("花钱[同学]", "", "心情：1", 15, "付了。"),
                                                                     Options("不花钱", "", "无", 0, "没付。")}),
                                                              "无");
        events->CurrentCourse = std::make_shared<Course>(CourseType::语文课, 1, "古诗词", "理解力：1", "知识获取量：1");
        events->thisClassType = CourseType::语文课;
        results = 0;
        ClassEventDisplayBoard::ShowResults = [this] { ++results; };
    }
    void TearDown() override {
        ClassEventDisplayBoard::ShowResults = nullptr;
        StudentsTest::TearDown();
    }
    static std::shared_ptr<SingleClassEvent> Event(const std::string& text, std::vector<Options> options) {
        auto e = std::make_shared<SingleClassEvent>();
        e->ClassDescript = text;
        e->OptionsList = std::move(options);
        return e;
    }
    void Open() {
        panel = InClassPanelTemplate(tk.panels->UIRoot);
        board = panel->GetComponentInChildren<ClassEventDisplayBoard>();
        ASSERT_TRUE(board);
        board->TapLetterInterval = 0;
    }
    const std::string& Board() const { return board->ClassEventDescript->text(); }
    bool Shown(const std::string& path) const {
        eng::Node* n = board->node()->Find(path);
        return n && n->activeInHierarchy();
    }
    // Runs until the node is up (and has slid in), then taps it.
    void Tap(const std::string& path) {
        ASSERT_TRUE(app->StepUntil([&] { return Shown(path); }, 2000)) << path << " never came; board: " << Board();
        app->Step(20);
        std::string error;
        ASSERT_TRUE(app->TapNode("ClassEventDisplayBoard/" + path, &error)) << error;
        app->Step(1);
    }
    // Runs until the board waits for a click, then clicks it.
    void ClickOn() {
        app->Step(200);
        board->Click();
        app->Step(2);
    }
    // The price of the option button that shows the priced option, and the free one.
    std::string PricedButton() const {
        for (const char* b : {"Option1", "Option2"})
            if (board->node()->Find(std::string(b) + "/ActionPointConsum")->activeSelf()) return b;
        return {};
    }
    std::string FreeButton() const { return PricedButton() == "Option1" ? "Option2" : "Option1"; }
    Player* player = nullptr;
    eng::Node* panel = nullptr;
    ClassEventDisplayBoard* board = nullptr;
    int results = 0;
};

TEST_F(LessonBoardTest, PeriodCountsChargeTheirPriceAndEarnTheirProgress) {
    struct Case {
        const char* button;
        int periods, cost, mood;
        CourseType type;
        int progress;
    } cases[] = {{"Course4", 4, 45, 0, CourseType::语文课, 24},
                 {"Course6", 5, 55, -2, CourseType::语文课, 30},
                 {"Course8", 6, 75, -5, CourseType::语文课, 36},
                 {"Course8", 6, 75, -5, CourseType::复习课, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + std::string(" ") + EnumString(c.type));
        EXPECT_EQ(ClassEventDisplayBoard::CountCost(c.periods), c.cost);
        EXPECT_EQ(ClassEventDisplayBoard::CountMood(c.periods), c.mood);
        player->ActionPoint = 200;
        player->buffValue.开启功能记录 = {"八节课"};
        events->thisClassType = c.type;
        events->CurrentCourse->TeachProcess = 0;
        Open();
        Tap("CourseNumOptions2/" + std::string(c.button));
        std::string error;
        app->TapNode("ClassEventDisplayBoard/CourseNumOptions2/Course4", &error);  // a second tap is too late
        EXPECT_EQ(player->ActionPoint, 200 - c.cost);
        EXPECT_EQ(board->TodayCourseNum, c.periods);
        app->Step(300);
        EXPECT_EQ(events->CurrentCourse->TeachProcess, c.progress);
        EXPECT_EQ(Board().find("教学进度+") != std::string::npos, c.progress > 0) << Board();
        eng::Node::Destroy(panel);
        app->Step(1);
    }
}

// The top bar stands aside over the lesson: each price on the board names the points it costs, and
// the points the teacher has are chalked on the board, kept up to date as they are paid.
TEST_F(LessonBoardTest, PricesNameTheirPointsAndTheBoardShowsThePointsLeft) {
    auto text = [&](const std::string& path) -> std::string {
        eng::Node* n = board->node()->Find(path);
        auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->text() : "(no text at " + path + ")";
    };
    player->ActionPoint = 200;
    Open();
    ASSERT_TRUE(app->StepUntil([&] { return Shown("CourseNumOptions/Course4"); }, 2000));
    for (auto [button, price] : {std::pair{"Course4", "体力-45"}, std::pair{"Course6", "体力-55"}})
        EXPECT_EQ(text("CourseNumOptions/" + std::string(button) + "/Price"), price) << button;
    EXPECT_TRUE(Shown("ActionPointsLeft"));
    EXPECT_EQ(text("ActionPointsLeft"), "体力：200");
    Tap("CourseNumOptions/Course4");
    ClickOn();
    ASSERT_TRUE(app->StepUntil([&] { return Shown("Option1"); }, 2000)) << Board();
    ASSERT_FALSE(PricedButton().empty());
    EXPECT_EQ(text(PricedButton() + "/ActionPointConsum/Text"), "体力-15");
    EXPECT_TRUE(Shown("ActionPointsLeft"));
    EXPECT_EQ(text("ActionPointsLeft"), "体力：155");
}

TEST_F(LessonBoardTest, AShortTeacherPaysNothingForTheCountAndTheLessonGoesOn) {
    player->ActionPoint = 10;
    Open();
    Tap("CourseNumOptions/Course4");
    EXPECT_EQ(player->ActionPoint, 10);
    EXPECT_EQ(board->TodayCourseNum, 4);
}

// A choice's label takes the room of its button, and its lines never break inside the student's
// name or the figure of its effect: the longest labels of the data, priced and free, and one whose
// words before its effect are more than a priced button's line, with the name where that line ends.
TEST_F(LessonBoardTest, ChoiceLabelsBreakBetweenWords) {
    Open();
    auto* option = board->node()->Find("Option1")->GetComponent<OptionDisplay>();
    ASSERT_TRUE(option);
    for (eng::Node* n = option->node(); n; n = n->parent()) n->SetActive(true);
    events->CurrentProcess.StudentName = "龚荣琳";
    struct Label {
        const char* text;
        std::vector<int> costs;
    } labels[] = {{"请[同学]用这个句型说一句话（[同学心情]）", {0, 15}},
                  {"把前后两页摆在一起给大家看（[同学心情]）", {0, 15}},
                  {"给[同学]所在的小组加一分（[同学心情]）", {0, 15}},
                  {"夸[同学]背得熟（[同学心情]）", {0, 15}},
                  {"表扬今天一整节课都坐得端正的[同学]（[同学心情]）", {0, 15}}};
    for (const auto& [label, costs] : labels)
        for (int cost : costs) {
            SCOPED_TRACE(std::string(label) + (cost ? ", priced" : ", free"));
            option->SetOption(Options(label, "", "同学心情：+12", cost, ""), [] {});
            app->Step(1);
            eng::World::Layout();
            eng::Text* text = option->OptionDescript;
            testsupport::ShownText shown;
            shown.node = text->node();
            shown.path = text->node()->Path();
            shown.text = text->text();
            EXPECT_EQ(testsupport::BrokenWordFaults({shown}, {"龚荣琳"}), std::vector<std::string>{});
            // Laid out inside its box, and the box inside the button, clear of the price badge.
            const eng::TextMesh& mesh = text->Mesh();
            EXPECT_LE(mesh.size.x, text->node()->RectSize().x + 0.5f);
            EXPECT_LE(mesh.size.y, text->node()->RectSize().y + 0.5f);
            eng::Rect box = text->node()->ScreenRect(), button = option->node()->ScreenRect();
            EXPECT_TRUE(box.x >= button.x && box.xMax() <= button.xMax());
            if (cost) { EXPECT_LE(box.xMax(), option->ActionPointConsum->ScreenRect().x); }
        }
}

TEST_F(LessonBoardTest, AWholeLessonWithPricedAndFreeOptionsTheHomeworkAndTheBell) {
    Open();
    Tap("CourseNumOptions/Course4");
    const int afterCount = player->ActionPoint;
    ClickOn();
    for (int period = 1; period <= 4; ++period) {
        SCOPED_TRACE(period);
        ASSERT_TRUE(app->StepUntil([&] { return Shown("Option1"); }, 2000)) << Board();
        EXPECT_EQ(board->EventCountText->text(), "（" + std::to_string(period) + "/4）");
        EXPECT_NE(Board().find("第" + std::to_string(period) + "件事，" + board->CurrentProcess.StudentName), std::string::npos);
        const bool pay = period % 2 == 1;
        const std::string button = pay ? PricedButton() : FreeButton();
        ASSERT_FALSE(button.empty());
        if (pay) {
            EXPECT_EQ(board->node()->Find(button + "/ActionPointConsum/Text")->GetComponent<eng::Text>()->text(), "体力-15");
        }
        const int before = player->ActionPoint;
        Tap(button);
        std::string error;
        app->TapNode("ClassEventDisplayBoard/" + FreeButton(), &error);  // hidden now: no second choice
        EXPECT_EQ(player->ActionPoint, before - (pay ? 15 : 0));
        EXPECT_FALSE(Shown("Option1") || Shown("Option2"));
        app->StepUntil([&] { return Board() == (pay ? "付了。" : "没付。"); }, 500);
        ClickOn();
    }
    EXPECT_EQ(player->ActionPoint, afterCount - 30);
    Tap("Option2");
    EXPECT_EQ(board->node()->Find("Option2/OptionDescript")->GetComponent<eng::Text>()->text(), "布置很多作业");
    EXPECT_EQ(events->currentDayHomeWork, CurrentDayHomeWork::很多作业);
    ClickOn();
    ASSERT_TRUE(app->StepUntil([&] { return board->classWindow->activeSelf(); }, 500));
    std::string error;
    ASSERT_TRUE(app->TapNode("InClassPanel/ClassWindow/Card/Btn", &error)) << error;
    app->TapNode("InClassPanel/ClassWindow/Card/Btn", &error);
    board->ShowClassResult();
    EXPECT_EQ(results, 1) << "the results step runs once";
}

// At rest, waiting for a tap or on its options, the board asks for no frame of its own: once what
// moves has stopped (the price rising away), the loop may sleep until the player touches the screen.
TEST_F(LessonBoardTest, WaitingForATapOrOnItsOptionsAsksForNoFrame) {
    auto settles = [&] { return app->StepUntil([] { return eng::RoutineScheduler::NextDueMicros() != 0; }, 600); };
    Open();
    Tap("CourseNumOptions/Course4");
    ASSERT_TRUE(app->StepUntil([&] { return board->WaitingForClick(); }, 2000)) << Board();
    EXPECT_TRUE(settles()) << "waiting for a tap";
    EXPECT_TRUE(board->WaitingForClick());
    board->Click();
    ASSERT_TRUE(app->StepUntil([&] { return Shown("Option1"); }, 2000)) << Board();
    EXPECT_TRUE(settles()) << "waiting on the options";
    EXPECT_TRUE(Shown("Option1"));
}

TEST_F(LessonBoardTest, AShortTeacherChoosesAgainAndALessonThatRunsOutEndsWithItsClosing) {
    // Two steps only, one of them with a single option.
    events->TodayClassProcess.AllProcess.resize(2);
    events->TodayClassProcess.AllProcess[1] = SingleProcess(Event("只有一个办法。", {Options("照做", "", "无", 0, "好。")}), "无");
    Open();
    Tap("CourseNumOptions/Course4");
    player->ActionPoint = 5;
    ClickOn();
    ASSERT_TRUE(app->StepUntil([&] { return Shown("Option1"); }, 2000));
    Tap(PricedButton());
    EXPECT_EQ(player->ActionPoint, 5) << "refused";
    EXPECT_TRUE(Shown("Option1") && Shown("Option2")) << "the buttons stay for another choice";
    Tap(FreeButton());
    ClickOn();
    ASSERT_TRUE(app->StepUntil([&] { return Shown("Option1") || Shown("Option2"); }, 2000));
    EXPECT_EQ(Shown("Option1") + Shown("Option2"), 1) << "a button with no option stays hidden";
    Tap(Shown("Option1") ? "Option1" : "Option2");
    ClickOn();
    ASSERT_TRUE(app->StepUntil([&] { return board->EventTypeText->text() == "课堂结束"; }, 2000))
        << "after its two steps the lesson closes";
    ASSERT_TRUE(app->StepUntil([&] { return Shown("Option1") && Shown("Option2"); }, 2000));
    Tap("Option1");
    EXPECT_EQ(events->currentDayHomeWork, CurrentDayHomeWork::一般多作业);
}

}  // namespace

namespace {

TEST_F(LessonBoardTest, ASmallExamOpensWithItsPapersAndHasFivePeriods) {
    events->thisClassType = CourseType::小测验课;
    events->TodayReviewInfo = ReviewInfo{SelectCourseType::小测验, "练习卷", 3};
    const int before = player->ActionPoint;
    Open();
    Tap("BegginExamOption/BegginExamBtn");
    EXPECT_EQ(board->TodayCourseNum, 5);
    ASSERT_TRUE(app->StepUntil([&] { return Board() == "你告诉同学们今天要做三份试卷，教室里响起一片绝望的哀号。心情-6。"; }, 500)) << Board();
    EXPECT_EQ(player->ActionPoint, before) << "the papers were paid for before the lesson";
    EXPECT_EQ(events->CurrentCourse->TeachProcess, 0);
    ClickOn();
    ASSERT_TRUE(app->StepUntil([&] { return board->EventCountText->text() == "（1/5）"; }, 500));
}

// A stage is shown under its plain name while the course keeps the category's member name, which
// the saves and the tables hold.
TEST_F(LessonBoardTest, TheStageLineShowsTheStagesPlainName) {
    Open();
    auto* top = panel->GetComponentInChildren<TeachProcessDisplay>();
    ASSERT_TRUE(top && top->CourseProcessText);
    const struct {
        CourseType type;
        const char* member;
        const char* shown;
    } cases[] = {
        {CourseType::数学课, "方程式", "阶段：简易方程"},
        {CourseType::英语课, "英语音标", "阶段：字母与发音"},
        {CourseType::数学课, "四则运算", "阶段：四则运算"},
        {CourseType::语文课, "古诗词", "阶段：古诗词"},
    };
    for (const auto& c : cases) {
        const Course course(c.type, 1, c.member, "理解力：1", "知识获取量：1");
        top->SetTeachProcessDisplay(course);
        EXPECT_EQ(top->CourseProcessText->text(), c.shown);
        EXPECT_EQ(course.CourseName, c.member);
    }
}

// The top bar's stage line, for the longest stage names of each subject, ends before the progress
// bar beside it and fits its box.
TEST_F(LessonBoardTest, TheStageLineEndsBeforeTheProgressBar) {
    Open();
    auto* top = panel->GetComponentInChildren<TeachProcessDisplay>();
    ASSERT_TRUE(top && top->displayBar && top->CourseProcessText);
    for (const char* stage : {"四则运算", "英语音标", "课文赏析"}) {
        top->SetTeachProcessDisplay(Course(CourseType::数学课, 1, stage, "理解力：1", "知识获取量：1"));
        const eng::Rect bar = testsupport::layout::ToCanvas(top->displayBar->node()->ScreenRect());
        bool found = false;
        for (const testsupport::ShownText& t : testsupport::ShownTexts({top->node()})) {
            if (t.node != top->CourseProcessText->node()) continue;
            found = true;
            EXPECT_FALSE(t.overflows) << t.text;
            EXPECT_LE(t.ink.xMax(), bar.x) << t.text << " runs under the bar";
        }
        EXPECT_TRUE(found) << stage;
    }
}

}  // namespace
