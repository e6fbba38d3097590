// The result view of the fishing trip: the fish or the rubbish that came up, and the ad for one more fish.
#include "goods/FishingPanel.h"

#include "core/AchivementManager.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Resources.h"
#include "goods/FishingManager.h"
#include "core/Inventory.h"
#include "goods/LeastStandIns.h"
#include "core/PanelCalls.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

namespace {
using namespace calls;

FishingManager* Fishing() { return FishingManager::Instance.get(); }
}  // namespace

// Both views start from here. Whatever the sequences reveal later is hidden, and both flags are
// cleared, so a press left over from the last view cannot end the new one. The texts keep their
// old words until a sequence rewrites them.
void ShowFishPanel::Reset() {
    node()->SetActive(true);
    for (Node* n : {FishNameObj, FishWeightText ? FishWeightText->node() : nullptr, fishNutrition ? fishNutrition->node() : nullptr,
                    AdsText, ShowAdsBtn, ContinueBtn, Rubish})
        if (n) n->SetActive(false);
    if (FishImg) FishImg->node()->SetActive(false);
    IsReadyToClick = false;
    isContinue = false;
}

// Puts the button at x = 0 when it stands alone and at kPairedButtonX beside an active ad button,
// keeping its height. It reads the ad button's state, so that state must be set before the call.
void ShowFishPanel::PlaceContinue() {
    if (!ContinueBtn) return;
    const bool paired = ShowAdsBtn && ShowAdsBtn->activeSelf();
    ContinueBtn->SetAnchoredPosition({paired ? kPairedButtonX : 0, ContinueBtn->anchoredPosition().y});
}

void ShowFishPanel::ShowGetFishSuccess() {
    Reset();
    // A sequence still waiting would wake after Reset and switch its own items on over this view.
    StopAllRoutines();
    StartRoutine(DoSuccess());
}

void ShowFishPanel::ShowGetFishFailiue() {
    Reset();
    StartRoutine(DoFailure());
}

Routine ShowFishPanel::DoSuccess() {
    // The view may be gone after a wait, so self is checked after each co_await before a member is
    // touched. The fish is copied before the first wait, and f is not used after it.
    Weak<ShowFishPanel> self(this);
    FishingManager* f = Fishing();
    if (f) f->GetCurrentFish();  // once per cast, however the success view is reached
    std::string fish = f ? f->CurrentFish : std::string();
    Sound("钓上鱼了", 0.5f);
    if (Title) Title->SetText("恭喜！");
    if (FishImg) {
        std::string name = FishingManager::GetFishName(fish);
        auto picture = GameManager::GetGoodImg(name);
        // GameManager's picture is preferred; the fishing folder is used when it has none.
        FishImg->SetSprite(picture ? picture : Resources::LoadSprite("ArtsResources/Fishing/" + name));
        FishImg->node()->SetActive(true);
    }
    if (animator) co_await animator->ScaleIn(0.3f);
    if (!self) co_return;
    if (FishNameText) FishNameText->SetText(FishingManager::GetFishName(fish));
    if (FishNameObj) FishNameObj->SetActive(true);
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    if (FishWeightText) {
        FishWeightText->SetText("重" + ShownWeight(FishingManager::GetFishWeight(fish)));
        FishWeightText->node()->SetActive(true);
    }
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    int nutrition = FishingManager::GetFishNutrition(fish);
    if (fishNutrition) fishNutrition->SetText("营养价值：" + std::to_string(nutrition));
    if (AchivementManager* a = AchivementManager::Instance.get()) {
        a->DoAchivement("年年有鱼");
        // The limit itself counts: 120 earns this second achievement, 119 only the first.
        if (nutrition >= 120) a->DoAchivement("营养丰富");
    }
    if (fishNutrition) fishNutrition->node()->SetActive(true);
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    IsReadyToClick = true;
    if (ContinueBtn) ContinueBtn->SetActive(true);
    PlaceContinue();
}

Routine ShowFishPanel::DoFailure() {
    Weak<ShowFishPanel> self(this);
    Sound("钓上鱼了", 0.5f);
    if (Title) Title->SetText("呃……");
    if (Rubish) Rubish->SetActive(true);
    if (animator) co_await animator->ScaleIn(0.3f);
    if (!self) co_return;
    if (FishNameText) FishNameText->SetText("一堆垃圾");
    if (FishNameObj) FishNameObj->SetActive(true);
    if (AchivementManager* a = AchivementManager::Instance.get()) a->DoAchivement("环保大使");
    if (Player* p = Player::Instance.get())
        if (p->buffValue.HasFeature("钓垃圾得名声")) p->GainFameAndDisplay(3);
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    const GameManager* gm = GameManager::Instance.get();
    // Read once, so that the line of text and the ad button agree even if the flag changes during
    // the wait between them.
    bool ad = gm && gm->IsGainFishByAdsToday;
    if (ad) {
        if (AdsText) AdsText->SetActive(true);
    } else if (fishNutrition) {
        fishNutrition->SetText("也算是为保护环境做贡献了");
        fishNutrition->node()->SetActive(true);
    }
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    if (ContinueBtn) ContinueBtn->SetActive(true);
    if (ad && ShowAdsBtn) ShowAdsBtn->SetActive(true);
    PlaceContinue();
    IsReadyToClick = true;
}

void ShowFishPanel::ShowGainFishAds() {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->IsGainFishByAdsToday) return;
    // The two callbacks depend on different objects: the reward tells the trip, the other one
    // changes this view. Either may be gone when the ad answers, so each has its own weak pointer.
    Weak<FishingPanel> trip(fishingPanel);
    Weak<ShowFishPanel> self(this);
    // The button stays until a video plays: a press with none ready yet can be tried again.
    ShowLeastRewardAd(
        AdsType::直接获得鱼,
        [trip] {
            // The fish reaches the stock whether or not the trip is still on screen.
            if (FishingManager* f = Fishing()) f->GetCurrentFish();
            if (trip) trip->GainFishByAds();
        },
        [self] {
            if (!self || !self->ShowAdsBtn) return;
            // Hidden first, because PlaceContinue then finds no active ad button and moves the
            // other one back to x = 0.
            self->ShowAdsBtn->SetActive(false);
            self->PlaceContinue();
        });
}

void ShowFishPanel::Update() {
    // Both flags are needed, and clearing them makes ShowFinalWord run once instead of on each
    // Update. An isContinue set too early is kept and takes effect when the sequence sets
    // IsReadyToClick.
    if (!IsReadyToClick || !isContinue) return;
    IsReadyToClick = false;
    isContinue = false;
    if (fishingPanel) fishingPanel->ShowFinalWord();
}

}  // namespace game
