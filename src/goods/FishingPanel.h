#pragma once
// The fishing trip after the bait: the casting view with its strength bar, the catching view
// (the hook swaying by the fish's difficulty, dropped at a swimming fish, the countdown) and the
// result view (the fish with its weight and nutrition, or rubbish and once a day the fish ad).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "goods/FishingManager.h"

namespace eng {
class Button;
}

namespace game {

class UIAnimation;
class FishingPanel;
class GetFishPanel;

// One cast's result by the number of the strength bar's sprite that was showing.
struct CastResult {
    const char* text;
    int quality;
    float strength;
};
CastResult CastResultOf(int barNumber);

// The strength bar: sprites "scrollbar1" to "scrollbar20" shown up and down in turn.
class StrengthBarCycle : public eng::Behaviour {
public:
    eng::Image* image = nullptr;
    int N = 1;
    bool running = false;
    int framesPerStep = 2;
    void Update() override;
    static std::string PicturePath(int n) { return "ArtsResources/Fishing/scrollbar" + std::to_string(n); }
    // The pictures of the bar's next steps from `n` going `dir`, turning at the ends.
    static std::vector<std::string> NextPictures(int n, int dir, int steps);
    void Show(int n);

private:
    int dir_ = 1, frames_ = 0;
};

class BeforeFishing : public eng::Behaviour {
public:
    StrengthBarCycle* StrengthBar = nullptr;
    eng::Node *CastingAni = nullptr, *StandingAni = nullptr;
    UIAnimation* ShowResultText = nullptr;
    eng::Node* TipText = nullptr;
    FishingPanel* fishingPanel = nullptr;
    bool IsReadyToClick = false;
    // After the cast, while time goes by: the teacher stands on the bank with the line in the
    // water, the bar and the cast's verdict put away, until a fish bites.
    bool WaitingForTheBite = false;
    void Begging();
    void ClickThis();
    void WaitForTheBite();
    void Update() override;
};

class FishHook : public eng::Behaviour {
public:
    static constexpr float kStartY = 260;
    bool MoveLeft = false;
    bool MoveDowm = true;
    float Speed = 0.06f;
    bool IsMoving = false;
    GetFishPanel* getFishPanel = nullptr;
    FishingPanel* fishingPanel = nullptr;
    bool IsGetFish = false;
    float x = 0;
    eng::Vec2 pos{0, kStartY};  // in the catching view's units
    void SetHookAtBegginning(FishDifficulty d);
    void BeggingToGetFish();
    void Moving();
    void ToGetFish();
    void Update() override;
};

class FishSwim : public eng::Behaviour {
public:
    static constexpr float kSwimY = 8;
    bool MoveLeft = true;
    float period = 1, maxPeriod = 1.5f, minPeriod = 0.5f, currentTime = 0;
    float currentSpeed = 0.03f, maxSpeed = 0.06f, minSpeed = 0.03f;
    bool IsGetFish = false;
    eng::Image* picture = nullptr;
    eng::Vec2 pos{0, kSwimY};
    void SetFishSwim(FishDifficulty d);
    void ChangePeriod();
    void Swming(float dt);
    void TurnAround();
    void GetFish();
    void Update() override;
};

class GetFishPanel : public eng::Behaviour {
public:
    FishHook* fishHook = nullptr;
    FishSwim* fishSwim = nullptr;
    bool Stop = false;
    float time = 0;
    int TimeLeft = 10;
    eng::Text* TimeLeftText = nullptr;
    eng::Text* ShowResultText = nullptr;
    bool IsReady = false;
    FishingPanel* fishingPanel = nullptr;
    UIAnimation* animator = nullptr;  // slides the view in over the lake
    void SetUp();
    void Release();
    void CheckFishhookGetFish();
    void Update() override;
    // The countdown as shown: never below zero.
    static std::string CountdownText(int timeLeft) { return std::to_string(timeLeft < 0 ? 0 : timeLeft); }
    // A hook at the bottom catches the fish less than 40 units beside it.
    static bool Catches(float hookX, float fishX) { return (hookX > fishX ? hookX - fishX : fishX - hookX) < 40; }
};

class ShowFishPanel : public eng::Behaviour {
public:
    UIAnimation* animator = nullptr;
    eng::Text* Title = nullptr;
    eng::Image* FishImg = nullptr;
    eng::Node* FishNameObj = nullptr;
    eng::Text* FishNameText = nullptr;
    eng::Text* FishWeightText = nullptr;
    eng::Text* fishNutrition = nullptr;
    eng::Node* AdsText = nullptr;
    eng::Node* Rubish = nullptr;
    bool IsReadyToClick = false;
    bool isContinue = false;
    FishingPanel* fishingPanel = nullptr;
    eng::Node* ShowAdsBtn = nullptr;
    eng::Node* ContinueBtn = nullptr;
    // How far either side of the card's middle 看视频 and 继续 stand when both are offered; 继续
    // alone stands in the middle.
    static constexpr float kPairedButtonX = 150;
    void ShowGetFishSuccess();
    void ShowGetFishFailiue();
    void ShowGainFishAds();
    void Continue() { isContinue = true; }
    void Update() override;

private:
    void Reset();
    void PlaceContinue();
    eng::Routine DoSuccess();
    eng::Routine DoFailure();
};

class FishingPanel : public eng::Behaviour {
public:
    UIAnimation* PanelBg = nullptr;
    BeforeFishing* beforeFishing = nullptr;
    GetFishPanel* getFishPanel = nullptr;
    ShowFishPanel* showFishPanel = nullptr;
    bool GetFishSuccess = false;

    void StarFishing1();
    void StartFishing3(int quality);
    void StartFishing4();
    void ShowGetFishPanel();
    void GainFishByAds();
    void ShowFinalWord();

    static eng::Node* Template(eng::Node* parent);
    // The pictures of the trip's first frames (the lake and the teacher at its shore), decoded
    // ahead from the moment the trip is chosen, while the bait is picked.
    static std::vector<std::string> OpeningPictures();
    // Catching-view units to pixels on screen.
    static constexpr float kPixelsPerUnit = 2.8f;
    // Scene units (the per-frame steps) to catching-view units.
    static constexpr float kViewPerScene = 50;

private:
    eng::Routine SlideIn(UIAnimation* view, std::function<void()> then);
};

// What the teacher says as a trip to the lake begins, in one of a few wordings taken in turn.
constexpr size_t kFishingStartVariants = 3;
const char* FishingStartLine(size_t variant);

}  // namespace game
