// Frame-by-frame timelines of the UI animation effects at 60 frames per second.
#include <cmath>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"
#include "ui/UIAnimation.h"

using namespace eng;
using namespace game;

namespace {

// Runs the fade, slide, scale, rising text and permanent effects of UIAnimation on one canvas
// element and compares its state after exact numbers of frames. The timed effects are started as
// routines on a separate owner node, while the permanent ones run from the component's
// animationType as frames are stepped. A started routine does its first step inside the start
// call, so frame 0 in the tables already shows one step of progress. At 60 frames per second a
// duration of 0.5 s makes 30 steps, and the closing state, such as hidden or usable again, comes
// one frame after the last step.
class UIAnimationTest : public testsupport::HeadlessTest {
protected:
    // The base SetUp must come first, because the nodes below are added to the canvas. The
    // element's place is (100, 50) rather than the origin, so a slide that ended at zero could not
    // pass for one that came back to its place.
    void SetUp() override {
        HeadlessTest::SetUp();
        element = Canvas()->AddChild("Element");
        element->Place({0.5f, 0.5f}, {100, 50}, {300, 200});
        element->AddComponent<Image>(Color::White());
        button = element->AddComponent<Button>();
        anim = element->AddComponent<UIAnimation>();
        // The routines run on a node of their own, which stays active when the element is hidden
        // and stays alive when the element is destroyed. Tests can therefore start a fade in on a
        // hidden element and follow an effect past the end of its target.
        owner = Canvas()->AddChild("Owner")->AddComponent<Behaviour>();
    }
    float Alpha() { return anim->Cg()->alpha(); }
    Node* element = nullptr;
    Button* button = nullptr;
    UIAnimation* anim = nullptr;
    Behaviour* owner = nullptr;
};

// The state expected at one moment of a fade. Alpha and interactable belong to the canvas group,
// active to the node itself.
struct AlphaRow {
    int frame;  // frames stepped after the start call
    float alpha;
    bool active;
    bool interactable;
};

// Call it right after starting the effect, with no step in between, and give the rows in ascending
// frame order. Frames count from the start call, so only the difference to the previous row is
// stepped: rows 1 and 14 step 1 and then 13 frames. A row at frame 0 steps nothing and checks what
// the start call itself did.
void CheckAlphaTimeline(App& app, UIAnimation* anim, const std::vector<AlphaRow>& rows) {
    int stepped = 0;
    for (const AlphaRow& r : rows) {
        app.Step(r.frame - stepped);
        stepped = r.frame;
        SCOPED_TRACE("frame " + std::to_string(r.frame));
        EXPECT_NEAR(anim->Cg()->alpha(), r.alpha, 1e-4f);
        EXPECT_EQ(anim->node()->activeSelf(), r.active);
        EXPECT_EQ(anim->Cg()->interactable(), r.interactable);
    }
}

// Each frame adds 1/30, so frame 14 stands at 15/30 and frame 29 reaches 1. The group turns
// interactable only at frame 30, so full alpha alone does not mean that the element can be used.
// The start call also has to switch the hidden element on, as the row for frame 0 expects.
TEST_F(UIAnimationTest, FadeInOverHalfASecondTakesThirtyFramesThenTurnsInteractable) {
    element->SetActive(false);
    owner->StartRoutine(anim->FadeIn(0.5f));
    CheckAlphaTimeline(*app, anim,
                       {{0, 1 / 30.0f, true, false}, {1, 2 / 30.0f, true, false}, {14, 15 / 30.0f, true, false},
                        {29, 1, true, false}, {30, 1, true, true}, {40, 1, true, true}});
}

// In 0.3 s there are 18 steps of 1/18, so frame 8 stands at 1 - 9/18 = 0.5 and frame 17 at 0. The
// node is still active at frame 17 and is hidden at frame 18. Interaction is already off at frame
// 0, before the element has visibly faded.
TEST_F(UIAnimationTest, FadeOutLowersByFrameTimeAndHidesAtTheEndKeepingItsLastAlpha) {
    owner->StartRoutine(anim->FadeOut(0.3f));
    CheckAlphaTimeline(*app, anim,
                       {{0, 1 - 1 / 18.0f, true, false}, {8, 1 - 9 / 18.0f, true, false}, {17, 0, true, false}, {18, 0, false, false}});
}

// With alpha already 0 there is nothing to lower, and the node must be hidden within the start
// call: no frame is stepped before the check.
TEST_F(UIAnimationTest, FadeOutOfAnInvisibleElementHidesItAtOnce) {
    anim->Cg()->SetAlpha(0);
    owner->StartRoutine(anim->FadeOut(0.5f));
    EXPECT_FALSE(element->activeSelf());
}

// A step worked out as frame time over duration would divide by zero here. The effects have to
// land on their end values in the start call instead, while the follow-up, such as unlocking the
// button, may still take a frame. The calls build on each other: the fade out leaves the element
// hidden before the slide in starts.
TEST_F(UIAnimationTest, ZeroDurationFadesFinishInOneStepWithoutDividingByZero) {
    element->SetActive(false);
    owner->StartRoutine(anim->FadeIn(0));
    EXPECT_EQ(Alpha(), 1);
    app->Step(2);
    EXPECT_TRUE(anim->Cg()->interactable());
    owner->StartRoutine(anim->FadeOut(0));
    app->Step(2);
    EXPECT_FALSE(element->activeSelf());
    EXPECT_FALSE(std::isnan(Alpha()));
    owner->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从左, 0, 300));
    EXPECT_EQ(element->anchoredPosition(), (Vec2{100, 50}));
    app->Step(1);
    EXPECT_TRUE(button->interactable());
    owner->StartRoutine(anim->ScaleIn(0));
    EXPECT_EQ(element->localScale().x, 1);
}

// 0.2 s is 12 steps, the first in the start call, so after 11 frames the fade is complete but the
// node still exists. Two more frames remove it. The weak handle turns false when the node is gone,
// where the raw element pointer could no longer be used.
TEST_F(UIAnimationTest, FadeOutAndDestroyRemovesTheElement) {
    Weak<Node> w(element);
    owner->StartRoutine(anim->FadeOutAndDestroy(0.2f));
    app->Step(11);
    EXPECT_TRUE(w);
    app->Step(2);
    EXPECT_FALSE(w);
}

struct SlideRow {
    int frame;
    float x, y;
    bool active;
    bool buttonUsable;
};

// The element starts 200 to the right of its place and comes 200/12, about 16.7, closer with each
// step: 283.3 at frame 0, then 100 at frame 11. The button stays locked on arrival and is released
// at frame 12.
TEST_F(UIAnimationTest, SlideInFromTheRightReachesItsPlaceAfterTwelveFrames) {
    owner->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从右, 0.2f, 200));
    const std::vector<SlideRow> rows = {
        {0, 100 + 200 - 200 / 12.0f, 50, true, false},
        {1, 100 + 200 - 2 * 200 / 12.0f, 50, true, false},
        {6, 100 + 200 - 7 * 200 / 12.0f, 50, true, false},
        {11, 100, 50, true, false},
        {12, 100, 50, true, true},
    };
    int stepped = 0;
    for (const SlideRow& r : rows) {
        app->Step(r.frame - stepped);
        stepped = r.frame;
        SCOPED_TRACE("frame " + std::to_string(r.frame));
        EXPECT_NEAR(element->anchoredPosition().x, r.x, 1e-3f);
        EXPECT_NEAR(element->anchoredPosition().y, r.y, 1e-3f);
        EXPECT_EQ(element->activeSelf(), r.active);
        EXPECT_EQ(button->interactable(), r.buttonUsable);
    }
}

// The 18 steps of 150/18, about 8.3, take y from 50 down to -100 at frame 17. One frame later the
// node is hidden and its position is put back to (100, 50), so a later slide in finds the right
// place to aim for.
TEST_F(UIAnimationTest, SlideOutDownwardsEndsHiddenBackAtItsPlace) {
    owner->StartRoutine(anim->MoveOutFixDistance(MoveInDerection::从下, 0.3f, 150));
    const std::vector<SlideRow> rows = {
        {0, 100, 50 - 150 / 18.0f, true, true},
        {9, 100, 50 - 10 * 150 / 18.0f, true, true},
        {17, 100, -100, true, true},
        {18, 100, 50, false, true},
    };
    int stepped = 0;
    for (const SlideRow& r : rows) {
        app->Step(r.frame - stepped);
        stepped = r.frame;
        SCOPED_TRACE("frame " + std::to_string(r.frame));
        EXPECT_NEAR(element->anchoredPosition().x, r.x, 1e-3f);
        EXPECT_NEAR(element->anchoredPosition().y, r.y, 1e-3f);
        EXPECT_EQ(element->activeSelf(), r.active);
    }
}

// A slide in locks the button while it runs, so the state to restore is the one from before the
// first slide. In the takeover cases the slide out starts while that lock is on. If it took the
// locked state as the original, a usable button would stay dead for good.
TEST_F(UIAnimationTest, ASlideLeavesTheButtonAsItWasBeforeTheSlide) {
    struct Case {
        const char* name;
        bool usableBefore;
        bool slideOut;     // else in
        bool thenOut;      // a slide out takes over the first after 5 frames
    };
    const Case cases[] = {
        {"out, usable", true, true, false},    {"out, switched off", false, true, false},
        {"in, usable", true, false, false},    {"in, switched off", false, false, false},
        {"in then out, usable", true, false, true}, {"in then out, switched off", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one element, and a slide out leaves it hidden, so activity, position and
        // button are reset before each case.
        element->SetActive(true);
        element->SetAnchoredPosition({100, 50});
        button->SetInteractable(c.usableBefore);
        if (c.slideOut) owner->StartRoutine(anim->MoveOutFixDistance(MoveInDerection::从下, 0.3f, 150));
        else owner->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150));
        if (!c.slideOut) {
            EXPECT_FALSE(button->interactable());  // locked while it slides in
        }
        if (c.thenOut) {
            app->Step(5);
            owner->StartRoutine(anim->MoveOutFixDistance(MoveInDerection::从右, 0.2f, 200));
        }
        // 30 frames outlast both durations used, 18 frames for 0.3 s and 12 for 0.2 s, so no slide
        // may still be running at the checks.
        app->Step(30);
        EXPECT_FALSE(anim->IsSliding());
        EXPECT_EQ(button->interactable(), c.usableBefore);
    }
}

// The second slide must aim for the element's own place, not for where the first one had moved it.
// In the case "out then in", six frames of the slide out have brought y to 50 - 7 * 150/18, about
// -8.3, yet the element has to end at 50. It must also end active, so the abandoned slide out may
// not hide it later.
TEST_F(UIAnimationTest, ASecondSlideTakesOverTheRunningOneAndTheElementEndsAtItsPlace) {
    struct Case {
        const char* name;
        bool firstIsOut;
        int framesBetween;
    };
    for (const Case& c : {Case{"in then in", false, 5}, Case{"out then in", true, 6}, Case{"in then in at once", false, 0}}) {
        SCOPED_TRACE(c.name);
        element->SetActive(true);
        element->SetAnchoredPosition({100, 50});
        if (c.firstIsOut) owner->StartRoutine(anim->MoveOutFixDistance(MoveInDerection::从下, 0.3f, 150));
        else owner->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150));
        app->Step(c.framesBetween);
        owner->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从右, 0.2f, 200));
        app->Step(40);
        EXPECT_NEAR(element->anchoredPosition().x, 100, 1e-3f);
        EXPECT_NEAR(element->anchoredPosition().y, 50, 1e-3f);
        EXPECT_TRUE(element->activeSelf());
        EXPECT_TRUE(button->interactable());
        EXPECT_FALSE(anim->IsSliding());
    }
}

TEST_F(UIAnimationTest, ScalingEffectsEndAtTheirBounds) {
    struct Case {
        const char* name;
        // A function rather than a ready Routine, so each effect is created in its own case, after
        // the element has been reset.
        std::function<Routine()> start;
        float endScale;
        bool endActive;
    };
    const std::vector<Case> cases = {
        {"ScaleIn", [&] { return anim->ScaleIn(0.2f); }, 1, true},
        {"ScaleHalfIn", [&] { return anim->ScaleHalfIn(0.2f); }, 1, true},
        {"ScaleHalfOut", [&] { return anim->ScaleHalfOut(0.2f); }, 0.3f, false},
        {"ScaleOut", [&] { return anim->ScaleOut(0.2f); }, 0, false},
        {"ScaleToNormal", [&] { return anim->ScaleToNormal(2, 0.5f, 0.1f); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        element->SetActive(true);
        element->SetLocalScale({1, 1});
        owner->StartRoutine(c.start());
        // 90 frames are 1.5 s, well past these effects. A shrink from 1 to 0 over 0.2 s moves
        // 1/12, about 0.083, per frame, which is why a tolerance of 0.09 covers one step of
        // overshoot.
        app->Step(90);
        // (a shrink may overshoot its bound by up to one frame's step)
        EXPECT_NEAR(element->localScale().x, c.endScale, 0.09f);
        EXPECT_EQ(element->activeSelf(), c.endActive);
    }
}

// The scale restarts from 0 even though the element stood at 1, so the start call leaves 1/30.
// After 14 more frames it is 15/30, and after 30 it must be exactly 1, with no rounding left from
// the added steps.
TEST_F(UIAnimationTest, ScaleInGrowsByFrameTimeOverItsDuration) {
    owner->StartRoutine(anim->ScaleIn(0.5f));
    EXPECT_NEAR(element->localScale().x, 1 / 30.0f, 1e-5f);
    app->Step(14);
    EXPECT_NEAR(element->localScale().x, 15 / 30.0f, 1e-4f);
    app->Step(16);
    EXPECT_EQ(element->localScale().x, 1);
}

TEST_F(UIAnimationTest, PermanentAnimations) {
    // Bob: 0.004 a frame up for 0.3 s, then down, by whole screen pixels only: on the canvas less
    // than half a pixel, so the element stays where it is.
    anim->animationType = UpdateAnimationType::上下浮动;
    // 18 frames make 0.3 s, one half of the bob. Since the position does not show it, the turn is
    // read from isUP.
    app->Step(18);
    EXPECT_EQ(element->anchoredPosition().y, 50);
    EXPECT_FALSE(anim->isUP);
    app->Step(18);
    EXPECT_EQ(element->anchoredPosition().y, 50);
    EXPECT_TRUE(anim->isUP);

    // Text jumps: blue at 37 first, then red at 40, every 0.25 s.
    Node* label = Canvas()->AddChild("Jump");
    auto* text = label->AddComponent<Text>("跳", 30);
    auto* jump = label->AddComponent<UIAnimation>();
    jump->animationType = UpdateAnimationType::文字跳动;
    app->Step(15);
    EXPECT_EQ(text->fontSize(), 37);
    EXPECT_EQ(text->color(), (Color{0, 0, 1, 1}));
    app->Step(15);
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_EQ(text->color(), (Color{1, 0, 0, 1}));

    // Drift right: destroyed once past half the screen width in pixels (1280 / 2).
    Node* drifter = Canvas()->AddChild("Drift");
    drifter->SetAnchoredPosition({600, 0});
    auto* drift = drifter->AddComponent<UIAnimation>();
    drift->animationType = UpdateAnimationType::向右移动;
    drift->MovingRightSpeed = 10;
    Weak<Node> w(drifter);
    // Four frames at 10 each bring it from 600 to 640, which is at the limit but not past it. The
    // next frame goes beyond, so two more are enough for the node to be gone.
    app->Step(4);
    EXPECT_TRUE(w);
    app->Step(2);
    EXPECT_FALSE(w);
}

TEST_F(UIAnimationTest, RisingTextsRiseOneUnitASecondAndCleanThemselvesUp) {
    auto* text = element->AddComponent<Text>("", 30);
    Weak<Node> w(element);
    owner->StartRoutine(anim->TextShowAni2("+5", 0, 1.0f, 0.5f));
    EXPECT_EQ(text->text(), "+5");
    app->Step(60);
    // 61 rather than 60 sixtieths, because the start call already made the first step.
    EXPECT_NEAR(element->anchoredPosition().y, 50 + 61 / 60.0f, 0.02f);  // the speed argument has no effect
    app->Step(40);
    EXPECT_FALSE(w);
}

// No Text sits on the element itself here, so the effect has to find the one on its child, and it
// must write it within the start call.
TEST_F(UIAnimationTest, ARisingTextOnAPlateWritesTheTextOnThePlate) {
    // The element is the plate (an image); its words are a child text.
    auto* text = element->AddChild("Text")->AddComponent<Text>("", 30);
    owner->StartRoutine(anim->TextShowAni2("知识+12", 0, 1.0f, 0.5f));
    EXPECT_EQ(text->text(), "知识+12");
}

// The fade would need 60 frames and only 6 are stepped, so it cannot have finished by itself. Its
// owner is still alive too, which leaves the loss of the element as the reason it stops.
TEST_F(UIAnimationTest, AnEffectOnADestroyedElementEndsWithIt) {
    RoutineHandle h = owner->StartRoutine(anim->FadeIn(1.0f));
    app->Step(3);
    Node::Destroy(element);
    app->Step(3);
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
