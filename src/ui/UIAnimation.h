#pragma once
// The one animation component of the UI: a permanent animation stepped every frame, and one-off
// effects (fades, slides, scaling, height growth, floating texts) started as routines by whoever
// shows, hides or highlights the element. Slides and drifts step a fixed amount per frame (the game
// runs at 60 frames per second); fades, scaling and rising texts step by the frame's duration.
#include <string>

#include "engine/Bob.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

// The side a slide comes from.
enum class MoveInDerection { 从上 = 0, 从下 = 1, 从左 = 2, 从右 = 3 };

// The permanent animation of an element.
enum class UpdateAnimationType { 无永久动画 = 0, 上下浮动 = 1, 向右移动 = 2, 淡入淡出 = 3, 向上浮出 = 4, 文字跳动 = 5 };

class UIAnimation : public eng::Behaviour {
public:
    UpdateAnimationType animationType = UpdateAnimationType::无永久动画;
    float floattingSpeed = 0.004f;
    float floattingPeriod = 0.3f;
    float time = 0;
    bool isUP = true;
    float MovingRightSpeed = 0;
    bool CgAlphaIsRaising = false;
    float DestroyTime = 1.5f;
    float TextJupingTime = 0.25f;
    bool SmallOrBig = true;
    eng::CanvasGroup* cg = nullptr;  // added by the first effect that needs one
    eng::Node* rect = nullptr;       // the element's own rectangle

    void Awake() override;
    void Update() override;

    // The group of the element, added (at opacity 1) when missing.
    eng::CanvasGroup* Cg();
    eng::Node* Rect();

    // ---- fades ----
    eng::Routine FadeIn(float time);
    eng::Routine FadeOut(float time);
    eng::Routine FadeOutAndDestroy(float time);
    eng::Routine FadeInAndOut(float time, float StayTime);
    void ResetAlpha();
    // ---- slides ----
    eng::Routine MoveInFixDistance(MoveInDerection derection, float MoveTime, float FixDistance);
    eng::Routine MoveOutFixDistance(MoveInDerection derection, float MoveTime, float FixDistance);
    bool IsSliding() const { return sliding_; }
    // ---- scaling ----
    eng::Routine ScaleIn(float time);
    eng::Routine ScaleOut(float time);
    eng::Routine ScaleHalfIn(float time);
    eng::Routine ScaleHalfOut(float time);
    eng::Routine ScaleUpFrom(float from, float time);
    eng::Routine ScaleDownTo(float to, float time);
    eng::Routine ScaleToNormal(float Scale, float ScaleChangeSpeed, float StillTime);
    void SetZero();
    void SetOne();
    void SetHalf();
    // ---- height and floating texts ----
    eng::Routine HeightUpAndDestroy(float time, float showTime, float fadeTime);
    eng::Routine TextShowAni(std::string Str, float MovingTime, float FadingTime);
    eng::Routine TextShowAni2(std::string Str, float MovingSpeed, float FadeStart, float FadingTime);
    eng::Routine TextShowAni3(std::string Str, float MovingSpeed, float FadeStart, float FadingTime);
    eng::Routine TextShowStillAni(std::string Str, float StandingTime, float FadingTime);
    // ---- the element's own button ----
    void disableAllBtn();
    void enableAllBtn();

private:
    eng::Routine RiseAndFade(std::string Str, float speed, float FadeStart, float FadingTime);
    void SetAlphaClamped(float a);
    // One frame of a fade-out over `time` seconds of which `t` have gone: false, with nothing
    // done, once the time has passed or the element is clear.
    bool StepFadeOut(eng::CanvasGroup* g, float time, float& t);
    // A slide started while another runs takes over its resting place, so the element never
    // ends displaced: the earlier slide stops where it is and the new one brings it home.
    bool sliding_ = false;
    int slideGeneration_ = 0;
    eng::Vec2 slideRest_{};
    bool buttonBeforeSlide_ = true;
    void NoteButtonBeforeSlide();
    void RestoreButtonAfterSlide();
    eng::WholePixelBob bob_;  // the bob moves the element by whole screen pixels only
};

// Starts an effect on an owner (the panel, a manager or the element itself) without waiting.
inline eng::RoutineHandle Run(eng::Behaviour* owner, eng::Routine r) { return owner->StartRoutine(std::move(r)); }

}  // namespace game
