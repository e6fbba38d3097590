/*
 * Steps an element's permanent animation once per frame in Update and runs its one-off effects as
 * routines that change the node a little, wait a frame and go on. Such a routine holds a weak
 * handle on the component and tests it after a wait, because the element may be destroyed
 * meanwhile. Fades go through the canvas group that Cg finds or adds. Slides share a resting
 * place, a generation number and the noted button state, so that a new slide can take over from a
 * running one.
 */
#include "ui/UIAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace eng;

namespace game {

namespace {
// The slides assume the game's 60 frames per second.
constexpr float kFramesPerSecond = 60;

// Returns the target itself once the gap is no longer than the step, so a slide lands on it
// instead of swinging past: with 3 units left and a step of 5 the result is `to`.
Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
    Vec2 d = to - from;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= step || len == 0) return to;
    return from + d * (step / len);
}
float Distance(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}
// Positive y is up, so a distance of 100 gives (0, 100) for 从上 and (-100, 0) for 从左. A slide in
// starts at this offset from the resting place, and a slide out ends there.
Vec2 Offset(MoveInDerection side, float d) {
    switch (side) {
        case MoveInDerection::从上: return {0, d};
        case MoveInDerection::从下: return {0, -d};
        case MoveInDerection::从左: return {-d, 0};
        case MoveInDerection::从右: return {d, 0};
    }
    return {0, 0};
}
// Frame time over a duration; a zero or negative duration completes in one step.
float StepOver(float duration) { return duration > 0 ? Time::deltaTime() / duration : 1.0f; }
}  // namespace

void UIAnimation::Awake() {
    rect = node();
    if (!cg) cg = node()->GetComponent<CanvasGroup>();
}

// Looks again before adding, so an effect started before Awake, or a group added after it, still
// ends up with one group.
CanvasGroup* UIAnimation::Cg() {
    if (!cg) cg = node()->GetComponent<CanvasGroup>();
    if (!cg) cg = node()->AddComponent<CanvasGroup>();
    return cg;
}

Node* UIAnimation::Rect() {
    if (!rect) rect = node();
    return rect;
}

void UIAnimation::SetAlphaClamped(float a) { Cg()->SetAlpha(std::clamp(a, 0.0f, 1.0f)); }

void UIAnimation::Update() {
    Node* n = node();
    float dt = Time::deltaTime();
    switch (animationType) {
        case UpdateAnimationType::无永久动画: break;
        case UpdateAnimationType::上下浮动: bob_.Step(n, floattingSpeed, floattingPeriod, time, isUP); break;
        case UpdateAnimationType::向右移动: {
            Vec2 p = n->anchoredPosition();
            p.x += MovingRightSpeed;
            n->SetAnchoredPosition(p);
            // The element is destroyed once its anchored x passes half the screen width, so
            // nothing may use it after this step.
            if (p.x > static_cast<float>(Screen::width() / 2)) Node::Destroy(n);
            break;
        }
        case UpdateAnimationType::淡入淡出: {
            CanvasGroup* g = Cg();
            if (CgAlphaIsRaising) {
                // At either end the direction turns and the first step back is taken in the same
                // frame. The alpha changes by the frame time, so a full sweep takes about one
                // second each way.
                if (g->alpha() >= 1) {
                    CgAlphaIsRaising = false;
                    SetAlphaClamped(g->alpha() - dt);
                } else {
                    SetAlphaClamped(g->alpha() + dt);
                }
            } else {
                if (g->alpha() <= 0) {
                    CgAlphaIsRaising = true;
                    SetAlphaClamped(g->alpha() + dt);
                } else {
                    SetAlphaClamped(g->alpha() - dt);
                }
            }
            break;
        }
        case UpdateAnimationType::向上浮出: {
            Vec2 p = n->anchoredPosition();
            // The rise counts frames while the lifetime counts seconds: with the defaults, 1.5
            // seconds at 60 frames per second is 90 steps of 0.004, about 0.36 units.
            p.y += floattingSpeed;
            n->SetAnchoredPosition(p);
            time += dt;
            if (time >= DestroyTime) Node::Destroy(n);
            break;
        }
        case UpdateAnimationType::文字跳动: {
            time += dt;
            if (time >= TextJupingTime) {
                // Starting again from zero drops the excess, so one long frame causes a single
                // switch and not several in a row.
                time = 0;
                if (auto* t = n->GetComponent<Text>()) {
                    if (SmallOrBig) {
                        t->SetColor({0, 0, 1, 1});
                        t->SetFontSize(37);
                    } else {
                        t->SetColor({1, 0, 0, 1});
                        t->SetFontSize(40);
                    }
                }
                SmallOrBig = !SmallOrBig;
            }
            break;
        }
    }
}

// The step is frame time over `time`: a fade of 0.5 seconds at 60 frames per second takes 1/30
// from the alpha per call. It starts from the current alpha, so a group at 0.4 is clear after
// about 12 calls instead of 30. The caller owns `t` and must start it at 0.
bool UIAnimation::StepFadeOut(CanvasGroup* g, float time, float& t) {
    if (!(t < time && g->alpha() > 0)) return false;
    SetAlphaClamped(g->alpha() - StepOver(time));
    t += Time::deltaTime();
    return true;
}

// Every effect holds a handle on its element and ends as soon as the element is gone.
#define UI_ALIVE_OR_RETURN(self) \
    if (!(self)) co_return

Routine UIAnimation::FadeIn(float time) {
    Weak<UIAnimation> self(this);
    CanvasGroup* g = Cg();
    // Cleared and locked before the node is switched on, so the element does not show at its old
    // opacity first and takes no clicks while it fades in.
    g->SetAlpha(0);
    g->SetInteractable(false);
    node()->SetActive(true);
    float t = 0;
    while (t < time && g->alpha() < 1) {
        SetAlphaClamped(g->alpha() + StepOver(time));
        t += Time::deltaTime();
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
    }
    // With no duration the loop above is never entered, so the full alpha has to be set here.
    if (time <= 0) g->SetAlpha(1);
    g->SetInteractable(true);
}

// Fades from the current alpha and then hides the node. The group stays locked and keeps its last
// alpha, so whoever shows the element again must set both, as FadeIn and MoveInFixDistance do.
Routine UIAnimation::FadeOut(float time) {
    Weak<UIAnimation> self(this);
    CanvasGroup* g = Cg();
    g->SetInteractable(false);
    float t = 0;
    while (StepFadeOut(g, time, t)) {
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
    }
    node()->SetActive(false);
}

Routine UIAnimation::FadeOutAndDestroy(float time) {
    Weak<UIAnimation> self(this);
    CanvasGroup* g = Cg();
    // Starts from full opacity whatever the alpha was, unlike FadeOut. A zero or negative time
    // skips the loop and destroys the element at once.
    g->SetAlpha(1);
    g->SetInteractable(false);
    float t = 0;
    while (t < time && g->alpha() > 0) {
        SetAlphaClamped(g->alpha() - StepOver(time));
        t += Time::deltaTime();
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
    }
    Node::Destroy(node());
}

Routine UIAnimation::FadeInAndOut(float time, float StayTime) {
    Weak<UIAnimation> self(this);
    node()->SetActive(true);
    co_await FadeIn(time);
    // FadeIn also returns normally when the element has gone, so the handle is tested here before
    // the next stage touches it.
    UI_ALIVE_OR_RETURN(self);
    co_await WaitSeconds(StayTime);
    UI_ALIVE_OR_RETURN(self);
    co_await FadeOut(time);
}

void UIAnimation::ResetAlpha() { Cg()->SetAlpha(1); }

Routine UIAnimation::MoveInFixDistance(MoveInDerection derection, float MoveTime, float FixDistance) {
    Weak<UIAnimation> self(this);
    Node* n = node();
    // The button's state must be noted before disableAllBtn switches it off and before `sliding_`
    // is set; otherwise the lock itself would be restored at the end.
    NoteButtonBeforeSlide();
    disableAllBtn();
    if (!n->activeSelf()) n->SetActive(true);
    Cg()->SetInteractable(true);
    Cg()->SetAlpha(1);
    // In the middle of a slide the current position is not the resting place, so the one noted by
    // the running slide is used.
    Vec2 rest = sliding_ ? slideRest_ : n->anchoredPosition();
    // The new number makes an earlier slide return at its next frame, before it reaches the code
    // that clears `sliding_` and restores the button.
    int gen = ++slideGeneration_;
    sliding_ = true;
    slideRest_ = rest;
    Vec2 start = rest + Offset(derection, FixDistance);
    n->SetAnchoredPosition(start);
    n->SetLocalZ(0);
    // Units per second, divided by the frame rate for each step: 300 units in 0.5 seconds is 600 a
    // second, or 10 a frame for 30 frames.
    float speed = MoveTime > 0 ? Distance(start, rest) / MoveTime : 0;
    // Without a duration the speed is 0 and the loop would never get closer, so the element is put
    // in place directly.
    if (MoveTime <= 0) n->SetAnchoredPosition(rest);
    while (Distance(n->anchoredPosition(), rest) > 0.1f) {
        n->SetAnchoredPosition(MoveTowards(n->anchoredPosition(), rest, speed / kFramesPerSecond));
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
        if (gen != slideGeneration_) co_return;  // a later slide took the element over
    }
    sliding_ = false;
    RestoreButtonAfterSlide();
}

// Slides from the resting place towards the named side, then hides the element. It does not lock
// the button itself, but when it takes over from a slide in, it lifts that slide's lock at the
// end.
Routine UIAnimation::MoveOutFixDistance(MoveInDerection derection, float MoveTime, float FixDistance) {
    Weak<UIAnimation> self(this);
    Node* n = node();
    NoteButtonBeforeSlide();
    if (!n->activeSelf()) n->SetActive(true);
    Cg()->SetAlpha(1);
    Vec2 rest = sliding_ ? slideRest_ : n->anchoredPosition();
    // A slide that takes over begins at the resting place again, so it covers the whole distance
    // in the given time.
    if (sliding_) n->SetAnchoredPosition(rest);
    int gen = ++slideGeneration_;
    sliding_ = true;
    slideRest_ = rest;
    Vec2 target = rest + Offset(derection, FixDistance);
    float speed = MoveTime > 0 ? Distance(rest, target) / MoveTime : 0;
    if (MoveTime <= 0) n->SetAnchoredPosition(target);
    while (Distance(n->anchoredPosition(), target) > 0.1f) {
        n->SetAnchoredPosition(MoveTowards(n->anchoredPosition(), target, speed / kFramesPerSecond));
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
        if (gen != slideGeneration_) co_return;
    }
    sliding_ = false;
    n->SetActive(false);
    // The hidden element goes back to its resting place, because the next slide reads that place
    // from the node's position.
    n->SetAnchoredPosition(rest);
    n->SetLocalZ(0);
    RestoreButtonAfterSlide();
}

// Grows from `from` to full size, stepping by frame time.
Routine UIAnimation::ScaleUpFrom(float from, float time) {
    Weak<UIAnimation> self(this);
    Node* n = node();
    n->SetActive(true);
    n->SetLocalScale({from, from});
    // Testing x is enough since both axes get the same value. A step is a share of the whole scale
    // from 0 to 1, so growing from 0.3 takes about 0.7 of `time`.
    while (n->localScale().x < 1) {
        float s = n->localScale().x + StepOver(time);
        n->SetLocalScale({s, s});
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
    }
    // The last step can pass full size, for example 0.98 + 0.033 = 1.013, and this trims it.
    n->SetLocalScale({1, 1});
}

// Shrinks from full size down to `to`, then hides the element.
Routine UIAnimation::ScaleDownTo(float to, float time) {
    Weak<UIAnimation> self(this);
    Node* n = node();
    n->SetLocalScale({1, 1});
    while (n->localScale().x > to) {
        float s = n->localScale().x - StepOver(time);
        n->SetLocalScale({s, s});
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
    }
    // The hidden element keeps its small scale. ScaleUpFrom sets its own starting scale, but
    // showing the element another way needs SetOne first.
    n->SetActive(false);
}

Routine UIAnimation::ScaleIn(float time) { return ScaleUpFrom(0, time); }
Routine UIAnimation::ScaleOut(float time) { return ScaleDownTo(0, time); }
// The half variants work with 0.3, the same scale SetHalf sets, so an element prepared by SetHalf
// grows without a jump.
Routine UIAnimation::ScaleHalfIn(float time) { return ScaleUpFrom(0.3f, time); }
Routine UIAnimation::ScaleHalfOut(float time) { return ScaleDownTo(0.3f, time); }

// ScaleChangeSpeed is the number of seconds for one whole unit of scale: from 1.5 with a value of
// 0.5 the shrinking takes about 0.25 seconds. A Scale of 1 or less skips the loop and is set to 1
// after the hold.
Routine UIAnimation::ScaleToNormal(float Scale, float ScaleChangeSpeed, float StillTime) {
    Weak<UIAnimation> self(this);
    Node* n = node();
    n->SetActive(true);
    n->SetLocalScale({Scale, Scale});
    co_await WaitSeconds(StillTime);
    UI_ALIVE_OR_RETURN(self);
    while (n->localScale().x > 1) {
        float s = n->localScale().x - StepOver(ScaleChangeSpeed);
        n->SetLocalScale({s, s});
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
    }
    n->SetLocalScale({1, 1});
}

void UIAnimation::SetZero() { node()->SetLocalScale({0, 0}); }
void UIAnimation::SetOne() { node()->SetLocalScale({1, 1}); }
void UIAnimation::SetHalf() { node()->SetLocalScale({0.3f, 0.3f}); }

Routine UIAnimation::HeightUpAndDestroy(float time, float showTime, float fadeTime) {
    Weak<UIAnimation> self(this);
    Node* n = node();
    n->SetActive(true);
    // The full height must be read before the next line sets it to zero, as it is both the goal
    // and the measure of each step.
    float full = n->sizeDelta().y;
    n->SetSizeDelta({n->sizeDelta().x, 0});
    while (n->sizeDelta().y < full) {
        n->SetSizeDelta({n->sizeDelta().x, n->sizeDelta().y + full * StepOver(time)});
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
    }
    co_await WaitSeconds(showTime);
    UI_ALIVE_OR_RETURN(self);
    CanvasGroup* g = Cg();
    g->SetInteractable(false);
    float t = 0;
    // Fades from the alpha the group has now, where FadeOutAndDestroy would first set it to 1.
    while (StepFadeOut(g, fadeTime, t)) {
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
    }
    Node::Destroy(n);
}

namespace {
// The element's own text wins over one in a child; with neither, nothing is changed.
void SetElementText(Node* n, const std::string& s) {
    if (auto* t = n->GetComponent<Text>()) t->SetText(s);
    else if (auto* inner = n->GetComponentInChildren<Text>()) inner->SetText(s);  // a text on a plate
}
void Rise(Node* n, float units) {
    Vec2 p = n->anchoredPosition();
    n->SetAnchoredPosition({p.x, p.y + units});
}
}  // namespace

Routine UIAnimation::TextShowAni(std::string Str, float MovingTime, float FadingTime) {
    Weak<UIAnimation> self(this);
    Node* n = node();
    n->SetActive(true);
    SetElementText(n, Str);
    float t = 0;
    while (t < MovingTime) {
        // One unit per second, so a MovingTime of 1.5 lifts the label about 1.5 units. It then
        // stays at that height while it fades.
        Rise(n, Time::deltaTime());
        t += Time::deltaTime();
        co_await WaitFrame();
        UI_ALIVE_OR_RETURN(self);
    }
    co_await FadeOutAndDestroy(FadingTime);
}

// Rising and fading overlap: the fade runs as a routine of its own while this loop goes on lifting
// the label.
Routine UIAnimation::RiseAndFade(std::string Str, float speed, float FadeStart, float FadingTime) {
    Weak<UIAnimation> self(this);
    Node* n = node();
    n->SetActive(true);
    SetElementText(n, Str);
    float t = 0;
    bool fading = false;
    // The loop has no end of its own. It stops when the fade destroys the element and the handle
    // turns empty.
    while (self) {
        Rise(n, speed * Time::deltaTime());
        t += Time::deltaTime();
        // The flag lets the fade start once only; a second one would set the alpha back to 1.
        if (!fading && t > FadeStart) {
            fading = true;
            StartRoutine(FadeOutAndDestroy(FadingTime));
        }
        co_await WaitFrame();
    }
}

Routine UIAnimation::TextShowAni2(std::string Str, float MovingSpeed, float FadeStart, float FadingTime) {
    return RiseAndFade(std::move(Str), 1.0f, FadeStart, FadingTime);
}

// MovingSpeed is in units per second: at 50 with a FadeStart of 1, the label has risen about 50
// units when the fade begins.
Routine UIAnimation::TextShowAni3(std::string Str, float MovingSpeed, float FadeStart, float FadingTime) {
    return RiseAndFade(std::move(Str), MovingSpeed, FadeStart, FadingTime);
}

Routine UIAnimation::TextShowStillAni(std::string Str, float StandingTime, float FadingTime) {
    Weak<UIAnimation> self(this);
    node()->SetActive(true);
    SetElementText(node(), Str);
    co_await WaitSeconds(StandingTime);
    UI_ALIVE_OR_RETURN(self);
    co_await FadeOutAndDestroy(FadingTime);
}

// Reaches only the Button on this very node; buttons on child nodes keep their state.
void UIAnimation::disableAllBtn() {
    if (auto* b = node()->GetComponent<Button>()) b->SetInteractable(false);
}
void UIAnimation::enableAllBtn() {
    if (auto* b = node()->GetComponent<Button>()) b->SetInteractable(true);
}

// A slide locks the element's button at most for its own length: at its end the button is as it
// was before the first of the slides that ran one after another, so a button its panel had switched
// off stays off.
void UIAnimation::NoteButtonBeforeSlide() {
    if (sliding_) return;  // a slide that takes over keeps the state the first one noted
    auto* b = node()->GetComponent<Button>();
    // An element without a button counts as switched on, which has no effect unless it has gained
    // a button by the end of the slide.
    buttonBeforeSlide_ = !b || b->interactable();
}
void UIAnimation::RestoreButtonAfterSlide() {
    // Reached only by the slide that runs to its end; one that was taken over returns earlier and
    // leaves this to its successor.
    if (auto* b = node()->GetComponent<Button>()) b->SetInteractable(buttonBeforeSlide_);
}

}  // namespace game
