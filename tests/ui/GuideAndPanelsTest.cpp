// Guide pop-ups, the panel entry points and the two ways of closing all panels.
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "ToolkitFixture.h"
#include "ui/DialogeManeger.h"
#include "ui/DialogueBoxes.h"
#include "ui/Induction.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "ui/UIPanelManager.h"

using namespace eng;
using namespace game;

namespace {

class GuideTest : public testsupport::ToolkitTest {
protected:
    UIPanelManager* PM() { return UIPanelManager::Instantce.get(); }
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

TEST_F(GuideTest, AHeldButtonMovesOnOnlyOnceEachPromptIsIn) {
    Node* n = PM()->ShowInductionPanel("一；二；三", nullptr);
    InductionPanel* g = Guide(n);
    Weak<Node> alive(n);
    // Hold from the first frame: nothing counts until the first prompt has faded in.
    struct Row {
        int frame;
        const char* shown;
    };
    std::vector<std::pair<int64_t, std::string>> changes;
    std::string last = Shown(g);
    Vec2 p = Canvas::CanvasPointToScreen({960, 540});
    app->QueueInput([p] { Input::InjectPointerDown(p); });
    int64_t start = Frame();
    for (int i = 0; i < 200 && alive; ++i) {
        app->Step(1);
        if (!alive) break;
        if (Shown(g) != last) {
            last = Shown(g);
            changes.push_back({Frame() - start, last});
        }
    }
    // Each page is typed whole and its prompt faded in (18 frames) before the held press moves on.
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(changes[0].second, "一");
    EXPECT_EQ(changes[1].second, "二");
    EXPECT_EQ(changes[2].second, "三");
    EXPECT_GE(changes[2].first - changes[1].first, 2 + 18);
    EXPECT_GE(changes[1].first - changes[0].first, 2 + 18);
    app->QueueInput([p] { Input::InjectPointerUp(p); });
    app->Step(40);
    EXPECT_FALSE(alive);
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
    struct Entry {
        const char* name;
        std::function<Node*()> open;
        bool above;
    };
    const std::vector<Entry> entries = {
        {"ShowDayEndPanel", [&] { return PM()->ShowDayEndPanel(); }, false},
        {"SetClassMorningUI", [&] { return PM()->SetClassMorningUI(); }, false},
        {"ShowSkillPanel", [&] { return PM()->ShowSkillPanel(); }, false},
        {"OpenStudentInfoPanel", [&] { return PM()->OpenStudentInfoPanel(); }, true},
        {"ShowSingleStudentDetail", [&] { return PM()->ShowSingleStudentDetail(nullptr); }, true},
        {"ShowChatWithStudentSelectStudenPanel", [&] { return PM()->ShowChatWithStudentSelectStudenPanel(); }, false},
        {"ShowMapPanel", [&] { return PM()->ShowMapPanel(); }, false},
        {"ShowCookingPanel", [&] { return PM()->ShowCookingPanel(static_cast<CookingMode>(0)); }, false},
        {"ShowTodayLetter", [&] { return PM()->ShowTodayLetter(); }, false},
        {"ShowRepairPanel", [&] { return PM()->ShowRepairPanel(); }, false},
        {"ShowNotePanel", [&] { return PM()->ShowNotePanel(); }, false},
        {"ShowBegginingInduction", [&] { return PM()->ShowBegginingInduction(); }, false},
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
        app->Step(20);
        Weak<Node> w(p);
        ASSERT_TRUE(app->TapNode(p->name() + "/Card/CloseBtn"));
        app->Step(25);
        EXPECT_FALSE(w);
    }
    EXPECT_FALSE(PM()->NormalUI->activeSelf());  // the after-class load hid the HUD
}

TEST_F(GuideTest, ClosingAllPanelsEitherDestroysEveryChildOrAsksThoseThatCloseThemselves) {
    Node* map = PM()->ShowMapPanel();
    Node* plain = PM()->UIRoot->AddChild("PlainPanel");
    PM()->ShowGlobalMessage("体力不足啦！");
    Weak<Node> wMap(map), wPlain(plain);
    PM()->ClosetAndDestroyAllPanel();
    app->Step(25);
    EXPECT_FALSE(wMap);   // closed itself with its fade
    EXPECT_TRUE(wPlain);  // a panel without the close interface stays
    PM()->DestroyAllPanel();
    EXPECT_EQ(PM()->UIRoot->childCount(), 0u);
    // The HUD, the boxes and the cover lie outside the root and survive.
    EXPECT_TRUE(PM()->BlackCover->IsAlive());
    EXPECT_NE(PM()->NormalUI, nullptr);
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
    auto* second = Canvas()->AddChild("Second")->AddComponent<UIPanelManager>();
    EXPECT_EQ(PM(), first);
    EXPECT_NE(PM(), second);
    World::Reset();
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

}  // namespace
