// The morning-event panel: the reactions with their costs and effects, a refused payment, the
// day's entry at the end, and a morning list with nobody in it.
#include <gtest/gtest.h>

#include "StudentsFixture.h"
#include "app/BackKey.h"
#include "core/Course.h"
#include "lessons/NewBeforeClass.h"
#include "students/StudentEventPanel.h"
#include "students/StudentTemplates.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "ui/UIAnimation.h"

using namespace game;
using eng::Node;

namespace {

// A before-class screen that notes which entry it was asked for.
class RecordingHost : public NewBeforeClassEntries {
public:
    std::vector<std::string> calls;
    void ShowBegginExamBtn() override { calls.push_back("exam"); }
    void ShowBegginClassBtn() override { calls.push_back("class"); }
    void ShowBegginReviewBtn() override { calls.push_back("review"); }
    void ShowSelectCoursePanel() override { calls.push_back("course"); }
    void ShowStudentInform() override { calls.push_back("reminder"); }
    // The day's entry as the before-class screen chooses it.
    void OfferTodayEntry() override { OfferDayEntry(*this); }
};

class MorningPanelTest : public testsupport::StudentsTest {
protected:
    StudentEventPanel* Open() {
        Node* n = studentui::StudentEventPanelTemplate(tk.panels->UIRoot, &host);
        panel = n->GetComponent<StudentEventPanel>();
        panel->SetStudentEventPanel();
        return panel;
    }
    // Waits until a choice (or the continue button) has faded in.
    bool ButtonReady(const char* name) {
        return app->StepUntil([&] {
            Node* b = Find(std::string("UIRoot/StudentEventPanel/") + name);
            auto* cg = b ? b->GetComponent<eng::CanvasGroup>() : nullptr;
            return b && b->activeInHierarchy() && cg && cg->alpha() > 0.99f;
        }, 600);
    }
    bool TapButton(const char* name) { return app->TapNode(std::string("UIRoot/StudentEventPanel/") + name); }
    RecordingHost host;
    StudentEventPanel* panel = nullptr;
};

TEST_F(MorningPanelTest, ReactionsPayThenChangeMoodAndCounters) {
    struct Case {
        const char* name;
        bool late;
        const char* homework;
        const char* button;  // the choice tapped
        const char* caption;
        int actionPoints;    // before the choice
        int cost;
        int mood;            // change applied
        int criticised, gotAway;
        const char* line;    // the second line, after the name
        float lift = 0;      // the student's chance of one point more on a change of mood
        bool byBack = false;  // chosen by the back key instead of a tap
    };
    const Case cases[] = {
        {"let it go", true, "[同学]写了作业。", "RightBtn", "算了", 100, 0, 3, 0, 2, "同学心情+3，接下来两天更容易犯错。"},
        {"let it go by the back key", true, "[同学]写了作业。", "RightBtn", "算了", 100, 0, 3, 0, 2, "同学心情+3，接下来两天更容易犯错。", 0, true},
        {"let it go with no points", true, "[同学]写了作业。", "RightBtn", "算了", 0, 0, 3, 0, 2, "同学心情+3，接下来两天更容易犯错。"},
        {"criticise", true, "[同学]写了作业。", "LeftBtn", "批评", 100, 3, -3, 2, 0, "同学心情-3，接下来两天会更守规矩。"},
        {"criticise a copied homework", false, "[同学]的作业；抄袭", "LeftBtn", "批评", 3, 3, -3, 2, 0, "同学心情-3，接下来两天会更守规矩。"},
        {"scold", true, "[同学]的作业；抄袭", "LeftBtn", "训斥", 10, 3, -4, 3, 0, "同学心情-4，接下来三天会规规矩矩的。"},
        // The line tells the change applied, the point the student's quality adds with it.
        {"let a cheerful student go", true, "[同学]写了作业。", "RightBtn", "算了", 100, 0, 4, 0, 2, "同学心情+4，接下来两天更容易犯错。", 1},
        {"scold a touchy student", true, "[同学]的作业；抄袭", "LeftBtn", "训斥", 10, 3, -5, 3, 0, "同学心情-5，接下来三天会规规矩矩的。", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneWentWrong(5, c.late, c.homework);  // only the last student
        auto student = gm->StudentList[5];
        student->studentValue.心情 = 50;
        student->studentQualitise.clear();
        auto quality = std::make_shared<StudentQuality>();
        quality->心情增幅 = quality->心情降幅 = c.lift;
        student->studentQualitise.push_back(quality);
        student->Set侥幸心理日期剩余(1);
        student->Set批评影响日期剩余(1);
        player->ActionPoint = c.actionPoints;
        Open();
        ASSERT_TRUE(ButtonReady(c.button));
        EXPECT_EQ(TextOf("UIRoot/StudentEventPanel/Rows/studentDisplay/StudentName"), "陈秀英");
        EXPECT_EQ(TextOf(std::string("UIRoot/StudentEventPanel/") + c.button + "/Text"), c.caption);
        if (c.byBack) {
            // As soon as the choice takes a tap (its fade done), Back takes it.
            ASSERT_TRUE(app->StepUntil([] { return BackKey::Target() != nullptr; }, 60)) << "Back would press nothing";
            BackKey::Press();
        } else {
            ASSERT_TRUE(TapButton(c.button));
        }
        ASSERT_TRUE(ButtonReady("MiddleBtn"));
        EXPECT_EQ(player->ActionPoint, c.actionPoints - c.cost);
        EXPECT_EQ(student->studentValue.心情, 50 + c.mood);
        EXPECT_EQ(student->批评影响日期剩余(), c.criticised);
        EXPECT_EQ(student->侥幸心理日期剩余(), c.gotAway);
        EXPECT_EQ(TextOf("UIRoot/StudentEventPanel/Content3"), std::string("陈秀英") + c.line);
        // The row shows the new mood.
        EXPECT_EQ(TextOf("UIRoot/StudentEventPanel/Rows/studentDisplay/displayBar/Value"), "心情：" + std::to_string(50 + c.mood));
        Node::Destroy(panel->node());
        app->Step(1);
    }
}

// A card that offers only 继续 goes on by the back key as by a tap: here the last student's card
// after the reaction, so the morning ends.
TEST_F(MorningPanelTest, BackGoesOnFromACardThatOffersOnlyContinue) {
    OneWentWrong(5, true, "[同学]写了作业。");
    player->ActionPoint = 100;
    Open();
    ASSERT_TRUE(ButtonReady("RightBtn"));
    ASSERT_TRUE(TapButton("RightBtn"));
    ASSERT_TRUE(ButtonReady("MiddleBtn"));
    EXPECT_EQ(TextOf("UIRoot/StudentEventPanel/MiddleBtn/Text"), "继续");
    ASSERT_TRUE(app->StepUntil([] { return BackKey::Target() != nullptr; }, 60)) << "Back would press nothing";
    EXPECT_EQ(BackKey::Target()->node()->name(), "MiddleBtn");
    EXPECT_FALSE(panel->Ended());
    BackKey::Press();
    EXPECT_TRUE(app->StepUntil([&] { return panel->Ended(); }, 120));
}

// The arrival is told in the data's words: a late student's line, and, beside a bad homework,
// the line of one who came just in time; one who came on time is not told.
TEST_F(MorningPanelTest, TheArrivalIsToldInTheDatasLines) {
    struct Case {
        const char* name;
        EventType late;
        const char* homework;
        const char *first, *second;
    };
    const Case cases[] = {
        {"late", EventType::坏, "[同学]写了作业。", "张大山迟到了。", ""},
        {"late with a bad homework", EventType::坏, "[同学]的作业；潦草", "张大山迟到了。", "你把作业收上来后发现，张大山同学的作业写得很潦草。"},
        {"just in time with a bad homework", EventType::一般, "[同学]的作业；潦草", "张大山踩着铃声进了门。",
         "你把作业收上来后发现，张大山同学的作业写得很潦草。"},
        {"on time with a bad homework", EventType::好, "[同学]的作业；潦草", "你把作业收上来后发现，张大山同学的作业写得很潦草。", ""},
    };
    const char* arrival[] = {"[同学]迟到了。", "[同学]踩着铃声进了门。", "[同学]准时到了。"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events->StudentEventAndStudentList.clear();
        GoodMornings();
        auto& entry = events->StudentEventAndStudentList[2];
        entry.LateEvent = Event("是否迟到", c.late, arrival[c.late == EventType::坏 ? 0 : c.late == EventType::一般 ? 1 : 2]);
        const bool badHomework = std::string(c.homework).find("；") != std::string::npos;
        entry.HomeWorkEvent = Event("家庭作业", badHomework ? EventType::坏 : EventType::好, c.homework);
        Open();
        ASSERT_TRUE(ButtonReady("LeftBtn"));
        EXPECT_EQ(TextOf("UIRoot/StudentEventPanel/Content1"), c.first);
        EXPECT_EQ(TextOf("UIRoot/StudentEventPanel/Content2"), c.second);
        Node::Destroy(panel->node());
        app->Step(1);
    }
}

TEST_F(MorningPanelTest, ARefusedPaymentChangesNothing) {
    OneWentWrong(2, true, "[同学]的作业；潦草");
    auto student = gm->StudentList[2];
    student->Set侥幸心理日期剩余(1);
    player->ActionPoint = 2;
    Open();
    ASSERT_TRUE(ButtonReady("LeftBtn"));
    EXPECT_EQ(TextOf("UIRoot/StudentEventPanel/Content1"), "张大山迟到了。");
    EXPECT_EQ(TextOf("UIRoot/StudentEventPanel/Content2"), "你把作业收上来后发现，张大山同学的作业写得很潦草。");
    ASSERT_TRUE(TapButton("LeftBtn"));
    app->Step(60);
    EXPECT_EQ(player->ActionPoint, 2);
    EXPECT_EQ(student->studentValue.心情, 70);
    EXPECT_EQ(student->侥幸心理日期剩余(), 1);
    EXPECT_EQ(student->批评影响日期剩余(), 0);
    EXPECT_TRUE(Active("UIRoot/StudentEventPanel/LeftBtn"));
    EXPECT_TRUE(Active("UIRoot/StudentEventPanel/RightBtn"));
    EXPECT_FALSE(Active("UIRoot/StudentEventPanel/MiddleBtn"));
    EXPECT_EQ(TextOf("UIRoot/StudentEventPanel/Content3"), "你打算怎么办？");
    // With the points, the same choice goes through.
    player->ActionPoint = 3;
    ASSERT_TRUE(TapButton("LeftBtn"));
    ASSERT_TRUE(ButtonReady("MiddleBtn"));
    EXPECT_EQ(player->ActionPoint, 0);
    EXPECT_EQ(student->批评影响日期剩余(), 3);
}

// On the real before-class screen: the card of the classroom shows the mood the student's morning
// left, both while the panel goes on and after it has ended.
TEST_F(MorningPanelTest, TheClassroomCardsShowTheMoodTheMorningLeft) {
    struct Case {
        const char* button;
        int mood;  // change applied
    } cases[] = {{"RightBtn", 3}, {"LeftBtn", -3}};
    struct RealMorning {
        RealMorning() { NewBeforeClass::StartMorningEvents = &studentui::StartMorningEvents; }
        ~RealMorning() { NewBeforeClass::StartMorningEvents = nullptr; }
    } realMorning;
    tk.panels->NewBeforeClassPrefabs = &NewBeforeClassTemplate;
    const std::string screen = "UIRoot/NewBeforeClass/", events = screen + "StudentEventPanel/";
    const std::string card = screen + "morningStudentDisplayList/MorningStudentDisplay6/HappinessBar/Value";
    auto ready = [&](const std::string& button) {
        return app->StepUntil([&] {
            Node* b = Find(events + button);
            auto* cg = b ? b->GetComponent<eng::CanvasGroup>() : nullptr;
            return b && b->activeInHierarchy() && cg && cg->alpha() > 0.99f;
        }, 900);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tk.panels->DestroyAllPanel();
        app->Step(1);
        OneWentWrong(5, true, "[同学]写了作业。");
        gm->StudentList[5]->studentValue.心情 = 50;
        player->ActionPoint = 100;
        ASSERT_TRUE(tk.panels->SetClassMorningUI());
        ASSERT_TRUE(ready(c.button));
        EXPECT_EQ(TextOf(card), "心情：50") << "the card as the class walked in";
        ASSERT_TRUE(app->TapNode(events + c.button));
        ASSERT_TRUE(ready("MiddleBtn"));
        const std::string now = "心情：" + std::to_string(50 + c.mood);
        EXPECT_EQ(TextOf(events + "Rows/studentDisplay/displayBar/Value"), now);
        EXPECT_EQ(TextOf(card), now);
        ASSERT_TRUE(app->TapNode(events + "MiddleBtn"));
        // The panel ends and the teacher's line offers the day's entry (no stage yet: the course
        // choice); the line is read to its end.
        ASSERT_TRUE(app->StepUntil([&] {
            if (tk.dialogue->dialougeBox->ClickerContinueIsReady) Tap();
            Node* choice = Find(screen + "SelectCoursePanel");
            return choice && choice->activeInHierarchy() && !tk.dialogue->isWorking;
        }, 1200));
        EXPECT_EQ(TextOf(card), now);
    }
}

TEST_F(MorningPanelTest, AnEmptyMorningListEndsWithTheDaysEntry) {
    struct Case {
        const char* name;
        int year, day, absoluteDay;
        bool entriesWithoutEvents;
        std::vector<std::string> calls;
        bool courseTaught = false;
    };
    const Case cases[] = {
        {"first day, nobody listed", 1, 1, 1, false, {"course", "reminder"}},
        {"new class, nobody listed", 2, 1, 20, false, {"course", "reminder"}},
        {"ordinary day, nobody listed", 1, 3, 3, false, {"course", "reminder"}},
        {"exam day, nobody listed", 1, 7, 7, false, {"exam", "reminder"}},
        {"first day, entries that lost their events", 1, 1, 30, true, {"course", "reminder"}},
        {"a course being taught", 1, 3, 3, false, {"class", "reminder"}, true},
        {"near the entrance exam, first time", 3, 3, 50, false, {"review", "reminder"}, true},
        {"near the entrance exam, again", 3, 4, 51, false, {"review", "reminder"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        events->StudentEventAndStudentList.clear();
        if (c.entriesWithoutEvents)
            for (auto& s : gm->StudentList) events->StudentEventAndStudentList.emplace_back(nullptr, nullptr, s, EventType::一般);
        gm->Timer.Year = c.year;
        gm->Timer.Day = c.day;
        gm->Timer.AbsoluteDay = c.absoluteDay;
        events->CurrentCourse = c.courseTaught ? std::make_shared<Course>() : nullptr;
        Open();
        if (c.entriesWithoutEvents) {
            // Every student still comes by, with nothing to say.
            for (int i = 0; i < 6; ++i) {
                ASSERT_TRUE(ButtonReady("MiddleBtn")) << i;
                EXPECT_EQ(TextOf("UIRoot/StudentEventPanel/Content1"), "");
                ASSERT_TRUE(TapButton("MiddleBtn"));
                app->Step(5);
            }
        }
        ASSERT_TRUE(app->StepUntil([&] { return panel->Ended(); }, 600));
        EXPECT_FALSE(Active("UIRoot/StudentEventPanel/LeftBtn"));
        // The teacher's line and, on some days, guide pages before or after it.
        int lines = 0;
        for (int guard = 0; guard < 4; ++guard) {
            app->Step(30);
            if (Find("UIRoot/InductionPanel") && !tk.dialogue->isWorking) {
                for (int page = 0; page < 6 && Find("UIRoot/InductionPanel") && !tk.dialogue->isWorking; ++page) {
                    app->Step(400);
                    Tap();
                    app->Step(2);
                }
            } else if (tk.dialogue->isWorking) {
                ++lines;
                DismissDialogue();
            }
        }
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(host.calls, c.calls);
        if (c.year == 3) {
            EXPECT_TRUE(events->FirstTimeToMiddleExam);
        }
        Node::Destroy(panel->node());
        app->Step(1);
    }
}

}  // namespace
