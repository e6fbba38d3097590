/*
 * Drives the engine through the headless fixture: each test builds nodes under a canvas, advances
 * frames with app->Step, then checks what happened. The lifecycle tests have behaviours append
 * tagged entries to one log and compare the whole sequence, so a missing, extra or misplaced
 * callback fails alike. The scene tests watch nodes through Weak handles, which read as empty once
 * their target is gone. The last two tests check rectangles and hit testing without stepping a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
// Several nodes write to the same vector, which is what makes the order between nodes visible. The
// pointer is borrowed and still used in OnDestroy.
struct Counter : Behaviour {
    std::vector<std::string>* log;
    std::string tag;
    Counter(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ".awake"); }
    void Start() override { log->push_back(tag + ".start"); }
    void Update() override { log->push_back(tag + ".update"); }
    void OnDestroy() override { log->push_back(tag + ".destroy"); }
};

// Destroys another node during its own update.
struct Killer : Behaviour {
    Node* victim = nullptr;
    void Update() override {
        if (victim) Node::Destroy(victim);
        // Cleared so that a later frame does not destroy the same node again through a dangling
        // pointer.
        victim = nullptr;
    }
};

struct Manager : Behaviour {
    // One field for all managers, so it carries over from scene to scene.
    static inline Weak<Manager> Instance;
    void Awake() override { RegisterInstance(Instance, this); }
    void OnDestroy() override { UnregisterInstance(Instance, this); }
};
}  // namespace

class NodeTest : public testsupport::HeadlessTest {
protected:
    std::vector<std::string> log;  // outlives the nodes (they are destroyed in TearDown)
};

TEST_F(NodeTest, UpdatesRunInTreeOrderAfterStartAndDestroyIsDeferred) {
    Node* a = Canvas()->AddChild("a");
    a->AddComponent<Counter>(&log, "a");
    Node* b = Canvas()->AddChild("b");
    b->AddComponent<Counter>(&log, "b");
    // Added after b on purpose: creation order is a, b, a1 while tree order is a, a1, b, so the
    // two cannot be confused.
    a->AddChild("a1")->AddComponent<Counter>(&log, "a1");
    // Awake has already run inside AddComponent, before any frame, hence creation order.
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "b.awake", "a1.awake"}));
    log.clear();
    app->Step(1);
    // Each node's Start comes right before its own first Update, not in a separate pass over all
    // nodes.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.update", "a1.start", "a1.update", "b.start", "b.update"}));
    log.clear();
    Node::Destroy(a);
    EXPECT_EQ(Canvas()->childCount(), 1u);  // left its parent at once
    EXPECT_TRUE(log.empty());              // OnDestroy waits for the end of the frame
    app->Step(1);
    // The destroyed subtree gets no update in this frame, and the parent's OnDestroy precedes the
    // child's.
    EXPECT_EQ(log, (std::vector<std::string>{"b.update", "a.destroy", "a1.destroy"}));
}

TEST_F(NodeTest, ANodeDestroyedDuringUpdateGetsNoUpdate) {
    // Must come before the victim in the tree; otherwise the victim would have updated before
    // being destroyed.
    Node* killer = Canvas()->AddChild("killer");
    Node* victim = Canvas()->AddChild("victim");
    victim->AddComponent<Counter>(&log, "v");
    killer->AddComponent<Killer>()->victim = victim;
    Weak<Node> handle(victim);
    log.clear();
    app->Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"v.destroy"}));
    EXPECT_FALSE(handle);
}

TEST_F(NodeTest, InactiveNodesAreNotAwokenUntilActivated) {
    Node* holder = Canvas()->AddChild("holder");
    holder->SetActive(false);
    holder->AddChild("c")->AddComponent<Counter>(&log, "c");
    app->Step(2);
    EXPECT_TRUE(log.empty());
    holder->SetActive(true);
    app->Step(1);
    // The log is read only after the step, so Awake may run in SetActive or in the frame, provided
    // it precedes Start.
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.start", "c.update"}));
    EXPECT_FALSE(holder->Find("c")->activeInHierarchy() == false);
}

TEST_F(NodeTest, SiblingOrderAndPaths) {
    Node* p = Canvas()->AddChild("p");
    Node* x = p->AddChild("x");
    Node* y = p->AddChild("y");
    y->AddChild("z");
    x->SetAsLastSibling();
    EXPECT_EQ(p->child(0), y);
    EXPECT_EQ(p->Find("y/z")->Path(), "Root/Canvas/p/y/z");
    // Index 0 puts x ahead of the existing z.
    x->SetParent(y, 0);
    EXPECT_EQ(y->child(0), x);
    EXPECT_EQ(p->childCount(), 1u);
}

TEST_F(NodeTest, ManagerRuleHoldsAcrossASceneLoad) {
    SceneManager::Register("one", [](Scene& s) { s.Canvas()->AddChild("m")->AddComponent<Manager>(); });
    SceneManager::LoadSceneNow("one");
    Manager* first = Manager::Instance.get();
    ASSERT_NE(first, nullptr);
    // The raw pointer dangles after the reload, so only the weak handle can tell that the old
    // manager is gone.
    Weak<Manager> old(first);
    // A second manager in the same scene does not take the field.
    Manager* second = SceneManager::Active().Canvas()->AddChild("m2")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance.get(), first);
    Node::Destroy(second->node());
    app->Step(1);
    EXPECT_EQ(Manager::Instance.get(), first);  // the second one's destroy left the field alone
    SceneManager::LoadScene("one");
    app->Step(1);
    EXPECT_FALSE(old);
    ASSERT_NE(Manager::Instance.get(), nullptr);  // the new scene's manager took the field
}

TEST_F(NodeTest, BackgroundLoadHoldsActivationAndReportsProgress) {
    int built = 0;
    SceneManager::Register("next", [&](Scene&) { ++built; });
    auto op = SceneManager::LoadSceneAsync("next");
    op->allowSceneActivation = false;
    // The game's loading wait: until progress reaches 0.9, then 100 frames, then activate.
    int frames = 0;
    // The frame limit keeps a stalled load from hanging the test.
    while (op->progress < 0.9f && frames < 100) {
        app->Step(1);
        ++frames;
    }
    EXPECT_LT(frames, 10);
    // However long activation is held, the scene's builder must not run.
    app->Step(100);
    EXPECT_EQ(built, 0);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    app->Step(1);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::Active().name(), "next");
}

TEST_F(NodeTest, PersistentObjectsSurviveSceneLoads) {
    SceneManager::Register("s", [](Scene&) {});
    SceneManager::LoadSceneNow("s");
    Node* keep = SceneManager::Active().Canvas()->AddChild("keep");
    Node* lose = SceneManager::Active().Canvas()->AddChild("lose");
    SceneManager::DontDestroyOnLoad(keep);
    Weak<Node> k(keep), l(lose);
    SceneManager::LoadSceneNow("s");
    EXPECT_TRUE(k);
    EXPECT_FALSE(l);
}

TEST_F(NodeTest, RectTransformPlacesByAnchorsAndPivot) {
    // 1280 x 720 screen: the canvas is 1920 x 1080 units, 2/3 px per unit.
    Node* panel = Canvas()->AddChild("panel");
    // The offset runs from the canvas's top-left corner with y upwards, so -50 is 50 units down:
    // 50 * 2/3 = 33.3 px from the screen top.
    panel->Place({0, 1}, {100, -50}, {300, 200}, {0, 1});  // top-left anchored
    Rect r = panel->ScreenRect();
    EXPECT_NEAR(r.x, 100 * 2.0f / 3, 0.01);
    EXPECT_NEAR(r.y, 50 * 2.0f / 3, 0.01);
    EXPECT_NEAR(r.w, 200, 0.01);
    Node* fill = panel->AddChild("fill");
    fill->Stretch(10, 10, 10, 10);
    // Insets of 10 on each side: 300 - 20 = 280 and 200 - 20 = 180.
    EXPECT_EQ(fill->RectSize(), (Vec2{280, 180}));
}

TEST_F(NodeTest, HitTestingFindsTheTopmostTargetAndRespectsGroupsAndMasks) {
    Node* under = Canvas()->AddChild("under");
    under->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    under->AddComponent<Image>(Color::Red());
    Node* over = Canvas()->AddChild("over");
    over->Place({0.5f, 0.5f}, {100, 0}, {400, 400});
    over->AddComponent<Image>(Color::White());
    Vec2 centre = Canvas::CanvasPointToScreen({960, 540});
    // In canvas x, under spans 760 to 1160 and over 860 to 1260, so 960 hits both and 810 only
    // under.
    Vec2 leftOnly = Canvas::CanvasPointToScreen({960 - 150, 540});
    EXPECT_EQ(World::HitTestUI(centre), over);
    EXPECT_EQ(World::HitTestUI(leftOnly), under);

    // A group at alpha 0 that blocks still swallows the tap; one that does not block lets it through.
    auto* g = over->AddComponent<CanvasGroup>();
    g->SetAlpha(0);
    EXPECT_EQ(World::HitTestUI(centre), over);
    g->SetBlocksRaycasts(false);
    EXPECT_EQ(World::HitTestUI(centre), under);

    // Children outside a mask cannot be hit.
    Node* mask = Canvas()->AddChild("mask");
    mask->Place({0, 0}, {0, 0}, {100, 100}, {0, 0});
    mask->AddComponent<RectMask2D>();
    Node* spill = mask->AddChild("spill");
    spill->Place({0, 0}, {0, 0}, {300, 100}, {0, 0});
    spill->AddComponent<Image>();
    EXPECT_EQ(World::HitTestUI(Canvas::CanvasPointToScreen({50, 1030})), spill);
    // x = 250 lies within spill's 300 units but beyond the mask's 100.
    EXPECT_EQ(World::HitTestUI(Canvas::CanvasPointToScreen({250, 1030})), nullptr);
}
