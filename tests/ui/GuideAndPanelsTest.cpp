// Guide pop-ups, the panel entry points and the two ways of closing all panels.
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "ToolkitFixture.h"
#include "goods/Good.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "ui/Induction.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "app/GamePanels.h"
#include "core/UITemplates.h"

using namespace eng;
using namespace game;

namespace {

class GuideTest : public testsupport::ToolkitTest {
protected:
    UIPanelManager* PM() { return UIPanelManager::Instantce.get(); }
    // The letter panel opens only on a waiting letter.
    Node* WithALetter() {
        tk.dialogue->TodayLettersStack.push_back(std::make_shared<Letter>());
        return PM()->ShowTodayLetter();
    }
    InductionPanel* Guide(Node* n) { return n->GetComponent<InductionPanel>(); }
    std::string Shown(InductionPanel* g) { return g->ShowText->Content->text(); }
    bool PromptIn(InductionPanel* g) {
        return g->ClickContinue->node()->activeSelf() && g->ClickContinue->Cg()->interactable();
    }
    // The prompt stays up between pages and fades in anew: wait for the next fade to finish.
    bool NextPrompt(InductionPanel* g) {
        // (taps count from the frame after the fade has ended, when the guide resumes)
        bool ok = StepUntil([&] { return !g->ClickContinue->Cg()->interactable(); }) && StepUntil([&] { return PromptIn(g); });
        app->Step(1);
        return ok;
    }
};

TEST_F(GuideTest, AGuidePagesOnPressesMadeAfterEachPromptThenRunsItsActionAndGoes) {
    int actions = 0;
    Node* n = PM()->ShowInductionPanel("第一页；第二页；", [&] { ++actions; });
    InductionPanel* g = Guide(n);
    Weak<Node> alive(n);
    // Slides in from 150 below over 0.3 s, then types.
    ASSERT_TRUE(StepUntil([&] { return PromptIn(g); }));
    EXPECT_EQ(Shown(g), "第一页");
    EXPECT_TRUE(g->UIanimator->node()->activeSelf());
    app->Step(30);
    EXPECT_EQ(Shown(g), "第一页");
    Tap();
    EXPECT_EQ(Shown(g), "第");  // the next page types
    Tap();                       // pressed while typing: no skip
    ASSERT_TRUE(NextPrompt(g));
    EXPECT_EQ(Shown(g), "第二页");
    Tap();
    // The empty last page still waits for a press.
    ASSERT_TRUE(NextPrompt(g));
    EXPECT_EQ(Shown(g), "");
    app->Step(20);
    EXPECT_EQ(actions, 0);
    Tap();
    EXPECT_EQ(actions, 1);
    app->Step(16);
    EXPECT_TRUE(alive);
    app->Step(4);
    EXPECT_FALSE(alive);  // destroyed 0.3 s after its last page
}

TEST_F(GuideTest, AHeldButtonMovesOnAtTheFirstFrameItCanAfterEachPromptIsIn) {
    Node* n = PM()->ShowInductionPanel("一；二；三", nullptr);
    InductionPanel* g = Guide(n);
    Weak<Node> alive(n);
    // Held from the first frame: nothing counts until the first prompt has faded in.
    Vec2 p = Canvas::CanvasPointToScreen({960, 540});
    app->QueueInput([p] { Input::InjectPointerDown(p); });
    std::vector<int64_t> promptIn, pageStart;  // frames
    std::vector<std::string> pages;
    int64_t fadeStart = -1;
    bool wasIn = false;
    std::string last = Shown(g);
    for (int i = 0; i < 200 && alive && fadeStart < 0; ++i) {
        app->Step(1);
        if (PromptIn(g) && !wasIn) promptIn.push_back(Frame());
        wasIn = PromptIn(g);
        if (Shown(g) != last) {
            last = Shown(g);
            pageStart.push_back(Frame());
            pages.push_back(last);
        }
        if (promptIn.size() == 3 && !g->UIanimator->Cg()->interactable()) fadeStart = Frame();
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"一", "二", "三"}));
    ASSERT_EQ(promptIn.size(), 3u);
    ASSERT_EQ(pageStart.size(), 3u);
    // The guide resumes the frame after its prompt has faded in and looks for the press from the
    // frame after that: the next page (or the closing fade) begins two frames after each prompt.
    EXPECT_EQ(pageStart[1] - promptIn[0], 2);
    EXPECT_EQ(pageStart[2] - promptIn[1], 2);
    EXPECT_EQ(fadeStart - promptIn[2], 2);
    app->QueueInput([p] { Input::InjectPointerUp(p); });
    app->Step(40);
    EXPECT_FALSE(alive);
}

TEST_F(GuideTest, APressAndReleaseInOneFrameIsATapOnEveryTappableThing) {
    struct Case {
        const char* name;
        std::function<void()> open;      // shows the thing and waits until it takes a tap
        std::function<bool()> answered;  // the tap was taken
    };
    InductionPanel* guide = nullptr;
    int clicks = 0, after = 0;
    const Case cases[] = {
        {"a guide box's page",
         [&] {
             guide = Guide(PM()->ShowInductionPanel("一；二", nullptr));
             ASSERT_TRUE(StepUntil([&] { return PromptIn(guide); }));
             app->Step(2);
         },
         [&] { return Shown(guide) != "一"; }},
        {"a button",
         [&] {
             Node* b = PM()->UIRoot->AddChild("QuickButton");
             b->Place({0.5f, 0.5f}, {0, 0}, {400, 200});
             b->AddComponent<Image>(Color::White());
             b->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
             app->Step(1);
         },
         [&] { return clicks == 1; }},
        {"the cover's click to continue",
         [&] {
             PM()->LongTimeActivityAndShowCondition(nullptr, nullptr, [&] { ++after; }, {}, BlackCoverType::普通);
             ASSERT_TRUE(StepUntil([&] { return PM()->ClickerContinueIsReady; }));
         },
         [&] { return StepUntil([&] { return after == 1; }, 120); }},
    };
    for (const Case& c : cases) {
        c.open();
        QuickTap();
        app->Step(1);
        EXPECT_TRUE(c.answered()) << c.name;
        PM()->DestroyAllPanel();
        app->Step(40);
    }
}

TEST_F(GuideTest, AGuideSwallowsTapsToThePanelsBelowFromItsFirstFrame) {
    Node* shop = PM()->UIRoot->AddChild("Shop");
    shop->Place({0.5f, 0.5f}, {0, 0}, {1920, 1080});
    shop->AddComponent<Image>(Color::White());
    int clicks = 0;
    shop->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    PM()->ShowInductionPanel("指引", nullptr);
    Tap();
    EXPECT_EQ(clicks, 0);
}

TEST_F(GuideTest, EveryPanelEntryPointOpensAPanelThatCloses) {
    // How a panel is closed: its card's close button (the least panels) unless said otherwise.
    // The class list and the detail pop-up are the students' own panels; the morning classroom and
    // the introduction end by playing through, so only their opening is checked here.
    enum class Closing { Destroyed, Hidden, PlaysThrough };
    struct Entry {
        const char* name;
        std::function<Node*()> open;
        bool above;
        std::string closePath = "/Card/CloseBtn";
        Closing closing = Closing::Destroyed;
    };
    const std::vector<Entry> entries = {
        {"ShowDayEndPanel", [&] { return PM()->ShowDayEndPanel(); }, false},
        {"SetClassMorningUI", [&] { return PM()->SetClassMorningUI(); }, false, "", Closing::PlaysThrough},
        {"ShowSkillPanel", [&] { return PM()->ShowSkillPanel(); }, false},
        {"OpenStudentInfoPanel", [&] { return PM()->OpenStudentInfoPanel(); }, true, "/Content/CloseBtn"},
        {"ShowSingleStudentDetail", [&] { return PM()->ShowSingleStudentDetail(nullptr); }, true, "/NewStudentInfoDetail/CloseBtn", Closing::Hidden},
        {"ShowChatWithStudentSelectStudenPanel", [&] { return PM()->ShowChatWithStudentSelectStudenPanel(); }, false, "/Card/Cancel"},
        {"ShowMapPanel", [&] { return PM()->ShowMapPanel(); }, false},
        {"ShowCookingPanel", [&] { return PM()->ShowCookingPanel(static_cast<CookingMode>(0)); }, false, "/FoodBox/CloseBtn"},
        {"ShowTodayLetter", [&] { return WithALetter(); }, false},
        {"ShowRepairPanel", [&] { return PM()->ShowRepairPanel(); }, false},
        {"ShowNotePanel", [&] { return PM()->ShowNotePanel(); }, false},
        {"ShowBegginingInduction", [&] { return PM()->ShowBegginingInduction(); }, false, "", Closing::PlaysThrough},
        {"ShowSettingPanel", [&] { return PM()->ShowSettingPanel(); }, false},
        {"ShowGainEveryearGood", [&] { return PM()->ShowGainEveryearGood(true); }, false},
        {"ShowInGameExchangePanel", [&] { return PM()->ShowInGameExchangePanel(); }, true},
        {"ShowMakePornPanel", [&] { return PM()->ShowMakePornPanel(); }, false},
        {"ShowAllGraduateStudent", [&] { return PM()->ShowAllGraduateStudent(); }, false},
        {"ShowAchivePanel", [&] { return PM()->ShowAchivePanel(); }, false},
        {"SetAfterClassLoad", [&] { return PM()->SetAfterClassLoad(); }, false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        Node* p = e.open();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->parent(), e.above ? PM()->AbovePanel : PM()->UIRoot);
        app->Step(40);  // the class list's close button fades in after its slide
        Weak<Node> w(p);
        if (e.closing == Closing::PlaysThrough) {
            Node::Destroy(p);
            app->Step(1);
            continue;
        }
        ASSERT_TRUE(app->TapNode(p->name() + e.closePath));
        app->Step(25);
        if (e.closing == Closing::Hidden) {
            ASSERT_TRUE(w);
            EXPECT_FALSE(p->activeSelf());
            Node::Destroy(p);
            app->Step(1);
        } else {
            EXPECT_FALSE(w);
        }
    }
    EXPECT_FALSE(PM()->NormalUI->activeSelf());  // the after-class load hid the HUD
}

TEST_F(GuideTest, ClosingAllPanelsEitherDestroysEveryChildOrAsksThoseThatCloseThemselves) {
    struct Open {
        const char* name;
        std::function<Node*()> open;
        bool closesItself;
    };
    const std::vector<Open> panels = {
        {"map", [&] { return PM()->ShowMapPanel(); }, true},
        {"shop", [&] { return PM()->ShowInventoryDisplay("杂货铺", {}); }, false},
        {"kitchen", [&] { return PM()->ShowCookingPanel(static_cast<CookingMode>(0)); }, true},
        {"letter", [&] { return WithALetter(); }, false},
        {"day end", [&] { return PM()->ShowDayEndPanel(); }, false},
        {"plain child", [&] { return PM()->UIRoot->AddChild("PlainPanel"); }, false},
    };
    std::vector<Weak<Node>> opened;
    for (const Open& o : panels) opened.emplace_back(o.open());
    app->Step(20);
    PM()->ClosetAndDestroyAllPanel();
    // Those that close themselves fade out over 0.3 s, then go.
    app->Step(17);
    for (size_t i = 0; i < panels.size(); ++i) EXPECT_TRUE(opened[i]) << panels[i].name;
    app->Step(2);
    for (size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(static_cast<bool>(opened[i]), !panels[i].closesItself) << panels[i].name;
    PM()->ShowGlobalMessage("体力不足啦！");
    PM()->DestroyAllPanel();
    EXPECT_EQ(PM()->UIRoot->childCount(), 0u);
    // The HUD, the boxes and the cover lie outside the root and survive.
    EXPECT_TRUE(PM()->BlackCover->IsAlive());
    EXPECT_NE(PM()->NormalUI, nullptr);
}

// A letter panel that keeps what it was handed.
class RecordingLetterPanel : public Behaviour, public ILetterShower {
public:
    void ShowLetter(std::shared_ptr<Letter> letter) override { shown.push_back(std::move(letter)); }
    std::vector<std::shared_ptr<Letter>> shown;
};

TEST_F(GuideTest, TheLetterIconOpensThePanelOnTheTopLetterOfTheStack) {
    PM()->letterPanelPrefabs = [](Node* parent) {
        Node* n = parent->AddChild("LetterPanel");
        n->AddComponent<RecordingLetterPanel>();
        return n;
    };
    auto letter = [](const std::string& writer) {
        auto l = std::make_shared<Letter>();
        l->Writer = writer;
        return l;
    };
    auto& stack = tk.dialogue->TodayLettersStack;
    stack = {letter("王奶奶"), letter("李叔")};  // 李叔's came last and lies on top
    for (const char* expected : {"李叔", "王奶奶"}) {
        Node* p = PM()->ShowTodayLetter();
        ASSERT_NE(p, nullptr);
        auto& shown = p->GetComponent<RecordingLetterPanel>()->shown;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->Writer, expected);
    }
    EXPECT_TRUE(stack.empty());
    // Nothing waiting: no panel opens, the teacher says so.
    EXPECT_EQ(PM()->ShowTodayLetter(), nullptr);
    EXPECT_TRUE(tk.dialogue->isWorking);

    // Without a panel to show it in, the letter stays on the stack.
    stack = {letter("王奶奶")};
    PM()->letterPanelPrefabs = nullptr;
    EXPECT_EQ(PM()->ShowTodayLetter(), nullptr);
    EXPECT_EQ(stack.size(), 1u);
}

TEST_F(GuideTest, TheHudStates) {
    PM()->SetOfficeMorning();
    EXPECT_FALSE(PM()->BottemLeft->activeSelf());
    PM()->SetNormalMorning();
    EXPECT_TRUE(PM()->BottemLeft->activeSelf());
    PM()->SetOfficeMorning();
    PM()->NormalUI->SetActive(false);
    PM()->ShowTheRestNormalUI();
    EXPECT_TRUE(PM()->BottemLeft->activeSelf());
    EXPECT_TRUE(PM()->NormalUI->activeSelf());
    app->Step(31);
    EXPECT_NEAR(PM()->NormalUI->GetComponent<CanvasGroup>()->alpha(), 1, 1e-4f);
}

TEST_F(GuideTest, TheFirstManagerStaysRegisteredAndANewSceneRegistersItsOwn) {
    UIPanelManager* first = PM();
    auto* second = Canvas()->AddChild("Second")->AddComponent<GamePanels>();
    EXPECT_EQ(PM(), first);
    EXPECT_NE(PM(), second);
    RelaunchApp();
    EXPECT_EQ(PM(), nullptr);
    StartToolkit();
    EXPECT_NE(PM(), nullptr);
}

TEST_F(GuideTest, TheDayBannerCrowsShowsTheDateThenTheTeacherSaysTheLine) {
    bool done = false;
    Node* n = PM()->ShowDayInformPanel("今天是正式成为老师的第一天。；希望能给孩子们留下一个好印象。", [&] { done = true; });
    ASSERT_NE(n, nullptr);
    Weak<Node> banner(n);
    auto effects = Effects();
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().clip, "Sounds/公鸡打鸣");
    Node* box = tk.dialogue->dialougeBox->node();
    // The date fades in and out (0.7 s, 1.25 s stay) before the teacher speaks.
    app->Step(100);
    EXPECT_FALSE(box->activeInHierarchy());
    ASSERT_TRUE(StepUntil([&] { return box->activeInHierarchy(); }, 200));
    EXPECT_FALSE(done);
    app->Step(30);
    EXPECT_FALSE(banner);  // gone 0.2 s after the dialogue began
    // Two pages, each typed and then tapped; the action runs when the dialogue ends.
    for (int page = 0; page < 2; ++page) {
        app->Step(150);
        Tap();
    }
    EXPECT_TRUE(StepUntil([&] { return done; }, 300));
}

TEST_F(GuideTest, WaitingForTheDateAloneEndsOnceItIsShownAndLetsGoOfTheBannerOnce) {
    RoutineHandle wait = PM()->StartRoutine(PM()->ShowDayInformPanel());
    Node* n = PM()->UIRoot->Find("ShowDayInformPanel");
    ASSERT_NE(n, nullptr);
    auto* banner = n->GetComponent<LeastDayBanner>();
    ASSERT_NE(banner, nullptr);
    Weak<Node> shown(n);
    // Held by the banner, by the wait's copies of it and here; once all are let go only this one is.
    std::shared_ptr<bool> token = banner->AliveToken();
    ASSERT_TRUE(StepUntil([&] { return !wait.IsRunning(); }, 300));
    EXPECT_TRUE(banner->done);
    ASSERT_TRUE(StepUntil([&] { return !shown; }, 60));
    app->Step(1);
    EXPECT_FALSE(*token);
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
