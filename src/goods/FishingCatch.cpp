// The catch of the fishing trip: the hook, the fish that swims about it and the catching view.
#include "goods/FishingPanel.h"

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "goods/FishingManager.h"
#include "core/PanelCalls.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

namespace {
using namespace calls;

FishingManager* Fishing() { return FishingManager::Instance.get(); }

// Positions are kept in view units and turned into pixels only here.
void PlaceInView(Node* n, Vec2 pos) {
    n->SetAnchoredPosition({pos.x * FishingPanel::kPixelsPerUnit, pos.y * FishingPanel::kPixelsPerUnit});
}
}  // namespace

// Here x is how far the hook sways to each side: 25 for Hard, 40 for VeryHard. For easier fish it
// stays 0 and the hook hangs still until released.
void FishHook::SetHookAtBegginning(FishDifficulty d) {
    MoveLeft = false;
    MoveDowm = true;
    IsGetFish = false;
    pos = {0, kStartY};
    IsMoving = d == FishDifficulty::Hard || d == FishDifficulty::VeryHard;
    x = d == FishDifficulty::Hard ? 25.0f : d == FishDifficulty::VeryHard ? 40.0f : 0.0f;
    PlaceInView(node(), pos);
}

void FishHook::BeggingToGetFish() {
    IsMoving = false;
    IsGetFish = true;
}

// Past either edge the hook turns and takes its first step back within the same frame.
void FishHook::Moving() {
    float step = Speed * FishingPanel::kViewPerScene;
    if (pos.x < -x) MoveLeft = false;
    if (pos.x > x) {
        MoveLeft = true;
        pos.x -= step;
    } else {
        pos.x += MoveLeft ? -step : step;
    }
}

// One drop: down until y is below 14, then up until it is above 274, where the result is shown.
// kStartY must not lie above 274, or the drop would end on its first frame.
void FishHook::ToGetFish() {
    float step = Speed * FishingPanel::kViewPerScene;
    if (pos.y < 14) {
        MoveDowm = false;
        // Can run on several frames while the hook is this low; the check itself ignores a fish
        // already caught.
        if (getFishPanel) getFishPanel->CheckFishhookGetFish();
    }
    if (pos.y > 274) {
        // Cleared first so that the result view is opened once per drop.
        IsGetFish = false;
        if (fishingPanel) fishingPanel->ShowGetFishPanel();
        return;
    }
    pos.y += MoveDowm ? -step : step;
}

void FishHook::Update() {
    if (IsGetFish) ToGetFish();
    else if (IsMoving) Moving();
    PlaceInView(node(), pos);
}

// Speed and period are redrawn together, so the fish changes pace at irregular moments.
void FishSwim::ChangePeriod() {
    Random& r = Random::Global();
    period = r.Range(minPeriod, maxPeriod);
    currentSpeed = r.Range(minSpeed, maxSpeed);
    currentTime = 0;
}

void FishSwim::SetFishSwim(FishDifficulty d) {
    IsGetFish = false;
    MoveLeft = true;
    ChangePeriod();
    switch (d) {
        case FishDifficulty::Easy: minSpeed = 0.01f, maxSpeed = 0.03f; break;
        case FishDifficulty::Nomal: minSpeed = 0.01f, maxSpeed = 0.04f; break;
        case FishDifficulty::Hard:
        case FishDifficulty::VeryHard: minSpeed = 0.02f, maxSpeed = 0.05f; break;
    }
    // Starts inside the turning points at -140 and 140.
    pos.x = static_cast<float>(Random::Global().Range(-100, 100));
    if (picture) picture->SetSprite(std::string("ArtsResources/Fishing/FishSwim") + (MoveLeft ? "Left" : "Right"));
    PlaceInView(node(), pos);
}

void FishSwim::TurnAround() { MoveLeft = !MoveLeft; }

// Elapsed time only decides when the pace changes; the distance swum is a fixed step per frame.
void FishSwim::Swming(float dt) {
    if (pos.x < -140) MoveLeft = false;
    if (pos.x > 140) MoveLeft = true;
    currentTime += dt;
    if (currentTime >= period) ChangePeriod();
    pos.x += (MoveLeft ? -currentSpeed : currentSpeed) * FishingPanel::kViewPerScene;
}

void FishSwim::GetFish() {
    Sound("同学收获知识", 0.5f);
    IsGetFish = true;
    if (picture) picture->SetSprite(std::string("ArtsResources/Fishing/FishHooked") + (MoveLeft ? "Left" : "Right"));
}

void FishSwim::Update() {
    if (IsGetFish) {
        // A hooked fish no longer swims sideways, it only rises.
        pos.y += 0.06f * FishingPanel::kViewPerScene;
    } else {
        // Remembered so that the picture is swapped only on a turn, not every frame.
        bool wasLeft = MoveLeft;
        Swming(Time::deltaTime());
        if (wasLeft != MoveLeft && picture)
            picture->SetSprite(std::string("ArtsResources/Fishing/FishSwim") + (MoveLeft ? "Left" : "Right"));
    }
    PlaceInView(node(), pos);
}

// Needs the cast to be made already, as the difficulty comes from the current fish. IsReady is not
// set here: the panel does that once the view has slid in.
void GetFishPanel::SetUp() {
    FishDifficulty d = Fishing() ? Fishing()->GetCurrentFishDifficulty() : FishDifficulty::Easy;
    Stop = false;
    time = 0;
    TimeLeft = 10;
    if (TimeLeftText) TimeLeftText->SetText(CountdownText(TimeLeft));
    if (ShowResultText) ShowResultText->SetText("");
    if (fishHook) fishHook->SetHookAtBegginning(d);
    if (fishSwim) fishSwim->SetFishSwim(d);
}

// Stop allows one drop per SetUp and also halts the countdown.
void GetFishPanel::Release() {
    if (!IsReady || Stop) return;
    if (fishHook) fishHook->BeggingToGetFish();
    Stop = true;
}

void GetFishPanel::CheckFishhookGetFish() {
    if (!fishHook || !fishSwim || fishSwim->IsGetFish) return;
    if (!Catches(fishHook->pos.x, fishSwim->pos.x)) return;
    fishSwim->GetFish();
    // Read by ShowGetFishPanel when the hook is back up, to choose between success and failure.
    if (fishingPanel) fishingPanel->GetFishSuccess = true;
    if (ShowResultText) ShowResultText->SetText("哇！成功！");
}

void GetFishPanel::Update() {
    // Handled before the Stop test, so the countdown halts in the very frame of the press.
    if (IsReady && Input::PointerHeld()) Release();
    if (Stop) return;
    time += Time::deltaTime();
    if (time >= 1) {
        time = 0;
        TimeLeft -= 1;
        if (TimeLeftText) TimeLeftText->SetText(CountdownText(TimeLeft));
    }
}

}  // namespace game
