// Frames that redraw only what changed must leave exactly the pixels a full redraw of the same
// state draws, whatever kind of change it was; and they must really draw less.
#include <functional>
#include <string>
#include <vector>

#include "engine/Bob.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

struct Board {
    Node* panel = nullptr;
    Node* badge = nullptr;
    Node* mover = nullptr;
    Node* tilted = nullptr;
    Node* bar = nullptr;
    Node* fill = nullptr;
    Text* body = nullptr;
    Image* swatch = nullptr;
    Image* spot = nullptr;
    CanvasGroup* group = nullptr;
    // A tag of plain fills (a shadow, a face with an edge and a label), stepped about as a bob
    // steps; and a plain fill sliding inside a mask that cuts it.
    Node* tag = nullptr;
    Image* face = nullptr;
    CanvasGroup* tagGroup = nullptr;
    Node* slider = nullptr;
};

// The tag's place on the canvas: at 1280 x 720 a screen pixel is 1.5 canvas units.
constexpr float kTagX = -150, kTagY = -300;

void BuildTag(Node* canvas, Board& b) {
    b.tag = canvas->AddChild("Tag");
    b.tag->Place({0.5f, 0.5f}, {kTagX, kTagY}, {240, 72});
    b.tagGroup = b.tag->AddComponent<CanvasGroup>();
    Node* shadow = b.tag->AddChild("Shadow");
    shadow->Place({0.5f, 0.5f}, {6, -7}, {240, 72});
    shadow->AddComponent<Image>(Color{0.1f, 0.07f, 0.05f, 0.35f});
    Node* face = b.tag->AddChild("Face");
    face->Place({0.5f, 0.5f}, {0, 0}, {240, 72});
    b.face = face->AddComponent<Image>(Color::RGB8(240, 200, 120));
    Node* edge = face->AddChild("Edge");
    edge->Place({0.5f, 0}, {0, 0}, {240, 8}, {0.5f, 0});
    edge->AddComponent<Image>(Color::RGB8(150, 60, 40));
    Node* label = face->AddChild("Label");
    label->Stretch();
    label->AddComponent<Text>("公告栏", 40, Color::RGB8(40, 30, 20), TextAnchor::MiddleCenter);
}

Board Build(Node* canvas) {
    Board b;
    Node* bg = canvas->AddChild("Background");
    bg->Stretch();
    bg->AddComponent<Image>(Color::RGB8(214, 226, 210));

    // Far from everything below: nothing changes here, so a partial frame never draws them.
    for (int i = 0; i < 3; ++i) {
        b.badge = canvas->AddChild("Badge");
        b.badge->Place({0, 1}, {40.0f + 80 * i, -40}, {60, 60}, {0, 1});
        b.badge->AddComponent<Image>(Color::RGB8(20, 90, 160));
    }

    b.panel = canvas->AddChild("Panel");
    b.panel->Place({0.5f, 0.5f}, {0, -40}, {1000, 560});
    b.panel->AddComponent<Image>("ArtsResources/Common/Panel");
    b.group = b.panel->AddComponent<CanvasGroup>();

    Node* body = b.panel->AddChild("Body");
    body->Place({0.5f, 1}, {0, -170}, {860, 220});
    b.body = body->AddComponent<Text>(
        "今天的课上，<color=red>小明</color>回答对了三个问题，知识+5。放学后大家一起去河边钓鱼。", 40,
        Color::RGB8(40, 40, 40));
    b.body->SetVisibleCharacters(3);

    Node* swatch = b.panel->AddChild("Swatch");
    swatch->Place({0, 0}, {60, 60}, {120, 80}, {0, 0});
    b.swatch = swatch->AddComponent<Image>(Color::RGB8(200, 120, 40, 200));

    b.bar = b.panel->AddChild("Bar");
    b.bar->Place({0.5f, 0}, {180, 100}, {420, 56});
    b.bar->AddComponent<Image>("ArtsResources/Common/BarFrame");
    b.bar->AddComponent<RectMask2D>();
    b.fill = b.bar->AddChild("Fill");
    b.fill->Stretch();
    b.fill->SetAnchoredPosition({-0.4f * 420, 0});
    b.fill->AddComponent<Image>("ArtsResources/Common/BarFill");

    // A scaled sprite over the panel's edge and a rotated one: neither is drawn pixel for pixel.
    b.mover = canvas->AddChild("Mover");
    b.mover->Place({0.5f, 0.5f}, {-520, 200}, {230, 90});
    b.mover->AddComponent<Image>("ArtsResources/Common/Button");
    Node* label = b.mover->AddChild("Label");
    label->Stretch();
    label->AddComponent<Text>("开始", 36, Color::RGB8(70, 40, 20), TextAnchor::MiddleCenter);

    b.tilted = canvas->AddChild("Tilted");
    b.tilted->Place({0.5f, 0.5f}, {420, 260}, {160, 50});
    b.tilted->SetRotationDegrees(12);
    b.tilted->AddComponent<Image>(Color::RGB8(90, 160, 90, 180));
    Node* slanted = b.tilted->AddChild("Slanted");
    slanted->Stretch();
    slanted->AddComponent<Text>("斜写的字", 30, Color::RGB8(20, 20, 20), TextAnchor::MiddleCenter);
    // Under one end of the tilted bar: its changes cut through the bar and its text.
    Node* spot = canvas->AddChild("Spot");
    spot->Place({0.5f, 0.5f}, {470, 255}, {40, 40});
    b.spot = spot->AddComponent<Image>(Color::RGB8(250, 250, 0));
    spot->SetAsFirstSibling();
    spot->SetSiblingIndex(1);
    BuildTag(canvas, b);
    // Half out of the bar's mask, which cuts it.
    b.slider = b.bar->AddChild("Slider");
    b.slider->Place({0, 0.5f}, {-30, 0}, {90, 40}, {0, 0.5f});
    b.slider->AddComponent<Image>(Color::RGB8(30, 140, 200));
    return b;
}

// The tag stepped as a bob steps: `pixels` screen pixels a frame, up three frames, then down.
Vec2 Stepped(int k, float pixels) {
    const int up = k < 3 ? k + 1 : 6 - k - 1;
    return {kTagX, kTagY + 1.5f * pixels * static_cast<float>(up)};
}

struct Case {
    const char* name;
    int frames;  // the change runs once per frame, this many frames
    std::function<void(Board&, int)> change;
};

const Case kCases[] = {
    {"typing", 6, [](Board& b, int k) { b.body->SetVisibleCharacters(4 + k * 3); }},
    {"new text", 2, [](Board& b, int k) { b.body->SetText(k ? "第二页" : "第一页：<color=red>加油</color>"); }},
    {"colour", 3, [](Board& b, int k) { b.swatch->SetColor(Color::RGB8(40 + 60 * k, 60, 200, 150 + 50 * k)); }},
    {"under a tilted bar", 2, [](Board& b, int k) { b.spot->SetColor(Color::RGB8(250, 100 * k, 0)); }},
    {"moving", 4, [](Board& b, int k) { b.mover->SetAnchoredPosition({-520.0f + 37 * (k + 1), 200.0f - 23 * (k + 1)}); }},
    {"scaling", 3, [](Board& b, int k) { b.mover->SetLocalScale({1.0f - 0.15f * (k + 1), 1.0f - 0.15f * (k + 1)}); }},
    {"rotating", 3, [](Board& b, int k) { b.tilted->SetRotationDegrees(12.0f + 17 * (k + 1)); }},
    {"sliding inside a mask", 3, [](Board& b, int k) { b.fill->SetAnchoredPosition({-0.1f * 420 * (k + 1), 0}); }},
    {"destroyed", 1, [](Board& b, int) { Node::Destroy(b.mover); }},
    {"hidden then shown", 2, [](Board& b, int k) { b.tilted->SetActive(k == 1); }},
    {"fading group", 4, [](Board& b, int k) { b.group->SetAlpha(1.0f - 0.3f * (k + 1)); }},
    {"reordered", 1, [](Board& b, int) { b.mover->SetAsFirstSibling(); }},
    {"reparented", 1, [](Board& b, int) { b.tilted->SetParent(b.panel); }},
    {"added", 1,
     [](Board& b, int) {
         Node* n = b.panel->AddChild("Stamp");
         n->Place({1, 1}, {-90, -90}, {110, 110});
         n->AddComponent<Image>(Color::RGB8(180, 30, 30, 220));
     }},
    {"component disabled", 1, [](Board& b, int) { b.swatch->SetEnabled(false); }},
    {"stepping by whole pixels", 6, [](Board& b, int k) { b.tag->SetAnchoredPosition(Stepped(k, 2)); }},
    {"stepping sideways", 3, [](Board& b, int k) { b.tag->SetAnchoredPosition({kTagX + 4.5f * static_cast<float>(k + 1), kTagY}); }},
    {"creeping by parts of a pixel", 6, [](Board& b, int k) { b.tag->SetAnchoredPosition(Stepped(k, 0.4f)); }},
    {"stepping and recoloured", 3,
     [](Board& b, int k) {
         b.tag->SetAnchoredPosition(Stepped(k, 2));
         b.face->SetColor(Color::RGB8(240, static_cast<uint8_t>(200 - 40 * k), 120));
     }},
    {"stepping and fading", 3,
     [](Board& b, int k) {
         b.tag->SetAnchoredPosition(Stepped(k, 2));
         b.tagGroup->SetAlpha(1.0f - 0.25f * static_cast<float>(k + 1));
     }},
    {"stepping and hidden", 2,
     [](Board& b, int k) {
         b.tag->SetAnchoredPosition(Stepped(k, 2));
         b.face->node()->SetActive(k == 1);
     }},
    {"resized in place", 2, [](Board& b, int k) { b.face->node()->SetSizeDelta({240.0f - 30 * static_cast<float>(k + 1), 72}); }},
    {"stepping under a moved sibling", 2,
     [](Board& b, int k) {
         b.tag->SetAnchoredPosition(Stepped(k, 2));
         if (k == 1) b.tag->SetAsFirstSibling();
     }},
    {"a plain fill sliding in a mask", 3,
     [](Board& b, int k) { b.slider->SetAnchoredPosition({-30.0f + 45 * static_cast<float>(k + 1), 0}); }},
};

// The frame as it stands against the same frame drawn whole now: how many pixels differ, the
// first of them, and whether both frames could be read.
struct AgainstWhole {
    bool read = false;
    size_t differ = 0, first = 0;
    int width = 0;
};
AgainstWhole CompareWithAWholeRedraw(App& app) {
    AgainstWhole d;
    std::vector<uint32_t> partial, full;
    int h = 0;
    if (!app.ReadFrame(partial, d.width, h)) return d;
    World::Render(*app.renderer(), true);
    if (!app.ReadFrame(full, d.width, h) || full.size() != partial.size()) return d;
    d.read = true;
    for (size_t i = 0; i < full.size(); ++i)
        if (partial[i] != full[i] && d.differ++ == 0) d.first = i;
    return d;
}

class DamageRedraw : public testsupport::HeadlessTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        StartApp(1280, 720, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    }
};

// Runs the case's change frame by frame; each frame must draw less than a whole frame and leave
// exactly what a whole redraw of the same state leaves.
void ExpectPartialFramesEqualFullRedraws(App& app0, const Case& c) {
    App* app = &app0;
    Board b = Build(SceneManager::Active().Canvas());
    app->Step(2);
    World::Render(*app->renderer(), true);
    const int fullCalls = app->renderer()->stats().drawCalls;
    ASSERT_GT(fullCalls, 0);
    for (int k = 0; k < c.frames; ++k) {
        c.change(b, k);
        app->Frame();
        int calls = app->renderer()->stats().drawCalls;
        EXPECT_LT(calls, fullCalls) << c.name << ", frame " << k << ": the whole screen was drawn again";
        const AgainstWhole d = CompareWithAWholeRedraw(*app);
        ASSERT_TRUE(d.read);
        EXPECT_EQ(d.differ, 0u) << c.name << ", frame " << k << ": first at (" << d.first % d.width << ", "
                                << d.first / d.width << ")";
    }
}

TEST_P(DamageRedraw, PartialFramesEqualFullRedraws) { ExpectPartialFramesEqualFullRedraws(*app, GetParam()); }

// A window drawn by the software renderer keeps its pixels between presents, so it too draws
// only what changed.
class DamageRedrawInAWindow : public DamageRedraw {
protected:
    void SetUp() override {
        StartApp(1280, 720, true, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    }
};

TEST_P(DamageRedrawInAWindow, PartialFramesEqualFullRedraws) { ExpectPartialFramesEqualFullRedraws(*app, GetParam()); }

// OpenGL ES 2 keeps its frame between presents, in the back buffer where the swap keeps it (the
// offscreen driver's surface always does) and else in a texture of its own: either way it too
// draws only what changed, and the same pixels a whole redraw leaves.
class DamageRedrawOnGles2 : public DamageRedraw {
protected:
    void SetUp() override {
        renderer = RendererKind::Gles2;
        StartApp(1280, 720, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
        ASSERT_TRUE(app->renderer()->keepsFrameInBackBuffer());
    }
};

TEST_P(DamageRedrawOnGles2, PartialFramesEqualFullRedraws) { ExpectPartialFramesEqualFullRedraws(*app, GetParam()); }

class DamageRedrawOnGles2InATexture : public DamageRedrawOnGles2 {
protected:
    void SetUp() override {
        DamageRedrawOnGles2::SetUp();
        ASSERT_TRUE(app->renderer()->KeepFrameInTexture(1280, 720));
        ASSERT_FALSE(app->renderer()->keepsFrameInBackBuffer());
    }
};

TEST_P(DamageRedrawOnGles2InATexture, PartialFramesEqualFullRedraws) { ExpectPartialFramesEqualFullRedraws(*app, GetParam()); }

// A tag stepping as a bob steps, partly under opaque fills drawn after it: every frame equals a
// whole redraw, and where the covers span the tag from side to side or from top to bottom, the
// pixels drawn again are only what they leave showing. As a cover moves, fades or goes, or the tag
// comes over it, the frames still equal whole redraws.
void ExpectATagPartlyCoveredRedrawsWhatShows(App& app) {
    struct Fill {
        Vec2 at, size;  // canvas units about the middle of the screen
    };
    struct Case {
        const char* name;
        std::vector<Fill> covers;
        double most;  // the share at most of the pixels the tag uncovered draws again (0: any)
        std::function<void(const std::vector<Node*>& covers, Node* tag, int k)> also;
    };
    auto none = [](const std::vector<Node*>&, Node*, int) {};
    const Case cases[] = {
        {"uncovered", {}, 0, none},  // first: the pixels the others are measured against
        {"the left half under a cover", {{{-100, 0}, {200, 400}}}, 0.55, none},
        {"the top under a cover", {{{0, 40}, {500, 100}}}, 0.45, none},
        {"both sides under covers", {{{-130, 0}, {200, 400}}, {{140, 0}, {200, 400}}}, 0.32, none},
        {"covers one over the other", {{{-100, 0}, {200, 400}}, {{-40, 10}, {100, 400}}}, 0.5, none},
        {"a cover inside its edges", {{{0, -20}, {60, 30}}}, 0, none},
        {"a cover moving away", {{{-100, 0}, {200, 400}}}, 0,
         [](const std::vector<Node*>& c, Node*, int k) { c[0]->SetAnchoredPosition({-100.0f - 45 * static_cast<float>(k + 1), 0}); }},
        {"a cover fading", {{{-100, 0}, {200, 400}}}, 0,
         [](const std::vector<Node*>& c, Node*, int k) {
             auto* group = c[0]->GetComponent<CanvasGroup>();
             (group ? group : c[0]->AddComponent<CanvasGroup>())->SetAlpha(k == 1 ? 0.5f : 1);
         }},
        {"a cover hidden, then shown", {{{-100, 0}, {200, 400}}}, 0,
         [](const std::vector<Node*>& c, Node*, int k) { c[0]->SetActive(k != 1); }},
        {"the tag brought over its cover", {{{-100, 0}, {200, 400}}}, 0,
         [](const std::vector<Node*>&, Node* tag, int k) {
             if (k == 1) tag->SetAsLastSibling();
         }},
    };
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    int64_t uncovered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* screen = SceneManager::Active().Canvas()->AddChild("Screen");
        screen->Stretch();
        Node* bg = screen->AddChild("Background");
        bg->Stretch();
        bg->AddComponent<Image>(Color::RGB8(214, 226, 210));
        Board b;
        BuildTag(screen, b);
        b.tag->SetAnchoredPosition({0, 0});
        std::vector<Node*> covers;
        for (const Fill& f : c.covers) {
            Node* n = screen->AddChild("Cover");
            n->Place({0.5f, 0.5f}, f.at, f.size);
            n->AddComponent<Image>(Color::RGB8(60, 90, 150));
            covers.push_back(n);
        }
        app.Step(4);  // laid out and drawn: the frames below draw only the steps
        int64_t pixels = 0;
        for (int k = 0; k < 4; ++k) {
            b.tag->SetAnchoredPosition({0, 3.0f * static_cast<float>(k < 2 ? k + 1 : 3 - k)});  // 2 px steps
            c.also(covers, b.tag, k);
            app.Frame();
            pixels += app.renderer()->stats().areaPixels;
            const AgainstWhole d = CompareWithAWholeRedraw(app);
            ASSERT_TRUE(d.read);
            EXPECT_EQ(d.differ, 0u) << "frame " << k << ": first at (" << d.first % d.width << ", " << d.first / d.width << ")";
        }
        if (c.covers.empty()) uncovered = pixels;
        ASSERT_GT(uncovered, 0);
        if (c.most > 0) {
            EXPECT_LE(static_cast<double>(pixels), c.most * static_cast<double>(uncovered)) << "drawn again under a cover";
        }
        Node::Destroy(screen);
        app.Step(1);
    }
}

class CoveredTag : public testsupport::HeadlessTest {
protected:
    void SetUp() override { StartApp(1280, 720, true); }
};
TEST_F(CoveredTag, RedrawsWhatShows) { ExpectATagPartlyCoveredRedrawsWhatShows(*app); }

class CoveredTagOnGles2 : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        renderer = RendererKind::Gles2;
        StartApp(1280, 720, true);
        ASSERT_TRUE(app->renderer()->keepsFrameInBackBuffer());
    }
};
TEST_F(CoveredTagOnGles2, RedrawsWhatShows) { ExpectATagPartlyCoveredRedrawsWhatShows(*app); }

// A screen at rest in a window: a change wholly hidden under an opaque cover draws nothing, and a
// frame that drew nothing is not presented again (each present of a kept frame copies it whole).
class AtRestInAWindow : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        renderer = RendererKind::Gles2;  // a hidden window of the offscreen driver
        StartApp(1280, 720, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
        Node* screen = SceneManager::Active().Canvas()->AddChild("Screen");
        screen->Stretch();
        screen->AddChild("Background")->AddComponent<Image>(Color::RGB8(214, 226, 210));
        screen->Find("Background")->Stretch();
        BuildTag(screen, board);
        board.tag->SetAnchoredPosition({0, 0});
        cover = screen->AddChild("Cover");
        cover->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
        cover->AddComponent<Image>(Color::RGB8(60, 90, 150));
        app->Step(4);
    }
    Board board;
    Node* cover = nullptr;
};

TEST_F(AtRestInAWindow, AFrameThatDrawsNothingIsNotPresented) {
    const int64_t shown = app->renderer()->presents();
    for (int k = 0; k < 3; ++k) {
        board.tag->SetAnchoredPosition({0, 3.0f * static_cast<float>(k + 1)});  // under the cover
        app->Frame();
        EXPECT_EQ(app->renderer()->presents(), shown) << "frame " << k;
        EXPECT_TRUE(app->atRest()) << "frame " << k;
    }
    cover->SetActive(false);
    app->Frame();
    EXPECT_EQ(app->renderer()->presents(), shown + 1);
    EXPECT_FALSE(app->atRest());
}

// A node bobbing as the game's tags bob, and one sliding a unit every frame from its Update.
class Bobbing : public Behaviour {
public:
    void Update() override { bob_.Step(node(), 0.5f, 0.5f, time_, up_); }

private:
    WholePixelBob bob_;
    float time_ = 0;
    bool up_ = true;
};
class Sliding : public Behaviour {
public:
    void Update() override { node()->SetAnchoredPosition(node()->anchoredPosition() + Vec2{1, 0}); }
};

// A frame that shows a bob's step and nothing else brings no motion the next frame goes on with:
// it is at rest, and the loop sleeps until the bob's next step. A frame that shows anything else
// moving too is not.
TEST_F(AtRestInAWindow, AFrameThatShowsOnlyABobsStepIsAtRest) {
    board.tag->SetAnchoredPosition({0, 280});  // clear of the cover
    board.tag->AddComponent<Bobbing>();
    app->Step(2);
    auto presentedFrames = [&](int frames, bool atRest) {
        int shown = 0;
        for (int k = 0; k < frames; ++k) {
            const int64_t presents = app->renderer()->presents();
            app->Frame();
            if (app->renderer()->presents() == presents) continue;
            ++shown;
            EXPECT_EQ(app->atRest(), atRest) << "frame " << k;
        }
        return shown;
    };
    EXPECT_GE(presentedFrames(60, true), 5) << "the bob steps";
    Node* slider = cover->AddChild("Slider");
    slider->Place({0.5f, 0.5f}, {0, 0}, {40, 40});
    slider->AddComponent<Image>(Color::RGB8(250, 250, 250));
    slider->AddComponent<Sliding>();
    EXPECT_EQ(presentedFrames(30, false), 30) << "the slider moves every frame";
}

Routine WaitFor(float seconds) { co_await WaitSeconds(seconds); }
Routine StepEveryFrame() {
    for (;;) co_await WaitFrame();
}

// After a frame at rest on a real clock the loop sleeps until the next timed change: what is left
// of a routine's wait (never the whole wait again, never slices of a millisecond), and never
// longer than its rest; while anything moves, one frame. The clock is the test's own, each frame
// 10 ms of it, so that how long a frame really takes decides nothing.
TEST_F(AtRestInAWindow, SleepsUntilTheNextTimedChange) {
    const int64_t frame = Time::FrameIntervalMicros();
    constexpr int64_t kFrameTook = 10000;
    uint64_t ticks = 0;
    app->SetTickSource([&ticks] { return ticks; }, 1000000);
    Time::UseRealClock();
    struct Case {
        const char* name;
        std::function<void(App&)> schedule;
        int frames;  // frames after it, the last one measured
        int64_t sleep;
    };
    const Case cases[] = {
        {"nothing scheduled", [](App&) {}, 1, App::kRestMicros},
        {"a routine waiting 60 ms, 10 ms into it", [](App&) { RoutineScheduler::Start(nullptr, WaitFor(0.06f)); }, 1, 50000},
        {"a routine waiting 60 ms, 30 ms into it", [](App&) { RoutineScheduler::Start(nullptr, WaitFor(0.06f)); }, 3, 30000},
        {"a routine waiting 60 ms, 50 ms into it", [](App&) { RoutineScheduler::Start(nullptr, WaitFor(0.06f)); }, 5, frame},
        {"a change shown", [this](App&) { cover->SetActive(false); }, 1, frame},
        {"a routine stepping every frame", [](App&) { RoutineScheduler::Start(nullptr, StepEveryFrame()); }, 1, frame},
        {"a timed source due in 40 ms", [](App& a) { a.AddTimedSource([] { return int64_t{40000}; }); }, 1, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutineScheduler::CancelAll();
        app->Step(2);
        c.schedule(*app);
        for (int k = 0; k < c.frames; ++k) {
            ticks += kFrameTook;
            app->Frame();
        }
        EXPECT_EQ(app->SleepAfterFrame(0), c.sleep);
    }
    RoutineScheduler::CancelAll();
    app->SetTickSource(nullptr, 0);
    Time::Reset(true);
    app->Frame();
    EXPECT_EQ(app->SleepAfterFrame(0), frame) << "a fixed-step clock keeps its frames";
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string n = info.param.name;
    for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Changes, DamageRedraw, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Changes, DamageRedrawInAWindow, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Changes, DamageRedrawOnGles2, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Changes, DamageRedrawOnGles2InATexture, ::testing::ValuesIn(kCases), CaseName);

class Redraw : public testsupport::HeadlessTest {
protected:
    void SetUp() override { StartApp(640, 360, true); }
};

// A frame with no change draws nothing; a change no node names falls back to a full redraw.
TEST_F(Redraw, UnnamedChangesRedrawEverything) {
    Node* a = Canvas()->AddChild("A");
    a->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    a->AddComponent<Image>(Color::RGB8(10, 200, 10));
    Node* far = Canvas()->AddChild("Far");
    far->Place({0, 0}, {10, 10}, {20, 20}, {0, 0});
    far->AddComponent<Image>(Color::RGB8(200, 10, 10));
    app->Step(2);
    app->renderer()->ResetStats();
    app->Frame();
    EXPECT_EQ(app->renderer()->stats().drawCalls, 0);
    Node::MarkRenderDirty();
    app->Frame();
    EXPECT_EQ(app->renderer()->stats().drawCalls, 2);
}

}  // namespace

namespace {
// Fills, glyphs and scaled pictures drawn by us straight into the frame buffer give SDL's own
// pixels: over colours, cut by a mask and by the screen's edge, tinted, fading and opaque.
void ExpectDirectDrawingDrawsWhatSdlDraws(App& app0) {
    App* app = &app0;
    Node* canvas = SceneManager::Active().Canvas();
    ASSERT_TRUE(app->renderer()->directDrawing());
    // Where our blending does not match SDL's, SDL draws the glyphs and they would go uncompared.
    ASSERT_TRUE(app->renderer()->directBlending()) << "SDL blends differently here: the glyphs cannot be compared";
    // SDL's scaled blit is plain arithmetic on every machine, so ours must match it (else SDL scales).
    EXPECT_TRUE(app->renderer()->directScaling());
    EXPECT_TRUE(app->renderer()->directFilling());  // so is its blended fill
    Node* bg = canvas->AddChild("Background");
    bg->Stretch();
    bg->AddComponent<Image>(Color::RGB8(200, 120, 60));
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    Node* panel = canvas->AddChild("Panel");  // scaled sprites: nine slices, tinted, fading
    panel->Place({0.5f, 0.5f}, {-100, 40}, {700, 420});
    panel->AddComponent<Image>("ArtsResources/Common/Panel");
    Node* button = canvas->AddChild("Button");
    button->Place({0.5f, 0.5f}, {150, -120}, {333, 97});
    button->AddComponent<Image>("ArtsResources/Common/Button", Color::RGB8(250, 180, 120));
    Node* faded = canvas->AddChild("Faded");
    faded->Place({0.5f, 0.5f}, {200, 150}, {151, 211});
    faded->AddComponent<Image>("ArtsResources/Common/BarFill", Color::RGB8(255, 255, 255, 140));
    Node* off = canvas->AddChild("Off");  // half off the screen: SDL cuts it
    off->Place({0, 0}, {-50, 100}, {230, 90}, {0, 0});
    off->AddComponent<Image>("ArtsResources/Common/Button");
    Node* wide = canvas->AddChild("Wide");  // an opaque picture past the bottom-right corner, fading
    wide->Place({1, 0}, {-300, -40}, {613, 251}, {0, 0});
    wide->AddComponent<Image>("ArtsResources/UI/MapBackground", Color::RGB8(255, 230, 200, 150));
    Node* shadow = canvas->AddChild("Shadow");  // soft edges past the top-left corner, untinted
    shadow->Place({0, 1}, {-40, 30}, {297, 183}, {0, 1});
    shadow->AddComponent<Image>("ArtsResources/Common/Panel");
    Node* veil = canvas->AddChild("Veil");
    veil->Place({0.5f, 0.5f}, {0, 0}, {500, 300});
    veil->AddComponent<Image>(Color::RGB8(30, 90, 200, 128));
    Node* dim = canvas->AddChild("Dim");  // a screen's dim over all of that, and a faint wash over the dim
    dim->Stretch();
    dim->AddComponent<Image>(Color::RGB8(0, 0, 0, 150));
    Node* wash = canvas->AddChild("Wash");
    wash->Place({0.5f, 0.5f}, {-37.6f, 21.2f}, {401.3f, 177.7f});
    wash->AddComponent<Image>(Color::RGB8(255, 250, 230, 3));
    Node* mask = canvas->AddChild("Mask");
    mask->Place({0.5f, 0.5f}, {-200, 0}, {420, 130});
    mask->AddComponent<RectMask2D>();
    Node* label = mask->AddChild("Label");
    label->Place({0.5f, 0.5f}, {40, 10}, {700, 200});
    label->AddComponent<Text>("老师说：明天<color=#ffffff80>七点</color>到校！", 44, Color::RGB8(10, 10, 10));
    Node* bar = mask->AddChild("Bar");  // an opaque fill cut by the mask, off whole pixels
    bar->Place({0, 0}, {-30.3f, 20.6f}, {250.4f, 33.3f}, {0, 0});
    bar->AddComponent<Image>(Color::RGB8(0, 160, 90));
    Node* edge = canvas->AddChild("Edge");
    edge->Place({1, 0}, {-60, 20}, {400, 80}, {0, 0});
    edge->AddComponent<Text>("出界的字", 50, Color::White());
    std::vector<uint32_t> ours, sdl;
    int w = 0, h = 0;
    World::Render(*app->renderer(), true);
    ASSERT_TRUE(app->ReadFrame(ours, w, h));
    app->renderer()->SetDirectDrawing(false);
    World::Render(*app->renderer(), true);
    ASSERT_TRUE(app->ReadFrame(sdl, w, h));
    app->renderer()->SetDirectDrawing(true);
    size_t differ = 0;
    for (size_t i = 0; i < ours.size(); ++i) differ += ours[i] != sdl[i];
    EXPECT_EQ(differ, 0u);
}
TEST_F(Redraw, DirectDrawingDrawsWhatSdlDraws) { ExpectDirectDrawingDrawsWhatSdlDraws(*app); }

// The same on a window's own surface, which the software renderer draws into.
class RedrawInAWindow : public testsupport::HeadlessTest {
protected:
    void SetUp() override { StartApp(640, 360, true, true); }
};

TEST_F(RedrawInAWindow, DirectDrawingDrawsWhatSdlDraws) { ExpectDirectDrawingDrawsWhatSdlDraws(*app); }
}  // namespace

namespace {
// A picture moving under an opaque one is left out of the frames drawn in part (nothing of it
// shows), and every frame still equals a whole redraw as it comes over the cover, goes back under
// it, and as the cover goes, fades and comes back. Each change is followed by a second frame drawn
// in part, which builds on what the first one left out.
TEST_F(Redraw, WhatAnOpaquePictureHidesIsLeftOutUntilItShows) {
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    Node* bg = Canvas()->AddChild("Background");
    bg->Stretch();
    bg->AddComponent<Image>(Color::RGB8(200, 120, 60));
    Node* mover = Canvas()->AddChild("Mover");
    mover->Place({0.5f, 0.5f}, {-60, 0}, {120, 50});
    mover->AddComponent<Image>("ArtsResources/Common/Button");
    Node* cover = Canvas()->AddChild("Cover");
    cover->Place({0.5f, 0.5f}, {0, 0}, {420, 260});
    cover->AddComponent<Image>("ArtsResources/UI/MapBackground");
    auto* fade = cover->AddComponent<CanvasGroup>();
    Node* sign = cover->AddChild("Sign");  // drawn over the cover
    sign->Place({0.5f, 0.5f}, {0, 90}, {200, 40});
    sign->AddComponent<Image>(Color::RGB8(20, 90, 160));
    app->Step(2);
    float y = 0;
    auto move = [&] { mover->SetAnchoredPosition({-60, y += 7}); };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"under the cover", move},
        {"over the cover", [&] { mover->SetAsLastSibling(); }},
        {"back under it", [&] { mover->SetSiblingIndex(1); }},
        {"the cover hidden", [&] { cover->SetActive(false); }},
        {"the cover shown", [&] { cover->SetActive(true); }},
        {"the cover fading", [&] { fade->SetAlpha(0.5f); }},
        {"the cover whole again", [&] { fade->SetAlpha(1); }},
    };
    for (const Step& s : steps) {
        World::Render(*app->renderer(), true);
        s.change();
        app->Frame();
        move();
        app->Frame();
        if (std::string(s.name) == "under the cover") {
            EXPECT_EQ(app->renderer()->stats().drawCalls, 0) << "a picture wholly hidden was drawn again";
        }
        const AgainstWhole d = CompareWithAWholeRedraw(*app);
        ASSERT_TRUE(d.read);
        EXPECT_EQ(d.differ, 0u) << s.name;
    }
}
}  // namespace

namespace {
// A whole frame under an opaque cover of the whole screen draws only the cover and what is over
// it. What it left out is drawn again wherever it shows: the frames drawn in part after the
// cover goes (or fades, or moves half away) equal whole redraws, though a picture moved and a
// text changed under it while it was up.
TEST_F(Redraw, AWholeFrameLeavesOutWhatACoverOfTheScreenHides) {
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    struct Case {
        const char* name;
        std::function<void(Node* cover, CanvasGroup* fade)> uncover;
    } cases[] = {
        {"hidden", [](Node* cover, CanvasGroup*) { cover->SetActive(false); }},
        {"destroyed", [](Node* cover, CanvasGroup*) { Node::Destroy(cover); }},
        {"fading", [](Node*, CanvasGroup* fade) { fade->SetAlpha(0.5f); }},
        {"moved half away", [](Node* cover, CanvasGroup*) { cover->SetAnchoredPosition({960, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* screen = Canvas()->AddChild("Screen");
        screen->Stretch();
        Node* bg = screen->AddChild("Background");
        bg->Stretch();
        bg->AddComponent<Image>(Color::RGB8(200, 120, 60));
        Node* mover = screen->AddChild("Mover");
        mover->Place({0.5f, 0.5f}, {-60, 0}, {120, 50});
        mover->AddComponent<Image>("ArtsResources/Common/Button");
        Node* offscreen = screen->AddChild("Offscreen");  // comes onto the screen under the cover
        offscreen->Place({0.5f, 0.5f}, {-900, 100}, {100, 40});
        offscreen->AddComponent<Image>(Color::RGB8(30, 160, 60));
        auto* label = screen->AddChild("Label")->AddComponent<Text>("上课了", 40, Color::RGB8(20, 20, 20));
        label->node()->Place({0.5f, 0.5f}, {100, -100}, {300, 60});
        Node* cover = screen->AddChild("Cover");
        cover->Stretch();
        cover->AddComponent<Image>(Color::RGB8(240, 235, 220));
        auto* fade = cover->AddComponent<CanvasGroup>();
        Node* sign = cover->AddChild("Sign");  // drawn over the cover
        sign->Place({0.5f, 0.5f}, {0, 90}, {200, 40});
        sign->AddComponent<Image>(Color::RGB8(20, 90, 160));
        app->Step(2);
        Node::MarkRenderDirty();
        app->Frame();
        EXPECT_EQ(app->renderer()->stats().drawCalls, 2) << "what the cover hides was drawn";
        for (int k = 1; k <= 3; ++k) {  // whole frames while things change under the cover
            mover->SetAnchoredPosition({-60.0f + 40 * k, 10.0f * k});
            offscreen->SetAnchoredPosition({-900.0f + 250 * k, 100});
            label->SetText(k == 3 ? "下课了" : "上课了");
            Node::MarkRenderDirty();
            app->Frame();
        }
        c.uncover(cover, fade);
        app->Frame();
        const AgainstWhole d = CompareWithAWholeRedraw(*app);
        ASSERT_TRUE(d.read);
        EXPECT_EQ(d.differ, 0u);
        Node::Destroy(screen);
        app->Step(1);
    }
}
}  // namespace

namespace {
// A whole frame leaves out what opaque pictures and fills drawn later cover (the dim behind a
// panel where the panel's opaque middle lies, a picture under an opaque bar cut by a mask, the
// cards of a stack under the opaque middle of the card over them), and
// leaves exactly the pixels of the same frame drawn with nothing left out. Both are drawn over a
// frame of other pixels, so that a pixel wrongly left out shows.
void ExpectLeavingOutHiddenDrawsTheSame(App& app) {
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    Node* canvas = SceneManager::Active().Canvas();
    Node* scribble = canvas->AddChild("Scribble");
    scribble->Stretch();
    scribble->AddComponent<Image>(Color::RGB8(255, 0, 255));
    Node* screen = canvas->AddChild("Screen");
    screen->Stretch();
    Node* ground = screen->AddChild("Ground");  // opaque, but not the whole screen: the frame is cleared first
    ground->Place({0.5f, 0.5f}, {10, -6}, {600, 330});
    ground->AddComponent<Image>(Color::RGB8(200, 120, 60));
    Node* shadow = screen->AddChild("Shadow");  // soft edges past the top-left corner, under the panel
    shadow->Place({0, 1}, {-40, 30}, {297, 183}, {0, 1});
    shadow->AddComponent<Image>("ArtsResources/Common/Panel");
    Node* label = screen->AddChild("Label");  // half under the panel
    label->Place({0.5f, 0.5f}, {-170, 120}, {300, 60});
    label->AddComponent<Text>("上课了，同学们好！", 36, Color::RGB8(20, 20, 20));
    Node* faded = screen->AddChild("Faded");  // opaque, but in a fading group: hides nothing
    faded->Place({0.5f, 0.5f}, {150, -90}, {200, 120});
    faded->AddComponent<Image>(Color::RGB8(30, 160, 60));
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Node* gone = screen->AddChild("Gone");  // opaque over everything, but hidden
    gone->Stretch();
    gone->AddComponent<Image>(Color::RGB8(0, 0, 0));
    gone->AddChild("Inside")->AddComponent<Image>(Color::RGB8(250, 250, 250));
    Node* dim = screen->AddChild("Dim");
    dim->Stretch();
    dim->AddComponent<Image>(Color::RGB8(0, 0, 0, 140));
    Node* panel = screen->AddChild("Panel");  // sliced: its middle is opaque, its corners are not
    panel->Place({0.5f, 0.5f}, {-20.4f, 10.3f}, {377.7f, 211.2f});
    panel->AddComponent<Image>("ArtsResources/Common/Panel");
    Node* sign = panel->AddChild("Sign");  // drawn over the panel's middle
    sign->Place({0.5f, 0.5f}, {0, 40}, {200, 40});
    sign->AddComponent<Image>(Color::RGB8(20, 90, 160, 120));
    sign->AddComponent<Text>("第一课", 30, Color::White(), TextAnchor::MiddleCenter);
    Node* button = screen->AddChild("Button");  // under the bar below
    button->Place({0.5f, 0.5f}, {180, -120}, {230, 90});
    button->AddComponent<Image>("ArtsResources/Common/Button");
    Node* mask = screen->AddChild("Mask");  // off whole pixels
    mask->Place({0.5f, 0.5f}, {160.3f, -110.6f}, {190.4f, 33.7f});
    mask->AddComponent<RectMask2D>();
    Node* bar = mask->AddChild("Bar");  // opaque, wider than the mask
    bar->Stretch();
    bar->SetSizeDelta({120, 0});
    bar->AddComponent<Image>(Color::RGB8(0, 160, 90));
    for (int i = 0; i < 3; ++i) {  // a stack of cards: pictures opaque but for their corners, scaled
        Node* card = screen->AddChild("Card");
        card->Place({0, 0}, {40.0f + 5 * i, 40.0f + 4 * i}, {83.3f, 117.9f}, {0, 0});
        card->AddComponent<Image>("ArtsResources/Common/Panel")->SetSliced(false);
    }
    Node* cut = mask->AddChild("CutCard");  // one cut by the mask: scaled otherwise, hides nothing
    cut->Place({0, 0.5f}, {-20, 3.3f}, {71, 133.7f}, {0, 0.5f});
    cut->AddComponent<Image>("ArtsResources/Common/Panel")->SetSliced(false);
    Node* tilted = screen->AddChild("Tilted");  // opaque, but not upright: hides nothing
    tilted->Place({0.5f, 0.5f}, {-200, -120}, {160, 50});
    tilted->SetRotationDegrees(12);
    tilted->AddComponent<Image>(Color::RGB8(90, 160, 90));
    app.Step(2);
    gone->SetActive(false);
    auto frame = [&](bool leaveOut) {
        screen->SetActive(false);
        scribble->SetActive(true);
        World::Render(*app.renderer(), true);
        scribble->SetActive(false);
        screen->SetActive(true);
        app.renderer()->SetLeavingOutHidden(leaveOut);
        World::Render(*app.renderer(), true);
        app.renderer()->SetLeavingOutHidden(true);
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(app.ReadFrame(pixels, w, h));
        return pixels;
    };
    const std::vector<uint32_t> drawnWhole = frame(false), leftOut = frame(true);
    ASSERT_EQ(leftOut.size(), drawnWhole.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < leftOut.size(); ++i)
        if (leftOut[i] != drawnWhole[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "first at (" << first % 640 << ", " << first / 640 << ")";
}
TEST_F(Redraw, LeavingOutWhatOpaqueCoversHideDrawsTheSame) { ExpectLeavingOutHiddenDrawsTheSame(*app); }
TEST_F(RedrawInAWindow, LeavingOutWhatOpaqueCoversHideDrawsTheSame) { ExpectLeavingOutHiddenDrawsTheSame(*app); }
}  // namespace
